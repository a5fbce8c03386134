#include "platform/core/Random.h"

namespace zuno {

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Rejection sampling keeps every value equally likely, and the same on every platform.
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    const std::uint32_t limit = UINT32_MAX - (UINT32_MAX % span + 1) % span;
    std::uint32_t v;
    do v = static_cast<std::uint32_t>(gen_()); while (v > limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + v % span);
}

float Random::Range(float min, float max) {
    // 24 random bits over [0, 2^24] so that both ends can come out.
    const std::uint32_t v = static_cast<std::uint32_t>(gen_()) % ((1u << 24) + 1);
    const float t = static_cast<float>(v) / static_cast<float>(1u << 24);
    return min + (max - min) * t;
}

}  // namespace zuno
