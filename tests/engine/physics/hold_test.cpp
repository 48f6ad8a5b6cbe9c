// A finished stack: fifty items, all but the newest three frozen as landed items are, must stand
// still for a minute.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_precision.hpp>

#include "physics_scene.h"
#include "stack_scenario.h"

namespace engine::test {
namespace {

constexpr int kStackHeight = 50;
constexpr int kLooseOnTop = 3;
constexpr int kHoldSteps = 60 * kStepsPerSecond;

struct HoldCase {
    const char* name;
    FoodShape food;
    float swingHalfWidth;
    Freeze freeze;
};

void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

// In double: a float acos cannot tell angles under about 0.06 degrees apart.
double degreesBetween(const glm::quat& a, const glm::quat& b) {
    const glm::dquat turn = glm::inverse(glm::dquat(a)) * glm::dquat(b);
    const double sine = glm::length(glm::dvec3(turn.x, turn.y, turn.z));
    return glm::degrees(2.0 * std::atan2(sine, std::abs(turn.w)));
}

class FrozenStack : public ::testing::TestWithParam<HoldCase> {};

TEST_P(FrozenStack, StandsStillForAMinute) {
    const HoldCase& c = GetParam();
    PhysicsWorld world;
    StackScenario stack(world, c.food, 11, c.swingHalfWidth);
    for (int i = 0; i < kStackHeight; ++i) stack.dropNext(10, 30);
    const std::vector<BodyId> items = stack.items();
    for (std::size_t i = 0; i < items.size(); ++i) world.setFreeze(items[i], i + kLooseOnTop < items.size() ? c.freeze : Freeze::None);
    stepFor(world, kStepsPerSecond);  // the freeze wakes the stack; let the top settle again

    std::vector<Pose> start;
    for (BodyId id : items) start.push_back(world.pose(id));
    float frozenDrift = 0.0f, looseDrift = 0.0f;
    double turn = 0.0;
    for (int step = 0; step < kHoldSteps; ++step) {
        world.step(kStep);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Pose now = world.pose(items[i]);
            const float drift = glm::length(now.position - start[i].position);
            float& worst = i + kLooseOnTop < items.size() ? frozenDrift : looseDrift;
            worst = std::max(worst, drift);
            turn = std::max(turn, degreesBetween(now.rotation, start[i].rotation));
        }
    }
    EXPECT_EQ(frozenDrift, 0.0f) << "frozen positions hold exactly";
    // The loose top items creep a few millimetres over the minute, depending on the stack the
    // seed builds (0.2 to 6 mm over 36 seeds); a tip-off moves them tenths of a unit.
    EXPECT_LT(looseDrift, 0.005f);
    EXPECT_LT(turn, 0.1);
    std::printf(
        "[ figures  ] %-14s %d items, %d loose on top, 60 s: frozen drift %.6f, loose drift "
        "%.6f, largest turn %.4f deg\n",
        c.name, kStackHeight, kLooseOnTop, static_cast<double>(frozenDrift), static_cast<double>(looseDrift), turn);
}

constexpr Freeze kLandedItem = Freeze::Position | Freeze::RotationX | Freeze::RotationY;

INSTANTIATE_TEST_SUITE_P(Cases, FrozenStack,
                         ::testing::Values(HoldCase{"DiscRocking", discFood("disc", 1.0f, 0.2f), 0.2f, kLandedItem},
                                           HoldCase{"PancakeFrozen", discFood("pancake", 0.5f, 0.1f), 0.1f, Freeze::All},
                                           HoldCase{"ItemRocking", discFood("item", 0.88f, 0.3f, 10.0f), 0.18f, kLandedItem}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace engine::test
