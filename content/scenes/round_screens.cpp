#include "content/scenes/round_screens.h"

#include "content/scenes/node_names.h"
#include "content/scenes/responsive_values.h"
#include "content/scenes/round.h"
#include "content/scenes/round_screens_parts.h"
#include "content/scenes/widget_kit.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_group.h"
#include "game/flow/gameController.h"
#include "game/gameplay/GameplayUI.h"
#include "game/gameplay/comboSliderController.h"
#include "game/replay/roundRecorder.h"
#include "game/responsive/ResponsiveCanvasScaler.h"
#include "game/ui/buttonsController.h"

namespace content {
namespace {

// Designed for a 1080 x 1920 portrait phone. Following width and height half each keeps the
// layout whole on taller phones and on squarer tablets alike.
constexpr engine::Vec2 kReferenceResolution{1080.0f, 1920.0f};
constexpr float kMatchWidthOrHeight = 0.5f;
// Reference heights in landscape, per class of screen. The round's own widgets grow (a phone
// held sideways is as tall as it was wide: they stay as large in hand) as far as leaves the
// canvas 2560 units wide, room for the receipt beside the stack. The overlay's panels and store
// follow the screen's short side: turned sideways, a text keeps the size it had upright on the
// same screen (its short side over the upright scale), and the layouts use the width.
struct LandscapeHeights {
    float phone;       // 16:9 and taller
    float sixteenTen;  // 16:10 and 3:2
    float tablet;      // 4:3
};
constexpr LandscapeHeights kRoundLandscape{1440.0f, 1600.0f, 1920.0f};
constexpr LandscapeHeights kOverlayLandscape{1080.0f, 1140.0f, 1440.0f};
constexpr screens::Screens kWideLandscape{ResponsiveMain::OrientationType::landscape, ResponsiveMain::AspectRatioType::aspect32_1610};
constexpr screens::Screens kTabletLandscape{ResponsiveMain::OrientationType::landscape, ResponsiveMain::AspectRatioType::aspect43};
// Close in front of the camera, so the stack never hides the camera-space UI.
constexpr float kUiPlaneDistance = 1.0f;

engine::SceneNode& rootNode(engine::Scene& scene, const char* name) {
    if (engine::SceneNode* node = scene.find(name)) return *node;
    return scene.createNode(name);
}

// Landscape follows the height, so the portrait-designed screens keep their proportions and
// spread sideways instead of growing past the top and bottom. The tallest phones follow the
// width (the design's full width fits, with more height), upright tablets the height (the
// design's full height, with more width).
engine::UiGroup& makeCanvas(engine::SceneNode& root, engine::CanvasMode mode, const LandscapeHeights& landscape) {
    if (!root.getComponent<engine::LayoutRect>()) root.addComponent<engine::LayoutRect>();
    auto& canvas = root.addComponent<engine::Canvas>();
    canvas.mode = mode;
    canvas.planeDistance = kUiPlaneDistance;
    auto& scaler = root.addComponent<engine::CanvasScaler>();
    scaler.referenceResolution = kReferenceResolution;
    scaler.match = kMatchWidthOrHeight;
    const auto byHeight = [](float height) {
        return ResponsiveCanvasScalerParameters{.changeResolutionReferences = true,
                                                .referenceResolution = {kReferenceResolution.y, height},
                                                .changeMatch = true,
                                                .match = 1.0f};
    };
    screens::responsive<ResponsiveCanvasScaler>(root, {{screens::kLandscape, byHeight(landscape.phone)},
                                                       {kWideLandscape, byHeight(landscape.sixteenTen)},
                                                       {kTabletLandscape, byHeight(landscape.tablet)},
                                                       {screens::kTallPhone, {.changeMatch = true, .match = 0.0f}},
                                                       {screens::kTablet, {.changeMatch = true, .match = 1.0f}}});
    return root.addComponent<engine::UiGroup>();
}

// A full-screen container with a UI group of its own.
engine::UiGroup& layer(engine::SceneNode& overlay, const char* name) {
    return screens::node(overlay, name, screens::filling()).node().addComponent<engine::UiGroup>();
}

}  // namespace

void buildRoundScreens(engine::Scene& scene) {
    engine::SceneNode& cameraUi = rootNode(scene, names::kUiSpaceCamera);
    engine::SceneNode& overlayUi = rootNode(scene, names::kUiSpaceOverlay);
    engine::SceneNode* flowNode = scene.find(names::kGameController);
    gameController* flow = flowNode ? flowNode->getComponent<gameController>() : nullptr;

    engine::UiGroup& cameraGroup = makeCanvas(cameraUi, engine::CanvasMode::CameraSpace, kRoundLandscape);
    makeCanvas(overlayUi, engine::CanvasMode::ScreenOverlay, kOverlayLandscape);
    // In drawing order: the pop-up above the panels, the panels above the store and the round.
    engine::UiGroup& gameplayGroup = layer(overlayUi, "GameplayOverlay");
    engine::UiGroup& storeGroup = layer(overlayUi, "StoreUI");
    engine::UiGroup& menuGroup = layer(overlayUi, "MenuPanels");
    engine::UiGroup& topBarGroup = layer(overlayUi, "TopBar");
    engine::UiGroup& popupGroup = layer(overlayUi, "PopupNotification");
    if (flow) {
        flow->m_UI_gameplay_spaceCamera = &cameraGroup;
        flow->m_UI_spaceOverlay_CG = &gameplayGroup;
        flow->m_UI_store_CG = &storeGroup;
        flow->m_UI_menuPanels_CG = &menuGroup;
        flow->m_UI_topBar_CG = &topBarGroup;
        flow->m_UI_popupNotification_CG = &popupGroup;
    }

    engine::SceneNode& driver = scene.createNode(names::kRoundScreens);
    auto& screensUi = driver.addComponent<GameplayUI>();
    auto& buttons = driver.addComponent<buttonsController>();
    driver.addComponent<roundRecorder>();
    auto& combo = roundNode(scene).addComponent<comboSliderController>();

    screens::buildHud(cameraUi, screensUi, buttons, combo, flow);
    screens::buildReceipt(cameraUi, screensUi, buttons);
    screens::buildOverlay(gameplayGroup.node());
    screens::buildSaveNotice(overlayUi);
    screens::buildReplayBadge(overlayUi);
}

}  // namespace content
