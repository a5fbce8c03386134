// A fresh engine per test, driven frame by frame on the simulated clock, with the trace
// captured as parsed JSON lines.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"

namespace zuno::test {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;

    // Runs n frames of 1/60 s.
    void Frames(int n, double dt = 1.0 / 60.0);
    // Runs frames until at least `seconds` of real time have passed.
    void RunFor(double seconds, double dt = 1.0 / 60.0);
    // A live scene made current now, for building in code.
    Scene& NewScene(const std::string& name = "Test");
    // Trace lines of one kind of event.
    std::vector<nlohmann::json> Events(const std::string& ev) const;

    std::unique_ptr<Engine> engine;
    std::vector<nlohmann::json> trace;
};

}  // namespace zuno::test
