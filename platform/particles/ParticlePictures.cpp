/*
 * Turns live particles into sprite draw items, one square per particle. Both passes share one
 * gathering step that takes only the effects whose `overUi` matches the pass. World items leave
 * with their draw order attached; overlay items are sorted here, because the plain list they go
 * into carries no order.
 */
#include "platform/particles/ParticlePictures.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/world/Camera.h"

namespace zuno {

void ParticlePictures::AddWorldItems(Engine& engine, const View& view, std::vector<Item>& out) {
    Collect(engine, view, false, out);
}

void ParticlePictures::AddOverlayItems(Engine& engine, const View& view, std::vector<DrawItem>& out) {
    std::vector<Item> items;
    Collect(engine, view, true, items);
    // Stable, so effects of equal order stay in the order they were gathered.
    std::stable_sort(items.begin(), items.end(), [](auto& a, auto& b) { return a.drawOrder < b.drawOrder; });
    for (auto& i : items) out.push_back(std::move(i.item));
}

void ParticlePictures::Collect(Engine& engine, const View& view, bool overUi, std::vector<Item>& out) {
    for (Component* c : engine.LiveOfKind<ParticleEffect>()) {
        auto* effect = KindOf<ParticleEffect>(c);
        if (!effect || !effect->IsEnabled() || effect->overUi != overUi) continue;
        // Scratch buffer shared by all calls; cleared so no particle is emitted again under the
        // next effect's order.
        live_.clear();
        effect->AppendLive(live_);
        for (const LiveParticle& p : live_) {
            Item item;
            item.drawOrder = effect->drawOrder;
            DrawItem& d = item.item;
            d.kind = DrawItem::Kind::Sprite;
            d.color = p.color;
            if (p.sprite) {
                d.texture = p.sprite->GetTexture();
                d.source = p.sprite->Source();
            }
            const float h = p.size * 0.5f;
            const float c0 = std::cos(p.rotation * kDegToRad), s0 = std::sin(p.rotation * kDegToRad);
            const Vec2 local[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
            for (int i = 0; i < 4; ++i) {
                // Turns counter-clockwise about the particle's centre before projecting: with size
                // 2 and 90 degrees, local (-1, -1) lands at (1, -1) from the position.
                const Vec3 world{p.position.x + local[i].x * c0 - local[i].y * s0,
                                 p.position.y + local[i].x * s0 + local[i].y * c0, p.position.z};
                d.corners[i] = view.WorldToScreen(world).xy();
            }
            out.push_back(std::move(item));
        }
    }
}

void InstallParticlePictures(Engine& engine) {
    auto* draw = engine.Service<DrawSystem>();
    // Without a draw system this returns quietly and creates nothing.
    if (!draw) return;
    auto* pictures = engine.Own(std::make_unique<ParticlePictures>());
    draw->AddSource(pictures);
}

}  // namespace zuno
