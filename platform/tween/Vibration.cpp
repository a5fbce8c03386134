/*
 * Computes punch, shake and dip values from progress alone, keeping nothing between calls. A shake
 * is rebuilt from its seed each time, so frames may skip or repeat without changing its path.
 */
#include "platform/tween/Vibration.h"

#include <algorithm>
#include <cmath>

namespace zuno {

namespace {
constexpr float kPi = 3.14159265358979323846f;

// A float in [0, 1) from a small generator state (never 0).
float Next(std::uint32_t& s) {
    // Zero would stay zero through these shifts, hence the nonzero state.
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // The top 24 bits fit a float exactly, so the result cannot round up to 1.
    return static_cast<float>(s >> 8) * (1.0f / 16777216.0f);
}
}  // namespace

void PunchOffset(const float* amount, int channels, float t, int vibrato, float elasticity, float* out) {
    for (int c = 0; c < channels; ++c) out[c] = 0;
    if (t <= 0 || t >= 1) return;
    float wave = std::sin(2.0f * kPi * static_cast<float>(vibrato) * t);
    // Only swings against the push are scaled; elasticity 0 flattens them to rest.
    if (wave < 0) wave *= elasticity;
    const float k = (1.0f - t) * wave;
    for (int c = 0; c < channels; ++c) out[c] = amount[c] * k;
}

void ShakeOffset(const float* strength, int channels, float t, int kicks, float randomness, bool fadeOut, bool full,
                 std::uint32_t seed, float* out) {
    for (int c = 0; c < channels; ++c) out[c] = 0;
    if (t <= 0 || t >= 1 || kicks < 1) return;
    // Waypoints: rest, kick 1 .. kick n, rest; the shake runs through them at an even pace.
    const float s = t * static_cast<float>(kicks + 1);
    // With 10 kicks, t = 0.25 gives s = 2.75: three quarters of the way from kick 2 to kick 3. The
    // clamp covers s rounding up to kicks + 1.
    const int seg = std::min(static_cast<int>(s), kicks);
    const float frac = s - static_cast<float>(seg);
    float a[4] = {}, b[4] = {};
    std::uint32_t state = seed ? seed : 0x9E3779B9u;
    float angle = Next(state) * 360.0f;
    // Earlier kicks are replayed because each angle builds on the last; a or b stays zero where
    // the segment touches rest.
    for (int k = 1; k <= seg + 1 && k <= kicks; ++k) {
        float size = fadeOut ? static_cast<float>(kicks - k + 1) / static_cast<float>(kicks) : 1.0f;
        if (k > 1) angle += 180.0f;
        const float r = Next(state);
        if (full) {
            if (k > 1) angle += (2.0f * r - 1.0f) * randomness;
        } else {
            // Randomness 90 with r = 0.5 leaves 0.75 of the size.
            size *= 1.0f - r * randomness / 180.0f;
        }
        const float dir[4] = {std::cos(angle * kPi / 180.0f), std::sin(angle * kPi / 180.0f),
                              std::cos(angle * kPi / 180.0f), std::sin(angle * kPi / 180.0f)};
        float* p = k == seg ? a : k == seg + 1 ? b : nullptr;
        if (p)
            for (int c = 0; c < channels; ++c) p[c] = strength[c] * size * dir[c];
    }
    for (int c = 0; c < channels; ++c) out[c] = a[c] + (b[c] - a[c]) * frac;
}

float DipFactor(float t, float depth) {
    if (t <= 0 || t >= 1) return 1;
    // The squared sine has zero slope at both ends; at t = 0.25 and depth 0.4 the factor is 0.8.
    const float s = std::sin(kPi * t);
    return 1.0f - depth * s * s;
}

}  // namespace zuno
