// Bodies by handle: what creating, destroying and misusing ids does, and the ray query.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include <glm/gtc/quaternion.hpp>

#include "physics_scene.h"

namespace engine::test {
namespace {

// Both ids share index1, so only the rest of the id can tell the dead body from the one now in its
// slot.
TEST(BodyIds, DestroyedIdTurnsStaleAndNeverReachesTheSlotsNextBody) {
    CapturedLog log;
    PhysicsWorld world(weightless());
    const BodyId first = world.createBody(boxDesc({0, 0, 0}, glm::vec3(0.5f)));
    world.destroyBody(first);
    const BodyId second = world.createBody(boxDesc({5, 0, 0}, glm::vec3(0.5f)));

    EXPECT_EQ(second.index1, first.index1) << "the slot is reused";
    EXPECT_NE(second, first);
    EXPECT_FALSE(world.contains(first));
    EXPECT_TRUE(world.contains(second));
    EXPECT_EQ(world.bodyCount(), 1u);

    // This write must not land on second, which now owns the slot. Without gravity the step adds
    // no speed, so the exact compare with zero would expose a leak.
    world.setVelocity(first, {1, 0, 0});
    world.step(kStep);
    EXPECT_EQ(world.velocity(second), glm::vec3(0.0f));
    EXPECT_EQ(world.pose(first).position, glm::vec3(0.0f)) << "a stale getter answers neutrally";
    EXPECT_TRUE(log.contains("PHYSICS: setVelocity: body id"));
    EXPECT_TRUE(log.contains("is stale"));
}

TEST(BodyIds, NullIdIsRefusedWithALogLineButDestroyingItIsQuiet) {
    CapturedLog log;
    PhysicsWorld world;
    // Must run before addForce: the log keeps its lines, so the emptiness check holds only while
    // nothing has been refused yet.
    world.destroyBody(BodyId{});
    EXPECT_TRUE(log.lines().empty());
    world.addForce(BodyId{}, {0, 1, 0});
    EXPECT_TRUE(log.contains("addForce: body id 0/0 is null"));
}

TEST(BodyIds, UserValueComesBackWithTheBody) {
    PhysicsWorld world;
    BodyDesc desc = boxDesc({0, 0, 0}, glm::vec3(0.5f));
    // Needs 45 bits, so a value cut to 32 bits on the way would not compare equal.
    desc.userValue = 0x1234'5678'9abcULL;
    EXPECT_EQ(world.userValue(world.createBody(desc)), 0x1234'5678'9abcULL);
}

// One refused description: name becomes the test's suffix, logged is a fragment that one log line
// must contain.
struct RefusedDesc {
    const char* name;
    BodyDesc desc;
    const char* logged;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const RefusedDesc& c, std::ostream* os) { *os << c.name; }

// Leaves the other fields at their defaults, so the collider is the one thing such a case varies.
BodyDesc withCollider(Collider collider) {
    BodyDesc desc;
    desc.collider = std::move(collider);
    return desc;
}

// Starts from a 1-unit cube and edits it in place. The parameter is a plain function pointer, so
// the lambdas passed in cannot capture.
BodyDesc changed(void (*change)(BodyDesc&)) {
    BodyDesc desc = boxDesc({0, 0, 0}, glm::vec3(0.5f));
    change(desc);
    return desc;
}

class RefusedDescs : public ::testing::TestWithParam<RefusedDesc> {};

TEST_P(RefusedDescs, GiveTheNullIdAndSayWhy) {
    CapturedLog log;
    PhysicsWorld world;
    EXPECT_TRUE(world.createBody(GetParam().desc).isNull());
    EXPECT_EQ(world.bodyCount(), 0u);
    // On failure this shows the first logged line. The empty check keeps lines()[0] from reading
    // an empty vector.
    EXPECT_TRUE(log.contains(GetParam().logged)) << (log.lines().empty() ? "" : log.lines()[0]);
}

// Five points, all at y = 0: enough to pass the minimum of 4, so the refusal has to come from the
// plane check.
const ConvexHullCollider kFlatHull{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, {0.5f, 0, 0.5f}}};

// The fragment pins down which check refused the body, not just that one did. The last argument
// names the tests, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedDescs,
    ::testing::Values(
        RefusedDesc{"ZeroMass", changed([](BodyDesc& d) { d.mass = 0.0f; }), "mass"},
        RefusedDesc{"NegativeDrag", changed([](BodyDesc& d) { d.angularDrag = -1.0f; }), "drag"},
        RefusedDesc{"NegativeFriction", changed([](BodyDesc& d) { d.material.staticFriction = -0.1f; }), "friction"},
        RefusedDesc{"BouncinessAboveOne", changed([](BodyDesc& d) { d.material.bounciness = 1.5f; }), "bounciness"},
        RefusedDesc{"NaNPosition", changed([](BodyDesc& d) { d.position.y = std::numeric_limits<float>::quiet_NaN(); }), "finite pose"},
        RefusedDesc{"FlatBox", withCollider({BoxCollider{{1, 0, 1}}}), "half extents"},
        RefusedDesc{"ZeroRadiusCylinder", withCollider({CylinderCollider{0, 1}}), "radius"},
        RefusedDesc{"ThreePointHull", withCollider({ConvexHullCollider{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}}), "at least 4 points"},
        RefusedDesc{"FlatHull", withCollider({kFlatHull}), "one plane"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Colliders, OffsetColliderCarriesTheBodyFrameAroundItsCentre) {
    PhysicsWorld world;
    addGround(world);
    BodyDesc desc = boxDesc({0, 2, 0}, glm::vec3(0.5f));
    desc.collider.offset = {0, 0.5f, 0};  // the box sits above the body's origin
    const BodyId body = world.createBody(desc);
    stepFor(world, 2 * kStepsPerSecond);
    // The box centre is origin + 0.5 and its half height is 0.5, so a box lying on y = 0 has its
    // origin at 0.
    EXPECT_NEAR(world.pose(body).position.y, 0.0f, 0.01f) << "the origin rests 0.5 below the centre";
}

TEST(Colliders, ConvexHullRestsOnItsFaces) {
    PhysicsWorld world;
    addGround(world);
    BodyDesc desc;
    ConvexHullCollider wedge;
    // Builds eight corners: a 1 x 1 base at y = -0.25 and a 0.6 x 0.6 top at y = 0.25, both
    // centred on the origin.
    for (float x : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f}) {
            wedge.points.push_back({x, -0.25f, z});
            wedge.points.push_back({0.6f * x, 0.25f, 0.6f * z});
        }
    desc.collider.shape = wedge;
    desc.position = {0, 1, 0};
    const BodyId body = world.createBody(desc);
    stepFor(world, 2 * kStepsPerSecond);
    // The base lies 0.25 below the origin, and the hull comes to rest higher than its points alone
    // would give, by the margin.
    EXPECT_NEAR(world.pose(body).position.y, 0.25f + kConvexHullMargin, 0.01f);
}

// Cylinders that do not meet face to face (here axis across axis) use the general test.
TEST(Colliders, CylinderOnItsSideRestsOnAnUprightOne) {
    PhysicsWorld world;
    world.createBody(discDesc({0, 0, 0}, 1.5f, 0.1f, BodyType::Static));
    BodyDesc roll = discDesc({0, 1, 0}, 0.2f, 0.6f);
    // A quarter turn about z lays the cylinder's axis along x, so its resting height is the radius
    // 0.2, not half its height, 0.3.
    roll.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    const BodyId body = world.createBody(roll);
    stepFor(world, 2 * kStepsPerSecond);
    EXPECT_NEAR(world.pose(body).position.y, 0.05f + 0.2f, 0.01f);
}

TEST(Raycast, HitsTheNearestSolidBodyAndLooksThroughTriggers) {
    PhysicsWorld world;
    const BodyId ground = addGround(world);
    BodyDesc volume = boxDesc({0, 2, 0}, glm::vec3(1.0f), BodyType::Static);
    // The volume spans y = 1 to 3, right across the ray. Counted as solid, it would be hit at
    // distance 2.
    volume.isTrigger = true;
    world.createBody(volume);

    // The direction has length 2 on purpose: hit distance and reach are in world units, so the
    // ground is 5 away, not 2.5.
    const auto hit = world.raycast({0, 5, 0}, {0, -2, 0}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, ground);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit->distance, 5.0f, 1e-4f);

    // This ray ends at y = 1, after crossing the trigger, so it also fails if triggers stop rays.
    EXPECT_FALSE(world.raycast({0, 5, 0}, {0, -1, 0}, 4.0f)) << "too short";
    EXPECT_FALSE(world.raycast({0, 5, 0}, {0, 1, 0}, 10.0f)) << "pointing away";
}

TEST(Raycast, SeesABodyAtOnceAfterItIsPlaced) {
    PhysicsWorld world;
    const BodyId wall = world.createBody(boxDesc({0, 0, 0}, glm::vec3(0.5f), BodyType::Static));
    // No step follows, so the query must see the new pose by itself. The quaternion lists w first:
    // {1, 0, 0, 0} is no rotation.
    world.setPose(wall, {{10, 0, 0}, {1, 0, 0, 0}});
    // Starts where the wall was created. The near face is now at 10 - 0.5 = 9.5.
    const auto hit = world.raycast({0, 0, 0}, {1, 0, 0}, 20.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
}

}  // namespace
}  // namespace engine::test
