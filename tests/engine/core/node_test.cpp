/*
 * Checks scene nodes: how poses combine through parents, how nodes are found, and where a node is
 * drawn between two ticks. Expected positions are worked out by hand and compared with a small
 * tolerance, as rotations leave rounding errors. The drawing test uses Mover components, which
 * shift their nodes as ticks run, and then asks for the drawn position at a given fraction of a
 * tick.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/node.h"
#include "tests/support/engine_fixture.h"

using engine::SceneNode;
using engine::Vec3;

class Nodes : public testing_support::EngineFixture {};

// Allows 1e-4 on each axis separately and prints the actual vector when one is off.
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
    // Sets a world position, so the parent's pose has to be undone: the local position becomes
    // (1.5, -1, -0.5), which turned, doubled and moved by (1, 2, 3) lands on the origin.
    child.setPosition({0, 0, 0});
    expectNear(child.position(), {0, 0, 0});
}

TEST_F(Nodes, ReparentingKeepsWorldPoseWhenAsked) {
    SceneNode& a = engine.activeScene()->createNode("a");
    a.setLocalPosition({5, 0, 0});
    SceneNode& b = engine.activeScene()->createNode("b");
    b.setLocalPosition({1, 1, 1});
    // Keeping the world pose rewrites the local one: 1 - 5 = -4 on X. Leaving the parent without
    // keeping it then turns that local (-4, 1, 1) into the world position.
    b.setParent(&a, true);
    expectNear(b.position(), {1, 1, 1});
    b.setParent(nullptr, false);
    expectNear(b.position(), {-4, 1, 1});
    EXPECT_EQ(engine.activeScene()->rootCount(), 2u);
}

TEST_F(Nodes, EulerDegreesRoundTrip) {
    // The angles lie from 0 up to 360 because that is the form they come back in: 350 must return
    // as 350 and not as -10. X stays below 90, where yaw and roll can still be told apart.
    for (Vec3 e : {Vec3(0, 0, 0), Vec3(30, 45, 60), Vec3(0, 0, 270), Vec3(10, 350, 5)}) {
        expectNear(engine::toEulerDegrees(engine::eulerDegrees(e)), e);
    }
}

TEST_F(Nodes, FindByPathAndTagAndActiveInHierarchy) {
    SceneNode& ui = engine.activeScene()->createNode("UI");
    SceneNode& home = ui.createChild("home");
    home.createChild("play").setTag("button");
    // The path starts with the name of the root node itself.
    EXPECT_EQ(engine.activeScene()->find("UI/home/play"), &home.child(0));
    EXPECT_EQ(engine.findWithTag("button"), &home.child(0));
    ui.setActive(false);
    EXPECT_FALSE(home.activeInHierarchy());
    EXPECT_TRUE(home.activeSelf());
    EXPECT_EQ(engine.findWithTag("button"), nullptr) << "inactive nodes are not found by tag";
}

// What a frame draws between ticks: a node moved every tick is drawn the fraction of the way
// from its last pose that the frame is past the tick; one moved every second tick (a physics
// body) is spread over both; a new node, a still one and a reparented one are drawn where they are.
struct Mover : engine::Component {
    Vec3 step{0.0f};
    int everyTicks = 1;
    int ticks = 0;
    void onUpdate() override {
        // Counts first and then tests, so with everyTicks = 2 the moves fall on ticks 2, 4, 6 and
        // so on.
        if (++ticks % everyTicks == 0) node().setLocalPosition(node().localPosition() + step);
    }
};

// The fourth column of the matrix is its translation, that is, the drawn position of the node's
// origin.
static Vec3 drawnAt(const SceneNode& node, float interpolation) { return Vec3(node.drawnLocalToWorld(interpolation)[3]); }

TEST_F(Nodes, DrawingInterpolatesBetweenTheLastTwoTicks) {
    SceneNode& swinging = engine.activeScene()->createNode("swinging");
    swinging.addComponent<Mover>().step = {0.01f, 0, 0};
    SceneNode& falling = engine.activeScene()->createNode("falling");
    Mover& fall = falling.addComponent<Mover>();
    fall.step = {0, -0.02f, 0};
    fall.everyTicks = 2;
    SceneNode& still = engine.activeScene()->createNode("still");
    still.setLocalPosition({5, 5, 5});
    stepTicks(10);
    stepFrames(1, 0.005f);  // half a tick past the tenth
    ASSERT_NEAR(engine.time().interpolation(), 0.5f, 1e-3f);
    expectNear(swinging.localPosition(), {0.1f, 0, 0});
    // The tenth tick moved the node from 0.09 to 0.1, and half of that way is 0.095. Drawing thus
    // lags behind localPosition, which already has the new value.
    expectNear(drawnAt(swinging, engine.time().interpolation()), {0.095f, 0, 0});
    expectNear(drawnAt(swinging, 0.0f), {0.09f, 0, 0});
    expectNear(falling.localPosition(), {0, -0.1f, 0});
    SCOPED_TRACE("a quarter of the way over its two ticks");
    // The fifth move, on tick 10, went from -0.08 to -0.1 and is spread over ticks 10 and 11. Half
    // a tick is a quarter of that: -0.08 - 0.005 = -0.085. After tick 11 it is three quarters,
    // -0.095.
    expectNear(drawnAt(falling, 0.5f), {0, -0.085f, 0});
    stepTicks(1);
    SCOPED_TRACE("three quarters, with no move in this tick");
    expectNear(drawnAt(falling, 0.5f), {0, -0.095f, 0});
    expectNear(drawnAt(still, 0.5f), {5, 5, 5});

    SceneNode& parent = engine.activeScene()->createNode("parent");
    parent.setLocalPosition({10, 0, 0});
    // The world position stays but the local one drops by 10 on X. Blending the old local pose
    // with the new one under the new parent would draw the node far from where it is.
    swinging.setParent(&parent, true);
    SCOPED_TRACE("a new parent: drawn where it is, not swept across");
    expectNear(drawnAt(swinging, 0.5f), swinging.position());
    SceneNode& made = engine.activeScene()->createNode("made");
    made.setLocalPosition({3, 0, 0});
    SCOPED_TRACE("made and placed in one tick: no way from the origin");
    expectNear(drawnAt(made, 0.5f), {3, 0, 0});
}
