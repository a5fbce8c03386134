// Ease curves: map a tween's linear progress t in [0, 1] to the eased progress.
// Every curve gives exactly 0 at t <= 0 and exactly 1 at t >= 1, so a tween starts and
// ends exactly on its values; back, elastic and the flash curve may leave [0, 1] between.
// Ease::Default stands for the app-wide default curve, a setting of the tween system.
// Scenes name eases by the enum's names ("OutQuint", "Flash", ...).
// Depends on the standard library and the field reflection (for the names).
#pragma once

#include <cmath>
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

namespace ease_detail {
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kBack = 1.70158f;        // overshoot of the back curves
float Elastic(Ease e, float t);                 // the elastic family
float OutBounce(float t);
}  // namespace ease_detail

// The eased progress of t. Ease::Default is evaluated as OutQuad here; the tween system
// resolves Default to its own setting before it gets this far.
inline float EaseValue(Ease e, float t) {
    using namespace ease_detail;
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float u = 1.0f - t;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return 0.5f * (1.0f - std::cos(kPi * t));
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
        case Ease::InExpo: return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f) : 1.0f - 0.5f * std::exp2(-20.0f * t + 10.0f);
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - u * u);
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                            : 0.5f * (1.0f + std::sqrt(1.0f - 4.0f * u * u));
        case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: return 1.0f - u * u * ((kBack + 1.0f) * u - kBack);
        case Ease::InOutBack: {
            const float k = kBack * 1.525f;
            return t < 0.5f ? 2.0f * t * t * ((k + 1.0f) * 2.0f * t - k)
                            : 1.0f - 2.0f * u * u * ((k + 1.0f) * 2.0f * u - k);
        }
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic: return Elastic(e, t);
        case Ease::InBounce: return 1.0f - OutBounce(u);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
        case Ease::Flash: {
            const float w = 2.0f * kPi * static_cast<float>(kFlashPulses);
            return t - kFlashDepth * std::sin(w * t) / w;
        }
    }
    return t;
}

template <> struct EnumNames<Ease> {
    static const std::vector<std::pair<Ease, const char*>>& List();
};

}  // namespace zuno
