/*
 * Checks curve evaluation alone, then an animation controller driven by engine frames. The fixture
 * gives the controller a looping idle state and a half-second down state that scales the node,
 * fires an event midway and hands back to idle. The tests then move time on with stepFrames, at 60
 * frames a second, and read the state, the node's scale and the event count.
 */
#include <gtest/gtest.h>

#include "engine/core/animator.h"
#include "engine/core/curve.h"
#include "engine/core/node.h"
#include "tests/support/engine_fixture.h"

using engine::AnimationController;
using engine::AnimationCurve;

TEST(Curve, HermiteSegmentsHitKeysAndHoldOutside) {
    AnimationCurve line = AnimationCurve::linear(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(line.evaluate(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(line.evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(line.evaluate(2.0f), 1.0f);
    AnimationCurve flat{{0, 0, 0, 0}, {1, 1, 0, 0}};  // smoothstep
    EXPECT_FLOAT_EQ(flat.evaluate(0.5f), 0.5f);
    // With flat tangents the segment is 3t² - 2t³, so at 0.1 it has reached only 0.028.
    EXPECT_LT(flat.evaluate(0.1f), 0.1f);
    AnimationCurve overshoot{{0, 0, 0, 0}, {0.6f, 1.2f, 0, 0}, {1, 1, 0, 0}};
    // The middle key lies above both ends, and its value must come back unclamped.
    EXPECT_FLOAT_EQ(overshoot.evaluate(0.6f), 1.2f);
    EXPECT_FLOAT_EQ(overshoot.evaluate(1.0f), 1.0f);
}

class Animator : public testing_support::EngineFixture {
protected:
    engine::SceneNode& node = engine.activeScene()->createNode("item");
    AnimationController& anim = node.addComponent<AnimationController>();
    void SetUp() override {
        anim.addState({.name = "idle", .length = 1.0f, .loop = true});
        // Track and event times are fractions of the state's length: the event at 0.5 comes 0.25 s
        // in, and the scale falls from 1 to 0.5 over the whole 0.5 s.
        anim.addState({.name = "down",
                       .length = 0.5f,
                       .loop = false,
                       .tracks = {{"", engine::animate::uniformScale(), AnimationCurve::linear(0, 1, 1, 0.5f)}},
                       .events = {{0.5f, "half"}},
                       .next = "idle"});
        anim.addTransition({"", "down", "down"});
        anim.setDefaultState("idle");
        // The controller was already enabled when it was added, before it had any states.
        // Switching it off and on enables it again with the states and the default in place.
        anim.setEnabled(false);
        anim.setEnabled(true);
    }
};

TEST_F(Animator, NormalisedTimeCountsWholePlays) {
    stepFrames(90);
    EXPECT_EQ(anim.currentStateName(), "idle");
    EXPECT_NEAR(anim.normalizedTime(), 1.5f, 1e-3f);
}

TEST_F(Animator, TriggerTransitionsDriveTracksFireEventsAndReturn) {
    int halves = 0;
    anim.onAnimationEvent("half", [&] { ++halves; });
    anim.setTrigger("down");
    stepFrames(1);
    EXPECT_EQ(anim.currentStateName(), "down");
    EXPECT_FALSE(anim.triggerSet("down")) << "a transition consumes its trigger";
    stepFrames(15);
    EXPECT_EQ(halves, 1);
    // About 15 frames are 0.25 s, half the state, so the scale is 1 - 0.5 * 0.5 = 0.75. One frame
    // moves it by about 0.017, which the tolerance covers.
    EXPECT_NEAR(node.localScale().x, 0.75f, 0.02f);
    stepFrames(20);
    EXPECT_EQ(anim.currentStateName(), "idle");
    EXPECT_EQ(halves, 1);
}

TEST_F(Animator, PlayFromANormalisedTime) {
    anim.play("down", 0, 0.8f);
    EXPECT_EQ(anim.currentStateName(), "down");
    // No frame has been stepped, so play itself must apply the track: 1 - 0.8 * 0.5 = 0.6.
    EXPECT_NEAR(node.localScale().x, 0.6f, 1e-4f);
}
