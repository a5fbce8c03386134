/*
 * Picks a world point for the node from the first matching component, then projects it through the
 * main camera's view to logical screen coordinates and tests it against the screen rectangle.
 */
#include "platform/screen/ScreenLocator.h"

#include "platform/render/Letterbox.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/Camera.h"
#include "platform/world/CameraFollower.h"
#include "platform/world/WorldSprite.h"

namespace zuno {

bool LocateOnScreen(Engine& engine, Node& node, Vec2& centre, bool& visible) {
    // Runs before the view is read, so that a camera move made here is part of the projection.
    CameraFollower::FollowMainCamera(engine);
    const View view = Camera::MainView(engine);
    Vec3 world = node.Position();
    bool found = true;
    if (node.Get<UIRect>() || node.Get<Canvas>()) {
        const Rect r = UIRect::RectOf(node);
        world = node.WorldMatrix().Point({r.x + r.w * 0.5f, r.y + r.h * 0.5f, 0});
    } else if (const auto* box = node.Get<BoxCollider2D>()) {
        world = box->WorldCentre();
    } else if (const auto* s = node.Get<WorldSprite>(); s && s->sprite) {
        const Rect r = s->LocalBounds();
        const float x = r.x + r.w * 0.5f;
        // Flipping mirrors about the node's origin: a bounds centre at x = 3 is taken at -3.
        world = node.WorldMatrix().Point({s->flipX ? -x : x, r.y + r.h * 0.5f, 0});
    } else {
        found = false;
    }
    centre = view.WorldToScreen(world).xy();
    const Rect screen{0, 0, kLogicalWidth, kLogicalHeight};
    // The centre alone decides: at x = -1 a wide node still partly on screen is not visible.
    visible = node.ActiveInHierarchy() && !node.DestroyPending() && screen.Contains(centre);
    return found;
}

}  // namespace zuno
