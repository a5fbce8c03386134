/*
 * Checks LocateOnScreen, which gives a node's centre in screen pixels, tells whether it shows, and
 * returns whether it had a collider or sprite to measure. One scene holds a node for each
 * situation, and a table compares the three results.
 */
#include <gtest/gtest.h>

#include "platform/screen/ScreenLocator.h"
#include "tests/platform/ui/UiFixture.h"

namespace zuno::test {
namespace {

using ScreenLocatorTest = UiFixture;

TEST_F(ScreenLocatorTest, FindsTheCentreOfAColliderOrASpriteAndTellsWhetherItShows) {
    AddCamera({1, 0, -10});
    Node* box = AddBox("Box", {3, 1, 0}, {1, 1});
    box->Get<BoxCollider2D>()->offset = {0.5f, 0};
    Node* art = scene->AddRoot("Art");
    art->SetLocalPosition({-2, 0, 0});
    auto* sprite = art->Add<WorldSprite>();
    auto tex = std::make_shared<Texture>(2, 1, std::vector<std::uint8_t>(8, 255));
    sprite->sprite = std::make_shared<Sprite>(tex, Rect{0, 0, 2, 1}, Vec2{0, 0}, 1.0f);   // 2 x 1 from its corner
    Node* far = AddBox("Far", {30, 0, 0}, {1, 1});
    Node* off = AddBox("Off", {0, 0, 0}, {1, 1});
    off->SetActive(false);
    Node* bare = scene->AddRoot("Bare");
    bare->SetLocalPosition({1, 2, 0});

    struct Case {
        Node* node;
        bool found, visible;
        Vec2 centre;
    };
    // The camera stands at x = 1, so a world x lands at 960 + 100 * (x - 1). The box's centre is 3
    // + 0.5, giving 1210. Off-screen and inactive nodes are still located, only not visible.
    const Case cases[] = {
        {box, true, true, {1210, 640}},    // the collider's centre, offset included
        {art, true, true, {760, 590}},     // the sprite's centre, not its pivot
        {far, true, false, {3860, 540}},
        {off, true, false, {860, 540}},
        {bare, false, true, {960, 740}},   // no picture: its world position, projected
    };
    for (const Case& c : cases) {
        Vec2 at;
        // Starts as true, so the call itself must clear it for Far and Off.
        bool visible = true;
        EXPECT_EQ(LocateOnScreen(*engine, *c.node, at, visible), c.found) << c.node->Name();
        EXPECT_EQ(visible, c.visible) << c.node->Name();
        EXPECT_NEAR(at.x, c.centre.x, 1e-3f) << c.node->Name();
        EXPECT_NEAR(at.y, c.centre.y, 1e-3f) << c.node->Name();
    }
    sprite->flipX = true;
    Vec2 at;
    bool visible = false;
    LocateOnScreen(*engine, *art, at, visible);
    // The flip turns the sprite about its pivot at its corner, moving the centre from x = -1 to x
    // = -3: 960 - 400 = 560.
    EXPECT_NEAR(at.x, 560, 1e-3f);
}

}  // namespace
}  // namespace zuno::test
