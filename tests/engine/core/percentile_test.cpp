/*
 * Checks the percentile rule twice: over sets of values, then over the rank alone, where only a
 * count and a percent go in. The expected numbers fit a rank of count * percent / 100, rounded
 * down and held to the last index, with 0 for an empty set.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/percentile.h"

namespace {

TEST(Percentile, TakesTheValueAtItsRankAmongTheValuesInOrder) {
    struct Case {
        const char* name;
        std::vector<double> values;
        int percent;
        double expected;
    };
    const Case cases[] = {
        {"no values", {}, 50, 0.0},
        {"one value", {7.0}, 50, 7.0},
        {"median of an odd count", {5.0, 1.0, 3.0}, 50, 3.0},
        {"median of an even count: the upper middle", {4.0, 1.0, 3.0, 2.0}, 50, 3.0},
        {"0th: the smallest", {4.0, 1.0, 3.0, 2.0}, 0, 1.0},
        {"100th: the largest", {4.0, 9.0, 3.0, 2.0}, 100, 9.0},
        {"past 100 stays the largest", {4.0, 9.0}, 150, 9.0},
        {"99th of 200: the 199th in order",
         [] {
             // Filled from 200 down to 1, so the case passes only if the values are ordered first:
             // index 200 * 99 / 100 = 198 then holds 199.
             std::vector<double> v;
             for (int i = 200; i >= 1; --i) v.push_back(i);
             return v;
         }(),
         99, 199.0},
        {"repeated values", {2.0, 2.0, 2.0, 8.0}, 50, 2.0},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::percentile(c.values, c.percent), c.expected) << c.name;
}

TEST(Percentile, RankIsTheSameRuleWithoutTheValues) {
    EXPECT_EQ(engine::percentileRank(0, 50), 0u);
    EXPECT_EQ(engine::percentileRank(1, 50), 0u);
    EXPECT_EQ(engine::percentileRank(10, 50), 5u);
    EXPECT_EQ(engine::percentileRank(11, 50), 5u);
    EXPECT_EQ(engine::percentileRank(100, 99), 99u);
    // 100 * 100 / 100 gives 100, one past the end, so the last index is expected.
    EXPECT_EQ(engine::percentileRank(100, 100), 99u);
}

}  // namespace
