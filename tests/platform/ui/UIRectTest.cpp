#include <gtest/gtest.h>

#include "tests/platform/ui/UiFixture.h"

namespace zuno::test {
namespace {

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

void ExpectNear(Vec2 a, Vec2 b) { ExpectNear(Vec3{a, 0}, Vec3{b, 0}); }

using UIRectTest = UiFixture;

TEST_F(UIRectTest, CanvasPixelsWorldUnitsAndScreenPixelsMeetThroughTheCamera) {
    Node* cam = AddCamera({3, 2, -10});
    // A canvas under a moved, scaled node still lives in camera space.
    Node* holder = scene->AddRoot("Holder");
    holder->SetLocalPosition({50, 50, 0});
    holder->SetLocalScale({3, 3, 3});
    Node* canvas = AddCanvas("Canvas", 0, holder);
    Node* item = AddImage(canvas, "Item", {100, 0}, {50, 50});

    ExpectNear(item->Position(), {4, 2, kCanvasPlaneZ});   // one world unit right of the camera
    Camera* c = cam->Get<Camera>();
    ExpectNear(c->WorldToScreen(item->Position()), {1060, 540, 100});
    ExpectNear(c->ScreenToWorld({1060, 540, 0}), {4, 2, -10});
    ExpectNear(c->ScreenToWorld({0, 0, 10}), {3 - 9.6f, 2 - 5.4f, 0});

    // The canvas follows the camera at once, with no frame in between.
    cam->SetLocalPosition({-5, 2, -10});
    ExpectNear(item->Position(), {-4, 2, kCanvasPlaneZ});
    ExpectNear(c->WorldToScreen(item->Position()).xy(), {1060, 540});
}

TEST_F(UIRectTest, AnchoredPositionStaysTheNodesLocalPositionFromTheAnchors) {
    AddCamera();
    Node* canvas = AddCanvas("Canvas");
    Node* panel = AddImage(canvas, "Panel", {0, 0}, {400, 200});   // corners at (-200, -100) .. (200, 100) px
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, sizeOffset, anchored;
        Rect expected;   // the child's rectangle in the panel's canvas pixels
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {10, 0}, {-10, -10, 40, 20}},
        {{0, 0}, {0, 0}, {0, 0}, {40, 20}, {10, 20}, {-190, -80, 40, 20}},
        {{1, 1}, {1, 1}, {1, 1}, {40, 20}, {-5, -5}, {155, 75, 40, 20}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {-190, -90, 380, 180}},
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 5}, {-200, -95, 400, 30}},
    };
    for (const Case& c : cases) {
        Node* child = panel->AddChild("Child");
        auto* r = child->Add<UIRect>();
        r->SetAnchors(c.anchorMin, c.anchorMax);
        r->SetPivot(c.pivot);
        r->SetSizeOffset(c.sizeOffset);
        r->SetAnchoredPosition(c.anchored);
        Vec3 corners[4];
        r->WorldCorners(corners);
        // Canvas pixels of the panel are hundredths of world units around the camera.
        ExpectNear(corners[0].xy(), Vec2{c.expected.x, c.expected.y} * 0.01f);
        ExpectNear(corners[2].xy(), Vec2{c.expected.x + c.expected.w, c.expected.y + c.expected.h} * 0.01f);

        // Moving the node in the world moves its anchored position with it, and back.
        child->SetPosition(child->Position() + Vec3{1, -0.5f, 0});
        ExpectNear(r->AnchoredPosition(), c.anchored + Vec2{100, -50});
        r->SetAnchoredY(c.anchored.y);
        ExpectNear(r->AnchoredPosition(), c.anchored + Vec2{100, 0});
        child->SetActive(false);
    }
}

TEST_F(UIRectTest, ResizingARectangleKeepsTheAnchoredPositionsInsideIt) {
    AddCamera();
    Node* canvas = AddCanvas("Canvas");
    Node* panel = AddImage(canvas, "Panel", {0, 0}, {400, 200});
    Node* corner = panel->AddChild("Corner");
    auto* r = corner->Add<UIRect>();
    r->SetAnchors({1, 1}, {1, 1});
    r->SetAnchoredPosition({-10, -10});

    panel->Get<UIRect>()->SetSizeOffset({600, 300});
    ExpectNear(r->AnchoredPosition(), {-10, -10});
    ExpectNear(corner->Position().xy(), Vec2{290, 140} * 0.01f);
    panel->Get<UIRect>()->SetSize({100, 100});
    ExpectNear(panel->Get<UIRect>()->SizeOffset(), {100, 100});
}

TEST_F(UIRectTest, ScreenPointsBecomeLocalPointsOfTurnedAndScaledRectangles) {
    AddCamera();
    Node* canvas = AddCanvas("Canvas");
    Node* item = AddImage(canvas, "Item", {0, 0}, {100, 40});
    item->SetLocalEuler({0, 0, 90});
    item->SetLocalScale({2, 2, 1});
    auto* r = item->Get<UIRect>();

    Vec2 local;
    ASSERT_TRUE(r->ScreenToLocalPoint({960, 1000}, local));   // 460 px up the screen
    ExpectNear(local, {230, 0});                                   // along the turned x axis, at scale 2
    EXPECT_TRUE(r->ContainsScreenPoint({960, 640}));
    EXPECT_FALSE(r->ContainsScreenPoint({1010, 540}));             // 50 px right: beyond the 40 px height x 2 / 2

    item->SetLocalEuler({0, 90, 0});                               // seen edge-on
    EXPECT_FALSE(r->ScreenToLocalPoint({960, 540}, local));
}

}  // namespace
}  // namespace zuno::test
