// The shuffle the study room's games share: in place, one draw per element in index order,
// the last element included (its draw always keeps it where it is, but it is drawn, so the
// random numbers that come after a shuffle are always the same for a list of that length).
// Depends on the engine's seedable random numbers.
#pragma once

#include <utility>
#include <vector>

#include "platform/core/Random.h"

namespace zuno {

// For each index i from 0 to count - 1: j uniform in [i, count), swap the elements at i and j.
template <class T> std::vector<T>& Shuffle(std::vector<T>& list, Random& random) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        const int j = random.Range(i, count);
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
    return list;
}

}  // namespace zuno
