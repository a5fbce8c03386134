// A room whose scene file is missing from the content folder (a broken install, a copy cut
// short): its door closes the curtain, the load cannot be had, the error is in the log and
// the curtain opens again on the house, which takes taps again: the next door leads on.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/GameRun.h"
#include "tests/support/HouseRooms.h"

namespace zuno::test {
namespace {

TEST(MissingSceneTest, ADoorToAMissingSceneOpensTheCurtainAgainOnTheHouse) {
    const ListedRoom gone = RoomOf("study"), next = RoomOf("kitchen");   // two doors of the left half
    ASSERT_EQ(gone.half, next.half);
    TempDir dir;
    std::filesystem::copy(ZUNO_CONTENT, dir.path, std::filesystem::copy_options::recursive);
    std::filesystem::remove(dir.path / "scenes" / (gone.scene + ".json"));
    const std::string script =
        "wait 5.6\n"
        "tap #MainMenu.OnDoorSelect(" + std::to_string(gone.door) + ")\n"   // its scene is gone
        "wait 2.5\n"
        "where /Curtain/Picture\n"
        "tap #MainMenu.OnDoorSelect(" + std::to_string(next.door) + ")\n"   // the next door still leads in
        "wait 1.5\n";
    const GameRun run = PlayScript(dir.Write("missing.script", script).string(),
                                   {"--scene", "Main Menu", "--content", dir.path.string()});
    EXPECT_EQ(run.status, 0);
    const auto errors = run.Events("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0]["text"].get<std::string>().find(gone.scene), std::string::npos) << errors[0].dump();
    const auto curtain = run.Events("where", {{"target", "/Curtain/Picture"}});
    ASSERT_EQ(curtain.size(), 1u);
    EXPECT_EQ(curtain[0]["visible"], false);   // open again: the house shows
    const auto scenes = run.Events("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["name"], next.scene);
}

}  // namespace
}  // namespace zuno::test
