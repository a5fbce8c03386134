/*
 * Runs particle effects on a real engine, frame by frame, and checks how many particles live,
 * where they are and when their nodes switch off. Effects are built on inactive nodes by the
 * fixture's Effect helper, then started by switching the node on or by Play. Frames advances the
 * time, 60 frames to the second, and since lifetimes in the hand-built effects are fixed, the
 * exact frame of each death can be worked out. The last test takes the same path from scene JSON
 * instead.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/content/Registry.h"
#include "platform/content/SceneLoader.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/particles/Particles.h"
#include "tests/support/EngineFixture.h"

namespace zuno::test {
namespace {

class ParticleEffectTest : public EngineFixture {
protected:
    // The base fixture is constructed first, so the engine exists by the time NewScene and
    // InstallParticles use it.
    ParticleEffectTest() : scene(NewScene()) { InstallParticles(*engine); }
    // An effect on a new node, set up while the node is off; the node is left off.
    ParticleEffect& Effect(Node* parent, const char* name, const std::function<void(ParticleEffect&)>& setup) {
        Node* n = parent ? parent->AddChild(name) : scene.AddRoot(name);
        // Off before the component is added: on an active node the effect could start playing with
        // its default values before setup has run.
        n->SetActive(false);
        auto* e = n->Add<ParticleEffect>();
        // Equal ends make the lifetime exactly 1 s. It is set ahead of setup so that a test can
        // still choose another.
        e->lifetime = {1, 1};
        setup(*e);
        return *e;
    }
    Scene& scene;
};

TEST_F(ParticleEffectTest, StopEndsTheEmissionAndTheParticlesOutLiveOn) {
    ParticleEffect& e = Effect(nullptr, "Sparkle", [](ParticleEffect& p) {
        p.count = 10;
        p.rate = 60;
        p.looping = true;
    });
    e.GetNode().SetActive(true);
    Frames(30);
    // The burst of 10, plus 60 a second over 30 frames.
    EXPECT_EQ(e.ParticleCount(), 10 + 30);
    e.Stop();
    Frames(31);                          // 1 s after the first frame: its burst and first one are gone
    // 40 less the burst of 10 and the one particle emitted in the first frame.
    EXPECT_EQ(e.ParticleCount(), 29);    // and none was born since the stop
    EXPECT_FALSE(e.IsEmitting());
    e.Play();                            // stop, then play: a new burst beside the old particles
    Frames(1);
    // One more old particle has died by now (29 to 28), and the new run adds its burst and its
    // first emitted particle.
    EXPECT_EQ(e.ParticleCount(), 28 + 10 + 1);
}

TEST_F(ParticleEffectTest, ABurstSwitchesItsNodeOffOnceItAndTheEffectsBelowHaveFinished) {
    ParticleEffect& e = Effect(nullptr, "Success", [](ParticleEffect& p) {
        p.count = 5;
        p.duration = 0.5f;
        p.disableWhenFinished = true;
    });
    ParticleEffect& child = Effect(&e.GetNode(), "Stars", [](ParticleEffect& p) {
        p.count = 3;
        p.lifetime = {1.5f, 1.5f};
    });
    // The child's own switch is on, but nothing plays until the parent above it is on as well.
    child.GetNode().SetActive(true);
    e.GetNode().SetActive(true);        // both play as they are switched on
    Frames(61);
    EXPECT_EQ(e.ParticleCount(), 0);     // its own particles died at 1 s
    EXPECT_TRUE(e.GetNode().ActiveSelf());   // the stars are still out
    Frames(29);
    EXPECT_TRUE(e.GetNode().ActiveSelf());
    // Frame 91 in all: the stars were born in frame 1 and live 90 frames. At frame 90 the node had
    // to be still on.
    Frames(1);                           // 1.5 s
    EXPECT_FALSE(e.GetNode().ActiveSelf());

    e.GetNode().SetActive(true);         // switched on again: plays again from the start
    Frames(1);
    EXPECT_EQ(e.ParticleCount(), 5);
    EXPECT_EQ(child.ParticleCount(), 3);
}

TEST_F(ParticleEffectTest, PlayOnEnableAndPlayWithOrWithoutTheChildren) {
    ParticleEffect& onEnable = Effect(nullptr, "Star", [](ParticleEffect& p) { p.count = 4; });
    Frames(1);
    EXPECT_EQ(onEnable.ParticleCount(), 0);   // off: nothing
    onEnable.GetNode().SetActive(true);
    Frames(1);
    EXPECT_EQ(onEnable.ParticleCount(), 4);
    onEnable.GetNode().SetActive(false);      // off and on: cleared, then a fresh burst
    onEnable.GetNode().SetActive(true);
    Frames(1);
    // 4 and not 8: switching off drops the old particles, unlike Play, which keeps them.
    EXPECT_EQ(onEnable.ParticleCount(), 4);

    auto quiet = [](ParticleEffect& p) {
        p.count = 2;
        p.playOnEnable = false;
    };
    ParticleEffect& parent = Effect(nullptr, "Touch", quiet);
    ParticleEffect& child = Effect(&parent.GetNode(), "Ring", quiet);
    ParticleEffect& grandchild = Effect(&child.GetNode(), "Dots", quiet);
    child.GetNode().SetActive(true);
    grandchild.GetNode().SetActive(true);
    parent.GetNode().SetActive(true);
    Frames(1);
    // Counts cannot be negative, so a sum of zero means that none of the three played on being
    // enabled.
    EXPECT_EQ(parent.ParticleCount() + child.ParticleCount() + grandchild.ParticleCount(), 0);
    parent.Play(false);
    Frames(1);
    EXPECT_EQ(parent.ParticleCount(), 2);
    EXPECT_EQ(child.ParticleCount() + grandchild.ParticleCount(), 0);
    // Play without an argument reaches the whole subtree, grandchild included. The parent gets to
    // 4 because its first burst of 2 is still alive.
    parent.Play();
    Frames(1);
    EXPECT_EQ(parent.ParticleCount(), 4);
    EXPECT_EQ(child.ParticleCount(), 2);
    EXPECT_EQ(grandchild.ParticleCount(), 2);
}

TEST_F(ParticleEffectTest, ParticlesFlyFadeAndKeepToTheirSpace) {
    auto straight = [](ParticleEffect& p) {
        p.count = 1;
        p.speed = {2, 2};
        p.direction = 0;
        p.spread = 0;
        p.gravity = {0, -4};
        p.size = {1, 1};
        p.sizeOverLife = {1, 0};
        p.colorEnd = {1, 1, 1, 0};
    };
    ParticleEffect& world = Effect(nullptr, "World", straight);
    ParticleEffect& local = Effect(nullptr, "Local", [&](ParticleEffect& p) {
        straight(p);
        p.space = ParticleSpace::Local;
    });
    for (ParticleEffect* e : {&world, &local}) {
        e->GetNode().SetPosition({10, 0, 0});
        e->GetNode().SetActive(true);
    }
    Frames(1);   // born at the node
    // Moved after the birth, which is what separates the two spaces: a world particle stays near
    // 10, a local one goes along to 20.
    for (ParticleEffect* e : {&world, &local}) e->GetNode().SetPosition({20, 0, 0});
    Frames(30);  // half a life: x = 2 * 0.5, y = -4 * 0.5^2 / 2 (stepped)
    std::vector<LiveParticle> w, l;
    world.AppendLive(w);
    local.AppendLive(l);
    ASSERT_EQ(w.size(), 1u);
    ASSERT_EQ(l.size(), 1u);
    // AppendLive reports local particles in world coordinates too: 20 + 1 = 21, not 1.
    EXPECT_NEAR(w[0].position.x, 11.0f, 1e-3);   // stayed where it was born
    EXPECT_NEAR(l[0].position.x, 21.0f, 1e-3);   // moved with its node
    // Looser than the others because gravity is summed frame by frame: 30 steps of 1/60 s can miss
    // the exact -0.5 by about 0.017.
    EXPECT_NEAR(w[0].position.y, -0.5f, 0.02f);
    EXPECT_NEAR(w[0].size, 0.5f, 1e-3);
    EXPECT_NEAR(w[0].color.a, 0.5f, 1e-3);
}

TEST_F(ParticleEffectTest, AnEffectLoadsFromASceneAndPlaysWhenItsNodeIsSwitchedOn) {
    // The types must be registered before Build, which looks up "ParticleEffect" by name.
    RegisterParticleTypes();
    const auto data = nlohmann::json::parse(R"({"name": "S", "nodes": [{"name": "Hub", "children": [
        {"name": "Stars", "active": false, "components": [{"type": "ParticleEffect", "fields": {
          "count": 12, "duration": 0.25, "lifetime": [0.5, 0.8], "speed": [1, 3], "spread": 60, "gravity": [0, -2],
          "sizeOverLife": [1, 0.2], "color": "#FFD166", "colorEnd": [1, 1, 1, 0], "space": "Local",
          "disableWhenFinished": true}}]}]}]})");
    std::string error;
    SceneLoader loader(*engine, engine->assets, "unused");
    auto built = loader.Build(data, "s.json", error);
    ASSERT_TRUE(built) << error;
    engine->SetScene(std::move(built));
    Node* stars = engine->FindNode("/Hub/Stars");
    auto* e = stars->Get<ParticleEffect>();
    EXPECT_EQ(e->space, ParticleSpace::Local);
    EXPECT_EQ(e->lifetime, (Vec2{0.5f, 0.8f}));
    stars->SetActive(true);   // the hub's off-and-on again
    Frames(1);
    EXPECT_EQ(e->ParticleCount(), 12);
    // The whole burst is born at once and lives 0.8 s at most, so after 1 s the effect has
    // finished and switched its node off.
    RunFor(1.0);
    EXPECT_FALSE(stars->ActiveSelf());

    std::string bad;
    // A copy with one field spoiled, so the space name is the only possible cause of the failure.
    auto wrong = data;
    wrong["nodes"][0]["children"][0]["components"][0]["fields"]["space"] = "Screen";
    EXPECT_FALSE(loader.Build(wrong, "s.json", bad));
    EXPECT_NE(bad.find("\"Screen\" is not one of: World Local"), std::string::npos) << bad;
}

}  // namespace
}  // namespace zuno::test
