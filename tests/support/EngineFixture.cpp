/*
 * Owns the engine's setup, stepping and teardown, and keeps each trace line as parsed JSON.
 */
#include "tests/support/EngineFixture.h"

namespace zuno::test {

EngineFixture::EngineFixture() : engine(std::make_unique<Engine>()) {
    engine->log.SetEcho(false);
    engine->trace.SetSink([this](const std::string& line) { trace.push_back(nlohmann::json::parse(line)); });
}

// Members die in reverse order, trace before engine; resetting here keeps trace alive for lines
// written during the engine's teardown.
EngineFixture::~EngineFixture() { engine.reset(); }

void EngineFixture::Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) engine->Frame(dt);
}

void EngineFixture::RunFor(double seconds, double dt) {
    // The 1e-9 absorbs rounding, so 1 s at 1/60 doesn't run a 61st frame.
    const double end = engine->time.unscaledTime + seconds - 1e-9;
    while (engine->time.unscaledTime < end) engine->Frame(dt);
}

Scene& EngineFixture::NewScene(const std::string& name) {
    engine->SetScene(std::make_unique<Scene>(name, engine.get()));
    return *engine->CurrentScene();
}

std::vector<nlohmann::json> EngineFixture::Events(const std::string& ev) const {
    std::vector<nlohmann::json> out;
    for (auto& l : trace)
        if (l["ev"] == ev) out.push_back(l);
    return out;
}

}  // namespace zuno::test
