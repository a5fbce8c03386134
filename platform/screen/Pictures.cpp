#include "platform/screen/Pictures.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/WorldSprite.h"

namespace zuno {

namespace {

template <class T> T* Live(const Node& n) {
    for (T* c : n.GetAll<T>())
        if (c->IsEnabled()) return c;
    return nullptr;
}

struct Walker {
    Pictures& out;
    std::vector<std::pair<int, BoxCollider2D*>> colliders;

    void Visit(Node& n, int layer) {
        if (!n.ActiveSelf() || n.DestroyPending()) return;
        if (layer < 0)
            if (Canvas* c = Live<Canvas>(n)) {
                out.layers.push_back({c, {}});
                layer = static_cast<int>(out.layers.size()) - 1;
            }
        if (layer >= 0 && (Live<Image>(n) || Live<Label>(n))) out.layers[static_cast<std::size_t>(layer)].nodes.push_back(&n);
        for (WorldSprite* s : n.GetAll<WorldSprite>())
            if (s->IsEnabled() && s->sprite) out.sprites.push_back(s);
        for (BoxCollider2D* b : n.GetAll<BoxCollider2D>())
            if (b->Catches()) {
                const WorldSprite* own = Live<WorldSprite>(n);
                colliders.emplace_back(own ? own->drawOrder : 0, b);
            }
        for (std::size_t i = 0; i < n.Children().size(); ++i) Visit(*n.Children()[i], layer);
    }
};

}  // namespace

void CollectPictures(Engine& engine, Pictures& out) {
    out.sprites.clear();
    out.colliders.clear();
    out.layers.clear();
    Walker w{out, {}};
    if (Scene* s = engine.CurrentScene())
        for (std::size_t i = 0; i < s->Roots().size(); ++i) w.Visit(*s->Roots()[i], -1);
    for (std::size_t i = 0; i < engine.Persistent().Roots().size(); ++i) w.Visit(*engine.Persistent().Roots()[i], -1);

    std::stable_sort(out.sprites.begin(), out.sprites.end(),
                     [](const WorldSprite* a, const WorldSprite* b) { return a->drawOrder < b->drawOrder; });
    std::stable_sort(w.colliders.begin(), w.colliders.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [order, b] : w.colliders) out.colliders.push_back(b);
    std::stable_sort(out.layers.begin(), out.layers.end(),
                     [](const CanvasLayer& a, const CanvasLayer& b) { return a.canvas->sortOrder < b.canvas->sortOrder; });
}

}  // namespace zuno
