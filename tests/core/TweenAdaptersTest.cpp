/*
 * Runs one tween after another on a single node that carries every component involved, and reads
 * all five values after each. Since nothing is reset in between, a row expects its own new value
 * plus whatever the earlier rows left, which exposes a tween that writes a neighbour's property.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/audio/AudioTweens.h"
#include "platform/ui/UiTweens.h"
#include "tests/support/CoreFixture.h"

namespace zuno::test {
namespace {

class TweenAdaptersTest : public CoreFixture {};

// Each adapter moves its own property, and only that one, to the end value.
TEST_F(TweenAdaptersTest, EachTweenWritesItsOwnProperty) {
    Node* canvas = AddCanvas("Canvas");
    Node* n = AddImage(canvas, "Picture", {10, 20}, {100, 100});
    auto* rect = n->Get<UIRect>();
    auto* image = n->Get<Image>();
    auto* group = n->Add<UIGroup>();
    auto* source = n->Add<AudioSource>();
    struct Case {
        const char* name;
        std::function<void()> start;
        std::vector<float> expected;                // anchored x, y, image alpha, group alpha, volume
    };
    // Order matters: "anchored x" expects y = 7 because the first row put it there. A new row must
    // repeat the values of the row above it, except for the one it moves.
    const Case cases[] = {
        {"anchored position", [=] { Tweens::AnchorPos(*rect, {-5, 7}, 0.5f); }, {-5, 7, 1, 1, 1}},
        {"anchored x", [=] { Tweens::AnchorPosX(*rect, 40, 0.5f); }, {40, 7, 1, 1, 1}},
        {"anchored y", [=] { Tweens::AnchorPosY(*rect, -30, 0.5f); }, {40, -30, 1, 1, 1}},
        {"image alpha", [=] { Tweens::Fade(*image, 0.25f, 0.5f); }, {40, -30, 0.25f, 1, 1}},
        {"group alpha", [=] { Tweens::Fade(*group, 0.5f, 0.5f); }, {40, -30, 0.25f, 0.5f, 1}},
        {"audio volume", [=] { Tweens::Fade(*source, 0.1f, 0.5f); }, {40, -30, 0.25f, 0.5f, 0.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.start();
        // As long as the tween itself, so it has ended before the next one starts.
        RunFor(0.5);
        const std::vector<float> got{rect->AnchoredX(), rect->AnchoredY(), image->Alpha(), group->Alpha(),
                                     source->Volume()};
        // The values pair up by index, so each row needs all five, in the order of got.
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], c.expected[i]) << "value " << i;
    }
    EXPECT_TRUE(Events("volume").empty());   // a volume fade writes no trace lines
}

}  // namespace
}  // namespace zuno::test
