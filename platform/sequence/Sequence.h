// Timed sequences: coroutine methods of a component that run across frames.
// Starting one (Component::StartSequence) runs its first step inside the caller; each
// co_await suspends it until the frame loop finds its wait over (step "resume sequences"
// of the frame). Waits are resumed by the frame loop only, never from another callback.
//
//   Sequence MyThing::Play() {
//       co_await Wait(1.0f);                       // one second of game time
//       co_await WaitUntil([&] { return ready; }); // checked once a frame
//   }
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/sequence/Coro.h"

namespace zuno {

using SequenceId = std::uint64_t;
class SequenceScheduler;

// What a suspended sequence waits for.
struct SequenceWait {
    enum class Kind { NextFrame, GameTime, RealTime, Condition };
    Kind kind = Kind::NextFrame;
    double until = 0;                  // seconds on the game or real clock
    std::function<bool()> condition;   // Kind::Condition: resumes once it returns true
};

class Sequence {
public:
    struct promise_type {
        SequenceWait wait;
        SequenceScheduler* scheduler = nullptr;   // set when it starts: its clock and log
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) { Reset(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    ~Sequence() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() { if (handle_) handle_.destroy(); handle_ = {}; }
    Handle handle_;
};

// Game-time seconds from now (affected by the time scale).
struct Wait {
    explicit Wait(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Real-time seconds from now (ignores the time scale).
struct WaitRealtime {
    explicit WaitRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Until the condition holds; tested once a frame, first in the next frame.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) {
        h.promise().wait = {SequenceWait::Kind::Condition, 0, std::move(condition)};
    }
    void await_resume() const noexcept {}
};

// Until the next frame's resume step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { h.promise().wait = {}; }
    void await_resume() const noexcept {}
};

}  // namespace zuno
