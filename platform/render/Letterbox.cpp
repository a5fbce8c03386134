/*
 * Derives everything from one scale, the smaller of the two axis ratios, so the whole frame fits.
 * ToLogical and ToOutput undo each other with that scale and the offsets, and ShownOutput maps the
 * shown rectangle through ToOutput.
 */
#include "platform/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace zuno {

Letterbox Letterbox::Fit(float w, float h) {
    Letterbox l;
    if (w <= 0 || h <= 0) return l;
    l.scale = std::min(w / kLogicalWidth, h / kLogicalHeight);
    l.offsetX = (w - kLogicalWidth * l.scale) * 0.5f;
    l.offsetY = (h - kLogicalHeight * l.scale) * 0.5f;
    // A 3000 x 1080 window gives scale 1 and offsetX 540; the width is capped at 2400, so shown.x
    // is -240 and bars of 300 pixels remain on either side.
    const float shownW = std::min(w / l.scale, kWidestWidth), shownH = std::min(h / l.scale, kTallestHeight);
    l.shown = {(kLogicalWidth - shownW) * 0.5f, (kLogicalHeight - shownH) * 0.5f, shownW, shownH};
    return l;
}

Vec2 Letterbox::ToLogical(float x, float y) const {
    return {(x - offsetX) / scale, kLogicalHeight - (y - offsetY) / scale};
}

Vec2 Letterbox::ToOutput(Vec2 p) const {
    return {offsetX + p.x * scale, offsetY + (kLogicalHeight - p.y) * scale};
}

Rect Letterbox::ShownOutput() const {
    const Vec2 topLeft = ToOutput({shown.x, shown.y + shown.h});
    return {topLeft.x, topLeft.y, shown.w * scale, shown.h * scale};
}

Vec2 Letterbox::PictureSize(float aspect) {
    // Written as a negation so that NaN also gets the plain frame.
    if (!(aspect > 0)) return {kLogicalWidth, kLogicalHeight};
    if (aspect >= kLogicalWidth / kLogicalHeight)
        return {std::min(std::round(kLogicalHeight * aspect), kWidestWidth), kLogicalHeight};
    return {kLogicalWidth, std::min(std::round(kLogicalWidth / aspect), kTallestHeight)};
}

}  // namespace zuno
