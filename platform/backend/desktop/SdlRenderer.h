// Draws the engine's draw list with an SDL renderer: on the window's renderer for play,
// or on a software renderer over a surface for screenshots (no display needed): the frame
// at 1920 x 1080 with as much around it as the screenshot's shape shows. Textures are uploaded on first use and dropped when their picture is gone.
// Pictures are drawn as turned rectangles (the path every SDL renderer does well); only
// radial fills and skewed pictures go through triangle geometry. On a renderer that places
// pictures between pixels (not SDL's software one), a large picture of which only a small
// part shows (zoomed in) has that part uploaded alone at first; the whole picture is uploaded
// the first time more of it shows.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Letterbox.h"
#include "platform/render/TextureCache.h"
#include "platform/render/TextRaster.h"

namespace zuno {

class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, TextRaster* text);
    ~SdlRenderer();
    // Clears to the bars' colour and draws the list into the part of the output it shows.
    void Draw(const DrawList& list, const Letterbox& box);

private:
    static bool OffScreen(const DrawItem& item, const Letterbox& box);   // wholly outside what is shown
    SDL_Texture* TextureOf(const std::shared_ptr<Texture>& t);
    SDL_Texture* White();
    // Draws the part (fx0, fy0)-(fx1, fy1) of the item's source (fractions, y up) as a turned
    // rectangle; false when the item is not a rectangle on screen (skewed).
    // `origin`: where `tex` starts in the item's texture (texture pixels, rows from the top).
    bool CopyRect(const DrawItem& item, SDL_Texture* tex, float fx0, float fy0, float fx1, float fy1,
                  const Letterbox& box, SDL_Point origin = {0, 0});
    // Draws the item from an upload of the part of its picture that shows; false when the
    // whole picture is (or is to be) uploaded instead.
    bool DrawPart(const DrawItem& item, const std::shared_ptr<Texture>& tex, const Letterbox& box);
    void DropParts(bool all);   // the parts' uploads whose pictures are gone (or every one)
    void DrawPicture(const DrawItem& item, const std::shared_ptr<Texture>& tex, const Letterbox& box);
    void DrawText(const DrawItem& item, const Letterbox& box);
    SDL_Renderer* renderer_;
    TextRaster* text_;
    SDL_Texture* white_ = nullptr;
    TextureCache<SDL_Texture*> textures_;
    struct Part {
        std::weak_ptr<Texture> owner;
        SDL_Texture* handle = nullptr;
        SDL_Rect texels{};   // of the picture, rows from the top
    };
    std::unordered_map<std::uint64_t, Part> parts_;   // by Texture::Id
    bool partsAllowed_ = false;
    std::vector<DrawVertex> triangles_;
    std::vector<SDL_Vertex> vertices_;
};

// Renders a draw list offscreen, one pixel per logical pixel, on a screen of `aspect` (width
// / height; 16:9 gives 1920 x 1080, 19.5:9 2340 x 1080, 4:3 1920 x 1440) and writes it as a PNG.
bool WriteScreenshot(const DrawList& list, TextRaster* text, const std::string& file, float aspect, std::string& error);

}  // namespace zuno
