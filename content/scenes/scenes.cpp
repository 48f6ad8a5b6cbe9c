/*
 * Registers a builder function for each scene name, and assembles the gameplay scene from the
 * builders of its parts. Services and the two UI roots come first, then the kitchen and the
 * controller that points at those roots, then the screens, and last the parts that wire themselves
 * to what is already there. The parts mostly meet through the scene, where nodes are looked up by
 * shared names, so moving a call ahead of the one that creates its nodes leaves the lookup empty.
 */
#include "content/scenes/scenes.h"

#include "content/scenes/daily_reward.h"
#include "content/scenes/item.h"
#include "content/scenes/kitchen.h"
#include "content/scenes/loading_panel.h"
#include "content/scenes/menus.h"
#include "content/scenes/motion_curves.h"
#include "content/scenes/node_names.h"
#include "content/scenes/promo_clips.h"
#include "content/scenes/round.h"
#include "content/scenes/round_screens.h"
#include "content/scenes/sound_mix.h"
#include "content/scenes/store_screens.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "game/flow/gameController.h"
#include "game/flow/populatorManager.h"
#include "game/progress/TimeManager.h"
#include "game/progress/gameDataController.h"
#include "game/services/deviceInternetController.h"
#include "game/ui/animationCurves.h"
#include "game/ui/buttonsController.h"

namespace content {
namespace {

// The game's version number; raise it with every release so saved progress can tell.
constexpr std::int32_t kGameVersion = 1;

void buildGameScene(engine::Scene& scene) {
    engine::SceneNode& services = scene.createNode(names::kServices);
    services.addComponent<gameDataController>();
    services.addComponent<TimeManager>();
    services.addComponent<deviceInternetController>();
    // The curves are filled in here, in code, so that components can share one set from the
    // services node.
    auto& curves = services.addComponent<animationCurves>();
    curves.easeOut = easeOutCurve();
    curves.easeInOut = easeInOutCurve();
    curves.bounce = bounceCurve();

    buildMusicNode(scene);

    engine::SceneNode& uiCamera = scene.createNode(names::kUiSpaceCamera);
    engine::SceneNode& uiOverlay = scene.createNode(names::kUiSpaceOverlay);

    engine::SceneNode& game = scene.createNode(names::kGameController);
    buildKitchen(scene, game);
    auto& controller = game.addComponent<gameController>();
    controller.gameVersion = kGameVersion;
    // These are plain pointers to nodes the scene owns, so both roots must be created before this
    // point.
    controller.m_UI_spaceCamera = &uiCamera;
    controller.m_UI_spaceOverlay = &uiOverlay;
    game.addComponent<populatorManager>();
    buildRoundScreens(scene);
    buildMenus(scene);
    buildDailyReward(scene);
    // Wires to the kitchen's camera and the screens' widgets: after their builders.
    buildRound(scene);
    buildItems(scene);
    // Wires to the kitchen, the item generator's catalogue and the screens' buttons.
    if (engine::SceneNode* screens = scene.find(names::kRoundScreens))
        if (auto* buttons = screens->getComponent<buttonsController>()) buildStoreScreens(scene, *buttons);
    buildPromoClips(scene);
}

}  // namespace

// Only the functions are handed over; nothing is built in this call. The names must be the same
// constants that are used to load the scenes.
void registerScenes(engine::Engine& engine) {
    engine.registerScene(kStartSceneName, buildLoadingPanel);
    engine.registerScene(kAlreadyRunningSceneName, buildAlreadyRunningPanel);
    engine.registerScene(kGameSceneName, buildGameScene);
}

}  // namespace content
