// The bathroom played by its scripts through the game itself: the whole visit from the house's
// door back to the house, its timings and sounds read from the trace; and a visit left by the
// back button in the middle of the chain, after which nothing of the room acts or sounds.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/GameRun.h"
#include "tests/support/HouseRooms.h"

namespace zuno::test {
namespace {

using Json = nlohmann::json;

constexpr double kTolerance = 3 * GameRun::kFrame;
const char* const kEffects = "/SoundManager/Effects";
const std::set<std::string> kJingles{"bathroom/done-bells", "bathroom/done-marimba", "bathroom/done-bubbles"};
const std::set<std::string> kRubbing{"bathroom/soap", "bathroom/towel", "bathroom/brush"};

std::string Clip(const Json& e) { return e.value("clip", std::string()); }

// The effects source's lines, optionally only those of the given clips.
std::vector<Json> EffectLines(const GameRun& run, const std::set<std::string>& clips = {}) {
    std::vector<Json> out;
    for (const Json& e : run.Events("sound", {{"source", kEffects}}))
        if (clips.empty() || clips.count(Clip(e))) out.push_back(e);
    return out;
}

TEST(BathroomTest, TheWholeVisitFromTheHouseDoorBackToTheHouse) {
    const GameRun run = PlayScript(SourcePath("tests/rooms/bathroom/bathroom.script"), {"--scene", "Main Menu"});
    ASSERT_EQ(run.status, 0);
    for (const Json& e : run.Events("error")) ADD_FAILURE() << e.dump();

    const auto scenes = run.Events("scene");
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes[1]["name"], RoomOf("bathroom").scene);
    EXPECT_EQ(scenes[2]["name"], "Main Menu");
    const double start = GameRun::T(scenes[1]);
    const Json toiletTap = run.Input("toilet"), flushTap = run.Input("flush"), basinTap = run.Input("basin");

    // Walking in: the room's music at once, the giggle on arrival after 2 s.
    EXPECT_EQ(run.Only("sound", {{"clip", "bathroom/music"}})["frame"], scenes[1]["frame"]);
    EXPECT_NEAR(GameRun::T(run.Only("sound", {{"clip", "bathroom/giggle"}})) - start, 2.0, kTolerance);

    // The toilet: one walk of 1.3 s however often it is tapped, then the figure from the back.
    const auto toiletNow = run.Events("anim", {{"node", "/Zuno/Back"}, {"param", "Toilet"}, {"value", true}});
    ASSERT_EQ(toiletNow.size(), 1u);
    EXPECT_NEAR(GameRun::T(toiletNow[0]) - GameRun::T(toiletTap), 1.3, kTolerance);

    // The flush, pressed twice, acts once: its sound and the vibration 0.5 s after the press,
    // a jingle at 1 s, the basin offered at 3 s (not at 2.8, yes at 3.2).
    const Json flush = run.Only("sound", {{"clip", "bathroom/flush"}});
    EXPECT_NEAR(GameRun::T(flush) - GameRun::T(flushTap), 0.5, kTolerance);
    ASSERT_EQ(run.Events("vibrate").size(), 1u);
    EXPECT_EQ(run.Events("vibrate")[0]["frame"], flush["frame"]);
    const auto jingles = EffectLines(run, kJingles);
    ASSERT_EQ(jingles.size(), 5u);   // the flush, the rinse, the drying and the two brushings
    EXPECT_NEAR(GameRun::T(jingles[0]) - GameRun::T(flushTap), 1.0, kTolerance);
    EXPECT_EQ(run.Only("dump", {{"label", "basin-not-yet"}})["fields"]["goHandWashing"], false);
    EXPECT_EQ(run.Only("dump", {{"label", "basin-offered"}})["fields"]["goHandWashing"], true);

    // The basin: a walk of 3 s, then the figure from the back, standing.
    const auto standing = run.Events("anim", {{"node", "/Zuno/Back"}, {"param", "Toilet"}, {"value", false}});
    ASSERT_EQ(standing.size(), 1u);
    EXPECT_NEAR(GameRun::T(standing[0]) - GameRun::T(basinTap), 3.0, kTolerance);

    // Hand washing: twelve bubbles run the water once, the jingle 1 s later; every drop dried.
    const Json water = run.Only("sound", {{"clip", "bathroom/water"}});
    EXPECT_NEAR(GameRun::T(jingles[1]) - GameRun::T(water), 1.0, kTolerance);
    const Json brushed = run.Only("dump", {{"label", "brushed"}})["fields"];
    EXPECT_EQ(brushed["numBubbles"], 12);
    EXPECT_EQ(brushed["numWaterDrop"], 6);
    EXPECT_EQ(brushed["cleanDirty"], 4);

    // The rubbing loops: each pass is started on the effects source and let go the moment no
    // spot holds it; while the brush keeps moving over dirt a new pass starts in the very
    // frame the last one ended (0.5 s, 30 frames), never sooner. None starts after the room.
    const auto rubbing = EffectLines(run, kRubbing);
    std::set<std::string> heard;
    int restartsOnTheDot = 0;
    int lastPlay = -1000;
    for (std::size_t i = 0; i < rubbing.size(); ++i) {
        if (rubbing[i]["kind"] != "play") continue;
        heard.insert(Clip(rubbing[i]));
        ASSERT_LT(i + 1, rubbing.size());
        EXPECT_EQ(rubbing[i + 1]["kind"], "loop-off") << rubbing[i].dump();
        const int frame = rubbing[i]["frame"].get<int>();
        EXPECT_GE(frame - lastPlay, 30) << rubbing[i].dump();
        restartsOnTheDot += frame - lastPlay == 30 ? 1 : 0;
        lastPlay = frame;
        EXPECT_LT(GameRun::T(rubbing[i]), GameRun::T(scenes[2]));
    }
    EXPECT_EQ(heard, kRubbing);
    EXPECT_GE(restartsOnTheDot, 10);

    // The end: 1 s after the sixth spot, the curtain; 2 s after it, well done and a laugh as
    // Zuno walks out (3 s, "Walk" left on); the house 1 s after the curtain has closed again.
    const Json welldone = run.Only("sound", {{"clip", "bathroom/well-done"}});
    EXPECT_EQ(run.Only("sound", {{"clip", "bathroom/laugh"}})["frame"], welldone["frame"]);
    EXPECT_NEAR(GameRun::T(welldone) - GameRun::T(jingles[4]), 3.0, kTolerance);
    EXPECT_NEAR(GameRun::T(scenes[2]) - GameRun::T(jingles[4]), 7.0, kTolerance);
    const auto walks = run.Events("anim", {{"node", "/Zuno/Bed"}, {"param", "Walk"}});
    ASSERT_FALSE(walks.empty());
    EXPECT_EQ(walks.back()["value"], true);
    EXPECT_EQ(walks.back()["frame"], welldone["frame"]);
}

TEST(BathroomTest, TheBackButtonLeavesAtOnceAndNothingOfTheRoomActsAfterwards) {
    const GameRun run = PlayScript(SourcePath("tests/rooms/bathroom/bathroom-back.script"), {"--scene", RoomOf("bathroom").scene});
    ASSERT_EQ(run.status, 0);
    for (const Json& e : run.Events("error")) ADD_FAILURE() << e.dump();

    // Left with the fourth dirt spot's jingle just played and the next close-up pending.
    const Json back = run.Input("back");
    const auto jingles = EffectLines(run, kJingles);
    ASSERT_EQ(jingles.size(), 4u);
    EXPECT_LT(GameRun::T(back) - GameRun::T(jingles[3]), 0.2);

    // The house loads in the frame of the click, and the effects source is silenced with it,
    // the brushing pass that still sounded included.
    const auto scenes = run.Events("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["name"], "Main Menu");
    const int leftAt = scenes[1]["frame"].get<int>();
    EXPECT_LE(leftAt - back["frame"].get<int>(), 2);
    const Json lastPass = EffectLines(run, {"bathroom/brush"}).back();
    EXPECT_EQ(lastPass["kind"], "stop");
    EXPECT_EQ(lastPass["frame"], leftAt);
    const auto brushPlays = run.Events("sound", {{"clip", "bathroom/brush"}, {"kind", "play"}});
    ASSERT_FALSE(brushPlays.empty());
    EXPECT_LT(leftAt - brushPlays.back()["frame"].get<int>(), 30) << "the last pass had ended before the back button";

    // Afterwards, nothing of the room: no sound of it, no animation, no vibration.
    for (const Json& e : run.trace) {
        if (e.value("frame", 0) <= leftAt) continue;
        const std::string ev = e["ev"];
        EXPECT_FALSE(ev == "sound" && Clip(e).rfind("bathroom/", 0) == 0) << e.dump();
        EXPECT_NE(ev, "anim") << e.dump();
        EXPECT_NE(ev, "vibrate") << e.dump();
    }
}

}  // namespace
}  // namespace zuno::test
