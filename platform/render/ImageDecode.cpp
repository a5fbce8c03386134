#include "platform/render/ImageDecode.h"

#include <climits>
#include <cstdint>
#include <vector>

// The decoder's implementation lives in this one file, private to it, so no other copy of
// it (a shared library, another file) can clash with it. Pictures only come from memory.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#include <stb/stb_image.h>

namespace zuno {

std::shared_ptr<Texture> DecodeImage(const void* data, std::size_t size, int maxSide, std::string& error) {
    if (!data || size == 0) {
        error = "cannot decode the image: the data is empty";
        return nullptr;
    }
    if (size > static_cast<std::size_t>(INT_MAX)) {
        error = "cannot decode the image: " + std::to_string(size) + " bytes is too much data";
        return nullptr;
    }
    const auto* bytes = static_cast<const stbi_uc*>(data);
    const int length = static_cast<int>(size);
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, length, &w, &h, &channels)) {
        error = std::string("cannot decode the image: ") + stbi_failure_reason();
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
        error = "the image of " + std::to_string(w) + " x " + std::to_string(h) +
                " pixels is larger than the limit of " + std::to_string(maxSide) + " x " + std::to_string(maxSide);
        return nullptr;
    }
    stbi_uc* pixels = stbi_load_from_memory(bytes, length, &w, &h, &channels, 4);
    if (!pixels) {
        error = std::string("cannot decode the image: ") + stbi_failure_reason();
        return nullptr;
    }
    // The header and the decoded picture can disagree only for a broken file; trust neither
    // beyond the limit.
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
        stbi_image_free(pixels);
        error = "cannot decode the image: its size changed while decoding";
        return nullptr;
    }
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u;
    std::vector<std::uint8_t> rgba(pixels, pixels + count);
    stbi_image_free(pixels);
    error.clear();
    return std::make_shared<Texture>(w, h, std::move(rgba));
}

}  // namespace zuno
