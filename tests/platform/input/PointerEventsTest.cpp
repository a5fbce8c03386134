#include <gtest/gtest.h>

#include "platform/input/HitTester.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIGroup.h"
#include "tests/platform/ui/UiFixture.h"

namespace zuno::test {
namespace {

using V = std::vector<std::string>;

class PointerEventsTest : public UiFixture {
protected:
    PointerEventsTest() {
        AddCamera();
        canvas = AddCanvas("Canvas");
    }
    V Take() { return std::exchange(events, {}); }
    Node* canvas = nullptr;
    V events;
};

TEST_F(PointerEventsTest, DragEventsStayWithThePressThatBeganThemAndOtherFingersAreIgnored) {
    auto* a = AddImage(canvas, "A", {0, 0}, {200, 200})->Add<EventLog>(&events);
    AddImage(canvas, "B", {400, 0}, {200, 200})->Add<EventLog>(&events);

    Press({960, 540});
    EXPECT_EQ(Take(), (V{"A:press"}));
    MoveTo({960 + kDragThreshold - 1, 540});   // not yet a drag
    EXPECT_EQ(Take(), V{});

    Press({1360, 540}, 7);                     // a second finger on B, moved and lifted
    MoveTo({1300, 600}, 7);
    Release({1300, 600}, 7);
    EXPECT_EQ(Take(), V{});

    MoveTo({1360, 540});                       // onto B: the drag stays with A
    EXPECT_EQ(Take(), (V{"A:begin", "A:drag"}));
    EXPECT_EQ(a->last.delta, (Vec2{400 - kDragThreshold + 1, 0}));
    Push(PointerEvent::Kind::Down, {100, 100}, 8);   // another finger during the drag
    Push(PointerEvent::Kind::Move, {200, 100}, 8);
    Push(PointerEvent::Kind::Move, {1400, 560}, 0);
    Frames(1);
    EXPECT_EQ(Take(), (V{"A:drag"}));
    EXPECT_EQ(a->last.position, (Vec2{1400, 560}));
    EXPECT_EQ(a->last.pressPosition, (Vec2{960, 540}));

    Release({1400, 560});                      // over B: released and ended, not clicked
    EXPECT_EQ(Take(), (V{"A:release", "A:end"}));
    EXPECT_TRUE(a->last.dragging);
}

TEST_F(PointerEventsTest, AButtonClicksOnAReleaseOverItselfOrWhatIsInsideIt) {
    AddBox("Under", {0, 0, 0}, {5, 5})->Add<EventLog>(&events);
    Node* btn = AddImage(canvas, "Button", {0, 0}, {200, 100});
    int clicks = 0;
    btn->Add<Button>()->onClick.AddListener([&] { ++clicks; });
    AddImage(btn, "Icon", {0, 0}, {50, 50});
    AddImage(canvas, "Other", {400, 0}, {100, 100});

    const Vec2 icon{960, 540}, edge{1050, 580}, other{1360, 540};
    struct Case {
        const char* what;
        std::vector<Vec2> path;   // press at the first point, move through the rest, release at the last
        bool cancel;
        int clicks;
    };
    const Case cases[] = {
        {"on the icon", {icon}, false, 1},
        {"from the edge to the icon", {edge, icon}, false, 1},
        {"away and back", {edge, other, icon}, false, 1},
        {"released elsewhere", {icon, other}, false, 0},
        {"pressed elsewhere", {other, icon}, false, 0},
        {"cancelled", {icon}, true, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        Press(c.path.front());
        for (std::size_t i = 1; i < c.path.size(); ++i) MoveTo(c.path[i]);
        Push(c.cancel ? PointerEvent::Kind::Cancel : PointerEvent::Kind::Up, c.path.back(), 0);
        Frames(1);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
    EXPECT_EQ(Take(), V{});   // the world under the button never got a press
}

TEST_F(PointerEventsTest, AButtonDoesNotClickWhileItOrAGroupAboveItIsNotInteractable) {
    Node* panel = AddImage(canvas, "Panel", {0, 0}, {600, 600});
    auto* group = panel->Add<UIGroup>();
    Node* btn = AddImage(panel, "Button", {0, 0}, {200, 100});
    auto* button = btn->Add<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    group->SetInteractable(false);
    Tap({960, 540});
    EXPECT_EQ(clicks, 0);
    group->SetInteractable(true);
    group->SetAlpha(0);                        // faded out: still takes the tap
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, WorldCollidersGetThePressAtOnceUnlessSwitchedOff) {
    Node* box = AddBox("Box", {2, 1, 0}, {1, 1});
    box->Add<EventLog>(&events);
    Press({1160, 640});
    EXPECT_EQ(Take(), (V{"Box:press"}));
    Release({1160, 640});
    EXPECT_EQ(Take(), (V{"Box:release", "Box:click"}));
    box->Get<BoxCollider2D>()->SetEnabled(false);
    Tap({1160, 640});
    EXPECT_EQ(Take(), V{});
}

// Records the polling state in every frame's update.
class Poller : public Component {
public:
    std::vector<std::pair<bool, Vec2>> seen;
    void OnUpdate() override { seen.emplace_back(PointerWentDown(), PointerPosition()); }
};

TEST_F(PointerEventsTest, PollingFollowsThePrimaryPointer) {
    auto* poll = scene->AddRoot("Poller")->Add<Poller>();
    Frames(1);                                 // the poller starts
    Press({100, 200});
    MoveTo({150, 250});
    Press({900, 900}, 3);                      // a second finger neither goes down nor moves the pointer
    Release({160, 260});
    MoveTo({300, 300}, 3);                     // still down after the first is lifted: still not the pointer
    Press({300, 300}, 3);
    Release({300, 300}, 3);
    Press({400, 400}, 4);                      // after all are up, the next one leads
    using P = std::pair<bool, Vec2>;
    EXPECT_EQ(poll->seen, (std::vector<P>{{false, {}}, {true, {100, 200}}, {false, {150, 250}}, {false, {150, 250}},
                                          {false, {160, 260}}, {false, {160, 260}}, {false, {160, 260}},
                                          {false, {160, 260}}, {true, {400, 400}}}));
}

TEST_F(PointerEventsTest, WithoutAHitTesterPressesLandOnNothingAndOneErrorSaysWhy) {
    AddImage(canvas, "A", {0, 0}, {200, 200})->Add<EventLog>(&events);
    engine->Provide<HitTester>(nullptr);   // as if the drawing layer were not installed
    Tap({960, 540});
    Tap({960, 540});
    EXPECT_EQ(Take(), V{});
    EXPECT_TRUE(PointerPosition() == (Vec2{960, 540}));   // polling still follows the pointer
    ASSERT_EQ(engine->log.Errors().size(), 1u);
    EXPECT_NE(engine->log.Errors()[0].find("InstallDrawing"), std::string::npos) << engine->log.Errors()[0];
}

}  // namespace
}  // namespace zuno::test
