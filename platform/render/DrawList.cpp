/*
 * Turns draw items into geometry by treating each picture as a unit square. Fills are cut in (u,
 * v) fractions of that square and mapped last to screen position and texture coordinates together,
 * so a partial fill crops the picture instead of squashing it. Labels give no triangles
 * themselves: they are first placed by their alignment and rebuilt as image items. Two further
 * helpers work out what an item covers or shows of a given area. The functions keep no state
 * between calls, and triangles are appended to the caller's list.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace zuno {

// Built on the first call and kept, so the returned reference stays valid for later use.
const std::vector<std::pair<FillMethod, const char*>>& EnumNames<FillMethod>::List() {
    static const std::vector<std::pair<FillMethod, const char*>> l{{FillMethod::None, "None"},
                                                                    {FillMethod::Horizontal, "Horizontal"},
                                                                    {FillMethod::Vertical, "Vertical"},
                                                                    {FillMethod::Radial, "Radial"}};
    return l;
}

const std::vector<std::pair<TextAlign, const char*>>& EnumNames<TextAlign>::List() {
    static const std::vector<std::pair<TextAlign, const char*>> l{
        {TextAlign::TopLeft, "TopLeft"},       {TextAlign::Top, "Top"},       {TextAlign::TopRight, "TopRight"},
        {TextAlign::Left, "Left"},             {TextAlign::Center, "Center"}, {TextAlign::Right, "Right"},
        {TextAlign::BottomLeft, "BottomLeft"}, {TextAlign::Bottom, "Bottom"}, {TextAlign::BottomRight, "BottomRight"}};
    return l;
}

namespace {

constexpr float kPi = 3.14159265358979323846f;

// A point of the picture given as (u, v) in 0..1 of its source, from its bottom-left corner.
DrawVertex At(const DrawItem& it, float u, float v) {
    const Vec2 c0 = it.corners[0];
    DrawVertex out;
    // Corner 2 is not read: the three others define the parallelogram.
    out.position = c0 + (it.corners[1] - c0) * u + (it.corners[3] - c0) * v;
    const float w = it.texture ? static_cast<float>(it.texture->Width()) : 0;
    const float h = it.texture ? static_cast<float>(it.texture->Height()) : 0;
    if (w > 0 && h > 0) {
        const float px = it.source.x + it.source.w * u;
        const float py = it.source.y + it.source.h * v;
        // Source pixels count from the bottom, v from the top row, hence the flip. In a 100 x 200
        // texture with source {10, 20, 30, 40}, (u, v) = (1, 0) gives pixel (40, 20) and uv (0.4,
        // 0.9).
        out.uv = {px / w, 1 - py / h};
    } else {
        out.uv = {u, 1 - v};
    }
    return out;
}

void Triangle(const DrawItem& it, Vec2 a, Vec2 b, Vec2 c, std::vector<DrawVertex>& out) {
    out.push_back(At(it, a.x, a.y));
    out.push_back(At(it, b.x, b.y));
    out.push_back(At(it, c.x, c.y));
}

void Quad(const DrawItem& it, float u0, float v0, float u1, float v1, std::vector<DrawVertex>& out) {
    Triangle(it, {u0, v0}, {u1, v0}, {u1, v1}, out);
    Triangle(it, {u0, v0}, {u1, v1}, {u0, v1}, out);
}

// The point where a ray from the centre of the unit square, at `angle`, leaves the square.
Vec2 Edge(float angle) {
    const float dx = std::cos(angle), dy = std::sin(angle);
    // Stretches the direction until its larger component reaches 0.5, the square's side; at 45
    // degrees that gives the corner (1, 1). The larger component of a unit vector is never near
    // zero, so the division holds.
    const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + dx * t, 0.5f + dy * t};
}

void Radial(const DrawItem& it, float amount, std::vector<DrawVertex>& out) {
    static const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};   // bottom, right, top, left
    const float start = starts[std::clamp(it.fillStart, 0, 3)];
    const float dir = it.sweepClockwise ? -1.0f : 1.0f;
    const float sweep = amount * 2 * kPi;
    // The boundary of the filled part: the start, the square's corners passed, the end.
    std::vector<float> offsets{0};
    // Corners inside the sweep must become fan points, or a triangle would cut straight across
    // them. Half a clockwise fill from the bottom passes the corners at offsets pi/4 and 3pi/4, so
    // three triangles cover the left half.
    for (float corner : {kPi / 4, 3 * kPi / 4, 5 * kPi / 4, 7 * kPi / 4}) {
        float off = std::fmod((corner - start) * dir, 2 * kPi);
        // fmod keeps the sign of its input, so negative offsets are brought into 0..2pi.
        if (off < 0) off += 2 * kPi;
        if (off > 0 && off < sweep) offsets.push_back(off);
    }
    // The corners are tested in a fixed order, not in sweep order; the fan needs them ascending,
    // with the end of the sweep last.
    std::sort(offsets.begin(), offsets.end());
    offsets.push_back(sweep);
    const Vec2 centre{0.5f, 0.5f};
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i)
        Triangle(it, centre, Edge(start + dir * offsets[i]), Edge(start + dir * offsets[i + 1]), out);
}

}  // namespace

void Triangulate(const DrawItem& it, std::vector<DrawVertex>& out) {
    if (it.kind == DrawItem::Kind::Text) return;
    const float a = it.fill == FillMethod::None ? 1.0f : std::clamp(it.fillAmount, 0.0f, 1.0f);
    if (a <= 0) return;
    // For bands, any start other than 1 counts as the near side. A horizontal amount of 0.25 from
    // the far side shows u from 0.75 to 1.
    const bool fromFar = it.fillStart == 1;
    switch (it.fill) {
        case FillMethod::None: Quad(it, 0, 0, 1, 1, out); return;
        case FillMethod::Horizontal: Quad(it, fromFar ? 1 - a : 0, 0, fromFar ? 1 : a, 1, out); return;
        case FillMethod::Vertical: Quad(it, 0, fromFar ? 1 - a : 0, 1, fromFar ? 1 : a, out); return;
        case FillMethod::Radial:
            // A full sweep is the whole picture, so two triangles do instead of a fan.
            if (a >= 1) Quad(it, 0, 0, 1, 1, out);
            else Radial(it, a, out);
            return;
    }
}

Rect PlaceText(const DrawItem& it, Vec2 size) {
    float x0 = it.corners[0].x, x1 = x0, y0 = it.corners[0].y, y1 = y0;
    for (const Vec2& c : it.corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    // Relies on TextAlign listing three columns per row, top row first: Right is 5, so column 2,
    // row 1. Reordering the enum would misplace labels.
    const int a = static_cast<int>(it.align);
    const int column = a % 3, row = a / 3;   // row 0 is the top
    // Not clamped: text larger than the rectangle runs over its edges, on both sides when centred.
    const float x = column == 0 ? x0 : column == 1 ? (x0 + x1 - size.x) * 0.5f : x1 - size.x;
    const float y = row == 0 ? y1 - size.y : row == 1 ? (y0 + y1 - size.y) * 0.5f : y0;
    return {x, y, size.x, size.y};
}

bool HidesArea(const DrawItem& it, const Rect& area, float margin) {
    if (it.kind == DrawItem::Kind::Text || !it.texture || !it.texture->Opaque() || it.color.a < 1 ||
        it.fill != FillMethod::None)
        return false;
    const Vec2* c = it.corners;
    // Upright: each edge runs along x or along y (a quarter turn or a mirror keeps it so).
    const bool along = c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x;
    // The comparisons are exact, so a slightly turned picture counts as not hiding. That answer
    // only costs a clear, while a wrong yes would leave uncovered pixels.
    const bool across = c[0].x == c[1].x && c[1].y == c[2].y && c[2].x == c[3].x && c[3].y == c[0].y;
    if (!along && !across) return false;
    // Corners 0 and 2 are opposite in either layout, so they alone give the bounds.
    const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
    const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
    return x0 <= area.x - margin && x1 >= area.x + area.w + margin && y0 <= area.y - margin &&
           y1 >= area.y + area.h + margin;
}

Rect ShownPart(const DrawItem& it, const Rect& area) {
    const Vec2 o = it.corners[0], u = it.corners[1] - o, v = it.corners[3] - o;
    const float uu = u.x * u.x + u.y * u.y, vv = v.x * v.x + v.y * v.y;
    // The projection below needs perpendicular edges of real length: flat items would divide by
    // almost zero, and skewed ones would give wrong fractions.
    if (uu < 1e-6f || vv < 1e-6f || std::fabs(u.x * v.x + u.y * v.y) > 1e-3f * std::sqrt(uu * vv)) return {0, 0, 1, 1};
    // The area's corners in the item's own axes (fractions along u and v), clamped to it.
    float f0 = 1, f1 = 0, g0 = 1, g1 = 0;
    const Vec2 at[4] = {{area.x, area.y}, {area.x + area.w, area.y}, {area.x, area.y + area.h}, {area.x + area.w, area.y + area.h}};
    for (const Vec2& p : at) {
        const Vec2 d = p - o;
        // Dividing by the squared edge length gives fractions. For an item 200 x 100 at (100, 100)
        // and an area {0, 0, 200, 150}, f spans -0.5 to 0.5 and g spans -1 to 0.5, so the result
        // is {0, 0, 0.5, 0.5}. For a turned item these bounds may include more than really shows,
        // never less.
        const float f = (d.x * u.x + d.y * u.y) / uu, g = (d.x * v.x + d.y * v.y) / vv;
        f0 = std::min(f0, f), f1 = std::max(f1, f), g0 = std::min(g0, g), g1 = std::max(g1, g);
    }
    f0 = std::max(f0, 0.0f), g0 = std::max(g0, 0.0f), f1 = std::min(f1, 1.0f), g1 = std::min(g1, 1.0f);
    if (f1 <= f0 || g1 <= g0) return {0, 0, 0, 0};
    return {f0, g0, f1 - f0, g1 - g0};
}

DrawItem TextPicture(const DrawItem& label, std::shared_ptr<Texture> picture, float scale) {
    DrawItem quad = label;
    // Triangulate skips Text, so the item must become an Image to be drawn.
    quad.kind = DrawItem::Kind::Image;
    quad.fill = FillMethod::None;
    quad.text.clear();
    const float w = picture ? static_cast<float>(picture->Width()) : 0, h = picture ? static_cast<float>(picture->Height()) : 0;
    // Output pixels back to logical ones: 300 pixels at scale 1.5 take 200. The scale must not be
    // zero; a missing picture gives an empty rectangle.
    const Rect r = PlaceText(label, {w / scale, h / scale});
    quad.source = {0, 0, w, h};
    quad.corners[0] = {r.x, r.y};
    quad.corners[1] = {r.x + r.w, r.y};
    quad.corners[2] = {r.x + r.w, r.y + r.h};
    quad.corners[3] = {r.x, r.y + r.h};
    quad.texture = std::move(picture);
    return quad;
}

}  // namespace zuno
