// Fitting the 1920 x 1080 logical screen into a window of any size: scaled to fit,
// centred, the rest left as bars. Converts window pixels to logical pixels (origin
// bottom-left, y up) and back. Plain arithmetic: shared by the desktop and web backends.
#pragma once

#include "platform/math/Math.h"

namespace zuno {

constexpr float kLogicalWidth = 1920;
constexpr float kLogicalHeight = 1080;

struct Letterbox {
    float scale = 1;      // output pixels per logical pixel
    float offsetX = 0;    // output pixels of the left bar
    float offsetY = 0;    // output pixels of the top bar

    static Letterbox Fit(float outputWidth, float outputHeight);
    // An output pixel (origin top-left, y down) as a logical point.
    Vec2 ToLogical(float x, float y) const;
    // A logical point as an output pixel.
    Vec2 ToOutput(Vec2 logical) const;
};

}  // namespace zuno
