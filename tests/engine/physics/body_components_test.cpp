// Bodies on scene nodes: where bodies start, how kinematic, frozen and dropped bodies behave,
// and which components hear of contacts and trigger entries, once per new touch.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "scene_physics.h"

namespace engine::test {
namespace {

// Half extents: the cube is one unit wide, so its centre rests at y 0.5 on the ground.
constexpr Vec3 kCube{0.5f};

using BodiesInScenes = ScenePhysics;

TEST_F(BodiesInScenes, KinematicBodyHangsStillAndFallsOnceDynamic) {
    ground();
    RigidBody& item = box("Item", {0.0f, 2.0f, 0.0f}, kCube, BodyType::Kinematic);
    stepPhysicsSeconds(1.0f);
    // Exact equality is meant: a kinematic body is not moved by gravity at all, and hanging in the
    // air it touches nothing.
    EXPECT_EQ(item.node().position(), Vec3(0.0f, 2.0f, 0.0f));
    EXPECT_TRUE(journal.empty());

    item.setKinematic(false);
    // The cube has 1.5 units to fall, from 2.0 to 0.5; the rest of the time lets it settle before
    // the height is read.
    stepPhysicsSeconds(1.5f);
    EXPECT_NEAR(item.node().position().y, 0.5f, 0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"Ground touches Item", "Item touches Ground"}));
}

TEST_F(BodiesInScenes, KinematicBodyFollowsItsNodeAndPushesWhatIsInTheWay) {
    ground();
    RigidBody& pusher = box("Pusher", {-2.0f, 0.5f, 0.0f}, kCube, BodyType::Kinematic);
    RigidBody& crate = box("Crate", {0.0f, 0.5f, 0.0f}, kCube);
    stepPhysicsSeconds(0.5f);
    // Sixty moves of 0.05 carry the pusher 3 units, from x -2 to 1. Each frame lasts one fixed
    // step, so the body is led along in small moves and not in one jump.
    for (int i = 0; i < 60; ++i) {
        pusher.node().setPosition(pusher.node().position() + Vec3(0.05f, 0.0f, 0.0f));
        stepFrames(1, GameTime::kFixedDeltaTime);
    }
    stepFrames(1, GameTime::kFixedDeltaTime);  // the last move happens during the next step
    // Reads the pose from the physics world, because the node's own position was set by the test
    // and would prove nothing.
    EXPECT_NEAR(physics->world().pose(pusher.bodyId()).position.x, 1.0f, 1e-4f);
    // The pusher's front face ends at 1 + 0.5 = 1.5, so the crate's centre must be near 2.0 or
    // beyond; 1.9 leaves some slack.
    EXPECT_GT(crate.node().position().x, 1.9f) << "pushed out of the way";
}

// heldAxis indexes the position vector (0 is x, 1 is y, 2 is z) and names the axis the freeze must
// hold. The push has a part along that axis and along at least one free axis, so one run checks
// both.
struct FreezeCase {
    const char* name;
    Freeze freeze;
    Vec3 push;
    int heldAxis;
};

void PrintTo(const FreezeCase& c, std::ostream* out) { *out << c.name; }

class FrozenAxes : public ScenePhysics, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FrozenAxes, HoldAgainstAPushThatMovesTheOthers) {
    const FreezeCase& c = GetParam();
    ground();
    RigidBody& crate = box("Crate", {0.0f, 0.5f, 0.0f}, kCube);
    // Lets the crate come to rest first, so that settling is not mistaken for movement along the
    // held axis.
    stepPhysicsSeconds(0.5f);
    crate.setConstraints(c.freeze);
    const Vec3 start = crate.node().position();
    for (int i = 0; i < 50; ++i) {
        // Added again before each frame of one fixed step, which keeps the push up for all 50
        // steps.
        crate.addForce(c.push);
        stepFrames(1, GameTime::kFixedDeltaTime);
    }
    EXPECT_NEAR(crate.node().position()[c.heldAxis], start[c.heldAxis], 1e-4f);
    EXPECT_GT(glm::length(crate.node().position() - start), 0.5f) << "the free axes moved";
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Axes, FrozenAxes,
                         ::testing::Values(FreezeCase{"x", Freeze::PositionX, {60.0f, 0.0f, 60.0f}, 0},
                                           FreezeCase{"z", Freeze::PositionZ | Freeze::Rotation, {60.0f, 0.0f, 60.0f}, 2},
                                           FreezeCase{"y", Freeze::PositionY, {60.0f, 30.0f, 0.0f}, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(BodiesInScenes, LandedFreezeKeepsAnItemStillUnderAHardPush) {
    ground();
    RigidBody& crate = box("Crate", {0.0f, 0.5f, 0.0f}, kCube);
    stepPhysicsSeconds(0.5f);
    // Rotation about z stays free, yet the crate must not move: the limit below is on its distance
    // from the start along all three axes together.
    crate.setConstraints(Freeze::Position | Freeze::RotationX | Freeze::RotationY);
    const Vec3 start = crate.node().position();
    for (int i = 0; i < 100; ++i) {
        crate.addForce({300.0f, -300.0f, 300.0f});
        stepFrames(1, GameTime::kFixedDeltaTime);
    }
    EXPECT_LT(glm::length(crate.node().position() - start), 1e-4f);
}

TEST_F(BodiesInScenes, EachNewTouchIsReportedOnceToBothNodesWithTheOther) {
    ground();
    RigidBody& crate = box("Crate", {0.0f, 1.0f, 0.0f}, kCube);
    // The crate lands early in these two seconds and then lies on the ground for many steps, which
    // must add no further entries.
    stepPhysicsSeconds(2.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"Ground touches Crate", "Crate touches Ground"}));

    crate.node().setPosition({0.0f, 2.0f, 0.0f});  // lifted by game code: a new touch follows
    stepPhysicsSeconds(2.0f);
    // Two entries from the first landing and two from the second: moving the node broke the old
    // touch.
    EXPECT_EQ(journal.size(), 4u);
    EXPECT_EQ(journal.back(), "Crate touches Ground");
}

TEST_F(BodiesInScenes, TouchesOfOneStepArriveInTheWorldsOrder) {
    ground();
    // The letters give x -2, 0 and 2, leaving a gap of one unit between neighbours. All three
    // start 0.1 above rest, so they land in the same step and only the reporting order is left to
    // check.
    for (const char* name : {"A", "B", "C"}) box(name, {(name[0] - 'B') * 2.0f, 0.6f, 0.0f}, kCube);
    stepPhysicsSeconds(1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"Ground touches A", "A touches Ground", "Ground touches B", "B touches Ground",
                                                 "Ground touches C", "C touches Ground"}));
}

TEST_F(BodiesInScenes, TriggerEntryReachesTheBodyThenTheVolumeOnce) {
    ground();
    SceneNode& volume = engine.activeScene()->createNode("Volume");
    volume.setLocalPosition({0.0f, 1.0f, 0.0f});
    volume.addComponent<TouchJournal>(&journal);
    // The volume reaches from y 0.5 to 1.5. The crate passes its top before reaching the ground,
    // so the trigger entries come first. At rest it spans 0 to 1 and still overlaps the volume,
    // which must not report it again.
    volume.addComponent<TriggerVolume>().collider.shape = BoxCollider{{3.0f, 0.5f, 3.0f}};
    box("Crate", {0.0f, 3.0f, 0.0f}, kCube);
    stepPhysicsSeconds(2.0f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Crate meets Volume", "Volume meets Crate", "Ground touches Crate", "Crate touches Ground"}));
}

TEST_F(BodiesInScenes, FrictionBelongsToEachBody) {
    SceneNode& rampNode = engine.activeScene()->createNode("Ramp");
    rampNode.setLocalEulerAngles({0.0f, 0.0f, 20.0f});  // tan 20 deg = 0.36
    auto& ramp = rampNode.addComponent<RigidBody>();
    ramp.desc.type = BodyType::Static;
    ramp.desc.collider.shape = BoxCollider{{10.0f, 0.5f, 10.0f}};
    ramp.desc.material = {0.2f, 0.2f, 0.0f};
    // 0.75 is the ramp's half thickness plus the box's, 0.5 + 0.25, so the box starts flush with
    // the surface once the offset is turned with the ramp. The ramp tilts about z, so the two
    // boxes, at z -2 and 2, start level with each other and slide on separate tracks.
    RigidBody& grippy = box("Grippy", rampNode.rotation() * Vec3(0.0f, 0.75f, -2.0f), {0.25f, 0.25f, 0.25f});
    RigidBody& slippy = box("Slippy", rampNode.rotation() * Vec3(0.0f, 0.75f, 2.0f), {0.25f, 0.25f, 0.25f});
    for (RigidBody* b : {&grippy, &slippy}) b->node().setLocalRotation(rampNode.rotation());
    grippy.setStaticFriction(1.0f);  // with the ramp's 0.2: 0.6, above the slope's 0.36
    // With the ramp's 0.2 this averages to 0.1, below the 0.36 needed to hold, so this box must
    // slide.
    slippy.setMaterial({0.0f, 0.0f, 0.0f});
    // A short settling time keeps the first adjustment on the ramp out of the measured distances.
    stepPhysicsSeconds(0.1f);
    const Vec3 grippyStart = grippy.node().position();
    const Vec3 slippyStart = slippy.node().position();
    stepPhysicsSeconds(1.0f);
    EXPECT_LT(glm::length(grippy.node().position() - grippyStart), 0.02f);
    EXPECT_GT(glm::length(slippy.node().position() - slippyStart), 0.5f);
    EXPECT_EQ(slippy.material().staticFriction, 0.0f);
    EXPECT_EQ(grippy.material().staticFriction, 1.0f);
}

TEST_F(BodiesInScenes, TemplatePlacedAfterGoingLiveStartsWhereItWasPlaced) {
    ground();
    RigidBody& resting = box("Resting", {0.0f, 0.5f, 0.0f}, kCube);
    stepPhysicsSeconds(0.5f);
    const Vec3 rest = resting.node().position();
    const Template hanging{"Hanging", [](SceneNode& n) {
                               auto& body = n.addComponent<RigidBody>();
                               body.desc.type = BodyType::Kinematic;
                               body.desc.collider.shape = BoxCollider{kCube};
                           }};
    SceneNode& item = engine.instantiate(hanging);  // live at the origin, inside the resting crate
    // Placed before any physics step has run. If the body were led here from the origin like an
    // ordinary kinematic move, it would sweep through the resting crate and shove it.
    item.setLocalPosition({0.0f, 3.0f, 0.0f});
    stepPhysicsSeconds(0.5f);
    EXPECT_EQ(physics->world().pose(item.getComponent<RigidBody>()->bodyId()).position, Vec3(0.0f, 3.0f, 0.0f));
    EXPECT_LT(glm::length(resting.node().position() - rest), 1e-3f) << "swept by a body that was never there";
}

TEST_F(BodiesInScenes, ColliderChangeKeepsTheBodyFallingWhereItIs) {
    RigidBody& crate = box("Crate", {0.0f, 10.0f, 0.0f}, kCube);
    stepPhysicsSeconds(0.5f);
    // There is no ground here, so the crate is in free fall and both speed and position are
    // nonzero when the collider is swapped.
    const float speed = crate.velocity().y;
    const Vec3 at = crate.node().position();
    crate.setCollider({CylinderCollider{0.9f, 0.3f}, {}});
    // Checked with no step in between, so exact equality holds only if the swap itself carries
    // speed and pose over.
    EXPECT_EQ(crate.velocity().y, speed);
    EXPECT_EQ(physics->world().pose(crate.bodyId()).position, at);
}

// Deactivates the other node when touched, as game code may do from a callback.
struct Repeller : Component {
protected:
    void onContactBegin(const Contact& contact) override { contact.other->setActive(false); }
};

TEST_F(BodiesInScenes, NodeDeactivatedByAnEarlierCallbackHearsNothingMore) {
    RigidBody& floor = ground();
    floor.node().addComponent<Repeller>();
    RigidBody& crate = box("Crate", {0.0f, 0.6f, 0.0f}, kCube);
    stepPhysicsSeconds(0.5f);
    // The ground's journal hears the touch first, then Repeller switches the crate off, so the
    // crate's own half of the event is never delivered.
    EXPECT_EQ(journal, (std::vector<std::string>{"Ground touches Crate"}));
    EXPECT_FALSE(crate.hasBody());
}

TEST_F(BodiesInScenes, ComponentsOutliveTheSystemWithoutTheirBodies) {
    RigidBody& crate = box("Crate", {0.0f, 1.0f, 0.0f}, kCube);
    stepPhysicsSeconds(0.1f);
    ASSERT_TRUE(crate.hasBody());
    // Destroys the physics system while the scene and its components live on. From here a force is
    // ignored and the velocity reads zero.
    physics.reset();
    EXPECT_FALSE(crate.hasBody());
    crate.addForce({0.0f, 10.0f, 0.0f});
    stepPhysicsSeconds(0.1f);
    EXPECT_EQ(crate.velocity(), Vec3(0.0f));
}

// The plain engine fixture, with no physics system set up by the test, so components never get a
// body.
class BodiesWithoutPhysics : public testing_support::EngineFixture {};

TEST_F(BodiesWithoutPhysics, KeepTheirSettingsAndNeverMove) {
    engine.registerScene("ui", [](Scene&) {});
    engine.loadScene("ui");
    SceneNode& n = engine.activeScene()->createNode("Crate");
    n.setLocalPosition({0.0f, 5.0f, 0.0f});
    auto& crate = n.addComponent<RigidBody>();
    // Without a body these setters can only change the component's stored settings, which are read
    // back below; the force has nothing to act on.
    crate.setKinematic(true);
    crate.setStaticFriction(0.2f);
    crate.addForce({0.0f, -300.0f, 0.0f});
    stepSeconds(1.0f);
    EXPECT_FALSE(crate.hasBody());
    EXPECT_TRUE(crate.isKinematic());
    EXPECT_EQ(crate.material().staticFriction, 0.2f);
    EXPECT_EQ(n.position(), Vec3(0.0f, 5.0f, 0.0f));
}

}  // namespace
}  // namespace engine::test
