/*
 * Runs three ambient animation components on the engine's clock and checks when their motion
 * begins and what scale or position it leaves behind. The tests set a component's fields on a node
 * from Off and only then call SetActive(true), since enabling is what starts or prepares the
 * component. Bounces are not reported by the component itself: the fixture infers them from a rise
 * in the number of live tweens between two frames.
 */
#include <gtest/gtest.h>

#include "core/AutoPunchScale.h"
#include "core/TutorialPointer.h"
#include "core/UIScaleAnimation.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "tests/support/CoreFixture.h"

namespace zuno::test {
namespace {

// Also serves as the timing tolerance, because a bounce is noticed only after a whole frame has
// run.
constexpr double kFrame = 1.0 / 60.0;

class AutoPunchScaleTest : public CoreFixture {
protected:
    AutoPunchScale* MakeBouncer(bool random, float startDelay) {
        Node* n = Off("Door");
        auto* p = n->Add<AutoPunchScale>();
        p->punchVector = {0.2f, 0.2f};
        p->useRandomTime = random;
        p->startDelay = startDelay;
        n->SetActive(true);
        enabledAt = engine->time.time;
        return p;
    }
    // Runs `seconds` and returns when bounces began, in seconds since the node was enabled.
    std::vector<double> Bounces(double seconds) {
        std::vector<double> out;
        int last = Tweens::Current()->Count();
        // The small margin absorbs rounding in the summed frame times: 180 frames may add up to
        // just under 3.0, and without it a 181st would run.
        const double end = engine->time.time + seconds - 1e-9;
        while (engine->time.time < end) {
            Frames(1);
            const int now = Tweens::Current()->Count();
            // Measured from enabledAt, so a test that enables the node again by hand must reset
            // that field first.
            if (now > last) out.push_back(engine->time.time - enabledAt);
            last = now;
        }
        return out;
    }
    double enabledAt = 0;
};

TEST_F(AutoPunchScaleTest, WithoutRandomTimeBouncesComeAtTheStartDelayThenEveryLoopDelay) {
    AutoPunchScale* p = MakeBouncer(false, 0.25f);
    const auto times = Bounces(3.0);           // at 3.0 the third bounce has ended
    ASSERT_EQ(times.size(), 3u);
    // Expected at 0.25, 1.25 and 2.25: the start delay, then the loop delay of one second that
    // MakeBouncer leaves at its default.
    for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], 0.25 + static_cast<double>(i), kFrame + 1e-6);
    EXPECT_EQ(p->GetNode().LocalScale(), (Vec3{1, 1, 1}));   // each bounce ends where it began
}

TEST_F(AutoPunchScaleTest, WithRandomTimeEachWaitIsStretchedByUpToRandomTime) {
    engine->random.Seed(7);
    MakeBouncer(true, 0);
    const auto times = Bounces(20);
    // Even the longest waits fit: a first bounce at 0.5 and then one every 1.5 puts the 13th at
    // 0.5 + 12 * 1.5 = 18.5 seconds.
    ASSERT_GE(times.size(), 13u);
    EXPECT_GE(times[0], 0.0);
    EXPECT_LE(times[0], 0.5 + kFrame + 1e-6);
    double shortest = 10, longest = 0;
    for (std::size_t i = 1; i < times.size(); ++i) {
        shortest = std::min(shortest, times[i] - times[i - 1]);
        longest = std::max(longest, times[i] - times[i - 1]);
    }
    EXPECT_GE(shortest, 1.0 - 1e-6);
    EXPECT_LE(longest, 1.5 + kFrame + 1e-6);
    EXPECT_GT(longest - shortest, 0.1);        // the waits do vary
}

TEST_F(AutoPunchScaleTest, EnablingAgainRestartsFromTheStartDelay) {
    AutoPunchScale* p = MakeBouncer(false, 0.5f);
    EXPECT_EQ(Bounces(1.0).size(), 1u);        // at 0.5; the next would come at 1.5
    p->GetNode().SetActive(false);
    EXPECT_TRUE(Bounces(0.3).empty());
    p->GetNode().SetActive(true);
    enabledAt = engine->time.time;
    const auto times = Bounces(1.0);
    ASSERT_EQ(times.size(), 1u);
    // The node came back on about 1.3 seconds after the first enabling. The old schedule would
    // bounce at 1.5, only 0.2 later, so 0.5 proves a fresh start delay.
    EXPECT_NEAR(times[0], 0.5, kFrame + 1e-6);
}

class UIScaleAnimationTest : public CoreFixture {};

TEST_F(UIScaleAnimationTest, EachEnablingPopsFromTheStartScaleAlsoWhenTheLastPopWasCutShort) {
    Node* n = Off("Badge");
    auto* a = n->Add<UIScaleAnimation>();
    a->startScale = {0, 0};
    a->targetValue = 1;
    a->duration = 1;
    a->ease = Ease::Linear;
    a->playOnStart = true;
    n->SetActive(true);
    // The start scale applies on enabling, before any frame runs, so the badge never flashes at
    // full size.
    EXPECT_EQ(n->LocalScale(), (Vec3{0, 0, 0}));
    RunFor(0.5);
    const Vec3 half = n->LocalScale();
    EXPECT_NEAR(half.x, 0.5f, 0.02f);

    n->SetActive(false);                       // killed, not completed
    RunFor(1);
    // A completed tween would have left the scale at 1.
    EXPECT_EQ(n->LocalScale(), half);

    n->SetActive(true);
    EXPECT_EQ(n->LocalScale(), (Vec3{0, 0, 0}));
    RunFor(0.5);
    a->PlayAnimation();                        // a restart mid-way starts over too
    EXPECT_EQ(n->LocalScale(), (Vec3{0, 0, 0}));
    RunFor(1);
    EXPECT_EQ(n->LocalScale(), (Vec3{1, 1, 1}));
}

class TutorialPointerTest : public CoreFixture {};

TEST_F(TutorialPointerTest, TheHandShowsOnlyWhileItMovesFromStartToEnd) {
    Node* canvas = AddCanvas("Canvas");
    Node* hand = AddImage(canvas, "Hand", {0, 0}, {80, 80});
    Node* n = Off("Tutorial");
    auto* t = n->Add<TutorialPointer>();
    t->pointer = hand->Get<UIRect>();
    n->SetActive(true);
    EXPECT_FALSE(hand->ActiveSelf());

    t->PlayDragTutorial({620, 40}, {-590, -190}, 1.5f);
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_EQ(hand->Get<UIRect>()->AnchoredPosition(), (Vec2{620, 40}));
    RunFor(1.4);
    EXPECT_TRUE(hand->ActiveSelf());
    RunFor(0.1);
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_EQ(hand->Get<UIRect>()->AnchoredPosition(), (Vec2{-590, -190}));
}

}  // namespace
}  // namespace zuno::test
