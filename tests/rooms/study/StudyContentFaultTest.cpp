// The study room with content that is short of what its games need, played through the game
// from a copy of the content folder: every fault is one error line naming the game and its
// node, the game plays with what it has (ending when every slot it dealt is filled or every
// pair it dealt is found), and the room stays usable: its next tap target still opens a game.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/rooms/study/StudyScript.h"
#include "tests/support/HouseRooms.h"

namespace zuno::test {
namespace {

// The fields of the component `type` on the node at `path` of a scene file.
Json& FieldsOf(Json& scene, const std::string& path, const std::string& type) {
    Json* nodes = &scene["nodes"];
    Json* node = nullptr;
    std::size_t start = 1;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        node = nullptr;
        for (Json& n : *nodes)
            if (n["name"] == name) node = &n;
        if (!node) throw std::runtime_error("no node " + path);
        start = end + 1;
        if (start <= path.size()) nodes = &(*node)["children"];
    }
    for (Json& c : (*node)["components"])
        if (c["type"] == type) return c["fields"];
    throw std::runtime_error("no " + type + " on " + path);
}

void Keep(Json& list, std::size_t n) { list.erase(list.begin() + static_cast<long>(n), list.end()); }

const std::string kBackpack = "/Games/BackpackGame", kCards = "/Games/CardMatchingGame", kDrawing = "/Games/DrawingGame";

std::vector<std::string> Pack(int n) {
    std::vector<std::string> lines = {"tap #StudyingGameManager.StartBackPackGame", "wait 2.8"};
    for (int i = 0; i < n; ++i)
        lines.push_back("drag @BackpackGame.curDragables[" + std::to_string(i) + "] to @BackpackGame.neededItems[" +
                        std::to_string(i) + "] over 0.3");
    lines.push_back("wait 4.5");
    return lines;
}

std::vector<std::string> Match(int pairs) {
    std::vector<std::string> lines = {"tap #StudyingGameManager.StartCardMatchingGame", "wait 3.3"};
    for (int k = 0; k < pairs; ++k) {
        for (int j = 0; j < 2; ++j)
            lines.push_back("tap @CardMatchingGame.cards[{pairs[" + std::to_string(k) + "][" + std::to_string(j) + "]}]");
        lines.push_back("wait 1.0");
    }
    lines.push_back("wait 4.5");
    return lines;
}

struct Case {
    const char* name;
    std::function<void(Json&)> edit;
    std::vector<std::string> play;   // after the room has opened; a tap on a tap target follows
    const char* error;               // what every error line says (nullptr: no error line)
    const char* ended;               // the game's end line, once (nullptr: none)
};

TEST(StudyContentFaultTest, AShortPoolOrAMissingPieceIsOneErrorLineAndTheRoomPlaysOn) {
    TempDir dir;
    std::filesystem::copy(ZUNO_CONTENT, dir.path, std::filesystem::copy_options::recursive);
    std::ifstream in(dir.path / "scenes" / (RoomOf("study").scene + ".json"));
    const Json base = Json::parse(in);

    const Case cases[] = {
        {"Three slots", [](Json& s) {
             Keep(FieldsOf(s, kBackpack, "BackpackGame")["neededItems"], 3);
             Keep(FieldsOf(s, kBackpack, "BackpackGame")["dragableItems"], 6);
         }, Pack(3), nullptr, "BackpackGame Ended!"},
        {"Three item assets", [](Json& s) { Keep(FieldsOf(s, kBackpack, "BackpackGame")["dragableDatas"], 3); },
         Pack(3), "BackpackGame on /Games/BackpackGame: ", "BackpackGame Ended!"},
        {"Six cards", [](Json& s) { Keep(FieldsOf(s, kCards, "CardMatchingGame")["cards"], 6); }, Match(3), nullptr,
         "Card Match Ended!"},
        {"Two card pictures", [](Json& s) { Keep(FieldsOf(s, kCards, "CardMatchingGame")["dragableDatas"], 2); }, Match(2),
         "CardMatchingGame on /Games/CardMatchingGame: dragableDatas has 2 pictures for 4 pairs", "Card Match Ended!"},
        {"Two drawing pictures", [](Json& s) { Keep(FieldsOf(s, kDrawing, "DrawingGame")["dragableDatas"], 2); },
         {"tap #StudyingGameManager.StartDrawingGame", "wait 3.0",
          "drag @DrawingGame.cardImageList[{DrawingGame.resultIndex}] to @DrawingGame.paintingImage over 0.3", "wait 1.2",
          "tap #DrawingGame.LeaveGame", "wait 2.2"},
         "DrawingGame on /Games/DrawingGame: dragableDatas has 2 pictures for 4 cards: 2 holders stay empty", nullptr},
        {"No curtain", [](Json& s) { s.erase("include"); },
         {"tap #StudyingGameManager.StartDrawingGame", "wait 1.0", "tap #DrawingGame.LeaveGame", "wait 0.1"},
         "in the scene: it ", nullptr},
        {"No drawing game", [](Json& s) { FieldsOf(s, "/StudyingGameManager", "StudyingGameManager")["drawingGame"] = ""; },
         {"tap #StudyingGameManager.StartDrawingGame", "wait 2.2"},
         "StudyingGameManager on /StudyingGameManager: drawingGame is not set", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json scene = base;
        scene["name"] = c.name;
        c.edit(scene);
        dir.Write(std::string("scenes/") + c.name + ".json", scene.dump());
        std::vector<std::string> lines = {"wait 1.1"};
        lines.insert(lines.end(), c.play.begin(), c.play.end());
        lines.insert(lines.end(), {"tap #StudyingGameManager.StartBackPackGame", "wait 0.1"});
        const GameRun run = PlayAnswered(lines, {"--scene", c.name, "--content", dir.path.string()});
        ASSERT_EQ(run.status, 0) << run.Events("error").back().dump();
        const auto errors = run.Events("error");
        EXPECT_EQ(errors.empty(), c.error == nullptr);
        for (const Json& e : errors) {
            const std::string text = e["text"];
            EXPECT_TRUE(c.error && text.find(c.error) != std::string::npos) << text;
        }
        if (c.ended) run.Only("log", {{"text", c.ended}});
        // The room is usable: the last tap target opened a game (its click, the frame after the tap).
        const auto clicks = run.Events("sound", {{"clip", "click"}, {"source", "/StudyingGameManager"}});
        ASSERT_FALSE(clicks.empty());
        const auto inputs = run.Events("input");
        EXPECT_EQ(clicks.back()["frame"].get<int>() - inputs.back()["frame"].get<int>(), 1);
    }
}

}  // namespace
}  // namespace zuno::test
