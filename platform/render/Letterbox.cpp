#include "platform/render/Letterbox.h"

#include <algorithm>

namespace zuno {

Letterbox Letterbox::Fit(float w, float h) {
    Letterbox l;
    if (w <= 0 || h <= 0) return l;
    l.scale = std::min(w / kLogicalWidth, h / kLogicalHeight);
    l.offsetX = (w - kLogicalWidth * l.scale) * 0.5f;
    l.offsetY = (h - kLogicalHeight * l.scale) * 0.5f;
    return l;
}

Vec2 Letterbox::ToLogical(float x, float y) const {
    return {(x - offsetX) / scale, kLogicalHeight - (y - offsetY) / scale};
}

Vec2 Letterbox::ToOutput(Vec2 p) const {
    return {offsetX + p.x * scale, offsetY + (kLogicalHeight - p.y) * scale};
}

}  // namespace zuno
