/*
 * Covers how tweens, chains and delayed calls end other than by running out: killed by target, by
 * handle or all at once, dropped with a destroyed target, owner or unloaded scene, or ended
 * through their owner. The usual pattern is to start several with callbacks that append to a list,
 * advance some frames, end some of them, then run well past their due times. The list shows which
 * callbacks ran, and the system's count shows whether anything was left behind. Callbacks capture
 * locals by reference, so a tween must not outlive the test's use of them.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/Component.h"
#include "platform/tween/SpriteTweens.h"
#include "tests/platform/tween/TweenFixture.h"

namespace zuno::test {
namespace {

using Strings = std::vector<std::string>;

// Thirty frames are half a second, so each one-second tween is midway when the node is killed. The
// fade targets the sprite component rather than the node, so it is not in the count of 2 and still
// completes.
TEST_F(TweenTest, KillingATargetStopsItsTweensWhereTheyAreWithoutCompletingThem) {
    Strings done;
    WorldSprite* sprite = node->Add<WorldSprite>();
    Node* other = scene->AddRoot("other");
    Tweens::MoveX(*node, 1.0f, 1.0f).OnComplete([&] { done.push_back("move"); });
    Tweens::Fade(*sprite, 0.0f, 1.0f).OnComplete([&] { done.push_back("fade"); });
    Tweens::MoveX(*other, 1.0f, 1.0f).OnComplete([&] { done.push_back("other"); });
    TweenChain chain = Tweens::Chain().Append(Tweens::MoveY(*node, 1.0f, 1.0f)).OnComplete([&] {
        done.push_back("chain");
    });
    Frames(30);
    const float x = node->Position().x;
    EXPECT_EQ(Tweens::Kill(*node), 2);   // the move and the chain's step, which ends the chain
    EXPECT_FALSE(chain.IsActive());
    Frames(60);
    EXPECT_EQ(done, (Strings{"fade", "other"}));   // the sprite is a target of its own
    EXPECT_EQ(node->Position().x, x);
    EXPECT_EQ(sprite->Alpha(), 0.0f);
}

// Both moves fall due in the same update and the node's was made first, so its callback runs while
// the other is about to complete. The delayed call at 0.75 s checks that later work is gone as
// well.
TEST_F(TweenTest, KillAllInACallbackStopsTweensThatWouldCompleteLaterInTheSameUpdate) {
    Strings done;
    Node* other = scene->AddRoot("other");
    Tweens::MoveX(*node, 1.0f, 0.5f).OnComplete([&] {
        done.push_back("first");
        Tweens::KillAll();
    });
    Tweens::MoveX(*other, 1.0f, 0.5f).OnComplete([&] { done.push_back("second"); });
    Tweens::DelayedCall(0.75f, [&] { done.push_back("delayed"); });
    RunFor(1.0);
    EXPECT_EQ(done, (Strings{"first"}));
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTest, AKilledHandleDoesNothingAndAStaleOneNeverReachesItsSlotsNextOwner) {
    Tween a = Tweens::MoveX(*node, 1.0f, 1.0f);
    a.Kill();
    Frames(1);   // the slot is free and may be reused
    Tween b = Tweens::MoveY(*node, 1.0f, 1.0f).SetEase(Ease::Linear);
    // If these calls reached b through a reused slot, the 5 s delay would hold y at 0 and the kill
    // would end it; y reaching 0.5 below rules out both.
    a.SetDelay(5.0f).SetEase(Ease::InExpo).Kill();
    EXPECT_FALSE(a.IsActive());
    EXPECT_TRUE(b.IsActive());
    RunFor(0.5);
    EXPECT_NEAR(node->Position().y, 0.5f, 1e-5f);
    EXPECT_EQ(node->Position().x, 0.0f);
}

// The three cover a component target, a node target in an endless loop, and a chain step. At frame
// 30 the chain is past its 0.25 s interval and inside the move, so its running step loses its
// target too.
TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedMidwayIsDroppedSilently) {
    bool done = false;
    Node* child = node->AddChild("child");
    WorldSprite* sprite = child->Add<WorldSprite>();
    Tweens::Fade(*sprite, 0.0f, 1.0f).OnComplete([&] { done = true; });
    Tweens::Scale(*child, 3.0f, 1.0f).SetLoops(-1).OnComplete([&] { done = true; });
    Tweens::Chain().AppendInterval(0.25f).Append(Tweens::MoveX(*child, 1.0f, 1.0f)).OnComplete([&] { done = true; });
    Frames(30);
    engine->Destroy(*node);   // the parent: its subtree goes at the end of this frame
    Frames(1);
    RunFor(2.0);
    EXPECT_FALSE(done);
    EXPECT_EQ(tweens.Count(), 0);
    EXPECT_TRUE(engine->log.Errors().empty());
}

// An object without a node, so a test can free it at a chosen moment by resetting its unique_ptr
// instead of waiting for the end of a frame.
struct Lamp : Object {
    float glow = 0;
};
float& GlowOf(Lamp& lamp) { return lamp.glow; }
const PropertyOf<Lamp> kGlow = FloatField<Lamp, &GlowOf>("glow");

TEST_F(TweenTest, ObjectsDestroyedByACallbackAreNotTouchedLaterInThatPassOrTheNext) {
    // The pass trusts targets it saw alive unless something died since: a death inside the
    // pass makes it look again at the tweens after it, and at the ones before it next frame.
    auto before = std::make_unique<Lamp>();
    auto after = std::make_unique<Lamp>();
    Tweens::To(*before, kGlow, 1.0f, 1.0f);
    // Made between the two lamp tweens, so in the pass where it completes, one lamp has been
    // advanced already and the other is still to come. The callback frees both.
    Tweens::MoveX(*node, 1.0f, 0.25f).OnComplete([&] {
        before.reset();
        after.reset();
    });
    Tweens::To(*after, kGlow, 1.0f, 1.0f);
    // The lamp tweens last 1 s and would still be running here, so a count of zero means they were
    // dropped, not finished.
    RunFor(0.5);   // ASan reports a write to a freed lamp, if there is one
    EXPECT_EQ(tweens.Count(), 0);
    EXPECT_TRUE(engine->log.Errors().empty());
}

// Keeping a node across loads does not keep its tweens: they go with the scene that was current
// when they were made, even though their target lives on.
TEST_F(TweenTest, EverythingMadeWhileASceneWasCurrentIsDroppedWhenItUnloads) {
    Strings done;
    Node* kept = scene->AddRoot("kept");
    engine->KeepAcrossLoads(*kept);
    Tweens::MoveX(*kept, 1.0f, 1.0f).OnComplete([&] { done.push_back("kept node"); });
    Tweens::Scale(*node, 2.0f, 0.5f).SetLoops(-1, LoopType::BackAndForth);
    Tweens::Chain().AppendInterval(0.5f).AppendCallback([&] { done.push_back("chain"); });
    Tweens::DelayedCall(0.5f, [&] { done.push_back("delayed"); });
    // About 0.17 s, so nothing has fallen due before the scene is replaced.
    Frames(10);
    engine->LoadScene(std::make_unique<Scene>("Next", engine.get()));
    Frames(1);
    EXPECT_EQ(tweens.Count(), 0);
    const float x = kept->Position().x;
    // Made after the change of scene, so it belongs to the new one and must fire; this shows that
    // the unload does not disable the system.
    Tweens::DelayedCall(0.5f, [&] { done.push_back("next scene"); });
    RunFor(2.0);
    EXPECT_EQ(done, (Strings{"next scene"}));
    EXPECT_EQ(kept->Position().x, x);
}

// Both calls fall due in the same update with the throwing one first, so the second runs only if
// the exception is caught for each callback and not around the whole pass.
TEST_F(TweenTest, ACallbackThatThrowsBecomesAnErrorLineAndTheOthersStillRun) {
    bool second = false;
    Tweens::DelayedCall(0.1f, [] { throw std::runtime_error("broken step"); });
    Tweens::DelayedCall(0.1f, [&] { second = true; });
    RunFor(0.2);
    EXPECT_TRUE(second);
    ASSERT_EQ(engine->log.Errors().size(), 1u);
    EXPECT_NE(engine->log.Errors()[0].find("broken step"), std::string::npos);
}

// Keeps its endless pulse in a run-time field so that it can stop it.
class Pulsing : public Component {
public:
    Tween pulse;
    void OnStart() override {
        pulse = Tweens::Scale(GetNode(), Vec3{1.1f, 1.1f, 1}, 0.5f).SetLoops(-1, LoopType::BackAndForth);
    }
    // Describing the handle as state is what lets FindField and dump reach it by name.
    static void Describe(Fields<Pulsing>& f) { f.State("pulse", &Pulsing::pulse); }
};

TEST_F(TweenTest, AHandleKeptInAFieldStopsItsLoopAndShowsInDumps) {
    Pulsing* p = node->Add<Pulsing>();
    Frames(10);
    const FieldInfo* field = DescriptionOf<Pulsing>().FindField("pulse");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->dump(p), (Json{{"active", true}}));
    p->pulse.Kill();
    // The kill leaves the scale wherever the pulse had brought it. Resetting it gives a known
    // value that a loop still running would move away from within the next ten frames.
    node->SetLocalScale({1, 1, 1});
    Frames(10);
    EXPECT_EQ(node->LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(field->dump(p), (Json{{"active", false}}));
}

// Two errors come from the two making calls, MoveX and MoveY; chaining SetEase and OnComplete on
// the empty handle adds none. await_ready being true means a coroutine awaiting such a handle
// carries on instead of suspending for good.
TEST(TweenInstallTest, WithoutTheSystemTheFunctionsReturnEmptyHandlesAndSaySo) {
    Engine e;
    e.log.SetEcho(false);
    Node n("n", &e);
    Tween t = Tweens::MoveX(n, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([] {});
    Tweens::MoveY(n, 1.0f, 1.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(t.await_ready());
    EXPECT_EQ(e.log.Errors().size(), 2u);
    EXPECT_EQ(&Tweens::Install(e), &Tweens::Install(e));   // installing twice keeps one system
}

// A game that starts a bit of everything, as a room's mini-game does.
class Busy : public Component {
public:
    // Both pointers must be set before StartAll: the callbacks and the coroutine go through done
    // without a null check, and target is dereferenced at once.
    std::vector<std::string>* done = nullptr;
    Node* target = nullptr;
    void StartAll() {
        StartSequence(Steps());
        // The move acts on another node, so nothing but SetOwner ties it to this component.
        Tweens::MoveX(*target, 5.0f, 1.0f).SetOwner(*this).OnComplete([this] { done->push_back("move"); });
        Tweens::Chain().AppendInterval(0.5f).AppendCallback([this] { done->push_back("chain"); }).SetOwner(*this);
        Tweens::DelayedCall(0.5f, [this] { done->push_back("call"); }).SetOwner(*this);
    }

private:
    Sequence Steps() {
        co_await Wait(0.5f);
        done->push_back("sequence");
    }
};

TEST_F(TweenTest, EndAllStartedEndsTheOwnersSequencesTweensChainsAndCallsAndNothingElse) {
    Strings done;
    Node* owner = scene->AddRoot("game");
    auto* game = owner->Add<Busy>();
    game->done = &done;
    game->target = node;
    Node* other = scene->AddRoot("other");
    Tweens::MoveX(*other, 1.0f, 0.5f).OnComplete([&] { done.push_back("unowned"); });
    game->StartAll();
    // A tenth of a second: everything has started, and the earliest is not due until 0.5 s.
    Frames(6);
    const float x = node->Position().x;
    game->EndAllStarted();
    RunFor(1.5);
    EXPECT_EQ(done, (Strings{"unowned"}));
    EXPECT_EQ(node->Position().x, x);
    EXPECT_EQ(tweens.Count(), 0);

    game->StartAll();   // the owner can start again afterwards
    RunFor(1.5);
    // The sequence, chain and call are all due at 0.5 s and are listed in the order they run; the
    // move follows at 1 s. Each appears once, so nothing from the first start came back.
    EXPECT_EQ(done, (Strings{"unowned", "sequence", "chain", "call", "move"}));
}

// The callbacks capture the component's this pointer, so one that ran after the owner's
// destruction would use a dead object. The target survives, so it cannot be the reason the move
// stops.
TEST_F(TweenTest, AnOwnersTweensEndWithItWhenItIsDestroyed) {
    Strings done;
    Node* owner = scene->AddRoot("game");
    auto* game = owner->Add<Busy>();
    game->done = &done;
    game->target = node;   // the target lives on: only the owner goes
    game->StartAll();
    Frames(6);
    engine->Destroy(*owner);   // at the end of this frame
    // The destruction takes effect in this frame, so x is read only afterwards; from here on it
    // must not change.
    Frames(1);
    const float x = node->Position().x;
    RunFor(1.5);
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(node->Position().x, x);
    EXPECT_EQ(tweens.Count(), 0);
}

}  // namespace
}  // namespace zuno::test
