// Sleeping around kinematic bodies: a still one sleeps and lets what rests on it sleep, as the
// immovable items under a stack do; moved again it wakes, and a body landing on a sleeping one
// is stopped and reported.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "physics_scene.h"

namespace engine::test {
namespace {

constexpr float kDiscRadius = 0.5f;
constexpr float kDiscHeight = 0.2f;

struct RestingCase {
    const char* name;
    Freeze middle;  // how the disc resting on the kinematic one is held
};

void PrintTo(const RestingCase& c, std::ostream* os) { *os << c.name; }

class KinematicAtRest : public ::testing::TestWithParam<RestingCase> {};

// An immovable disc under a landed one and a loose one on top, as at the foot of a stack.
TEST_P(KinematicAtRest, SleepsAndLetsWhatRestsOnItSleep) {
    PhysicsWorld world;
    const BodyId base = world.createBody(discDesc({0, 0, 0}, kDiscRadius, kDiscHeight, BodyType::Kinematic));
    const BodyId middle = world.createBody(discDesc({0, kDiscHeight, 0}, kDiscRadius, kDiscHeight));
    world.setFreeze(middle, GetParam().middle);
    const BodyId top = world.createBody(discDesc({0, 2 * kDiscHeight, 0}, kDiscRadius, kDiscHeight));
    EXPECT_FALSE(world.isSleeping(base)) << "awake for its first step, to find what it touches";
    world.step(kStep);
    EXPECT_TRUE(world.isSleeping(base)) << "asleep after a step without a move";

    stepFor(world, 3 * kStepsPerSecond);
    EXPECT_TRUE(world.isSleeping(base));
    EXPECT_TRUE(world.isSleeping(middle));
    EXPECT_TRUE(world.isSleeping(top));
    EXPECT_EQ(world.pose(base).position, glm::vec3(0.0f));
    EXPECT_NEAR(world.pose(top).position.y, 2 * kDiscHeight, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, KinematicAtRest,
                         ::testing::Values(RestingCase{"LooseOnIt", Freeze::None},
                                           RestingCase{"LandedOnIt", Freeze::Position | Freeze::RotationX | Freeze::RotationY}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(KinematicAtRest, MovedAgainItWakesAndCarriesWhatSleptOnIt) {
    PhysicsWorld world;
    const BodyId tray = world.createBody(boxDesc({0, 1, 0}, {2, 0.1f, 2}, BodyType::Kinematic));
    const BodyId load = world.createBody(boxDesc({0, 1.35f, 0}, glm::vec3(0.25f)));
    stepFor(world, 3 * kStepsPerSecond);
    ASSERT_TRUE(world.isSleeping(tray));
    ASSERT_TRUE(world.isSleeping(load));

    const float loadStart = world.pose(load).position.x;
    for (int i = 1; i <= kStepsPerSecond; ++i) {  // 1 unit/s sideways, then 0.5 unit/s up
        world.setPose(tray, {{0.02f * static_cast<float>(i), 1.0f + 0.01f * static_cast<float>(i), 0}, {1, 0, 0, 0}});
        ASSERT_FALSE(world.isSleeping(tray)) << "a new pose wakes it";
        world.step(kStep);
        ASSERT_FALSE(world.isSleeping(load)) << "woken through its contact, step " << i;
    }
    EXPECT_NEAR(world.pose(tray).position.x, 1.0f, 1e-5f) << "it arrives where it was sent";
    EXPECT_NEAR(world.pose(load).position.x - loadStart, 1.0f, 0.05f);
    EXPECT_NEAR(world.pose(load).position.y, 1.5f + 0.35f, 0.02f) << "lifted with the tray";

    world.step(kStep);
    EXPECT_TRUE(world.isSleeping(tray)) << "still again";
    stepFor(world, 3 * kStepsPerSecond);
    EXPECT_TRUE(world.isSleeping(load));
}

// Dropped the way the game drops food: it hangs kinematic, swings, turns dynamic and is pushed
// down until it touches.
TEST(KinematicAtRest, ABodyDroppedOnASleepingOneLandsAndIsReported) {
    PhysicsWorld world;
    const BodyId base = world.createBody(discDesc({0, 0, 0}, kDiscRadius, kDiscHeight, BodyType::Kinematic));
    const BodyId item = world.createBody(discDesc({0, 1, 0}, kDiscRadius, kDiscHeight, BodyType::Kinematic));
    for (int i = 1; i <= 10; ++i) {
        world.setPose(item, {{0.01f * static_cast<float>(i), 1, 0}, {1, 0, 0, 0}});
        world.step(kStep);
        ASSERT_TRUE(world.isSleeping(base));
        ASSERT_FALSE(world.isSleeping(item)) << "moved every step, it stays awake";
    }

    world.setBodyType(item, BodyType::Dynamic);
    bool reported = false;
    for (int i = 0; i < kStepsPerSecond && !reported; ++i) {
        world.addForce(item, {0, -300, 0});
        world.step(kStep);
        reported = hasEvent(world.events(), PhysicsEventType::ContactBegin, base, item);
    }
    EXPECT_TRUE(reported);
    stepFor(world, kStepsPerSecond);
    EXPECT_NEAR(world.pose(item).position.y, kDiscHeight, 0.01f) << "on top, not through";
    EXPECT_NEAR(world.pose(item).position.x, 0.1f, 0.01f);
    EXPECT_EQ(world.pose(base).position, glm::vec3(0.0f));
}

}  // namespace
}  // namespace engine::test
