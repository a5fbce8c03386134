/*
 * Arms a gesture on a press near one point and logs it when the release comes near another. Both
 * tests convert the pointer to world units in Near().
 */
#include "rooms/dressing/CheckDragPos.h"

#include <cmath>
#include <string>

#include "core/ContentError.h"
#include "platform/engine/Engine.h"
#include "platform/world/Camera.h"

namespace zuno {

void CheckDragPos::Describe(Fields<CheckDragPos>& f) {
    f.Field("startPos", &CheckDragPos::startPos)
        .Field("endPos", &CheckDragPos::endPos)
        .Field("distance", &CheckDragPos::distance)
        .State("isdragging", &CheckDragPos::isdragging);
}

void CheckDragPos::OnPointerPress(const PointerData& e) {
    if (Near(startPos, "startPos", e.position)) isdragging = true;
}

void CheckDragPos::OnPointerRelease(const PointerData& e) {
    // The flag is tested first, so a release without a started gesture never measures or reports
    // endPos.
    if (isdragging && Near(endPos, "endPos", e.position)) LogLine("access");
    isdragging = false;   // any release ends the gesture
}

bool CheckDragPos::Near(const Ref<Node>& point, const char* what, Vec2 screen) const {
    const Node* p = point.Get();
    if (!p) {
        ContentError(*this, std::string(what) + " is not set");
        return false;
    }
    Vec3 world = Camera::MainView(GetEngine()).ScreenToWorld({screen.x, screen.y, 0});
    world.z = 0;
    const Vec3 d = p->Position() - world;
    // The limit itself counts as near: with distance 5, offsets of 3 and 4 on z 0 give 5 and pass.
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) <= distance;
}

}  // namespace zuno
