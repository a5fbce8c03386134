// The dressing room played by its scripts through the game itself, entered by the house
// door: dressed in every stage and walked out to the house (dressing.script), and left by
// the back button in every stage (back.script). Timings and sounds are read from the trace.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/GameRun.h"
#include "tests/support/HouseRooms.h"

namespace zuno::test {
namespace {

using Json = nlohmann::json;

constexpr double kSlack = 3 * GameRun::kFrame;

constexpr int kButtonFrames = 2;   // a button clicks on the release, the frame after the press
constexpr int kTapFrames = 1;      // a tap target answers the press itself

// The events of `all` after the frame of `from` and up to that of `to` (or the end of the run).
std::vector<Json> Between(const std::vector<Json>& all, const Json& from, const Json& to = Json{{"frame", -1}}) {
    std::vector<Json> out;
    const int a = from["frame"], b = to["frame"];
    for (const Json& e : all)
        if (e["frame"].get<int>() > a && (b < 0 || e["frame"].get<int>() <= b)) out.push_back(e);
    return out;
}

Json Where(const GameRun& run, const std::string& label) { return run.Only("where", {{"label", label}}); }

Json Sprite(const GameRun& run, const std::string& node) { return run.Only("dump", {{"target", node}})["fields"]["sprite"]; }

TEST(DressingRoomTest, DressesZunoInEveryStageAndWalksHimOutToTheHouse) {
    const GameRun run = PlayScript(SourcePath("tests/rooms/dressing/dressing.script"), {"--scene", "Main Menu"});
    ASSERT_EQ(run.status, 0);
    ASSERT_TRUE(run.Events("error").empty()) << run.Events("error")[0].dump();
    const auto scenes = run.Events("scene");
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes[1]["name"], RoomOf("dressing").scene);
    EXPECT_EQ(scenes[2]["name"], "Main Menu");
    const double room = GameRun::T(scenes[1]);
    EXPECT_NEAR(room - GameRun::T(run.Input("door")), 1.0, kSlack);   // the house's curtain

    // The curtain opens over 1 s, then Zuno walks in over 1 s.
    const auto walks = run.Events("anim", {{"param", "isWalking"}});
    ASSERT_EQ(walks.size(), 4u);
    EXPECT_EQ(walks[0]["value"], true);
    EXPECT_NEAR(GameRun::T(walks[0]) - room, 1.0, kSlack);
    EXPECT_EQ(walks[1]["value"], false);
    EXPECT_NEAR(GameRun::T(walks[1]) - GameRun::T(walks[0]), 1.0, kSlack);

    // Only the tap after his arrival opens the wardrobe: one click, one frame after it.
    const auto clicks = run.Events("sound", {{"clip", "click"}});
    ASSERT_FALSE(clicks.empty());
    EXPECT_EQ(clicks[0]["frame"].get<int>() - run.Input("wardrobe")["frame"].get<int>(), kTapFrames);

    // The hint shows once the outfits have slid in (curtain 1 s + 1 s, slide 0.75 s), and not
    // in the sock stage.
    EXPECT_FALSE(Where(run, "hint-sliding")["active"]);
    EXPECT_TRUE(Where(run, "hint-shows")["active"]);
    EXPECT_FALSE(Where(run, "hint-socks")["active"]);

    // A drop away from Zuno: back to its place, no sound. Each drop on him: click and laugh at
    // once, and a laugh trigger, also for the same outfit twice.
    const Json placed = Where(run, "outfit-placed");
    for (const Json& w : {Where(run, "outfit-after-away"), Where(run, "outfit-after-drops")}) {
        EXPECT_EQ(w["x"], placed["x"]);
        EXPECT_EQ(w["y"], placed["y"]);
    }
    const auto laughs = run.Events("sound", {{"clip", "laugh"}});
    const auto triggers = run.Events("anim", {{"trigger", "Laugh"}});
    EXPECT_TRUE(Between(laughs, run.Input("outfit-away"), run.Input("jumper")).empty());
    // Each drop, up to the next action.
    const std::pair<const char*, const char*> drops[] = {
        {"jumper", "tee"}, {"tee", "tee-again"}, {"tee-again", "next-socks"}, {"socks", "next-shoes"}, {"shoes", "next-out"}};
    for (const auto& [drop, next] : drops) {
        const auto heard = Between(laughs, run.Input(drop), run.Input(next));
        ASSERT_EQ(heard.size(), 1u) << drop;
        EXPECT_EQ(Between(triggers, run.Input(drop), run.Input(next)).size(), 1u) << drop;
        EXPECT_EQ(Between(run.Events("sound", {{"clip", "click"}, {"frame", heard[0]["frame"]}}), run.Input(drop), run.Input(next)).size(), 1u);
    }
    EXPECT_EQ(run.Only("dump", {{"target", "@ClothManager"}})["fields"]["selectedOutfit"], 0);

    // The socks are the T-shirt outfit's legs (chosen last, after the jumper); both shoes the same.
    EXPECT_EQ(Sprite(run, "/Zuno/Rig/Body/LegL"), "dressing/tee-leg-l-dots");
    EXPECT_EQ(Sprite(run, "/Zuno/Rig/Body/LegR"), "dressing/tee-leg-r-dots");
    EXPECT_EQ(Sprite(run, "/Zuno/Rig/Body/LegL/ShoeL"), "dressing/shoes-maryjanes");
    EXPECT_EQ(Sprite(run, "/Zuno/Rig/Body/LegR/ShoeR"), "dressing/shoes-maryjanes");

    // The last next: the end sound as he starts to walk out over 2 s; then the curtain (1 s).
    const Json end = run.Only("sound", {{"clip", "dressing/all-dressed"}});
    EXPECT_EQ(end["frame"].get<int>() - run.Input("next-out")["frame"].get<int>(), kButtonFrames);
    EXPECT_EQ(walks[2]["value"], true);
    EXPECT_EQ(walks[2]["frame"], end["frame"]);
    EXPECT_EQ(walks[3]["value"], false);
    EXPECT_NEAR(GameRun::T(walks[3]) - GameRun::T(walks[2]), 2.0, kSlack);
    EXPECT_NEAR(GameRun::T(scenes[2]) - GameRun::T(walks[3]), 1.0, kSlack);
}

TEST(DressingRoomTest, TheBackButtonLeavesOnceForTheHouseFromEveryStage) {
    const GameRun run = PlayScript(SourcePath("tests/rooms/dressing/back.script"), {"--scene", "Main Menu"});
    ASSERT_EQ(run.status, 0);
    ASSERT_TRUE(run.Events("error").empty()) << run.Events("error")[0].dump();

    // Six visits, each left once: the back tap clicks and the house loads 1 s later.
    const auto scenes = run.Events("scene");
    ASSERT_EQ(scenes.size(), 13u);
    const auto clicks = run.Events("sound", {{"clip", "click"}});
    EXPECT_TRUE(Between(clicks, run.Labelled("door")[0], run.Input("back-walking-in")).empty())
        << "a back tap under the opening curtain";
    const char* const backs[] = {"back-walking-in", "back-wardrobe", "back-outfits", "back-socks", "back-shoes", "back-walking-out"};
    const auto doors = run.Labelled("door");
    ASSERT_EQ(doors.size(), 6u);
    for (std::size_t k = 0; k < std::size(backs); ++k) {
        const Json tap = run.Input(backs[k]);
        const Json& house = scenes[2 * k + 2];
        EXPECT_EQ(house["name"], "Main Menu");
        const auto heard = Between(clicks, tap, k + 1 < doors.size() ? doors[k + 1] : Json{{"frame", -1}});
        ASSERT_FALSE(heard.empty()) << backs[k];
        EXPECT_EQ(heard[0]["frame"].get<int>() - tap["frame"].get<int>(), kButtonFrames);
        EXPECT_NEAR(GameRun::T(house) - GameRun::T(heard[0]), 1.0, kSlack) << backs[k];
    }

    // The last back tap came while Zuno walked out: he arrived while the curtain closed and
    // his arrival started no second slide (the curtain is nearly over the screen, not back
    // at its start off to the right).
    const auto walks = run.Events("anim", {{"param", "isWalking"}, {"value", false}});
    ASSERT_FALSE(walks.empty());
    EXPECT_GT(GameRun::T(walks.back()), GameRun::T(run.Input("back-walking-out")));
    const Json curtain = run.Only("where", {{"target", "/Curtain/Picture"}});
    EXPECT_LT(curtain["x"].get<double>(), 1100);
}

}  // namespace
}  // namespace zuno::test
