// The rooms a child can reach from the house, as the house's scene lists them (the `rooms`
// of MainMenu in content/scenes/Main Menu.json), each with its door's index and the room
// folder its scene lives in (rooms/<folder>/scenes/<scene>.json). Tests find their rooms
// here, not by names of their own:
//
//   const ListedRoom kitchen = RoomOf("kitchen");      // scene "Kitchen", door 1
//   for (const ListedRoom& room : HouseRooms()) PlayScript(VisitScript(room), {"--scene", "Main Menu"});
//
// Header-only; reads the repository's files (SourcePath).
#pragma once

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"

namespace zuno::test {

struct ListedRoom {
    std::string scene;    // the scene its door loads
    std::string folder;   // rooms/<folder>; empty when no room folder has its scene
    int door = -1;        // its door's index: the argument of #MainMenu.OnDoorSelect
    std::string half;     // "Left" or "Right"
};

// How a parameterised test prints it, and names its case (`::testing::ValuesIn(HouseRooms()), RoomName`).
inline void PrintTo(const ListedRoom& room, std::ostream* out) { *out << '"' << room.scene << "\" (door " << room.door << ")"; }
inline std::string RoomName(const ::testing::TestParamInfo<ListedRoom>& info) {
    return info.param.folder.empty() ? "door" + std::to_string(info.param.door) : info.param.folder;
}

// The house menu's list of rooms in the data of a scene file, or of one of its nodes
// (nullptr when it has none); `J` is nlohmann::json, const or not, so that a test can add a room.
template <class J> J* RoomsOfHouse(J& data) {
    if (!data.is_object()) return nullptr;
    if (data.contains("components") && data["components"].is_array())
        for (auto& c : data["components"])
            if (c.is_object() && c.value("type", "") == "MainMenu" && c.contains("fields") && c["fields"].contains("rooms"))
                return &c["fields"]["rooms"];
    for (const char* list : {"nodes", "children"})
        if (data.contains(list) && data[list].is_array())
            for (auto& n : data[list])
                if (J* rooms = RoomsOfHouse(n)) return rooms;
    return nullptr;
}

// Every room of the house's list, by door index.
inline std::vector<ListedRoom> HouseRooms() {
    namespace fs = std::filesystem;
    std::ifstream in(SourcePath("content/scenes/Main Menu.json"));
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    const nlohmann::json* rooms = RoomsOfHouse(scene);
    std::vector<ListedRoom> out;
    for (const auto& r : rooms ? *rooms : nlohmann::json::array()) {
        ListedRoom room{r.value("scene", ""), "", static_cast<int>(out.size()), r.value("half", "Left")};
        std::error_code ec;
        for (const auto& dir : fs::directory_iterator(SourcePath("rooms"), ec))
            if (fs::exists(dir.path() / "scenes" / (room.scene + ".json"))) room.folder = dir.path().filename().string();
        out.push_back(room);
    }
    return out;
}

// The listed room whose scene lives in rooms/<folder> (a test failure when the list has none).
inline ListedRoom RoomOf(const std::string& folder) {
    for (const ListedRoom& room : HouseRooms())
        if (room.folder == folder) return room;
    ADD_FAILURE() << "the house's list of rooms (content/scenes/Main Menu.json) has no room of rooms/" << folder;
    return {};
}

// The room's own script, from the house's door through every game and home again
// (tests/rooms/<folder>/<folder>.script); it may need answers filled in (StudyScript.h).
inline std::string RoomScript(const ListedRoom& room) {
    return SourcePath("tests/rooms/" + room.folder + "/" + room.folder + ".script");
}

// The script that visits the room from the house and goes home again, playable as it is: the
// room's visit.script where it has one (its own script needs answers filled in), else its
// own script.
inline std::string VisitScript(const ListedRoom& room) {
    const std::string visit = SourcePath("tests/rooms/" + room.folder + "/visit.script");
    return std::filesystem::exists(visit) ? visit : RoomScript(room);
}

}  // namespace zuno::test
