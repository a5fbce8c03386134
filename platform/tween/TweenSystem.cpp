#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/tween/CalmFade.h"
#include "platform/tween/Vibration.h"

namespace zuno {

namespace {
constexpr double kEps = 1e-6;   // float frame steps that should land on an end do
constexpr int kAhead = 32;      // tweens ahead whose target is fetched early
constexpr float kNearEnd = 1.0f - 1.0f / 65536.0f;   // progress from which the long path takes over

// The signed difference b - a turned into [-180, 180] degrees.
float ShortestTurn(float a, float b) {
    // From 350 to 10 degrees d is -340, which rounds to -1 turn, so the result is 20: on through
    // 360 instead of back by 340.
    const float d = b - a;
    return d - 360.0f * std::round(d / 360.0f);
}
}  // namespace

TweenSystem::TweenSystem(Engine& engine) : engine_(engine), lastPassFrame_(engine.time.frameCount) {}

TweenSystem::~TweenSystem() = default;

// ---- making ---------------------------------------------------------------------------

double TweenSystem::Now(bool unscaled) const {
    // Inside a frame, before this frame's pass, the clock is about to take the frame's delta:
    // a tween made now starts from there and is first advanced by the next frame.
    const bool pending = depth_ == 0 && engine_.time.frameCount != lastPassFrame_;
    // With the clock at 10.0 and a delta of 0.1, a tween made before the pass gets 10.1. The pass
    // then brings the clock to that same 10.1, so no time has elapsed for it yet.
    const double d = pending ? (unscaled ? engine_.time.unscaledDeltaTime : engine_.time.deltaTime) : 0.0;
    return clock_[unscaled ? 1 : 0] + d;
}

// Adds one entry to the three arrays and returns its index, or -1 when the property is refused.
// The target's value is not read here but in Begin, so a delayed tween starts from what the
// property holds once the delay is over.
int TweenSystem::Make(Kind kind, Object* target, const Property* property, float duration) {
    if (property && (property->channels < 1 || property->channels > 4 || !property->get || !property->set)) {
        engine_.log.Error(std::string("tween of \"") + (property->name ? property->name : "?") +
                          "\": a property needs 1 to 4 channels and both a getter and a setter");
        return -1;
    }
    const int index = static_cast<int>(hot_.size());
    Hot h;
    const float length = duration > 0 ? duration : 0;   // also turns NaN into 0
    // The infinite rate is never multiplied by an elapsed time: Step ends a tween of length 0
    // before it gets to Apply.
    h.rate = length > 0 ? 1.0f / length : std::numeric_limits<float>::infinity();
    h.kind = kind;
    h.ease = kind == kValue ? defaultEase_ : Ease::Linear;
    h.channels = property ? static_cast<std::uint8_t>(property->channels) : 0;
    Cold c;
    c.duration = length;
    c.made = Now(false);
    h.start = c.made;
    c.sceneSerial = engine_.CurrentSceneSerial();
    if (target) c.life = target->Life();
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
    properties_.push_back(property);
    return index;
}

TweenId TweenSystem::To(Object& target, const Property& property, const float* values, float duration) {
    const int i = Make(kValue, &target, &property, duration);
    if (i < 0) return {};
    std::copy(values, values + property.channels, cold_[i].to);
    return IdAt(i);
}

TweenId TweenSystem::Punch(Object& target, const Property& property, const float* amount, float duration,
                           int vibrato, float elasticity) {
    const int i = Make(kPunch, &target, &property, duration);
    if (i < 0) return {};
    // For punch and shake `to` holds the strength per channel, not an end value; Begin puts the
    // resting value into `from`.
    std::copy(amount, amount + property.channels, cold_[i].to);
    cold_[i].vibrato = std::clamp(vibrato, 1, kMaxVibrato);
    cold_[i].shape = std::clamp(elasticity, 0.0f, 1.0f);
    return IdAt(i);
}

TweenId TweenSystem::Shake(Object& target, const Property& property, const float* strength, float duration,
                           int vibrato, float randomness, bool fadeOut, ShakeMode mode) {
    const int i = Make(kShake, &target, &property, duration);
    if (i < 0) return {};
    std::copy(strength, strength + property.channels, cold_[i].to);
    cold_[i].vibrato = std::clamp(vibrato, 1, kMaxVibrato);
    cold_[i].shape = std::clamp(randomness, 0.0f, 180.0f);
    cold_[i].fadeOut = fadeOut;
    cold_[i].shakeMode = mode;
    return IdAt(i);
}

TweenId TweenSystem::Dip(Object& target, const Property& property, float depth, float duration) {
    if (property.channels != 1) {
        engine_.log.Error(std::string("dip of \"") + (property.name ? property.name : "?") +
                          "\": a dip needs a property of one channel");
        return {};
    }
    const int i = Make(kDip, &target, &property, duration);
    if (i < 0) return {};
    cold_[i].shape = std::clamp(depth, 0.0f, 1.0f);
    return IdAt(i);
}

TweenId TweenSystem::DelayedCall(float seconds, InlineCallback callback) {
    const int i = Make(kCall, nullptr, nullptr, seconds);
    const TweenId id = IdAt(i);
    // The clock can be switched only while the entry waits, as it does right after Make. The
    // seconds are its duration, so the callback runs as a normal completion inside a pass, even
    // for 0 seconds.
    SetUnscaled(id, true);
    cold_[i].callback = StoreCallback(std::move(callback));
    return id;
}

TweenId TweenSystem::NewChain() { return IdAt(Make(kChain, nullptr, nullptr, 0)); }

// Links the step behind the chain's tail: `step` is the head, `lastStep` the tail, and both are
// indexes into the shared steps_ pool. Returns -1 if the id is stale or names something other than
// a chain.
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
    if (hot_[ti].flags & kInChain) {
        engine_.log.Error("a tween can belong to one chain only");
        return;
    }
    ChainStep st;
    st.kind = ChainStep::kTween;
    st.tween = tween;
    if (AddStep(chain, st) < 0) return;
    // From here on StepChain moves this tween. Pass tests kFast before kInChain, so a kFast left
    // set would let the tween also run by itself.
    hot_[ti].flags = static_cast<std::uint8_t>((hot_[ti].flags | kInChain) & ~kFast);
    cold_[ti].chain = chain;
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

bool TweenSystem::Waiting(int i) const {
    const Hot& h = hot_[i];
    // A placed tween has its start fixed by its chain, and a started chain uses `start` as its
    // cursor, so the timing of neither may change any more.
    if ((h.flags & kPlaced) || (h.kind == kChain && (h.flags & kStarted))) return false;
    return Now((h.flags & kUnscaled) != 0) < h.start + kEps;
}

void TweenSystem::SetDelay(TweenId id, float seconds) {
    const int i = IndexOf(id);
    if (i < 0 || hot_[i].kind == kChain || !Waiting(i)) return;
    cold_[i].delay = seconds > 0 ? seconds : 0;
    // The delay counts from when the tween was made, not from this call, and a second call
    // replaces the first.
    hot_[i].start = cold_[i].made + cold_[i].delay;
    // The start may now lie ahead of the clock, which the short path would turn into a negative
    // progress.
    hot_[i].flags &= ~kFast;
}

void TweenSystem::SetLoops(TweenId id, int cycles, LoopType type) {
    const int i = IndexOf(id);
    if (i < 0 || hot_[i].kind == kChain) return;
    cold_[i].loops = cycles < 0 ? -1 : std::max(cycles, 1);
    cold_[i].loopType = type;
    if (cycles < 0 && reducedMotion_) hot_[i].flags &= ~kFast;   // the long path holds it
}

void TweenSystem::SetReducedMotion(bool on) {
    if (on == reducedMotion_) return;
    reducedMotion_ = on;
    for (int i = 0; i < static_cast<int>(hot_.size()); ++i) {
        Hot& h = hot_[i];
        Cold& c = cold_[i];
        if (h.kind != kValue || c.loops >= 0 || (h.flags & kDead)) continue;
        if (on) {
            h.flags &= ~kFast;   // the long path holds it at its next step
        } else if (c.held) {
            // It rests on its start value: a new cycle begins there now.
            c.held = false;
            h.flags &= ~kBackward;
            h.start = Now((h.flags & kUnscaled) != 0);
        }
    }
}

void TweenSystem::SetUnscaled(TweenId id, bool unscaled) {
    const int i = IndexOf(id);
    if (i < 0 || ((hot_[i].flags & kUnscaled) != 0) == unscaled || !Waiting(i)) return;
    hot_[i].flags ^= kUnscaled;
    cold_[i].made = Now(unscaled);   // the same moment on the other clock
    hot_[i].start = cold_[i].made + cold_[i].delay;
    hot_[i].flags &= ~kFast;
}

void TweenSystem::MakeFrom(TweenId id) {
    const int i = IndexOf(id);
    if (i < 0) return;
    Hot& h = hot_[i];
    Object* target = TargetOf(i);
    if (h.kind != kValue || (h.flags & kStarted) || !target) return;
    Cold& c = cold_[i];
    const Property& p = *properties_[i];
    float current[4] = {};
    p.get(*target, current);
    for (int k = 0; k < h.channels; ++k) {
        c.from[k] = c.to[k];
        c.to[k] = current[k];
        // With 350 given and 10 current, `from` becomes 10 - 20 = -10, so the tween turns 20
        // degrees and ends at exactly 10.
        if (p.angles) c.from[k] = c.to[k] - ShortestTurn(c.from[k], c.to[k]);
    }
    // Sets kStarted, so that Begin does not read the property again and overwrite these ends.
    Started(i, *target);
    p.set(*target, c.from);
}

void TweenSystem::SetOnComplete(TweenId id, InlineCallback callback) {
    const int i = IndexOf(id);
    if (i < 0) return;
    TakeCallback(cold_[i].callback);   // a second OnComplete replaces the first
    cold_[i].callback = StoreCallback(std::move(callback));
}

// ---- ids ------------------------------------------------------------------------------

int TweenSystem::IndexOf(TweenId id) const {
    // Retire raises the slot's generation, so a handle to an ended tween no longer matches even
    // when the slot serves a new one. Generation 0 marks the empty id.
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
    clock_[0] += deltaTime;
    clock_[1] += unscaledDeltaTime;
    const int n = static_cast<int>(hot_.size());   // what callbacks make now waits for the next frame
    // Targets are only looked at again when something has died since they were last seen
    // alive; a tween made since then is checked in its first step. A death inside the pass
    // (in a callback) switches to the checking pass for the rest, and leaves the count
    // different for the next pass, which then checks the ones before it.
    const std::uint64_t deaths = Object::Deaths();
    int i = 0;
    if (deaths == seenDeaths_) i = Pass<false>(0, n);
    if (i < n) Pass<true>(i, n);
    seenDeaths_ = deaths;
    --depth_;
    // Compaction waits for the outermost pass, because indexes are held across callbacks. Above
    // 256 entries it also waits until a quarter are dead: 1000 entries need 250 dead ones, 200
    // entries only one.
    if (depth_ == 0 && dead_ > 0 && (dead_ * 4 >= static_cast<int>(hot_.size()) || hot_.size() <= 256)) Compact();
}

// Returns where it stopped: n, or the entry after one whose callbacks destroyed an object.
template <bool Deaths> int TweenSystem::Pass(int from, int n) {
    const double clock[2] = {clock_[0], clock_[1]};   // callbacks do not move the clocks
    const int early = std::max(n - kAhead, 0);        // entries whose kAhead-th next one exists
    const Hot* base = hot_.data();
    const Hot* h = base + from;
    const Hot* split = base + early;
    const Hot* end = base + n;
    for (; h < end; ++h) {
        if (h < split) __builtin_prefetch(h[kAhead].sink.field, 1);   // targets live elsewhere
        const std::uint8_t f = h->flags;
        // The short path: a started value tween inside a cycle, its target alive. Near the
        // end of a cycle the long path decides, in double precision.
        if (__builtin_expect(f & kFast, 1)) {
            // kUnscaled is the bit of value 1, so the masked flag indexes the clocks. The
            // subtraction is done in double and only the small difference becomes a float, which
            // keeps progress precise when the clock has grown large.
            const float t = static_cast<float>(clock[f & kUnscaled] - h->start) * h->rate;
            if (__builtin_expect(t < kNearEnd, 1) && (!Deaths || Alive(cold_[h - base]))) {
                const float e = EaseInside(h->ease, (f & kBackward) ? 1.0f - t : t);
                if (f & kDirect) {
                    *h->sink.field = h->from0 * (1.0f - e) + h->to0 * e;   // exact at 0 and 1
                    // A plain float write runs no code of other objects, so the pointers stay
                    // valid and the refresh below can be skipped.
                    continue;
                }
                SetValue(static_cast<int>(h - base), e);
            } else {
                Slow(static_cast<int>(h - base));
            }
        } else if (!(f & (kDead | kInChain))) {
            Slow(static_cast<int>(h - base));
        } else {
            continue;
        }
        // Code of other objects ran: it may have destroyed objects or made tweens.
        const std::ptrdiff_t i = h - base;
        if (!Deaths && Object::Deaths() != seenDeaths_) return static_cast<int>(i) + 1;
        // A tween made meanwhile may have reallocated hot_, so the pointers are rebuilt from the
        // index. n stays as it was, which leaves new entries to the next frame.
        base = hot_.data();
        h = base + i;
        split = base + early;
        end = base + n;
    }
    return n;
}

bool TweenSystem::OwnerGone(int i) const {
    const Lifeline* owner = cold_[i].owner.get();
    return owner && !owner->object;
}

Object* TweenSystem::TargetOf(int i) const {
    const Lifeline* life = cold_[i].life.get();
    return life ? static_cast<Object*>(life->object) : nullptr;
}

__attribute__((noinline, cold)) void TweenSystem::Slow(int i) {
    double end = 0;
    Step(i, clock_[hot_[i].flags & kUnscaled], end);
}

TweenSystem::Result TweenSystem::Step(int i, double now, double& endTime) {
    if (OwnerGone(i)) {   // its owner was destroyed: dropped silently, as if killed
        KillAt(i);
        return Result::Killed;
    }
    if (hot_[i].kind == kChain) return StepChain(i, now, endTime);
    Object* target = TargetOf(i);
    if (!target && cold_[i].life) {   // the target was destroyed: dropped silently
        KillAt(i);
        return Result::Killed;
    }
    const double elapsed = now - hot_[i].start;
    if (elapsed < -kEps) return Result::Running;   // the delay runs
    if (!(hot_[i].flags & kStarted)) {
        Begin(i, target);
        if (cold_[i].quiet) ShowCalm(i);   // may make tweens: hot_ and cold_ may move
    }
    Hot& h = hot_[i];
    Cold& c = cold_[i];
    if (reducedMotion_ && c.loops < 0 && h.kind == kValue) {
        Hold(i, target);
        return Result::Running;
    }
    const double duration = c.duration;
    if (elapsed < duration - kEps) {
        if (target) Apply(i, static_cast<float>(std::max(elapsed, 0.0)) * h.rate, *target);
        Shorten(i, now);
        return Result::Running;
    }
    // One or more cycles have ended.
    const double cycles = duration > 0 ? std::floor((elapsed + kEps) / duration) : 0.0;
    if (duration <= 0 || (c.loops > 0 && cycles >= c.loops)) {
        endTime = h.start + (duration > 0 ? c.loops * duration : 0.0);
        if (c.loopType == LoopType::BackAndForth && c.loops > 1 && duration > 0 && ((c.loops - 1) & 1))
            h.flags ^= kBackward;   // the direction of the last cycle
        ApplyEnd(i, target);
        Complete(i);
        return Result::Done;
    }
    if (c.loops > 0) c.loops -= static_cast<int>(cycles);
    if (c.loopType == LoopType::BackAndForth && std::fmod(cycles, 2.0) == 1.0) h.flags ^= kBackward;
    h.start += cycles * duration;
    if (target) Apply(i, static_cast<float>(std::max(now - h.start, 0.0)) * h.rate, *target);
    Shorten(i, now);
    return Result::Running;
}

void TweenSystem::Shorten(int i, double now) {
    // The short path takes a started value tween of its own once its cycle has begun, so
    // that it never sees a progress below 0.
    Hot& h = hot_[i];
    // kDead is tested because a setter called by Apply may have killed this tween; marked fast
    // again, it would go on being written.
    if (h.kind == kValue && (h.flags & kStarted) && !(h.flags & (kInChain | kDead)) && now >= h.start)
        h.flags |= kFast;
}

TweenSystem::Result TweenSystem::StepChain(int i, double now, double& endTime) {
    // hot.start of a chain is where its current step began; each step begins exactly where
    // the one before it ended, so no time is lost between steps.
    const TweenId self = IdAt(i);
    hot_[i].flags |= kStarted;   // from now on its clock is fixed
    // With the cursor at 10 and now at 11.7, an interval of 0.5 s and a tween of 1 s both finish
    // in this call, and the next step begins at 11.5 with 0.2 s already passed.
    for (;;) {
        const int ci = IndexOf(self);   // a callback may have killed the chain
        if (ci < 0) return Result::Killed;
        const int s = cold_[ci].step;
        const double cursor = hot_[ci].start;
        if (s < 0) {
            endTime = cursor;
            Complete(ci);
            return Result::Done;
        }
        switch (steps_[s].kind) {
            case ChainStep::kInterval:
                if (now < cursor + steps_[s].seconds - kEps) return Result::Running;
                hot_[ci].start = cursor + steps_[s].seconds;
                PopStep(ci);
                break;
            case ChainStep::kCall: {
                // The callback is moved out and its step popped before it runs, because it may
                // append steps or kill the chain, and both change this list.
                InlineCallback cb = TakeCallback(steps_[s].callback);
                PopStep(ci);
                Run(cb);
                break;
            }
            case ChainStep::kTween: {
                const int ti = IndexOf(steps_[s].tween);
                if (ti >= 0) {
                    if (!(hot_[ti].flags & kPlaced)) {   // it starts where the step before ended
                        hot_[ti].flags |= kPlaced;
                        // The tween's delay counts from the end of the step before. Step receives
                        // the chain's time, so the tween's own unscaled flag does not matter here.
                        cold_[ti].made = cursor;
                        hot_[ti].start = cursor + cold_[ti].delay;
                    }
                    double end = cursor;
                    const Result r = Step(ti, now, end);
                    if (r != Result::Done) return r;     // running, or killed with the chain
                    if (IndexOf(self) < 0) return Result::Killed;
                    hot_[ci].start = end;
                }
                PopStep(ci);
                break;
            }
        }
    }
}

void TweenSystem::Begin(int i, Object* target) {
    Hot& h = hot_[i];
    Cold& c = cold_[i];
    h.flags |= kStarted;
    if (!target) return;
    const Property* p = properties_[i];
    p->get(*target, c.from);
    if (h.kind == kValue) {
        if (p->angles)   // turn the shorter way; the end stays exactly as asked
            for (int k = 0; k < h.channels; ++k) c.from[k] = c.to[k] - ShortestTurn(c.from[k], c.to[k]);
        Started(i, *target);
        return;
    }
    if (h.kind == kDip) {
        c.to[1] = c.from[0];   // as if it had just written the value it found
        return;
    }
    // Punch and shake swing around the value they found, unless another swing of the same
    // property is under way: then they share its resting value, so both end where it began.
    for (int j = 0; j < static_cast<int>(hot_.size()); ++j) {
        const Hot& o = hot_[j];
        if (j != i && (o.kind == kPunch || o.kind == kShake) && cold_[j].life == c.life && properties_[j] == p &&
            (o.flags & kStarted) && !(o.flags & kDead)) {
            std::copy(cold_[j].from, cold_[j].from + 4, c.from);
            break;
        }
    }
    if (h.kind == kShake) c.seed = static_cast<std::uint32_t>(engine_.random.Range(1, INT_MAX));
    c.quiet = reducedMotion_;   // its seed is drawn all the same: the random numbers stay in step
}

void TweenSystem::Started(int i, Object& target) {
    Hot& h = hot_[i];
    const Cold& c = cold_[i];
    h.flags |= kStarted;
    // Channel 0 is copied into the hot entry so that a tween of one channel can be written without
    // touching cold_.
    h.from0 = c.from[0];
    h.to0 = c.to[0];
    // This is a bare address, so callers must know that the target lives before they write.
    // kDirect tells whether `field` or `target` is the one to use.
    h.sink.target = &target;
    const Property& p = *properties_[i];
    if (p.field && h.channels == 1) {
        h.sink.field = p.field(target);
        h.flags |= kDirect;
    }
}

void TweenSystem::SetValue(int i, float e) {
    const Hot& h = hot_[i];
    if (h.flags & kDirect) {
        *h.sink.field = h.from0 * (1.0f - e) + h.to0 * e;
        return;
    }
    Object& target = *h.sink.target;
    const Property& p = *properties_[i];
    if (h.channels == 1) {
        const float v = h.from0 * (1.0f - e) + h.to0 * e;
        p.set(target, &v);
        return;
    }
    const Cold& c = cold_[i];
    float v[4];
    for (int k = 0; k < h.channels; ++k) v[k] = c.from[k] * (1.0f - e) + c.to[k] * e;
    p.set(target, v);
}

void TweenSystem::Apply(int i, float t, Object& target) {
    const Hot& h = hot_[i];
    if (h.kind == kValue) SetValue(i, EaseValue(h.ease, (h.flags & kBackward) ? 1.0f - t : t));
    else if (h.kind == kPunch || h.kind == kShake) ApplyVibration(i, t, target);
    else if (h.kind == kDip) ApplyDip(i, t, target);
}

void TweenSystem::ApplyVibration(int i, float t, Object& target) {
    const Hot& h = hot_[i];
    const Cold& c = cold_[i];
    if (c.quiet) return;
    float offset[4] = {};
    const float u = EaseValue(h.ease, t);
    if (h.kind == kPunch) PunchOffset(c.to, h.channels, u, c.vibrato, c.shape, offset);
    else ShakeOffset(c.to, h.channels, u, c.vibrato, c.shape, c.fadeOut, c.shakeMode == ShakeMode::Full, c.seed, offset);
    float v[4];
    for (int k = 0; k < h.channels; ++k) v[k] = c.from[k] + offset[k];
    properties_[i]->set(target, v);
}

void TweenSystem::ApplyEnd(int i, Object* target) {
    const Hot& h = hot_[i];
    const Cold& c = cold_[i];
    const Property* p = properties_[i];
    if (!target || !p) return;
    if (h.kind == kValue) p->set(*target, (h.flags & kBackward) ? c.from : c.to);
    else if (h.kind == kDip) EndDip(i);
    else if (!c.quiet) p->set(*target, c.from);   // punch and shake come to rest where they began
}

void TweenSystem::ApplyDip(int i, float t, Object& target) {
    Cold& c = cold_[i];
    const Property& p = *properties_[i];
    float now = 0;
    p.get(target, &now);
    if (now != c.to[1]) c.from[0] = now;   // set by someone else since: that is the value it dips now
    const float v = c.from[0] * DipFactor(t, c.shape);
    p.set(target, &v);
    p.get(target, &c.to[1]);   // as the target keeps it
}

void TweenSystem::EndDip(int i) {
    Object* target = TargetOf(i);
    if (!target || !(hot_[i].flags & kStarted)) return;
    const Cold& c = cold_[i];
    const Property& p = *properties_[i];
    float now = 0;
    p.get(*target, &now);
    if (now == c.to[1]) p.set(*target, c.from);
}

void TweenSystem::Hold(int i, Object* target) {
    Cold& c = cold_[i];
    hot_[i].flags &= ~kFast;
    if (c.held) return;
    c.held = true;
    hot_[i].flags &= ~kBackward;
    if (target) properties_[i]->set(*target, c.from);   // where a loop already running began
}

void TweenSystem::ShowCalm(int i) {
    auto* fade = engine_.Service<CalmFade>();
    Object* target = TargetOf(i);
    if (!fade || !target) return;
    const std::shared_ptr<Lifeline> owner = cold_[i].owner;
    const float seconds = cold_[i].duration;
    const std::size_t first = hot_.size();
    fade->Show(*this, *target, seconds);
    for (std::size_t k = first; k < hot_.size(); ++k) cold_[k].owner = owner;
}

// ---- ending ---------------------------------------------------------------------------

void TweenSystem::Retire(int i) {
    Hot& h = hot_[i];
    Cold& c = cold_[i];
    h.flags = static_cast<std::uint8_t>((h.flags | kDead) & ~kFast);
    ++dead_;
    Slot& s = slots_[c.slot];
    // The ids of this tween go stale at once. When the counter overflows, 0 is skipped because it
    // marks an empty id.
    if (++s.generation == 0) s.generation = 1;
    freeSlots_.push_back(c.slot);
    c.life.reset();
    c.owner.reset();
}

void TweenSystem::Complete(int i) {
    if (hot_[i].flags & kDead) return;
    // The callback is taken out and the entry retired first, so inside the callback the tween is
    // already inactive and killing it does nothing.
    InlineCallback cb = TakeCallback(cold_[i].callback);
    Retire(i);
    Run(cb);
}

void TweenSystem::KillAt(int i) {
    if (hot_[i].flags & kDead) return;
    if (hot_[i].kind == kDip) EndDip(i);   // a dip never leaves a picture dimmed
    TakeCallback(cold_[i].callback);   // dropped unrun
    const TweenId chain = cold_[i].chain;
    Retire(i);
    if (hot_[i].kind == kChain)
        while (cold_[i].step >= 0) {
            const int s = cold_[i].step;
            const TweenId child = steps_[s].kind == ChainStep::kTween ? steps_[s].tween : TweenId{};
            PopStep(i);
            Kill(child);
        }
    Kill(chain);   // a chain is one unit: losing a step ends it
}

void TweenSystem::Kill(TweenId id) {
    const int i = IndexOf(id);
    if (i >= 0) KillAt(i);
}

int TweenSystem::Kill(const Object& target) {
    const Lifeline* life = target.Life().get();
    int killed = 0;
    for (int i = 0; i < static_cast<int>(hot_.size()); ++i)
        if (cold_[i].life.get() == life && !(hot_[i].flags & kDead)) {
            // This may end a whole chain. Its other steps are then already dead when the loop
            // reaches them, and are not counted.
            KillAt(i);
            ++killed;
        }
    return killed;
}

void TweenSystem::SetOwner(TweenId id, const Object& owner) {
    const int i = IndexOf(id);
    if (i >= 0) cold_[i].owner = owner.Life();
}

int TweenSystem::KillOwnedBy(const Object& owner) {
    const Lifeline* life = owner.Life().get();
    int killed = 0;
    for (int i = 0; i < static_cast<int>(hot_.size()); ++i)
        if (cold_[i].owner.get() == life && !(hot_[i].flags & kDead)) {
            KillAt(i);
            ++killed;
        }
    return killed;
}

void TweenSystem::KillAll() {
    for (int i = 0; i < static_cast<int>(hot_.size()); ++i) KillAt(i);
}

// Goes by the scene that was current when the tween was made, whatever its target.
void TweenSystem::SceneUnloaded(Engine&, int sceneSerial) {
    for (int i = 0; i < static_cast<int>(hot_.size()); ++i)
        if (cold_[i].sceneSerial == sceneSerial) KillAt(i);
}

void TweenSystem::PopStep(int chainIndex) {
    Cold& c = cold_[chainIndex];
    const int s = c.step;
    if (s < 0) return;
    c.step = steps_[s].next;
    // An emptied chain must forget its tail too, or AddStep would link the next step behind one
    // that is already back in the pool.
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

// Moves the callback out of the pool, because callbacks_ may grow while it runs. The caller's
// index becomes -1, so taking it again gives an empty callback.
InlineCallback TweenSystem::TakeCallback(int& index) {
    if (index < 0) return {};
    InlineCallback cb = std::move(callbacks_[index]);
    freeCallbacks_.push_back(index);
    index = -1;
    return cb;
}

void TweenSystem::Run(InlineCallback& cb) {
    if (!cb) return;
    // An exception stops here, so a failing callback neither cuts the pass short nor leaves depth_
    // raised, which would put off compaction for good.
    try {
        cb();
    } catch (const std::exception& e) {
        engine_.log.Error(std::string("a tween callback failed: ") + e.what());
    } catch (...) {
        engine_.log.Error("a tween callback failed");
    }
}

// Closes the gaps and keeps the order. Of live, dead, live, the third entry moves to index 1 and
// its slot is pointed there, so its id stays valid. Indexes held by a caller do not survive this.
void TweenSystem::Compact() {
    int w = 0;
    const int n = static_cast<int>(hot_.size());
    for (int r = 0; r < n; ++r) {
        // A dead entry's slot may already serve another tween, so its index must not be written.
        if (hot_[r].flags & kDead) continue;
        if (w != r) {
            hot_[w] = hot_[r];
            cold_[w] = std::move(cold_[r]);
            properties_[w] = properties_[r];
        }
        slots_[cold_[w].slot].index = static_cast<std::uint32_t>(w);
        ++w;
    }
    hot_.resize(w);
    cold_.resize(w);
    properties_.resize(w);
    dead_ = 0;
}

}  // namespace zuno
