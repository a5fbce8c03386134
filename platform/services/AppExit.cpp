/*
 * Latches the first quit request and gives the engine the object that holds it.
 */
#include "platform/services/AppExit.h"

#include <memory>

#include "platform/engine/Engine.h"

namespace zuno {

void AppExit::Quit() {
    // Repeated calls leave a single trace event.
    if (requested_) return;
    requested_ = true;
    engine_->trace.Emit("quit");
}

AppExit& InstallAppExit(Engine& engine) {
    AppExit* raw = engine.Own(std::make_unique<AppExit>(engine));
    engine.Provide<AppExit>(raw);
    return *raw;
}

}  // namespace zuno
