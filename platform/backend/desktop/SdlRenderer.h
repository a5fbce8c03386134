// Draws the engine's draw list with an SDL renderer: on the window's renderer for play,
// or on a software renderer over a 1920 x 1080 surface for screenshots (no display
// needed). Textures are uploaded on first use and dropped when their picture is gone.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Letterbox.h"
#include "platform/render/TextRaster.h"

namespace zuno {

class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, TextRaster* text);
    ~SdlRenderer();
    // Clears to the bars' colour and draws the list letterboxed into the output.
    void Draw(const DrawList& list, const Letterbox& box);

private:
    SDL_Texture* TextureOf(const std::shared_ptr<Texture>& t);
    void DrawPicture(const DrawItem& item, const std::shared_ptr<Texture>& tex, const Letterbox& box);
    void DrawText(const DrawItem& item, const Letterbox& box);
    void Sweep();

    struct Uploaded {
        std::weak_ptr<Texture> owner;
        SDL_Texture* texture = nullptr;
    };
    SDL_Renderer* renderer_;
    TextRaster* text_;
    std::map<std::uint64_t, Uploaded> textures_;
    std::vector<DrawVertex> triangles_;
    std::vector<SDL_Vertex> vertices_;
    int frames_ = 0;
};

// Renders a draw list offscreen at 1920 x 1080 and writes it as a PNG.
bool WriteScreenshot(const DrawList& list, TextRaster* text, const std::string& file, std::string& error);

}  // namespace zuno
