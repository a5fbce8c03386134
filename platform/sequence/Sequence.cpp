#include "platform/sequence/Sequence.h"

#include <exception>

#include "platform/engine/Engine.h"

namespace zuno {

void Sequence::promise_type::unhandled_exception() {
    Engine* e = Engine::Current();
    try {
        throw;
    } catch (const std::exception& ex) {
        if (e) e->log.Error(std::string("a timed sequence failed: ") + ex.what());
    } catch (...) {
        if (e) e->log.Error("a timed sequence failed");
    }
}

void Wait::await_suspend(Sequence::Handle h) const {
    Engine* e = Engine::Current();
    h.promise().wait = {SequenceWait::Kind::GameTime, (e ? e->time.time : 0.0) + seconds, {}};
}

void WaitRealtime::await_suspend(Sequence::Handle h) const {
    Engine* e = Engine::Current();
    h.promise().wait = {SequenceWait::Kind::RealTime, (e ? e->time.unscaledTime : 0.0) + seconds, {}};
}

}  // namespace zuno
