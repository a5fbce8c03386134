// Tweens of a world sprite's alpha: the pattern by which a facility plugs its properties
// into the tween library (an accessor, one property constant and one function).
// Depends on WorldSprite and the tween library.
#pragma once

#include "platform/tween/Tweens.h"
#include "platform/world/WorldSprite.h"

namespace zuno {

// The alpha is a plain float, so running tweens write it directly.
inline float& SpriteAlpha(WorldSprite& sprite) { return sprite.color.a; }
inline constexpr PropertyOf<WorldSprite> kSpriteAlpha = FloatField<WorldSprite, &SpriteAlpha>("sprite alpha");

namespace Tweens {
// The sprite's alpha (0..1) to `alpha` over `duration` seconds.
inline Tween Fade(WorldSprite& sprite, float alpha, float duration) { return To(sprite, kSpriteAlpha, alpha, duration); }
}  // namespace Tweens

}  // namespace zuno
