// A canvas: the root of a tree of UI rectangles drawn over the world. A root canvas (one
// with no canvas above it) lives in camera space: it follows the main camera, its plane is
// at world z 90 and one canvas pixel is one logical screen pixel (0.01 world units with the
// default camera), so UI and world pictures share world coordinates. Its rectangle is the
// whole 1920 x 1080 screen, centred on the camera. Canvases draw in ascending sortOrder
// (equal orders in tree order); a canvas inside another one is part of the outer one.
// The transform of a root canvas's node is driven: scene values for it are replaced.
// Depends on the scene core and the camera.
#pragma once

#include "platform/content/Fields.h"
#include "platform/math/Math.h"
#include "platform/world/CameraFollower.h"

namespace zuno {

constexpr float kCanvasPlaneZ = 90;   // world units: where camera-space canvases lie

class Canvas : public CameraFollower {
public:
    int sortOrder = 0;   // draw order among canvases; higher draws on top

    // No canvas on the node's parents.
    bool IsRoot() const;
    // Puts a root canvas in front of the main camera and makes it follow it. FollowMainCamera
    // (CameraFollower.h) does it for every live canvas.
    void FollowCamera() override;
    // The rectangle of a root canvas, in canvas pixels around its centre.
    static Rect ScreenRect();
    // The outermost canvas on the node or its parents, or nullptr.
    static Canvas* RootOf(const Node& node);

    static void Describe(Fields<Canvas>& f);

protected:
    void OnEnable() override { FollowCamera(); }
    void OnStart() override { FollowCamera(); }
};

}  // namespace zuno
