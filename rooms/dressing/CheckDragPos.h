// A gesture check of the dressing room: a press near `startPos` followed by a release near
// `endPos` writes "access" to the log. Both points are compared in world units: the pointer's
// screen position goes through the main camera onto z 0, and the distance to each point's
// world position is a 3D distance, so a point off z 0 counts its z. Every release ends the
// gesture, near `endPos` or not. Nothing else reads `isdragging`.
// Depends on the pointer events, the camera and the engine's log.
#pragma once

#include "platform/content/Fields.h"
#include "platform/input/PointerHandlers.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace zuno {

class CheckDragPos : public Component, public PressHandler, public ReleaseHandler {
public:
    // Set in the scene.
    Ref<Node> startPos;              // where a gesture must begin
    Ref<Node> endPos;                // where it must end
    float distance = 0;              // world units: the largest accepted distance to either point

    // Kept at run time.
    bool isdragging = false;         // a press began near startPos and has not been released

    void OnPointerPress(const PointerData& e) override;
    void OnPointerRelease(const PointerData& e) override;

    static void Describe(Fields<CheckDragPos>& f);

private:
    bool Near(const Ref<Node>& point, const char* what, Vec2 screen) const;
};

}  // namespace zuno
