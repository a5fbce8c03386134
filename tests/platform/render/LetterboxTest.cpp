#include <gtest/gtest.h>

#include "platform/render/Letterbox.h"

namespace zuno {
namespace {

TEST(LetterboxTest, FitsTheLogicalScreenAndMapsPointsBothWays) {
    struct Case {
        float w, h, scale, offX, offY;
    };
    const Case cases[] = {
        {1920, 1080, 1, 0, 0},
        {3840, 2160, 2, 0, 0},        // a high-density display: sharp, not blurred
        {1000, 1000, 1000 / 1920.0f, 0, (1000 - 1080 * (1000 / 1920.0f)) / 2},   // bars top and bottom
        {2400, 1080, 1, 240, 0},      // bars left and right
    };
    for (const Case& c : cases) {
        const Letterbox l = Letterbox::Fit(c.w, c.h);
        EXPECT_FLOAT_EQ(l.scale, c.scale);
        EXPECT_NEAR(l.offsetX, c.offX, 1e-3);
        EXPECT_NEAR(l.offsetY, c.offY, 1e-3);
        // The window's top-left corner of the picture is logical (0, 1080).
        const Vec2 corner = l.ToLogical(c.offX, c.offY);
        EXPECT_NEAR(corner.x, 0, 1e-3);
        EXPECT_NEAR(corner.y, 1080, 1e-3);
        const Vec2 back = l.ToOutput(l.ToLogical(c.w / 3, c.h / 5));
        EXPECT_NEAR(back.x, c.w / 3, 1e-3);
        EXPECT_NEAR(back.y, c.h / 5, 1e-3);
    }
}

}  // namespace
}  // namespace zuno
