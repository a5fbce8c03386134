// Tweens of the UI layer: a rectangle's anchored position (whole, x or y, in canvas pixels),
// an image's alpha, a label's alpha and a UI group's alpha. A rectangle's scale is its node's local scale:
// tween it with Tweens::Scale on the node. Depends on the UI components and the tween library.
#pragma once

#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIGroup.h"
#include "platform/ui/UIRect.h"

namespace zuno {

inline constexpr PropertyOf<UIRect> kAnchoredPosition =
    Vec2Property<UIRect, &UIRect::AnchoredPosition, &UIRect::SetAnchoredPosition>("anchored position");
inline constexpr PropertyOf<UIRect> kAnchoredX =
    FloatProperty<UIRect, &UIRect::AnchoredX, &UIRect::SetAnchoredX>("anchored x");
inline constexpr PropertyOf<UIRect> kAnchoredY =
    FloatProperty<UIRect, &UIRect::AnchoredY, &UIRect::SetAnchoredY>("anchored y");
inline constexpr PropertyOf<Image> kImageAlpha = FloatProperty<Image, &Image::Alpha, &Image::SetAlpha>("image alpha");
inline float& LabelAlpha(Label& label) { return label.color.a; }
inline constexpr PropertyOf<Label> kLabelAlpha = FloatField<Label, &LabelAlpha>("label alpha");
inline constexpr PropertyOf<UIGroup> kGroupAlpha =
    FloatProperty<UIGroup, &UIGroup::Alpha, &UIGroup::SetAlpha>("UI group alpha");

namespace Tweens {
// The anchored position (canvas pixels) to `position` over `duration` seconds.
inline Tween AnchorPos(UIRect& rect, Vec2 position, float duration) {
    return To(rect, kAnchoredPosition, position, duration);
}
inline Tween AnchorPosX(UIRect& rect, float x, float duration) { return To(rect, kAnchoredX, x, duration); }
inline Tween AnchorPosY(UIRect& rect, float y, float duration) { return To(rect, kAnchoredY, y, duration); }
// The alpha (0..1) to `alpha` over `duration` seconds.
inline Tween Fade(Image& image, float alpha, float duration) { return To(image, kImageAlpha, alpha, duration); }
inline Tween Fade(UIGroup& group, float alpha, float duration) { return To(group, kGroupAlpha, alpha, duration); }
}  // namespace Tweens

}  // namespace zuno
