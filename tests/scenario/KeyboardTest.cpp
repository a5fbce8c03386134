// The game played without a touch: the kitchen's tidying game by keys alone (Tab, Enter,
// Escape) and by one switch scanning fast (a tap anywhere or the space key), each from the
// house, into the kitchen, the game won, back to the house. The same switch presses with
// scanning off reach nothing, and no highlight shows: a child who only touches never sees it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/rooms/study/StudyScript.h"

namespace zuno::test {
namespace {

using Json = nlohmann::json;

GameRun PlayKeys(const std::string& script, const Json& settings) {
    TempDir dir;
    const std::string file = dir.Write("settings.json", settings.dump()).string();
    return PlayScript(SourcePath("tests/scenario/keys/" + script), {"--scene", "Main Menu", "--settings", file});
}

std::vector<std::string> Scenes(const GameRun& run) {
    std::vector<std::string> out;
    for (const Json& e : run.Events("scene")) out.push_back(e["name"]);
    return out;
}

int Drops(const GameRun& run) { return run.Only("dump", {{"label", "done"}})["fields"].value("dropCount", -1); }

TEST(Keyboard, TheKitchensTidyingIsWonByKeysAloneAndEscapeGoesHome) {
    const GameRun run = PlayKeys("kitchen.script", Json::object());
    EXPECT_EQ(run.status, 0);
    // The first Tab shows the highlight on the first place, in the next frame.
    const Json first = run.Events("focus").at(0);
    EXPECT_EQ(first["target"], "/House/Left/DoorStudyRoom");
    EXPECT_NEAR(GameRun::T(first) - GameRun::T(run.Input("first-tab")), GameRun::kFrame, GameRun::kFrame / 2);
    // A lifted thing: the ring goes to the bin, the first place it can go.
    const auto afterLift = run.Events("focus");
    bool binAfterLift = false;
    for (const Json& e : afterLift)
        binAfterLift = binAfterLift || (e["target"] == "/Cleaning/UI/Panel/Bin" && GameRun::T(e) > GameRun::T(run.Input("lift")) &&
                                        GameRun::T(e) < GameRun::T(run.Input("put-down")));
    EXPECT_TRUE(binAfterLift);
    EXPECT_EQ(Drops(run), 5);   // the put-down counted nothing
    run.Only("sound", {{"clip", "success"}, {"kind", "oneshot"}});   // the game's end
    EXPECT_EQ(Scenes(run), (std::vector<std::string>{"Main Menu", "Kitchen", "Main Menu"}));
}

TEST(Keyboard, OneSwitchScanningWinsTheTidyingAndTheSamePressesWithoutItDoNothing) {
    const GameRun on = PlayKeys("scan.script", {{"scan", "fast"}});
    EXPECT_EQ(on.status, 0);
    EXPECT_EQ(Drops(on), 5);
    EXPECT_EQ(Scenes(on), (std::vector<std::string>{"Main Menu", "Kitchen", "Main Menu"}));
    // Back in the hub the highlight moves on by itself over its five places, one a second.
    std::vector<double> hub;
    for (const Json& e : on.Events("focus"))
        if (e["target"].get<std::string>().rfind("/Main/", 0) == 0) hub.push_back(GameRun::T(e));
    ASSERT_GE(hub.size(), 5u);
    for (std::size_t i = hub.size() - 4; i < hub.size(); ++i) EXPECT_NEAR(hub[i] - hub[i - 1], 1.0, GameRun::kFrame / 2);

    const GameRun off = PlayKeys("scan.script", Json::object());
    EXPECT_EQ(Scenes(off), (std::vector<std::string>{"Main Menu"}));
    EXPECT_TRUE(off.Events("focus").empty());
}

}  // namespace
}  // namespace zuno::test
