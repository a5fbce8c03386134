// The house's list of rooms as the tests and docs/rooms.md rely on it: every listed room has
// its folder and a script that visits it, every room script goes in by the room's own door,
// and a fifth room made as docs/rooms.md says (a copy of the template, its scene renamed, one
// entry in the list, in a copy of the build's content) is reached from the house and left
// for the house again.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"
#include "tests/support/HouseRooms.h"

namespace zuno::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

TEST(RoomListTest, EveryRoomHasItsFolderAVisitAndScriptsThatEnterByItsOwnDoor) {
    const auto rooms = HouseRooms();
    ASSERT_FALSE(rooms.empty()) << "no rooms listed in content/scenes/Main Menu.json";
    std::set<std::string> listed;
    const std::regex door(R"(#MainMenu\.OnDoorSelect\((-?\d+)\))");
    for (const ListedRoom& room : rooms) {
        SCOPED_TRACE(room.scene);
        ASSERT_FALSE(room.folder.empty()) << "no rooms/<room>/scenes/" << room.scene << ".json";
        listed.insert(room.folder);
        EXPECT_TRUE(fs::exists(VisitScript(room))) << VisitScript(room);
        for (const auto& file : fs::directory_iterator(SourcePath("tests/rooms/" + room.folder))) {
            if (file.path().extension() != ".script") continue;
            std::ifstream in(file.path());
            int number = 0;
            for (std::string line; std::getline(in, line);) {
                ++number;
                std::smatch m;
                if (std::regex_search(line, m, door)) {
                    EXPECT_EQ(std::stoi(m[1]), room.door)
                        << file.path().string() << ":" << number << " enters by another door than \"" << room.scene
                        << "\"'s in the house's list: write #MainMenu.OnDoorSelect(" << room.door << ")";
                }
            }
        }
    }
    // Every room folder but the template, which the house does not reach, has a door.
    for (const auto& dir : fs::directory_iterator(SourcePath("rooms"))) {
        if (!dir.is_directory() || dir.path().filename() == "template") continue;
        EXPECT_TRUE(listed.count(dir.path().filename().string()))
            << "rooms/" << dir.path().filename().string() << " has no room in the house's list (docs/rooms.md)";
    }
}

// A fifth room, in a copy of the build's content: the template's scene copied under a new
// name (its component types are registered already) and one entry added to the house's list.
// Its door shares the left half with two others.
TEST(RoomListTest, AFifthRoomMadeAsTheRoomsPageSaysIsReachedFromTheHouseAndBack) {
    TempDir dir;
    const fs::path content = dir.path / "content";
    fs::copy(ZUNO_CONTENT, content, fs::copy_options::recursive);
    const std::string scene = "Garden Room";
    {
        std::ifstream in(content / "scenes" / "Template Room.json");
        Json room = Json::parse(in);
        room["name"] = scene;
        dir.Write("content/scenes/" + scene + ".json", room.dump(2));
    }
    {
        std::ifstream in(content / "scenes" / "Main Menu.json");
        Json house = Json::parse(in);
        Json* rooms = RoomsOfHouse(house);
        ASSERT_TRUE(rooms);
        // Any picture of the content serves as its door; a room of its own draws one (docs/rooms.md).
        rooms->push_back({{"scene", scene}, {"door", "door-study"}, {"half", "Left"}});
        dir.Write("content/scenes/Main Menu.json", house.dump(2));
    }
    const int door = static_cast<int>(HouseRooms().size());
    const std::string script = "wait 5.7\n"
                               "where @MainMenu.doors[" + std::to_string(door) + "]   # @garden-door\n"
                               "tap #MainMenu.OnDoorSelect(" + std::to_string(door) + ")   # @door\n"
                               "wait 2.2\n"
                               "tap /Room/Ball   # @ball\n"
                               "wait 0.2\n"
                               "tap #TemplateRoom.BackBtn   # @back\n"
                               "wait 1.2\n";
    const GameRun run = PlayScript(dir.Write("garden.script", script).string(),
                                   {"--scene", "Main Menu", "--content", content.string(), "--catalog", "http://127.0.0.1:9"});
    ASSERT_EQ(run.status, 0);
    for (const Json& e : run.Events("error")) ADD_FAILURE() << e.dump();
    EXPECT_TRUE(run.Only("where", {{"label", "garden-door"}})["visible"]);
    const auto scenes = run.Events("scene");
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes[1]["name"], scene);
    EXPECT_NEAR(GameRun::T(scenes[1]) - GameRun::T(run.Input("door")), 1.0, 3 * GameRun::kFrame);
    EXPECT_EQ(run.Events("sound", {{"clip", "template/boing"}}).size(), 1u);
    EXPECT_EQ(scenes[2]["name"], "Main Menu");
    EXPECT_GT(GameRun::T(scenes[2]), GameRun::T(run.Input("back")));
}

}  // namespace
}  // namespace zuno::test
