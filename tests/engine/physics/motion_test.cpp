// How bodies move: kinematic holding and carrying, the switch that drops a held item, frozen
// axes, continuous forces and drag.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "physics_scene.h"

namespace engine::test {
namespace {

// Has to agree with the gravity of a default PhysicsWorld, since the free-fall checks compute
// their expected values from it.
constexpr float kGravity = 9.81f;

TEST(Kinematic, HoldsStillUnderAStackAndTheStackRests) {
    PhysicsWorld world;
    const BodyId shelf = world.createBody(boxDesc({0, 1, 0}, {1, 0.1f, 1}, BodyType::Kinematic));
    BodyId top;
    // The first centre is the shelf's top 1.1 plus half a box, 0.25, and the next ones are a full
    // box apart, so the stack starts in contact. After the loop top names the highest box.
    for (int i = 0; i < 3; ++i) top = world.createBody(boxDesc({0, 1.35f + 0.5f * i, 0}, {0.25f, 0.25f, 0.25f}));
    const Pose before = world.pose(shelf);
    stepFor(world, 3 * kStepsPerSecond);
    // Compared exactly: the load must not shift a kinematic body even by a rounding error.
    EXPECT_EQ(world.pose(shelf).position, before.position);
    EXPECT_EQ(world.pose(shelf).rotation, before.rotation);
    // Two whole boxes and half of the third stand on the shelf: 0.5 + 0.5 + 0.25 = 1.25.
    EXPECT_NEAR(world.pose(top).position.y, 1.1f + 1.25f, 0.01f);
    EXPECT_LT(glm::length(world.velocity(top)), 0.05f);
}

TEST(Kinematic, MovedByItsPoseCarriesWhatRestsOnIt) {
    PhysicsWorld world;
    const BodyId tray = world.createBody(boxDesc({0, 1, 0}, {2, 0.1f, 2}, BodyType::Kinematic));
    const BodyId load = world.createBody(boxDesc({0, 1.35f, 0}, glm::vec3(0.25f)));
    // Half a second lets the load settle, so the start taken next is a resting position.
    stepFor(world, kStepsPerSecond / 2);
    const float loadStart = world.pose(load).position.x;
    for (int i = 1; i <= kStepsPerSecond; ++i) {  // 1 unit/s sideways, then 0.5 unit/s up
        // The tray gets a new pose before each step, 50 small moves instead of one jump. Nothing
        // sets the load's pose, so it can follow only through contact.
        world.setPose(tray, {{0.02f * static_cast<float>(i), 1.0f + 0.01f * static_cast<float>(i), 0}, {1, 0, 0, 0}});
        world.step(kStep);
    }
    EXPECT_NEAR(world.pose(tray).position.x, 1.0f, 1e-5f) << "it arrives where it was sent";
    // The load is held by friction alone, so it may slip by up to 0.05, while the tray itself must
    // arrive almost exactly.
    EXPECT_NEAR(world.pose(load).position.x - loadStart, 1.0f, 0.05f);
    // The tray ends at 1.0 + 50 * 0.01 = 1.5; half the tray, 0.1, and half the load, 0.25, make
    // the 0.35.
    EXPECT_NEAR(world.pose(load).position.y, 1.5f + 0.35f, 0.02f) << "lifted with the tray";
}

TEST(Kinematic, MovingIntoABodyPushesIt) {
    PhysicsWorld world;
    addGround(world);
    const BodyId pusher = world.createBody(boxDesc({-2, 0.5f, 0}, glm::vec3(0.5f), BodyType::Kinematic));
    const BodyId box = world.createBody(boxDesc({0, 0.25f, 0}, glm::vec3(0.25f)));
    for (int i = 1; i <= kStepsPerSecond; ++i) {
        // Moves the centre from -2 to 0 at 2 units/s, and so the front face from -1.5 to 0.5.
        world.setPose(pusher, {{-2.0f + 0.04f * static_cast<float>(i), 0.5f, 0}, {1, 0, 0, 0}});
        world.step(kStep);
    }
    // With its half width of 0.25 a pushed box has its centre near 0.75 or beyond; 0.7 leaves a
    // little slack.
    EXPECT_GT(world.pose(box).position.x, 0.7f) << "ahead of the pusher's face at x = 0.5";
}

TEST(Kinematic, TurningDynamicDropsTheHeldBody) {
    PhysicsWorld world;
    const BodyId item = world.createBody(discDesc({0, 5, 0}, 0.5f, 0.1f, BodyType::Kinematic));
    stepFor(world, kStepsPerSecond);
    EXPECT_EQ(world.pose(item).position.y, 5.0f) << "hangs while kinematic";

    world.setBodyType(item, BodyType::Dynamic);
    EXPECT_EQ(world.bodyType(item), BodyType::Dynamic);
    EXPECT_EQ(world.velocity(item), glm::vec3(0.0f)) << "starts at rest";
    stepFor(world, 10);
    // 0.2 s of fall gives about -1.96 units/s and a drop of 0.196. Updating speed and then
    // position just once a step would drop 0.216 and miss the 0.01 tolerance.
    const float t = 10 * kStep;
    EXPECT_NEAR(world.velocity(item).y, -kGravity * t, 0.01f);
    EXPECT_NEAR(world.pose(item).position.y, 5.0f - 0.5f * kGravity * t * t, 0.01f);

    // The item is falling at almost 2 units/s here, so the switch has to stop that motion too, or
    // the height would change.
    world.setBodyType(item, BodyType::Kinematic);
    const float held = world.pose(item).position.y;
    stepFor(world, 10);
    EXPECT_EQ(world.pose(item).position.y, held) << "caught again";
}

struct FrozenCase {
    const char* name;
    Freeze freeze;
};

void PrintTo(const FrozenCase& c, std::ostream* os) { *os << c.name; }

class FrozenAxes : public ::testing::TestWithParam<FrozenCase> {};

// Pushed and spun on every axis, a body keeps still on the frozen ones.
TEST_P(FrozenAxes, IgnoreForcesAndSpin) {
    const Freeze freeze = GetParam().freeze;
    PhysicsWorld world(weightless());
    // Three different half extents give three different moments of inertia, so mixed-up axes do
    // not go unnoticed.
    const BodyId body = world.createBody(boxDesc({1, 2, 3}, {0.5f, 0.25f, 0.4f}));
    // Spin is set before the freeze, so freezing must also get rid of motion the body already has.
    world.setAngularVelocity(body, {2, 3, 4});
    world.setFreeze(body, freeze);
    EXPECT_EQ(world.freeze(body), freeze);
    const Pose start = world.pose(body);
    for (int i = 0; i < kStepsPerSecond; ++i) {
        // A force lasts one step, so it is added anew each time. Its components are all positive,
        // which keeps the speed on free axes above zero.
        world.addForce(body, {5, 6, 7});
        world.step(kStep);
        const glm::vec3 v = world.velocity(body);
        const glm::vec3 w = world.angularVelocity(body);
        const glm::vec3 p = world.pose(body).position;
        for (int axis = 0; axis < 3; ++axis) {
            // Relies on the bit layout of Freeze: x, y, z are 1, 2, 4 for position and 8, 16, 32
            // for rotation. For y that gives 2 and 16. Reordering the enum would check the wrong
            // axes.
            const Freeze position = static_cast<Freeze>(1 << axis);
            const Freeze rotation = static_cast<Freeze>(8 << axis);
            if (isFrozen(freeze, position)) {
                ASSERT_EQ(v[axis], 0.0f);
                ASSERT_EQ(p[axis], start.position[axis]);
            } else {
                ASSERT_GT(v[axis], 0.0f);
            }
            if (isFrozen(freeze, rotation)) {
                ASSERT_EQ(w[axis], 0.0f);
            }
        }
    }
    // The orientation stays equal only with all three axes held. LandedItem leaves z free and
    // still turns, so it must not enter here.
    if (isFrozen(freeze, Freeze::Rotation)) {
        EXPECT_EQ(world.pose(body).rotation, start.rotation);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FrozenAxes,
                         ::testing::Values(FrozenCase{"PositionX", Freeze::PositionX},
                                           FrozenCase{"PositionYAndRotationZ", Freeze::PositionY | Freeze::RotationZ},
                                           FrozenCase{"Position", Freeze::Position},
                                           FrozenCase{"LandedItem", Freeze::Position | Freeze::RotationX | Freeze::RotationY},
                                           FrozenCase{"All", Freeze::All}),
                         [](const auto& param) { return std::string(param.param.name); });

// A landed item: held in place, free to rock about z but resting on the plate, hit off centre.
TEST(FrozenBody, HitHardItStaysAndStopsWhatHitsIt) {
    PhysicsWorld world;
    addGround(world);
    const BodyId anchor = world.createBody(discDesc({0, 0.1f, 0}, 0.5f, 0.2f));
    world.setFreeze(anchor, Freeze::Position | Freeze::RotationX | Freeze::RotationY);
    // The 0.2 shift makes the blow off centre, so it tries to turn the anchor about z, its one
    // free axis.
    const BodyId hammer = world.createBody(discDesc({0.2f, 1, 0}, 0.5f, 0.2f));
    // At 20 units/s the hammer covers 0.4 in a step, twice the thickness of either disc, so
    // testing only the end positions of steps could miss the hit.
    world.setVelocity(hammer, {0, -20, 0});
    stepFor(world, kStepsPerSecond);
    EXPECT_EQ(world.pose(anchor).position, glm::vec3(0, 0.1f, 0));
    // The anchor's top is at 0.2 and half the hammer is 0.1.
    EXPECT_NEAR(world.pose(hammer).position.y, 0.3f, 0.01f) << "on top, not through";
}

TEST(FrozenBody, UnfreezingLetsItFallAgain) {
    PhysicsWorld world;
    const BodyId body = world.createBody(boxDesc({0, 3, 0}, glm::vec3(0.5f)));
    world.setFreeze(body, Freeze::All);
    stepFor(world, 10);
    EXPECT_EQ(world.pose(body).position.y, 3.0f);
    world.setFreeze(body, Freeze::None);
    stepFor(world, 10);
    // 0.2 s of free fall from 3 ends near 2.8.
    EXPECT_LT(world.pose(body).position.y, 2.9f);
}

TEST(Forces, AForceActsForTheStepItWasAddedIn) {
    PhysicsWorld world(weightless());
    BodyDesc desc = boxDesc({0, 0, 0}, glm::vec3(0.5f));
    // A mass other than 1 shows that force is divided by it: (3 + 1) / 2 * 0.02 = 0.04.
    desc.mass = 2.0f;
    const BodyId body = world.createBody(desc);
    world.addForce(body, {3, 0, 0});
    world.addForce(body, {1, 0, 0});  // forces of one step add up
    world.step(kStep);
    EXPECT_NEAR(world.velocity(body).x, 4.0f / 2.0f * kStep, 1e-6f);
    // A force kept for a second step would double the speed to 0.08.
    world.step(kStep);
    EXPECT_NEAR(world.velocity(body).x, 4.0f / 2.0f * kStep, 1e-6f) << "gone the step after";
}

TEST(Forces, VelocitiesCanBeSetAndReadBack) {
    PhysicsWorld world(weightless());
    const BodyId body = world.createBody(boxDesc({0, 0, 0}, glm::vec3(0.5f)));
    world.setVelocity(body, {1, 2, 3});
    world.setAngularVelocity(body, {0, 0.5f, 0});
    EXPECT_EQ(world.velocity(body), glm::vec3(1, 2, 3));
    EXPECT_EQ(world.angularVelocity(body), glm::vec3(0, 0.5f, 0));
    world.step(kStep);
    EXPECT_NEAR(world.pose(body).position.z, 3.0f * kStep, 1e-5f);
}

class Drag : public ::testing::TestWithParam<float> {};

// Each step scales velocity by 1 / (1 + drag * dt), linear and angular alike.
TEST_P(Drag, SlowsByTheEngineRule) {
    const float drag = GetParam();
    PhysicsWorld world(weightless());
    BodyDesc desc = boxDesc({0, 0, 0}, glm::vec3(0.5f));
    desc.linearDrag = drag;
    desc.angularDrag = drag;
    const BodyId body = world.createBody(desc);
    world.setVelocity(body, {10, 0, 0});
    world.setAngularVelocity(body, {0, 4, 0});
    const int steps = 25;
    stepFor(world, steps);
    // The rule compounds over the steps: drag 5 gives 1 / 1.1 a step, about 0.092 after 25, so 10
    // falls to about 0.92.
    const float factor = std::pow(1.0f / (1.0f + drag * kStep), static_cast<float>(steps));
    EXPECT_NEAR(world.velocity(body).x, 10.0f * factor, 1e-3f * 10.0f);
    EXPECT_NEAR(world.angularVelocity(body).y, 4.0f * factor, 1e-3f * 4.0f);
}

// Zero must lose no speed. At 40 the factor is 1 / 1.8, and the body has all but stopped by the
// end.
INSTANTIATE_TEST_SUITE_P(Values, Drag, ::testing::Values(0.0f, 0.5f, 5.0f, 40.0f));

}  // namespace
}  // namespace engine::test
