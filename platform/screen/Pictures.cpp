/*
 * Walks the current scene and then the persistent one depth first, gathering sprites, colliders
 * and canvas layers into the caller's Pictures, and afterwards stable-sorts each list by its own
 * key. Results are rebuilt on every call, while node lists and sort buffers carry their storage
 * over.
 */
#include "platform/screen/Pictures.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/WorldSprite.h"

namespace zuno {

namespace {

template <class T> T* Live(const Node& n) {
    T* found = nullptr;
    n.ForEach<T>([&](T* c) {
        if (!found && c->IsEnabled()) found = c;
    });
    return found;
}

struct Walker {
    Pictures& out;

    void Visit(Node& n, int layer) {
        if (!n.ActiveSelf() || n.DestroyPending()) return;
        // Only a node reached with layer -1 can open a layer, so a canvas below another live
        // canvas adds its nodes to the outer one's list.
        if (layer < 0)
            if (Canvas* c = Live<Canvas>(n)) {
                layer = static_cast<int>(out.layers.size());
                out.layers.push_back({c, {}});
                if (!out.spareLists.empty()) {   // a list of an earlier walk, with its room
                    out.layers.back().nodes = std::move(out.spareLists.back());
                    out.spareLists.pop_back();
                }
            }
        if (layer >= 0 && (Live<Image>(n) || Live<Label>(n))) out.layers[static_cast<std::size_t>(layer)].nodes.push_back(&n);
        n.ForEach<WorldSprite>([&](WorldSprite* s) {
            if (s->IsEnabled() && s->sprite) out.sprites.push_back(s);
        });
        n.ForEach<BoxCollider2D>([&](BoxCollider2D* b) {
            if (b->Catches()) {
                // The sprite component ranks the collider even when it has no sprite set: an
                // enabled one with drawOrder 5 gives 5, a disabled one counts as absent.
                const WorldSprite* own = Live<WorldSprite>(n);
                out.colliderOrders.emplace_back(own ? own->drawOrder : 0, b);
            }
        });
        for (std::size_t i = 0; i < n.Children().size(); ++i) Visit(*n.Children()[i], layer);
    }
};

}  // namespace

void CollectPictures(Engine& engine, Pictures& out) {
    out.sprites.clear();
    out.colliders.clear();
    out.colliderOrders.clear();
    // Pushed last to first because the walk takes from the back: the lists come out again in the
    // order their layers had.
    for (auto layer = out.layers.rbegin(); layer != out.layers.rend(); ++layer) {
        layer->nodes.clear();
        out.spareLists.push_back(std::move(layer->nodes));
    }
    out.layers.clear();
    Walker w{out};
    if (Scene* s = engine.CurrentScene())
        for (std::size_t i = 0; i < s->Roots().size(); ++i) w.Visit(*s->Roots()[i], -1);
    for (std::size_t i = 0; i < engine.Persistent().Roots().size(); ++i) w.Visit(*engine.Persistent().Roots()[i], -1);

    // Sorting has to wait until both walks are over: equal keys rely on tree order, and Visit
    // addresses layers by index.
    StableSortByKey(out.sprites, out.spriteSort, [](const WorldSprite* s) { return s->drawOrder; });
    StableSortByKey(out.colliderOrders, out.colliderSort, [](const auto& c) { return c.first; });
    for (auto& [order, b] : out.colliderOrders) out.colliders.push_back(b);
    StableSortByKey(out.layers, out.layerSort, [](const CanvasLayer& l) { return l.canvas->sortOrder; });
}

}  // namespace zuno
