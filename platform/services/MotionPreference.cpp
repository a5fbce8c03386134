#include "platform/services/MotionPreference.h"

#include <memory>

#include "platform/engine/Engine.h"

namespace zuno {

void MotionPreference::Set(bool reduced) {
    if (reduced == reduced_) return;
    reduced_ = reduced;
    if (changed_) changed_();
}

MotionPreference& InstallMotionPreference(Engine& engine, const std::string& device) {
    if (auto* p = engine.Service<MotionPreference>()) return *p;
    auto* p = engine.Own(std::make_unique<MotionPreference>(device));
    engine.Provide<MotionPreference>(p);
    return *p;
}

}  // namespace zuno
