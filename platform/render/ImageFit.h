// Scaling a decoded picture down to the most it may keep (ImageFit), keeping its shape: each
// pixel of the result is the average of the pixels it covers, weighted by their alpha, so a
// transparent border does not darken the edge. Never scales up.
// Depends on the stb resizer (compiled into ImageFit.cpp).
#pragma once

#include <cstdint>

#include "platform/render/ImageDecode.h"

namespace zuno {

// True when a picture of w x h pixels needs no scaling for `fit`.
bool Fits(int w, int h, const ImageFit& fit);
// The RGBA picture at `rgba` (w x h, rows top first) into `out`, scaled down to `fit` when it
// is larger (width, height and pixels of `out` set; its source size left as it is).
void FitPicture(const std::uint8_t* rgba, int w, int h, const ImageFit& fit, DecodedPixels& out);

}  // namespace zuno
