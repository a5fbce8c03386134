// The draw list: what the screen shows this frame, as plain data that a renderer (desktop,
// web, or a software rasterizer) draws in order without knowing the scene. Built once a
// frame by the draw system: world sprites first (by sorting order), then the canvases (by
// sort order), each canvas's pictures in tree order. Positions are logical screen pixels
// (1920 x 1080, origin bottom-left, y up); Letterbox maps them to the output.
// Also the geometry helpers that every renderer needs: the visible triangles of a picture
// with its fill applied, and the place of a text picture in its label's rectangle.
// Depends on math and textures only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/content/Fields.h"
#include "platform/math/Math.h"
#include "platform/render/Texture.h"

namespace zuno {

// How much of an image a fill amount shows.
enum class FillMethod {
    None,        // the whole picture; the fill amount is ignored
    Horizontal,  // a band from the left (origin 0) or the right (origin 1)
    Vertical,    // a band from the bottom (origin 0) or the top (origin 1)
    Radial,   // a sweep around the centre, starting at the bottom (0), right (1), top (2) or left (3)
};

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

template <> struct EnumNames<FillMethod> {
    static const std::vector<std::pair<FillMethod, const char*>>& List();
};
template <> struct EnumNames<TextAlign> {
    static const std::vector<std::pair<TextAlign, const char*>>& List();
};

struct DrawItem {
    enum class Kind { Sprite, Image, Text };
    Kind kind = Kind::Sprite;               // a world sprite, a UI image, a UI label
    std::shared_ptr<Texture> texture;       // empty: a plain rectangle of `color` (an image without a sprite)
    Rect source;                            // texture pixels, origin bottom-left: the part of the texture shown
    Vec2 corners[4];                        // logical pixels: where the source's bottom-left, bottom-right,
                                            // top-right and top-left corners go (a parallelogram)
    Color color;                            // tint and opacity, group alphas multiplied in
    FillMethod fill = FillMethod::None;     // images only
    float fillAmount = 1;                   // 0..1
    int fillStart = 0;                     // see FillMethod
    bool sweepClockwise = true;              // Radial only
    std::string text;                       // labels: UTF-8, one line
    float fontSize = 0;                     // labels: logical pixels, ascent to descent
    TextAlign align = TextAlign::Center;    // labels: place in the rectangle given by corners
    int layer = -1;                         // -1 for the world; else the canvas's index in draw order
};

struct DrawList {
    std::vector<DrawItem> items;            // bottom to top
    int worldCount = 0;                     // items[0 .. worldCount) are the world's, the rest the canvases'
    void Clear() {
        items.clear();
        worldCount = 0;
    }
};

struct DrawVertex {
    Vec2 position;   // logical pixels
    Vec2 uv;         // 0..1 of the texture, v from the top row (as Texture::Pixels is laid out)
};

// The triangles (three vertices each) that cover the visible part of a sprite or image,
// with its fill applied; nothing for text or an empty fill.
void Triangulate(const DrawItem& item, std::vector<DrawVertex>& out);

// Where a text picture of `size` logical pixels goes in its label's rectangle (the bounds of
// the item's corners), by the item's alignment.
Rect PlaceText(const DrawItem& item, Vec2 size);

// Whether the item hides everything under `area` (logical pixels) grown by `margin` on every
// side: a whole, fully opaque picture of an opaque texture, drawn as an upright rectangle over
// all of it. A renderer need not clear what such an item covers.
bool HidesArea(const DrawItem& item, const Rect& area, float margin);

// The part of the item's source that shows inside `area` (logical pixels), as fractions of the
// source from its bottom-left corner ({x, y, w, h} within 0..1; empty when none shows); the
// whole source for a skewed or flat item.
Rect ShownPart(const DrawItem& item, const Rect& area);

// A label's text picture, rasterized at `scale` output pixels per logical pixel, as a whole-
// picture image item placed in the label's rectangle (PlaceText), in the label's colour.
DrawItem TextPicture(const DrawItem& label, std::shared_ptr<Texture> picture, float scale);

}  // namespace zuno
