// The study games' shared shuffle takes exactly one draw per element, the last one included,
// so what the games draw after a shuffle (the drawing game's result card) depends only on the
// list's length; and it shuffles in place into a permutation of the list.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "rooms/study/Shuffle.h"

namespace zuno::test {
namespace {

TEST(StudyShuffleTest, DrawsOncePerElementInIndexOrderTheLastIncluded) {
    for (int n : {0, 1, 2, 8}) {
        SCOPED_TRACE(n);
        std::vector<int> list(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) list[static_cast<std::size_t>(i)] = i;
        Random random(7), expected(7);
        std::vector<int> swapped = list;
        for (int i = 0; i < n; ++i) std::swap(swapped[static_cast<std::size_t>(i)], swapped[static_cast<std::size_t>(expected.Range(i, n))]);

        std::vector<int>& out = Shuffle(list, random);
        EXPECT_EQ(&out, &list);
        EXPECT_EQ(list, swapped);
        EXPECT_EQ(random.Range(0, 1000), expected.Range(0, 1000)) << "a draw too many or too few";
    }
}

}  // namespace
}  // namespace zuno::test
