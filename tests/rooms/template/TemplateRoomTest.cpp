// The template room played by its script through the game itself: what every room's first
// scenario test checks (the curtain, a tap target, its sound, leaving once to the house).
#include <gtest/gtest.h>

#include "tests/support/GameRun.h"

namespace zuno::test {
namespace {

using Json = nlohmann::json;

TEST(TemplateRoomTest, OpensTakesATapAfterTheCurtainAndLeavesOnceForTheHouse) {
    const GameRun run = PlayScript(SourcePath("tests/rooms/template/template.script"), {"--scene", "Template Room"});
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(run.Events("error").empty()) << run.Events("error")[0].dump();

    // Only the tap after the curtain opened is heard, one frame after the press.
    const auto taps = run.Events("sound", {{"clip", "template/boing"}});
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0]["frame"].get<int>() - run.Input("ball")["frame"].get<int>(), 1);
    EXPECT_EQ(taps[0]["source"], "/TemplateRoom");
    EXPECT_EQ(run.Only("dump", {{"target", "@TemplateRoom"}})["fields"]["taps"], 1);

    // One click, and the house one curtain (1 s) after it.
    const auto clicks = run.Events("sound", {{"clip", "click"}});
    ASSERT_EQ(clicks.size(), 1u);
    const auto scenes = run.Events("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["name"], "Main Menu");
    EXPECT_NEAR(GameRun::T(scenes[1]) - GameRun::T(clicks[0]), 1.0, 3 * GameRun::kFrame);
}

}  // namespace
}  // namespace zuno::test
