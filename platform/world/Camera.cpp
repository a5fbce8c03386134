/*
 * Maps between logical screen pixels and world units, and picks the main camera. GetView copies
 * the camera's position and size into a View, so the mapping needs no camera, and later camera
 * changes do not reach a View already taken.
 */
#include "platform/world/Camera.h"

#include "platform/engine/Engine.h"
#include "platform/render/Letterbox.h"
#include "platform/world/CameraFollower.h"

namespace zuno {

// By default 2 x 5.4 / 1080 = 0.01.
float View::UnitsPerPixel() const { return 2.0f * halfHeight / kLogicalHeight; }

Vec3 View::ScreenToWorld(Vec3 s) const {
    const float k = UnitsPerPixel();
    // The screen's centre lands on the camera's position; by default x 1060 is 100 pixels, or 1
    // unit, to its right.
    return {position.x + (s.x - kLogicalWidth * 0.5f) * k, position.y + (s.y - kLogicalHeight * 0.5f) * k,
            position.z + s.z};
}

Vec3 View::WorldToScreen(Vec3 w) const {
    const float k = UnitsPerPixel();
    // A view without height cannot be divided by, so every point goes to the screen's centre with
    // its depth kept.
    if (k <= 0) return {kLogicalWidth * 0.5f, kLogicalHeight * 0.5f, w.z - position.z};
    return {kLogicalWidth * 0.5f + (w.x - position.x) / k, kLogicalHeight * 0.5f + (w.y - position.y) / k,
            w.z - position.z};
}

View Camera::GetView() const {
    View v;
    v.position = GetNode().Position();
    v.halfHeight = halfHeight;
    return v;
}

Camera* Camera::Main(Engine& engine) {
    for (Component* c : engine.LiveOfKind<Camera>())
        if (auto* cam = KindOf<Camera>(c))
            if (cam->IsEnabled() && !cam->GetNode().DestroyPending()) return cam;
    return nullptr;
}

Camera* Camera::Main() {
    Engine* e = Engine::Current();
    return e ? Main(*e) : nullptr;
}

View Camera::MainView(Engine& engine) {
    Camera* c = Main(engine);
    return c ? c->GetView() : View{};
}

void Camera::OnEnable() { CameraFollower::FollowMainCamera(GetEngine()); }

void Camera::OnDisable() { CameraFollower::FollowMainCamera(GetEngine()); }

void Camera::Describe(Fields<Camera>& f) { f.Field("halfHeight", &Camera::halfHeight); }

}  // namespace zuno
