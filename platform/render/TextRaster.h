// Turns a line of text into a picture: glyphs of a TrueType font (rasterized with
// stb_truetype) drawn white on transparent, so that a renderer tints them with the label's
// colour. Pictures are cached by text and size. Used by every renderer.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/Texture.h"

namespace zuno {

class TextRaster {
public:
    // Names the font file, which is read when first needed (the first label, or Ok()), so that
    // a screen without labels never waits for it; Ok() tells whether it could be used.
    explicit TextRaster(const std::string& fontFile);
    ~TextRaster();
    bool Ok() { return Load(); }
    const std::string& Error() {
        Load();
        return error_;
    }
    // The text at `pixelHeight` (ascent to descent) as a texture; nullptr if the font is missing.
    std::shared_ptr<Texture> Render(const std::string& text, int pixelHeight);

private:
    bool Load();
    std::string file_;
    bool loaded_ = false;
    std::vector<unsigned char> font_;
    std::string error_;
    struct Info;
    std::unique_ptr<Info> info_;
    std::map<std::pair<std::string, int>, std::shared_ptr<Texture>> cache_;
};

// The font that ships with the platform's packages.
const char* DefaultFontFile();

}  // namespace zuno
