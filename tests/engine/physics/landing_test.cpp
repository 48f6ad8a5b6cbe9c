// Landing quality the way the game drops food: an item hangs 1 unit above the last landing, is
// dropped and pushed down with 300 N every step until its first touch. It must report that
// touch against the item below (or the plate), never sink through it and come to rest within
// 0.5 s, item after item, while older items freeze and then turn immovable as in a round.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "physics_scene.h"
#include "stack_scenario.h"

namespace engine::test {
namespace {

constexpr int kHoldSteps = 10;
constexpr int kWatchSteps = 30;        // 0.6 s after each landing, then the next item drops
constexpr int kSettleLimitSteps = 25;  // 0.5 s
constexpr int kStackHeight = 50;
constexpr int kImmovableAfter = 10;

struct FoodCase {
    FoodShape food;
    float swingHalfWidth;  // items hang at a random x within this of the plate's centre
};

void PrintTo(const FoodCase& c, std::ostream* os) { *os << c.food.name; }

class StackLanding : public ::testing::TestWithParam<FoodCase> {};

TEST_P(StackLanding, EveryItemLandsOnTheOneBelowAndSettles) {
    const FoodCase& c = GetParam();
    PhysicsWorld world;
    StackScenario stack(world, c.food, 7, c.swingHalfWidth, kImmovableAfter);
    float worstPenetration = 0.0f;
    int slowestLanding = 0;
    int slowestSettle = 0;
    for (int n = 0; n < kStackHeight; ++n) {
        const Landing landing = stack.dropNext(kHoldSteps, kWatchSteps);
        const std::vector<BodyId> items = stack.items();
        SCOPED_TRACE("item " + std::to_string(n));
        ASSERT_GE(landing.stepsToLand, 0) << "no touch reported";
        ASSERT_EQ(landing.support, n == 0 ? stack.plate() : items[items.size() - 2]);
        ASSERT_LT(landing.maxPenetration, 0.5f * c.food.height) << "sank through what it hit";
        ASSERT_GE(landing.stepsToSettle, 0) << "still moving";
        ASSERT_LE(landing.stepsToSettle, kSettleLimitSteps);
        worstPenetration = std::max(worstPenetration, landing.maxPenetration);
        slowestLanding = std::max(slowestLanding, landing.stepsToLand);
        slowestSettle = std::max(slowestSettle, landing.stepsToSettle);
    }
    std::printf(
        "[ figures  ] %-8s %d items: deepest sink %.4f, touch reported <= %d steps after "
        "the drop, still <= %d steps after it\n",
        c.food.name.c_str(), kStackHeight, static_cast<double>(worstPenetration), slowestLanding, slowestSettle);
}

INSTANTIATE_TEST_SUITE_P(Foods, StackLanding,
                         ::testing::Values(FoodCase{discFood("item", 0.88f, 0.3f, 10.0f), 0.18f},
                                           FoodCase{discFood("disc", 1.0f, 0.2f), 0.2f}, FoodCase{discFood("pancake", 0.5f, 0.1f), 0.1f},
                                           FoodCase{discFood("pizza", 0.6f, 0.05f), 0.12f},
                                           FoodCase{discFood("cookie", 0.4f, 0.08f), 0.08f},
                                           FoodCase{boxFood("waffle", {0.45f, 0.06f, 0.45f}), 0.09f}),
                         [](const auto& param) { return param.param.food.name; });

}  // namespace
}  // namespace engine::test
