// The game's real scenes, headless, with the generated content and catalogues: start the
// game from the start scene, count the start-up events, and reach into the kitchen.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "content/scenes/node_names.h"
#include "content/scenes/scenes.h"
#include "engine/assets/asset_library.h"
#include "engine/core/node.h"
#include "game/flow/gameController.h"
#include "game/flow/genericTools.h"
#include "game/flow/populatorManager.h"
#include "game/store/tableController.h"
#include "game/store/wallController.h"
#include "tests/support/engine_fixture.h"

class KitchenFixture : public testing_support::EngineFixture {
protected:
    static constexpr int kFrameLimit = 120;

    engine::AssetLibrary assets{STACKORAMA_TEST_CONTENT_DIR};
    int wallReadyCount = 0;
    int tableReadyCount = 0;
    int loadedCount = 0;

    void SetUp() override {
        engine.setService<engine::AssetLibrary>(&assets);
        content::registerScenes(engine);
        listen(wallController::wallReady, wallReadyCount);
        listen(tableController::tableReady, tableReadyCount);
        listen(populatorManager::gameCompletelyLoaded, loadedCount);
    }
    void TearDown() override {
        for (auto& [event, id] : listeners_) event->remove(id);
        EngineFixture::TearDown();
        engine.setService<engine::AssetLibrary>(nullptr);
    }

    // Steps frames until the game scene is the active one; true if it became so.
    bool stepUntilGameSceneActive() {
        for (int i = 0; i < kFrameLimit && engine.activeSceneName() != content::kGameSceneName; ++i) stepTicks(1);
        return engine.activeSceneName() == content::kGameSceneName;
    }
    // Steps frames until loading has ended; true if it did.
    bool stepUntilLoaded() {
        for (int i = 0; i < kFrameLimit && loadedCount == 0; ++i) stepFrames(1);
        return loadedCount > 0;
    }
    // The app's way in: the start scene, whose panel loads the game scene.
    void startGame() {
        engine.loadScene(content::kStartSceneName);
        ASSERT_TRUE(stepUntilGameSceneActive());
        ASSERT_TRUE(stepUntilLoaded());
    }

    wallController& wall() { return *gameController::instance->_wallController; }
    engine::SceneNode* find(const char* path) const { return engine.activeScene()->find(path); }
    std::size_t childCount(const char* path) const {
        engine::SceneNode* node = find(path);
        return node ? node->childCount() : 0;
    }

private:
    void listen(engine::Event<>& event, int& count) {
        listeners_.emplace_back(&event, event.add([&count] { ++count; }));
    }

    std::vector<std::pair<engine::Event<>*, engine::ListenerId>> listeners_;
};
