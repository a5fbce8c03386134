/*
 * Shrinks RGBA pixels with the stb resizer; one size test decides between a plain copy and
 * resampling.
 */
#include "platform/render/ImageFit.h"

#include <algorithm>
#include <cmath>

// The resizer's implementation lives in this one file, private to it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>
#pragma GCC diagnostic pop

namespace zuno {

// A limit of zero or less on either side means no fit, so FitPicture's clamps below have an upper
// bound of at least 1.
bool Fits(int w, int h, const ImageFit& fit) {
    return fit.width <= 0 || fit.height <= 0 || (w <= fit.width && h <= fit.height);
}

void FitPicture(const std::uint8_t* rgba, int w, int h, const ImageFit& fit, DecodedPixels& out) {
    if (Fits(w, h, fit)) {
        out.width = w;
        out.height = h;
        out.rgba.assign(rgba, rgba + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
        return;
    }
    // The tighter side decides: 4000 x 1000 into 1000 x 500 takes min(0.25, 0.5), giving 1000 x
    // 250.
    const double scale = std::min(static_cast<double>(fit.width) / w, static_cast<double>(fit.height) / h);
    // At that scale a side of 1 pixel would round to 0; the clamp keeps it at 1.
    out.width = std::clamp(static_cast<int>(std::lround(w * scale)), 1, fit.width);
    out.height = std::clamp(static_cast<int>(std::lround(h * scale)), 1, fit.height);
    out.rgba.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4u, 0);
    // Strides of 0 mean rows without padding; 3 is alpha's channel index, and colours are averaged
    // in linear light.
    stbir_resize_uint8_srgb(rgba, w, h, 0, out.rgba.data(), out.width, out.height, 0, 4, 3, 0);
}

}  // namespace zuno
