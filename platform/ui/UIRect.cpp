/*
 * Turns anchors, size offset and pivot into rectangles, and maps screen points into them. Sizes
 * are not cached: Size asks RectOf for the parent's rectangle, which asks the parent's LocalRect
 * and so its Size, climbing until a root canvas or a parent without a UIRect ends the recursion.
 * The node's local position is the only stored place, so setters that alter the layout go through
 * KeepingLayout, which puts the anchored positions back afterwards.
 */
#include "platform/ui/UIRect.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/world/Camera.h"

namespace zuno {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Goes through the whole subtree, also below nodes that have no UIRect, and records each anchored
// position as it is now.
void CollectRects(Node& n, std::vector<std::pair<UIRect*, Vec2>>& out) {
    for (auto& child : n.Children()) {
        if (auto* r = child->Get<UIRect>()) out.emplace_back(r, r->AnchoredPosition());
        CollectRects(*child, out);
    }
}
}  // namespace

Rect UIRect::RectOf(const Node& node) {
    // The canvas is tested first, so on a root canvas's node the screen rectangle wins over a
    // UIRect.
    if (auto* c = node.Get<Canvas>(); c && c->IsRoot()) return Canvas::ScreenRect();
    if (auto* r = node.Get<UIRect>()) return r->LocalRect();
    return {};
}

Vec2 UIRect::Size() const {
    if (auto* c = GetNode().Get<Canvas>(); c && c->IsRoot()) return {Canvas::ScreenRect().w, Canvas::ScreenRect().h};
    const Node* parent = GetNode().Parent();
    const Rect p = parent ? RectOf(*parent) : Rect{};
    // With anchors 0 and 1 across a 1920 wide parent, an offset of -100 gives 1820. With equal
    // anchors the span is 0 and the offset is the size itself.
    return Mul(anchorMax_ - anchorMin_, {p.w, p.h}) + sizeOffset_;
}

Rect UIRect::LocalRect() const {
    if (auto* c = GetNode().Get<Canvas>(); c && c->IsRoot()) return Canvas::ScreenRect();
    const Vec2 s = Size();
    // Puts the pivot at the local origin: 200 wide with pivot 0.25 runs from -50 to 150.
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 UIRect::AnchorReference() const {
    const Node* parent = GetNode().Parent();
    const Rect p = parent ? RectOf(*parent) : Rect{};
    // The pivot picks the point between the anchors: 0.2 and 0.6 with pivot 0.5 give 0.4, which in
    // a 1000 wide parent starting at -500 is x -100.
    const Vec2 anchor = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return Vec2{p.x, p.y} + Mul(anchor, {p.w, p.h});
}

Vec2 UIRect::AnchoredPosition() const { return GetNode().LocalPosition().xy() - AnchorReference(); }

void UIRect::SetAnchoredPosition(Vec2 a) {
    Node& n = GetNode();
    const Vec2 p = AnchorReference() + a;
    n.SetLocalPosition({p.x, p.y, n.LocalPosition().z});
}

void UIRect::SetAnchoredX(float x) { SetAnchoredPosition({x, AnchoredY()}); }

void UIRect::SetAnchoredY(float y) { SetAnchoredPosition({AnchoredX(), y}); }

// The anchored positions must be read before the change: they are measured from reference points
// that move with anchors, pivot and size, while the nodes' local positions stay put. Writing them
// back moves the nodes to match the new reference points.
template <class F> void UIRect::KeepingLayout(F&& change) {
    const Vec2 own = AnchoredPosition();
    std::vector<std::pair<UIRect*, Vec2>> inside;
    CollectRects(GetNode(), inside);
    change();
    SetAnchoredPosition(own);
    for (auto& [r, a] : inside) r->SetAnchoredPosition(a);
}

void UIRect::SetAnchors(Vec2 min, Vec2 max) {
    KeepingLayout([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void UIRect::SetPivot(Vec2 pivot) {
    KeepingLayout([&] { pivot_ = pivot; });
}

void UIRect::SetSizeOffset(Vec2 d) {
    KeepingLayout([&] { sizeOffset_ = d; });
}

// Size grows one for one with the offset, so adding the difference reaches the target: offset 100,
// size 600 and a wanted 500 give offset 0.
void UIRect::SetSize(Vec2 size) { SetSizeOffset(sizeOffset_ + (size - Size())); }

void UIRect::WorldCorners(Vec3 out[4]) const {
    const Rect r = LocalRect();
    const Mat4 m = GetNode().WorldMatrix();
    out[0] = m.Point({r.x, r.y, 0});
    out[1] = m.Point({r.x, r.y + r.h, 0});
    out[2] = m.Point({r.x + r.w, r.y + r.h, 0});
    out[3] = m.Point({r.x + r.w, r.y, 0});
}

Vec3 UIRect::WorldCentre() const {
    const Rect r = LocalRect();
    return GetNode().WorldMatrix().Point({r.x + r.w * 0.5f, r.y + r.h * 0.5f, 0});
}

bool UIRect::ScreenToLocalPoint(Vec2 screen, Vec2& local) const {
    return ScreenToLocalPoint(screen, Camera::MainView(GetEngine()), local);
}

bool UIRect::ScreenToLocalPoint(Vec2 screen, const View& view, Vec2& local) const {
    // The camera looks along +z: the ray through a screen point keeps its x and y.
    const Mat4 m = GetNode().WorldMatrix();
    const Vec3 origin = view.ScreenToWorld({screen.x, screen.y, 0});
    // The node's x and y axes in world space span the plane, so their cross product is its normal,
    // not of unit length.
    const Vec3 normal = Cross(m.Vector({1, 0, 0}), m.Vector({0, 1, 0}));
    // The ray runs along z, so a normal without a z part means it never crosses the plane; this
    // also keeps the division below from dividing by zero.
    if (std::fabs(normal.z) < 1e-9f) return false;
    // Depth along the ray at which it meets the plane through the node's origin; the normal's
    // length cancels out.
    const float t = Dot(m.Translation() - origin, normal) / normal.z;
    const Vec3 hit{origin.x, origin.y, origin.z + t};
    local = m.Inverse().Point(hit).xy();
    return true;
}

bool UIRect::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    // The order matters: local is filled in only when the conversion succeeds.
    return ScreenToLocalPoint(screen, local) && LocalRect().Contains(local);
}

bool UIRect::Catches(const Component& picture, bool catchesInput, Vec2 screen) {
    if (!catchesInput || !picture.IsEnabled() || picture.GetNode().DestroyPending()) return false;
    const UIRect* rect = picture.GetNode().Get<UIRect>();
    return rect && rect->ContainsScreenPoint(screen);
}

bool Codec<AnchoredPositionField>::Load(AnchoredPositionField& v, const Json& j, LoadContext& ctx, std::string& e) {
    Vec2 p;
    if (!Codec<Vec2>::Load(p, j, ctx, e)) return false;
    // Applied after the whole scene is built, when the parents' rectangles are known.
    UIRect* owner = v.owner;
    // Captures the owner and the point by value, since the deferred step runs after this call's
    // locals are gone.
    ctx.Defer([owner, p](std::string&) {
        if (owner) owner->SetAnchoredPosition(p);
        return true;
    });
    return true;
}

Json Codec<AnchoredPositionField>::Dump(const AnchoredPositionField& v) {
    return v.owner ? Codec<Vec2>::Dump(v.owner->AnchoredPosition()) : Json();
}

// The anchored_ member holds only a pointer back to its rectangle; its codec reads and writes the
// node's position through it.
void UIRect::Describe(Fields<UIRect>& f) {
    f.Field("anchorMin", &UIRect::anchorMin_)
        .Field("anchorMax", &UIRect::anchorMax_)
        .Field("anchoredPosition", &UIRect::anchored_)
        .Field("sizeOffset", &UIRect::sizeOffset_)
        .Field("pivot", &UIRect::pivot_);
}

}  // namespace zuno
