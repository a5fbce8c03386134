/*
 * Drives draggable items with simulated presses, moves and releases, then reads back their
 * position, size and input flag. The fixture supplies a canvas and a target; tests add items
 * through MakeItem, press at an item's centre and let go at a world point. An accepted drop leaves
 * the item where it fell and runs its callback, while a miss puts it back where the drag began. A
 * second fixture writes small JSON files to a temporary folder and loads item descriptions from
 * them through the engine's assets.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "core/DragableSO.h"
#include "core/DragableUI.h"
#include "tests/support/CoreFixture.h"

namespace zuno::test {
namespace {

// Reaches the item's run-time state the way the runner's dump shows it.
class Item : public DragableUI {
public:
    Vec3 Origin() const { return originPos; }
    void OverrideSize(Vec2 size) {   // scene fields, set before creation
        isOverrideSize = true;
        overrideSize = size;
    }
};

class DragableUITest : public CoreFixture {
protected:
    // The target is a scene root placed in world units, not a canvas child. World (0, 2) is the
    // same spot as canvas point (0, 200).
    DragableUITest() {
        canvas = AddCanvas("Canvas");
        target = scene->AddRoot("Target");
        target->SetLocalPosition({0, 2, 0});
    }
    // An item at anchored `at` (canvas pixels; world at / 100), 100 x 100, set up before it is created.
    Item* MakeItem(const std::string& name, Vec2 at, const std::function<void(Item&)>& setup = {}) {
        Node* n = AddImage(canvas, name, at, {100, 100});
        // Off before Add, so that the item is not created until SetActive(true) below; by then
        // setup has filled in its target, callback and size.
        n->SetActive(false);
        auto* item = n->Add<Item>();
        if (setup) setup(*item);
        n->SetActive(true);
        return item;
    }
    static Vec2 Anchored(const DragableUI& d) { return d.GetNode().Get<UIRect>()->AnchoredPosition(); }
    static Vec2 Size(const DragableUI& d) { return d.GetNode().Get<UIRect>()->Size(); }
    static bool Catches(const DragableUI& d) { return d.GetNode().Get<Image>()->catchesInput; }
    static std::shared_ptr<Sprite> MakeSprite(const char* name) {
        // 16 bytes are 2 x 2 pixels of four bytes each.
        auto tex = std::make_shared<Texture>(2, 2, std::vector<std::uint8_t>(16, 255));
        auto s = std::make_shared<Sprite>(tex, Rect{0, 0, 2, 2}, Vec2{0.5f, 0.5f}, 100);
        s->name = name;
        return s;
    }

    Node* canvas = nullptr;
    Node* target = nullptr;
};

// The first two cases bracket the limit on the squared distance: 7.0 * 7.0 = 49 is accepted and
// 7.1 * 7.1 = 50.41 is not. The drop point has the target's own y, so dx is the whole distance.
TEST_F(DragableUITest, ADropWithinTheSquaredDistanceIsAcceptedAndOtherDropsSnapBack) {
    struct Case {
        const char* name;
        float dx;                   // world units right of the target, where the item is let go
        bool hasTarget;
        bool destroyTarget;
        bool accepted;
    };
    const Case cases[] = {
        {"7 units away: 49", 7.0f, true, false, true},
        {"7.1 units away: 50.41", 7.1f, true, false, false},
        {"on the target", 0.0f, true, false, true},
        {"no target", 0.0f, false, false, false},
        {"target destroyed", 0.0f, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A target per case, because one case destroys its own; the fixture's target stays out of
        // it.
        Node* t = scene->AddRoot("T");
        t->SetLocalPosition({0, 2, 0});
        int drops = 0;
        Item* item = MakeItem(c.name, {-300, 0}, [&](Item& i) {
            i.SetTarget(c.hasTarget ? t : nullptr);
            i.DropEventRegisterListener([&] { ++drops; });
        });
        if (c.destroyTarget) {
            engine->Destroy(*t);
            // A frame runs so that the target is gone before the drag starts.
            Frames(1);
        }
        const Vec2 drop = ScreenOf({c.dx, 2});
        // World (-3, 0) is the centre of the item at canvas (-300, 0), so the item's centre ends
        // up at the drop point.
        Drag(ScreenOf({-3, 0}), drop);
        EXPECT_EQ(drops, c.accepted ? 1 : 0);
        // An accepted item stops catching input, which is why the second drag below cannot take
        // hold of it.
        EXPECT_EQ(!Catches(*item), c.accepted);
        if (c.accepted) {
            EXPECT_NEAR(item->GetNode().Position().x, c.dx, 1e-4);   // it stays where it fell
            EXPECT_FLOAT_EQ(item->GetNode().Position().z, DragableUI::kDragZ);
            Drag(drop, ScreenOf({-5, -3}));                          // and cannot be grabbed again
            EXPECT_NEAR(item->GetNode().Position().x, c.dx, 1e-4);
        } else {
            EXPECT_EQ(Anchored(*item), (Vec2{-300, 0}));
        }
        // In the destroyed case t already dangles, so it must not be touched again.
        if (!c.destroyTarget) engine->Destroy(*t);
        // The next case puts its item at the same place, where a leftover one would compete for
        // the press.
        engine->Destroy(item->GetNode());
        Frames(1);
    }
}

// The window hidden mid-drag: the drag ends as if let go where the finger was.
TEST_F(DragableUITest, APauseInTheMiddleOfADragDropsTheItemWhereItIsHeld) {
    for (const bool overTarget : {true, false}) {
        SCOPED_TRACE(overTarget ? "held over its target" : "held away from it");
        int drops = 0;
        Item* item = MakeItem("Item", {-300, 0}, [&](Item& i) {
            i.SetTarget(target);
            i.DropEventRegisterListener([&] { ++drops; });
        });
        Press(ScreenOf({-3, 0}));
        MoveTo(ScreenOf({-2, 0}));
        // (9, -3) is 9 across and 5 down from the target: 81 + 25 = 106, well past the squared
        // limit.
        MoveTo(ScreenOf(overTarget ? Vec2{0, 2} : Vec2{9, -3}));
        engine->Pause();
        // Checked before Resume, so it is Pause itself that has to end the drag.
        EXPECT_EQ(drops, overTarget ? 1 : 0);
        EXPECT_EQ(Anchored(*item) == (Vec2{-300, 0}), !overTarget);   // a miss is back where it began
        engine->Resume();
        // Let go over the target on purpose: had the drag outlived the pause, the miss would now
        // turn into a drop and the count would go up.
        Release(ScreenOf({0, 2}));                 // the finger lifted after the return: nothing more
        EXPECT_EQ(drops, overTarget ? 1 : 0);
        EXPECT_EQ(Anchored(*item) == (Vec2{-300, 0}), !overTarget);
        engine->Destroy(item->GetNode());
        Frames(1);
    }
}

TEST_F(DragableUITest, TheNodeGoesOffBeforeTheOneRegisteredCallbackRuns) {
    std::vector<std::string> calls;
    Item* item = MakeItem("Item", {-300, 0});
    item->SetTarget(target);
    item->SetDisableWhenDrop(true);
    item->DropEventRegisterListener([&] { calls.push_back("first"); });
    // The second registration replaces the first, so "first" is missing from the expected calls.
    item->DropEventRegisterListener([&] {
        calls.push_back(item->GetNode().ActiveSelf() ? "second, node on" : "second, node off");
        item->DropEventRegisterListener({});   // a callback may replace itself while it runs
    });
    Drag(ScreenOf({-3, 0}), ScreenOf({0, 2}));
    EXPECT_EQ(calls, (std::vector<std::string>{"second, node off"}));
}

TEST_F(DragableUITest, AMissReturnsToWhereThatDragBegan) {
    Item* item = MakeItem("Item", {-300, 0});
    item->ResetDrag();                         // before any drag and without SetOrigin: (0, 0)
    EXPECT_EQ(Anchored(*item), (Vec2{0, 0}));

    item->GetNode().Get<UIRect>()->SetAnchoredPosition({-300, 0});
    item->SetOrigin();
    // The recorded origin is still (-300, 0) here. The item must return to (-100, 200) instead,
    // which shows that starting a drag records the origin anew.
    item->GetNode().Get<UIRect>()->SetAnchoredPosition({-100, 200});   // moved by its owner
    // The item has no target, so letting go anywhere is a miss.
    Drag(ScreenOf({-1, 2}), ScreenOf({5, -3}));
    EXPECT_EQ(Anchored(*item), (Vec2{-100, 200}));
    EXPECT_EQ(item->Origin(), (Vec3{-100, 200, 0}));
    EXPECT_TRUE(Catches(*item));
}

TEST_F(DragableUITest, TheOverrideSizeHoldsWhileDraggedAndAfterAnAcceptedDropUntilReset) {
    // The override differs from the created 100 x 100 in both width and height, so a change to
    // either one shows.
    Item* sized = MakeItem("Sized", {-300, 0}, [](Item& i) { i.OverrideSize({200, 50}); });
    Press(ScreenOf({-3, 0}));
    MoveTo(ScreenOf({-2, 0}));
    EXPECT_EQ(Size(*sized), (Vec2{200, 50}));
    MoveTo(ScreenOf({4, -3}));
    Release(ScreenOf({4, -3}));                // a miss: the created size again
    EXPECT_EQ(Size(*sized), (Vec2{100, 100}));

    // The first drag ran without a target and had to miss; with one set, the same item can now be
    // accepted.
    sized->SetTarget(target);
    Drag(ScreenOf({-3, 0}), ScreenOf({0, 2}));
    EXPECT_EQ(Size(*sized), (Vec2{200, 50}));  // accepted: keeps the drag size
    // After an accepted drop nothing goes back by itself. ResetDrag restores both the created size
    // and the place where the second drag began.
    sized->ResetDrag();
    EXPECT_EQ(Size(*sized), (Vec2{100, 100}));
    EXPECT_EQ(Anchored(*sized), (Vec2{-300, 0}));
}

TEST_F(DragableUITest, SetSpriteBeforeTheItemIsCreatedFetchesTheImage) {
    Node* n = AddImage(canvas, "Later", {0, 0}, {100, 100});
    n->SetActive(false);
    auto* item = n->Add<Item>();
    // Guards the point of the test: were the item already created, SetSprite would not have to
    // find the Image itself.
    ASSERT_FALSE(item->IsCreated());
    item->SetSprite(MakeSprite("pencil"));
    ASSERT_TRUE(n->Get<Image>()->sprite);
    EXPECT_EQ(n->Get<Image>()->sprite->name, "pencil");
    EXPECT_TRUE(Errors().empty());
}

// Gives a test its own item folder and two registered sprites. The folder is made empty and
// registered first; tests write their files afterwards and Get still finds them.
class ItemAssetTest : public CoreFixture {
protected:
    ItemAssetTest() {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = std::filesystem::temp_directory_path() / ("zuno-items-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        AddItemFolder(*engine, dir.string());
        auto tex = std::make_shared<Texture>(2, 2, std::vector<std::uint8_t>(16, 255));
        // The two sprites share a texture but are separate objects, so comparing pointers tells
        // them apart.
        for (const char* name : {"pencil", "pencil-outline"})
            engine->assets.Add(name, std::make_shared<Sprite>(tex, Rect{0, 0, 2, 2}, Vec2{0.5f, 0.5f}, 100));
    }
    ~ItemAssetTest() override { std::filesystem::remove_all(dir); }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // a test calls Get.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / (name + ".json")) << text; }
    std::filesystem::path dir;
};

TEST_F(ItemAssetTest, AnItemLoadsItsTwoSpritesByNameAndABrokenFileIsReported) {
    Write("pencil-item", R"({"sprite": "pencil", "shadow": "pencil-outline"})");
    Write("missing", R"({"sprite": "pencil", "shadow": "nope"})");
    Write("broken", R"({"sprite": "pencil"})");

    auto item = engine->assets.Get<DragableSO>("pencil-item");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->MySprite(), engine->assets.Get<Sprite>("pencil"));
    EXPECT_EQ(item->MyShadow(), engine->assets.Get<Sprite>("pencil-outline"));

    // The order of these calls fixes the order of the errors below: "missing" names an unknown
    // sprite, "broken" has no shadow key.
    EXPECT_FALSE(engine->assets.Get<DragableSO>("missing"));
    EXPECT_FALSE(engine->assets.Get<DragableSO>("broken"));
    EXPECT_FALSE(engine->assets.Get<DragableSO>("absent"));   // no file: not an error
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_NE(Errors()[0].find("shadow: no sprite \"nope\""), std::string::npos);
    EXPECT_NE(Errors()[1].find("broken.json"), std::string::npos);
}

}  // namespace
}  // namespace zuno::test
