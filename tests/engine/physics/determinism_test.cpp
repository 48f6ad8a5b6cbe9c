// The same seeded round of stacking, run twice in fresh worlds, ends bit for bit the same.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "physics_scene.h"
#include "stack_scenario.h"

namespace engine::test {
namespace {

// What is compared between two runs: the final pose and velocity of each item, in drop order, and
// sampled events.
struct RoundResult {
    std::vector<Pose> poses;
    std::vector<glm::vec3> velocities;
    std::vector<PhysicsEvent> events;
};

RoundResult stackRound(std::uint32_t seed) {
    PhysicsWorld world;
    StackScenario stack(world, discFood("pancake", 0.5f, 0.1f), seed, 0.2f, 10);
    RoundResult run;
    for (int i = 0; i < 15; ++i) {
        // The hang time varies from 5 to 11 steps, so drops do not all follow the same rhythm.
        stack.dropNext(5 + i % 7, 20);
        // Takes the events of the last step of each drop only, since the world keeps no older
        // ones.
        run.events.insert(run.events.end(), world.events().begin(), world.events().end());
    }
    for (BodyId id : stack.items()) {
        run.poses.push_back(world.pose(id));
        run.velocities.push_back(world.velocity(id));
    }
    return run;
}

template <class T>
bool sameBits(const std::vector<T>& a, const std::vector<T>& b) {
    // Stricter than ==: 0.0 and -0.0 differ here. T must be plain data without padding, whose
    // bytes would be compared too.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

TEST(Determinism, SameSeedSameBits) {
    const RoundResult first = stackRound(42);
    const RoundResult second = stackRound(42);
    EXPECT_TRUE(sameBits(first.poses, second.poses));
    EXPECT_TRUE(sameBits(first.velocities, second.velocities));
    EXPECT_EQ(first.events, second.events);
}

// Guards the test above, which would also pass if the seed had no effect.
TEST(Determinism, AnotherSeedPlaysOutDifferently) { EXPECT_FALSE(sameBits(stackRound(42).poses, stackRound(43).poses)); }

}  // namespace
}  // namespace engine::test
