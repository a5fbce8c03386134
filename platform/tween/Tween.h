// Handles to a tween (Tween) and to a chain of steps (TweenChain): small values that name
// an entry of the tween system. Setters chain and return the handle; on a finished, killed
// or empty handle they do nothing. Either handle can be awaited in a timed sequence:
//
//   co_await Tweens::MoveX(cam, 12.0f, 1.5f);   // resumes once the move has ended
//
// A waiting sequence resumes at the next frame's sequence step after the tween completed
// or was killed (so nothing waits forever on a killed tween); it never resumes from inside
// the tween update. An endless loop never completes: awaiting one waits until it is killed.
// Depends on TweenSystem, the timed sequences and the field reflection.
#pragma once

#include <string>

#include "platform/content/Fields.h"
#include "platform/sequence/Sequence.h"
#include "platform/tween/TweenSystem.h"

namespace zuno {

class Tween {
public:
    Tween() = default;
    Tween(TweenSystem* system, TweenId id) : system_(system), id_(id) {}

    Tween SetEase(Ease ease) const;                                      // Ease::Default: the app's default
    Tween SetDelay(float seconds) const;                                 // before it starts; counts in its own time
    Tween SetLoops(int cycles, LoopType type = LoopType::Restart) const; // cycles < 0: endless
    Tween From() const;            // the given value is the start, applied now; it runs back to the current value
    Tween SetUnscaled(bool unscaled = true) const;                       // ignore the time scale
    Tween OnComplete(InlineCallback callback) const;                     // runs when it ends, not when killed
    Tween SetOwner(const Object& owner) const;   // killed with the owner's EndAllStarted() or its destruction
    void Kill() const;                                                   // ends it without completing
    bool IsActive() const { return system_ && system_->IsAlive(id_); }   // not yet completed or killed

    TweenSystem* System() const { return system_; }
    TweenId Id() const { return id_; }

    bool await_ready() const noexcept { return !IsActive(); }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}

private:
    TweenSystem* system_ = nullptr;
    TweenId id_;
};

// Steps that run one after another: tweens, intervals (seconds) and callbacks. Time that a
// step does not use passes to the next, so the steps' times add up exactly. Killing any of
// its tweens (or the death of their target) ends the whole chain without completing it.
class TweenChain {
public:
    TweenChain() = default;
    explicit TweenChain(Tween self) : self_(self) {}

    TweenChain Append(Tween tween) const;              // the tween starts when the step before it ends
    TweenChain AppendInterval(float seconds) const;
    TweenChain AppendCallback(InlineCallback callback) const;
    TweenChain OnComplete(InlineCallback callback) const { self_.OnComplete(std::move(callback)); return *this; }
    TweenChain SetUnscaled(bool unscaled = true) const { self_.SetUnscaled(unscaled); return *this; }
    TweenChain SetOwner(const Object& owner) const { self_.SetOwner(owner); return *this; }
    void Kill() const { self_.Kill(); }
    bool IsActive() const { return self_.IsActive(); }
    Tween AsTween() const { return self_; }

    bool await_ready() const noexcept { return self_.await_ready(); }
    void await_suspend(Sequence::Handle h) const { self_.await_suspend(h); }
    void await_resume() const noexcept {}

private:
    Tween self_;
};

// A component may keep a handle among its run-time fields (State in its Describe): dumps
// show whether it still runs. Scenes cannot set one.
template <> struct Codec<Tween> : NoNodes {
    static bool Load(Tween&, const Json&, LoadContext&, std::string& e) {
        e = "a tween is made at run time; a scene cannot set it";
        return false;
    }
    static Json Dump(const Tween& t) { return Json{{"active", t.IsActive()}}; }
};

}  // namespace zuno
