/*
 * Places a root canvas in the main camera's frame, scaled so that one local unit covers one
 * logical pixel, and finds the outermost canvas above a node.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/Engine.h"
#include "platform/render/Letterbox.h"
#include "platform/world/Camera.h"

namespace zuno {

bool Canvas::IsRoot() const {
    for (const Node* n = GetNode().Parent(); n; n = n->Parent())
        if (n->Get<Canvas>()) return false;
    return true;
}

void Canvas::FollowCamera() {
    Node& node = GetNode();
    // A nested canvas gives up its frame and is not driven here, because the outer canvas already
    // places it.
    if (!IsRoot()) {
        node.SetFrame(nullptr);
        return;
    }
    Camera* cam = Camera::Main(GetEngine());
    const View view = cam ? cam->GetView() : View{};
    const float k = view.UnitsPerPixel();
    node.SetFrame(cam ? cam->NodePtr() : nullptr);
    node.SetLocalEuler({});
    node.SetLocalScale({k, k, k});
    node.SetPosition({view.position.x, view.position.y, kCanvasPlaneZ});
}

Rect Canvas::ScreenRect() { return {-kLogicalWidth * 0.5f, -kLogicalHeight * 0.5f, kLogicalWidth, kLogicalHeight}; }

Canvas* Canvas::RootOf(const Node& node) {
    Canvas* found = nullptr;
    // Each canvas found higher up replaces the one before, so the outermost wins.
    for (const Node* n = &node; n; n = n->Parent())
        if (auto* c = n->Get<Canvas>()) found = c;
    return found;
}

void Canvas::Describe(Fields<Canvas>& f) { f.Field("sortOrder", &Canvas::sortOrder); }

}  // namespace zuno
