// Ease curves: map a tween's linear progress t in [0, 1] to the eased progress.
// Every curve gives exactly 0 at t <= 0 and exactly 1 at t >= 1, so a tween starts and
// ends exactly on its values; back, elastic and the flash curve may leave [0, 1] between.
// Ease::Default stands for the app-wide default curve, a setting of the tween system.
// Scenes name eases by the enum's names ("OutQuint", "Flash", ...).
// Depends on the standard library and the field reflection (for the names).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/content/Fields.h"

namespace zuno {

enum class Ease : std::uint8_t {
    Default,   // the tween system's default curve (see TweenSystem::SetDefaultEase)
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Flash,     // progress in pulses: moves, nearly stops, moves again
};

// The flash curve's shape: kFlashPulses bursts of motion; between two bursts the speed
// falls to (1 - kFlashDepth) of the mean speed. With depth 1 the curve never runs back.
inline constexpr int kFlashPulses = 4;          // bursts over the whole tween
inline constexpr float kFlashDepth = 1.0f;      // 0: linear, 1: a full stop between bursts

// The other curves (sine, expo, circ, back, elastic, bounce, flash); exact at 0 and 1.
float EaseCurve(Ease e, float t);

// The eased progress of t for t in [0, 1), where every polynomial curve is exactly 0 at 0.
// Ease::Default is evaluated as OutQuad here; the tween system resolves Default to its own
// setting before it gets this far. The polynomials are worked out inline: the tween pass
// evaluates them for every tween in every frame.
inline float EaseInside(Ease e, float t) {
    const float u = 1.0f - t;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::Default:
        case Ease::OutQuad: return 1.0f - u * u;
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - u * u * u;
        case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1.0f - u * u * u * u;
        case Ease::InOutQuart: return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * u * u * u * u;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1.0f - u * u * u * u * u;
        case Ease::InOutQuint: return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - 16.0f * u * u * u * u * u;
        default: return EaseCurve(e, t);
    }
}

// The eased progress of any t: exactly 0 at t <= 0 and exactly 1 at t >= 1.
inline float EaseValue(Ease e, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return EaseInside(e, t);
}

template <> struct EnumNames<Ease> {
    static const std::vector<std::pair<Ease, const char*>>& List();
};

}  // namespace zuno
