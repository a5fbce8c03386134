// The gate's lock over the settings file: it counts the engine's time (not while paused), its
// wrong answers and seconds left survive a restart, and it unlocks when the time has run out.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/GateLock.h"
#include "core/GrownUpSettings.h"
#include "platform/backend/native/FileSettingsStore.h"
#include "platform/engine/Engine.h"
#include "tests/support/CatalogServerProcess.h"

namespace zuno::test {
namespace {

struct GameStart {
    explicit GameStart(const std::string& file) {
        engine.log.SetEcho(false);
        engine.trace.SetSink([this](const std::string& line) { trace.push_back(nlohmann::json::parse(line)); });
        InstallSettingsStore(engine, std::make_unique<FileSettingsStore>(file));
        InstallGrownUpSettings(engine, {});
        lock = GateLock::Of(engine);
    }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine.Frame(1.0 / 60);
    }
    int Unlocks() const {
        int n = 0;
        for (const auto& e : trace) n += e["ev"] == "gate" && e["action"] == "unlocked";
        return n;
    }
    Engine engine;
    GateLock* lock = nullptr;
    std::vector<nlohmann::json> trace;
};

TEST(GateLock, CountsTheGamesTimeAndGoesOnAfterARestartWhereItStood) {
    TempDir dir;
    const std::string file = (dir.path / "settings.json").string();
    {
        GameStart first(file);
        first.lock->Miss("store");
        EXPECT_EQ(first.lock->SecondsLeft(), GateLock::kFirstSeconds);
        first.Run(6.5);
        // Hidden (paused), the game's clock stands: however long, the lock waits too.
        first.engine.Pause();
        first.Run(100);
        first.engine.Resume();
        EXPECT_NEAR(first.lock->SecondsLeft(), 8.5, 0.02);
        std::ifstream in(file);
        const auto kept = nlohmann::json::parse(in);
        EXPECT_EQ(kept["gateMisses"], 1);
        EXPECT_EQ(kept["gateLockSeconds"], 9.0);   // kept at every whole second
    }
    GameStart second(file);
    EXPECT_TRUE(second.lock->Locked());
    EXPECT_EQ(second.lock->Misses(), 1);
    EXPECT_EQ(second.lock->Length(), GateLock::kFirstSeconds);
    second.Run(8.95);
    EXPECT_TRUE(second.lock->Locked());
    EXPECT_EQ(second.Unlocks(), 0);
    second.Run(0.1);
    EXPECT_FALSE(second.lock->Locked());
    EXPECT_EQ(second.Unlocks(), 1);
    // The wrong answers in a row are still counted: the next one locks for twice as long.
    second.lock->Miss("corner");
    EXPECT_EQ(second.lock->SecondsLeft(), 2 * GateLock::kFirstSeconds);
}

TEST(GateLock, AKeptLockThatCannotBeReadKeepsItsDefaultAndOneTooLongIsCut) {
    struct Case {
        const char* text;
        int misses;
        double seconds;
        std::size_t errors;
    };
    const Case cases[] = {
        {R"({"gateMisses": 3, "gateLockSeconds": 9000})", 3, GateLock::kLongestSeconds, 0},
        {R"({"gateMisses": -1, "gateLockSeconds": "long"})", 0, 0, 2},
        {R"({"gateMisses": 2.5, "gateLockSeconds": -4})", 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TempDir dir;
        GameStart run(dir.Write("settings.json", c.text).string());
        EXPECT_EQ(run.lock->Misses(), c.misses);
        EXPECT_EQ(run.lock->SecondsLeft(), c.seconds);
        EXPECT_EQ(run.engine.log.Errors().size(), c.errors);
    }
}

}  // namespace
}  // namespace zuno::test
