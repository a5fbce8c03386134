/*
 * Computes the curves that need more than a polynomial and lists the names of all eases. EaseCurve
 * settles the ends, then selects a formula; its default case goes to EaseInside, whose own default
 * comes back here. Each ease therefore needs a case in one of the two switches, or the calls would
 * never end.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace zuno {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;   // overshoot of the back curves

// Four parabolas of equal steepness, shifted so that neighbours meet at 1: at t = 2 / 2.75 the
// second gives 0.25 + 0.75. Their low points rise from 0 through 0.75 and 0.9375 to 0.984375.
float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float EaseCurve(Ease e, float t) {
    // The ends are returned outright because some formulas miss them: InExpo at 0 would give
    // 2^-10, about 0.001.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float u = 1.0f - t;
    const float elastic = 2.0f * kPi / 3.0f;        // one swing every 0.3 of the tween
    // The in-out curve runs on 20t, so one swing takes 4.5 / 20 = 0.225 of the tween.
    const float elasticInOut = 2.0f * kPi / 4.5f;
    switch (e) {
        case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return 0.5f * (1.0f - std::cos(kPi * t));
        case Ease::InExpo: return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            // Both halves give 0.5 at t = 0.5, where the exponent is 0, so the switch leaves no
            // jump.
            return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f) : 1.0f - 0.5f * std::exp2(-20.0f * t + 10.0f);
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - u * u);
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                            : 0.5f * (1.0f + std::sqrt(1.0f - 4.0f * u * u));
        // Negative until t passes kBack / (kBack + 1), about 0.63: at t = 0.5 it is about -0.088.
        // OutBack is the mirror image and overshoots 1 instead.
        case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: return 1.0f - u * u * ((kBack + 1.0f) * u - kBack);
        case Ease::InOutBack: {
            // The halves meet at 0.5 whatever k is, since (k + 1) - k = 1 there.
            const float k = kBack * 1.525f;
            return t < 0.5f ? 2.0f * t * t * ((k + 1.0f) * 2.0f * t - k)
                            : 1.0f - 2.0f * u * u * ((k + 1.0f) * 2.0f * u - k);
        }
        // The 10.75 offset sets the phase so that the curve reaches 1 at the end: the sine's
        // argument is then -0.75 * 2pi / 3 = -pi / 2.
        case Ease::InElastic: return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * elastic);
        case Ease::OutElastic: return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * elastic) + 1.0f;
        case Ease::InOutElastic:
            return t < 0.5f
                       ? -0.5f * std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * elasticInOut)
                       : 0.5f * std::exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * elasticInOut) + 1.0f;
        case Ease::InBounce: return 1.0f - OutBounce(u);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            // Each half is a whole bounce at half size: t = 0.25 uses OutBounce(0.5) = 0.765625
            // and gives about 0.117.
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
        case Ease::Flash: {
            const float w = 2.0f * kPi * static_cast<float>(kFlashPulses);
            // The slope is 1 - kFlashDepth * cos(w * t): with four pulses and depth 1 it is 0 at t
            // = 0.25 and 2 at t = 0.125.
            return t - kFlashDepth * std::sin(w * t) / w;
        }
        default: return EaseInside(e, t);   // the polynomials
    }
}

const std::vector<std::pair<Ease, const char*>>& EnumNames<Ease>::List() {
    // Built on the first call and kept, so the returned reference stays valid; a new ease needs a
    // row here to have a name.
    static const std::vector<std::pair<Ease, const char*>> names = {
        {Ease::Default, "Default"},
        {Ease::Linear, "Linear"},
        {Ease::InSine, "InSine"}, {Ease::OutSine, "OutSine"}, {Ease::InOutSine, "InOutSine"},
        {Ease::InQuad, "InQuad"}, {Ease::OutQuad, "OutQuad"}, {Ease::InOutQuad, "InOutQuad"},
        {Ease::InCubic, "InCubic"}, {Ease::OutCubic, "OutCubic"}, {Ease::InOutCubic, "InOutCubic"},
        {Ease::InQuart, "InQuart"}, {Ease::OutQuart, "OutQuart"}, {Ease::InOutQuart, "InOutQuart"},
        {Ease::InQuint, "InQuint"}, {Ease::OutQuint, "OutQuint"}, {Ease::InOutQuint, "InOutQuint"},
        {Ease::InExpo, "InExpo"}, {Ease::OutExpo, "OutExpo"}, {Ease::InOutExpo, "InOutExpo"},
        {Ease::InCirc, "InCirc"}, {Ease::OutCirc, "OutCirc"}, {Ease::InOutCirc, "InOutCirc"},
        {Ease::InBack, "InBack"}, {Ease::OutBack, "OutBack"}, {Ease::InOutBack, "InOutBack"},
        {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
        {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"}, {Ease::InOutBounce, "InOutBounce"},
        {Ease::Flash, "Flash"},
    };
    return names;
}

}  // namespace zuno
