// The world camera: orthographic, centred on its node, looking along +z. Its view is
// 2 x halfHeight world units tall and as wide as the 1920 x 1080 logical screen's
// shape; with the default size of 5.4, one world unit is 100 logical pixels.
// Only the node's world position counts: the camera's rotation and scale are ignored.
// The main camera is the first live (created and enabled) camera in load order.
// Depends on the scene core.
#pragma once

#include "platform/content/Fields.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace zuno {

// What a camera sees, as plain numbers: enough to map between screen and world.
struct View {
    Vec3 position{0, 0, -10};         // world units: the camera's place
    float halfHeight = 5.4f;    // world units: half the view's height

    float UnitsPerPixel() const;      // world units per logical pixel
    // A screen point (logical pixels; z = depth in world units in front of the camera) in the world.
    Vec3 ScreenToWorld(Vec3 screen) const;
    // A world point on the screen (logical pixels; z = depth in front of the camera).
    Vec3 WorldToScreen(Vec3 world) const;
};

class Camera : public Component {
public:
    float halfHeight = 5.4f;    // world units: half the view's height

    View GetView() const;
    Vec3 ScreenToWorld(Vec3 screen) const { return GetView().ScreenToWorld(screen); }
    Vec3 WorldToScreen(Vec3 world) const { return GetView().WorldToScreen(world); }

    // The first live camera of the engine, or nullptr.
    static Camera* Main(Engine& engine);
    static Camera* Main();            // on the current engine
    // The main camera's view; with no camera, the default view (at (0, 0, -10), size 5.4).
    static View MainView(Engine& engine);

    static void Describe(Fields<Camera>& f);

protected:
    // A camera that appears or goes away moves what follows the main camera (CameraFollower.h).
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace zuno
