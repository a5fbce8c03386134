/*
 * Lays out and rasterizes one line of text in two passes. Render first decodes the UTF-8 and
 * records a pen position per character, which gives the width of the picture; it then draws each
 * glyph into a single coverage plane and expands that to RGBA. The font is loaded by the first
 * call that needs it, and its outcome is remembered. Finished textures stay in the cache as long
 * as the raster lives, and callers asking for the same text and height share one texture.
 */
#include "platform/render/TextRaster.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace zuno {

struct TextRaster::Info {
    stbtt_fontinfo font;
};

const char* DefaultFontFile() {
#ifdef __EMSCRIPTEN__
    return "/content/fonts/label.ttf";   // cut down to the characters the game shows
#else
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
#endif
}

TextRaster::TextRaster(const std::string& fontFile) : file_(fontFile), info_(std::make_unique<Info>()) {}

bool TextRaster::Load() {
    if (loaded_) return !font_.empty();
    // Set before the attempt, so a failed load is remembered and the file is not opened again.
    loaded_ = true;
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        error_ = "cannot read the font " + file_;
        return false;
    }
    font_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The font info keeps a pointer into font_, so these bytes must stay unchanged while the font
    // is in use.
    if (font_.empty() || !stbtt_InitFont(&info_->font, font_.data(), stbtt_GetFontOffsetForIndex(font_.data(), 0))) {
        error_ = "the font " + file_ + " cannot be read";
        font_.clear();
    }
    return !font_.empty();
}

TextRaster::~TextRaster() = default;

namespace {
// Next UTF-8 code point; malformed bytes read as '?'.
int NextCodepoint(const std::string& s, std::size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    // The lead byte tells how many bytes follow; 0x80 to 0xBF can only continue a character, so
    // one found here is malformed.
    int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : -1;
    if (extra < 0) return '?';
    // Keeps the payload bits of the lead byte: masks 0x1F, 0x0F and 0x07 for one, two and three
    // following bytes. E2 82 AC gives 2, then 0x82, then 0x20AC.
    int cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so decoding resumes with it as a new lead byte.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}
}  // namespace

std::shared_ptr<Texture> TextRaster::Render(const std::string& text, int pixelHeight) {
    if (!Ok() || pixelHeight <= 0 || pixelHeight > 1024) return nullptr;
    auto key = std::make_pair(text, pixelHeight);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;

    stbtt_fontinfo& f = info_->font;
    const float scale = stbtt_ScaleForPixelHeight(&f, static_cast<float>(pixelHeight));
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&f, &ascent, &descent, &gap);
    const int baseline = static_cast<int>(std::ceil(ascent * scale));
    // The font's descent is negative below the baseline, hence the sign change.
    const int height = std::max(1, baseline + static_cast<int>(std::ceil(-descent * scale)));

    std::vector<int> cps;
    for (std::size_t i = 0; i < text.size();) cps.push_back(NextCodepoint(text, i));
    float x = 0;
    std::vector<float> pens;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        pens.push_back(x);
        int advance, lsb;
        stbtt_GetCodepointHMetrics(&f, cps[i], &advance, &lsb);
        x += advance * scale;
        if (i + 1 < cps.size()) x += scale * stbtt_GetCodepointKernAdvance(&f, cps[i], cps[i + 1]);
    }
    // The two extra columns leave room for a last glyph that reaches past its advance; empty text
    // gives a transparent picture 2 pixels wide.
    const int width = std::max(1, static_cast<int>(std::ceil(x)) + 2);
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(width) * height, 0);
    for (std::size_t i = 0; i < cps.size(); ++i) {
        int x0, y0, x1, y1;
        // The fraction of the pen goes to the rasterizer and the whole part to the position: a pen
        // at 10.25 draws at column 10 with a shift of 0.25, which keeps the spacing even.
        const float shift = pens[i] - std::floor(pens[i]);
        stbtt_GetCodepointBitmapBoxSubpixel(&f, cps[i], scale, scale, shift, 0, &x0, &y0, &x1, &y1);
        const int gx = static_cast<int>(std::floor(pens[i])) + x0, gy = baseline + y0;
        const int gw = x1 - x0, gh = y1 - y0;
        if (gw <= 0 || gh <= 0) continue;
        std::vector<std::uint8_t> glyph(static_cast<std::size_t>(gw) * gh);
        stbtt_MakeCodepointBitmapSubpixel(&f, glyph.data(), gw, gh, gw, scale, scale, shift, 0, cps[i]);
        for (int yy = 0; yy < gh; ++yy)
            for (int xx = 0; xx < gw; ++xx) {
                const int px = gx + xx, py = gy + yy;
                // Glyphs may reach outside the picture, for instance left of the first pen
                // position, so those pixels are cut off.
                if (px < 0 || py < 0 || px >= width || py >= height) continue;
                auto& dst = alpha[static_cast<std::size_t>(py) * width + px];
                // Neighbouring glyph boxes can overlap; the maximum stops the empty part of one
                // from erasing the other.
                dst = std::max(dst, glyph[static_cast<std::size_t>(yy) * gw + xx]);
            }
    }
    std::vector<std::uint8_t> rgba(alpha.size() * 4);
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        rgba[i * 4 + 0] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = alpha[i];
    }
    auto tex = std::make_shared<Texture>(width, height, std::move(rgba));
    cache_[key] = tex;
    return tex;
}

}  // namespace zuno
