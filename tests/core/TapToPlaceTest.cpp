/*
 * Checks placing items by two taps: the first lifts an item, and the next press either drops it or
 * puts it back. The fixture switches the setting on and lays out two items, their shared target
 * and two buttons that count clicks, so a test can tell whether a press was used up by the drop or
 * went on to what lies below. Drops are collected in a list by the items' callbacks. The other
 * tests cover the setting being off, an item that refuses taps, and events that cancel a lift.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/DragableUI.h"
#include "core/GrownUpSettings.h"
#include "core/TapToPlace.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "tests/support/ScreensFixture.h"

namespace zuno::test {
namespace {

// An item that refuses taps, as the sink's sponge does.
class RubbedItem : public DragableUI {
public:
    bool PlacedByTaps() const override { return false; }
};

// Two items (canvas pixels (-600, -300) and (-300, -300)) with one target at (500, 200), a
// button under the target and one far from everything; tap to place as the grown-ups set it.
class TapToPlaceTest : public ScreensFixture {
protected:
    TapToPlaceTest() {
        settings = &InstallGrownUpSettings(*engine, {});
        taps = &InstallTapToPlace(*engine);
        SetTaps(true);
        underTarget = Button(kTarget, underTargetClicks);
        elsewhere = Button(kElsewhere, elsewhereClicks);
        target = AddImage(canvas, "Target", kTarget, {160, 160});
        // The target lets presses through to the button under it, so underTargetClicks shows
        // whether the drop kept the press for itself.
        target->Get<Image>()->catchesInput = false;
        first = Item<DragableUI>("First", kFirst);
        second = Item<DragableUI>("Second", kSecond);
    }
    static constexpr Vec2 kFirst{-600, -300}, kSecond{-300, -300}, kTarget{500, 200}, kElsewhere{0, 350};
    // Canvas points count from the centre of a 1920 x 1080 screen: (-600, -300) becomes (360,
    // 240).
    static Vec2 Screen(Vec2 canvasPixels) { return {960 + canvasPixels.x, 540 + canvasPixels.y}; }

    void SetTaps(bool on) {
        GrownUpChoices c = settings->Choices();
        c.tapToPlace = on;
        settings->Change(c, false);
    }
    // The listener keeps a reference to the counter, so the counter has to outlive the button;
    // both callers pass fixture members.
    Node* Button(Vec2 at, int& clicks) {
        Node* n = AddImage(canvas, "Button", at, {200, 200});
        // Qualified, because inside the fixture the name Button means this method.
        n->Add<zuno::Button>()->onClick.AddListener([&clicks] { ++clicks; });
        return n;
    }
    template <class T> T* Item(const std::string& name, Vec2 at) {
        Node* n = AddImage(canvas, name, at, {150, 150});
        auto* item = n->Add<T>();
        item->squareDropDistance = 1;   // within 1 world unit (100 px) of the target
        item->SetTarget(target);
        item->DropEventRegisterListener([this, item] { drops.push_back(item); });
        // Records the resting place now, since a test may call ResetDrag before the item has been
        // moved at all.
        item->SetOrigin();
        return item;
    }
    static Vec2 Anchored(const DragableUI& d) { return d.GetNode().Get<UIRect>()->AnchoredPosition(); }
    static bool Catches(const DragableUI& d) { return d.GetNode().Get<Image>()->catchesInput; }
    // Compares exactly, without a tolerance, so an item put back must have its place, scale and
    // tilt fully restored, not nearly.
    static bool AtRest(const DragableUI& d, Vec2 place) {
        const Node& n = d.GetNode();
        return Anchored(d) == place && Catches(d) && n.LocalScale().x == 1 && n.LocalEuler().z == 0;
    }

    GrownUpSettings* settings = nullptr;
    TapToPlace* taps = nullptr;
    Node* target = nullptr;
    Node* underTarget = nullptr;
    Node* elsewhere = nullptr;
    DragableUI* first = nullptr;
    DragableUI* second = nullptr;
    std::vector<DragableUI*> drops;
    int underTargetClicks = 0;
    int elsewhereClicks = 0;
};

TEST_F(TapToPlaceTest, ATapLiftsTheItemWhereItRestsAndItGrowsAndWiggles) {
    Tap(Screen(kFirst));
    EXPECT_EQ(taps->Lifted(), first);
    EXPECT_FALSE(Catches(*first));   // as in a drag: what lies under it takes the next press
    // 12 frames are 0.2 s, by which time the item must have grown to its full lifted size.
    Frames(12);
    const Node& n = first->GetNode();
    EXPECT_EQ(Anchored(*first), kFirst);
    EXPECT_NEAR(n.LocalScale().x, TapToPlace::kLiftScale, 0.01);
    const float tilt = n.LocalEuler().z;
    // Two readings 0.1 s apart must differ for the item to count as moving; the limit below gets a
    // small margin for rounding.
    Frames(6);
    EXPECT_NE(n.LocalEuler().z, tilt);
    EXPECT_LE(std::abs(n.LocalEuler().z), TapToPlace::kWiggleDegrees + 0.01f);
    EXPECT_TRUE(drops.empty());
}

TEST_F(TapToPlaceTest, TheNextPressDecidesLikeADropLetGoThere) {
    struct Case {
        const char* name;
        Vec2 secondTap;                 // canvas pixels
        bool accepted;
        int underTargetClicks;          // the press on the target is the drop's own
        int elsewhereClicks;            // a miss lets the press go on
        bool secondLifted;
    };
    // The second case lands 90 px from the target's centre. That is outside its image, which
    // reaches 80 px, but still on the button, which reaches 100 px. 0.9 units squared is 0.81,
    // under the limit of 1, so the drop is accepted and the button must get no click.
    const Case cases[] = {
        {"on the target", kTarget, true, 0, 0, false},
        {"beside the target, within the drop distance", {kTarget.x + 90, kTarget.y}, true, 0, 0, false},
        {"on a button far away", kElsewhere, false, 0, 1, false},
        {"on the lifted item itself", kFirst, false, 0, 0, false},
        {"on another item", kSecond, false, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the last case: an accepted drop leaves the item at the target and catching
        // nothing, so it could not be tapped again.
        first->ResetDrag();
        second->ResetDrag();
        first->GetNode().SetActive(true);
        drops.clear();
        underTargetClicks = elsewhereClicks = 0;
        Tap(Screen(kFirst));
        Frames(5);
        Tap(Screen(c.secondTap));
        Frames(2);
        EXPECT_EQ(drops.size(), c.accepted ? 1u : 0u);
        EXPECT_EQ(underTargetClicks, c.underTargetClicks);
        EXPECT_EQ(elsewhereClicks, c.elsewhereClicks);
        // Tapping another item does two things with one press: the first goes back and the second
        // is lifted.
        EXPECT_EQ(taps->Lifted(), c.secondLifted ? second : nullptr);
        const Node& n = first->GetNode();
        EXPECT_EQ(n.LocalScale().x, 1);
        EXPECT_EQ(n.LocalEuler().z, 0);
        if (c.accepted) {
            // Left where it fell, under the finger, catching nothing until its owner resets it.
            EXPECT_NEAR(Anchored(*first).x, c.secondTap.x, 0.5);
            EXPECT_FALSE(Catches(*first));
        } else {
            EXPECT_TRUE(AtRest(*first, kFirst));
        }
    }
}

TEST_F(TapToPlaceTest, WithTheSettingOffATapLiftsNothingAndDragsWorkEitherWay) {
    SetTaps(false);
    Tap(Screen(kFirst));
    EXPECT_EQ(taps->Lifted(), nullptr);
    Tap(Screen(kTarget));
    EXPECT_TRUE(drops.empty());
    EXPECT_TRUE(AtRest(*first, kFirst));
    // With nothing lifted, the tap on the target simply reaches the button under it.
    EXPECT_EQ(underTargetClicks, 1);

    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "taps on" : "taps off");
        SetTaps(on);
        // Without this the second round could not grab the item, which the first round's drop left
        // catching nothing.
        first->ResetDrag();
        drops.clear();
        Drag(Screen(kFirst), Screen(kTarget));
        EXPECT_EQ(drops.size(), 1u);
        EXPECT_EQ(taps->Lifted(), nullptr);
    }
}

TEST_F(TapToPlaceTest, AnItemThatIsRubbedIgnoresTaps) {
    // Built like the other items, with the same target and callback, so PlacedByTaps alone makes
    // the difference.
    auto* sponge = Item<RubbedItem>("Sponge", {300, -300});
    Tap(Screen({300, -300}));
    EXPECT_EQ(taps->Lifted(), nullptr);
    EXPECT_TRUE(Catches(*sponge));
}

TEST_F(TapToPlaceTest, TheCurtainAndSwitchingTheItemOffPutALiftedItemBack) {
    Transition* curtain = AddCurtain(canvas);
    Tap(Screen(kFirst));
    Frames(5);
    curtain->TransitionOut({}, 0.5f);
    // No frame runs in between: the item must be back as soon as TransitionOut returns.
    EXPECT_EQ(taps->Lifted(), nullptr);
    EXPECT_TRUE(AtRest(*first, kFirst));

    curtain->TransitionIn({}, 0.5f);
    // 40 frames are about 0.67 s, enough for the 0.5 s transition to end before the next tap.
    Frames(40);
    Tap(Screen(kFirst));
    Frames(5);
    first->GetNode().SetActive(false);
    EXPECT_EQ(taps->Lifted(), nullptr);
    first->GetNode().SetActive(true);
    EXPECT_TRUE(AtRest(*first, kFirst));   // shown again, it can be taken again
    Tap(Screen(kFirst));
    EXPECT_EQ(taps->Lifted(), first);
}

}  // namespace
}  // namespace zuno::test
