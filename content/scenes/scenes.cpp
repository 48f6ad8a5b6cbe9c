#include "content/scenes/scenes.h"

#include "content/scenes/motion_curves.h"
#include "content/scenes/node_names.h"
#include "content/scenes/round_screens.h"
#include "content/scenes/sound_mix.h"
#include "engine/assets/asset_library.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/scene/camera_component.h"
#include "engine/render/scene/directional_light.h"
#include "engine/render/scene/mesh_renderer.h"
#include "game/flow/gameController.h"
#include "game/flow/homeLoading.h"
#include "game/flow/populatorManager.h"
#include "game/progress/gameDataController.h"
#include "game/services/deviceInternetController.h"
#include "game/store/tableController.h"
#include "game/store/wallController.h"
#include "game/ui/animationCurves.h"

namespace content {
namespace {

// The game's version number; raise it with every release so saved progress can tell.
constexpr std::int32_t kGameVersion = 1;

void buildStartScene(engine::Scene& scene) {
    engine::SceneNode& panel = scene.createNode("LoadingPanel");
    panel.addComponent<homeLoading>()._gameStartScreen = true;
}

void addModel(engine::SceneNode& node, const char* model, const char* texture) {
    auto& renderer = node.addComponent<engine::MeshRenderer>();
    if (auto* assets = node.engine()->service<engine::AssetLibrary>()) renderer.setMesh(assets->mesh(model));
    renderer.setBaseMap(texture);
}

// The view of the plate, its light, and the plate on a table: the kitchen's fixed part.
void buildKitchen(engine::Scene& scene) {
    engine::SceneNode& camera = scene.createNode("Main Camera");
    camera.setLocalPosition({0.0f, 3.0f, -6.4f});
    camera.setLocalEulerAngles({15.0f, 0.0f, 0.0f});
    camera.addComponent<engine::CameraComponent>();

    engine::SceneNode& light = scene.createNode("Sun");
    light.setLocalEulerAngles({50.0f, -30.0f, 0.0f});
    light.addComponent<engine::DirectionalLight>();

    engine::SceneNode& plate = scene.createNode("Plate");
    addModel(plate, "plate", "plate");
    // Stands in for the table until the table controller builds it.
    addModel(scene.createNode("Table"), "table", "table_wood");
}

void buildGameScene(engine::Scene& scene) {
    buildKitchen(scene);

    engine::SceneNode& services = scene.createNode(names::kServices);
    services.addComponent<gameDataController>();
    services.addComponent<deviceInternetController>();
    auto& curves = services.addComponent<animationCurves>();
    curves.easeOut = easeOutCurve();
    curves.easeInOut = easeInOutCurve();
    curves.bounce = bounceCurve();

    buildMusicNode(scene);

    engine::SceneNode& uiCamera = scene.createNode(names::kUiSpaceCamera);
    engine::SceneNode& uiOverlay = scene.createNode(names::kUiSpaceOverlay);

    engine::SceneNode& game = scene.createNode(names::kGameController);
    game.addComponent<wallController>();
    auto& controller = game.addComponent<gameController>();
    controller.gameVersion = kGameVersion;
    controller.m_UI_spaceCamera = &uiCamera;
    controller.m_UI_spaceOverlay = &uiOverlay;
    game.addComponent<tableController>();
    game.addComponent<populatorManager>();
    buildRoundScreens(scene);
}

}  // namespace

void registerScenes(engine::Engine& engine) {
    engine.registerScene(kStartSceneName, buildStartScene);
    engine.registerScene(kGameSceneName, buildGameScene);
}

}  // namespace content
