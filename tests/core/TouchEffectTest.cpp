/*
 * Checks that touches play particle bursts at the touched world point, taking the bursts in turn
 * from a fixed list. MakeSpawner builds a spawner with its bursts as children, and the tests tap,
 * step frames and read the positions, the particle counts and the index of the next burst. The
 * spawner is a single instance that outlives a scene load.
 */
#include <gtest/gtest.h>

#include "core/ScreenTouchEffectSpawner.h"
#include "platform/world/Camera.h"
#include "tests/support/CoreFixture.h"

namespace zuno::test {
namespace {

class TouchEffectTest : public CoreFixture {
protected:
    // A spawner on /<name> with `n` bursts of 5 particles as its children.
    ScreenTouchEffectSpawner* MakeSpawner(Scene& in, const std::string& name, int n) {
        Node* root = in.AddRoot(name);
        // Off while the list is filled, so that the spawner wakes up with its bursts in place.
        root->SetActive(false);
        auto* s = root->Add<ScreenTouchEffectSpawner>();
        for (int i = 0; i < n; ++i) {
            auto* burst = root->AddChild("Burst" + std::to_string(i))->Add<ParticleEffect>();
            burst->playOnEnable = false;
            burst->duration = 0;
            burst->count = 5;
            // Equal ends give a fixed life of 2 s, so particles from earlier taps are still there
            // when the tests count them.
            burst->lifetime = {2, 2};
            s->touchParticles.emplace_back(burst);
        }
        root->SetActive(true);
        return s;
    }
    static Vec3 At(const Ref<ParticleEffect>& burst) { return burst->GetNode().Position(); }
};

TEST_F(TouchEffectTest, BurstsAreUsedInTurnUnderEachTouchAlsoOverWhatTakesThePress) {
    Node* canvas = AddCanvas("Canvas");
    AddImage(canvas, "Blocker", {0, 0}, {1920, 1080});   // takes every press
    ScreenTouchEffectSpawner* s = MakeSpawner(*scene, "Touch", 3);
    EXPECT_EQ(s->total, 3);

    // Four touches on three bursts: the index goes 0, 1, 2, 0 and ends at 1. Burst 0 therefore
    // sits at the last point and holds 5 + 5 = 10 particles.
    const Vec2 touches[] = {{-4, 1}, {-2, 1}, {0, 1}, {2, 1}};   // world points
    for (Vec2 w : touches) {
        Tap(ScreenOf(w));
        Frames(2);
    }
    EXPECT_EQ(At(s->touchParticles[0]), (Vec3{2, 1, 0}));   // bursts 0, 1, 2, then 0 again
    EXPECT_EQ(At(s->touchParticles[1]), (Vec3{-2, 1, 0}));
    EXPECT_EQ(At(s->touchParticles[2]), (Vec3{0, 1, 0}));
    EXPECT_EQ(s->index, 1);
    EXPECT_EQ(s->touchParticles[0]->ParticleCount(), 10);   // a replay leaves the particles already out
    EXPECT_EQ(s->touchParticles[1]->ParticleCount(), 5);
}

TEST_F(TouchEffectTest, ASecondSpawnerRemovesItselfAndTheFirstFollowsTheNewSceneCamera) {
    ScreenTouchEffectSpawner* first = MakeSpawner(*scene, "Touch", 2);
    Tap(ScreenOf({0, 0}));

    auto next = std::make_unique<Scene>("Next", engine.get());
    Node* cam = next->AddRoot("Camera");
    cam->SetLocalPosition({5, 0, -10});
    cam->Add<Camera>();
    MakeSpawner(*next, "Touch2", 2);
    engine->LoadScene(std::move(next));
    Frames(2);
    EXPECT_EQ(ScreenTouchEffectSpawner::Instance.Get(), first);
    EXPECT_EQ(engine->FindNode("/Touch2"), nullptr);

    Tap(ScreenOf({0, 0}));                      // the screen's centre is now world (5, 0)
    Frames(1);
    // The tap before the load used burst 0, so this one uses burst 1 and the index wraps to 0.
    EXPECT_EQ(At(first->touchParticles[1]), (Vec3{5, 0, 0}));
    EXPECT_EQ(first->index, 0);
    int emitting = 0;
    // Looks through the engine's live components rather than the first spawner's list, so a burst
    // played by the second spawner would be counted too.
    for (Component* c : engine->LiveComponents())
        if (auto* p = dynamic_cast<ParticleEffect*>(c)) emitting += p->ParticleCount() > 0;
    EXPECT_EQ(emitting, 2);                     // one burst per touch, both the first spawner's
}

TEST_F(TouchEffectTest, ASpawnerWithoutBurstsReportsTouchesAndGoesOn) {
    MakeSpawner(*scene, "Empty", 0);
    Tap(ScreenOf({0, 0}));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "ScreenTouchEffectSpawner on /Empty: no touch burst at index 0 of touchParticles");
}

}  // namespace
}  // namespace zuno::test
