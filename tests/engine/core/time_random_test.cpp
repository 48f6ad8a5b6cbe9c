/*
 * Checks that the generator repeats its sequence for a given seed and that its ranges keep their
 * bounds. Fixed seeds make the sampled runs give the same result each time.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"

TEST(Random, SameSeedSameSequence) {
    engine::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        std::uint32_t x = a.nextU32();
        EXPECT_EQ(x, b.nextU32());
        differs |= x != c.nextU32();
    }
    EXPECT_TRUE(differs);
}

TEST(Random, IntRangeExcludesUpperEndAndCoversTheRest) {
    engine::Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The possible values are -2, -1, 0, 1 and 2. An empty or reversed range, as below, returns
    // its first argument.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 1), 5);
}

TEST(Random, FloatRangeStaysInsideBothEnds) {
    engine::Random r(9);
    for (int i = 0; i < 2000; ++i) {
        float v = r.range(1.5f, 2.5f);
        ASSERT_GE(v, 1.5f);
        // Unlike the integer range, the upper end is allowed here, since rounding can land on it.
        ASSERT_LE(v, 2.5f);
    }
    EXPECT_EQ(r.range(3.0f, 3.0f), 3.0f);
}
