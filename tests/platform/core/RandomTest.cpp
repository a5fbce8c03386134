/*
 * Draws many values from fixed seeds to check the generator's integer and float bounds, and that
 * equal seeds give equal sequences.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Random.h"

namespace zuno {
namespace {

TEST(RandomTest, IntsExcludeTheUpperBoundFloatsIncludeBothAndASeedRepeats) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(r.Range(3, 3), 3);   // an empty range gives its lower bound
    EXPECT_EQ(r.Range(4, 1), 4);

    // lo and hi start crossed, so the first draw replaces both.
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        const float f = r.Range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1 - 1e-4f);

    Random a(42), b(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    // a has already drawn ten integers, so matching the fresh c shows that Seed discards that
    // progress.
    a.Seed(42);
    Random c(42);
    EXPECT_EQ(a.Range(0.0f, 10.0f), c.Range(0.0f, 10.0f));
}

}  // namespace
}  // namespace zuno
