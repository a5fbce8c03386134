// A frame-loop system that polls one service in the input step of every frame, so that
// what the service finished (an HTTP answer, a launched program) is seen by the timed
// sequences that run later in the same frame. Depends on the engine's System.
#pragma once

#include "platform/engine/System.h"

namespace zuno {

template <class Service>
class PollSystem : public System {
public:
    explicit PollSystem(Service& service) : service_(&service) {}
    void Input(Engine&) override { service_->Poll(); }

private:
    Service* service_;
};

}  // namespace zuno
