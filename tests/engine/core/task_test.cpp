/*
 * Checks coroutine tasks that a component owns: when they first run, when waits resume, and what
 * ends them. Task bodies append to the fixture's log, which is compared after stepping frames of
 * 1/60 second. A task ends by finishing, by being stopped through its handle, or when its owner is
 * deactivated or destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "tests/support/engine_fixture.h"

using engine::Task;
using engine::TaskHandle;

namespace {
struct Owner : engine::Component {};

// The log is held by reference across suspensions, so it must outlive the task. With two frames
// the lines are step0, step1 and done: one on starting and one on each later frame.
Task countFrames(std::vector<std::string>& log, int frames) {
    for (int i = 0; i < frames; ++i) {
        log.push_back("step" + std::to_string(i));
        co_await engine::nextFrame();
    }
    log.push_back("done");
}

Task waitThen(std::vector<std::string>& log, float seconds) {
    co_await engine::waitSeconds(seconds);
    log.push_back("woke");
}
}  // namespace

class Tasks : public testing_support::EngineFixture {
protected:
    engine::SceneNode& node = engine.activeScene()->createNode("owner");
    Owner& owner = node.addComponent<Owner>();
    std::vector<std::string> log;
};

TEST_F(Tasks, FirstStepRunsInsideStartThenOneStepPerFrame) {
    TaskHandle h = owner.startTask(countFrames(log, 2));
    EXPECT_EQ(log, (std::vector<std::string>{"step0"}));
    EXPECT_TRUE(h.running());
    stepFrames(1);
    EXPECT_EQ(log.size(), 2u);
    stepFrames(1);
    EXPECT_EQ(log.back(), "done");
    EXPECT_FALSE(h.running());
}

TEST_F(Tasks, SecondsOfGameTimeNeverResumeInsideTheStartingFrame) {
    // A wait of zero seconds still suspends until the next frame.
    owner.startTask(waitThen(log, 0.0f));
    EXPECT_TRUE(log.empty());
    stepFrames(1);
    EXPECT_EQ(log.size(), 1u);

    log.clear();
    owner.startTask(waitThen(log, 0.5f));
    // Half a second is 30 frames, so the task must still be asleep after 29.
    stepFrames(29);
    EXPECT_TRUE(log.empty());
    stepFrames(1);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Tasks, StoppedTaskNeverRunsAgain) {
    TaskHandle h = owner.startTask(countFrames(log, 5));
    h.stop();
    stepFrames(10);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(h.running());
}

TEST_F(Tasks, DeactivatingOrDestroyingTheOwnerEndsItsTasks) {
    TaskHandle a = owner.startTask(countFrames(log, 100));
    node.setActive(false);
    node.setActive(true);  // reactivation does not revive it
    stepFrames(3);
    EXPECT_FALSE(a.running());
    // The single line is the step that ran inside startTask; reactivating the node added nothing.
    EXPECT_EQ(log.size(), 1u);

    TaskHandle b = owner.startTask(countFrames(log, 100));
    engine.destroy(node);
    stepFrames(3);
    EXPECT_FALSE(b.running());
}

TEST_F(Tasks, TaskMayStopItselfWhileRunning) {
    TaskHandle self;
    // What the body needs is passed as parameters, which are kept with the coroutine, whereas
    // captures would live in the lambda object and need that to stay alive.
    auto body = [](TaskHandle* me, std::vector<std::string>& l) -> Task {
        // This wait is needed: the first step runs inside startTask, before its result has been
        // assigned to self, so stopping earlier would use an empty handle.
        co_await engine::nextFrame();
        l.push_back("before");
        // Stopping does not cut the body off here; it runs on to the next wait and is not resumed
        // from there.
        me->stop();
        co_await engine::nextFrame();
        l.push_back("after");
    };
    self = owner.startTask(body(&self, log));
    stepFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"before"}));
    EXPECT_FALSE(self.running());
}

TEST_F(Tasks, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    struct Late : engine::Component {
        std::vector<std::string>* log;
        void onLateUpdate() override { log->push_back("late"); }
    };
    Late& late = node.addComponent<Late>();
    // Must be set before the first frame, since the late update writes through it.
    late.log = &log;
    auto body = [](std::vector<std::string>& l) -> Task {
        co_await engine::endOfFrame();
        l.push_back("end of frame");
    };
    owner.startTask(body(log));
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "end of frame"}));
}
