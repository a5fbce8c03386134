// Fitting the 1920 x 1080 logical screen into a window of any size. The logical screen is
// the safe frame: scaled to fit and centred, it keeps its coordinates on every screen, and
// everything a child touches lies inside it. A wider or taller window shows more of the
// scene around it (logical x below 0 or above 1920, y below 0 or above 1080), up to the
// widest and tallest screens the art is drawn for (20:9 and 4:3 around the same centre);
// what lies beyond that is left as bars. Converts window pixels to logical pixels (origin
// bottom-left, y up) and back. Plain arithmetic: shared by the desktop and web backends.
#pragma once

#include "platform/math/Math.h"

namespace zuno {

constexpr float kLogicalWidth = 1920;
constexpr float kLogicalHeight = 1080;
// The most a screen shows around the frame, in logical pixels: as wide as a 20:9 phone and
// as tall as a 4:3 tablet. The backgrounds are drawn this large.
constexpr float kWidestWidth = 2400;
constexpr float kTallestHeight = 1440;

struct Letterbox {
    float scale = 1;      // output pixels per logical pixel
    float offsetX = 0;    // output pixels left of the frame
    float offsetY = 0;    // output pixels above the frame
    Rect shown{0, 0, kLogicalWidth, kLogicalHeight};   // logical pixels: what the output shows

    static Letterbox Fit(float outputWidth, float outputHeight);
    // An output pixel (origin top-left, y down) as a logical point.
    Vec2 ToLogical(float x, float y) const;
    // A logical point as an output pixel.
    Vec2 ToOutput(Vec2 logical) const;
    // The output pixels that show the scene (origin top-left, y down): the rest are bars.
    Rect ShownOutput() const;
    // The output size in pixels of a picture of the frame at one output pixel per logical
    // pixel on a screen of `aspect` (width / height), as far as the art reaches.
    static Vec2 PictureSize(float aspect);
};

}  // namespace zuno
