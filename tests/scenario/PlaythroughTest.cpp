// The real title and house scenes, played by tests/scenario/playthrough.script through the
// headless runner (the game itself, as a child process) against the local catalogue server.
// The run is played once for the whole suite; each test reads one stage of its trace.
// Times are checked between trace events, to within a few frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"
#include "tests/support/HouseRooms.h"
#include "tests/support/Mix.h"
#include "tools/synth/Levels.h"

namespace zuno::test {
namespace {

using Json = nlohmann::json;

constexpr double kFrame = 1.0 / 60;
constexpr double kLeftHalfX = 0, kRightHalfX = 19.2;   // world x of the camera's two places
constexpr double kZunoOffset = 5.15;                    // Zuno stands this far left of the camera

class PlaythroughTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_NE(std::getenv("ZUNO_SOURCE_DIR"), nullptr) << "run through ctest, or set ZUNO_SOURCE_DIR to the repository";
        CatalogServerProcess server;
        ASSERT_TRUE(server.Start({"--dir", ZUNO_CATALOG_SAMPLE}));
        TempDir dir;
        const std::string sound = (dir.path / "sound.wav").string();
        run_ = PlayScript(SourcePath("tests/scenario/playthrough.script"), {"--catalog", server.base, "--record", sound});
        status_ = run_.status;
        recording_ = ReadRecording(sound);
        mix_ = synth::Levels(recording_, 1.0);
    }

    static std::vector<Json> Events(const std::string& ev, const Json& where = Json::object()) { return run_.Events(ev, where); }
    static Json Only(const std::string& ev, const Json& where) { return run_.Only(ev, where); }
    // Scripted pointer actions by their labels.
    static Json Input(const std::string& label) { return run_.Input(label); }
    // The camera's world x from where the left half's centre is on the screen, at a labelled `where`.
    static double CameraX(const std::string& label) {
        const Json w = Only("where", {{"target", "/House/Left"}, {"label", label}});
        return w.contains("x") ? (960.0 - w["x"].get<double>()) / 100.0 : -100.0;
    }
    // Zuno's world x from where his node is on the screen, with the camera at `cameraX`.
    static double ZunoX(const std::string& label, double cameraX) {
        const Json w = Only("where", {{"target", "/Zuno"}, {"label", label}});
        return w.contains("x") ? cameraX + (w["x"].get<double>() - 960.0) / 100.0 : -100.0;
    }
    static double T(const Json& e) { return e["t"].get<double>(); }

    static inline GameRun run_;
    static inline int status_ = -1;
    static inline synth::Audio recording_;
    static inline std::vector<synth::Level> mix_;   // the whole recording, then each second
};


TEST_F(PlaythroughTest, RunsToTheEndWithoutAnError) {
    EXPECT_EQ(status_, 0);
    ASSERT_FALSE(run_.trace.empty());
    EXPECT_EQ(run_.trace.back()["ev"], "end");
    const auto errors = Events("error");
    EXPECT_TRUE(errors.empty()) << errors[0].dump();
}

TEST_F(PlaythroughTest, TitleOpensWithItsMusicAndFillsEverySlotFromTheCatalogue) {
    const Json title = Only("scene", {{"name", "Title"}});
    EXPECT_EQ(title["frame"], 1);
    EXPECT_EQ(T(Only("sound", {{"clip", "title-music"}, {"kind", "play"}})), T(title));

    const auto http = Events("http");
    ASSERT_EQ(http.size(), 5u);   // the catalogue, then the icons of its four slots one at a time
    EXPECT_NE(http[0]["url"].get<std::string>().find("/game"), std::string::npos);
    for (const Json& h : http) EXPECT_EQ(h["result"], "ok") << h.dump();
    for (std::size_t i = 1; i < http.size(); ++i)
        EXPECT_NE(http[i]["url"].get<std::string>().find("/container/game/download/icon-"), std::string::npos);

    const Json intro = Only("dump", {{"target", "@IntroScreen"}});
    ASSERT_EQ(intro["fields"]["allGames"].size(), 5u);
    ASSERT_EQ(intro["fields"]["gameIcons"].size(), 4u);
    for (int slot = 0; slot < 4; ++slot) {
        const Json icon = Only("dump", {{"target", "/Canvas/GameList/Slot" + std::to_string(slot) + "/Icon"}});
        EXPECT_NE(icon["fields"]["sprite"], "icon-empty") << "slot " << slot << " kept its empty look";
    }

    // The third slot's button opens the third game's store page; the title stays.
    const Json tap = Input("game-icon");
    EXPECT_EQ(Only("log", {{"text", "2"}})["frame"].get<int>() - tap["frame"].get<int>(), 2);
    EXPECT_EQ(Only("url", Json::object())["address"], intro["fields"]["allGames"][2]["urlAndroid"]);
}

TEST_F(PlaythroughTest, PlayLeadsToTheHouseAfterTheThreeSecondCurtain) {
    const Json play = Input("play");
    const Json house = Events("scene", {{"name", "Main Menu"}}).at(0);   // the first visit
    // The tap clicks two frames after its line, the curtain runs 3 s, the load takes a frame.
    EXPECT_GE(T(house) - T(play), 3.0);
    EXPECT_LE(T(house) - T(play), 3.0 + 4 * kFrame);
    EXPECT_EQ(T(Only("sound", {{"clip", "house-music"}, {"kind", "play"}})), T(house));
}

TEST_F(PlaythroughTest, FirstLookPansToTheRightHalfAndBack) {
    const double midway = CameraX("panning"), resting = CameraX("resting"), back = CameraX("looked");
    EXPECT_GT(midway, kLeftHalfX + 1);
    EXPECT_LT(midway, kRightHalfX - 1);
    EXPECT_NEAR(resting, kRightHalfX, 0.01);
    EXPECT_NEAR(back, kLeftHalfX, 0.01);
    EXPECT_NEAR(ZunoX("looked", back), kLeftHalfX - kZunoOffset, 0.01);
}

TEST_F(PlaythroughTest, ArrowsWalkZunoToTheRightHalfAndBack) {
    const auto walk = Events("anim", {{"node", "/Zuno/Rig"}, {"param", "Walk"}});
    ASSERT_EQ(walk.size(), 4u);
    const auto touches = Events("sound", {{"clip", "touch"}, {"kind", "oneshot"}});
    ASSERT_GE(touches.size(), 2u);

    // Right: Zuno walks as soon as the arrow clicks, then the camera follows over 1 s.
    // Left: the camera goes back over 1 s first, then Zuno walks. Each walk takes 2 s.
    struct Leg {
        const char* tap;    // the label of its tap and of the looks after it
        double volume;      // of the touch sound
        double walkAfter;   // seconds from the arrow's click to the walk
        double halfX;       // where the camera ends
    };
    const Leg legs[] = {{"right-arrow", 1.0, 0.0, kRightHalfX}, {"left-arrow", 2.0, 1.0, kLeftHalfX}};
    for (std::size_t i = 0; i < 2; ++i) {
        const Leg& leg = legs[i];
        SCOPED_TRACE(leg.tap);
        EXPECT_EQ(touches[i]["volume"], leg.volume);
        const Json& start = walk[2 * i];
        const Json& stop = walk[2 * i + 1];
        EXPECT_EQ(start["value"], true);
        EXPECT_NEAR(T(start) - T(Input(leg.tap)), leg.walkAfter + 2 * kFrame, 1.5 * kFrame);   // clicks on the release
        EXPECT_EQ(stop["value"], false);
        EXPECT_NEAR(T(stop) - T(start), 2.0, 1.5 * kFrame);
        const double camera = CameraX(leg.tap);
        EXPECT_NEAR(camera, leg.halfX, 0.01);
        EXPECT_NEAR(ZunoX(leg.tap, camera), leg.halfX - kZunoOffset, 0.01);
    }
    // On the right half only the left arrow shows.
    EXPECT_TRUE(Only("where", {{"target", "/UI/ArrowLeft"}})["visible"]);
    EXPECT_FALSE(Only("where", {{"target", "/UI/ArrowRight"}})["visible"]);
}

TEST_F(PlaythroughTest, DoorLeadsIntoTheKitchenWhoseBackButtonLeadsHomeWithoutAFirstLook) {
    const Json door = Input("door");
    const auto touches = Events("sound", {{"clip", "touch"}, {"kind", "oneshot"}});
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[2]["volume"], 1.0);
    EXPECT_EQ(touches[2]["frame"].get<int>() - door["frame"].get<int>(), 1);   // doors act on the press

    const auto scenes = Events("scene");
    ASSERT_EQ(scenes.size(), 4u);   // the title, the house, the kitchen, the house again
    EXPECT_EQ(scenes[2]["name"], RoomOf("kitchen").scene);
    EXPECT_NEAR(T(scenes[2]) - T(door), 1.0 + 2 * kFrame, 1.5 * kFrame);

    // Under the kitchen's opening curtain a tap reaches nothing; its back button clicks once.
    const auto clicks = Events("sound", {{"clip", "click"}, {"kind", "oneshot"}});
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_GT(T(clicks[0]), T(Input("kitchen-back")));
    EXPECT_GT(T(Input("covered-kitchen")), T(scenes[2]));
    EXPECT_EQ(scenes[3]["name"], "Main Menu");
    EXPECT_NEAR(T(scenes[3]) - T(clicks[0]), 1.0, 3 * kFrame);
    EXPECT_NEAR(CameraX("home"), kLeftHalfX, 0.01);   // the first look is not repeated
}

// Loud enough for a tablet's speaker and under -1 dBFS, as every visit (tests/support/Mix.h);
// the title's music alone at its level in the mix, -19 dB RMS.
TEST_F(PlaythroughTest, TheMixIsLoudEnoughAndNothingClips) {
    ASSERT_FALSE(mix_.empty()) << "no recording";
    ExpectAWholeVisitsLevels(recording_);
    for (std::size_t i = 1; i < 4; ++i) EXPECT_NEAR(mix_[i].rmsDb, -19.0, 1.0) << "the title's second " << i - 1;
}

}  // namespace
}  // namespace zuno::test
