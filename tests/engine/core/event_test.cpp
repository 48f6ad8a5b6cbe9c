/*
 * Pins down what an Event does when its listeners change it or raise it again during a raise, and
 * when a listener's owner is gone. Listeners append to a list of strings, so each test compares
 * the whole order of calls and not only their number. The last test needs the engine fixture,
 * since an owner is a component that must really be destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/node.h"
#include "tests/support/engine_fixture.h"

using engine::Event;
using engine::ListenerId;

TEST(Event, ListenersRunInJoinOrderAndRaiseWithoutListenersIsHarmless) {
    Event<int> e;
    e.raise(1);
    std::vector<std::string> calls;
    e.add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    e.add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
}

TEST(Event, ListTakenAsItStoodWhenRaised) {
    Event<> e;
    std::vector<std::string> calls;
    // Captured by reference and filled in after the first listener is added; that listener reads
    // it only during the raise, when the id is known.
    ListenerId second = 0;
    e.add([&] {
        calls.push_back("first");
        e.remove(second);                                // still runs in this raise
        e.add([&] { calls.push_back("late joiner"); });  // waits for the next raise
    });
    second = e.add([&] { calls.push_back("second"); });
    e.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    // In this raise the first listener removes an id that is already gone and adds another late
    // joiner, which waits in its turn, so only one is heard.
    e.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late joiner"}));
}

TEST(Event, NestedRaiseCompletesBeforeOuterContinues) {
    Event<int> e;
    std::vector<std::string> calls;
    e.add([&](int depth) {
        calls.push_back("a" + std::to_string(depth));
        // The check on depth ends the recursion after one level. The inner raise reaches both
        // listeners before b hears the outer value, hence b1 before b0.
        if (depth == 0) e.raise(1);
    });
    e.add([&](int depth) { calls.push_back("b" + std::to_string(depth)); });
    e.raise(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "a1", "b1", "b0"}));
}

TEST(Event, RemoveIsIdempotentAndCountsAreTrue) {
    Event<> e;
    ListenerId id = e.add([] {});
    EXPECT_TRUE(e.hasListeners());
    e.remove(id);
    e.remove(id);
    EXPECT_FALSE(e.hasListeners());
}

class EventOwner : public testing_support::EngineFixture {};

TEST_F(EventOwner, ListenerOfADestroyedOwnerIsSkipped) {
    struct Plain : engine::Component {};
    Event<> e;
    int calls = 0;
    engine::SceneNode& n = engine.activeScene()->createNode("n");
    Plain& owner = n.addComponent<Plain>();
    e.add(&owner, [&] { ++calls; });
    e.raise();
    // The listener is never removed by hand. The frame stepped next lets the destruction take
    // effect, and from then on the event must pass over the listener, so the count stays at 1.
    engine.destroy(n);
    stepFrames(1);
    e.raise();
    EXPECT_EQ(calls, 1);
}
