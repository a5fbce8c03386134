// A UI rectangle: places a node inside its parent's rectangle. Anchors (anchorMin,
// anchorMax, 0..1 of the parent's rectangle) give a reference point and stretch; the size is
// the anchors' span of the parent plus sizeOffset; the pivot (0..1 of the own rectangle) is
// the point that sits at the node's local position. The anchored position is the pivot's
// offset from the anchors' reference point, in canvas pixels, and is always read from and
// written to the node's local position, so moving the node (a drag, a tween of its world
// position) and setting the anchored position stay consistent. Scale and rotation are the
// node's own. The parent's rectangle is its UIRect, or the screen for a root canvas, or an
// empty one at the parent's origin.
// Scenes set anchorMin, anchorMax, anchoredPosition, sizeOffset and pivot; the anchored
// position of a scene is applied once the whole scene is built.
// Depends on the scene core, the canvas and the camera.
#pragma once

#include "platform/content/Fields.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace zuno {

class UIRect;
struct View;

// The anchored position as a scene field: loads into the node's local position.
struct AnchoredPositionField {
    UIRect* owner = nullptr;
};

class UIRect : public Component {
public:
    UIRect() { anchored_.owner = this; }

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    // These keep the anchored positions of this rectangle and of those inside it.
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetSizeOffset(Vec2 sizeOffset);
    void SetSize(Vec2 size);                 // canvas pixels: sets sizeOffset to reach it

    Vec2 AnchoredPosition() const;           // canvas pixels
    void SetAnchoredPosition(Vec2 p);
    float AnchoredX() const { return AnchoredPosition().x; }
    float AnchoredY() const { return AnchoredPosition().y; }
    void SetAnchoredX(float x);
    void SetAnchoredY(float y);
    Vec2 SizeOffset() const { return sizeOffset_; }   // canvas pixels
    Vec2 Size() const;                              // canvas pixels: the rectangle's real size

    // The rectangle in the node's local units (canvas pixels), around the pivot.
    Rect LocalRect() const;
    // World corners: bottom-left, top-left, top-right, bottom-right.
    void WorldCorners(Vec3 out[4]) const;
    Vec3 WorldCentre() const;
    // The local point of this rectangle's plane under a screen point (logical pixels), seen
    // through the view (the main camera when none is given); false when the plane is seen
    // edge-on.
    bool ScreenToLocalPoint(Vec2 screen, Vec2& local) const;
    bool ScreenToLocalPoint(Vec2 screen, const View& view, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen) const;
    // Whether a picture (an image, a label) that catches input when `catchesInput` takes a
    // press at the screen point: live, and over its node's rectangle.
    static bool Catches(const Component& picture, bool catchesInput, Vec2 screen);

    // The rectangle that the node's children are placed in: its UIRect's, the screen's for a
    // root canvas, else an empty one at its origin.
    static Rect RectOf(const Node& node);

    static void Describe(Fields<UIRect>& f);

private:
    Vec2 AnchorReference() const;            // parent-local point that anchoredPosition is measured from
    template <class F> void KeepingLayout(F&& change);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 sizeOffset_{100, 100};
    Vec2 pivot_{0.5f, 0.5f};
    AnchoredPositionField anchored_;
};

template <> struct Codec<AnchoredPositionField> : NoNodes {
    static bool Load(AnchoredPositionField& v, const Json& j, LoadContext& ctx, std::string& e);
    static Json Dump(const AnchoredPositionField& v);
};

}  // namespace zuno
