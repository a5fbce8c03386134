// The device's own wish for less motion on the screen, as its backend reads it: the
// browser's prefers-reduced-motion, the desktop's animations switch (GNOME's
// enable-animations). A backend that can read one installs this service and sets it, again
// whenever the device changes it; the grown-ups' settings add it to their own reducedMotion
// (core/GrownUpSettings.h) and hear every change. Without the service there is no wish.
// Depends on the standard library.
#pragma once

#include <functional>
#include <string>

namespace zuno {

class Engine;

class MotionPreference {
public:
    explicit MotionPreference(std::string device) : device_(std::move(device)) {}

    bool Reduced() const { return reduced_; }
    const std::string& Device() const { return device_; }   // who asks: "the browser", "the desktop"
    // The device's wish now; the listener hears it when it changes.
    void Set(bool reduced);
    // The one listener (a later one replaces it); empty: none.
    void Listen(std::function<void()> changed) { changed_ = std::move(changed); }

private:
    std::string device_;
    bool reduced_ = false;
    std::function<void()> changed_;
};

// Makes a preference of `device` the engine's service (owned by it), or returns the one it has.
MotionPreference& InstallMotionPreference(Engine& engine, const std::string& device);

}  // namespace zuno
