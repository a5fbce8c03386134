/*
 * Runs a curtain's slides frame by frame and checks where the picture stands, whether taps get
 * through and when the callback comes. A door in the world under the canvas counts its clicks, so
 * a tap that adds none shows the screen is blocked. The slides last one second, which is 60
 * frames: the tests look after 59, when nothing may have finished, and again one frame later.
 * Curtain state carries over from one slide to the next within a test, so the order of the calls
 * matters.
 */
#include <gtest/gtest.h>

#include "core/Clickable.h"
#include "core/Transition.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "tests/support/CoreFixture.h"

namespace zuno::test {
namespace {

class TransitionTest : public CoreFixture {
protected:
    TransitionTest() {
        Node* canvas = AddCanvas("Canvas");
        // Starts switched off to match the picture parked off to the left: an open curtain, under
        // which the door takes taps before the first slide.
        blockerNode = AddImage(canvas, "Blocker", {0, 0}, {1920, 1080});
        blockerNode->SetActive(false);
        Node* picture = AddImage(canvas, "Picture", {Transition::kOffLeft, 0}, {1920, 1080});
        picture->Get<Image>()->SetCatchesInput(false);   // only the blocker keeps taps away
        curtain = MakeCurtain("Curtain", picture->Get<UIRect>());

        Node* door = AddBox("Door", {0, 0, 0}, {2, 2});
        door->Add<Clickable>()->onClick.AddListener([this] { ++clicks; });
    }
    Transition* MakeCurtain(const std::string& name, UIRect* picture) {
        // Both fields are filled in before the node is switched on, so the component never becomes
        // active half set up.
        Node* n = Off(name);
        auto* t = n->Add<Transition>();
        t->blocker = blockerNode;
        t->transitionImg = picture;
        n->SetActive(true);
        return t;
    }
    // Taps the door and tells whether it clicked.
    bool DoorClicks() {
        // Compares with the count before the tap, so clicks from earlier in the test do not
        // matter.
        const int before = clicks;
        Tap(ScreenOf({0, 0}));
        return clicks > before;
    }
    float CurtainX() const { return curtain->transitionImg->AnchoredX(); }
    float CurtainAlpha() const { return curtain->transitionImg->GetNode().Get<Image>()->Alpha(); }

    Node* blockerNode = nullptr;
    Transition* curtain = nullptr;
    int clicks = 0;
};

TEST_F(TransitionTest, ACoveredScreenTakesNoTapUntilAnOpeningHasCompleted) {
    // Proves that the door can be clicked at all; without this, the refusals below would also pass
    // with a door that never works.
    ASSERT_TRUE(DoorClicks());
    int closed = 0;
    curtain->TransitionOut([&] { ++closed; }, 1);
    EXPECT_FALSE(DoorClicks());                    // while it slides in
    RunFor(1);
    ASSERT_EQ(closed, 1);
    EXPECT_FALSE(DoorClicks());                    // after onDone
    RunFor(3);
    EXPECT_FALSE(DoorClicks());                    // still covered, still blocked

    curtain->TransitionIn({}, 1);                  // an empty callback is skipped
    EXPECT_FALSE(DoorClicks());                    // while it slides out
    RunFor(1);
    EXPECT_FLOAT_EQ(CurtainX(), Transition::kOffLeft);
    EXPECT_FALSE(blockerNode->ActiveSelf());
    EXPECT_TRUE(DoorClicks());
    EXPECT_EQ(closed, 1);
}

TEST_F(TransitionTest, ASlideTakesItsDurationInRealTimeAndCompletesInItsLastFrame) {
    struct Case {
        const char* name;
        bool out;
        float start, end;
        bool blockerAtDone;
    };
    // The cases share one curtain and run in this order. The third finds it already off to the
    // left from the second, and must still jump back to 0 and slide the full second.
    const Case cases[] = {
        {"out", true, Transition::kOffRight, 0, true},
        {"in", false, 0, Transition::kOffLeft, false},
        {"in, when already open", false, 0, Transition::kOffLeft, false},
    };
    // At half speed a slide on scaled time would be only half way after 60 frames, so finishing
    // there proves it ignores the time scale.
    engine->time.timeScale = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int done = 0;
        bool blockerSeen = false;
        // Reads the blocker inside the callback, because a look after the frame could not tell
        // which of the two came first.
        auto onDone = [&] {
            ++done;
            blockerSeen = blockerNode->ActiveSelf();
        };
        if (c.out) curtain->TransitionOut(onDone, 1);
        else curtain->TransitionIn(onDone, 1);
        EXPECT_FLOAT_EQ(CurtainX(), c.start);      // it jumps to its start at once
        EXPECT_TRUE(blockerNode->ActiveSelf());
        Frames(59);
        EXPECT_EQ(done, 0);
        EXPECT_NE(CurtainX(), c.end);
        Frames(1);                                 // 60 frames of 1/60 s: one second of real time
        EXPECT_EQ(done, 1);
        EXPECT_FLOAT_EQ(CurtainX(), c.end);
        EXPECT_EQ(blockerSeen, c.blockerAtDone);   // TransitionIn: off before onDone runs
        // Further frames would show a callback that runs twice.
        Frames(5);
        EXPECT_EQ(done, 1);
    }
}

// Each frame of a slide with reduced motion: the curtain stands over the screen and only its
// alpha moves, one way; the callback comes on the slide's time, the blocker as ever.
TEST_F(TransitionTest, WithReducedMotionTheCurtainCrossfadesOnTheSameTimesWithTheSameBlocker) {
    engine->Service<TweenSystem>()->SetReducedMotion(true);
    struct Case {
        const char* name;
        bool out;
        float startAlpha, endAlpha, endX;
        bool blockerAtDone;
    };
    // Each case starts from what the one before left. The opening fades from 1 to 0, then parks
    // off to the left with alpha back at 1, so "out again" has to reset it to 0. The last case
    // finds the screen covered at alpha 1 and must not dip.
    const Case cases[] = {
        {"out", true, 0, 1, 0, true},
        {"in: then off to the left, at its own alpha", false, 1, 1, Transition::kOffLeft, false},
        {"out again", true, 0, 1, 0, true},
        {"out, when already over the screen: it stays", true, 1, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int done = 0;
        bool blockerSeen = false;
        auto onDone = [&] {
            ++done;
            blockerSeen = blockerNode->ActiveSelf();
        };
        if (c.out) curtain->TransitionOut(onDone, 1);
        else curtain->TransitionIn(onDone, 1);
        EXPECT_EQ(CurtainX(), 0.0f);
        EXPECT_EQ(CurtainAlpha(), c.startAlpha);
        float last = c.startAlpha;
        for (int f = 0; f < 59; ++f) {
            Frames(1);
            EXPECT_EQ(CurtainX(), 0.0f);
            // Equal values pass too, since the last case stays at 1 throughout.
            EXPECT_TRUE(c.out ? CurtainAlpha() >= last : CurtainAlpha() <= last);
            last = CurtainAlpha();
            EXPECT_TRUE(blockerNode->ActiveSelf());
        }
        EXPECT_EQ(done, 0);
        Frames(1);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(CurtainX(), c.endX);
        EXPECT_EQ(CurtainAlpha(), c.endAlpha);
        EXPECT_EQ(blockerSeen, c.blockerAtDone);
    }
    EXPECT_FALSE(DoorClicks());
    curtain->TransitionIn({}, 1);
    RunFor(1);
    EXPECT_TRUE(DoorClicks());

    // The navigator's cover over an opening half done: from where it stands, the opening's
    // callback never runs.
    int opened = 0, covered = 0;
    // This opening starts from a curtain that is already open, so it first covers the screen again
    // and then fades; 30 frames bring it to the middle.
    curtain->TransitionIn([&] { ++opened; }, 1);
    Frames(30);
    const float halfWay = CurtainAlpha();
    curtain->Cover([&] { ++covered; }, 1);
    EXPECT_EQ(CurtainAlpha(), halfWay);
    // Longer than the cover's second and well past the half second the opening had left, so an
    // opening still alive would have called back by now.
    RunFor(1.1);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(CurtainAlpha(), 1.0f);
}

TEST_F(TransitionTest, APauseHoldsTheCurtainWhereItIsAndTheSlideEndsOnTimeAfterIt) {
    int closed = 0;
    curtain->TransitionOut([&] { ++closed; }, 1);
    Frames(30);
    const float halfWay = CurtainX();
    engine->Pause();
    // Five seconds at 60 frames each, far more than the slide's remaining half second: if paused
    // time counted, the curtain would have arrived.
    Frames(300);
    EXPECT_EQ(CurtainX(), halfWay);
    EXPECT_FALSE(DoorClicks());                    // a tap meanwhile reaches nothing
    engine->Resume();
    // 30 frames before the pause and 29 after make 59, one short of the full second.
    Frames(29);
    EXPECT_EQ(closed, 0);
    EXPECT_GT(CurtainX(), 0.0f);
    Frames(1);                                     // a second of play in all, the pause aside
    EXPECT_EQ(closed, 1);
    EXPECT_FLOAT_EQ(CurtainX(), 0.0f);
    EXPECT_FALSE(DoorClicks());                    // covered, as ever
}

TEST_F(TransitionTest, TheLastCurtainCreatedIsTheInstance) {
    EXPECT_EQ(Transition::Instance.Get(), curtain);
    // Shares the first curtain's picture and blocker, and the first stays alive, so the change of
    // instance comes from the second being created, not from the first going away.
    Transition* second = MakeCurtain("Second", curtain->transitionImg.Get());
    EXPECT_EQ(Transition::Instance.Get(), second);
}

TEST_F(TransitionTest, WithoutAPictureTheSlideIsReportedAndOnDoneStillComesOnTime) {
    // Neither the blocker nor the picture is set here. The slide must still keep its time, or
    // whatever waits for its callback would never go on.
    Node* n = Off("Bare");
    auto* bare = n->Add<Transition>();
    n->SetActive(true);
    int done = 0;
    bare->TransitionIn([&] { ++done; }, 1);
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_EQ(Errors()[1], "Transition on /Bare: transitionImg is not set");
    Frames(59);
    EXPECT_EQ(done, 0);
    Frames(1);
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace zuno::test
