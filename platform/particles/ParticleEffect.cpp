/*
 * Simulates an effect's particles frame by frame and lists them for drawing. Play only sets flags
 * and resets the clock; the burst is born in the next Step. Step moves the old particles before it
 * emits, so newborns are first moved a frame later. FinishIfDone looks at the effects below as
 * well, which is why it must run after they have all stepped.
 */
#include "platform/particles/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace zuno {

const std::vector<std::pair<ParticleSpace, const char*>>& EnumNames<ParticleSpace>::List() {
    static const std::vector<std::pair<ParticleSpace, const char*>> l{{ParticleSpace::World, "World"},
                                                                       {ParticleSpace::Local, "Local"}};
    return l;
}

void ParticleEffect::Describe(Fields<ParticleEffect>& f) {
    f.Field("duration", &ParticleEffect::duration).Field("looping", &ParticleEffect::looping)
        .Field("count", &ParticleEffect::count).Field("rate", &ParticleEffect::rate)
        .Field("maxParticles", &ParticleEffect::maxParticles).Field("lifetime", &ParticleEffect::lifetime)
        .Field("speed", &ParticleEffect::speed).Field("direction", &ParticleEffect::direction)
        .Field("spread", &ParticleEffect::spread).Field("radius", &ParticleEffect::radius)
        .Field("gravity", &ParticleEffect::gravity).Field("size", &ParticleEffect::size)
        .Field("sizeOverLife", &ParticleEffect::sizeOverLife).Field("rotation", &ParticleEffect::rotation)
        .Field("spin", &ParticleEffect::spin).Field("color", &ParticleEffect::color)
        .Field("colorEnd", &ParticleEffect::colorEnd).Field("sprite", &ParticleEffect::sprite)
        .Field("drawOrder", &ParticleEffect::drawOrder)
        .Field("overUi", &ParticleEffect::overUi).Field("space", &ParticleEffect::space)
        .Field("playOnEnable", &ParticleEffect::playOnEnable)
        .Field("disableWhenFinished", &ParticleEffect::disableWhenFinished)
        .State("emitting", &ParticleEffect::emitting_);
}

// This effect, then (on request) every effect on the nodes below, parents first.
template <class Self, class F> void ParticleEffect::ForTree(Self& self, bool withChildren, F f) {
    // Other effects on this same node are not visited, only this one and those on nodes below.
    f(self);
    if (!withChildren) return;
    std::vector<Node*> stack;
    const Node& root = self.GetNode();
    // Pushed last to first, so that the stack hands the children back in their own order.
    for (auto it = root.Children().rbegin(); it != root.Children().rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        for (ParticleEffect* e : n->GetAll<ParticleEffect>()) f(*e);
        for (auto it = n->Children().rbegin(); it != n->Children().rend(); ++it) stack.push_back(it->get());
    }
}

void ParticleEffect::Play(bool withChildren) {
    ForTree(*this, withChildren, [](ParticleEffect& e) {
        if (!e.IsEnabled()) return;
        e.emitting_ = true;
        e.burstDue_ = true;
        // Arms FinishIfDone for one finish. Particles still out from an earlier play are kept.
        e.played_ = true;
        e.time_ = 0;
        e.owed_ = 0;
    });
}

void ParticleEffect::Stop(bool withChildren) {
    ForTree(*this, withChildren, [](ParticleEffect& e) {
        e.emitting_ = false;
        // Also cancels a burst that Play asked for but no step has emitted yet.
        e.burstDue_ = false;
    });
}

void ParticleEffect::Clear(bool withChildren) {
    ForTree(*this, withChildren, [](ParticleEffect& e) { e.particles_.clear(); });
}

bool ParticleEffect::IsAlive(bool withChildren) const {
    bool alive = false;
    ForTree(*this, withChildren, [&](const ParticleEffect& e) {
        alive = alive || (e.IsEnabled() && (e.emitting_ || !e.particles_.empty()));
    });
    return alive;
}

void ParticleEffect::OnEnable() {
    if (playOnEnable) Play(false);   // the effects below play on their own switching on
}

void ParticleEffect::OnDisable() {
    emitting_ = false;
    burstDue_ = false;
    // Forgets the play, so that being switched off is not later taken for a finish.
    played_ = false;
    particles_.clear();
}

void ParticleEffect::Emit(int n) {
    Random& rnd = GetEngine().random;
    const Node& node = GetNode();
    const bool world = space == ParticleSpace::World;
    // Local particles start around zero and unturned, because AppendLive applies the node's matrix
    // when they are drawn.
    const Vec3 origin = world ? node.Position() : Vec3{};
    const float turn = world ? node.Euler().z : 0.0f;
    // Births over the cap are dropped, not postponed: with maxParticles 200 and 195 out, Emit(10)
    // adds 5.
    for (int i = 0; i < n && static_cast<int>(particles_.size()) < std::max(0, maxParticles); ++i) {
        Particle p;
        const float at = rnd.Range(0.0f, 360.0f) * kDegToRad;
        // Area grows with the square of the radius, hence the root: a draw of 0.25 gives half the
        // radius, and that inner disc holds a quarter of the area.
        const float r = radius * std::sqrt(rnd.Range(0.0f, 1.0f));   // even over the disc
        p.position = origin + Vec3{std::cos(at) * r, std::sin(at) * r, 0};
        // Half the spread lies on each side: direction 90 and spread 60 on an unturned node give
        // headings from 60 to 120 degrees.
        const float heading = (direction + turn + rnd.Range(-0.5f, 0.5f) * spread) * kDegToRad;
        const float v = rnd.Range(speed.x, speed.y);
        p.velocity = {std::cos(heading) * v, std::sin(heading) * v};
        // Kept above zero because AppendLive divides the age by it.
        p.life = std::max(1e-3f, rnd.Range(lifetime.x, lifetime.y));
        p.size = rnd.Range(size.x, size.y);
        p.rotation = rnd.Range(rotation.x, rotation.y);
        p.spin = rnd.Range(spin.x, spin.y);
        particles_.push_back(p);
    }
}

void ParticleEffect::Move(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity already counts in this step: from rest,
        // gravity -10 over 0.1 s gives velocity -1 and a move of -0.1.
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + Vec3{p.velocity * dt, 0};
        p.rotation += p.spin * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
}

void ParticleEffect::Step(float dt) {
    Move(dt);
    if (emitting_) {
        if (burstDue_) Emit(count);
        burstDue_ = false;
        // A cycle without length ends right after its burst, even when looping; this also keeps
        // zero out of the fmod below.
        if (duration <= 0) {
            emitting_ = false;
        } else {
            // A single cycle earns particles only up to its end: with duration 1, time_ 0.75 and
            // dt 0.5, only 0.25 s count.
            const float run = looping ? dt : std::min(dt, static_cast<float>(duration - time_));
            // Bounded by the cap, so a wild rate in a scene cannot overflow the count.
            const float cap = static_cast<float>(std::max(0, maxParticles));
            owed_ = std::min(owed_ + std::max(0.0f, rate) * std::max(0.0f, run), cap);
            // Only whole particles are born and the fraction is carried over: rate 10 over 0.25 s
            // earns 2.5, so 2 appear and 0.5 stays owed.
            const int n = static_cast<int>(owed_);
            owed_ -= static_cast<float>(n);
            Emit(n);
            time_ += dt;
            if (time_ >= duration) {
                if (looping) {
                    // The overshoot is kept so cycles do not drift: duration 1 and time_ 1.25
                    // continue at 0.25.
                    time_ = std::fmod(time_, static_cast<double>(duration));   // one new cycle a frame at most
                    Emit(count);
                } else {
                    emitting_ = false;
                }
            }
        }
    }
}

void ParticleEffect::FinishIfDone() {
    // Without played_, an effect that was never started would count as finished and could switch
    // its node off.
    if (played_ && !IsAlive(true)) {
        played_ = false;
        if (disableWhenFinished) GetNode().SetActive(false);
    }
}

void ParticleEffect::AppendLive(std::vector<LiveParticle>& out) const {
    const bool local = space == ParticleSpace::Local;
    const Mat4 m = local ? GetNode().WorldMatrix() : Mat4{};
    for (const Particle& p : particles_) {
        // Share of the life already spent: at age 1 of life 2, u is 0.5, so a sizeOverLife from 1
        // to 3 doubles the birth size.
        const float u = std::clamp(static_cast<float>(p.age / p.life), 0.0f, 1.0f);
        LiveParticle l;
        l.position = local ? m.Point(p.position) : p.position;
        l.size = p.size * Lerp(sizeOverLife.x, sizeOverLife.y, u);
        l.rotation = p.rotation;
        l.color = {Lerp(color.r, colorEnd.r, u), Lerp(color.g, colorEnd.g, u), Lerp(color.b, colorEnd.b, u),
                   Lerp(color.a, colorEnd.a, u)};
        l.sprite = sprite.get();
        out.push_back(l);
    }
}

}  // namespace zuno
