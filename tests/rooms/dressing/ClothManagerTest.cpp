// The dressing room's rules that its playthrough cannot show on its own: the room is left
// once (the end of the walk out after a back tap starts no second curtain slide), a drop
// that lands after its stage is over changes nothing, indices past the content's arrays are
// skipped with one content error each, and the gesture check works in world units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationController.h"
#include "platform/anim/SpriteLibraryAsset.h"
#include "platform/content/SceneLoader.h"
#include "platform/tween/Tweens.h"
#include "rooms/dressing/CheckDragPos.h"
#include "rooms/dressing/ClothManager.h"
#include "rooms/dressing/DressingTypes.h"
#include "tests/support/ScreensFixture.h"

namespace zuno::test {
namespace {

using Json = nlohmann::json;
using Lines = std::vector<std::string>;

// A small dressing room: Zuno's legs and shoes, three items per panel, the next button, the
// curtain. World (x, y) is on screen at (960 + 100 x, 540 + 100 y).
Json Room() {
    auto item = [](const std::string& name, int i) {
        return Json{{"name", name + std::to_string(i)},
                    {"components", {{{"type", "UIRect"}, {"fields", {{"anchoredPosition", {0, 200 - 200 * i}}, {"sizeOffset", {160, 160}}}}},
                                    {{"type", "Image"}},
                                    {{"type", "DragableUI"}, {"fields", {{"squareDropDistance", 4}}}}}}};
    };
    auto panel = [&](const std::string& name, const std::string& items) {
        return Json{{"name", name},
                    {"components", {{{"type", "UIRect"}, {"fields", {{"anchorMin", {1, 0.5}}, {"anchorMax", {1, 0.5}}, {"sizeOffset", {400, 600}}}}},
                                    {{"type", "Image"}}}},
                    {"children", {item(items, 0), item(items, 1), item(items, 2)}}};
    };
    auto sprite = [](const std::string& name, Json fields = Json::object()) {
        return Json{{"name", name}, {"components", {{{"type", "WorldSprite"}, {"fields", fields}}}}};
    };
    auto leg = [&](const char* name, const char* category, const char* shoe) {
        Json n = sprite(name);
        n["components"].push_back({{"type", "SpriteResolver"}, {"fields", {{"category", category}, {"label", category}}}});
        n["children"] = Json::array({sprite(shoe)});   // one element: braces alone would copy it (clang)
        return n;
    };
    auto socks = [](int outfit) {
        Json l = Json::array(), r = Json::array();
        for (int k = 0; k < 3; ++k) {
            l.push_back("sock-" + std::to_string(outfit) + std::to_string(k) + "-l");
            r.push_back("sock-" + std::to_string(outfit) + std::to_string(k) + "-r");
        }
        return Json{{"lSockSprites", l}, {"rSockSprites", r}};
    };
    auto on = [](const char* method) { return Json::array({{{"node", "/Manager"}, {"component", "ClothManager"}, {"method", method}}}); };
    return {
        {"name", "Dressing Room"},
        {"nodes",
         {{{"name", "Camera"}, {"position", {0, 0, -10}}, {"components", {{{"type", "Camera"}}}}},
          {{"name", "Manager"},
           {"components",
            {{{"type", "ClothManager"},
              {"fields",
               {{"bubblePopup", "/Bubble"}, {"zunoTransform", "/Zuno"}, {"zunoAnim", "/Zuno/Rig"},
                {"wardrobeTransform", "/Wardrobe"}, {"targetPos1", {-5, 0, 0}}, {"outPos", {-10, 0}},
                {"tutorialPointer", "/Canvas/Hint"}, {"nextBtn", "/Canvas/Next"},
                {"outfitChooseGameUI", "/Canvas/Outfits"}, {"currentLib", "/Zuno/Rig"},
                {"blankLegLibs", {"lib0", "lib1", "lib2"}},
                {"dragableOutfits", {"/Canvas/Outfits/Outfit0", "/Canvas/Outfits/Outfit1", "/Canvas/Outfits/Outfit2"}},
                {"sockChooseGameUI", "/Canvas/Socks"}, {"sockDatas", {socks(0), socks(1), socks(2)}},
                {"dragableSocks", {"/Canvas/Socks/Sock0", "/Canvas/Socks/Sock1", "/Canvas/Socks/Sock2"}},
                {"shoesChooseGameUI", "/Canvas/Shoes"},
                {"dragableShoes", {"/Canvas/Shoes/Shoe0", "/Canvas/Shoes/Shoe1", "/Canvas/Shoes/Shoe2"}},
                {"shoesSr", {"/Zuno/Rig/LegL/ShoeL", "/Zuno/Rig/LegR/ShoeR"}},
                {"shoesSprites", {"shoe-0", "shoe-1", "shoe-2"}},
                {"clickSound", "click"}, {"laughSound", "laugh"}, {"endSound", "end"}}}}}}},
          {{"name", "Wardrobe"}, {"position", {4, -3, 0}},
           {"components", {{{"type", "WorldSprite"}}, {{"type", "BoxCollider2D"}, {"fields", {{"size", {2, 2}}}}},
                           {{"type", "Clickable"}, {"fields", {{"onClick", on("_OnClickWardrobe")}}}}}}},
          {{"name", "Bubble"},
           {"components", {{{"type", "BubblePopup"}, {"fields", {{"bubbleSr", {"/Bubble/Cloud"}}, {"previewSr", "/Bubble/Preview"}}}}}},
           {"children", {sprite("Cloud"), sprite("Preview")}}},
          {{"name", "Zuno"}, {"position", {-10, 0, 0}},
           {"children",
            {{{"name", "Rig"},
              {"components", {{{"type", "Animator"}, {"fields", {{"controller", "zuno"}}}},
                              {{"type", "SpriteLibrary"}, {"fields", {{"asset", "lib0"}}}}}},
              {"children", {leg("LegL", "Leg L", "ShoeL"), leg("LegR", "Leg R", "ShoeR")}}}}}},
          {{"name", "Canvas"},
           {"components", {{{"type", "Canvas"}}}},
           {"children",
            {panel("Outfits", "Outfit"), panel("Socks", "Sock"), panel("Shoes", "Shoe"),
             {{"name", "Next"},
              {"components", {{{"type", "UIRect"}, {"fields", {{"anchoredPosition", {0, -400}}, {"sizeOffset", {160, 160}}}}},
                              {{"type", "Image"}}, {{"type", "Button"}}}}},
             {{"name", "Hint"},
              {"components", {{{"type", "TutorialPointer"}, {"fields", {{"pointer", "/Canvas/Hint/Hand"}}}}}},
              {"children", {{{"name", "Hand"}, {"components", {{{"type", "UIRect"}}, {{"type", "Image"}, {"fields", {{"catchesInput", false}}}}}}}}}},
             {{"name", "Blocker"}, {"active", false},
              {"components", {{{"type", "UIRect"}, {"fields", {{"sizeOffset", {1920, 1080}}}}}, {{"type", "Image"}}}}},
             {{"name", "Curtain"},
              {"components", {{{"type", "UIRect"}, {"fields", {{"sizeOffset", {1920, 1080}}}}},
                              {{"type", "Image"}, {"fields", {{"catchesInput", false}}}}}}}}}},
          {{"name", "Transition"},
           {"components", {{{"type", "Transition"}, {"fields", {{"blocker", "/Canvas/Blocker"}, {"transitionImg", "/Canvas/Curtain"}}}}}}}}}};
}

// Reads an item's one drop callback, as a finger still holding it would run it on release.
struct DropOf : DragableUI {
    static Callback Of(DragableUI& item) { return item.*(&DropOf::onDropToTargetEvent); }
};

class ClothManagerTest : public ScreensFixture {
protected:
    ClothManagerTest() {
        InstallAnimation(*engine);
        RegisterAnimationTypes();
        RegisterDressingTypes();
        for (const char* clip : {"click", "laugh", "end"}) engine->assets.Add(clip, Clip(clip, 0.2));
        std::vector<std::string> sprites{"shoe-0", "shoe-1", "shoe-2"};
        for (int o = 0; o < 3; ++o)
            for (const char* side : {"l", "r"}) {
                sprites.push_back("leg-" + std::to_string(o) + "-" + side);
                for (int k = 0; k < 3; ++k) sprites.push_back("sock-" + std::to_string(o) + std::to_string(k) + "-" + side);
            }
        for (const auto& name : sprites) engine->assets.Add(name, std::make_shared<Sprite>(nullptr, Rect{0, 0, 8, 8}, Vec2{0.5f, 0.5f}, 100));
        std::string error;
        for (int o = 0; o < 3; ++o) {
            const std::string n = std::to_string(o);
            auto lib = SpriteLibraryAsset::Parse(
                Json{{"categories", {{"Leg L", {{"Leg L", "leg-" + n + "-l"}}}, {"Leg R", {{"Leg R", "leg-" + n + "-r"}}}}}},
                engine->assets, error);
            EXPECT_TRUE(lib) << error;
            engine->assets.Add("lib" + n, lib);
        }
        auto controller = AnimationController::Parse(Json::parse(R"({
            "parameters": [{"name": "isWalking", "type": "bool"}, {"name": "Laugh", "type": "trigger"}],
            "states": [{"name": "Idle", "loop": true, "length": 1}, {"name": "Laugh", "length": 0.5}],
            "transitions": [{"from": "*", "to": "Laugh", "when": [{"trigger": "Laugh"}]},
                            {"from": "Laugh", "to": "Idle", "atEnd": true}]})"),
                                                     engine->assets, error);
        EXPECT_TRUE(controller) << error;
        engine->assets.Add("zuno", controller);
    }

    // Loads the room (`change` edits its scene first) and runs until Zuno has arrived.
    void Visit(const std::function<void(Json&)>& change = {}) {
        AddAudioService();
        Json room = Room();
        if (change) change(room);
        SceneLoader loader(*engine, engine->assets, ".");
        std::string error;
        auto scene = loader.Build(room, "Dressing Room.json", error);
        ASSERT_TRUE(scene) << error;
        engine->LoadScene(std::move(scene));
        Frames(1);
        manager = engine->FindFirst<ClothManager>();
        ASSERT_TRUE(manager);
        RunFor(2.1);   // the curtain opens (1 s), Zuno walks in (1 s)
    }
    // Taps the wardrobe and waits for the outfits: curtain out and in (2 s), the slide (0.75 s).
    void OpenWardrobe() {
        Tap({1360, 240});
        RunFor(2.8);
    }
    // Drops item i of the shown panel on Zuno.
    void DropOnZuno(int i) { Drag({1470, 840.0f - 200 * i}, {460, 540}); }
    void Next() {
        Tap({960, 140});
        RunFor(0.8);
    }
    std::vector<std::string> Effects() const { return Sounds("/Audio/Sfx"); }
    std::string Drawn(const char* part) const {
        const auto& s = engine->FindNode(std::string("/Zuno/Rig/") + part)->Get<WorldSprite>()->sprite;
        return s ? s->name : "(none)";
    }
    DragableUI* Item(const char* path) const { return engine->FindNode(path)->Get<DragableUI>(); }

    ClothManager* manager = nullptr;
};

// A back tap while Zuno walks out: his arrival, while the curtain closes, does nothing; a
// second back tap neither. One slide runs on the curtain, and the house loads once.
TEST_F(ClothManagerTest, IsLeftOnceWhenTheBackButtonComesDuringTheWalkOut) {
    Visit();
    OpenWardrobe();
    DropOnZuno(0);
    Next();
    DropOnZuno(0);
    Next();
    DropOnZuno(0);
    Next();   // he walks out over 2 s
    RunFor(0.4);
    manager->BackBtn();
    manager->BackBtn();
    RunFor(0.9);   // he has arrived; the curtain closes until 1 s after the back tap
    EXPECT_FLOAT_EQ(engine->FindNode("/Zuno")->Position().x, -10);
    EXPECT_EQ(LoadedScenes(), Lines{"Dressing Room"});
    Node* curtain = engine->FindNode("/Canvas/Curtain");
    ASSERT_TRUE(curtain);
    EXPECT_EQ(Tweens::Kill(*curtain->Get<UIRect>()), 1);
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

// A finger still holding an outfit when next is tapped lets go in the sock stage: the item
// goes back, and nothing changes. The next button, shown once, keeps its one listener.
TEST_F(ClothManagerTest, ADropAfterItsStageIsOverChangesNothing) {
    Visit();
    OpenWardrobe();
    DropOnZuno(1);
    DropOnZuno(1);
    Button* next = manager->nextBtn.Get();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->onClick.RuntimeListenerCount(), 1);
    DragableUI* late = Item("/Canvas/Outfits/Outfit2");
    const Vec2 home = late->GetNode().Get<UIRect>()->AnchoredPosition();
    Press({1470, 440});
    MoveTo({1000, 500});
    MoveTo({460, 540});            // held over Zuno...
    next->onClick.Invoke();        // ... while another finger taps next
    RunFor(0.8);
    const auto effects = Effects();
    const Callback drop = DropOf::Of(*late);
    ASSERT_TRUE(drop);
    drop();                        // the finger lets go
    Release({460, 540});
    Frames(2);
    EXPECT_EQ(manager->selectedOutfit, 1);
    EXPECT_EQ(manager->currentLib->GetAsset()->name, "lib1");
    EXPECT_EQ(Drawn("LegL"), "leg-1-l");
    EXPECT_EQ(Effects(), effects);
    EXPECT_EQ(late->GetNode().Get<UIRect>()->AnchoredPosition(), home);
    EXPECT_FALSE(next->GetNode().ActiveSelf());
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

// Content shorter than its items: each faulty choice is one content error and is skipped
// (no sound, no change, no next button); the valid choices of the stage still work.
TEST_F(ClothManagerTest, IndicesPastTheArraysAreSkippedWithOneContentError) {
    Visit([](Json& room) {
        Json& f = room["nodes"][1]["components"][0]["fields"];
        f["blankLegLibs"] = {"lib0", "lib1"};
        f["sockDatas"][1]["lSockSprites"] = {"sock-10-l"};
        f["shoesSprites"] = {"shoe-0", "shoe-1"};
    });
    OpenWardrobe();
    const Lines wardrobe = Effects();
    DropOnZuno(2);
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Effects(), wardrobe);
    EXPECT_FALSE(manager->nextBtn->GetNode().ActiveSelf());
    EXPECT_EQ(Drawn("LegL"), "leg-0-l");
    DropOnZuno(1);
    EXPECT_EQ(Effects().size(), wardrobe.size() + 2);   // click and laugh
    Next();

    DropOnZuno(1);   // sock 1 of outfit 1: its left leg has only sock 0
    EXPECT_EQ(Errors().size(), 2u);
    EXPECT_FALSE(manager->nextBtn->GetNode().ActiveSelf());
    EXPECT_EQ(Drawn("LegL"), "leg-1-l");
    DropOnZuno(0);
    EXPECT_EQ(Drawn("LegL"), "sock-10-l");
    EXPECT_EQ(Drawn("LegR"), "sock-10-r");
    Next();   // the third shoe item has no picture: one error

    EXPECT_EQ(Errors().size(), 3u);
    DropOnZuno(2);
    EXPECT_EQ(Errors().size(), 4u);
    EXPECT_EQ(Drawn("LegL/ShoeL"), "(none)");
    EXPECT_FALSE(manager->nextBtn->GetNode().ActiveSelf());
    DropOnZuno(1);
    EXPECT_EQ(Drawn("LegL/ShoeL"), "shoe-1");
    EXPECT_EQ(Drawn("LegR/ShoeR"), "shoe-1");
    for (const std::string& e : Errors()) EXPECT_NE(e.find("ClothManager on /Manager"), std::string::npos) << e;
}

// The gesture check turns the pointer into world units through the camera (here not at the
// origin) and measures 3D distances; any release ends the gesture.
struct Gesture {
    const char* name;
    Vec2 press, release;   // world x, y under the pointer
    float startZ;          // z of the start point
    bool logs;             // "access"
};

void PrintTo(const Gesture& g, std::ostream* out) { *out << g.name; }

class CheckDragPosTest : public CoreFixture, public ::testing::WithParamInterface<Gesture> {};

TEST_P(CheckDragPosTest, AcceptsAGestureFromStartToEndInWorldUnits) {
    const Gesture& g = GetParam();
    RegisterDressingTypes();
    camera->SetPosition({20, 10, -10});
    Node* start = scene->AddRoot("Start");
    start->SetPosition({18, 9, g.startZ});
    Node* end = scene->AddRoot("End");
    end->SetPosition({23, 12, 0});
    Node* area = AddBox("Area", {20, 10, 0}, {19.2f, 10.8f});
    area->SetActive(false);
    auto* check = area->Add<CheckDragPos>();
    check->startPos = start;
    check->endPos = end;
    check->distance = 1;
    area->SetActive(true);
    Frames(1);
    const auto screen = [](Vec2 w) { return Vec2{960 + 100 * (w.x - 20), 540 + 100 * (w.y - 10)}; };

    Press(screen(g.press));
    Release(screen(g.release));
    int access = 0;
    for (const std::string& line : engine->log.Lines()) access += line == "access";
    EXPECT_EQ(access, g.logs ? 1 : 0);
    EXPECT_FALSE(check->isdragging);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, CheckDragPosTest,
    ::testing::Values(Gesture{"StartToEnd", {18.5f, 9}, {22.2f, 12.4f}, 0, true},
                      Gesture{"EndMissed", {18, 9}, {21, 12}, 0, false},
                      Gesture{"StartMissed", {16.8f, 9}, {23, 12}, 0, false},
                      Gesture{"StartOffTheScreenPlane", {18, 9}, {23, 12}, 2, false}),
    [](const ::testing::TestParamInfo<Gesture>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zuno::test
