// Uniform random numbers, seedable so that runs repeat exactly.
#pragma once

#include <cstdint>
#include <random>

namespace zuno {

class Random {
public:
    explicit Random(std::uint32_t seed = 12345) : gen_(seed) {}
    void Seed(std::uint32_t seed) { gen_.seed(seed); }
    // An int in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // A float in [min, max], both bounds included.
    float Range(float min, float max);

private:
    std::mt19937 gen_;
};

}  // namespace zuno
