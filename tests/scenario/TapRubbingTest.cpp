// Every rubbing game won by taps alone, with the grown-ups' tap to place switched on in a
// settings file: the bathroom's soap, towel and two brushings (a tool tapped, then each spot;
// a dirt spot takes four taps) and the kitchen's dish washing (the pad tapped, then each foam
// spot). The bathroom's script also lifts the soap and taps away, which puts it down and
// cleans nothing. With the setting off the same taps clean nothing: the taps do the work.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/rooms/study/StudyScript.h"
#include "tests/support/HouseRooms.h"

namespace zuno::test {
namespace {

using Json = nlohmann::json;

GameRun PlayTaps(const std::string& room, const std::string& script, bool tapToPlace) {
    TempDir dir;
    const std::string settings = dir.Write("settings.json", Json{{"tapToPlace", tapToPlace}}.dump()).string();
    const std::vector<std::string> args{"--scene", RoomOf(room).scene, "--settings", settings};
    return PlayScript(SourcePath("tests/scenario/taps/" + script), args);
}

int Jingles(const GameRun& run) {
    int n = 0;
    for (const Json& e : run.Events("sound", {{"kind", "oneshot"}})) n += e.value("clip", "").rfind("bathroom/done-", 0) == 0;
    return n;
}

TEST(TapRubbing, TheBathroomsSoapTowelAndBrushesWinByTapsAndNothingWithTheSettingOff) {
    const GameRun on = PlayTaps("bathroom", "bathroom.script", true);
    EXPECT_EQ(on.status, 0);
    // The tap away cleaned nothing: the first bubble's soap pass comes with the tap on it.
    const auto soap = on.Events("sound", {{"clip", "bathroom/soap"}, {"kind", "play"}});
    ASSERT_FALSE(soap.empty());
    EXPECT_NEAR(GameRun::T(soap[0]) - GameRun::T(on.Input("bubble")), 0, 2 * GameRun::kFrame);
    // The completion jingles: the flush's, the hand washing's two, each brushing's; the end.
    EXPECT_EQ(Jingles(on), 5);
    on.Only("sound", {{"clip", "bathroom/well-done"}});
    const auto scenes = on.Events("scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back()["name"], "Main Menu");

    const GameRun off = PlayTaps("bathroom", "bathroom.script", false);
    EXPECT_TRUE(off.Events("sound", {{"clip", "bathroom/soap"}}).empty());
    EXPECT_EQ(Jingles(off), 1);   // the flush's alone
}

TEST(TapRubbing, TheKitchensDishesAreScrubbedByTapsAndNotWithTheSettingOff) {
    const GameRun on = PlayTaps("kitchen", "kitchen-wash.script", true);
    EXPECT_EQ(on.status, 0);
    // One scrub for each foam spot tapped: the plate's five, the bowl's and the mug's three.
    int scrubs = 0;
    for (const Json& e : on.Events("sound", {{"kind", "oneshot"}}))
        scrubs += e.value("clip", "").rfind("kitchen/scrub", 0) == 0;
    EXPECT_EQ(scrubs, 11);
    EXPECT_EQ(on.Events("sound", {{"clip", "kitchen/clean"}}).size(), 3u);   // plate, bowl, mug
    on.Only("log", {{"text", "Washing game ended!"}});

    const GameRun off = PlayTaps("kitchen", "kitchen-wash.script", false);
    EXPECT_TRUE(off.Events("sound", {{"clip", "kitchen/clean"}}).empty());
    EXPECT_TRUE(off.Events("log", {{"text", "Washing game ended!"}}).empty());
}

}  // namespace
}  // namespace zuno::test
