#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/tween/Vibration.h"

namespace zuno {

namespace {
constexpr double kEps = 1e-6;   // float frame steps that should land on an end do

// The signed difference b - a turned into [-180, 180] degrees.
float ShortestTurn(float a, float b) {
    const float d = b - a;
    return d - 360.0f * std::round(d / 360.0f);
}
}  // namespace

TweenSystem::TweenSystem(Engine& engine) : engine_(engine), lastPassFrame_(engine.time.frameCount) {}

TweenSystem::~TweenSystem() = default;

// ---- making ---------------------------------------------------------------------------

int TweenSystem::Make(Kind kind, Object* target, const Property* property, float duration) {
    if (property && (property->channels < 1 || property->channels > 4 || !property->get || !property->set)) {
        engine_.log.Error(std::string("tween of \"") + (property->name ? property->name : "?") +
                          "\": a property needs 1 to 4 channels and both a getter and a setter");
        return -1;
    }
    const int index = static_cast<int>(hot_.size());
    Hot h;
    h.duration = duration > 0 ? duration : 0;   // also turns NaN into 0
    h.kind = kind;
    h.ease = kind == kValue ? defaultEase_ : Ease::Linear;
    h.channels = property ? static_cast<std::uint8_t>(property->channels) : 0;
    // Made inside a frame before the pass: first advanced by the next frame's delta.
    h.flags = engine_.time.frameCount != lastPassFrame_ && depth_ == 0 ? kFresh : 0;
    h.property = property;
    h.life = target ? target->Life().get() : nullptr;
    Cold c;
    c.sceneSerial = engine_.CurrentSceneSerial();
    if (target) c.keep = target->Life();
    std::uint32_t s;
    if (!freeSlots_.empty()) {
        s = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        s = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
        freeSlots_.reserve(slots_.capacity());   // freeing never allocates
    }
    slots_[s].index = static_cast<std::uint32_t>(index);
    c.slot = s;
    hot_.push_back(h);
    cold_.push_back(std::move(c));
    return index;
}

TweenId TweenSystem::To(Object& target, const Property& property, const float* values, float duration) {
    const int i = Make(kValue, &target, &property, duration);
    if (i < 0) return {};
    for (int c = 0; c < property.channels; ++c) hot_[i].to[c] = values[c];
    return IdAt(i);
}

TweenId TweenSystem::Punch(Object& target, const Property& property, const float* amount, float duration,
                           int vibrato, float elasticity) {
    const int i = Make(kPunch, &target, &property, duration);
    if (i < 0) return {};
    for (int c = 0; c < property.channels; ++c) hot_[i].to[c] = amount[c];
    cold_[i].vibrato = std::clamp(vibrato, 1, kMaxVibrato);
    cold_[i].shape = std::clamp(elasticity, 0.0f, 1.0f);
    return IdAt(i);
}

TweenId TweenSystem::Shake(Object& target, const Property& property, const float* strength, float duration,
                           int vibrato, float randomness, bool fadeOut, ShakeMode mode) {
    const int i = Make(kShake, &target, &property, duration);
    if (i < 0) return {};
    for (int c = 0; c < property.channels; ++c) hot_[i].to[c] = strength[c];
    cold_[i].vibrato = std::clamp(vibrato, 1, kMaxVibrato);
    cold_[i].shape = std::clamp(randomness, 0.0f, 180.0f);
    cold_[i].fadeOut = fadeOut;
    cold_[i].shakeMode = mode;
    return IdAt(i);
}

TweenId TweenSystem::DelayedCall(float seconds, InlineCallback callback) {
    const int i = Make(kCall, nullptr, nullptr, seconds);
    hot_[i].flags |= kUnscaled;
    cold_[i].callback = StoreCallback(std::move(callback));
    return IdAt(i);
}

TweenId TweenSystem::NewChain() { return IdAt(Make(kChain, nullptr, nullptr, 0)); }

int TweenSystem::AddStep(TweenId chain, ChainStep step) {
    const int ci = IndexOf(chain);
    if (ci < 0 || hot_[ci].kind != kChain) return -1;
    int s;
    if (!freeSteps_.empty()) {
        s = freeSteps_.back();
        freeSteps_.pop_back();
        steps_[s] = step;
    } else {
        s = static_cast<int>(steps_.size());
        steps_.push_back(step);
        freeSteps_.reserve(steps_.capacity());
    }
    Cold& c = cold_[ci];
    if (c.lastStep >= 0) steps_[c.lastStep].next = s;
    else c.step = s;
    c.lastStep = s;
    return s;
}

void TweenSystem::ChainAppend(TweenId chain, TweenId tween) {
    const int ti = IndexOf(tween);
    const int ci = IndexOf(chain);
    if (ti < 0 || ci < 0 || ti == ci || hot_[ci].kind != kChain) return;
    if (hot_[ti].flags & kOwned) {
        engine_.log.Error("a tween can belong to one chain only");
        return;
    }
    ChainStep st;
    st.kind = ChainStep::kTween;
    st.tween = tween;
    if (AddStep(chain, st) < 0) return;
    hot_[ti].flags = static_cast<std::uint8_t>((hot_[ti].flags | kOwned) & ~kFresh);
    cold_[ti].owner = chain;
}

void TweenSystem::ChainInterval(TweenId chain, float seconds) {
    ChainStep st;
    st.kind = ChainStep::kInterval;
    st.seconds = seconds > 0 ? seconds : 0;
    AddStep(chain, st);
}

void TweenSystem::ChainCallback(TweenId chain, InlineCallback callback) {
    if (IndexOf(chain) < 0) return;
    ChainStep st;
    st.kind = ChainStep::kCall;
    st.callback = StoreCallback(std::move(callback));
    if (AddStep(chain, st) < 0) TakeCallback(st.callback);
}

// ---- options --------------------------------------------------------------------------

void TweenSystem::SetEase(TweenId id, Ease ease) {
    const int i = IndexOf(id);
    if (i >= 0) hot_[i].ease = ease == Ease::Default ? defaultEase_ : ease;
}

void TweenSystem::SetDelay(TweenId id, float seconds) {
    const int i = IndexOf(id);
    if (i < 0 || (hot_[i].flags & kStarted) || hot_[i].kind == kChain) return;
    hot_[i].pos = seconds > 0 ? -static_cast<double>(seconds) : 0.0;
}

void TweenSystem::SetLoops(TweenId id, int cycles, LoopType type) {
    const int i = IndexOf(id);
    if (i < 0 || hot_[i].kind == kChain) return;
    cold_[i].loops = cycles < 0 ? -1 : std::max(cycles, 1);
    cold_[i].loopType = type;
}

void TweenSystem::SetUnscaled(TweenId id, bool unscaled) {
    const int i = IndexOf(id);
    if (i < 0) return;
    if (unscaled) hot_[i].flags |= kUnscaled;
    else hot_[i].flags &= static_cast<std::uint8_t>(~kUnscaled);
}

void TweenSystem::MakeFrom(TweenId id) {
    const int i = IndexOf(id);
    if (i < 0) return;
    Hot& h = hot_[i];
    Object* target = h.life ? static_cast<Object*>(h.life->object) : nullptr;
    if (h.kind != kValue || (h.flags & kStarted) || !target) return;
    float current[4] = {};
    h.property->get(*target, current);
    for (int c = 0; c < h.channels; ++c) {
        h.from[c] = h.to[c];
        h.to[c] = current[c];
        if (h.property->angles) h.from[c] = h.to[c] - ShortestTurn(h.from[c], h.to[c]);
    }
    h.flags |= kStarted | kFromSet;
    h.property->set(*target, h.from);
}

void TweenSystem::SetOnComplete(TweenId id, InlineCallback callback) {
    const int i = IndexOf(id);
    if (i < 0) return;
    TakeCallback(cold_[i].callback);   // a second OnComplete replaces the first
    cold_[i].callback = StoreCallback(std::move(callback));
}

// ---- ids ------------------------------------------------------------------------------

int TweenSystem::IndexOf(TweenId id) const {
    if (id.generation == 0 || id.slot >= slots_.size() || slots_[id.slot].generation != id.generation) return -1;
    return static_cast<int>(slots_[id.slot].index);
}

TweenId TweenSystem::IdAt(int index) const {
    if (index < 0) return {};
    const std::uint32_t s = cold_[index].slot;
    return {s, slots_[s].generation};
}

bool TweenSystem::IsAlive(TweenId id) const { return IndexOf(id) >= 0; }

// ---- the pass -------------------------------------------------------------------------

void TweenSystem::Tweens(Engine& engine) {
    lastPassFrame_ = engine.time.frameCount;
    Update(engine.time.deltaTime, engine.time.unscaledDeltaTime);
}

void TweenSystem::Update(float deltaTime, float unscaledDeltaTime) {
    ++depth_;
    const int n = static_cast<int>(hot_.size());   // what callbacks make now waits for the next frame
    for (int i = 0; i < n; ++i) {
        const std::uint8_t f = hot_[i].flags;
        if (f & (kDead | kOwned | kFresh)) {
            hot_[i].flags &= static_cast<std::uint8_t>(~kFresh);
            continue;
        }
        double leftover = 0;
        Advance(i, (f & kUnscaled) ? unscaledDeltaTime : deltaTime, leftover);
    }
    --depth_;
    if (depth_ == 0 && dead_ > 0 && (dead_ * 4 >= static_cast<int>(hot_.size()) || hot_.size() <= 256)) Compact();
}

TweenSystem::Result TweenSystem::Advance(int i, double dt, double& leftover) {
    if (hot_[i].kind == kChain) return AdvanceChain(i, dt, leftover);
    Hot& h = hot_[i];
    Object* target = nullptr;
    if (h.life) {
        target = static_cast<Object*>(h.life->object);
        if (!target) {   // the target was destroyed: dropped silently
            KillAt(i);
            return Result::Killed;
        }
    }
    h.pos += dt;
    if (h.pos < -kEps) return Result::Running;   // the delay runs
    if (!(h.flags & kStarted) && !Begin(i, target)) return Result::Killed;
    if (h.pos < h.duration - kEps) {
        if (target) Apply(i, static_cast<float>(std::max(h.pos, 0.0)) / h.duration, *target);
        return Result::Running;
    }
    return EndCycle(i, target, leftover);
}

TweenSystem::Result TweenSystem::EndCycle(int i, Object* target, double& leftover) {
    Hot& h = hot_[i];
    Cold& c = cold_[i];
    const double over = std::max(h.pos - h.duration, 0.0);
    const double cycles = h.duration > 0 ? std::floor(over / h.duration) : 0.0;   // whole cycles beyond this one
    if (h.duration <= 0 || (c.loops > 0 && cycles + 1 >= c.loops)) {
        leftover = h.duration > 0 ? std::max(over - (c.loops - 1) * static_cast<double>(h.duration), 0.0) : over;
        if (c.loopType == LoopType::BackAndForth && c.loops > 1 && h.duration > 0 && ((c.loops - 1) & 1))
            h.flags ^= kBackward;   // the direction of the last cycle
        ApplyEnd(i, target);
        Complete(i);
        return Result::Done;
    }
    if (c.loops > 0) c.loops -= static_cast<int>(cycles) + 1;
    if (c.loopType == LoopType::BackAndForth && std::fmod(cycles, 2.0) == 0.0) h.flags ^= kBackward;
    h.pos = std::fmod(over, static_cast<double>(h.duration));
    if (target) Apply(i, static_cast<float>(h.pos) / h.duration, *target);
    return Result::Running;
}

TweenSystem::Result TweenSystem::AdvanceChain(int i, double dt, double& leftover) {
    const TweenId self = IdAt(i);
    double left = dt;
    for (;;) {
        const int ci = IndexOf(self);   // callbacks may have moved nothing, but may have killed the chain
        if (ci < 0) return Result::Killed;
        const int s = cold_[ci].step;
        if (s < 0) {
            leftover = left;
            Complete(ci);
            return Result::Done;
        }
        switch (steps_[s].kind) {
            case ChainStep::kInterval:
                if (left < steps_[s].seconds - kEps) {
                    steps_[s].seconds -= left;
                    return Result::Running;
                }
                left = std::max(left - steps_[s].seconds, 0.0);
                PopStep(ci);
                break;
            case ChainStep::kCall: {
                InlineCallback cb = TakeCallback(steps_[s].callback);
                PopStep(ci);
                Run(cb);
                break;
            }
            case ChainStep::kTween: {
                const int ti = IndexOf(steps_[s].tween);
                if (ti >= 0) {
                    double rest = 0;
                    const Result r = Advance(ti, left, rest);
                    if (r == Result::Running) return Result::Running;
                    if (r == Result::Killed) return Result::Killed;   // the chain went with it
                    left = rest;
                }
                if (IndexOf(self) >= 0) PopStep(ci);
                break;
            }
        }
    }
}

bool TweenSystem::Begin(int i, Object* target) {
    Hot& h = hot_[i];
    h.flags |= kStarted;
    if (!target) return true;
    if (h.kind == kValue) {
        h.property->get(*target, h.from);
        if (h.property->angles)   // turn the shorter way; the end stays exactly as asked
            for (int c = 0; c < h.channels; ++c) h.from[c] = h.to[c] - ShortestTurn(h.from[c], h.to[c]);
        return true;
    }
    // Punch and shake swing around the value they found, unless another swing of the same
    // property is under way: then they share its resting value, so both end where it began.
    h.property->get(*target, h.from);
    for (int j = 0; j < static_cast<int>(hot_.size()); ++j) {
        const Hot& o = hot_[j];
        if (j != i && (o.kind == kPunch || o.kind == kShake) && o.life == h.life && o.property == h.property &&
            (o.flags & kStarted) && !(o.flags & kDead)) {
            std::copy(o.from, o.from + 4, h.from);
            break;
        }
    }
    if (h.kind == kShake) cold_[i].seed = static_cast<std::uint32_t>(engine_.random.Range(1, INT_MAX));
    return true;
}

void TweenSystem::Apply(int i, float t, Object& target) {
    const Hot& h = hot_[i];
    if (h.kind != kValue) {
        if (h.kind == kPunch || h.kind == kShake) ApplyVibration(i, t, target);
        return;
    }
    const float e = EaseValue(h.ease, (h.flags & kBackward) ? 1.0f - t : t);
    float v[4];
    for (int c = 0; c < h.channels; ++c) v[c] = h.from[c] * (1.0f - e) + h.to[c] * e;   // exact at 0 and 1
    h.property->set(target, v);
}

void TweenSystem::ApplyVibration(int i, float t, Object& target) {
    const Hot& h = hot_[i];
    const Cold& c = cold_[i];
    float offset[4] = {};
    const float u = EaseValue(h.ease, t);
    if (h.kind == kPunch) PunchOffset(h.to, h.channels, u, c.vibrato, c.shape, offset);
    else ShakeOffset(h.to, h.channels, u, c.vibrato, c.shape, c.fadeOut, c.shakeMode == ShakeMode::Full, c.seed, offset);
    float v[4];
    for (int k = 0; k < h.channels; ++k) v[k] = h.from[k] + offset[k];
    h.property->set(target, v);
}

void TweenSystem::ApplyEnd(int i, Object* target) {
    const Hot& h = hot_[i];
    if (!target || !h.property) return;
    if (h.kind == kValue) h.property->set(*target, (h.flags & kBackward) ? h.from : h.to);
    else h.property->set(*target, h.from);   // punch and shake come to rest where they began
}

// ---- ending ---------------------------------------------------------------------------

void TweenSystem::Retire(int i) {
    Hot& h = hot_[i];
    Cold& c = cold_[i];
    h.flags |= kDead;
    ++dead_;
    Slot& s = slots_[c.slot];
    if (++s.generation == 0) s.generation = 1;
    freeSlots_.push_back(c.slot);
    c.keep.reset();
}

void TweenSystem::Complete(int i) {
    if (hot_[i].flags & kDead) return;
    InlineCallback cb = TakeCallback(cold_[i].callback);
    Retire(i);
    Run(cb);
}

void TweenSystem::KillAt(int i) {
    if (hot_[i].flags & kDead) return;
    TakeCallback(cold_[i].callback);   // dropped unrun
    const TweenId owner = cold_[i].owner;
    Retire(i);
    if (hot_[i].kind == kChain)
        while (cold_[i].step >= 0) {
            const int s = cold_[i].step;
            const TweenId child = steps_[s].kind == ChainStep::kTween ? steps_[s].tween : TweenId{};
            PopStep(i);
            Kill(child);
        }
    Kill(owner);   // a chain is one unit: losing a step ends it
}

void TweenSystem::Kill(TweenId id) {
    const int i = IndexOf(id);
    if (i >= 0) KillAt(i);
}

int TweenSystem::Kill(const Object& target) {
    const Lifeline* life = target.Life().get();
    int killed = 0;
    for (int i = 0; i < static_cast<int>(hot_.size()); ++i)
        if (hot_[i].life == life && !(hot_[i].flags & kDead)) {
            KillAt(i);
            ++killed;
        }
    return killed;
}

void TweenSystem::KillAll() {
    for (int i = 0; i < static_cast<int>(hot_.size()); ++i) KillAt(i);
}

void TweenSystem::SceneUnloaded(Engine&, int sceneSerial) {
    for (int i = 0; i < static_cast<int>(hot_.size()); ++i)
        if (cold_[i].sceneSerial == sceneSerial) KillAt(i);
}

void TweenSystem::PopStep(int chainIndex) {
    Cold& c = cold_[chainIndex];
    const int s = c.step;
    if (s < 0) return;
    c.step = steps_[s].next;
    if (c.step < 0) c.lastStep = -1;
    TakeCallback(steps_[s].callback);
    steps_[s] = ChainStep{};
    freeSteps_.push_back(s);
}

// ---- callbacks ------------------------------------------------------------------------

int TweenSystem::StoreCallback(InlineCallback cb) {
    if (!cb) return -1;
    if (!freeCallbacks_.empty()) {
        const int k = freeCallbacks_.back();
        freeCallbacks_.pop_back();
        callbacks_[k] = std::move(cb);
        return k;
    }
    callbacks_.push_back(std::move(cb));
    freeCallbacks_.reserve(callbacks_.capacity());
    return static_cast<int>(callbacks_.size()) - 1;
}

InlineCallback TweenSystem::TakeCallback(int& index) {
    if (index < 0) return {};
    InlineCallback cb = std::move(callbacks_[index]);
    freeCallbacks_.push_back(index);
    index = -1;
    return cb;
}

void TweenSystem::Run(InlineCallback& cb) {
    if (!cb) return;
    try {
        cb();
    } catch (const std::exception& e) {
        engine_.log.Error(std::string("a tween callback failed: ") + e.what());
    } catch (...) {
        engine_.log.Error("a tween callback failed");
    }
}

void TweenSystem::Compact() {
    int w = 0;
    const int n = static_cast<int>(hot_.size());
    for (int r = 0; r < n; ++r) {
        if (hot_[r].flags & kDead) continue;
        if (w != r) {
            hot_[w] = hot_[r];
            cold_[w] = std::move(cold_[r]);
        }
        slots_[cold_[w].slot].index = static_cast<std::uint32_t>(w);
        ++w;
    }
    hot_.resize(w);
    cold_.resize(w);
    dead_ = 0;
}

}  // namespace zuno
