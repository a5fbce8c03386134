// Fuzz target: an icon as the catalogue service sends it, decoded under the HTTP client's
// limits (the stricter ones of the browser build too).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/net/HttpClient.h"
#include "platform/render/ImageDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zuno::HttpLimits http;
    zuno::DecodedPixels pixels;
    std::string error;
    const bool ok = zuno::DecodePixels(data, size, {http.maxImageSide, http.maxImagePixels}, pixels, error);
    if (ok && pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * pixels.height * 4) __builtin_trap();
    if (!ok && error.empty()) __builtin_trap();
    return 0;
}
