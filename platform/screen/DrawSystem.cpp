/*
 * Turns the scene into one flat list of items, lowest first, and gives it to the Presenter. World
 * sprites and the sources' world items are sorted together, then come the canvas layers in the
 * order of the pictures walk, then the sources' overlay items. Filler writes them over the
 * previous list, so it must be finished last to cut off what a longer frame left behind. Items
 * whose final alpha is not above zero are left out.
 */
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
    // Both edges are negated, mirroring the picture about the node's origin: edges -2 and 6 become
    // 2 and -6, so out[0] still belongs to the picture's left edge but lies on the right.
    if (flipX) {
        x0 = -x0;
        x1 = -x1;
    }
    const Vec3 local[4] = {{x0, r.y, 0}, {x1, r.y, 0}, {x1, r.y + r.h, 0}, {x0, r.y + r.h, 0}};
    for (int i = 0; i < 4; ++i) out[i] = view.WorldToScreen(m.Point(local[i])).xy();
}

void SetPicture(DrawItem& it, const std::shared_ptr<Sprite>& sprite) {
    // Without a sprite the item keeps its default texture and source.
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

// The items of a list being built: the list's own elements are written over in place, so
// their texts keep their storage from frame to frame.
class Filler {
public:
    explicit Filler(DrawList& list) : list_(list) {}
    // A fresh item at the end (every field at its default, the text empty).
    DrawItem& Next() {
        if (used_ == list_.items.size()) list_.items.emplace_back();
        DrawItem& it = list_.items[used_++];
        // The text is lifted out before the reset, which would otherwise replace it and lose its
        // storage.
        std::string text = std::move(it.text);
        text.clear();
        it = DrawItem{};
        it.text = std::move(text);
        return it;
    }
    void Drop() { --used_; }   // takes the last Next back
    // Moves an item in whole: its text storage and the slot's change places, nothing is freed.
    void Add(DrawItem&& item) {
        if (used_ == list_.items.size()) list_.items.emplace_back();
        list_.items[used_++] = std::move(item);
    }
    std::size_t Count() const { return used_; }
    void Finish() { list_.items.resize(used_); }

private:
    DrawList& list_;
    std::size_t used_ = 0;
};

void AddUi(const Node& n, int layer, const View& view, Filler& out) {
    const UIRect* rect = n.Get<UIRect>();
    const Rect local = rect ? rect->LocalRect() : UIRect::RectOf(n);
    const Mat4 m = n.WorldMatrix();
    const float groupAlpha = UIGroup::AlphaAt(n);
    n.ForEach<Image>([&](Image* img) {
        if (!img->IsEnabled()) return;
        DrawItem& it = out.Next();
        it.kind = DrawItem::Kind::Image;
        it.layer = layer;
        SetPicture(it, img->sprite);
        it.color = img->color;
        it.color.a *= groupAlpha;
        it.fill = img->fillMethod;
        it.fillAmount = std::clamp(img->fillAmount, 0.0f, 1.0f);
        it.fillStart = img->fillStart;
        it.sweepClockwise = img->sweepClockwise;
        const Vec2 b = img->bleed;
        // The bleed widens the rectangle on both sides: x 0, width 100 and bleed 5 give x -5,
        // width 110.
        Corners(m, view, {local.x - b.x, local.y - b.y, local.w + 2 * b.x, local.h + 2 * b.y}, false, it.corners);
        // Written as a negation so that a NaN alpha is dropped too.
        if (!(it.color.a > 0)) out.Drop();
    });
    n.ForEach<Label>([&](Label* label) {
        if (!label->IsEnabled() || label->text.empty()) return;
        DrawItem& it = out.Next();
        it.kind = DrawItem::Kind::Text;
        it.layer = layer;
        it.text = label->text;
        it.color = label->color;
        it.color.a *= groupAlpha;
        // The length of the transformed unit up vector is the node's vertical scale: size 30 at
        // scale 2 with 0.5 units per pixel gives 120.
        it.fontSize = label->fontSize * Length(m.Vector({0, 1, 0})) / view.UnitsPerPixel();
        it.align = label->alignment;
        Corners(m, view, local, false, it.corners);
        if (!(it.color.a > 0)) out.Drop();
    });
}

}  // namespace

void DrawSystem::Build(Engine& engine, DrawList& out) {
    Filler fill(out);
    CameraFollower::FollowMainCamera(engine);
    const View view = Camera::MainView(engine);
    CollectPictures(engine, pictures_);

    world_.clear();
    for (const WorldSprite* s : pictures_.sprites) world_.push_back({SpriteItem(*s, view), s->drawOrder});
    for (DrawSource* src : sources_) src->AddWorldItems(engine, view, world_);
    // Items with equal order keep the order they were pushed in, so a sprite comes before a
    // source's item of the same rank.
    StableSortByKey(world_, worldSort_, [](const DrawSource::Item& w) { return w.drawOrder; });
    for (auto& w : world_)
        if (w.item.color.a > 0) fill.Add(std::move(w.item));
    // Taken before any canvas item is added, so it marks where the world items end.
    out.worldCount = static_cast<int>(fill.Count());

    for (std::size_t i = 0; i < pictures_.layers.size(); ++i)
        for (const Node* n : pictures_.layers[i].nodes) AddUi(*n, static_cast<int>(i), view, fill);

    overlay_.clear();
    for (DrawSource* src : sources_) src->AddOverlayItems(engine, view, overlay_);
    for (auto& item : overlay_) {
        // One past the last canvas layer: with three canvas layers on 0 to 2, overlay items get 3.
        item.layer = static_cast<int>(pictures_.layers.size());
        if (item.color.a > 0) fill.Add(std::move(item));
    }
    fill.Finish();
}

void DrawSystem::Draw(Engine& engine) {
    Build(engine, list_);
    if (auto* p = engine.Service<Presenter>()) p->Present(list_);
}

void DrawSystem::RemoveSource(DrawSource* s) { sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end()); }

}  // namespace zuno
