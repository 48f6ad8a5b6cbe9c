// The loading panel of the start scene: loads the game scene in the background, survives
// the scene change and stays up until the game scene has built its kitchen.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/scene.h"

class homeLoading : public engine::Component {
public:
    static inline engine::Handle<homeLoading> instance;

    std::shared_ptr<engine::AsyncOperation> loadingSceneAsync;
    bool _gameStartScreen = false;  // set by the scene: true on the start scene's panel
    float loadingProgress = 0.0f;   // 0 to 100

    void closeLoadingPanel();

protected:
    void onCreate() override;
    void onStart() override;

private:
    engine::Task LoadYourAsyncScene();
};
