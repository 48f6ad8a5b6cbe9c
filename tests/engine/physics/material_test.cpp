// Friction and bounciness per body: a change to one body's material affects that body only.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "physics_scene.h"

namespace engine::test {
namespace {

// Two boxes on a 20 degree slope (tan 20 = 0.36): static friction 0.5 holds them, dynamic
// friction 0.2 would not.
struct Slope {
    // Declared ahead of the body ids because the constructor fills this world first and the tests
    // then step it further.
    PhysicsWorld world;
    glm::quat tilt = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1));
    BodyId left, right;

    // The ramp's top face is 0.5 above its centre, so boxes of half height 0.25 start in contact
    // at ramp-local y = 0.75. The half second of steps lets them settle before a test records
    // start positions.
    Slope() {
        BodyDesc ramp = boxDesc({0, 0, 0}, {5, 0.5f, 2}, BodyType::Static);
        ramp.rotation = tilt;
        ramp.material = {0.2f, 0.2f, 0.0f};
        world.createBody(ramp);
        // The tilt lowers the -x end, so the left box is the downhill one and can slide away
        // without meeting the right one.
        left = world.createBody(box({-1.5f, 0.75f, 0}));
        right = world.createBody(box({1.5f, 0.75f, 0}));
        stepFor(world, kStepsPerSecond / 2);
    }

    // Takes a position in the ramp's own axes and rotates it into the world. Averaged with the
    // ramp's 0.2, static friction 0.8 gives 0.5.
    BodyDesc box(const glm::vec3& onRamp) const {
        BodyDesc desc = boxDesc(tilt * onRamp, glm::vec3(0.25f));
        desc.rotation = tilt;
        desc.material = {0.8f, 0.2f, 0.0f};
        return desc;
    }
};

TEST(Friction, LoweringOneBodysStaticFrictionSlidesThatBodyOnly) {
    Slope slope;
    const glm::vec3 leftStart = slope.world.pose(slope.left).position;
    const glm::vec3 rightStart = slope.world.pose(slope.right).position;

    // The average with the ramp drops to 0.2, below tan 20. The box then accelerates at about 9.81
    // * (0.342 - 0.2 * 0.940) = 1.5, or some 0.75 units in the second stepped below, well past the
    // 0.3 limit.
    slope.world.setStaticFriction(slope.left, 0.2f);
    EXPECT_EQ(slope.world.material(slope.left).staticFriction, 0.2f);
    EXPECT_EQ(slope.world.material(slope.right).staticFriction, 0.8f);
    stepFor(slope.world, kStepsPerSecond);

    EXPECT_GT(glm::length(slope.world.pose(slope.left).position - leftStart), 0.3f);
    EXPECT_LT(glm::length(slope.world.pose(slope.right).position - rightStart), 0.005f);
}

TEST(Friction, RaisingItAgainStopsTheSlide) {
    Slope slope;
    slope.world.setStaticFriction(slope.left, 0.2f);
    stepFor(slope.world, kStepsPerSecond / 2);
    // A sliding box is braked by dynamic friction, so that value has to rise too: (0.8 + 0.2) / 2
    // = 0.5 beats 0.36 and stops a speed of about 0.75 in roughly 0.6 s.
    slope.world.setMaterial(slope.left, {0.8f, 0.8f, 0.0f});
    stepFor(slope.world, kStepsPerSecond);
    EXPECT_LT(glm::length(slope.world.velocity(slope.left)), 0.01f);
}

TEST(Friction, OutOfRangeValuesAreRefused) {
    CapturedLog log;
    Slope slope;
    slope.world.setStaticFriction(slope.left, -1.0f);
    // Both frictions here are valid, yet static friction must stay 0.8 and not become 0.5: one bad
    // value refuses the whole material.
    slope.world.setMaterial(slope.left, {0.5f, 0.5f, 2.0f});
    EXPECT_EQ(slope.world.material(slope.left).staticFriction, 0.8f);
    EXPECT_TRUE(log.contains("friction"));
    EXPECT_TRUE(log.contains("bounciness"));
}

// Bounciness combines by average: a ball of 1 on a floor of 0 bounces like 0.5.
TEST(Bounciness, ABouncyBodyReboundsAndADullOneDoesNot) {
    PhysicsWorld world;
    addGround(world);
    BodyDesc bouncy = boxDesc({-2, 2, 0}, glm::vec3(0.25f));
    bouncy.material.bounciness = 1.0f;
    const BodyId ball = world.createBody(bouncy);
    const BodyId dull = world.createBody(boxDesc({2, 2, 0}, glm::vec3(0.25f)));
    float highest = 0.0f;
    bool landed = false;
    for (int i = 0; i < 2 * kStepsPerSecond; ++i) {
        world.step(kStep);
        if (!world.events().empty()) landed = true;
        // Heights count only after the first event, otherwise the starting height of 2 would win.
        // A fall of 1.75 with half the speed returned rises about 0.44, to a centre near 0.69.
        if (landed) highest = std::max(highest, world.pose(ball).position.y);
    }
    EXPECT_GT(highest, 0.25f + 0.2f);
    EXPECT_NEAR(world.pose(dull).position.y, 0.25f, 0.01f);
}

}  // namespace
}  // namespace engine::test
