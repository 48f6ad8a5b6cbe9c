// Fixtures of the round screens' tests: a headless engine with the UI system, either the real
// game scene booted to its first screen, or a small scene of the round screens alone with a
// camera and the screen flow, where a test plays the round's part through its events.
#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "content/scenes/node_names.h"
#include "content/scenes/round_screens.h"
#include "content/scenes/scenes.h"
#include "engine/core/node.h"
#include "engine/platform/input.h"
#include "engine/render/scene/camera_component.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_system.h"
#include "game/flow/gameController.h"
#include "game/gameplay/Gameplay.h"
#include "game/progress/gameDataController.h"
#include "game/services/deviceInternetController.h"
#include "tests/support/engine_fixture.h"

class ScreensTest : public testing_support::EngineFixture {
protected:
    engine::UiSystem ui{engine};

    static gameController& flow() { return *gameController::instance; }
    static gameDataController& data() { return *gameDataController::instance; }
    static states state() { return gameController::instance ? gameController::instance->currentState : states::loading_Scr; }
    // Changes the screen and waits for it to come up and take taps.
    void go(states next) {
        flow().gameState(next);
        stepSeconds(static_cast<float>(gameController::kScreenAppearSeconds) + 0.02f);
    }

    engine::SceneNode& at(std::string_view path) const {
        engine::SceneNode* node = engine.activeScene()->find(path);
        if (!node) ADD_FAILURE() << "no node " << path;
        return node ? *node : *engine.activeScene()->find(content::names::kUiSpaceCamera);
    }
    template <class T>
    T& component(std::string_view path) const {
        T* found = at(path).getComponent<T>();
        if (!found) ADD_FAILURE() << "nothing of that kind on " << path;
        return *found;
    }
    bool shown(std::string_view path) const { return at(path).activeInHierarchy(); }
    float posY(std::string_view path) const { return component<engine::LayoutRect>(path).anchoredPosition().y; }
    float height(std::string_view path) const { return component<engine::LayoutRect>(path).height(); }
    std::string label(std::string_view path) const { return component<engine::TextLabel>(path).text(); }
    // Presses through the real hit test, then lets one tick see it; true when nothing covered the widget.
    bool click(std::string_view path) {
        const bool hit = ui.tap(path).hit();
        stepTicks(1);
        return hit;
    }
    // A key goes down for one tick and up in the next, as a quick press does.
    void pressKey(engine::Input& keys, engine::Key key) {
        keys.injectKey(key, true);
        stepTicks(1);
        keys.injectKey(key, false);
        stepTicks(1);
    }
};

// The game scene, booted as the app boots it.
class GameSceneFixture : public ScreensTest {
protected:
    void SetUp() override {
        content::registerScenes(engine);
        engine.loadScene(content::kGameSceneName);
        // The start-up asks for the wall and the table over a few frames, then shows home.
        for (int i = 0; i < 600 && state() == states::loading_Scr; ++i) stepFrames(1);
        ASSERT_EQ(state(), states::home_Scr) << "the start-up reaches home";
    }
};

// The round screens with the screen flow, a saved-progress controller, the internet monitor and
// the kitchen's camera, on home. The round's statics start as a reset leaves them.
class RoundScreensFixture : public ScreensTest {
protected:
    deviceInternetController* internet = nullptr;
    engine::CameraComponent* camera = nullptr;

    void SetUp() override {
        engine.registerScene("screens", [](engine::Scene& scene) {
            engine::SceneNode& services = scene.createNode(content::names::kServices);
            services.addComponent<gameDataController>();
            services.addComponent<deviceInternetController>();
            engine::SceneNode& lens = scene.createNode("Main Camera");
            lens.setLocalPosition({0.0f, 3.0f, -6.4f});
            lens.setLocalEulerAngles({15.0f, 0.0f, 0.0f});
            lens.addComponent<engine::CameraComponent>();
            scene.createNode(content::names::kUiSpaceCamera);
            scene.createNode(content::names::kUiSpaceOverlay);
            scene.createNode(content::names::kGameController).addComponent<gameController>();
            content::buildRoundScreens(scene);
        });
        Gameplay::m_comboValue = 1;
        Gameplay::m_increaseComboValueBy = 0.29f;
        Gameplay::m_comboSlideVelocity = 0.1f;
        Gameplay::m_lastGamePointsGained = 0;
        Gameplay::_foodItemsInScene.clear();
        engine.loadScene("screens");
        internet = engine.findNode(content::names::kServices)->getComponent<deviceInternetController>();
        deviceInternetController::instance = internet;
        camera = engine.activeScene()->find("Main Camera")->getComponent<engine::CameraComponent>();
        stepFrames(1);
        go(states::home_Scr);
        at(content::names::kUiSpaceCamera).setActive(true);
        at(content::names::kUiSpaceOverlay).setActive(true);
        stepFrames(1);
    }
    void TearDown() override {
        Gameplay::_foodItemsInScene.clear();
        ScreensTest::TearDown();
    }
    void setOnline(bool online) {
        internet->lastState = online;
        deviceInternetController::InternetStateChange.raise();
    }
};
