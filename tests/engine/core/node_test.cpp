/*
 * Checks scene node transforms, reparenting, Euler angle conversion and lookup by path or tag.
 * Small trees are built in the fixture's active scene and positions are compared in world space
 * with a tolerance, since rotations bring in rounding.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/node.h"
#include "tests/support/engine_fixture.h"

using engine::SceneNode;
using engine::Vec3;

class Nodes : public testing_support::EngineFixture {};

// Each component may differ by less than 1e-4, an absolute amount that suits the small values used
// here.
static void expectNear(const Vec3& a, const Vec3& b) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f))) << a.x << "," << a.y << "," << a.z;
}

TEST_F(Nodes, WorldTransformComposesParentPoseAndScale) {
    SceneNode& parent = engine.activeScene()->createNode("parent");
    parent.setLocalPosition({1, 2, 3});
    parent.setLocalEulerAngles({0, 90, 0});
    parent.setLocalScale(Vec3(2.0f));
    SceneNode& child = parent.createChild("child");
    child.setLocalPosition({0, 0, 1});
    // Left-handed: yawing +90 about Y turns +Z into +X.
    expectNear(child.position(), {3, 2, 3});
    child.setPosition({0, 0, 0});
    expectNear(child.position(), {0, 0, 0});
}

TEST_F(Nodes, ReparentingKeepsWorldPoseWhenAsked) {
    SceneNode& a = engine.activeScene()->createNode("a");
    a.setLocalPosition({5, 0, 0});
    SceneNode& b = engine.activeScene()->createNode("b");
    b.setLocalPosition({1, 1, 1});
    // Keeping the world pose rewrites the local position to (1,1,1) - (5,0,0) = (-4,1,1).
    // Detaching without keeping it then leaves that local value as the world position.
    b.setParent(&a, true);
    expectNear(b.position(), {1, 1, 1});
    b.setParent(nullptr, false);
    expectNear(b.position(), {-4, 1, 1});
    EXPECT_EQ(engine.activeScene()->rootCount(), 2u);
}

TEST_F(Nodes, EulerDegreesRoundTrip) {
    // The angles come back in the 0 to 360 range, so 270 and 350 must not return as -90 and -10.
    for (Vec3 e : {Vec3(0, 0, 0), Vec3(30, 45, 60), Vec3(0, 0, 270), Vec3(10, 350, 5)}) {
        expectNear(engine::toEulerDegrees(engine::eulerDegrees(e)), e);
    }
}

TEST_F(Nodes, FindByPathAndTagAndActiveInHierarchy) {
    SceneNode& ui = engine.activeScene()->createNode("UI");
    SceneNode& home = ui.createChild("home");
    home.createChild("play").setTag("button");
    EXPECT_EQ(engine.activeScene()->find("UI/home/play"), &home.child(0));
    EXPECT_EQ(engine.findWithTag("button"), &home.child(0));
    ui.setActive(false);
    EXPECT_FALSE(home.activeInHierarchy());
    EXPECT_TRUE(home.activeSelf());
    // The tagged node is itself still active; switching off its grandparent is enough to hide it.
    EXPECT_EQ(engine.findWithTag("button"), nullptr) << "inactive nodes are not found by tag";
}
