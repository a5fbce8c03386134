// A 2D box on a world node that pointer presses are tested against: a rectangle of `size`
// around `offset`, in the node's local units, turned and scaled with the node (z ignored).
// Its own `enabled` flag switches it off without switching the node off (a tap target that
// is switched off keeps its picture). Depends on the scene core.
#pragma once

#include "platform/content/Fields.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace zuno {

class BoxCollider2D : public Component {
public:
    Vec2 size{1, 1};      // local units (world units at scale 1)
    Vec2 offset{0, 0};    // local units: the box's centre from the node's origin
    bool enabled = true;  // takes part in hit tests

    void SetEnabled(bool on) { enabled = on; }
    // Switched on, and on a live node that is active in the hierarchy.
    bool Catches() const;
    // Whether the world point (x and y) lies in the box.
    bool Contains(Vec2 world) const;
    Vec3 WorldCentre() const;

    static void Describe(Fields<BoxCollider2D>& f);
};

}  // namespace zuno
