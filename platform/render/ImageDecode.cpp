#include "platform/render/ImageDecode.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/render/ImageFit.h"

namespace zuno {
namespace {

// What the decoder may still allocate in the call running on this thread (bytes); every block
// carries its size in front of it, so that a free gives its bytes back.
thread_local std::size_t t_budgetLeft = 0;
thread_local bool t_overBudget = false;   // the decoder asked for more than the budget
constexpr std::size_t kHeader = 16;   // keeps the blocks as aligned as malloc's

void* BudgetMalloc(std::size_t n) {
    if (n > t_budgetLeft || n > std::numeric_limits<std::size_t>::max() - kHeader) {
        t_overBudget = true;
        return nullptr;
    }
    auto* block = static_cast<unsigned char*>(std::malloc(n + kHeader));
    if (!block) return nullptr;
    std::memcpy(block, &n, sizeof n);
    t_budgetLeft -= n;
    return block + kHeader;
}

void BudgetFree(void* p) {
    if (!p) return;
    auto* block = static_cast<unsigned char*>(p) - kHeader;
    std::size_t n = 0;
    std::memcpy(&n, block, sizeof n);
    t_budgetLeft += n;
    std::free(block);
}

void* BudgetRealloc(void* p, std::size_t n) {
    if (!p) return BudgetMalloc(n);
    auto* block = static_cast<unsigned char*>(p) - kHeader;
    std::size_t old = 0;
    std::memcpy(&old, block, sizeof old);
    if ((n > old && n - old > t_budgetLeft) || n > std::numeric_limits<std::size_t>::max() - kHeader) {
        t_overBudget = true;
        return nullptr;
    }
    auto* grown = static_cast<unsigned char*>(std::realloc(block, n + kHeader));
    if (!grown) return nullptr;
    std::memcpy(grown, &n, sizeof n);
    t_budgetLeft = t_budgetLeft + old - n;
    return grown + kHeader;
}

}  // namespace
}  // namespace zuno

// The decoder's implementation lives in this one file, private to it, so no other copy of
// it (a shared library, another file) can clash with it. Only PNG is compiled in; pictures
// only come from memory; every allocation goes through the budget above.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_MALLOC(n) ::zuno::BudgetMalloc(n)
#define STBI_REALLOC(p, n) ::zuno::BudgetRealloc(p, n)
#define STBI_FREE(p) ::zuno::BudgetFree(p)
#include <stb/stb_image.h>

namespace zuno {
namespace {

struct PngHeader {
    std::uint32_t width = 0, height = 0;
    int depth = 0;       // bits per sample
    int channels = 0;    // samples per pixel as stored
    bool interlaced = false;
    bool emptyData = false;   // a picture data chunk of no bytes (valid, but see Without)
};

std::uint32_t Big32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// What other kind of picture the bytes look like, for the error text.
const char* OtherFormat(const unsigned char* b, std::size_t n) {
    auto starts = [&](const char* magic, std::size_t len) { return n >= len && std::memcmp(b, magic, len) == 0; };
    if (starts("\xFF\xD8\xFF", 3)) return "a JPEG picture";
    if (starts("GIF8", 4)) return "a GIF picture";
    if (starts("BM", 2)) return "a BMP picture";
    if (starts("RIFF", 4) && n >= 12 && std::memcmp(b + 8, "WEBP", 4) == 0) return "a WebP picture";
    if (n >= 2 && b[0] == 'P' && b[1] >= '1' && b[1] <= '7') return "a PNM picture";
    return nullptr;
}

// Checks the signature, the header chunk and that every chunk lies inside the data, before
// the decoder reads anything: the decoder trusts chunk lengths and allocates by them.
bool CheckPng(const unsigned char* b, std::size_t n, const ImageLimits& limits, PngHeader& h, std::string& error) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n < 8 || std::memcmp(b, kSignature, 8) != 0) {
        const char* other = OtherFormat(b, n);
        error = other ? std::string("it is ") + other + "; only PNG pictures are decoded" : "it is not a PNG picture";
        return false;
    }
    if (n < 8 + 8 + 13 + 4 || Big32(b + 8) != 13 || std::memcmp(b + 12, "IHDR", 4) != 0) {
        error = "the PNG does not start with its header chunk";
        return false;
    }
    const unsigned char* ihdr = b + 16;
    h.width = Big32(ihdr);
    h.height = Big32(ihdr + 4);
    h.depth = ihdr[8];
    const int colour = ihdr[9];
    h.interlaced = ihdr[12] == 1;
    static const int kChannels[7] = {1, 0, 3, 1, 2, 0, 4};   // by colour type: grey, -, RGB, palette, grey+alpha, -, RGBA
    h.channels = colour <= 6 ? kChannels[colour] : 0;
    const bool depthOk = h.depth == 8 || (h.depth == 16 && colour != 3) ||
                         ((h.depth == 1 || h.depth == 2 || h.depth == 4) && (colour == 0 || colour == 3));
    if (h.channels == 0 || !depthOk || ihdr[10] != 0 || ihdr[11] != 0 || ihdr[12] > 1) {
        error = "the PNG header is not valid (colour type " + std::to_string(colour) + ", depth " +
                std::to_string(h.depth) + ")";
        return false;
    }
    // Sides first: each is below 2^31 then, so their product fits.
    const bool sidesOk = h.width > 0 && h.height > 0 && h.width <= static_cast<std::uint32_t>(limits.maxSide) &&
                         h.height <= static_cast<std::uint32_t>(limits.maxSide);
    if (!sidesOk || static_cast<std::int64_t>(h.width) * h.height > limits.maxPixels) {
        error = "the image of " + std::to_string(h.width) + " x " + std::to_string(h.height) +
                " pixels is larger than the limit of " + std::to_string(limits.maxSide) + " x " +
                std::to_string(limits.maxSide) + " (and " + std::to_string(limits.maxPixels) + " pixels)";
        return false;
    }
    bool data = false;
    for (std::size_t at = 8; at < n;) {
        if (n - at < 8) break;   // not even a chunk's length and type
        const std::uint32_t length = Big32(b + at);
        if (n - at < 12 || length > n - at - 12) {
            error = "the PNG is cut short: a chunk of " + std::to_string(length) + " bytes runs past the end of its " +
                    std::to_string(n) + " bytes";
            return false;
        }
        const unsigned char* type = b + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            data = data || length > 0;
            h.emptyData = h.emptyData || length == 0;
        }
        if (std::memcmp(type, "IEND", 4) == 0) {
            if (data) return true;
            break;
        }
        at += 12 + length;
    }
    error = data ? "the PNG is cut short: it has no end chunk" : "the PNG has no picture data";
    return false;
}

// The most the decoder needs for this picture: the compressed data gathered once, the
// unpacked rows, and the picture (twice: interlaced passes, the conversion to RGBA and
// from 16 bits), with a little room. A stream that unpacks to more is refused.
std::size_t BudgetFor(const PngHeader& h, std::size_t size) {
    const std::uint64_t w = h.width, ht = h.height;
    const std::uint64_t rows = ht * (1 + (w * static_cast<std::uint64_t>(h.channels) * h.depth + 7) / 8);
    const std::uint64_t picture = w * ht * 4 * (h.depth == 16 ? 2 : 1);
    const std::uint64_t extra = h.interlaced ? rows / 2 + 7 * ht + 64 : 0;
    return static_cast<std::size_t>(size + rows + extra + 3 * picture + (1u << 20));
}

// The PNG without its empty picture data chunks: the decoder would copy their no bytes into a
// buffer it has not made yet (a null pointer), which it must not be given.
std::string Without(const unsigned char* b, std::size_t n) {
    std::string out(reinterpret_cast<const char*>(b), 8);
    for (std::size_t at = 8; at + 12 <= n;) {
        const std::uint32_t length = Big32(b + at);
        if (length > n - at - 12) break;
        if (length != 0 || std::memcmp(b + at + 4, "IDAT", 4) != 0)
            out.append(reinterpret_cast<const char*>(b + at), 12 + length);
        if (std::memcmp(b + at + 4, "IEND", 4) == 0) break;
        at += 12 + length;
    }
    return out;
}

// Frees what Decode returned, outside any call's budget: a texture may let go of its pixels
// on any thread, at any time.
void FreeDecoded(void* p) {
    if (p) std::free(static_cast<unsigned char*>(p) - kHeader);
}

// The picture as the decoder made it (width * height * 4 bytes, to be freed with FreeDecoded),
// or nullptr with `error` set. `opaque`: the file has no alpha channel nor a transparent colour.
stbi_uc* Decode(const void* data, std::size_t size, const ImageLimits& limits, int& w, int& h, bool& opaque,
                std::string& error) {
    if (!data || size == 0) {
        error = "cannot decode the image: the data is empty";
        return nullptr;
    }
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "cannot decode the image: " + std::to_string(size) + " bytes is too much data";
        return nullptr;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    PngHeader header;
    std::string why;
    if (!CheckPng(bytes, size, limits, header, why)) {
        error = why.rfind("the image of", 0) == 0 ? why : "cannot decode the image: " + why;
        return nullptr;
    }
    std::string cleaned;
    if (header.emptyData) {
        cleaned = Without(bytes, size);
        bytes = reinterpret_cast<const unsigned char*>(cleaned.data());
        size = cleaned.size();
    }
    t_budgetLeft = BudgetFor(header, size);
    t_overBudget = false;
    stbi__g_failure_reason = nullptr;   // some failures give no reason; none from an earlier picture
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    t_budgetLeft = 0;
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        error = t_overBudget ? "cannot decode the image: its data unpacks to more than a " + std::to_string(header.width) +
                                   " x " + std::to_string(header.height) + " picture needs"
                             : std::string("cannot decode the image: ") + (reason ? reason : "its picture data is broken");
        return nullptr;
    }
    if (static_cast<std::uint32_t>(w) != header.width || static_cast<std::uint32_t>(h) != header.height) {
        FreeDecoded(pixels);
        error = "cannot decode the image: its size changed while decoding";
        return nullptr;
    }
    // The decoder counts a transparent colour or palette entry as an alpha channel.
    opaque = channels == 1 || channels == 3;
    error.clear();
    return pixels;
}

}  // namespace

bool DecodePixels(const void* data, std::size_t size, const ImageLimits& limits, DecodedPixels& out, std::string& error) {
    int w = 0, h = 0;
    bool opaque = false;
    stbi_uc* pixels = Decode(data, size, limits, w, h, opaque, error);
    if (!pixels) return false;
    out.sourceWidth = w;
    out.sourceHeight = h;
    FitPicture(pixels, w, h, limits.fit, out);
    FreeDecoded(pixels);
    return true;
}

std::shared_ptr<Texture> DecodeImage(const void* data, std::size_t size, const ImageLimits& limits, std::string& error,
                                     int* sourceWidth, int* sourceHeight) {
    int w = 0, h = 0;
    bool opaque = false;
    stbi_uc* pixels = Decode(data, size, limits, w, h, opaque, error);
    if (!pixels) return nullptr;
    if (sourceWidth) *sourceWidth = w;
    if (sourceHeight) *sourceHeight = h;
    if (Fits(w, h, limits.fit)) {
        // The texture takes the decoder's pixels over: no copy of a large picture.
        return std::make_shared<Texture>(w, h, pixels, FreeDecoded, opaque);
    }
    DecodedPixels fitted;
    FitPicture(pixels, w, h, limits.fit, fitted);
    FreeDecoded(pixels);
    return std::make_shared<Texture>(fitted.width, fitted.height, std::move(fitted.rgba));
}

std::shared_ptr<Texture> DecodeImage(const void* data, std::size_t size, int maxSide, std::string& error) {
    return DecodeImage(data, size, ImageLimits{maxSide, static_cast<std::int64_t>(maxSide) * maxSide, {}}, error);
}

}  // namespace zuno
