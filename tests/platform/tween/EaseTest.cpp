/*
 * Checks the easing curves three ways: as plain functions against a table of hand-computed values,
 * as names read from and written to JSON, and through live tweens stepped by the fixture's frames.
 * The table drives the first test, and the enum's own name list is compared with it, so a curve
 * added to the enum without a row fails. The tween tests then show that a curve's shape has no
 * effect on the final value, and that the system-wide default applies to tweens that name no ease.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/content/Fields.h"
#include "platform/tween/Ease.h"
#include "tests/platform/tween/TweenFixture.h"

namespace zuno::test {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;   // the curve's value at t
};

// Midpoints of the standard curves, worked out by hand from their definitions.
const EaseCase kMidpoints[] = {
    {Ease::Linear, 0.5f, 0.5f},
    {Ease::InSine, 0.5f, 0.2928932f}, {Ease::OutSine, 0.5f, 0.7071068f}, {Ease::InOutSine, 0.5f, 0.5f},
    {Ease::InQuad, 0.5f, 0.25f}, {Ease::OutQuad, 0.5f, 0.75f}, {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutCubic, 0.5f, 0.875f}, {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f}, {Ease::OutQuart, 0.5f, 0.9375f}, {Ease::InOutQuart, 0.75f, 0.96875f},
    {Ease::InQuint, 0.5f, 0.03125f}, {Ease::OutQuint, 0.5f, 0.96875f}, {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f}, {Ease::OutExpo, 0.5f, 0.96875f}, {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.1339746f}, {Ease::OutCirc, 0.5f, 0.8660254f}, {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InOutBack, 0.5f, 0.5f},
    {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InOutElastic, 0.5f, 0.5f},
    {Ease::InBounce, 0.5f, 0.234375f}, {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InOutBounce, 0.25f, 0.1171875f},
    {Ease::Flash, 0.0625f, 0.0227113f},   // a quarter of the first burst: 1/16 - 1/(8 pi)
    {Ease::Flash, 0.5f, 0.5f},            // between two bursts, on the straight line
    {Ease::Default, 0.5f, 0.75f},         // evaluated as OutQuad
};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndPassesItsMidpoint) {
    for (const EaseCase& c : kMidpoints) {
        SCOPED_TRACE(Codec<Ease>::Dump(c.ease).get<std::string>());
        EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
        // The ends are compared exactly but the middle only within 2e-6, because the expected
        // values are decimals rounded to about seven digits.
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 2e-6f);
    }
    for (auto& [ease, name] : EnumNames<Ease>::List())   // every curve has a row
        EXPECT_TRUE(std::any_of(std::begin(kMidpoints), std::end(kMidpoints),
                                [e = ease](const EaseCase& c) { return c.ease == e; }))
            << name;
}

// The search text holds the start of the list of choices, so this also fixes the order Default,
// Linear, InSine in the message.
TEST(EaseTest, SceneFilesNameEasesAndABadNameListsTheChoices) {
    Scene s("S");
    Assets assets;
    LoadContext ctx(s, assets);
    Ease e = Ease::Linear;
    std::string error;
    ASSERT_TRUE(Codec<Ease>::Load(e, Json("OutQuint"), ctx, error));
    EXPECT_EQ(e, Ease::OutQuint);
    EXPECT_FALSE(Codec<Ease>::Load(e, Json("Wobbly"), ctx, error));
    EXPECT_NE(error.find("\"Wobbly\" is not one of: Default Linear InSine"), std::string::npos) << error;
    EXPECT_EQ(Codec<Ease>::Dump(Ease::Flash), "Flash");
}

class EaseTweenTest : public TweenTest {};

// Neither 0.1 nor 0.7 is exact in binary, so start plus span could miss the target by a rounding
// step; the exact comparison demands the target itself. The 0.4 s run outlasts the 0.37 s tween.
TEST_F(EaseTweenTest, ATweenOnEveryCurveEndsExactlyOnItsTarget) {
    for (auto& [ease, name] : EnumNames<Ease>::List()) {
        SCOPED_TRACE(name);
        node->SetPosition({0.1f, 0, 0});
        Tweens::MoveX(*node, 0.7f, 0.37f).SetEase(ease);
        RunFor(0.4);
        EXPECT_EQ(node->Position().x, 0.7f);
    }
}

// Halfway through, Linear gives 0.5 where OutQuad would give 0.75, so both checks fail if either
// tween keeps the old default.
TEST_F(EaseTweenTest, TheDefaultEaseIsOneSettingForEveryTweenThatNamesNone) {
    EXPECT_EQ(tweens.DefaultEase(), Ease::OutQuad);
    tweens.SetDefaultEase(Ease::Linear);
    Tweens::MoveX(*node, 1.0f, 1.0f);                               // names no ease
    Tweens::MoveY(*node, 1.0f, 1.0f).SetEase(Ease::Default);        // names the default
    RunFor(0.5);
    EXPECT_NEAR(node->Position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(node->Position().y, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace zuno::test
