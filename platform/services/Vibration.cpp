/*
 * Counts and traces each enabled call before passing it to the backend's Buzz.
 */
#include "platform/services/Vibration.h"

#include "platform/engine/Engine.h"

namespace zuno {

void Vibration::Vibrate() {
    if (!enabled_) return;
    ++count_;
    engine_->trace.Emit("vibrate");
    Buzz();
}

Vibration* InstallVibration(Engine& engine, std::unique_ptr<Vibration> vibration) {
    // The unique_ptr is empty after the move, so the pointer Own returns is used from here.
    Vibration* raw = engine.Own(std::move(vibration));
    engine.Provide<Vibration>(raw);
    return raw;
}

// The base class serves as the recorder because its Buzz is empty.
Vibration* InstallRecordingVibration(Engine& engine) { return InstallVibration(engine, std::make_unique<Vibration>(engine)); }

}  // namespace zuno
