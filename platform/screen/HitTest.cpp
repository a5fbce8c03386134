/*
 * Collects the pictures and walks them backwards, so that what is drawn last is asked first.
 * Canvas nodes are tested with the screen point; only when none catches it is the point turned
 * into world units for the colliders.
 */
#include "platform/screen/HitTest.h"

#include "platform/render/Letterbox.h"
#include "platform/screen/Pictures.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/Camera.h"

namespace zuno {

namespace {
template <class T> bool AnyCatches(const Node& n, Vec2 screen) {
    bool caught = false;
    // ForEach cannot stop early, so once one component has caught the press the rest are passed
    // over untested.
    n.ForEach<T>([&](T* c) { caught = caught || c->CatchesAt(screen); });
    return caught;
}
}  // namespace

Node* HitTest(Engine& engine, Vec2 screen) {
    if (screen.x < 0 || screen.y < 0 || screen.x > kLogicalWidth || screen.y > kLogicalHeight) return nullptr;
    Pictures pictures;
    CollectPictures(engine, pictures);
    for (auto layer = pictures.layers.rbegin(); layer != pictures.layers.rend(); ++layer)
        for (auto n = layer->nodes.rbegin(); n != layer->nodes.rend(); ++n)
            if (AnyCatches<Image>(**n, screen) || AnyCatches<Label>(**n, screen)) return *n;
    const Vec2 world = Camera::MainView(engine).ScreenToWorld({screen.x, screen.y, 0}).xy();
    for (auto b = pictures.colliders.rbegin(); b != pictures.colliders.rend(); ++b)
        if ((*b)->Contains(world)) return (*b)->NodePtr();
    return nullptr;
}

}  // namespace zuno
