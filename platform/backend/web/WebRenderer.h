// Draws the engine's draw list on the page's canvas with WebGL: textured, tinted triangles in
// device pixels, the 1920 x 1080 logical screen fitted at the device's pixel density and the
// scene around it filling the canvas (Letterbox.h), with bars of the outline colour only
// past the widest and tallest screens the art covers. Pictures are uploaded on first use and released
// once their texture is gone; after a lost WebGL context comes back every picture is uploaded
// again. Labels are rasterized at the output's size so that text stays sharp. Consecutive
// pictures of one texture are drawn in one call.
// The canvas is Module.canvas; the WebGL side is WebRenderer.js. Depends on the draw list,
// the letterbox and the text rasterizer.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Presenter.h"
#include "platform/render/TextureCache.h"
#include "platform/render/TextRaster.h"

namespace zuno {

class WebRenderer : public Presenter {
public:
    // `text` may be null or without a font: labels are then left out.
    explicit WebRenderer(TextRaster* text);
    ~WebRenderer() override;
    WebRenderer(const WebRenderer&) = delete;
    WebRenderer& operator=(const WebRenderer&) = delete;

    // False when the page has no WebGL: nothing is drawn.
    bool Ok() const { return ok_; }
    void Present(const DrawList& list) override;
    // The mapping of the picture last drawn (canvas pixels to logical pixels).
    const Letterbox& Box() const { return box_; }

    static constexpr int kFloatsPerVertex = 8;   // x, y (canvas pixels), u, v, r, g, b, a

private:
    int HandleOf(const std::shared_ptr<Texture>& texture);
    void AddPicture(const DrawItem& item, const std::shared_ptr<Texture>& texture);
    void AddText(const DrawItem& item);
    TextRaster* text_;
    bool ok_ = false;
    Letterbox box_;
    TextureCache<int> textures_;                 // the JavaScript side's textures; 0: none
    int nextHandle_ = 1;                         // handle 0 is the plain white picture
    std::vector<DrawVertex> triangles_;
    std::vector<float> vertices_;                // kFloatsPerVertex per vertex
    std::vector<int> batches_;                   // texture handle, first vertex, vertex count
};

}  // namespace zuno
