#include <gtest/gtest.h>

#include "platform/screen/HitTest.h"
#include "tests/platform/ui/UiFixture.h"

namespace zuno::test {
namespace {

using HitTestTest = UiFixture;

// World point (x, y) on the screen with the camera at the origin.
Vec2 Screen(float x, float y) { return {960 + 100 * x, 540 + 100 * y}; }

TEST_F(HitTestTest, WhatIsDrawnOnTopTakesThePress) {
    AddCamera();
    AddBox("High", {1, 0, 0}, {2, 2}, 5);          // made first, drawn over Low by its order
    AddBox("Low", {0, 0, 0}, {4, 4}, 0);
    AddBox("Later", {-1, 0, 0}, {1, 1}, 0);        // same order as Low, later in the tree
    AddBox("Off", {0, 0, 0}, {4, 4}, 9)->Get<BoxCollider2D>()->SetEnabled(false);

    Node* top = AddCanvas("Top", 2);               // made first, drawn over Bottom by its order
    Node* bottom = AddCanvas("Bottom", 1);
    AddImage(bottom, "Wide", {500, 0}, {200, 200});
    AddImage(bottom, "OverWorld", {-150, 0}, {50, 50});
    AddImage(top, "First", {500, 0}, {100, 100});
    AddImage(top, "Second", {520, 0}, {100, 100});
    AddImage(top, "Glass", {500, 0}, {400, 400})->Get<Image>()->SetCatchesInput(false);
    Node* blocker = top->AddChild("Blocker");
    auto* full = blocker->Add<UIRect>();
    full->SetAnchors({0, 0}, {1, 1});
    full->SetSizeOffset({0, 0});
    blocker->Add<Image>();
    blocker->SetActive(false);

    struct Case {
        Vec2 at;
        const char* expected;   // nullptr: nothing
    };
    const Case cases[] = {
        {Screen(1.5f, 0), "High"},       {Screen(-1.8f, 1.8f), "Low"},   {Screen(-1, 0), "Later"},
        {Screen(-1.5f, 0), "OverWorld"}, {{1420, 540}, "First"},         {{1500, 540}, "Second"},
        {{1550, 540}, "Wide"},           {{1580, 540}, nullptr},         {Screen(3, 3), nullptr},
    };
    for (const Case& c : cases) {
        Node* hit = HitTest(*engine, c.at);
        EXPECT_EQ(hit ? hit->Name() : "nothing", c.expected ? c.expected : "nothing") << c.at.x << "," << c.at.y;
    }

    blocker->SetActive(true);
    for (const Case& c : cases) EXPECT_EQ(HitTest(*engine, c.at), blocker);
}

// A wide screen shows the scene past the frame's sides, but a press there lands on nothing,
// even on a picture that reaches out that far.
TEST_F(HitTestTest, APressOutsideTheSafeFrameLandsOnNothing) {
    AddCamera();
    AddBox("Wide", {0, 0, 0}, {30, 2}, 0);                  // 3000 logical pixels across
    Node* canvas = AddCanvas("Canvas", 1);
    AddImage(canvas, "Band", {0, 300}, {2400, 100});
    const Vec2 inside[] = {{0, 540}, {1920, 540}, {960, 850}};
    const Vec2 outside[] = {{-1, 540}, {1921, 540}, {-200, 850}, {2100, 850}, {960, -1}, {960, 1081}};
    for (Vec2 at : inside) EXPECT_NE(HitTest(*engine, at), nullptr) << at.x << "," << at.y;
    for (Vec2 at : outside) EXPECT_EQ(HitTest(*engine, at), nullptr) << at.x << "," << at.y;
}

}  // namespace
}  // namespace zuno::test
