#include "platform/screen/DrawSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/screen/Pictures.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIGroup.h"
#include "platform/ui/UIRect.h"
#include "platform/world/Camera.h"
#include "platform/world/CameraFollower.h"
#include "platform/world/WorldSprite.h"

namespace zuno {

namespace {

float Length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Corners of a local rectangle on the screen: bottom-left, bottom-right, top-right, top-left.
void Corners(const Mat4& m, const View& view, Rect r, bool flipX, Vec2 out[4]) {
    float x0 = r.x, x1 = r.x + r.w;
    if (flipX) {
        x0 = -x0;
        x1 = -x1;
    }
    const Vec3 local[4] = {{x0, r.y, 0}, {x1, r.y, 0}, {x1, r.y + r.h, 0}, {x0, r.y + r.h, 0}};
    for (int i = 0; i < 4; ++i) out[i] = view.WorldToScreen(m.Point(local[i])).xy();
}

void SetPicture(DrawItem& it, const std::shared_ptr<Sprite>& sprite) {
    if (!sprite) return;
    it.texture = sprite->GetTexture();
    it.source = sprite->Source();
}

DrawItem SpriteItem(const WorldSprite& s, const View& view) {
    DrawItem it;
    it.kind = DrawItem::Kind::Sprite;
    SetPicture(it, s.sprite);
    it.color = s.color;
    Corners(s.GetNode().WorldMatrix(), view, s.LocalBounds(), s.flipX, it.corners);
    return it;
}

void AddUi(const Node& n, int layer, const View& view, std::vector<DrawItem>& out) {
    const UIRect* rect = n.Get<UIRect>();
    const Rect local = rect ? rect->LocalRect() : UIRect::RectOf(n);
    const Mat4 m = n.WorldMatrix();
    const float groupAlpha = UIGroup::AlphaAt(n);
    for (Image* img : n.GetAll<Image>()) {
        if (!img->IsEnabled()) continue;
        DrawItem it;
        it.kind = DrawItem::Kind::Image;
        it.layer = layer;
        SetPicture(it, img->sprite);
        it.color = img->color;
        it.color.a *= groupAlpha;
        it.fill = img->fillMethod;
        it.fillAmount = std::clamp(img->fillAmount, 0.0f, 1.0f);
        it.fillStart = img->fillStart;
        it.sweepClockwise = img->sweepClockwise;
        Corners(m, view, local, false, it.corners);
        if (it.color.a > 0) out.push_back(std::move(it));
    }
    for (Label* label : n.GetAll<Label>()) {
        if (!label->IsEnabled() || label->text.empty()) continue;
        DrawItem it;
        it.kind = DrawItem::Kind::Text;
        it.layer = layer;
        it.text = label->text;
        it.color = label->color;
        it.color.a *= groupAlpha;
        it.fontSize = label->fontSize * Length(m.Vector({0, 1, 0})) / view.UnitsPerPixel();
        it.align = label->alignment;
        Corners(m, view, local, false, it.corners);
        if (it.color.a > 0) out.push_back(std::move(it));
    }
}

}  // namespace

void DrawSystem::Build(Engine& engine, DrawList& out) const {
    out.Clear();
    CameraFollower::FollowMainCamera(engine);
    const View view = Camera::MainView(engine);
    Pictures pictures;
    CollectPictures(engine, pictures);

    std::vector<DrawSource::Item> world;
    for (const WorldSprite* s : pictures.sprites) world.push_back({SpriteItem(*s, view), s->drawOrder});
    for (DrawSource* src : sources_) src->AddWorldItems(engine, view, world);
    std::stable_sort(world.begin(), world.end(), [](auto& a, auto& b) { return a.drawOrder < b.drawOrder; });
    for (auto& w : world)
        if (w.item.color.a > 0) out.items.push_back(std::move(w.item));
    out.worldCount = static_cast<int>(out.items.size());

    for (std::size_t i = 0; i < pictures.layers.size(); ++i)
        for (const Node* n : pictures.layers[i].nodes) AddUi(*n, static_cast<int>(i), view, out.items);

    std::vector<DrawItem> overlay;
    for (DrawSource* src : sources_) src->AddOverlayItems(engine, view, overlay);
    for (auto& item : overlay) {
        item.layer = static_cast<int>(pictures.layers.size());
        if (item.color.a > 0) out.items.push_back(std::move(item));
    }
}

void DrawSystem::Draw(Engine& engine) {
    Build(engine, list_);
    if (auto* p = engine.Service<Presenter>()) p->Present(list_);
}

void DrawSystem::RemoveSource(DrawSource* s) { sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end()); }

}  // namespace zuno
