/*
 * Checks how coroutine sequences started by a component advance with the frame loop and when they
 * end. The Stepper's sequences log a name as they pass each wait, and the tests step frames and
 * compare the log. engine->sequences.Count() shows whether a sequence is still held.
 */
#include <gtest/gtest.h>

#include "platform/scene/Component.h"
#include "tests/support/EngineFixture.h"

namespace zuno::test {
namespace {

// Records the game time at each step of a sequence.
class Stepper : public Component {
public:
    std::vector<std::string> steps;
    bool ready = false;
    Sequence Run(float wait) {
        steps.push_back("first");
        co_await Wait(wait);
        steps.push_back("after-wait");
        // The condition reads the component's own flag, so a test decides when the sequence may go
        // on.
        co_await WaitUntil([this] { return ready; });
        steps.push_back("after-condition");
    }
    Sequence Realtime(float wait) {
        co_await WaitRealtime(wait);
        steps.push_back("real");
    }
};

class SequenceTest : public EngineFixture {
protected:
    // Makes a new scene and node at each call; the member node refers to the latest one.
    Stepper* MakeStepper() {
        Scene& s = NewScene();
        node = s.AddRoot("n");
        return node->Add<Stepper>();
    }
    Node* node = nullptr;
};

TEST_F(SequenceTest, FirstStepRunsInsideTheCallerAndWaitsUseGameTime) {
    Stepper* st = MakeStepper();
    Frames(1);
    st->StartSequence(st->Run(1.0f));
    EXPECT_EQ(st->steps, (std::vector<std::string>{"first"}));   // before StartSequence returned
    Frames(59);
    EXPECT_EQ(st->steps.size(), 1u);
    Frames(1);                                                   // exactly one second later
    EXPECT_EQ(st->steps.back(), "after-wait");
    st->ready = true;
    EXPECT_EQ(st->steps.size(), 2u);                             // conditions are checked by the frame loop
    Frames(1);
    EXPECT_EQ(st->steps.back(), "after-condition");
    EXPECT_EQ(engine->sequences.Count(), 0);
}

TEST_F(SequenceTest, TimeScaleStretchesGameWaitsButNotRealOnes) {
    Stepper* st = MakeStepper();
    Frames(1);
    // At half speed one real second is half a game second, so only the real-time wait is over
    // after the first run; the game wait needs two.
    engine->time.timeScale = 0.5f;
    st->StartSequence(st->Run(1.0f));
    st->StartSequence(st->Realtime(1.0f));
    RunFor(1.0);
    EXPECT_EQ(st->steps, (std::vector<std::string>{"first", "real"}));
    RunFor(1.0);
    EXPECT_EQ(st->steps.back(), "after-wait");
}

TEST_F(SequenceTest, SwitchingOffOrDestroyingTheNodeEndsItsSequences) {
    struct Case {
        const char* name;
        bool destroy;
    };
    for (Case c : {Case{"switched off", false}, Case{"destroyed", true}}) {
        SCOPED_TRACE(c.name);
        Stepper* st = MakeStepper();
        Frames(1);
        st->StartSequence(st->Run(0.5f));
        EXPECT_EQ(engine->sequences.Count(), 1);
        if (c.destroy) engine->Destroy(*node);
        else node->SetActive(false);
        // The count is read after a frame, so the test does not require the sequences to be gone
        // at once.
        Frames(1);
        EXPECT_EQ(engine->sequences.Count(), 0);
        // Only the switched-off component can still be looked at; the destroyed one must not be
        // touched through st.
        if (!c.destroy) {
            node->SetActive(true);
            // Longer than the 0.5 s wait, so a sequence that had merely been paused would have
            // logged its next step by now.
            RunFor(1.0);
            EXPECT_EQ(st->steps, (std::vector<std::string>{"first"}));
        }
    }
}

TEST_F(SequenceTest, ASequenceMayStopItsOwnComponentsSequences) {
    struct SelfStopper : Component {
        int after = 0;
        Sequence Run() {
            co_await NextFrame();
            // Called from inside the running coroutine, whose frame must therefore outlive this
            // call.
            StopAllSequences();
            ++after;   // the rest of this step still runs; the sequence ends at its next wait
            co_await NextFrame();
            ++after;
        }
    };
    Scene& s = NewScene();
    auto* c = s.AddRoot("n")->Add<SelfStopper>();
    Frames(1);
    c->StartSequence(c->Run());
    // Enough frames for the second wait to end too; had the sequence survived, after would be 2.
    Frames(3);
    EXPECT_EQ(c->after, 1);
    EXPECT_EQ(engine->sequences.Count(), 0);
}

}  // namespace
}  // namespace zuno::test
