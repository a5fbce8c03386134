// The study room played by its script through the game itself, from the house door to the
// house: every game won with the answers read from dumps, the drawing game left between two
// rounds and played again, the backpack game left during its end sequence, the card game's
// taps on turning cards. The trace is held to the room's timings and sounds.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/rooms/study/StudyScript.h"
#include "tests/support/HouseRooms.h"

namespace zuno::test {
namespace {

using Json = nlohmann::json;
constexpr double kTick = 3 * GameRun::kFrame;   // how far apart two moments may read in the trace

// The one run every check reads: playing the script is the slow part, so it is played once.
const GameRun* run = nullptr;

// The study room's one-shots of a clip, in order.
std::vector<Json> Shots(const std::string& clip) {
    return run->Events("sound", {{"source", "/StudyingGameManager"}, {"clip", clip}, {"kind", "oneshot"}});
}
// Events of a list between two moments (from inclusive, to exclusive).
std::vector<Json> Between(const std::vector<Json>& all, double from, double to) {
    std::vector<Json> out;
    for (const Json& e : all)
        if (GameRun::T(e) >= from - 1e-9 && GameRun::T(e) < to - 1e-9) out.push_back(e);
    return out;
}
double InputT(const char* label) { return GameRun::T(run->Input(label)); }

// Script inputs, by their labels.
const char* const kDoor = "door";
const char* const kTapUnderCurtain = "under-curtain";
const char* const kDrawing1 = "drawing";
const char* const kDrawing1Drop = "drawing-drop";
const char* const kDrawing1Back = "drawing-back";
const char* const kDrawing2 = "drawing-again";
const char* const kBackpack = "backpack";
const char* const kPack1 = "pack-first";
const char* const kBackpackBack = "backpack-back";
const char* const kCards = "cards";
const char* const kCardA = "card-a";
const char* const kCardB = "card-b";
const char* const kCardATurningBack = "card-a-turning-back";
const char* const kPair4Second = "pair4-second";
const char* const kHubBack = "hub-back";

void PlaysFromTheHouseToTheHouseWithoutAnError() {
    ASSERT_EQ(run->status, 0);
    EXPECT_TRUE(run->Events("error").empty()) << run->Events("error")[0].dump();
    EXPECT_TRUE(run->Events("log", {{"text", std::string()}}).empty());
    for (const Json& l : run->Events("log")) EXPECT_EQ(l["text"].get<std::string>().rfind("Error", 0), std::string::npos) << l;
    const auto scenes = run->Events("scene");
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes[1]["name"], RoomOf("study").scene);
    EXPECT_EQ(scenes[2]["name"], "Main Menu");
    // The room opens one curtain after the door, and the house one curtain after the back button.
    EXPECT_NEAR(GameRun::T(scenes[1]) - InputT(kDoor), 1.0, kTick);
    const auto clicks = Shots("click");
    ASSERT_FALSE(clicks.empty());
    EXPECT_NEAR(GameRun::T(scenes[2]) - GameRun::T(clicks.back()), 1.0, kTick);
    EXPECT_NEAR(GameRun::T(clicks.back()) - InputT(kHubBack), GameRun::kFrame, kTick);
}

void EverySoundIsAOneShotOnTheHubAndTheHouseMusicRunsOn() {
    const double in = GameRun::T(run->Events("scene")[1]), out = GameRun::T(run->Events("scene")[2]);
    for (const Json& s : Between(run->Events("sound"), in, out)) {
        EXPECT_EQ(s["source"], "/StudyingGameManager") << s;
        EXPECT_EQ(s["kind"], "oneshot") << s;
    }
    EXPECT_TRUE(run->Events("sound", {{"source", "/SoundManager/Music"}, {"kind", "stop"}}).empty());
    // Each clip at the volume it is played with.
    const std::map<std::string, double> volumes = {{"study/appear", 0.2}, {"study/draw", 3}, {"study/new-round", 0.1},
                                                   {"study/deal", 0.8},   {"study/flip", 2}, {"study/match", 1},
                                                   {"click", 1},          {"success", 1}};
    for (const auto& [clip, volume] : volumes) {
        ASSERT_FALSE(Shots(clip).empty()) << clip;
        for (const Json& s : Shots(clip)) EXPECT_DOUBLE_EQ(s["volume"].get<double>(), volume) << clip;
    }
}

void TheTapTargetsWaitForTheCurtainAndAGameStartsTwoSecondsAfterItsTap() {
    // The tap under the room's closed curtain started nothing: the first click is the easel's.
    const auto clicks = Shots("click");
    EXPECT_GT(GameRun::T(clicks[0]), InputT(kTapUnderCurtain) + 0.5);
    EXPECT_NEAR(GameRun::T(clicks[0]) - InputT(kDrawing1), GameRun::kFrame, kTick);
    // The first appear sound two curtains after the tap, then one per holder 0.2 s apart, and one with the painting.
    const auto appear = Between(Shots("study/appear"), InputT(kDrawing1), InputT(kDrawing1Drop));
    ASSERT_EQ(appear.size(), 5u);
    EXPECT_NEAR(GameRun::T(appear[0]) - InputT(kDrawing1), 2.0, kTick);
    for (std::size_t i = 1; i < appear.size(); ++i) EXPECT_NEAR(GameRun::T(appear[i]) - GameRun::T(appear[i - 1]), 0.2, kTick);
    const auto deal = Between(Shots("study/deal"), InputT(kCards), InputT(kCardA));
    ASSERT_EQ(deal.size(), 8u);
    EXPECT_NEAR(GameRun::T(deal[0]) - InputT(kCards), 2.0, kTick);
    EXPECT_NEAR(GameRun::T(deal[7]) - GameRun::T(deal[0]), 7 * 0.15, kTick);
}

void TheDrawingGameLeftBetweenRoundsDealsNoMoreAndStartsAgainFromItsFirstRound() {
    const double back = InputT(kDrawing1Back);
    // The drop, then the back tap before the next deal: one click, no new round, nothing more dealt.
    ASSERT_EQ(Between(Shots("study/draw"), InputT(kDrawing1Drop), back).size(), 1u);
    EXPECT_EQ(Between(Shots("click"), back, InputT(kDrawing2)).size(), 1u);
    EXPECT_TRUE(Between(Shots("study/new-round"), InputT(kDrawing1Drop), InputT(kDrawing2)).empty());
    EXPECT_TRUE(Between(Shots("study/appear"), back, InputT(kDrawing2)).empty());
    const Json fresh = run->Only("dump", {{"label", "drawing-fresh"}})["fields"];
    const Json ended = run->Only("dump", {{"label", "drawing-ended"}})["fields"];
    EXPECT_EQ(fresh["roundCount"], 0);
    EXPECT_EQ(fresh["isLeaving"], false);
    EXPECT_EQ(ended["roundCount"], 5);
    EXPECT_EQ(ended["isOpen"], false);
}

void SixCorrectDropsEndTheDrawingGameWithItsTimingsAndSounds() {
    const double end = InputT(kBackpack);
    const auto draws = Between(Shots("study/draw"), InputT(kDrawing2), end);
    const auto drops = Between(Shots("study/drop"), InputT(kDrawing2), end);
    const auto rounds = Between(Shots("study/new-round"), InputT(kDrawing2), end);
    ASSERT_EQ(draws.size(), 6u);
    ASSERT_EQ(drops.size(), 6u);
    ASSERT_EQ(rounds.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(drops[i]["frame"], draws[i]["frame"]);   // the drop sound, then the draw sound
        EXPECT_NEAR(GameRun::T(rounds[i]) - GameRun::T(draws[i]), 1.0, kTick);
    }
    // Each deal after the first comes with its new-round sound: the picture outlined changes.
    const Json ended = run->Only("log", {{"text", "Drawing game ended!"}});
    EXPECT_EQ(ended["frame"], rounds[5]["frame"]);
    const auto success = Between(Shots("success"), InputT(kDrawing2), end);
    ASSERT_EQ(success.size(), 1u);
    EXPECT_NEAR(GameRun::T(success[0]) - GameRun::T(ended), 0.25, kTick);
    const auto clicks = Between(Shots("click"), GameRun::T(ended), end);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_NEAR(GameRun::T(clicks[0]) - GameRun::T(draws[5]), 3.25, kTick);
}

void TheBackpackTakesOnlyEachThingOnItsOwnSlotAndABackTapInItsEndLeavesOnce() {
    const auto drops = Between(Shots("study/drop"), InputT(kBackpack), InputT(kCards));
    ASSERT_EQ(drops.size(), 5u);   // the distractor and the thing on another slot snapped back
    EXPECT_GT(GameRun::T(drops[0]), InputT(kPack1));
    for (const Json& d : drops) EXPECT_DOUBLE_EQ(d["volume"].get<double>(), 2);
    const Json ended = run->Only("log", {{"text", "BackpackGame Ended!"}});
    EXPECT_EQ(ended["frame"], drops[4]["frame"]);
    const Json packed = run->Only("dump", {{"target", "@BackpackGame"}});
    EXPECT_EQ(packed["fields"]["correctCount"], 4);
    // Success 0.25 s after the end; the back tap 1.5 s later leaves once (one click, none when the
    // end sequence would have left), and the room is open again.
    const auto success = Between(Shots("success"), InputT(kBackpack), InputT(kCards));
    ASSERT_EQ(success.size(), 1u);
    EXPECT_NEAR(GameRun::T(success[0]) - GameRun::T(ended), 0.25, kTick);
    const auto clicks = Between(Shots("click"), GameRun::T(ended), InputT(kCards));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_NEAR(GameRun::T(clicks[0]) - InputT(kBackpackBack), GameRun::kFrame, kTick);
    const auto curtain = run->Events("where", {{"target", "/Curtain/Picture"}});
    ASSERT_EQ(curtain.size(), 1u);
    EXPECT_FALSE(curtain[0]["visible"].get<bool>());
}

void CardsTakeNoTapWhileTheyTurnAndFourPairsEndTheGame() {
    const double from = InputT(kCardA), end = InputT(kHubBack);
    const auto flips = Between(Shots("study/flip"), from, end);
    // A, (A again: nothing), B, A and B back together, (A turning back: nothing), then 8 more.
    ASSERT_EQ(flips.size(), 12u);
    EXPECT_NEAR(GameRun::T(flips[0]) - from, GameRun::kFrame, kTick);
    EXPECT_NEAR(GameRun::T(flips[1]) - InputT(kCardB), GameRun::kFrame, kTick);
    EXPECT_EQ(flips[2]["frame"], flips[3]["frame"]);
    EXPECT_NEAR(GameRun::T(flips[2]) - GameRun::T(flips[1]), 0.9, kTick);
    EXPECT_GT(GameRun::T(flips[4]), InputT(kCardATurningBack) + 0.5);
    const auto matches = Between(Shots("study/match"), from, end);
    ASSERT_EQ(matches.size(), 4u);
    EXPECT_NEAR(GameRun::T(matches[3]) - InputT(kPair4Second), 0.9, kTick);
    const Json ended = run->Only("log", {{"text", "Card Match Ended!"}});
    EXPECT_EQ(ended["frame"], matches[3]["frame"]);
    const auto success = Between(Shots("success"), from, end);
    ASSERT_EQ(success.size(), 1u);
    EXPECT_NEAR(GameRun::T(success[0]) - GameRun::T(ended), 0.25, kTick);
    const auto clicks = Between(Shots("click"), GameRun::T(ended), end);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_NEAR(GameRun::T(clicks[0]) - GameRun::T(ended), 2.25, kTick);
    EXPECT_EQ(run->Only("dump", {{"target", "@CardMatchingGame"}})["fields"]["matchedCount"], 4);
}

}  // namespace

TEST(StudyRoomTest, PlaysFromTheHouseThroughEveryGameAndBack) {
    const GameRun played = PlayAnswered(ReadLines(SourcePath("tests/rooms/study/study.script")), {"--scene", "Main Menu"});
    run = &played;
    const std::pair<const char*, void (*)()> checks[] = {
        {"PlaysFromTheHouseToTheHouseWithoutAnError", PlaysFromTheHouseToTheHouseWithoutAnError},
        {"EverySoundIsAOneShotOnTheHubAndTheHouseMusicRunsOn", EverySoundIsAOneShotOnTheHubAndTheHouseMusicRunsOn},
        {"TheTapTargetsWaitForTheCurtainAndAGameStartsTwoSecondsAfterItsTap", TheTapTargetsWaitForTheCurtainAndAGameStartsTwoSecondsAfterItsTap},
        {"TheDrawingGameLeftBetweenRoundsDealsNoMoreAndStartsAgainFromItsFirstRound", TheDrawingGameLeftBetweenRoundsDealsNoMoreAndStartsAgainFromItsFirstRound},
        {"SixCorrectDropsEndTheDrawingGameWithItsTimingsAndSounds", SixCorrectDropsEndTheDrawingGameWithItsTimingsAndSounds},
        {"TheBackpackTakesOnlyEachThingOnItsOwnSlotAndABackTapInItsEndLeavesOnce", TheBackpackTakesOnlyEachThingOnItsOwnSlotAndABackTapInItsEndLeavesOnce},
        {"CardsTakeNoTapWhileTheyTurnAndFourPairsEndTheGame", CardsTakeNoTapWhileTheyTurnAndFourPairsEndTheGame},
    };
    for (const auto& [name, check] : checks) {
        SCOPED_TRACE(name);
        check();
    }
    run = nullptr;
}

}  // namespace zuno::test
