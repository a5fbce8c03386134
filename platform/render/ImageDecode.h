// Image decoding: PNG bytes into RGBA pixels with rows top first. PNG is the one format the
// game's pictures and the catalogue's icons come in; anything else (JPEG, GIF, BMP, PNM, ...)
// is refused with an error text that names what it is.
// Before the decoder sees a byte, the header and the chunk layout are checked: the size from
// the header against the limits (sides and pixels), every chunk inside the data. The decoder
// may then allocate only what a picture of that size needs (a budget per call), so a small
// file cannot make it ask for gigabytes. Thread-safe: a call keeps its state to itself, so
// pictures can be decoded on a worker thread (DecodePixels makes no Texture there).
// Depends on the stb image decoder (PNG only, compiled into ImageDecode.cpp) and its resizer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace zuno {

// The most a decoded picture may keep: a larger one is scaled down to fit, keeping its shape,
// as it is decoded (only one picture of the full size is ever held, for that moment).
struct ImageFit {
    int width = 0;                   // pixels; 0: no fit
    int height = 0;                  // pixels; 0: no fit
};

struct ImageLimits {
    int maxSide = 4096;                          // pixels, width and height each
    std::int64_t maxPixels = 4096LL * 4096LL;    // width x height
    ImageFit fit;                                // what the decoded picture keeps at most
};

struct DecodedPixels {
    int width = 0;                   // pixels
    int height = 0;                  // pixels
    std::vector<std::uint8_t> rgba;  // width * height * 4, top row first
    int sourceWidth = 0;             // pixels of the picture as sent, before it was fitted
    int sourceHeight = 0;
};

// Decodes `size` bytes at `data` (scaled down to `limits.fit`); false with `error` set when
// they are not a PNG within the limits.
bool DecodePixels(const void* data, std::size_t size, const ImageLimits& limits, DecodedPixels& out,
                  std::string& error);
// The same, into a texture (nullptr on failure); `sourceWidth`/`sourceHeight`, when given, get
// the picture's size before it was fitted.
std::shared_ptr<Texture> DecodeImage(const void* data, std::size_t size, const ImageLimits& limits, std::string& error,
                                     int* sourceWidth = nullptr, int* sourceHeight = nullptr);
// A picture wider or taller than maxSide pixels (or of more than maxSide squared) is refused.
std::shared_ptr<Texture> DecodeImage(const void* data, std::size_t size, int maxSide, std::string& error);

}  // namespace zuno
