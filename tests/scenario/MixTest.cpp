// The mix as the game records it (--record): the whole visit of every room of the house's
// list, by the room's own script from the house's door back to the house (its answers filled
// in where it needs them), peaks at or under -1 dBFS and sits at
// -18 +- 2 dB RMS; and leaving the bathroom mid-rinse or mid-brushing fades its sounds out
// instead of cutting them (the music switched off, so that the fade is all there is).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/rooms/study/StudyScript.h"
#include "tests/support/GameRun.h"
#include "tests/support/HouseRooms.h"
#include "tests/support/Mix.h"

namespace zuno::test {
namespace {

class WholeVisitMix : public ::testing::TestWithParam<ListedRoom> {};

TEST_P(WholeVisitMix, PeaksAtOrUnderMinusOneDbfsAtMinus18DbRms) {
    TempDir dir;
    const std::string wav = (dir.path / "mix.wav").string();
    const GameRun run = PlayAnswered(ReadLines(RoomScript(GetParam())), {"--scene", "Main Menu"}, {"--record", wav});
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.Events("scene").size(), 3u) << "the house, the room, the house";
    ExpectAWholeVisitsLevels(ReadRecording(wav));
}

INSTANTIATE_TEST_SUITE_P(EveryRoom, WholeVisitMix, ::testing::ValuesIn(HouseRooms()),
                         RoomName);

TEST(LeavingMix, TheBathroomLeftMidRinseOrMidBrushingFadesItsSoundsOut) {
    struct Case {
        const char* script;
        const char* cut;    // a clip that sounds at the moment of leaving,
        const char* kind;   // started so,
        int frames;         // this long
    };
    const Case cases[] = {{"tests/rooms/bathroom/bathroom-back-rinse.script", "bathroom/water", "oneshot", 162},
                          {"tests/rooms/bathroom/bathroom-back.script", "bathroom/brush", "play", 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TempDir dir;
        const std::string wav = (dir.path / "mix.wav").string();
        const std::string settings = dir.Write("settings.json", R"({"music": false})").string();
        const GameRun run =
            PlayScript(SourcePath(c.script), {"--scene", RoomOf("bathroom").scene, "--record", wav, "--settings", settings});
        ASSERT_EQ(run.status, 0);
        const auto scenes = run.Events("scene");
        ASSERT_EQ(scenes.size(), 2u);
        const int left = scenes[1]["frame"].get<int>();   // the house loads and the room's sources fall silent
        const auto started = run.Events("sound", {{"clip", c.cut}, {"kind", c.kind}});
        ASSERT_FALSE(started.empty());
        EXPECT_LT(left - started.back()["frame"].get<int>(), c.frames) << c.cut << " had ended before the room was left";
        ExpectAFadeOut(ReadRecording(wav), FirstFrameOf(left));
    }
}

}  // namespace
}  // namespace zuno::test
