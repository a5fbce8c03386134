/*
 * Checks that a Clickable fires its listeners on the press, and that SetEnable silences and
 * revives it by switching the collider on the same node.
 */
#include <gtest/gtest.h>

#include "core/Clickable.h"
#include "platform/world/BoxCollider2D.h"
#include "tests/support/CoreFixture.h"

namespace zuno::test {
namespace {

class ClickableTest : public CoreFixture {
protected:
    ClickableTest() {
        // The 2 x 2 box spans -1 to 1 on both axes, so (0.5, 0.5) hits it and (3, 0) misses.
        door = AddBox("Door", {0, 0, 0}, {2, 2})->Add<Clickable>();
        door->onClick.AddListener([this] { ++clicks; });
    }
    Clickable* door = nullptr;
    int clicks = 0;
};

TEST_F(ClickableTest, APressClicksAtOnceAndASwitchedOffTargetIsDeafUntilSwitchedOn) {
    Press(ScreenOf({0.5f, 0.5f}));
    EXPECT_EQ(clicks, 1);                      // the press itself, before any release
    Release(ScreenOf({0.5f, 0.5f}));
    EXPECT_EQ(clicks, 1);

    door->SetEnable(false);
    EXPECT_FALSE(door->GetNode().Get<BoxCollider2D>()->enabled);
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, 1);

    door->SetEnable(true);                     // the listener stayed
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, 2);
    Tap(ScreenOf({3, 0}));                     // beside the collider
    EXPECT_EQ(clicks, 2);
}

TEST_F(ClickableTest, SwitchingATargetWithoutAColliderIsReported) {
    auto* bare = scene->AddRoot("Bare")->Add<Clickable>();
    bare->SetEnable(false);
    ASSERT_EQ(Errors().size(), 1u);
    // With no collider there is nothing to switch, so the call logs one error with the node's
    // path.
    EXPECT_EQ(Errors()[0], "Clickable on /Bare: the node has no BoxCollider2D to switch");
}

}  // namespace
}  // namespace zuno::test
