// Fuzz target: a runner script with its targets, played from the title scene line by line
// as `zuno --headless --script` plays it (a line that fails ends the input, as it ends a
// run). Times are shortened (each wait or move to 0.25 s, 2 s in all) and scripts to 64
// lines, so that one input stays a few dozen frames.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/common/Runner.h"
#include "fuzz/FuzzGame.h"
#include "platform/screen/ScreenLocator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto lines = zuno::app::ParseScript(text, error);
    if (!lines) return 0;
    if (lines->size() > 64) lines->resize(64);
    double total = 0;
    for (auto& l : *lines) {
        l.seconds = std::min({l.seconds, 0.25, std::max(0.0, 2.0 - total)});
        total += l.seconds;
    }
    auto& game = zuno::fuzz::FuzzGame::Get();
    zuno::Engine& engine = game.app.GetEngine();
    zuno::app::Runner runner(game.app);
    runner.SetLocator([&engine](zuno::Node& n, zuno::Vec2& at, bool& visible) {
        return zuno::LocateOnScreen(engine, n, at, visible);
    });
    if (runner.Begin())
        for (const auto& l : *lines)
            if (!runner.Execute(l, error)) break;
    engine.log.Clear();
    return 0;
}
