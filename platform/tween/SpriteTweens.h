// Tweens of a world sprite's alpha: the pattern by which a facility plugs its properties
// into the tween library (one property constant and one function).
// Depends on WorldSprite and the tween library.
#pragma once

#include "platform/tween/Tweens.h"
#include "platform/world/WorldSprite.h"

namespace zuno {

inline constexpr PropertyOf<WorldSprite> kSpriteAlpha =
    FloatProperty<WorldSprite, &WorldSprite::Alpha, &WorldSprite::SetAlpha>("sprite alpha");

namespace Tweens {
// The sprite's alpha (0..1) to `alpha` over `duration` seconds.
inline Tween Fade(WorldSprite& sprite, float alpha, float duration) { return To(sprite, kSpriteAlpha, alpha, duration); }
}  // namespace Tweens

}  // namespace zuno
