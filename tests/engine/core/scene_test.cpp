/*
 * Drives scene loading through the engine fixture: an async load held back and released, nodes
 * carried from scene to scene, an unknown name, and the service registry. Two small scenes are
 * registered before each test, and the probe in "gameplay" writes its lifecycle to a shared
 * journal, which shows when that scene was really built or torn down.
 */
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "probe.h"
#include "tests/support/engine_fixture.h"

using engine::Scene;
using engine::SceneNode;

class Scenes : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine.registerScene("start", [](Scene& s) { s.createNode("panel"); });
        engine.registerScene("gameplay", [this](Scene& s) { s.createNode("plate").addComponent<Probe>(&journal, "plate"); });
    }
    std::vector<std::string> journal;
};

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    engine.loadScene("start");
    auto op = engine.loadSceneAsync("gameplay");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    // Ten frames give the load time to finish its work, so what still holds it at 0.9 is the flag
    // alone.
    stepFrames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.activeSceneName(), "start");
    op->allowSceneActivation = true;
    stepTicks(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(engine.activeSceneName(), "gameplay");
    EXPECT_EQ(engine.activeScene()->find("panel"), nullptr);
    // No "plate:start" yet: at this point the new scene has been created and enabled only.
    EXPECT_EQ(journal, (std::vector<std::string>{"plate:create", "plate:enable"}));
}

TEST_F(Scenes, NodesKeptAcrossLoadsSurviveAndOthersAreDestroyed) {
    engine.loadScene("start");
    SceneNode& panel = *engine.activeScene()->find("panel");
    SceneNode& child = panel.createChild("bar");
    engine.keepAcrossLoads(child);  // keeps its whole tree
    engine.loadScene("gameplay");
    EXPECT_NE(engine.findNode("bar"), nullptr);
    // Found under its parent, which shows that keeping a child moved the tree from its root,
    // "panel", down.
    EXPECT_NE(engine.persistentScene().find("panel/bar"), nullptr);
    engine.loadScene("gameplay");
    // The second load destroys the first plate; the plate it creates is still alive, so the count
    // is 1.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "plate:destroy"), 1);
}

TEST_F(Scenes, UnknownSceneIsLoggedNotFatal) {
    EXPECT_EQ(engine.loadSceneAsync("nowhere"), nullptr);
    EXPECT_TRUE(logged("no scene named nowhere"));
}

TEST_F(Scenes, ServicesAreFoundByTypeUntilRemoved) {
    struct Clock {
        int ticks = 3;
    } clock;
    EXPECT_EQ(engine.service<Clock>(), nullptr);
    engine.setService(&clock);
    ASSERT_EQ(engine.service<Clock>(), &clock);
    engine.setService<Clock>(nullptr);
    EXPECT_EQ(engine.service<Clock>(), nullptr);
}
