/*
 * Starts loading the gameplay scene from the start scene's panel and holds back its activation
 * until the load has reached kHeldProgress, updating the percentage once a frame. The panel itself
 * stays until populatorManager calls closeLoadingPanel.
 */
#include "game/flow/homeLoading.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "game/ui/ExtensionMethods.h"

namespace {
constexpr const char* kGameSceneName = "gameplay";
constexpr float kHeldProgress = 0.9f;
}  // namespace

void homeLoading::onCreate() { ExtensionMethods::makeSingleton(this, instance, node()); }

void homeLoading::onStart() {
    if (engine().activeSceneName() != kGameSceneName && _gameStartScreen) startTask(LoadYourAsyncScene());
}

void homeLoading::closeLoadingPanel() { node().setActive(false); }

engine::Task homeLoading::LoadYourAsyncScene() {
    loadingSceneAsync = engine().loadSceneAsync(kGameSceneName);
    if (!loadingSceneAsync) co_return;
    loadingSceneAsync->allowSceneActivation = false;
    while (!loadingSceneAsync->isDone()) {
        float p = loadingSceneAsync->progress();
        // A progress of 0.45 gives 50; the clamp keeps values past 0.9 at 100.
        loadingProgress = std::clamp(p / kHeldProgress, 0.0f, 1.0f) * 100.0f;
        if (p >= kHeldProgress) loadingSceneAsync->allowSceneActivation = true;
        co_await engine::nextFrame();
    }
}
