// Image decoding: compressed image bytes (PNG, JPEG, BMP, GIF's first frame, TGA) into an
// RGBA Texture with rows top first. The size is read from the header before any pixel is
// decoded, so a picture over the limit costs no memory. Failures return nullptr and an
// error text that says what was wrong. Not thread-safe (the decoder keeps its last error
// in a global). Depends on the stb image decoder (compiled into ImageDecode.cpp).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace zuno {

// Decodes `size` bytes at `data`; a picture wider or taller than maxSide pixels is refused.
std::shared_ptr<Texture> DecodeImage(const void* data, std::size_t size, int maxSide, std::string& error);

}  // namespace zuno
