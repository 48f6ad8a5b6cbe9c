/*
 * Follows components from creation to destruction through a journal that Probe writes its
 * callbacks into, and through Probe's counters. Time is moved either by stepTicks or by stepFrames
 * with a chosen frame length. The expected numbers rest on a tick of 0.01 s and a physics step of
 * 0.02 s, whatever the frame rate. Destruction is only requested by destroy and takes effect at
 * the end of a frame, so the tests step once before they look for it.
 */
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "probe.h"
#include "tests/support/engine_fixture.h"

using engine::Handle;
using engine::SceneNode;
using Journal = std::vector<std::string>;

class Lifecycle : public testing_support::EngineFixture {
protected:
    Journal j;  // outlives the scene's teardown at TearDown
};

TEST_F(Lifecycle, CallbacksRunInDocumentedOrder) {
    SceneNode& n = engine.activeScene()->createNode("n");
    n.addComponent<Probe>(&j);
    EXPECT_EQ(j, (Journal{"probe:create", "probe:enable"}));
    stepTicks(1);
    EXPECT_EQ(j, (Journal{"probe:create", "probe:enable", "probe:start", "probe:update", "probe:late"}));
    j.clear();
    stepTicks(1);
    // The entries for update and late came with the first tick and do not appear again, which
    // leaves the physics step alone in the journal.
    EXPECT_EQ(j, (Journal{"probe:fixed"})) << "the physics step comes every second tick";
    j.clear();
    n.setActive(false);
    n.setActive(true);
    EXPECT_EQ(j, (Journal{"probe:disable", "probe:enable"}));
    j.clear();
    engine.destroy(n);
    EXPECT_TRUE(j.empty()) << "destruction waits for the end of the frame";
    stepFrames(1);
    EXPECT_EQ(j, (Journal{"probe:disable", "probe:destroy"}));
}

TEST_F(Lifecycle, TemplateComponentsAllExistBeforeAnyIsCreated) {
    engine::Template recipe{"item", [&](SceneNode& root) {
                                root.addComponent<Probe>(&j, "a");
                                root.createChild("child").addComponent<Probe>(&j, "b");
                                // Runs inside the recipe, after both components were added: no
                                // callback may have come yet. This lets a component's creation
                                // rely on the parts of the template added after it.
                                EXPECT_TRUE(j.empty());
                            }};
    SceneNode& made = engine.instantiate(recipe);
    EXPECT_EQ(made.name(), "item");
    // Each component is created and enabled before the next one is created, the root's before the
    // child's.
    EXPECT_EQ(j, (Journal{"a:create", "a:enable", "b:create", "b:enable"}));
}

TEST_F(Lifecycle, InactiveNodeDefersCreationUntilFirstActivation) {
    SceneNode& n = engine.activeScene()->createNode("n");
    n.setActive(false);
    n.addComponent<Probe>(&j);
    stepTicks(2);
    EXPECT_TRUE(j.empty());
    n.setActive(true);
    stepTicks(1);
    EXPECT_EQ(j, (Journal{"probe:create", "probe:enable", "probe:start", "probe:update", "probe:late"}));
}

TEST_F(Lifecycle, DisabledComponentStartsWhenFirstEnabled) {
    SceneNode& n = engine.activeScene()->createNode("n");
    Probe& p = n.addComponent<Probe>(&j);
    // The probe was created and enabled on being added, so both entries are already there. Start
    // is what waits, until a tick finds the component enabled.
    p.setEnabled(false);
    stepTicks(2);
    EXPECT_EQ(p.updates, 0);
    p.setEnabled(true);
    stepTicks(1);
    EXPECT_EQ(j, (Journal{"probe:create", "probe:enable", "probe:disable", "probe:enable", "probe:start", "probe:update", "probe:late"}));
}

TEST_F(Lifecycle, HandlesTurnEmptyOnlyWhenDestructionTakesEffect) {
    SceneNode& n = engine.activeScene()->createNode("n");
    SceneNode& child = n.createChild("child");
    Handle<Probe> probe = &child.addComponent<Probe>(&j);
    Handle<SceneNode> childHandle = &child;
    // Only the parent is destroyed; the child and its component must go with it.
    engine.destroy(n);
    EXPECT_TRUE(probe) << "still there during the frame";
    stepFrames(1);
    EXPECT_FALSE(probe);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(probe.get(), nullptr);
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheNode) {
    SceneNode& n = engine.activeScene()->createNode("n");
    Probe& a = n.addComponent<Probe>(&j, "a");
    n.addComponent<Probe>(&j, "b");
    engine.destroy(a);
    stepFrames(1);
    EXPECT_EQ(n.componentCount(), 1u);
    EXPECT_NE(n.getComponent<Probe>(), nullptr);
}

TEST_F(Lifecycle, FixedStepIsIndependentOfFrameRate) {
    Probe& p = engine.activeScene()->createNode("n").addComponent<Probe>(&j);
    stepFrames(60, 1.0f / 60.0f);
    // 60 frames of 1/60 s make one second, which is 50 steps of 0.02 s. The 30 longer frames below
    // make another second and bring 50 more.
    EXPECT_EQ(p.fixedUpdates, 50);
    stepFrames(30, 1.0f / 30.0f);
    EXPECT_EQ(p.fixedUpdates, 100);
    stepFrames(1, 10.0f);  // a stall is capped
    // Ten seconds would be 500 steps if they were all caught up; at most 17 may run.
    EXPECT_LE(p.fixedUpdates, 100 + 17);
}

TEST_F(Lifecycle, UpdatesRunOncePerTickWhateverTheFrameRate) {
    Probe& p = engine.activeScene()->createNode("n").addComponent<Probe>(&j);
    stepFrames(30, 1.0f / 30.0f);
    EXPECT_EQ(p.updates, 100);
    EXPECT_EQ(engine.time().tick(), 100u);
    EXPECT_DOUBLE_EQ(engine.time().time(), 1.0);
    stepFrames(144, 1.0f / 144.0f);
    EXPECT_EQ(p.updates, 200);
    EXPECT_EQ(p.lateUpdates, 200);
    EXPECT_EQ(p.fixedUpdates, 100);
    // Frames shorter than a tick run nothing; their time is carried to the frame that completes one.
    stepFrames(2, 0.004f);
    EXPECT_EQ(p.updates, 200);
    // Two frames of 0.004 s make 0.008 s, or 0.8 of a tick. The third brings 0.012 s: one tick
    // runs and 0.002 s, or 0.2 of a tick, is left over.
    EXPECT_NEAR(engine.time().interpolation(), 0.8f, 1e-3f);
    stepFrames(1, 0.004f);
    EXPECT_EQ(p.updates, 201);
    EXPECT_NEAR(engine.time().interpolation(), 0.2f, 1e-3f);
}

TEST_F(Lifecycle, TeardownOfTheEngineDestroysEverything) {
    // Declared outside the block because the engine's destructor still makes the probes write to
    // it.
    Journal own;
    {
        engine::Engine other({.seed = 1, .echoLog = false});
        other.activeScene()->createNode("n").addComponent<Probe>(&own);
        SceneNode& kept = other.activeScene()->createNode("kept");
        kept.addComponent<Probe>(&own, "kept");
        other.keepAcrossLoads(kept);
    }
    // Exactly one: the node kept across loads must be neither forgotten nor destroyed twice.
    EXPECT_EQ(std::count(own.begin(), own.end(), "probe:destroy"), 1);
    EXPECT_EQ(std::count(own.begin(), own.end(), "kept:destroy"), 1);
}
