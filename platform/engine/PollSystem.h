// A frame-loop system that polls one service in the input step of every frame, so that
// what the service finished (an HTTP answer, a launched program) is seen by the timed
// sequences that run later in the same frame. Depends on the engine.
#pragma once

#include <memory>

#include "platform/engine/Engine.h"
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

// Makes `service` the engine's Service<Interface>(), owned by the engine and polled once a
// frame. Returns it.
template <class Interface>
Interface* InstallPolled(Engine& engine, std::unique_ptr<Interface> service) {
    Interface* raw = engine.Own(std::move(service));
    engine.Provide<Interface>(raw);
    engine.AddSystem(engine.Own(std::make_unique<PollSystem<Interface>>(*raw)));
    return raw;
}

}  // namespace zuno
