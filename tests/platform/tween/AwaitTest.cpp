#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/Component.h"
#include "tests/platform/tween/TweenFixture.h"

namespace zuno::test {
namespace {

using Strings = std::vector<std::string>;

// A camera pan as a component would write it: move, wait for the move, then go on.
class Pan : public Component {
public:
    Strings* out = nullptr;
    Tween move;
    void Go() { StartSequence(Run()); }

private:
    void Rec(const std::string& what) {
        out->push_back(what + "@" + std::to_string(GetEngine().time.frameCount) + " x=" +
                       std::to_string(static_cast<int>(GetNode().Position().x)));
    }
    Sequence Run() {
        Rec("start");
        move = Tweens::MoveX(GetNode(), 6.0f, 0.5f);
        co_await move;
        Rec("moved");
        co_await Tweens::DelayedCall(0.25f, nullptr);
        Rec("waited");
        co_await Tweens::Chain().AppendInterval(0.25f);
        Rec("chained");
    }
};

class AwaitTest : public TweenTest {
protected:
    Pan* MakePan() {
        Pan* p = node->Add<Pan>();
        p->out = &events;
        return p;
    }
    Strings events;
};

TEST_F(AwaitTest, ASequenceResumesInTheFrameAfterTheTweenCompleted) {
    Pan* pan = MakePan();
    pan->Go();
    Frames(30);   // made between frames: the move ends in frame 30, the sequence resumes in 31
    EXPECT_EQ(events, (Strings{"start@0 x=0"}));
    Frames(1);
    EXPECT_EQ(events, (Strings{"start@0 x=0", "moved@31 x=6"}));
    Frames(16);   // the delayed call is made in frame 31 and advanced in frames 32 to 46
    EXPECT_EQ(events.back(), "waited@47 x=6");
    Frames(16);
    EXPECT_EQ(events.back(), "chained@63 x=6");
}

TEST_F(AwaitTest, ASequenceWaitingOnAKilledTweenResumesAndDoesNotStayStuck) {
    Pan* pan = MakePan();
    pan->Go();
    Frames(10);
    pan->move.Kill();
    Frames(1);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].substr(0, 9), "moved@11 ");
    EXPECT_LT(node->Position().x, 6.0f);   // it resumed where the move stopped
}

TEST_F(AwaitTest, AWaitingSequenceEndsWithItsComponentAndTheTweenRunsOn) {
    Pan* pan = MakePan();
    pan->Go();
    Frames(5);
    node->SetActive(false);   // ends the component's sequences
    RunFor(1.0);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(node->Position().x, 6.0f);
}

}  // namespace
}  // namespace zuno::test
