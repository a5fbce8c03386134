#include <gtest/gtest.h>

#include <algorithm>

#include "house/HouseTypes.h"
#include "house/MainMenu.h"
#include "platform/anim/Animation.h"
#include "platform/content/SceneLoader.h"
#include "tests/support/ScreensFixture.h"

namespace zuno::test {
namespace {

// The house as a scene file: camera on the left half, the mascot (his animator on a child
// node), two doors, the arrows bound to the menu, a curtain that covers the screen.
const char* kHouse = R"({
  "name": "Main Menu",
  "nodes": [
    {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Zuno", "position": [-5.15, -2, 0], "children": [
      {"name": "Body", "components": [{"type": "Animator", "fields": {"controller": "zuno"}}]}]},
    {"name": "Door0", "position": [-3, 0, 0], "components": [
      {"type": "BoxCollider2D", "fields": {"size": [2, 3]}}, {"type": "WorldSprite"},
      {"type": "Clickable", "fields": {"onClick": [{"node": "/Menu", "component": "MainMenu", "method": "OnDoorSelect", "arg": 0}]}}]},
    {"name": "Door1", "position": [16, 0, 0], "components": [
      {"type": "BoxCollider2D", "fields": {"size": [2, 3]}}, {"type": "WorldSprite"},
      {"type": "Clickable", "fields": {"onClick": [{"node": "/Menu", "component": "MainMenu", "method": "OnDoorSelect", "arg": 1}]}}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "LeftArrow", "components": [
        {"type": "UIRect", "fields": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [100, 0],
                                      "sizeOffset": [120, 120]}}, {"type": "Image"},
        {"type": "Button", "fields": {"onClick": [{"node": "/Menu", "component": "MainMenu", "method": "OnLeftArrow"}]}}]},
      {"name": "RightArrow", "components": [
        {"type": "UIRect", "fields": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "anchoredPosition": [-100, 0],
                                      "sizeOffset": [120, 120]}}, {"type": "Image"},
        {"type": "Button", "fields": {"onClick": [{"node": "/Menu", "component": "MainMenu", "method": "OnRightArrow"}]}}]},
      {"name": "Blocker", "active": false, "components": [
        {"type": "UIRect", "fields": {"sizeOffset": [1920, 1080]}}, {"type": "Image"}]},
      {"name": "Curtain", "components": [
        {"type": "UIRect", "fields": {"sizeOffset": [1920, 1080]}}, {"type": "Image", "fields": {"catchesInput": false}}]}]},
    {"name": "Transition", "components": [
      {"type": "Transition", "fields": {"blocker": "/Canvas/Blocker", "transitionImg": "/Canvas/Curtain"}}]},
    {"name": "Menu", "components": [{"type": "MainMenu", "fields": {
      "bgm": "house-music", "touchSfx": "touch", "sceneNames": ["Study", "Kitchen"], "zunoAnim": "/Zuno/Body",
      "doors": ["/Door0", "/Door1"], "camXPostitions": [0, 19.2], "arrows": ["/Canvas/LeftArrow", "/Canvas/RightArrow"]}}]}
  ]
})";

constexpr float kRightX = 19.2f;

class MainMenuTest : public ScreensFixture {
protected:
    MainMenuTest() {
        MainMenu::firstPlay = false;   // a fresh process
        InstallAnimation(*engine);
        RegisterAnimationTypes();
        RegisterHouseTypes();
        engine->assets.Add("house-music", Clip("house-music", 30));
        engine->assets.Add("touch", Clip("touch", 0.2));
        std::string error;
        auto controller = AnimationController::Parse(
            nlohmann::json::parse(R"({"parameters": [{"name": "Walk", "type": "bool"}],
                                      "states": [{"name": "Idle", "loop": true, "length": 1}]})"),
            engine->assets, error);
        EXPECT_TRUE(controller) << error;
        engine->assets.Add("zuno", controller);
    }

    // Loads the house (with or without the audio service) and runs its first frame.
    void Visit(bool withAudio = true) {
        if (withAudio) AddAudioService();
        SceneLoader loader(*engine, engine->assets, ".");
        std::string error;
        auto house = loader.Build(nlohmann::json::parse(kHouse), "house.json", error);
        ASSERT_TRUE(house) << error;
        engine->LoadScene(std::move(house));
        Frames(1);
        menu = engine->FindFirst<MainMenu>();
        ASSERT_TRUE(menu);
        cam = engine->FindNode("/Camera");
        zuno = engine->FindNode("/Zuno");
        leftArrow = engine->FindNode("/Canvas/LeftArrow");
        rightArrow = engine->FindNode("/Canvas/RightArrow");
    }
    // Visits and runs until the menu is free (a visit after the first look, unless asked).
    void VisitFree() {
        MainMenu::firstPlay = true;
        Visit();
        RunFor(2.2);
        ASSERT_FALSE(menu->isBusy);
    }
    void RunUntil(double seconds) {
        while (engine->time.unscaledTime < seconds - 1e-9) Frames(1);
    }
    // The arrows bob between anchored x 100 and 70 from their screen edges: 85 is always on them.
    void TapLeftArrow() { Tap({85, 540}); }
    void TapRightArrow() { Tap({1920 - 85, 540}); }
    // A door's screen point while the camera is at world x `camX`.
    void TapDoor(float doorX, float camX) { Tap({960 + 100 * (doorX - camX), 540}); }
    std::vector<std::string> Effects() const { return Sounds("/Audio/Sfx"); }
    bool Walking() const { return engine->FindNode("/Zuno/Body")->Get<Animator>()->GetBool("Walk"); }

    MainMenu* menu = nullptr;
    Node* cam = nullptr;
    Node* zuno = nullptr;
    Node* leftArrow = nullptr;
    Node* rightArrow = nullptr;
};

using Lines = std::vector<std::string>;

struct VisitCase {
    const char* name;
    bool firstPlay;   // the first look has already run in this process
    bool withAudio;
    double freeAt;    // seconds after the scene started
    bool pans;
};

void PrintTo(const VisitCase& c, std::ostream* out) { *out << c.name; }

class MainMenuVisitTest : public MainMenuTest, public ::testing::WithParamInterface<VisitCase> {};

// Busy until the curtain has opened (2 s), and on the first visit of the process also until
// the pan right, the pause and the pan back are over (5.5 s); taps before that are dropped
// without a sound.
TEST_P(MainMenuVisitTest, IsFreeOnceTheCurtainHasOpenedAndTheFirstLookIsOver) {
    const VisitCase& c = GetParam();
    MainMenu::firstPlay = c.firstPlay;
    Visit(c.withAudio);
    const double start = engine->time.unscaledTime;
    EXPECT_TRUE(menu->isBusy);
    EXPECT_FALSE(leftArrow->ActiveSelf());
    EXPECT_TRUE(rightArrow->ActiveSelf());
    const Lines music = c.withAudio ? Lines{"volume 0.5", "play house-music 0.5"} : Lines{};
    EXPECT_EQ(Sounds("/Audio/Music"), music);

    float farthest = 0;
    while (engine->time.unscaledTime < start + c.freeAt - 0.1) {
        Frames(1);
        farthest = std::max(farthest, cam->Position().x);
        ASSERT_TRUE(menu->isBusy) << engine->time.unscaledTime;
    }
    EXPECT_FLOAT_EQ(farthest, c.pans ? kRightX : 0.0f);
    TapRightArrow();
    menu->OnDoorSelect(0);
    EXPECT_EQ(Effects(), Lines{});
    EXPECT_FLOAT_EQ(zuno->Position().x, -5.15f);

    RunUntil(start + c.freeAt + 0.1);
    EXPECT_FALSE(menu->isBusy);
    EXPECT_TRUE(MainMenu::firstPlay);
    EXPECT_FLOAT_EQ(cam->Position().x, 0);
    EXPECT_FALSE(engine->FindNode("/Canvas/Blocker")->ActiveSelf());
    RunFor(1);
    EXPECT_EQ(LoadedScenes(), Lines{"Main Menu"});   // the dropped door tap loaded nothing
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

INSTANTIATE_TEST_SUITE_P(Visits, MainMenuVisitTest,
                         ::testing::Values(VisitCase{"FirstVisit", false, true, 5.5, true},
                                           VisitCase{"SecondVisit", true, true, 2.0, false},
                                           VisitCase{"SecondVisitWithoutAudio", true, false, 2.0, false}),
                         [](const ::testing::TestParamInfo<VisitCase>& info) { return std::string(info.param.name); });

// Right: the mascot walks over 2 s, then the camera follows over 1 s. Left, from the right
// half: the camera goes first, the arrows swap, then the mascot walks back facing left.
TEST_F(MainMenuTest, TheArrowsWalkTheMascotAndTheCameraBetweenTheHalves) {
    VisitFree();
    double t0 = engine->time.unscaledTime;
    TapRightArrow();
    EXPECT_TRUE(menu->isBusy);
    menu->OnRightArrow();   // a second tap while walking
    EXPECT_EQ(Effects(), Lines{"oneshot touch 1"});
    EXPECT_TRUE(Walking());
    RunUntil(t0 + 1.9);
    EXPECT_GT(zuno->Position().x, -5.15f);
    EXPECT_LT(zuno->Position().x, kRightX - 5.15f);
    EXPECT_EQ(zuno->LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(cam->Position().x, 0);
    RunUntil(t0 + 2.1);
    EXPECT_FLOAT_EQ(zuno->Position().x, kRightX - 5.15f);
    EXPECT_FLOAT_EQ(zuno->Position().y, -2);
    EXPECT_FALSE(Walking());
    EXPECT_GT(cam->Position().x, 0);
    EXPECT_TRUE(menu->isBusy);
    RunUntil(t0 + 3.1);
    EXPECT_FLOAT_EQ(cam->Position().x, kRightX);
    EXPECT_FLOAT_EQ(cam->Position().z, -10);
    EXPECT_TRUE(leftArrow->ActiveSelf());
    EXPECT_FALSE(rightArrow->ActiveSelf());
    EXPECT_FALSE(menu->isBusy);

    t0 = engine->time.unscaledTime;
    TapLeftArrow();
    EXPECT_EQ(Effects(), (Lines{"oneshot touch 1", "oneshot touch 2"}));
    EXPECT_FALSE(Walking());
    RunUntil(t0 + 0.9);
    EXPECT_FLOAT_EQ(zuno->Position().x, kRightX - 5.15f);
    EXPECT_TRUE(leftArrow->ActiveSelf());
    RunUntil(t0 + 1.1);
    EXPECT_FLOAT_EQ(cam->Position().x, 0);
    EXPECT_FALSE(leftArrow->ActiveSelf());
    EXPECT_TRUE(rightArrow->ActiveSelf());
    EXPECT_EQ(zuno->LocalScale(), (Vec3{-1, 1, 1}));
    EXPECT_TRUE(Walking());
    RunUntil(t0 + 3.1);
    EXPECT_FLOAT_EQ(zuno->Position().x, -5.15f);
    EXPECT_EQ(zuno->LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_FALSE(Walking());
    EXPECT_FALSE(menu->isBusy);
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(MainMenuTest, ADoorIsIgnoredDuringAWalkAndLoadsItsRoomBehindTheCurtainWhenFree) {
    VisitFree();
    TapRightArrow();
    RunFor(1);
    TapDoor(-3, 0);
    RunFor(2.5);
    EXPECT_EQ(Effects(), Lines{"oneshot touch 1"});
    EXPECT_EQ(LoadedScenes(), Lines{"Main Menu"});

    ASSERT_FALSE(menu->isBusy);
    const double t0 = engine->time.unscaledTime;
    TapDoor(16, kRightX);
    EXPECT_EQ(Effects(), (Lines{"oneshot touch 1", "oneshot touch 1"}));
    EXPECT_FALSE(menu->isBusy);   // the curtain's blocker keeps further taps away
    TapLeftArrow();
    EXPECT_EQ(Effects().size(), 2u);
    RunUntil(t0 + 0.95);
    EXPECT_EQ(LoadedScenes(), Lines{"Main Menu"});
    RunUntil(t0 + 1.1);
    EXPECT_EQ(LoadedScenes(), (Lines{"Main Menu", "Kitchen"}));
}

TEST_F(MainMenuTest, ADoorWithoutASceneGivesOneErrorAndLoadsNothing) {
    VisitFree();
    menu->OnDoorSelect(2);
    menu->OnDoorSelect(-1);
    RunFor(2);
    EXPECT_EQ(Errors().size(), 2u);
    for (const std::string& e : Errors()) EXPECT_NE(e.find("sceneNames has 2 names"), std::string::npos) << e;
    EXPECT_EQ(Effects(), Lines{});
    EXPECT_EQ(LoadedScenes(), Lines{"Main Menu"});
    EXPECT_FALSE(engine->FindNode("/Canvas/Blocker")->ActiveSelf());
    TapRightArrow();
    EXPECT_TRUE(menu->isBusy);   // the menu goes on
}

TEST_F(MainMenuTest, TheArrowsBobAlsoWhileHidden) {
    VisitFree();
    const double t0 = engine->time.unscaledTime;
    std::vector<float> left, right;
    while (engine->time.unscaledTime < t0 + 2) {
        Frames(1);
        left.push_back(leftArrow->Get<UIRect>()->AnchoredX());
        right.push_back(rightArrow->Get<UIRect>()->AnchoredX());
    }
    // Absolute anchored x 70 and -70, not offsets: from 100 and -100 there and back.
    EXPECT_FALSE(leftArrow->ActiveSelf());
    EXPECT_NEAR(*std::min_element(left.begin(), left.end()), 70, 0.05f);
    EXPECT_NEAR(*std::max_element(left.begin(), left.end()), 100, 0.05f);
    EXPECT_NEAR(*std::min_element(right.begin(), right.end()), -100, 0.05f);
    EXPECT_NEAR(*std::max_element(right.begin(), right.end()), -70, 0.05f);
}

}  // namespace
}  // namespace zuno::test
