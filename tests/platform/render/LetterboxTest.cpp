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

// A wider or taller window shows the scene around the frame, as far as the art reaches.
TEST(LetterboxTest, AWiderOrTallerScreenShowsMoreAroundTheFrameAsFarAsTheArtReaches) {
    struct Case {
        const char* name;
        float w, h;
        Rect shown;        // logical
        Rect output;       // output pixels that show the scene; the rest are bars
    };
    const Case cases[] = {
        {"16:9", 1920, 1080, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
        {"19.5:9 phone", 2340, 1080, {-210, 0, 2340, 1080}, {0, 0, 2340, 1080}},
        {"20:9 phone", 2400, 1080, {-240, 0, 2400, 1080}, {0, 0, 2400, 1080}},
        {"21:9: bars past the art", 2520, 1080, {-240, 0, 2400, 1080}, {60, 0, 2400, 1080}},
        {"4:3 tablet", 1024, 768, {0, -180, 1920, 1440}, {0, 0, 1024, 768}},
        {"square: bars past the art", 960, 960, {0, -180, 1920, 1440}, {0, 120, 960, 720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Letterbox l = Letterbox::Fit(c.w, c.h);
        EXPECT_NEAR(l.shown.x, c.shown.x, 1e-2);
        EXPECT_NEAR(l.shown.y, c.shown.y, 1e-2);
        EXPECT_NEAR(l.shown.w, c.shown.w, 1e-2);
        EXPECT_NEAR(l.shown.h, c.shown.h, 1e-2);
        const Rect o = l.ShownOutput();
        EXPECT_NEAR(o.x, c.output.x, 1e-2);
        EXPECT_NEAR(o.y, c.output.y, 1e-2);
        EXPECT_NEAR(o.w, c.output.w, 1e-2);
        EXPECT_NEAR(o.h, c.output.h, 1e-2);
    }
    EXPECT_EQ(Letterbox::PictureSize(19.5f / 9), (Vec2{2340, 1080}));
    EXPECT_EQ(Letterbox::PictureSize(16.0f / 9), (Vec2{1920, 1080}));
    EXPECT_EQ(Letterbox::PictureSize(4.0f / 3), (Vec2{1920, 1440}));
    EXPECT_EQ(Letterbox::PictureSize(3), (Vec2{2400, 1080}));
}

}  // namespace
}  // namespace zuno
