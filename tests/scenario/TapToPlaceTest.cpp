// Every drag game of the rooms won by taps alone, with the grown-ups' tap to place switched
// on in a settings file (as the corner leaves it): the study's drawing and backpack games,
// the kitchen's tidying and putting away, the dressing room's three stages. Each script also
// taps a thing and then somewhere away from its target, which puts it back and changes
// nothing. The same taps with the setting off win nothing: the taps do the work.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/rooms/study/StudyScript.h"
#include "tests/support/HouseRooms.h"

namespace zuno::test {
namespace {

using Json = nlohmann::json;

// Plays the room's taps script (tests/scenario/taps/<room>.script) in the room's own scene.
GameRun PlayTaps(const std::string& room, bool tapToPlace) {
    TempDir dir;
    const std::string settings = dir.Write("settings.json", Json{{"tapToPlace", tapToPlace}}.dump()).string();
    const std::vector<std::string> args{"--scene", RoomOf(room).scene, "--settings", settings};
    return PlayAnswered(ReadLines(SourcePath("tests/scenario/taps/" + room + ".script")), args);
}

Json LastDump(const GameRun& run, const std::string& target) {
    const auto dumps = run.Events("dump", {{"target", target}});
    return dumps.empty() ? Json::object() : dumps.back()["fields"];
}

TEST(TapToPlace, TheStudysDrawingAndBackpackGamesAreWonByTaps) {
    const GameRun run = PlayTaps("study", true);
    EXPECT_EQ(run.status, 0);
    run.Only("log", {{"text", "Drawing game ended!"}});
    run.Only("log", {{"text", "BackpackGame Ended!"}});
    // The distractor tapped onto a slot went back: five things packed, five drop sounds.
    EXPECT_EQ(run.Events("sound", {{"clip", "study/drop"}, {"volume", 2.0}}).size(), 5u);
}

TEST(TapToPlace, TheKitchensTidyingAndPuttingAwayAreWonByTapsAndNotWithTheSettingOff) {
    const GameRun on = PlayTaps("kitchen", true);
    EXPECT_EQ(on.status, 0);
    EXPECT_EQ(LastDump(on, "@CleaningGame").value("dropCount", -1), 5);   // the miss counted nothing
    on.Only("log", {{"text", "Drag game ended!"}});
    EXPECT_EQ(on.Events("sound", {{"clip", "success"}, {"kind", "oneshot"}}).size(), 2u);

    // Off, nothing reaches the bin; the script then stops at the hub, whose tap targets stay off.
    const GameRun off = PlayTaps("kitchen", false);
    EXPECT_EQ(LastDump(off, "@CleaningGame").value("dropCount", -1), 0);
    EXPECT_TRUE(off.Events("log", {{"text", "Drag game ended!"}}).empty());
}

TEST(TapToPlace, TheDressingRoomIsWonByTaps) {
    const GameRun run = PlayTaps("dressing", true);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.Events("anim", {{"trigger", "Laugh"}}).size(), 3u);   // outfit, socks, shoes; not the miss
    EXPECT_EQ(LastDump(run, "@ClothManager").value("selectedOutfit", -1), 2);
    const auto scenes = run.Events("scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back()["name"], "Main Menu");
}

}  // namespace
}  // namespace zuno::test
