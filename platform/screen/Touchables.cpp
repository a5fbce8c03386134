/*
 * Lists what can be pressed and where pictures lie, working from a fresh walk of the scene on each
 * call. Candidates from that walk go through the screen locator, which drops those not visible;
 * touch candidates are then checked against the hit test. The results hold raw node pointers, so
 * they must be used before the scene changes.
 */
#include "platform/screen/Touchables.h"

#include "platform/engine/Engine.h"
#include "platform/screen/HitTest.h"
#include "platform/input/PointerHandlers.h"
#include "platform/screen/Pictures.h"
#include "platform/screen/ScreenLocator.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/WorldSprite.h"

namespace zuno {

namespace {

// Whether a live component on the node or above it takes pointer events (and drags).
void Handlers(const Node& picture, bool& handled, bool& drags) {
    handled = drags = false;
    for (const Node* n = &picture; n; n = n->Parent())
        for (auto& c : n->Components()) {
            if (!c->IsEnabled()) continue;
            Component* p = c.get();
            // A drag handler also counts as handled, so a node with just a DragHandler sets both
            // flags.
            const bool drag = dynamic_cast<DragBeginHandler*>(p) || dynamic_cast<DragHandler*>(p) ||
                              dynamic_cast<DragEndHandler*>(p);
            handled = handled || drag || dynamic_cast<PressHandler*>(p) || dynamic_cast<ClickHandler*>(p) ||
                      dynamic_cast<ReleaseHandler*>(p);
            drags = drags || drag;
        }
}

bool CatchesInput(const Node& n) {
    for (Image* i : n.GetAll<Image>())
        if (i->IsEnabled() && i->catchesInput) return true;
    for (Label* l : n.GetAll<Label>())
        if (l->IsEnabled() && l->catchesInput) return true;
    return false;
}

void Add(Engine& engine, Node& n, bool collider, std::vector<Touchable>& out) {
    Touchable t;
    bool visible = false;
    if (!LocateOnScreen(engine, n, t.at, t.size, visible) || !visible) return;
    t.key = n.Path();
    t.node = &n;
    t.ui = !collider;
    if (collider) t.handled = t.drags = true;
    else Handlers(n, t.handled, t.drags);
    // The hit must be this very node: if a child picture catches the press at the centre, the
    // parent is unreachable even when it carries the handler.
    t.reachable = HitTest(engine, t.at) == &n;
    out.push_back(std::move(t));
}

}  // namespace

std::vector<Touchable> FindTouchables(Engine& engine) {
    Pictures pictures;
    CollectPictures(engine, pictures);
    std::vector<Touchable> out;
    for (BoxCollider2D* b : pictures.colliders) Add(engine, b->GetNode(), true, out);
    for (const CanvasLayer& layer : pictures.layers)
        for (Node* n : layer.nodes)
            if (CatchesInput(*n)) Add(engine, *n, false, out);
    return out;
}

// Input catching and reachability are not tested here, so covered pictures count too. A sprite
// whose node also has a box collider gives the collider's centre, as the locator tries that first.
std::vector<Vec2> PictureCentres(Engine& engine) {
    Pictures pictures;
    CollectPictures(engine, pictures);
    std::vector<Node*> nodes;
    for (WorldSprite* s : pictures.sprites) nodes.push_back(&s->GetNode());
    for (const CanvasLayer& layer : pictures.layers) nodes.insert(nodes.end(), layer.nodes.begin(), layer.nodes.end());
    std::vector<Vec2> out;
    for (Node* n : nodes) {
        Vec2 at;
        bool visible = false;
        if (LocateOnScreen(engine, *n, at, visible) && visible) out.push_back(at);
    }
    return out;
}

}  // namespace zuno
