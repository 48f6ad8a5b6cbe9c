#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "game/flow/gameController.h"
#include "game/flow/genericTools.h"
#include "game/flow/homeLoading.h"
#include "game/flow/populatorManager.h"
#include "game/store/tableController.h"
#include "game/store/wallController.h"
#include "tests/support/engine_fixture.h"

class StartUp : public testing_support::EngineFixture {
protected:
    int loaded = 0;
    engine::ListenerId counter = populatorManager::gameCompletelyLoaded.add([this] { ++loaded; });
    void TearDown() override {
        populatorManager::gameCompletelyLoaded.remove(counter);
        EngineFixture::TearDown();
    }
    void SetUp() override {
        engine.registerScene("start",
                             [](engine::Scene& s) { s.createNode("loading panel").addComponent<homeLoading>()._gameStartScreen = true; });
        engine.registerScene("gameplay", [](engine::Scene& s) {
            engine::SceneNode& game = s.createNode("game");
            game.addComponent<wallController>();
            game.addComponent<gameController>();
            game.addComponent<tableController>();
            game.addComponent<populatorManager>();
            // A second panel in the game scene gives way to the first.
            s.createNode("stray panel").addComponent<homeLoading>()._gameStartScreen = true;
        });
    }
};

TEST_F(StartUp, LoadsTheGameSceneBuildsWallThenTableAndReachesHome) {
    engine.loadScene("start");
    homeLoading* panel = homeLoading::instance.get();
    ASSERT_NE(panel, nullptr);
    float lastProgress = -1.0f;
    float progressAtActivation = -1.0f;  // as the panel showed it when activation was first allowed
    for (int i = 0; i < 20 && engine.activeSceneName() != "gameplay"; ++i) {
        stepFrames(1);
        EXPECT_GE(panel->loadingProgress, lastProgress);
        lastProgress = panel->loadingProgress;
        if (progressAtActivation < 0.0f && panel->loadingSceneAsync && panel->loadingSceneAsync->allowSceneActivation)
            progressAtActivation = panel->loadingProgress;
    }
    EXPECT_EQ(progressAtActivation, 100.0f) << "held until the load has reached its end";
    stepFrames(3);  // the wall, its wallpaper a frame later, the table's announcement a frame after
    EXPECT_EQ(engine.activeSceneName(), "gameplay");
    EXPECT_EQ(homeLoading::instance.get(), panel) << "the start scene's panel survives";
    EXPECT_EQ(engine.findNode("stray panel"), nullptr);
    EXPECT_FALSE(panel->node().activeSelf()) << "closed once loading is complete";
    int wall = logIndex("Loading Scene...");
    ASSERT_GE(wall, 0);
    EXPECT_GT(logIndex("☑ Wall"), wall);
    EXPECT_GT(logIndex("☑ Table"), logIndex("☑ Wall"));
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(genericTools::stateCheck(states::home_Scr));

    wallController::wallReady.raise();  // a wallpaper chosen later in the store
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(log().find("☑ Wall", logIndex("☑ Wall") + 1), -1);
}

// The first screen may apply a wallpaper at once (the store does on its way home): the start-up
// has stopped listening to the wall by then and runs once.
TEST_F(StartUp, AWallpaperAppliedOnTheFirstScreenDoesNotStartTheGameAgain) {
    const engine::ListenerId onHome = gameController::screenChange.add([] {
        if (genericTools::stateCheck(states::home_Scr)) wallController::wallReady.raise();
    });
    engine.loadScene("gameplay");
    stepFrames(4);
    gameController::screenChange.remove(onHome);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(log().find("☑ Wall", logIndex("☑ Wall") + 1), -1);
    EXPECT_EQ(log().find("☑ Table", logIndex("☑ Table") + 1), -1);
}

TEST_F(StartUp, GameSceneOpenedDirectlyStartsWithoutAPanel) {
    engine.loadScene("gameplay");
    stepFrames(3);
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(homeLoading::instance->loadingSceneAsync) << "a panel in the game scene never loads";
}
