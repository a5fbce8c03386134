/*
 * Turns awaited delays into absolute deadlines, stored in the coroutine's promise where the
 * scheduler compares them with its clocks, and reports exceptions that leave a sequence.
 */
#include "platform/sequence/Sequence.h"

#include <exception>

#include "platform/sequence/SequenceScheduler.h"

namespace zuno {

void Sequence::promise_type::unhandled_exception() {
    try {
        // Rethrown only to learn its type; it is swallowed here, so the sequence ends as a
        // finished one.
        throw;
    } catch (const std::exception& ex) {
        if (scheduler) scheduler->Report(std::string("a timed sequence failed: ") + ex.what());
    } catch (...) {
        if (scheduler) scheduler->Report("a timed sequence failed");
    }
}

void Wait::await_suspend(Sequence::Handle h) const {
    const SequenceScheduler* s = h.promise().scheduler;
    // A Wait(1.0f) reached at game time 12.5 stores 13.5.
    h.promise().wait = {SequenceWait::Kind::GameTime, (s ? s->GameTime() : 0.0) + seconds, {}};
}

void WaitRealtime::await_suspend(Sequence::Handle h) const {
    const SequenceScheduler* s = h.promise().scheduler;
    h.promise().wait = {SequenceWait::Kind::RealTime, (s ? s->RealTime() : 0.0) + seconds, {}};
}

}  // namespace zuno
