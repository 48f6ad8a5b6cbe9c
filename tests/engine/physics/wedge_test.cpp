// A held item (pinned, free only to turn about the view axis) leaning on the floor against a
// neighbour that does not move. A tilted body couples its frozen axes into the free one unless
// its inertia is the same about every axis; the contact with the fixed neighbour then spun it
// up to 1e28 rad/s within one substep and on to not a number.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include <glm/gtc/quaternion.hpp>

#include "physics_scene.h"

namespace engine::test {
namespace {

constexpr Freeze kHeld = Freeze::Position | Freeze::RotationX | Freeze::RotationY;
constexpr float kRadius = 0.545f;
constexpr float kHeight = 0.295f;

TEST(HeldAgainstAFixedNeighbour, NeverSpinsUpAtAnyLean) {
    std::mt19937 random(20);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int runaways = 0;
    for (int trial = 0; trial < 1000; ++trial) {
        const float tilt = glm::radians(20.0f * unit(random));
        const float leanAxis = glm::radians(360.0f * unit(random));
        const float side = glm::radians(360.0f * unit(random));
        const float gap = 0.012f * unit(random) - 0.002f;
        PhysicsWorld world({.substepCount = 8, .solverIterations = 40});
        addGround(world);
        BodyDesc held = discDesc({0.0f, 0.5f * kHeight + kRadius * std::sin(tilt) + 0.001f, 0.0f}, kRadius, kHeight);
        held.mass = 10.0f;
        held.rotation = glm::angleAxis(tilt, glm::vec3(std::cos(leanAxis), 0.0f, std::sin(leanAxis)));
        held.freeze = kHeld;
        const BodyId id = world.createBody(held);
        const glm::vec3 away{std::cos(side), 0.0f, std::sin(side)};
        world.createBody(
            discDesc(glm::vec3(0.0f, 0.5f * kHeight, 0.0f) + (2.0f * kRadius + gap) * away, kRadius, kHeight, BodyType::Kinematic));
        float spin = 0.0f;
        for (int step = 0; step < 20 && spin < 1.0f; ++step) {
            world.step(kStep);
            spin = std::abs(world.angularVelocity(id).z);
            if (!std::isfinite(spin)) spin = INFINITY;
        }
        runaways += spin < 1.0f ? 0 : 1;
    }
    EXPECT_EQ(runaways, 0) << "of 1000 leans";
}

}  // namespace
}  // namespace engine::test
