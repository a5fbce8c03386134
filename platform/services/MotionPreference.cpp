/*
 * Installs the motion preference at most once per engine, however often it is asked.
 */
#include "platform/services/MotionPreference.h"

#include <memory>

#include "platform/engine/Engine.h"

namespace zuno {

MotionPreference& InstallMotionPreference(Engine& engine, const std::string& device) {
    // On a repeat call `device` is ignored and `reduced` keeps its value.
    if (auto* p = engine.Service<MotionPreference>()) return *p;
    auto* p = engine.Own(std::make_unique<MotionPreference>(MotionPreference{device, false}));
    engine.Provide<MotionPreference>(p);
    return *p;
}

}  // namespace zuno
