/*
 * Pins down when tweens start, advance and complete, counted in frames of a sixtieth of a second
 * unless a step is given. Most checks come in pairs: one frame before the due time nothing has
 * completed, and one frame later it has. Around that they cover delays, starting values, time
 * scale, looping, the direction of turns and zero-length tweens. End values are mostly compared
 * exactly, while values on the way get a small tolerance.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/Component.h"
#include "tests/platform/tween/TweenFixture.h"

namespace zuno::test {
namespace {

using Strings = std::vector<std::string>;

// One second is 60 frames: after 59 the move is still short of 4, and the 60th must complete it
// despite any rounding in the summed steps.
TEST_F(TweenTest, ATweenCompletesInTheFrameItsTimeRunsOutAndNotBefore) {
    bool done = false;
    Tweens::MoveX(*node, 4.0f, 1.0f).OnComplete([&] { done = true; });
    Frames(59);
    EXPECT_FALSE(done);
    EXPECT_LT(node->Position().x, 4.0f);
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(node->Position().x, 4.0f);
    EXPECT_EQ(tweens.Count(), 0);
}

// Writes the frame order as "update:<frame>" and "complete:<frame>".
class FrameRecorder : public Component {
public:
    Strings* out = nullptr;
    Tween second;
    void Rec(const std::string& what) { out->push_back(what + ":" + std::to_string(GetEngine().time.frameCount)); }
    void OnStart() override {
        // The callback captures this and makes the second tween from inside the system's own
        // update, the case where a new tween could wrongly be advanced in the same pass.
        Tweens::MoveX(GetNode(), 1.0f, 0.5f).OnComplete([this] {
            Rec("complete");
            second = Tweens::MoveY(GetNode(), 1.0f, 0.5f).SetEase(Ease::Linear);   // made inside the tween update
        });
    }
    void OnUpdate() override {
        const int f = GetEngine().time.frameCount;
        // Frames 30 to 32 surround the completion in frame 31, which keeps the expected list
        // short.
        if (f >= 30 && f <= 32) Rec("update");
    }
};

TEST_F(TweenTest, CompletionRunsInTheTweenStepAndATweenMadeThereStartsNextFrame) {
    Strings order;
    auto s = std::make_unique<Scene>("S", engine.get());
    Node* n = s->AddRoot("r");
    n->Add<FrameRecorder>()->out = &order;
    engine->LoadScene(std::move(s));
    Frames(31);   // made in frame 1 before the tween step: first advanced in frame 2, done in frame 31
    EXPECT_EQ(order, (Strings{"update:30", "update:31", "complete:31"}));
    EXPECT_EQ(n->Position().y, 0.0f);   // the second tween has not been advanced in the frame it was made in
    Frames(1);
    EXPECT_EQ(order.back(), "update:32");
    // One step is 0.0167 / 0.5 = 0.033; being advanced in frame 31 as well would give 0.067.
    EXPECT_NEAR(n->Position().y, (1.0f / 60.0f) / 0.5f, 1e-6f);   // one frame's step, not two
}

// The delay takes 10 + 20 = 30 frames, then the move needs 60 more. Its start is read as 2 when
// the delay ends, so the first step adds 8/60. Had it been read at creation, the tween would start
// from 0 and x would jump back.
TEST_F(TweenTest, ADelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
    bool done = false;
    Tweens::MoveX(*node, 10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    Frames(10);
    node->SetPosition({2, 0, 0});   // moved during the delay: the tween starts from here
    Frames(20);   // the delay ends in this frame
    EXPECT_NEAR(node->Position().x, 2.0f, 1e-5f);
    Frames(1);
    EXPECT_NEAR(node->Position().x, 2.0f + 8.0f / 60.0f, 1e-4f);
    Frames(58);
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(node->Position().x, 10.0f);
}

// The value passed in becomes the start and the scale of 1 found at the call becomes the end. The
// start is written at once, so no frame shows the node at its old scale.
TEST_F(TweenTest, AFromTweenShowsItsStartAtOnceAndRunsBackToTheCurrentValue) {
    node->SetLocalScale({1, 1, 1});
    Tweens::Scale(*node, Vec3{8, 8, 0}, 2.0f).SetEase(Ease::OutQuint).From();
    EXPECT_EQ(node->LocalScale(), (Vec3{8, 8, 0}));   // before any frame
    Frames(1);
    EXPECT_LT(node->LocalScale().x, 8.0f);
    EXPECT_GT(node->LocalScale().x, 1.0f);
    RunFor(2.0);
    EXPECT_EQ(node->LocalScale(), (Vec3{1, 1, 1}));
}

// The same four options are given in two orders and must act alike. From shows 5 immediately and
// holds it through the delay, and unscaled time covers the delay as well as the move: 30 frames,
// then 60. At half speed, the delay alone would take 60 frames.
TEST_F(TweenTest, OptionsGivenRightAfterMakingActTheSameInAnyOrder) {
    engine->time.timeScale = 0.5f;
    Node* other = scene->AddRoot("other");
    std::vector<int> done;
    Tweens::MoveX(*node, 5.0f, 1.0f).From().SetUnscaled().SetDelay(0.5f).OnComplete([&] { done.push_back(1); });
    Tweens::MoveX(*other, 5.0f, 1.0f).SetDelay(0.5f).SetUnscaled().From().OnComplete([&] { done.push_back(2); });
    EXPECT_EQ(node->Position().x, 5.0f);
    EXPECT_EQ(other->Position().x, 5.0f);
    Frames(30);   // the delay, in real time
    EXPECT_EQ(node->Position().x, 5.0f);
    Frames(59);
    EXPECT_TRUE(done.empty());
    Frames(1);
    EXPECT_EQ(done, (std::vector<int>{1, 2}));
    EXPECT_EQ(node->Position().x, 0.0f);
    EXPECT_EQ(other->Position().x, 0.0f);
}

// At a time scale of 0.5, the unscaled move ends at frame 60 and the scaled one at frame 120, so
// each is checked one frame before and at its end.
TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScaleAndScaledOnesFollowIt) {
    engine->time.timeScale = 0.5f;
    bool scaled = false, unscaled = false;
    Tweens::MoveX(*node, 1.0f, 1.0f).OnComplete([&] { scaled = true; });
    Tweens::MoveY(*node, 1.0f, 1.0f).SetUnscaled().OnComplete([&] { unscaled = true; });
    Frames(59);
    EXPECT_FALSE(unscaled);
    Frames(1);
    EXPECT_TRUE(unscaled);
    EXPECT_FALSE(scaled);
    Frames(59);
    EXPECT_FALSE(scaled);
    Frames(1);
    EXPECT_TRUE(scaled);
}

struct LoopCase {
    const char* name;
    int cycles;
    LoopType type;
    std::vector<float> values;   // x after each quarter second; the last one is where it ends
};

// A step of 0.25 is exact in binary, so cycles end exactly on a step. At an inner boundary a
// restarting loop already shows the next cycle's 0, not 1; only the last cycle stays on its end.
// With two back-and-forth cycles that end is the starting value, 0.
TEST_F(TweenTest, LoopsRestartOrGoBackAndForthForTheirCyclesThenCompleteOnce) {
    const LoopCase cases[] = {
        {"restart x3", 3, LoopType::Restart, {.25f, .5f, .75f, 0, .25f, .5f, .75f, 0, .25f, .5f, .75f, 1}},
        {"back and forth x3", 3, LoopType::BackAndForth, {.25f, .5f, .75f, 1, .75f, .5f, .25f, 0, .25f, .5f, .75f, 1}},
        {"back and forth x2", 2, LoopType::BackAndForth, {.25f, .5f, .75f, 1, .75f, .5f, .25f, 0}},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        node->SetPosition({0, 0, 0});
        int completions = 0;
        Tween t = Tweens::MoveX(*node, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.cycles, c.type).OnComplete([&] {
            ++completions;
        });
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            Frames(1, 0.25f);
            EXPECT_NEAR(node->Position().x, c.values[i], 1e-5f) << "after step " << i + 1;
            // The handle stays active up to the last listed value and goes inactive in the very
            // step that shows it.
            EXPECT_EQ(t.IsActive(), i + 1 < c.values.size());
        }
        EXPECT_EQ(node->Position().x, c.values.back());   // exactly
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, AnEndlessLoopNeverCompletesAndALongFrameKeepsItsPhase) {
    bool done = false;
    Tween t = Tweens::MoveX(*node, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::BackAndForth).OnComplete(
        [&] { done = true; });
    RunFor(100.0);
    // The first 100 s are 200 cycles of 0.5 s, an even number, so the loop is about to go forward
    // from 0. Then 10.125 / 0.5 = 20.25 cycles pass in one step: 20 more leave the direction
    // unchanged and the quarter gives x = 0.25.
    Frames(1, 10.125f);   // 20 whole cycles and a quarter: going forward again
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(done);
    EXPECT_NEAR(node->Position().x, 0.25f, 1e-3f);
}

struct TurnCase {
    float from, to;
    float middle;   // halfway, modulo 360
};

// From 350 to 10 is 20 degrees up through 0, not 340 down; from -170 to 170 is 20 down through
// -180, which equals 180. The final angle must read as the one asked for, so the first case ends
// on 10 and not on 370.
TEST_F(TweenTest, RotationTurnsTheShorterWayAndEndsExactlyOnTheAskedAngle) {
    const TurnCase cases[] = {{350, 10, 0}, {10, 350, 0}, {0, 90, 45}, {0, -170, -85}, {-170, 170, 180}};
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        node->SetEuler({0, 0, c.from});
        Tweens::Rotate(*node, Vec3{0, 0, c.to}, 1.0f).SetEase(Ease::Linear);
        RunFor(0.5);
        // The remainder brings the difference into -180 to 180, so angles a full turn apart, such
        // as 360 and 0, count as equal.
        EXPECT_NEAR(std::remainder(node->Euler().z - c.middle, 360.0f), 0.0f, 1e-3f);
        RunFor(0.5);
        EXPECT_EQ(node->Euler().z, c.to);
    }
}

// With no length there is no progress to divide by, and an endless loop of such cycles would have
// no natural end. Both complete once in the first update, even the one with -1 loops.
TEST_F(TweenTest, ZeroLengthTweensCompleteInTheirFirstUpdateAtTheirEndValue) {
    int done = 0;
    Tweens::MoveX(*node, 3.0f, 0.0f).OnComplete([&] { ++done; });
    Tweens::MoveY(*node, 2.0f, 0.0f).SetLoops(-1).OnComplete([&] { ++done; });
    Frames(1);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(node->Position(), (Vec3{3, 2, 0}));
}

}  // namespace
}  // namespace zuno::test
