/*
 * Pins down the timing of the tween and wait tasks: which calls come inside startTask, which on
 * later frames, and which no longer come after a stop. The fixtures record the values and count
 * the callbacks. Tasks advance as the tests step frames, so the order of starting, checking and
 * stepping is itself part of what is tested.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/animator.h"
#include "engine/core/node.h"
#include "game/ui/genericCoroutines.h"
#include "tests/support/engine_fixture.h"

using engine::AnimationCurve;

namespace {
// Has no behaviour of its own; it is there because tasks are started through a component.
struct Owner : engine::Component {};
// With this curve the progress equals the share of time passed, so the expected values can be
// worked out by hand.
const AnimationCurve kLinear = AnimationCurve::linear(0, 0, 1, 1);
constexpr float kTick = engine::GameTime::kTickDeltaTime;
}  // namespace

class Tween : public testing_support::EngineFixture {
protected:
    Owner& owner = engine.activeScene()->createNode("owner").addComponent<Owner>();
    std::vector<float> values;
    int done = 0;

    // The ends are captured by value, because the task runs on after this function has returned.
    // With the defaults a value is ten times the progress.
    engine::TaskHandle start(float duration, float from = 0.0f, float to = 10.0f) {
        return owner.startTask(genericCoroutines::lerp<float>([=](float t) { return engine::lerpUnclamped(from, to, t); }, duration,
                                                              kLinear, [this](float v) { values.push_back(v); }, [this] { ++done; }));
    }
};

TEST_F(Tween, NegativeDurationMakesNoCallAtAll) {
    start(-1.0f);
    stepFrames(3);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(done, 0);
}

TEST_F(Tween, ZeroOrShortDurationEndsInsideTheStartingCall) {
    stepFrames(1);  // so that the frame time is known
    start(0.0f);
    EXPECT_EQ(values, (std::vector<float>{10.0f}));
    EXPECT_EQ(done, 1);
    values.clear();
    // Shorter than the first step, which therefore lands on the end: one value of exactly 10,
    // although the lerp itself is unclamped.
    start(0.001f);
    EXPECT_EQ(values, (std::vector<float>{10.0f}));
    EXPECT_EQ(done, 2);
}

TEST_F(Tween, AnEmptyOnDoneIsSkipped) {
    stepFrames(1);
    // Calling an empty std::function throws, either inside the starting call or on a later frame,
    // so both are wrapped.
    for (float duration : {0.0f, 0.05f}) {
        EXPECT_NO_THROW(owner.startTask(genericCoroutines::lerp<float>([](float t) { return t; }, duration, kLinear,
                                                                       [this](float v) { values.push_back(v); }, std::function<void()>{})));
        EXPECT_NO_THROW(stepFrames(5));
        EXPECT_EQ(values.back(), 1.0f) << duration;
    }
}

TEST_F(Tween, FirstValueIsOneTickInAndLastIsExactlyTheEnd) {
    stepFrames(1);
    // Four ticks from 0 to 10 make steps of 2.5. The first is taken inside the start, so three
    // more ticks finish the tween.
    start(4 * kTick);
    EXPECT_FLOAT_EQ(values.front(), 2.5f);
    stepFrames(3, kTick);  // journey reaches the duration exactly: that step is the last
    EXPECT_EQ(values, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f}));
    EXPECT_EQ(done, 1);
    stepFrames(2, kTick);
    EXPECT_EQ(values.size(), 4u);
}

TEST_F(Tween, StepsOncePerTickWhateverTheFrameRate) {
    // Both rates must give the same four values, which a tween advanced by the frame's own length
    // would not.
    for (const float frame : {1.0f / 30.0f, 1.0f / 144.0f}) {
        values.clear();
        start(4 * kTick);
        stepSeconds(0.2f, frame);
        EXPECT_EQ(values, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f})) << frame;
    }
}

TEST_F(Tween, StoppedTweenNeverCallsOnDone) {
    engine::TaskHandle h = start(1.0f);
    stepFrames(10);
    h.stop();
    // 100 frames are about 1.7 s, so the tween of 1 s would have ended by now had it not been
    // stopped.
    stepFrames(100);
    EXPECT_EQ(done, 0);
    EXPECT_LT(values.back(), 10.0f);
}

TEST_F(Tween, CurvesAboveOneCarryTheValueBeyondItsEnd) {
    // The curve is 1.5 at its middle. Two ticks sample it at 0.5 and 1: 2 x 1.5 = 3 inside the
    // start, then 2 x 1 = 2 a frame later. A clamped lerp would give 2 both times.
    AnimationCurve overshoot{{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}};
    stepFrames(1);
    owner.startTask(
        genericCoroutines::lerp<engine::Vec3>([](float t) { return engine::lerpUnclamped(engine::Vec3(0), engine::Vec3(2), t); }, 2 * kTick,
                                              overshoot, [this](engine::Vec3 v) { values.push_back(v.y); }));
    stepFrames(1, kTick);
    EXPECT_EQ(values, (std::vector<float>{3.0f, 2.0f}));
}

TEST_F(Tween, WaitForActionNeverCallsBackInsideTheStart) {
    int calls = 0;
    // Even a wait of 0 s lets the starting code finish before the callback runs.
    owner.startTask(genericCoroutines::waitForAction(0.0f, [&] { ++calls; }));
    EXPECT_EQ(calls, 0);
    stepFrames(1);
    EXPECT_EQ(calls, 1);
    owner.startTask(genericCoroutines::waitForAction(1.0f, [&] { ++calls; }));
    stepSeconds(0.9f);
    EXPECT_EQ(calls, 1);
    stepSeconds(0.2f);
    EXPECT_EQ(calls, 2);
}

class WaitForAnimation : public testing_support::EngineFixture {
protected:
    engine::SceneNode& node = engine.activeScene()->createNode("dolly");
    engine::AnimationController& anim = node.addComponent<engine::AnimationController>();
    int calls = 0;
    void SetUp() override {
        anim.addState({.name = "idle", .length = 1.0f, .loop = true});
        anim.addState({.name = "storeDollyExit", .length = 0.5f});
        anim.setDefaultState("idle");
        // The states were added to a component that already existed. Switching it off and on
        // enables it with them in place, so idle is playing when a test begins.
        anim.setEnabled(false);
        anim.setEnabled(true);
    }
    engine::TaskHandle wait(const std::string& state, float from, float over, bool play) {
        return anim.startTask(genericCoroutines::waitForAnimation(&anim, state, from, over, play, [this] { ++calls; }));
    }
};

TEST_F(WaitForAnimation, CallsBackOneFrameAfterTheOverPositionIsSeen) {
    wait("storeDollyExit", 0.0f, 0.4f, true);
    EXPECT_TRUE(anim.isInState("storeDollyExit"));
    int frames = 0;
    // The limit of 100 turns a callback that never comes into a failed check instead of an endless
    // loop.
    while (calls == 0 && frames < 100) {
        stepFrames(1);
        ++frames;
    }
    // Tasks step before the animation advances, so the step of frame 13 is the first to see
    // 12 frames (0.4 of 0.5 s) played; the callback comes one frame later.
    EXPECT_EQ(frames, 14);
}

TEST_F(WaitForAnimation, WithoutPlayingItOnlyWatchesAndMayNeverCallBack) {
    engine::TaskHandle h = wait("storeDollyExit", 0.0f, 1.0f, false);
    // 120 frames are 2 s, four times the length of the awaited state, so its absence is not a
    // matter of too little time.
    stepFrames(120);
    EXPECT_EQ(calls, 0) << "the state never became current";
    EXPECT_TRUE(h.running());
    h.stop();
    wait("idle", 0.0f, 1.0f, false);  // idle is already playing
    // idle has been looping all along, and the watch must still call back just once.
    stepFrames(60);
    EXPECT_EQ(calls, 1);
}
