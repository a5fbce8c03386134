/*
 * Places a node on the logical screen by picking one shape, carrying its centre to the world and
 * projecting it through the main view. The shorter overload calls the full one and drops the size.
 * The result tells whether a shape was found, separately from the visible flag.
 */
#include "platform/screen/ScreenLocator.h"

#include <algorithm>

#include "platform/render/Letterbox.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/Camera.h"
#include "platform/world/CameraFollower.h"
#include "platform/world/WorldSprite.h"

namespace zuno {

namespace {

// The bounding box on the screen of a local rectangle carried by `m`.
Vec2 ScreenSize(const View& view, const Mat4& m, const Rect& r) {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const Vec3 corners[4] = {{r.x, r.y, 0}, {r.x + r.w, r.y, 0}, {r.x + r.w, r.y + r.h, 0}, {r.x, r.y + r.h, 0}};
    // The first corner seeds all four bounds, so the zeros above never count: corners at x 100 and
    // 300 give width 200, not 300.
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = view.WorldToScreen(m.Point(corners[i])).xy();
        x0 = i ? std::min(x0, p.x) : p.x;
        x1 = i ? std::max(x1, p.x) : p.x;
        y0 = i ? std::min(y0, p.y) : p.y;
        y1 = i ? std::max(y1, p.y) : p.y;
    }
    return {x1 - x0, y1 - y0};
}

}  // namespace

bool LocateOnScreen(Engine& engine, Node& node, Vec2& centre, bool& visible) {
    Vec2 size;
    return LocateOnScreen(engine, node, centre, size, visible);
}

bool LocateOnScreen(Engine& engine, Node& node, Vec2& centre, Vec2& size, bool& visible) {
    CameraFollower::FollowMainCamera(engine);
    const View view = Camera::MainView(engine);
    Vec3 world = node.Position();
    bool found = true;
    size = {};
    if (node.Get<UIRect>() || node.Get<Canvas>()) {
        const Rect r = UIRect::RectOf(node);
        world = node.WorldMatrix().Point({r.x + r.w * 0.5f, r.y + r.h * 0.5f, 0});
        size = ScreenSize(view, node.WorldMatrix(), r);
    } else if (const auto* box = node.Get<BoxCollider2D>()) {
        world = box->WorldCentre();
        size = ScreenSize(view, node.WorldMatrix(),
                          {box->offset.x - box->size.x * 0.5f, box->offset.y - box->size.y * 0.5f, box->size.x, box->size.y});
    } else if (const auto* s = node.Get<WorldSprite>(); s && s->sprite) {
        const Rect r = s->LocalBounds();
        const float x = r.x + r.w * 0.5f;
        // Flipping negates the local centre: bounds with x 1 and w 2 give 2, or -2 when flipped.
        world = node.WorldMatrix().Point({s->flipX ? -x : x, r.y + r.h * 0.5f, 0});
        size = ScreenSize(view, node.WorldMatrix(), r);
    } else {
        found = false;
    }
    centre = view.WorldToScreen(world).xy();
    const Rect screen{0, 0, kLogicalWidth, kLogicalHeight};
    // The centre alone is tested, so a picture still partly showing stops being visible once its
    // centre leaves the screen.
    visible = node.ActiveInHierarchy() && !node.DestroyPending() && screen.Contains(centre);
    return found;
}

}  // namespace zuno
