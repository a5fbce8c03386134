// The offsets of punches and shakes at a progress t in [0, 1], around a resting value.
// Both are exactly 0 at t = 0 and t = 1 and stay within their amplitude per channel:
// |offset[c]| <= |amount[c]| (punch) or |strength[c]| (shake); and the factor of a dip, the
// calm stand-in for both. Pure functions.
#pragma once

#include <cstdint>

namespace zuno {

inline constexpr int kMaxVibrato = 1000;   // swings or kicks per punch or shake, at most

// A push by `amount` that swings back and forth `vibrato` times with falling amplitude.
// Elasticity 0..1: how far a swing goes past the resting value, against the push.
void PunchOffset(const float* amount, int channels, float t, int vibrato, float elasticity, float* out);

// `kicks` random kicks of up to `strength` and back to rest. Randomness (degrees, 0..180):
// with `full`, how far each kick's direction may turn away from straight back; otherwise
// kicks alternate exactly and randomness scales down their size at random. `fadeOut` makes
// the kicks shrink towards the end. The same seed gives the same shake.
void ShakeOffset(const float* strength, int channels, float t, int kicks, float randomness, bool fadeOut, bool full,
                 std::uint32_t seed, float* out);

// A dip's factor on its value: exactly 1 at t <= 0 and t >= 1, (1 - depth) at t = 0.5, smooth
// at both ends (no jump in speed when it starts or stops).
float DipFactor(float t, float depth);

}  // namespace zuno
