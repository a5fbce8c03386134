// The device's own wish for less motion on the screen, as its backend reads it: the
// browser's prefers-reduced-motion, the desktop's animations switch (GNOME's
// enable-animations). A backend that can read one installs this service and sets it before
// the game starts; one that hears it change sets it again and tells the grown-ups' settings,
// which add it to their own reducedMotion (core/GrownUpSettings.h). Without the service
// there is no wish. Depends on the standard library.
#pragma once

#include <string>

namespace zuno {

class Engine;

struct MotionPreference {
    std::string device;    // who asks, for the log: "the browser", "the desktop"
    bool reduced = false;  // it asks for reduced motion now
};

// Makes a preference of `device` the engine's service (owned by it), or returns the one it has.
MotionPreference& InstallMotionPreference(Engine& engine, const std::string& device);

}  // namespace zuno
