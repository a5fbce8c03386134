// The highlight's ring never covers what it marks and is thick enough to see from a metre:
// no piece reaches into the marked rectangle, and the band of opaque pixels across a side is
// at least 12 logical pixels, clear of the rectangle by the gap.
#include <gtest/gtest.h>

#include <vector>

#include "kit/FocusRing.h"
#include "platform/render/Texture.h"

namespace zuno {
namespace {

TEST(FocusRing, LiesOutsideWhatItMarksAndIsThick) {
    FocusRing ring;
    for (const Rect marked : {Rect{100, 200, 300, 150}, Rect{900, 500, 35, 35}, Rect{0, 0, 1920, 140}}) {
        std::vector<DrawItem> items;
        ring.Add(marked, items);
        ASSERT_EQ(items.size(), 8u);
        for (const DrawItem& d : items) {
            const float x0 = d.corners[0].x, y0 = d.corners[0].y, x1 = d.corners[2].x, y1 = d.corners[2].y;
            EXPECT_TRUE(x1 <= marked.x || x0 >= marked.x + marked.w || y1 <= marked.y || y0 >= marked.y + marked.h)
                << x0 << "," << y0 << " " << x1 << "," << y1;
        }
    }
    // Across the left side's strip (one pixel of the picture, stretched): its opaque run.
    std::vector<DrawItem> items;
    ring.Add({500, 500, 400, 400}, items);
    const DrawItem& side = items[3];   // the middle row's left piece
    ASSERT_EQ(side.source.w, static_cast<float>(FocusRing::kCorner));
    const auto px = side.texture->Pixels();
    const int width = side.texture->Width();
    const int row = width / 2;
    int opaque = 0, lastSeen = 0;
    for (int x = 0; x < FocusRing::kCorner; ++x)
        if (px[static_cast<std::size_t>((row * width + x) * 4 + 3)] > 200) {
            ++opaque;
            lastSeen = x;
        }
    EXPECT_GE(opaque, 12);
    EXPECT_LE(lastSeen, FocusRing::kCorner - FocusRing::kGap);   // the gap inside it is clear
    EXPECT_GE(side.corners[1].x - side.corners[0].x, FocusRing::kThickness);
}

}  // namespace
}  // namespace zuno
