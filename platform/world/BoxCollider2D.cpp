/*
 * Tests a world point against a turned and scaled box by carrying the point back into local space,
 * where the box is axis-aligned. Contains looks at geometry alone; Catches tells separately
 * whether the box takes part.
 */
#include "platform/world/BoxCollider2D.h"

#include <cmath>

namespace zuno {

bool BoxCollider2D::Catches() const { return enabled && IsEnabled() && !GetNode().DestroyPending(); }

bool BoxCollider2D::Contains(Vec2 p) const {
    // Inverts the node's 2D part (x and y columns and the translation).
    const Mat4 m = GetNode().WorldMatrix();
    const float a = m.m[0][0], b = m.m[1][0], c = m.m[0][1], d = m.m[1][1];
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;   // squashed flat: nothing to hit
    const float dx = p.x - m.m[3][0], dy = p.y - m.m[3][1];
    // At scale 2 without rotation, a point 3 to the right of the node has local x 6 / 4 = 1.5,
    // before the offset is taken off.
    const float lx = (d * dx - b * dy) / det - offset.x;
    const float ly = (a * dy - c * dx) / det - offset.y;
    // Points exactly on an edge count as inside.
    return std::fabs(lx) <= size.x * 0.5f && std::fabs(ly) <= size.y * 0.5f;
}

Vec3 BoxCollider2D::WorldCentre() const { return GetNode().WorldMatrix().Point({offset.x, offset.y, 0}); }

void BoxCollider2D::Describe(Fields<BoxCollider2D>& f) {
    f.Field("size", &BoxCollider2D::size).Field("offset", &BoxCollider2D::offset).Field("enabled", &BoxCollider2D::enabled);
}

}  // namespace zuno
