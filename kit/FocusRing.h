// The keyboard and switch highlight's ring, drawn in the game's style: a rounded band of the
// palette's sun (#FFD166) with a lighter line along it, between two dark outlines (#2B2D42),
// 28 logical pixels thick in all, around a rectangle on the screen and 12 pixels clear of
// it, so that it never covers what it marks. One small picture made in code (no file to
// fetch), drawn in nine pieces: the four corners as they are, the sides stretched.
// Depends on the draw list's items and textures.
#pragma once

#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/DrawList.h"

namespace zuno {

class FocusRing {
public:
    static constexpr float kGap = 12;         // logical pixels between the marked rectangle and the ring
    static constexpr float kThickness = 28;   // logical pixels: outline 6, sun 16, outline 6
    static constexpr int kCorner = 40;        // picture pixels of one corner piece: the gap and the band

    // Appends the ring around `marked` (logical pixels, origin bottom-left) to `out`.
    void Add(const Rect& marked, std::vector<DrawItem>& out);

private:
    std::shared_ptr<Texture> picture_;        // made on first use
};

}  // namespace zuno
