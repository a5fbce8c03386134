/*
 * Checks chains of tweens, intervals and callbacks, and delayed calls, by stepping frames and
 * noting when callbacks run. A chain plays one step at a time, and time a step leaves over in a
 * frame goes to the next. Some tests use coarse 0.2 s frames to make that leftover visible.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/tween/TweenFixture.h"

namespace zuno::test {
namespace {

using Strings = std::vector<std::string>;

TEST_F(TweenTest, AChainRunsItsStepsInOrderAndPassesUnusedTimeOn) {
    Strings events;
    auto rec = [&](const char* what) {
        // The returned callback runs long after rec has ended, so it holds its own copy of the
        // name pointer and refers only to things that live as long as the test.
        return [&events, what, this] { events.push_back(std::string(what) + "@" + std::to_string(engine->time.frameCount)); };
    };
    Tweens::Chain()
        .Append(Tweens::MoveX(*node, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete(rec("move1")))
        .AppendInterval(0.25f)
        .AppendCallback(rec("call"))
        .Append(Tweens::MoveX(*node, 3.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback(rec("call2"))
        .OnComplete(rec("done"));
    Frames(2, 0.2f);
    EXPECT_NEAR(node->Position().x, 0.8f, 1e-5f);     // the second move has not started
    Frames(1, 0.2f);                                   // 0.6 s: the move ends with 0.1 s to spare
    EXPECT_EQ(node->Position().x, 1.0f);
    Frames(1, 0.2f);                                   // 0.8 s: the interval ends 0.05 s in, the move gets the rest
    // The steps before take 0.5 + 0.25 = 0.75 s, leaving 0.05 s of the 0.5 s move: a tenth of the
    // way from 1 to 3, or 1.2. The move starts from where the node is when its turn comes, not
    // from 0 where it was when the chain was made.
    EXPECT_NEAR(node->Position().x, 1.0f + 2.0f * 0.05f / 0.5f, 1e-5f);
    Frames(2, 0.2f);                                   // 1.2 s: the second move ends at 1.25 s
    EXPECT_EQ(events, (Strings{"move1@3", "call@4"}));
    Frames(1, 0.2f);
    EXPECT_EQ(node->Position().x, 3.0f);
    // At 1.4 s the move, the last callback and the chain's own completion all fall in frame 7, in
    // that order.
    EXPECT_EQ(events, (Strings{"move1@3", "call@4", "call2@7", "done@7"}));
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTest, CallbacksAndIntervalsAloneMakeATimeline) {
    Strings events;
    Tweens::Chain()
        .AppendInterval(3.0f)
        .AppendCallback([&] { events.push_back("foam gone"); })
        .AppendInterval(0.5f)
        .AppendCallback([&] { events.push_back("sparkle"); })
        .AppendInterval(1.0f)
        .Append(Tweens::MoveX(*node, 5.0f, 1.0f))
        .AppendCallback([&] { events.push_back("next"); });
    RunFor(3.0);
    EXPECT_EQ(events, (Strings{"foam gone"}));
    RunFor(0.5);
    EXPECT_EQ(events, (Strings{"foam gone", "sparkle"}));
    RunFor(1.0);
    EXPECT_NEAR(node->Position().x, 0.0f, 1e-4f);   // the move starts now
    RunFor(1.0);
    EXPECT_EQ(events, (Strings{"foam gone", "sparkle", "next"}));
    EXPECT_EQ(node->Position().x, 5.0f);
}

TEST_F(TweenTest, ADelayedCallRunsOnUnscaledTimeOnce) {
    engine->time.timeScale = 0.5f;
    int calls = 0;
    Tweens::DelayedCall(1.0f, [&] { ++calls; });
    // At half speed only about half a game second passes in 60 frames, yet the call must come in
    // the 60th.
    Frames(59);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    RunFor(2.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, DelayedCallsChainedFromEachOtherAddUpTheirDelays) {
    std::vector<int> frames;
    Tweens::DelayedCall(1.0f, [&] {
        frames.push_back(engine->time.frameCount);
        Tweens::DelayedCall(2.0f, [&] { frames.push_back(engine->time.frameCount); });
    });
    RunFor(4.0);
    // The inner call starts counting in the frame that made it: 60 + 120 = 180.
    EXPECT_EQ(frames, (std::vector<int>{60, 180}));
}

}  // namespace
}  // namespace zuno::test
