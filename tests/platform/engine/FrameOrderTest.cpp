/*
 * Pins the order of work inside one engine frame by having a system and a component append words
 * to one list. Note writes through g_order, which points at the running fixture's vector, so hooks
 * called by the engine end up in a single sequence that a test can compare whole. Another test
 * checks the clock's arithmetic.
 */
#include <gtest/gtest.h>

#include "platform/scene/Component.h"
#include "tests/support/EngineFixture.h"

namespace zuno::test {
namespace {

// Null outside the fixture's lifetime, so a hook that runs then records nothing.
std::vector<std::string>* g_order = nullptr;
void Note(const std::string& s) {
    if (g_order) g_order->push_back(s);
}

class PhaseRecorder : public System {
public:
    void Input(Engine&) override { Note("input"); }
    void Tweens(Engine&) override { Note("tweens"); }
    void Late(Engine&) override { Note("late"); }
    void Draw(Engine&) override { Note("draw"); }
    void NodeDestroyed(Engine&, Node& n) override { Note("destroyed " + n.Name()); }
};

class Stepping : public Component {
public:
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnDestroy() override { Note("on-destroy"); }
    Sequence Run() {
        co_await NextFrame();
        Note("sequence");
    }
};

class FrameOrderTest : public EngineFixture {
protected:
    FrameOrderTest() {
        g_order = &order;
        engine->AddSystem(&phases);
    }
    // order and phases are destroyed before the base fixture that holds the engine, so both
    // pointers to them must be withdrawn here.
    ~FrameOrderTest() override {
        engine->RemoveSystem(&phases);
        g_order = nullptr;
    }
    std::vector<std::string> order;
    PhaseRecorder phases;
};

TEST_F(FrameOrderTest, OneFrameRunsItsStepsInOrder) {
    auto scene = std::make_unique<Scene>("S", engine.get());
    Node* n = scene->AddRoot("n");
    auto* c = n->Add<Stepping>();
    engine->LoadScene(std::move(scene));
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "start", "update", "tweens", "late", "draw"}));
    EXPECT_EQ(Events("scene").at(0)["frame"], 1);

    c->StartSequence(c->Run());
    engine->Destroy(*n);   // asked for in this frame's code: carried out at its end
    order.clear();
    Frames(1);
    // A destroyed node's components get no update; its sequences end with it.
    EXPECT_EQ(order, (std::vector<std::string>{"input", "tweens", "late", "on-destroy", "destroyed n", "draw"}));
}

TEST_F(FrameOrderTest, TheHeadlessClockStepsExactlyAndScalesGameTime) {
    NewScene();
    // 60 frames of 1/60 s make 1 s unscaled; at scale 0.5 each game step is 1/120 s, which adds up
    // to 0.5 s.
    engine->time.timeScale = 0.5f;
    Frames(60);
    EXPECT_EQ(engine->time.frameCount, 60);
    EXPECT_NEAR(engine->time.unscaledTime, 1.0, 1e-9);
    EXPECT_NEAR(engine->time.time, 0.5, 1e-6);
    EXPECT_FLOAT_EQ(engine->time.deltaTime, 1.0f / 120.0f);
    EXPECT_FLOAT_EQ(engine->time.unscaledDeltaTime, 1.0f / 60.0f);
}

}  // namespace
}  // namespace zuno::test
