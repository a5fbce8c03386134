// Reduced motion played through the game, with the grown-ups' setting in a settings file:
// every room of the house plays to the same trace as without it, event for event on the same
// frames (the curtain's callbacks, the games' rules and timings, the random deals); a room's
// tap targets keep their size for ten seconds while the curtain stands over the screen as it
// fades; and the title's Play button rests after a while without a touch and pulses again at
// the next one, but never pulses with reduced motion.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/rooms/study/StudyScript.h"
#include "tests/support/HouseRooms.h"

namespace zuno::test {
namespace {

using Json = nlohmann::json;

// Plays `lines` with reduced motion on or off in a settings file, after `args`.
GameRun PlayCalm(const std::vector<std::string>& lines, bool reduced, std::vector<std::string> args) {
    TempDir dir;
    args.push_back("--settings");
    args.push_back(dir.Write("settings.json", Json{{"reducedMotion", reduced}}.dump()).string());
    return PlayLines(lines, args);
}

// The trace as it must be the same with and without reduced motion: where things are on the
// screen aside (the curtain and the house's arrows stand still, so a tap on an arrow lands
// elsewhere on it), and the scales in dumps.
std::vector<Json> Comparable(const GameRun& run) {
    std::vector<Json> out;
    for (Json e : run.trace) {
        if (e["ev"] == "where") continue;
        if (e["ev"] == "dump") e["fields"].erase("scale");
        if (e["ev"] == "input")
            for (const char* at : {"x", "y", "toX", "toY"}) e.erase(at);
        out.push_back(e);
    }
    return out;
}

class EveryRoomCalm : public ::testing::TestWithParam<ListedRoom> {};

TEST_P(EveryRoomCalm, PlaysToTheSameTraceWithReducedMotion) {
    const ListedRoom& room = GetParam();
    const auto lines = ReadLines(VisitScript(room));
    const GameRun lively = PlayCalm(lines, false, {"--scene", "Main Menu"});
    const GameRun calm = PlayCalm(lines, true, {"--scene", "Main Menu"});
    ASSERT_EQ(lively.status, 0);
    EXPECT_EQ(calm.status, 0);
    const auto a = Comparable(lively), b = Comparable(calm);
    ASSERT_GT(a.size(), 20u);
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        ASSERT_EQ(b[i], a[i]) << "event " << i << " differs";
    EXPECT_EQ(b.size(), a.size());
}

INSTANTIATE_TEST_SUITE_P(EveryRoom, EveryRoomCalm, ::testing::ValuesIn(HouseRooms()), RoomName);

// Samples the curtain as the study opens, then its three tap targets every quarter second
// for ten seconds once they are on.
std::vector<std::string> StudyProbe() {
    std::vector<std::string> lines;
    for (int i = 0; i < 9; ++i) lines.insert(lines.end(), {"wait 0.1", "where /Curtain/Picture"});
    lines.push_back("wait 0.2");
    for (int i = 0; i < 40; ++i) {
        lines.push_back("wait 0.25");
        for (int k = 0; k < 3; ++k) lines.push_back("dump @AutoPunchScale#" + std::to_string(k));
    }
    return lines;
}

TEST(ReducedMotion, TapTargetsKeepTheirSizeAndTheCurtainStandsOverTheScreenAsItFades) {
    const ListedRoom study = RoomOf("study");
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "with motion");
        const GameRun run = PlayCalm(StudyProbe(), reduced, {"--scene", study.scene});
        ASSERT_EQ(run.status, 0);
        const auto curtain = run.Events("where", {{"target", "/Curtain/Picture"}});
        ASSERT_EQ(curtain.size(), 9u);
        bool stood = true;
        for (const Json& w : curtain) stood = stood && w["x"] == 960.0;
        EXPECT_EQ(stood, reduced);
        int changes = 0;
        for (int k = 0; k < 3; ++k) {
            const auto dumps = run.Events("dump", {{"target", "@AutoPunchScale#" + std::to_string(k)}});
            ASSERT_EQ(dumps.size(), 40u);
            for (const Json& d : dumps) changes += d["fields"]["scale"] != dumps[0]["fields"]["scale"];
        }
        if (reduced) EXPECT_EQ(changes, 0);
        else EXPECT_GT(changes, 10);   // the probe sees the bounces that reduced motion takes away
    }
}

TEST(ReducedMotion, ThePlayPulseRestsWithoutATouchAndComesBackAtTheNext) {
    // The button has popped in by 3.5 s and pulses from then; it rests 6 s later.
    const std::vector<std::string> lines{
        "wait 4.2",  "dump @IntroScreen   # @pulsing",
        "wait 5",    "dump @IntroScreen   # @before-rest",   // 9.2 s
        "wait 0.4",  "dump @IntroScreen   # @resting",       // 9.6 s
        "wait 0.6",  "dump @IntroScreen   # @settled",
        "wait 5",    "dump @IntroScreen   # @still",
        "tap 100,1000",
        "wait 0.5",  "dump @IntroScreen   # @again",
    };
    const auto field = [](const GameRun& run, const std::string& label, const char* name) {
        const auto d = run.Labelled(label, "dump");
        return d.size() == 1 ? d[0]["fields"][name] : Json();
    };
    const GameRun run = PlayCalm(lines, false, {"--catalog", "http://127.0.0.1:9"});
    ASSERT_EQ(run.status, 0);
    for (const char* label : {"pulsing", "before-rest", "again"}) {
        SCOPED_TRACE(label);
        EXPECT_EQ(field(run, label, "isPulseResting"), false);
        EXPECT_LT(field(run, label, "playButtonScale").get<double>(), 0.99);
    }
    EXPECT_EQ(field(run, "resting", "isPulseResting"), true);
    for (const char* label : {"settled", "still"}) {
        SCOPED_TRACE(label);
        EXPECT_EQ(field(run, label, "isPulseResting"), true);
        EXPECT_EQ(field(run, label, "playButtonScale"), 1.0);
    }

    const GameRun calm = PlayCalm(lines, true, {"--catalog", "http://127.0.0.1:9"});
    ASSERT_EQ(calm.status, 0);
    for (const char* label : {"pulsing", "before-rest", "resting", "settled", "still", "again"})
        EXPECT_EQ(field(calm, label, "playButtonScale"), 1.0) << label;
}

}  // namespace
}  // namespace zuno::test
