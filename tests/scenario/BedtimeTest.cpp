// Bedtime wins whatever the child is doing: the visit script of each room of the house's list
// (tests/support/HouseRooms.h) is played from the house door with the play timer set to ten
// minutes, the start held back so that bedtime's curtain (or, where that would take an
// earlier press, the yawn) begins just after one of the script's pointer actions (every tap,
// and the first and last rub of each stage), and at moments after the last action, while the
// room goes home by its own way. Every run must end on the title with Zuno asleep, the shade
// gone and nothing in the log but the catalogue's failed fetches.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/GameRun.h"
#include "tests/support/HouseRooms.h"

namespace zuno::test {
namespace {

using Json = nlohmann::json;

constexpr double kBedtimeCurtain = 600.0 + 2.5;   // ten minutes of play, then the yawn

// The room's visit script, without its looking lines: after bedtime the room's pieces are gone.
std::vector<std::string> Lines(const ListedRoom& room) {
    std::ifstream in(VisitScript(room));
    EXPECT_TRUE(in) << VisitScript(room);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("dump ", 0) != 0 && line.rfind("where ", 0) != 0 && line.rfind("screenshot ", 0) != 0)
            lines.push_back(line);
    return lines;
}

bool IsAction(const std::string& line) {
    for (const char* a : {"tap ", "drag ", "press ", "release", "move "})
        if (line.rfind(a, 0) == 0) return true;
    return false;
}

// Every pointer action's line index in the script.
std::vector<std::size_t> Actions(const std::vector<std::string>& lines) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (IsAction(lines[i])) out.push_back(i);
    return out;
}

// Plays lines[0..upTo] after `hold` seconds in the house, then long enough for bedtime.
GameRun PlayUntilBedtime(const std::vector<std::string>& lines, std::size_t upTo, double hold) {
    TempDir dir;
    const std::string settings = dir.Write("settings.json", R"({"playMinutes": 10})").string();
    std::ostringstream script;
    script << "wait " << std::round(hold * 60) / 60 << "\n";
    for (std::size_t i = 0; i <= upTo && i < lines.size(); ++i) script << lines[i] << "\n";
    // Bedtime's curtain closes within 4 s of the cut; then the title's first frames.
    script << "wait 12\ndump @PlayTimer\ndump @IntroScreen\nwhere /PlayTimer/Bedtime\n";
    const std::string file = dir.Write("bedtime.script", script.str()).string();
    return PlayScript(file, {"--scene", "Main Menu", "--settings", settings, "--catalog", "http://127.0.0.1:9"});
}

// Asleep on the title, the shade gone, no error but the catalogue's.
void ExpectAsleepOnTheTitle(const GameRun& run, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(run.status, 0);
    const auto scenes = run.Events("scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back()["name"], "Title");
    EXPECT_GT(GameRun::T(scenes.back()), kBedtimeCurtain);
    const auto timer = run.Events("dump", {{"target", "@PlayTimer"}});
    const auto intro = run.Events("dump", {{"target", "@IntroScreen"}});
    const auto shade = run.Events("where", {{"target", "/PlayTimer/Bedtime"}});
    ASSERT_EQ(timer.size(), 1u);
    ASSERT_EQ(intro.size(), 1u);
    ASSERT_EQ(shade.size(), 1u);
    EXPECT_EQ(timer[0]["fields"]["isBedtime"], false);
    EXPECT_EQ(intro[0]["fields"]["isAsleep"], true);
    EXPECT_EQ(shade[0]["active"], false);
    for (const Json& e : run.Events("error")) ADD_FAILURE() << e.dump();
    for (const Json& e : run.Events("log"))
        if (const std::string text = e["text"]; text.rfind("Error: ", 0) == 0 && text.find("127.0.0.1 port 9") == std::string::npos)
            ADD_FAILURE() << text;
}

// The time of each pointer action when the room's script plays on its own.
std::vector<double> ActionTimes(const std::vector<std::string>& lines) {
    TempDir dir;
    std::ostringstream all;
    for (const std::string& l : lines) all << l << "\n";
    const GameRun run = PlayScript(dir.Write("room.script", all.str()).string(), {"--scene", "Main Menu"});
    EXPECT_EQ(run.status, 0);
    std::vector<double> out;
    for (const Json& e : run.Events("input")) out.push_back(GameRun::T(e));
    return out;
}

class BedtimeTest : public ::testing::TestWithParam<ListedRoom> {};

TEST_P(BedtimeTest, ComesAfterEveryActionAndWhileTheRoomGoesHomeAndEndsAsleepOnTheTitle) {
    const std::vector<std::string> lines = Lines(GetParam());
    const std::vector<std::size_t> actions = Actions(lines);
    const std::vector<double> times = ActionTimes(lines);
    ASSERT_EQ(times.size(), actions.size());
    for (std::size_t k = 0; k < actions.size(); ++k) {
        // Of a run of rubs, the first and the last: where a stage begins and where it ends.
        const bool rub = lines[actions[k]].rfind("tap ", 0) != 0;
        const bool runGoesOn = k > 0 && k + 1 < actions.size() && lines[actions[k - 1]].rfind("tap ", 0) != 0 &&
                               lines[actions[k + 1]].rfind("tap ", 0) != 0;
        if (rub && runGoesOn) continue;
        const std::string action = std::to_string(k) + ": " + lines[actions[k]];
        // Bedtime's curtain closes just after the action, over whatever the action began;
        // where an earlier action falls in the yawn before it (its shade would take that
        // press), the yawn begins just after the action instead.
        if (k == 0 || times[k] - times[k - 1] > 2.6)
            ExpectAsleepOnTheTitle(PlayUntilBedtime(lines, actions[k], kBedtimeCurtain - times[k] - 0.1),
                                   "the curtain just after action " + action);
        else
            ExpectAsleepOnTheTitle(PlayUntilBedtime(lines, actions[k], kBedtimeCurtain - 2.5 - times[k] - 0.05),
                                   "the yawn just after action " + action);
    }
    // After the last action the room goes home by its own way (a walk out, an end sequence,
    // a curtain): the yawn begins at every half second of it.
    for (double after = 0.05; after <= 4.5; after += 0.5)
        ExpectAsleepOnTheTitle(PlayUntilBedtime(lines, lines.size(), kBedtimeCurtain - 2.5 - times.back() - after),
                               "the yawn " + std::to_string(after) + " s after the last action");
}

INSTANTIATE_TEST_SUITE_P(EveryRoom, BedtimeTest, ::testing::ValuesIn(HouseRooms()),
                         RoomName);

// On the title: Play is pressed so that the house's first look is under way at bedtime.
TEST(Bedtime, DuringTheHousesFirstLookEndsAsleepOnTheTitle) {
    TempDir dir;
    const std::string settings = dir.Write("settings.json", R"({"playMinutes": 10})").string();
    const std::string script = "wait 595\ntap /Canvas/PlayButton\nwait 20\ndump @PlayTimer\ndump @IntroScreen\nwhere /PlayTimer/Bedtime\n";
    const GameRun run = PlayScript(dir.Write("pan.script", script).string(), {"--settings", settings, "--catalog", "http://127.0.0.1:9"});
    const auto scenes = run.Events("scene");
    ASSERT_GE(scenes.size(), 3u);
    EXPECT_EQ(scenes[1]["name"], "Main Menu");
    EXPECT_LT(GameRun::T(scenes[1]), kBedtimeCurtain - 1.0);   // the pan runs from 2 s after this
    ExpectAsleepOnTheTitle(run, "bedtime during the first look");
}

}  // namespace
}  // namespace zuno::test
