// Making and finishing tweens in the steady state allocates nothing: counted by replacing
// the program's allocation functions (CountAllocations.h).
#include <gtest/gtest.h>

#include "platform/tween/SpriteTweens.h"
#include "tests/platform/tween/CountAllocations.h"
#include "tests/platform/tween/TweenFixture.h"

namespace zuno::test {
namespace {

// Keeps a node busy: every finished move or chain is replaced by a new one from its callback.
struct Churn {
    Node* node;
    WorldSprite* sprite;
    int round = 0;
    void Move() {
        ++round;
        Tweens::MoveX(*node, static_cast<float>(round % 5), 0.1f + 0.01f * static_cast<float>(round % 7))
            .SetEase(Ease::OutBack)
            .OnComplete([this] { Move(); });
    }
    void Pulse() {
        Tweens::Chain()
            .Append(Tweens::PunchScale(*node, {0.2f, 0.2f, 0}, 0.1f, 5, 1))
            .AppendInterval(0.05f)
            .Append(Tweens::Fade(*sprite, round % 2 ? 0.0f : 1.0f, 0.1f))
            .AppendCallback([this] { Tweens::DelayedCall(0.02f, [this] { Pulse(); }); });
    }
};

TEST_F(TweenTest, MakingAndFinishingTweensInTheSteadyStateAllocatesNothing) {
    std::vector<Churn> churn;
    churn.reserve(50);
    for (int i = 0; i < 50; ++i) {
        Node* n = scene->AddRoot("c");
        churn.push_back({n, n->Add<WorldSprite>()});
    }
    for (Churn& c : churn) {
        c.Move();
        c.Pulse();
    }
    RunFor(5.0);   // warm-up: every array reaches its working size
    const long before = g_allocations;
    int rounds = 0;
    for (int f = 0; f < 600; ++f) {
        engine->Frame(1.0f / 60.0f);
        if (f % 100 == 0) Tweens::Kill(*churn[f / 100].sprite);   // kills that node's chain mid-way
    }
    const long during = g_allocations - before;
    for (Churn& c : churn) rounds += c.round;
    EXPECT_EQ(during, 0);
    EXPECT_GT(rounds, 50 * 60);   // the tweens really did finish and get replaced
}

}  // namespace
}  // namespace zuno::test
