// The tween system: every tween, punch, shake, chain and delayed call of an engine, kept in
// flat arrays and advanced in one pass at the tween step of the frame (step 6), where
// completion callbacks run. Component code reaches it through the free functions of
// Tweens.h; this is the storage and the rules:
// - A tween is first advanced in the frame after the one it was made in (so one made in a
//   completion callback is not advanced twice in a frame), by that frame's delta time
//   (scaled, or unscaled when asked). It reads its start value when it starts, that is
//   when its delay is over; a from-tween applies its start value at once.
// - Targets are weak: a tween whose target is destroyed is dropped without its callback.
//   Kill drops tweens without completing them. Everything made while a scene was current
//   is dropped when that scene is unloaded.
// - Reduced motion (SetReducedMotion): endless loops hold still and punches and shakes move
//   nothing (the engine's CalmFade shows them instead); the timing of everything stays.
// - Steady state allocates nothing: arrays, slots and callbacks are reused.
// Depends on the engine (clock, log, random, current scene) and Property/Ease/InlineCallback.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/System.h"
#include "platform/tween/Ease.h"
#include "platform/tween/InlineCallback.h"
#include "platform/tween/Property.h"

namespace zuno {

class Engine;

enum class LoopType : std::uint8_t {
    Restart,        // each cycle starts again from the start value
    BackAndForth,   // cycles alternate: to the end value, then back to the start value
};

enum class ShakeMode : std::uint8_t {
    Full,       // each kick's direction turns by a random amount (up to the randomness)
    Harmonic,   // kicks strictly alternate; only their size is random
};

// Names one tween, chain or delayed call. Stale ids (finished, killed) are recognised.
struct TweenId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;   // 0: no tween
};

class TweenSystem : public System {
public:
    explicit TweenSystem(Engine& engine);
    ~TweenSystem() override;

    // The curve used where a tween names none (and for Ease::Default). Initially OutQuad.
    void SetDefaultEase(Ease ease) { defaultEase_ = ease == Ease::Default ? Ease::OutQuad : ease; }
    Ease DefaultEase() const { return defaultEase_; }

    // Making. `values` holds property.channels floats. A bad property gives an error line
    // and an empty id; a duration that is not positive completes in the first update.
    TweenId To(Object& target, const Property& property, const float* values, float duration);
    TweenId Punch(Object& target, const Property& property, const float* amount, float duration, int vibrato,
                  float elasticity);
    TweenId Shake(Object& target, const Property& property, const float* strength, float duration, int vibrato,
                  float randomness, bool fadeOut, ShakeMode mode);
    // A dip of a one-channel property (an alpha): it falls smoothly to (1 - depth) of its
    // value and comes back over `duration`, multiplying what other tweens or code set
    // meanwhile; ended in any way, it leaves the value as it found it or as others set it.
    TweenId Dip(Object& target, const Property& property, float depth, float duration);
    TweenId DelayedCall(float seconds, InlineCallback callback);   // on unscaled time
    TweenId NewChain();
    // Chain steps run one after another; time a step does not use goes to the next one.
    void ChainAppend(TweenId chain, TweenId tween);   // the tween now runs only inside the chain
    void ChainInterval(TweenId chain, float seconds);
    void ChainCallback(TweenId chain, InlineCallback callback);

    // Options. Delay and unscaled time act until the tween runs; From until it has started.
    void SetEase(TweenId id, Ease ease);
    void SetDelay(TweenId id, float seconds);
    void SetLoops(TweenId id, int cycles, LoopType type);   // cycles < 0: endless; 0 counts as 1
    void SetUnscaled(TweenId id, bool unscaled);
    void MakeFrom(TweenId id);                              // start at the given value, end at the current one
    void SetOnComplete(TweenId id, InlineCallback callback);

    bool IsAlive(TweenId id) const;
    void Kill(TweenId id);
    int Kill(const Object& target);   // tweens of this target (and the chains holding them); returns how many
    void KillAll();
    // Ownership: an owned tween, chain or delayed call is killed (without completing) when its
    // owner asks for it or is destroyed. A chain's steps belong to the chain's owner.
    void SetOwner(TweenId id, const Object& owner);
    int KillOwnedBy(const Object& owner);   // returns how many
    int Count() const { return static_cast<int>(hot_.size()) - dead_; }   // live entries, chain steps included

    // Reduced motion, for a child whom movement on the screen upsets or distracts. On, an
    // endless loop holds still at its start value (one already running goes back there) and
    // goes on from it when switched off again; a punch or shake that starts moves nothing,
    // and the engine's CalmFade (if any) shows it instead. Handles, durations, completion
    // callbacks, owners and the shakes' random draws are as without it, so timings and the
    // game's random numbers do not change. Off at first.
    void SetReducedMotion(bool on);
    bool ReducedMotion() const { return reducedMotion_; }

    // Advances every tween by one frame of these deltas (seconds). The frame hook calls it.
    void Update(float deltaTime, float unscaledDeltaTime);

    void Tweens(Engine& engine) override;
    void SceneUnloaded(Engine& engine, int sceneSerial) override;
    void OwnerEnded(Engine& engine, const Object& owner) override { KillOwnedBy(owner); }

private:
    enum Kind : std::uint8_t { kValue, kPunch, kShake, kCall, kChain, kDip };
    enum Flag : std::uint8_t {
        kUnscaled = 1,    // first, so that it indexes clock_ as it stands
        kStarted = 2,     // its start value has been read (or given)
        kInChain = 4,     // a step of a chain: advanced by the chain, not by the pass
        kDead = 8,
        kBackward = 16,   // the current cycle runs from the end value back to the start value
        kDirect = 32,     // sink is the target's float itself
        kFast = 64,       // a started value tween inside a cycle: the pass's short path
        kPlaced = 128,    // a chain step whose start the chain has set
    };
    enum class Result { Running, Done, Killed };

    // What the pass reads every frame (32 bytes; a one-channel tween needs nothing else). It
    // only changes when a cycle ends.
    struct Hot {
        double start = 0;                // clock reading at which the current cycle begins
        float rate = 0;                  // 1 / the seconds of one cycle (infinite for none)
        float from0 = 0, to0 = 0;        // channel 0 of from and to, for the short path
        Ease ease = Ease::Linear;        // resolved: never Default
        std::uint8_t flags = 0;
        Kind kind = kValue;
        std::uint8_t channels = 0;
        union {                          // where a started one-channel tween writes:
            float* field;                // kDirect: the target's float itself (Property::field)
            Object* target;              // otherwise: the target, through the property's setter
        } sink{nullptr};
    };
    static_assert(sizeof(Hot) == 32, "two entries to a cache line");
    // The rest, read when a tween starts or ends a cycle, uses a setter, or is a rare kind.
    // What the end of a cycle reads comes first, together.
    struct Cold {
        float duration = 0;              // seconds of one cycle
        int loops = 1;                   // cycles left, the current one included; -1 endless
        LoopType loopType = LoopType::Restart;
        ShakeMode shakeMode = ShakeMode::Full;
        bool fadeOut = true;
        bool held = false;               // an endless loop held still by reduced motion
        bool quiet = false;              // a punch or shake begun with reduced motion: writes nothing
        int callback = -1;               // index in callbacks_
        std::shared_ptr<Lifeline> life;  // the target's (empty for delayed calls and chains)
        std::uint32_t slot = 0;
        float delay = 0;                 // seconds
        double made = 0;                 // clock reading when it was made (chain steps: when placed)
        float from[4] = {};              // start value (punch, shake: the value they swing around; dip: the value it dips)
        float to[4] = {};                // end value (punch: the push; shake: the strength; dip: to[1] is what it wrote last)
        int vibrato = 0;                 // punch: swings; shake: kicks
        float shape = 0;                 // punch: elasticity 0..1; shake: randomness in degrees; dip: depth 0..1
        std::uint32_t seed = 0;          // shake: its random pattern
        TweenId chain;                   // the chain that runs this tween
        std::shared_ptr<Lifeline> owner; // the component that owns it (empty: none); it ends with it
        int step = -1;                   // chains: first step left, in steps_
        int lastStep = -1;
        int sceneSerial = 0;             // the scene current when it was made
    };
    // The short path's test after a death: its target and its owner (if any) still live.
    static bool Alive(const Cold& c) { return c.life->object && (!c.owner || c.owner->object); }
    struct Slot {
        std::uint32_t index = 0;         // in hot_ / cold_
        std::uint32_t generation = 1;
    };
    struct ChainStep {
        enum Kind : std::uint8_t { kTween, kInterval, kCall } kind = kInterval;
        double seconds = 0;              // interval length
        TweenId tween;
        int callback = -1;
        int next = -1;
    };

    int Make(Kind kind, Object* target, const Property* property, float duration);
    double Now(bool unscaled) const;     // the clock reading a tween made now starts from
    bool Waiting(int index) const;       // not yet run: its delay and clock may still change
    int IndexOf(TweenId id) const;       // -1 when stale
    TweenId IdAt(int index) const;
    template <bool Deaths> int Pass(int from, int count);
    Object* TargetOf(int index) const;   // null when it has none or it is gone
    bool OwnerGone(int index) const;     // it has an owner and the owner was destroyed
    void Slow(int index);                // the pass's long path
    void Shorten(int index, double now); // hands a running value tween to the short path
    Result Step(int index, double now, double& endTime);
    Result StepChain(int index, double now, double& endTime);
    void Begin(int index, Object* target);
    void Started(int index, Object& target);   // a value tween has its from and to
    void Apply(int index, float t, Object& target);
    void SetValue(int index, float eased);   // a value tween at this eased progress
    void ApplyVibration(int index, float t, Object& target);
    void ApplyDip(int index, float t, Object& target);
    void EndDip(int index);              // back to the value it dips, unless another has set one
    void Hold(int index, Object* target);   // an endless loop with reduced motion
    void ShowCalm(int index);            // the CalmFade of a quiet punch or shake
    void ApplyEnd(int index, Object* target);
    void Complete(int index);
    void KillAt(int index);
    void Retire(int index);              // marks dead, frees the slot; callbacks are the caller's
    int AddStep(TweenId chain, ChainStep step);
    void PopStep(int chainIndex);
    int StoreCallback(InlineCallback cb);
    InlineCallback TakeCallback(int& index);
    void Run(InlineCallback& cb);
    void Compact();

    Engine& engine_;
    Ease defaultEase_ = Ease::OutQuad;
    bool reducedMotion_ = false;
    double clock_[2] = {0, 0};           // seconds advanced by the passes: scaled, unscaled
    std::vector<Hot> hot_;
    std::vector<Cold> cold_;
    std::vector<const Property*> properties_;   // each tween's; null for delayed calls and chains
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<InlineCallback> callbacks_;
    std::vector<int> freeCallbacks_;
    std::vector<ChainStep> steps_;
    std::vector<int> freeSteps_;
    int dead_ = 0;                       // dead entries not yet compacted away
    std::uint64_t seenDeaths_ = 0;       // Object::Deaths() when every short-path target was seen alive
    int depth_ = 0;                      // > 0 while the pass runs: no compaction
    int lastPassFrame_ = 0;              // engine frame of the last pass
};

}  // namespace zuno
