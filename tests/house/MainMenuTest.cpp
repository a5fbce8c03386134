#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "house/HouseTypes.h"
#include "house/MainMenu.h"
#include "platform/anim/Animation.h"
#include "platform/content/SceneLoader.h"
#include "platform/render/Texture.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/WorldSprite.h"
#include "tests/support/ScreensFixture.h"

namespace zuno::test {
namespace {

// The house as a scene file: camera on the left half, the mascot (his animator on a child
// node), the two halves the doors stand on, the arrows bound to the menu, a curtain that
// covers the screen, and the menu with its list of rooms (two by default: one door a half).
const char* kTwoRooms = R"([{"scene": "Study", "door": "door", "half": "Left"},
                            {"scene": "Kitchen", "door": "door", "half": "Right"}])";

std::string HouseScene(const std::string& rooms, const std::string& doorRow, const std::string& halves) {
    return R"({
  "name": "Main Menu",
  "nodes": [
    {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Zuno", "position": [-5.15, -2, 0], "children": [
      {"name": "Body", "components": [{"type": "Animator", "fields": {"controller": "zuno"}}]}]},
    {"name": "House", "children": [
      {"name": "Left", "components": [{"type": "WorldSprite"}]},
      {"name": "Right", "position": [19.2, 0, 0], "components": [{"type": "WorldSprite"}]}]},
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
      "bgm": "house-music", "touchSfx": "touch", "rooms": )" + rooms + R"(, "halves": )" + halves + R"(,
      "doorRow": )" + doorRow + R"(, "zunoAnim": "/Zuno/Body", "camXPostitions": [0, 19.2],
      "arrows": ["/Canvas/LeftArrow", "/Canvas/RightArrow"]}}]}
  ]
})";
}

// Pictures of doors, their pivot at the bottom middle: "door" 2 x 3 units, "tall-door" 3.4 x 5.
std::shared_ptr<Sprite> DoorPicture(int width, int height) {
    auto texture = std::make_shared<Texture>(width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4, 255));
    return std::make_shared<Sprite>(texture, Rect{0, 0, float(width), float(height)}, Vec2{0.5f, 0}, 100.0f);
}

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
        engine->assets.Add("door", DoorPicture(200, 300));
        engine->assets.Add("tall-door", DoorPicture(340, 500));
    }

    // Loads the house (with or without the audio service) and runs its first frame.
    void Visit(bool withAudio = true, const std::string& rooms = kTwoRooms,
               const std::string& doorRow = R"({"from": -3, "to": 3, "y": -1.5})",
               const std::string& halves = R"(["/House/Left", "/House/Right"])") {
        if (withAudio) AddAudioService();
        SceneLoader loader(*engine, engine->assets, ".");
        std::string error;
        auto house = loader.Build(nlohmann::json::parse(HouseScene(rooms, doorRow, halves)), "house.json", error);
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
    TapDoor(16.2f, kRightX);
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

struct RowCase {
    const char* name;
    const char* rooms;
    const char* doorRow;
    struct Door {
        const char* scene;
        const char* node;   // its path: on its half, named after its scene
        float x;            // from the half's centre
        float scale;
    };
    std::vector<Door> doors;   // in the list's order
};

void PrintTo(const RowCase& c, std::ostream* out) { *out << c.name; }

class MainMenuRowTest : public MainMenuTest, public ::testing::WithParamInterface<RowCase> {};

// Each room of the list gets a door on its half, in the list's order, that calls
// OnDoorSelect with its place in the list; its tap area is its picture. The house's own row
// keeps its two doors a half where they stood; a third door on a half squeezes in, the three
// shrunk alike so that they keep the gap.
TEST_P(MainMenuRowTest, TheDoorsStandInTheirHalfsRowAndEachCallsItsOwnIndex) {
    const RowCase& c = GetParam();
    MainMenu::firstPlay = true;
    Visit(true, c.rooms, c.doorRow);
    ASSERT_EQ(menu->doors.size(), c.doors.size());
    ASSERT_EQ(menu->sceneNames.size(), c.doors.size());
    for (std::size_t k = 0; k < c.doors.size(); ++k) {
        SCOPED_TRACE(c.doors[k].scene);
        EXPECT_EQ(menu->sceneNames[k], c.doors[k].scene);
        Clickable* door = menu->doors[k].Get();
        ASSERT_TRUE(door);
        Node& node = door->GetNode();
        EXPECT_EQ(node.Path(), c.doors[k].node);
        EXPECT_FLOAT_EQ(node.LocalPosition().x, c.doors[k].x);
        EXPECT_EQ(node.LocalScale(), (Vec3{c.doors[k].scale, c.doors[k].scale, 1}));
        const Vec2 picture = node.Get<WorldSprite>()->sprite->Size();
        const BoxCollider2D* box = node.Get<BoxCollider2D>();
        EXPECT_EQ(box->size, picture);
        EXPECT_EQ(box->offset, (Vec2{0, picture.y / 2}));
        EXPECT_TRUE(door->onClick.Binds("MainMenu", "OnDoorSelect", static_cast<int>(k)));
        EXPECT_EQ(door->onClick.Bindings().size(), 1u);
    }
    // Neighbours on a half keep the gap between them.
    for (std::size_t k = 0; k + 1 < c.doors.size(); ++k) {
        Node& a = menu->doors[k]->GetNode();
        Node& b = menu->doors[k + 1]->GetNode();
        if (a.Parent() != b.Parent()) continue;
        const float width = a.Get<BoxCollider2D>()->size.x * a.LocalScale().x;
        EXPECT_GE(b.LocalPosition().x - a.LocalPosition().x - width, MainMenu::kDoorGap - 1e-4f);
    }
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());

    // The last door of the left half, tapped at its middle, leads to its own room.
    std::size_t last = 0;
    for (std::size_t k = 0; k < c.doors.size(); ++k)
        if (menu->doors[k]->GetNode().Parent() == engine->FindNode("/House/Left")) last = k;
    RunFor(2.2);
    const Vec3 middle = menu->doors[last]->GetNode().Get<BoxCollider2D>()->WorldCentre();
    Tap({960 + 100 * middle.x, 540 + 100 * middle.y});
    RunFor(1.1);
    EXPECT_EQ(LoadedScenes(), (Lines{"Main Menu", c.doors[last].scene}));
}

const float kSqueezed = (3.1f - MainMenu::kDoorGap) / 3.4f;   // three tall doors from -0.6 to 5.6

INSTANTIATE_TEST_SUITE_P(
    Rows, MainMenuRowTest,
    ::testing::Values(
        RowCase{"OneDoorAHalfStandsAtTheRowsStart", kTwoRooms, R"({"from": -3, "to": 3, "y": -1.5})",
                {{"Study", "/House/Left/DoorStudy", -3, 1}, {"Kitchen", "/House/Right/DoorKitchen", -3, 1}}},
        RowCase{"TheHousesFourDoors",
                R"([{"scene": "Study Room", "door": "tall-door", "half": "Left"}, {"scene": "Kitchen", "door": "tall-door", "half": "Left"},
                    {"scene": "Dressing Room", "door": "tall-door", "half": "Right"}, {"scene": "Bathroom", "door": "tall-door", "half": "Right"}])",
                R"({"from": -0.6, "to": 5.6, "y": -3.44})",
                {{"Study Room", "/House/Left/DoorStudyRoom", -0.6f, 1}, {"Kitchen", "/House/Left/DoorKitchen", 5.6f, 1},
                 {"Dressing Room", "/House/Right/DoorDressingRoom", -0.6f, 1}, {"Bathroom", "/House/Right/DoorBathroom", 5.6f, 1}}},
        RowCase{"AThirdDoorOnAHalfSqueezesIn",
                R"([{"scene": "A", "door": "tall-door", "half": "Left"}, {"scene": "B", "door": "tall-door", "half": "Right"},
                    {"scene": "C", "door": "tall-door", "half": "Left"}, {"scene": "D", "door": "tall-door", "half": "Left"}])",
                R"({"from": -0.6, "to": 5.6, "y": -3.44})",
                {{"A", "/House/Left/DoorA", -0.6f, kSqueezed}, {"B", "/House/Right/DoorB", -0.6f, 1},
                 {"C", "/House/Left/DoorC", 2.5f, kSqueezed}, {"D", "/House/Left/DoorD", 5.6f, kSqueezed}}}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

// A room without a scene or a door picture, or on a half the scene does not name, gets no
// door and one error line; every other door keeps its index.
TEST_F(MainMenuTest, ARoomThatCannotHaveADoorGetsNoneAndTheOthersKeepTheirIndices) {
    MainMenu::firstPlay = true;
    Visit(true,
          R"([{"scene": "", "door": "door", "half": "Left"}, {"scene": "B", "door": "", "half": "Left"},
              {"scene": "C", "door": "door", "half": "Left"}, {"scene": "D", "door": "door", "half": "Right"}])",
          R"({"from": -3, "to": 3, "y": -1.5})", R"(["/House/Left"])");
    EXPECT_EQ(menu->sceneNames, (Lines{"", "B", "C", "D"}));
    ASSERT_EQ(menu->doors.size(), 4u);
    EXPECT_FALSE(menu->doors[0] || menu->doors[1] || menu->doors[3]);
    ASSERT_TRUE(menu->doors[2]);
    EXPECT_FLOAT_EQ(menu->doors[2]->GetNode().LocalPosition().x, -3);   // alone on its half
    EXPECT_TRUE(menu->doors[2]->onClick.Binds("MainMenu", "OnDoorSelect", 2));
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 3u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("rooms[0] has no scene"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("rooms[1] (\"B\") has no door picture"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("halves[1] is missing"), std::string::npos) << errors[2];

    RunFor(2.2);
    menu->OnDoorSelect(0);
    EXPECT_EQ(Errors().size(), 4u);
    TapDoor(-3, 0);
    RunFor(1.1);
    EXPECT_EQ(LoadedScenes(), (Lines{"Main Menu", "C"}));
}

}  // namespace
}  // namespace zuno::test
