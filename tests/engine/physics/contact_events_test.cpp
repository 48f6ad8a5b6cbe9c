// Contact and trigger events: reported once per new touch, naming the right bodies, in a fixed
// order; a trigger reports overlaps and pushes nothing.
#include <gtest/gtest.h>

#include <vector>

#include "physics_scene.h"

namespace engine::test {
namespace {

// Every event of `steps` steps, in delivery order.
std::vector<PhysicsEvent> eventsOver(PhysicsWorld& world, int steps) {
    // The world's event list covers only the latest step, so it must be copied after each step or
    // earlier events are lost.
    std::vector<PhysicsEvent> all;
    for (int i = 0; i < steps; ++i) {
        world.step(kStep);
        all.insert(all.end(), world.events().begin(), world.events().end());
    }
    return all;
}

TEST(ContactEvents, BeginOnceWhenABodyLandsAndEndOnceWhenItLeaves) {
    PhysicsWorld world;
    const BodyId ground = addGround(world);
    const BodyId box = world.createBody(boxDesc({0, 1, 0}, glm::vec3(0.25f)));

    // Three seconds cover the 0.75 unit fall and a long rest, so a touch reported anew on each
    // step would show up as extra events.
    const std::vector<PhysicsEvent> landing = eventsOver(world, 3 * kStepsPerSecond);
    ASSERT_EQ(landing.size(), 1u) << "a resting body does not report its touch again";
    EXPECT_EQ(landing[0], (PhysicsEvent{PhysicsEventType::ContactBegin, ground, box}));

    // Thrown upwards to break the touch; ten steps are enough to see it end, and the next three
    // seconds bring the box down again.
    world.setVelocity(box, {0, 5, 0});
    const std::vector<PhysicsEvent> leaving = eventsOver(world, 10);
    ASSERT_FALSE(leaving.empty());
    EXPECT_EQ(leaving[0], (PhysicsEvent{PhysicsEventType::ContactEnd, ground, box}));
    const std::vector<PhysicsEvent> back = eventsOver(world, 3 * kStepsPerSecond);
    EXPECT_EQ(countEvents(back, PhysicsEventType::ContactBegin), 1) << "a new touch is new";
}

TEST(ContactEvents, NameTheBodyTouchedAmongSeveral) {
    PhysicsWorld world;
    const BodyId ground = addGround(world);
    const BodyId lower = world.createBody(boxDesc({0, 0.25f, 0}, glm::vec3(0.25f)));
    // Uses up the lower box's own touch with the ground, so that the events collected later come
    // from the upper box alone.
    stepFor(world, 10);
    const BodyId upper = world.createBody(boxDesc({0, 1.5f, 0}, glm::vec3(0.25f)));
    const std::vector<PhysicsEvent> events = eventsOver(world, kStepsPerSecond);
    ASSERT_EQ(events.size(), 1u);
    // The single event names the lower box: the upper one never reaches the ground, and the ground
    // must not be named in its place.
    EXPECT_EQ(events[0], (PhysicsEvent{PhysicsEventType::ContactBegin, lower, upper}));
    EXPECT_LT(ground, lower) << "the lower id comes first";
}

TEST(ContactEvents, SimultaneousTouchesArriveSortedByIds) {
    PhysicsWorld world;
    const BodyId ground = addGround(world);
    std::vector<BodyId> boxes;
    // Created in the order x 3, -3, 0, so ids do not follow position. The expected order below is
    // that of creation, which tells sorting by id from sorting by place.
    for (float x : {3.0f, -3.0f, 0.0f}) boxes.push_back(world.createBody(boxDesc({x, 1, 0}, glm::vec3(0.25f))));
    // Stops at the first step that reports anything, because another step would replace the list;
    // a second is the limit if nothing lands.
    for (int i = 0; i < kStepsPerSecond && world.events().empty(); ++i) world.step(kStep);
    const auto events = world.events();
    ASSERT_EQ(events.size(), 3u) << "all land in the same step";
    for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i], (PhysicsEvent{PhysicsEventType::ContactBegin, ground, boxes[i]}));
}

TEST(ContactEvents, DestroyingABodyEndsItsTouchesSilently) {
    PhysicsWorld world;
    addGround(world);
    const BodyId box = world.createBody(boxDesc({0, 0.25f, 0}, glm::vec3(0.25f)));
    stepFor(world, 10);
    // The box was lying on the ground, yet no ContactEnd may follow: whoever destroys a body has
    // to drop its touches without being told.
    world.destroyBody(box);
    EXPECT_TRUE(eventsOver(world, 5).empty());
}

TEST(TriggerEvents, EnterAndExitOnceAndTheTriggerPushesNothing) {
    PhysicsWorld world;
    // A twin world with the same falling box and no trigger. Comparing positions exactly after
    // every step shows that the trigger has no effect on the motion.
    PhysicsWorld control;
    BodyDesc volume = boxDesc({0, 2, 0}, glm::vec3(1.0f), BodyType::Static);
    volume.isTrigger = true;
    const BodyId trigger = world.createBody(volume);
    // The trigger spans y 1 to 3 and there is no ground, so the box falls right through. It is
    // clear once its centre is below 0.75, a fall of 4.25 units that fits in the one second
    // stepped.
    const BodyId faller = world.createBody(boxDesc({0, 5, 0}, glm::vec3(0.25f)));
    const BodyId free = control.createBody(boxDesc({0, 5, 0}, glm::vec3(0.25f)));

    std::vector<PhysicsEvent> events;
    for (int i = 0; i < kStepsPerSecond; ++i) {
        world.step(kStep);
        control.step(kStep);
        events.insert(events.end(), world.events().begin(), world.events().end());
        ASSERT_EQ(world.pose(faller).position, control.pose(free).position) << "step " << i;
    }
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], (PhysicsEvent{PhysicsEventType::TriggerEnter, trigger, faller}));
    EXPECT_EQ(events[1], (PhysicsEvent{PhysicsEventType::TriggerExit, trigger, faller}));
}

TEST(TriggerEvents, AKinematicBodyMovedIntoATriggerEntersIt) {
    PhysicsWorld world;
    BodyDesc volume = boxDesc({0, 0, 0}, glm::vec3(1.0f), BodyType::Static);
    volume.isTrigger = true;
    const BodyId trigger = world.createBody(volume);
    const BodyId held = world.createBody(boxDesc({0, 3, 0}, glm::vec3(0.25f), BodyType::Kinematic));
    // From y 3, well above the volume's top at 1, to 0.5 inside it. The rotation is the identity,
    // w first. The entry is reported by the step that follows, not by this call.
    world.setPose(held, {{0, 0.5f, 0}, {1, 0, 0, 0}});
    world.step(kStep);
    EXPECT_TRUE(hasEvent(world.events(), PhysicsEventType::TriggerEnter, trigger, held));
}

TEST(TriggerEvents, StaticBodiesAndOtherTriggersDoNotEnter) {
    PhysicsWorld world;
    BodyDesc volume = boxDesc({0, 0, 0}, glm::vec3(1.0f), BodyType::Static);
    volume.isTrigger = true;
    world.createBody(volume);
    world.createBody(volume);  // an overlapping second trigger
    addGround(world);          // a static body cutting through both
    // Everything overlaps from the start, so any pair that could enter would be reported within
    // these steps.
    EXPECT_TRUE(eventsOver(world, 5).empty());
}

}  // namespace
}  // namespace engine::test
