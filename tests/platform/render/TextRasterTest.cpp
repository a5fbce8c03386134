/*
 * Renders short texts with the default font and checks the texture's size, ink and caching, then
 * that a font path which does not exist gives an error and null textures.
 */
#include <gtest/gtest.h>

#include "platform/render/TextRaster.h"

namespace zuno {
namespace {

TEST(TextRasterTest, DrawsTextAsWhiteGlyphsOnTransparentAndCachesIt) {
    TextRaster raster(DefaultFontFile());
    ASSERT_TRUE(raster.Ok()) << raster.Error();
    auto t = raster.Render("FPS: 60", 32);
    ASSERT_TRUE(t);
    EXPECT_GT(t->Width(), 60);
    EXPECT_GE(t->Height(), 32);
    int inked = 0;
    // Starts at 3 and steps by 4 to read only alpha.
    for (std::size_t i = 3; i < t->Pixels().size(); i += 4) inked += t->Pixels()[i] > 128;
    EXPECT_GT(inked, 100);
    // Compares pointers: the same texture, not an equal one.
    EXPECT_EQ(raster.Render("FPS: 60", 32), t);
    EXPECT_FALSE(raster.Render("x", 0));
}

TEST(TextRasterTest, AMissingFontIsReportedNotFatal) {
    TextRaster raster("/nonexistent/font.ttf");
    EXPECT_FALSE(raster.Ok());
    EXPECT_NE(raster.Error().find("/nonexistent/font.ttf"), std::string::npos);
    EXPECT_FALSE(raster.Render("hi", 20));
}

}  // namespace
}  // namespace zuno
