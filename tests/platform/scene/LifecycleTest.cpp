/*
 * Records the lifecycle hooks of test components and compares their exact order with what the
 * engine promises for activation, scene loads and deferred destruction. Recorder components write
 * into a list owned by the fixture, reached through the global g_calls; a test acts, runs frames
 * and empties the list with Take. The last test covers the claim helpers for single instances.
 */
#include <gtest/gtest.h>

#include "platform/scene/Component.h"
#include "platform/scene/Single.h"
#include "tests/support/EngineFixture.h"

namespace zuno::test {
namespace {

// Points at the running test's list and is null between tests.
std::vector<std::string>* g_calls = nullptr;

// Writes every lifecycle call as "name:hook".
class Recorder : public Component {
public:
    explicit Recorder(std::string n = "") : name(std::move(n)) {}
    std::string name;
    void Rec(const char* hook) {
        // The check matters at teardown, when components may still get hooks after the list has
        // gone.
        if (g_calls) g_calls->push_back(name + ":" + hook);
    }
    void OnCreate() override { Rec("create"); }
    void OnEnable() override { Rec("enable"); }
    void OnStart() override { Rec("start"); }
    void OnUpdate() override { Rec("update"); }
    void OnDisable() override { Rec("disable"); }
    void OnDestroy() override { Rec("destroy"); }
};

class LifecycleTest : public EngineFixture {
protected:
    LifecycleTest() { g_calls = &calls; }
    // This runs before calls is destroyed and before the base fixture goes with its engine, so
    // late hooks find null and not a dead vector.
    ~LifecycleTest() override { g_calls = nullptr; }
    std::vector<std::string> calls;
    // Hands over the list and leaves it empty, so each Take covers just the calls since the one
    // before.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

using V = std::vector<std::string>;

TEST_F(LifecycleTest, CallsComeInOrderAndAnInactiveNodeWaitsForItsFirstActivation) {
    auto scene = std::make_unique<Scene>("A", engine.get());
    scene->AddRoot("a")->Add<Recorder>("a");
    Node* b = scene->AddRoot("b");
    b->Add<Recorder>("b");
    b->SetActive(false);
    engine->LoadScene(std::move(scene));
    Frames(1);
    EXPECT_EQ(Take(), (V{"a:create", "a:enable", "a:start", "a:update"}));
    Frames(1);
    EXPECT_EQ(Take(), (V{"a:update"}));

    b->SetActive(true);   // created on first activation; starts before its first frame
    // No frame has run yet: create and enable come from inside SetActive.
    EXPECT_EQ(Take(), (V{"b:create", "b:enable"}));
    Frames(1);
    // Outstanding starts run ahead of the updates, so b starts before a updates although a is the
    // earlier node.
    EXPECT_EQ(Take(), (V{"b:start", "a:update", "b:update"}));
    b->SetActive(false);
    b->SetActive(true);
    EXPECT_EQ(Take(), (V{"b:disable", "b:enable"}));   // created and started once only
}

TEST_F(LifecycleTest, LoadingASceneDisablesThenDestroysTheOldBeforeTheNewStarts) {
    auto first = std::make_unique<Scene>("First", engine.get());
    first->AddRoot("old1")->Add<Recorder>("old1");
    first->AddRoot("old2")->Add<Recorder>("old2");
    Node* kept = first->AddRoot("kept");
    kept->Add<Recorder>("kept");
    engine->LoadScene(std::move(first));
    Frames(1);
    engine->KeepAcrossLoads(*kept);
    // Throws away the first scene's calls, leaving only those of the load under test.
    Take();

    auto second = std::make_unique<Scene>("Second", engine.get());
    second->AddRoot("new")->Add<Recorder>("new");
    engine->LoadScene(std::move(second));
    Frames(1);
    // Every old component is disabled before the first is destroyed. The kept one gets neither
    // hook, nor a second create or start; it simply goes on updating, ahead of the new scene.
    EXPECT_EQ(Take(), (V{"old1:disable", "old2:disable", "old1:destroy", "old2:destroy", "new:create", "new:enable",
                         "new:start", "kept:update", "new:update"}));
    auto scenes = Events("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["name"], "Second");
    EXPECT_NE(engine->FindNode("/kept"), nullptr);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesHandles) {
    Scene& s = NewScene();
    Node* n = s.AddRoot("n");
    Ref<Recorder> r(n->Add<Recorder>("n"));
    Ref<Node> rn(n);
    Frames(1);
    Take();
    engine->Destroy(*n);
    EXPECT_TRUE(r);   // still there until the frame ends
    Frames(1);
    EXPECT_EQ(Take(), (V{"n:disable", "n:destroy"}));   // no update once marked
    // The raw n dangles from here on, so only the handles may be asked.
    EXPECT_FALSE(r);
    EXPECT_FALSE(rn);
}

TEST_F(LifecycleTest, ProcessWideFirstWinsAndPerSceneRules) {
    static Ref<Recorder> processWide, firstLive, latest;
    // Statics outlive the test, so they are emptied in case it runs again in the same process.
    processWide = {};
    firstLive = {};
    latest = {};
    Scene& s = NewScene();
    Recorder* a = s.AddRoot("a")->Add<Recorder>("a");
    Recorder* b = s.AddRoot("b")->Add<Recorder>("b");
    EXPECT_TRUE(ClaimProcessWide(processWide, a));
    EXPECT_FALSE(ClaimProcessWide(processWide, b));
    EXPECT_TRUE(ClaimIfNoneLive(firstLive, a));
    EXPECT_FALSE(ClaimIfNoneLive(firstLive, b));
    ClaimLatest(latest, a);
    ClaimLatest(latest, b);
    // Checked before the frame runs, because b is destroyed in it.
    EXPECT_EQ(latest.Get(), b);
    Frames(1);
    EXPECT_EQ(engine->FindNode("/b"), nullptr);   // the later process-wide one removed its node
    EXPECT_EQ(processWide.Get(), a);
    // Winning the process-wide claim also moved a's node out of the scene to the persistent ones.
    EXPECT_EQ(engine->Persistent().Find("/a"), &a->GetNode());
}

}  // namespace
}  // namespace zuno::test
