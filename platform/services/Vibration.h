// Device vibration: one short buzz per call. Every call writes a "vibrate" trace event and
// is counted; backends that have a motor implement Buzz (the desktop has none and only
// traces). Switched off (a grown-up's choice), a call does nothing at all: no buzz, no
// trace line, no count. Depends on the engine (trace).
#pragma once

#include <memory>

namespace zuno {

class Engine;

class Vibration {
public:
    explicit Vibration(Engine& engine) : engine_(&engine) {}
    virtual ~Vibration() = default;
    Vibration(const Vibration&) = delete;
    Vibration& operator=(const Vibration&) = delete;

    void Vibrate();
    int Count() const { return count_; }   // buzzes asked for so far
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }

protected:
    virtual void Buzz() {}

private:
    Engine* engine_;
    int count_ = 0;
    bool enabled_ = true;
};

// Makes `vibration` the engine's service (Service<Vibration>()), owned by the engine.
Vibration* InstallVibration(Engine& engine, std::unique_ptr<Vibration> vibration);
// Installs the recording version, which buzzes nothing (tests, headless, desktop).
Vibration* InstallRecordingVibration(Engine& engine);

}  // namespace zuno
