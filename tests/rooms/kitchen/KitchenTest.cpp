// The kitchen played from the house door through every game and back, by
// tests/rooms/kitchen/kitchen.script through the game itself. Playing is the slow part, so the
// script is played once and one test holds its trace to each part in turn. Times are checked
// between trace events, to within a few frames.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/GameRun.h"
#include "tests/support/HouseRooms.h"

namespace zuno::test {
namespace {

using Json = nlohmann::json;

// The tolerances below are multiples of the run's own frame time, so the checks follow the
// runner's step and not a second constant that could drift from it.
constexpr double kFrame = GameRun::kFrame;

// A plain holder for one finished run, used from a TEST and not as a GoogleTest fixture. The
// checks only query the recorded events, so none of them depends on another having run first. They
// return void because ASSERT_ macros leave the function with a bare return.
class KitchenTest {
public:
    explicit KitchenTest(GameRun run) : run_(std::move(run)) {}
    void EntersFromTheHouseAndGoesHomeWithoutAnError();
    void TheCookLaughsEveryFiveSecondsFromTwoSecondsOnAlsoWhileAGameIsOpen();
    void EveryStartClicksOnceAndASecondTapWhileTheCurtainClosesStartsNothing();
    void CerealChoicesPlayTheirSoundsInOrderAndTheSecondStartIsFresh();
    void EveryBitOfMessInTheBinEndsTheTidyingAndAMissCountsNothing();
    void EveryThingOntoItsOutlineEndsThePutAwayAndItStartsOverFromTheFirst();
    void EachSpotScrubsOnceEachTapRinsesOnceAndTheLastDishEndsTheGame();
    void LeavingMidRinseStopsTheRinseAndEverythingElseOfTheGame();

private:
    // The checks take front, back and indexed entries of this list as earlier and later sounds, so
    // they rely on the events being in the order they were played.
    std::vector<Json> Sounds(const std::string& clip) { return run_.Events("sound", {{"clip", clip}}); }
    static double T(const Json& e) { return GameRun::T(e); }
    Json In(const std::string& label) { return run_.Input(label); }
    // The `where` of a labelled line, or the only one of a target.
    Json Where(const std::string& label) { return run_.Only("where", {{"label", label}}); }
    Json WhereOf(const std::string& target) { return run_.Only("where", {{"target", target}}); }
    Json Dump(const std::string& target) { return run_.Only("dump", {{"target", target}})["fields"]; }
    // Sounds of `clip` from time `from` (inclusive) to `to` (exclusive).
    std::vector<Json> SoundsBetween(const std::string& clip, double from, double to) {
        std::vector<Json> out;
        // The half-open window lets neighbouring windows share a label as their border without
        // counting a sound twice: a drop exactly at kFirstThing belongs to the putting away, not
        // to the tidying before it.
        for (const Json& e : Sounds(clip))
            if (T(e) >= from && T(e) < to) out.push_back(e);
        return out;
    }

    GameRun run_;
};

// The script's pointer actions, by their labels.
const char* const kDoor = "door";
// These strings have to match the labels in the script. Several also serve as borders of time
// windows, so their order in the script matters too: kMiss, kFirstMess and kFirstThing must come
// in that sequence for the tidying check to count its own drops.
const char* const kStartCereal = "start-cereal";
const char* const kBowl = "bowl";
const char* const kMilk = "milk";
const char* const kCereal = "cereal";
const char* const kCerealAgain = "cereal-again";
const char* const kStartClean = "start-clean";
const char* const kMiss = "miss";
const char* const kFirstMess = "first-mess";
const char* const kFirstThing = "first-thing";
const char* const kThingAgain = "thing-again";
const char* const kStartWash = "start-wash";
const char* const kFirstTap = "first-tap";
const char* const kSecondTap = "second-tap";
const char* const kLastTap = "last-tap";
const char* const kWashAgain = "wash-again";
const char* const kRinseTap = "rinse-tap";
const char* const kLeaveMidRinse = "leave-mid-rinse";
const char* const kHome = "home";

void KitchenTest::EntersFromTheHouseAndGoesHomeWithoutAnError() {
    ASSERT_EQ(run_.status, 0);
    const auto errors = run_.Events("error");
    // GoogleTest evaluates the streamed message only when the expectation fails, so errors[0] is
    // read only if there is an error.
    EXPECT_TRUE(errors.empty()) << errors[0].dump();
    const auto scenes = run_.Events("scene");
    // Three scenes: the menu the run starts in, the kitchen at index 1, and the menu again at
    // index 2.
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes[1]["name"], RoomOf("kitchen").scene);
    // The change is due one second and two frames after the door input; the tolerance accepts from
    // half a frame to three and a half frames past the second.
    EXPECT_NEAR(T(scenes[1]) - T(In(kDoor)), 1.0 + 2 * kFrame, 1.5 * kFrame);
    EXPECT_EQ(scenes[2]["name"], "Main Menu");
    // The way home is the last click of the whole run, so back() finds it; the next line confirms
    // that it came after the home input.
    const Json click = Sounds("click").back();
    EXPECT_GT(T(click), T(In(kHome)));
    EXPECT_NEAR(T(scenes[2]) - T(click), 1.0, 3 * kFrame);
}

void KitchenTest::TheCookLaughsEveryFiveSecondsFromTwoSecondsOnAlsoWhileAGameIsOpen() {
    const double kitchen = T(run_.Events("scene")[1]);
    const double left = T(run_.Events("scene")[2]);
    const auto laughs = run_.Events("anim", {{"node", "/Main/Chef/Rig"}, {"trigger", "Laugh"}});
    // The cast drops the unfinished interval and the 1 adds the laugh at two seconds. A stay of 23
    // s gives 21 / 5 = 4.2, so 4 + 1 = 5 laughs, at 2, 7, 12, 17 and 22 s.
    ASSERT_EQ(laughs.size(), static_cast<std::size_t>((left - kitchen - 2.0) / 5.0) + 1);
    for (std::size_t i = 0; i < laughs.size(); ++i)
        EXPECT_NEAR(T(laughs[i]) - kitchen, 2.0 + 5.0 * static_cast<double>(i), 1.5 * kFrame) << "laugh " << i;
}

void KitchenTest::EveryStartClicksOnceAndASecondTapWhileTheCurtainClosesStartsNothing() {
    const auto clicks = Sounds("click");
    ASSERT_EQ(clicks.size(), 8u);   // four games, three of them opened twice, and the way home
    for (const Json& c : clicks) EXPECT_EQ(c["volume"], 1.0);
    // Both taps on the start fall between these two labels, so a second start would show up here
    // as a second click.
    EXPECT_EQ(SoundsBetween("click", T(In(kStartCereal)), T(In(kBowl))).size(), 1u);
}

void KitchenTest::CerealChoicesPlayTheirSoundsInOrderAndTheSecondStartIsFresh() {
    const auto touches = Sounds("kitchen/touch");
    // The three that remain are the bowl, the milk and the cereal, in that order; the indices
    // below depend on it.
    ASSERT_EQ(touches.size(), 3u);   // the second bowl, the milk while busy: nothing
    const double milk = T(touches[1]), cereal = T(touches[2]);
    for (const Json& t : touches) EXPECT_EQ(t["volume"], 2.0);
    EXPECT_NEAR(T(touches[1]) - T(In(kMilk)), 2 * kFrame, 0.5 * kFrame);   // buttons click on the release

    // The milk box moves (0.5 s) and tilts (0.5 s), pours (1 s); the cereal box pours in 1.5 s.
    const Json pour = run_.Only("sound", {{"clip", "kitchen/pour"}});
    EXPECT_EQ(pour["volume"], 0.3);
    EXPECT_NEAR(T(pour) - milk, 1.0, 4 * kFrame);
    const auto poured = Sounds("kitchen/poured");
    ASSERT_EQ(poured.size(), 2u);
    EXPECT_NEAR(T(poured[0]) - milk, 2.0, 5 * kFrame);
    EXPECT_NEAR(T(poured[1]) - cereal, 1.5, 5 * kFrame);
    // The spoon (0.5 s) after the box has faded (0.5 s), then 0.25 s to the finish.
    const auto finish = SoundsBetween("success", cereal, T(In(kCerealAgain)));
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_NEAR(T(finish[0]) - T(poured[1]), 1.25, 4 * kFrame);

    const Json again = Dump("@CerealGame");
    EXPECT_EQ(again["isBusy"], false);
    // Compared without a tolerance: the second start must put the bowl back on exactly the
    // coordinates reported for it earlier.
    EXPECT_EQ(Where("bowl-again")["x"], Where("bowl-placed")["x"]);
    EXPECT_EQ(Where("bowl-again")["y"], Where("bowl-placed")["y"]);
    EXPECT_FALSE(WhereOf("@CerealGame.spoon")["active"]);
}

void KitchenTest::EveryBitOfMessInTheBinEndsTheTidyingAndAMissCountsNothing() {
    // The window opens at the miss, before the first hit. A miss that sounded would make six
    // drops, or put drops[0] before the first-mess input.
    const auto drops = SoundsBetween("kitchen/drop", T(In(kMiss)), T(In(kFirstThing)));
    ASSERT_EQ(drops.size(), 5u);
    EXPECT_GT(T(drops[0]), T(In(kFirstMess)));
    for (const Json& d : drops) EXPECT_EQ(d["volume"], 1.0);
    EXPECT_EQ(Dump("@CleaningGame")["dropCount"], 5);
    const auto finish = SoundsBetween("success", T(In(kStartClean)), T(In(kFirstThing)));
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_NEAR(T(finish[0]) - T(drops.back()), 0.25, 1.5 * kFrame);
}

void KitchenTest::EveryThingOntoItsOutlineEndsThePutAwayAndItStartsOverFromTheFirst() {
    const auto drops = SoundsBetween("kitchen/drop", T(In(kFirstThing)), T(In(kStartWash)));
    ASSERT_EQ(drops.size(), 5u);   // four things, and the first again
    const Json ended = run_.Only("log", {{"text", "Drag game ended!"}});
    // drops[3] is the fourth and last thing of the first round; drops[4] belongs to the replay and
    // must not be used for the end time.
    EXPECT_NEAR(T(ended) - T(drops[3]), 1.0, 1.5 * kFrame);
    const auto finish = SoundsBetween("success", T(In(kFirstThing)), T(In(kStartWash)));
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_NEAR(T(finish[0]) - T(ended), 0.25, 1.5 * kFrame);

    EXPECT_EQ(Dump("@DragItemGame")["frame0index"], 0);
    EXPECT_EQ(Where("thing-again-placed")["x"], Where("thing-placed")["x"]);
    EXPECT_TRUE(WhereOf("@DragItemGame.targetShadow")["active"]);
    EXPECT_TRUE(WhereOf("@DragItemGame.successVfx")["active"]) << "the sparkle plays again on a later start";
    EXPECT_GT(T(drops[4]), T(In(kThingAgain)));
}

void KitchenTest::EachSpotScrubsOnceEachTapRinsesOnceAndTheLastDishEndsTheGame() {
    // Eleven spots in the first game, five on the plate when it is played again.
    const auto scrubs = run_.Events("sound", {{"kind", "oneshot"}});
    int count = 0;
    for (const Json& s : scrubs) {
        if (s["clip"].get<std::string>().rfind("kitchen/scrub", 0) != 0) continue;
        ++count;
        EXPECT_GE(s["volume"].get<double>(), 0.5);
        EXPECT_LE(s["volume"].get<double>(), 1.0);
    }
    // 11 + 5 = 16. A spot that scrubbed twice, or one that was missed, changes the sum.
    EXPECT_EQ(count, 16);

    const auto water = Sounds("kitchen/water");
    ASSERT_EQ(water.size(), 4u);
    const char* const taps[] = {kFirstTap, kSecondTap, kLastTap, kRinseTap};
    for (std::size_t i = 0; i < 4; ++i) {
        // Frame numbers give an exact count here: the water starts one frame after the press,
        // while the milk button above needs two because it waits for the release.
        EXPECT_EQ(water[i]["frame"].get<int>() - In(taps[i])["frame"].get<int>(), 1) << "the tap acts on the press";
        EXPECT_EQ(water[i]["volume"], 1.0);
    }
    const auto clean = Sounds("kitchen/clean");
    ASSERT_EQ(clean.size(), 3u);   // not for the dish left mid-rinse
    // Pairing by index works because the rinse without a clean sound is the last one, water[3];
    // the first three rinses line up with the three clean sounds.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(T(clean[i]) - T(water[i]), 3.5, 1.5 * kFrame);

    const Json ended = run_.Only("log", {{"text", "Washing game ended!"}});
    // The last dish is clean 3.5 s after its tap, and the game ends 2 s after that: 3.5 + 2 = 5.5.
    EXPECT_NEAR(T(ended) - T(water[2]), 5.5, 3 * kFrame);
    const auto finish = SoundsBetween("success", T(ended), T(In(kWashAgain)));
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_NEAR(T(finish[0]) - T(ended), 0.25, 1.5 * kFrame);

    const Json plate = Dump("@Washable");   // opened again: the plate is fresh
    EXPECT_EQ(plate["totalCleanStats"], 0);
    EXPECT_EQ(plate["totalBubbles"], 5);
}

void KitchenTest::LeavingMidRinseStopsTheRinseAndEverythingElseOfTheGame() {
    const double leave = T(In(kLeaveMidRinse)), home = T(In(kHome));
    // The running water stops as the game is left, and nothing of the game sounds after it.
    const auto stops = run_.Events("sound", {{"source", "/Kitchen"}, {"kind", "stop"}});
    ASSERT_FALSE(stops.empty());
    bool stoppedAtLeave = false;
    // Other stops may come from the same source during the run, so it is enough that one of them
    // lies within three frames of leaving.
    for (const Json& s : stops) stoppedAtLeave = stoppedAtLeave || std::abs(T(s) - leave) < 3 * kFrame;
    EXPECT_TRUE(stoppedAtLeave);
    // Every sound event counts here, whatever its clip or kind. The first three frames are left
    // out for the stop itself, and the window closes before the home input, whose click is
    // expected. The cook's laughs are checked as anim events, not as sounds.
    for (const Json& s : run_.Events("sound"))
        if (T(s) > leave + 3 * kFrame && T(s) < home) ADD_FAILURE() << "the left game sounded: " << s.dump();
    // The dish must stay exactly where it was when the game was left; an animation still running
    // would have moved it on.
    const Json before = Where("dish-before-leave");
    const Json after = Where("dish-after-leave");
    EXPECT_EQ(after["x"], before["x"]);
    EXPECT_EQ(after["y"], before["y"]);
    EXPECT_FALSE(after["active"]) << "its panel is off";
    // The one end line is that of the first washing game; a second would mean that the game left
    // mid-rinse still ran to its end.
    EXPECT_EQ(run_.Events("log", {{"text", "Washing game ended!"}}).size(), 1u);
}

TEST(KitchenTest, PlaysFromTheHouseDoorThroughEveryGameAndHomeAgain) {
    KitchenTest k(PlayScript(SourcePath("tests/rooms/kitchen/kitchen.script"), {"--scene", "Main Menu"}));
    using Check = void (KitchenTest::*)();
    const std::pair<const char*, Check> checks[] = {
        {"the way in and out", &KitchenTest::EntersFromTheHouseAndGoesHomeWithoutAnError},
        {"the cook", &KitchenTest::TheCookLaughsEveryFiveSecondsFromTwoSecondsOnAlsoWhileAGameIsOpen},
        {"the hub", &KitchenTest::EveryStartClicksOnceAndASecondTapWhileTheCurtainClosesStartsNothing},
        {"cereal", &KitchenTest::CerealChoicesPlayTheirSoundsInOrderAndTheSecondStartIsFresh},
        {"tidying", &KitchenTest::EveryBitOfMessInTheBinEndsTheTidyingAndAMissCountsNothing},
        {"putting away", &KitchenTest::EveryThingOntoItsOutlineEndsThePutAwayAndItStartsOverFromTheFirst},
        {"dish washing", &KitchenTest::EachSpotScrubsOnceEachTapRinsesOnceAndTheLastDishEndsTheGame},
        {"leaving mid-rinse", &KitchenTest::LeavingMidRinseStopsTheRinseAndEverythingElseOfTheGame},
    };
    // A failed ASSERT_ leaves only the check it is in, so the remaining ones still run and report;
    // the scoped trace tells which part a failure belongs to.
    for (const auto& [name, check] : checks) {
        SCOPED_TRACE(name);
        (k.*check)();
    }
}

}  // namespace
}  // namespace zuno::test
