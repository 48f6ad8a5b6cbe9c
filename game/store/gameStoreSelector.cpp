/*
 * Runs the menu that leads into the two stores. It holds one entry per store and an index,
 * actualLooking, which itemSelector cycles; a change refreshes the title and progress text and, on
 * the selector screen, replaces the preview model. ScreenChange opens and closes the menu between
 * home and selector, while OpenStore hands the chosen entry's state to gameController, whose
 * screen change starts the store. The background fade here is also used by the store controller.
 */
#include "game/store/gameStoreSelector.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "game/flow/gameController.h"
#include "game/flow/genericTools.h"
#include "game/progress/gameDataController.h"
#include "game/services/Analytics.h"
#include "game/ui/ExtensionMethods.h"
#include "game/ui/genericCoroutines.h"
#include "game/ui/topBar.h"

namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr float kPreviewScale = 0.4f;
constexpr int kStoreIcon = 7;

void show(const engine::Handle<engine::SceneNode>& node, bool shown) {
    if (node) node->setActive(shown);
}

}  // namespace

void gameStoreSelector::onCreate() {
    ExtensionMethods::makeSingleton(this, instance, node());
    show(storeUI, false);
    show(gameStoreSelectorUI, false);
    show(gameStoreContentUI, false);
    if (storeBackground) storeBackground_image = storeBackground->getComponent<engine::UiImage>();
    screenChangeListener_ = gameController::screenChange.add(this, [this] { ScreenChange(); });
}

void gameStoreSelector::onDestroy() { gameController::screenChange.remove(screenChangeListener_); }

void gameStoreSelector::onStart() {
    const gameDataController* data = gameDataController::instance.get();
    storeSelectorItem.clear();
    // The order is relied on by number: previewObjectAppear takes 0 as food, and
    // updateItemListInfo writes food progress to 0 and wallpaper progress to 1.
    storeSelectorItem.emplace_back("Food", data ? data->foodProgress : 0, data ? data->foodInGame : 0, states::foodStore_Scr);
    storeSelectorItem.emplace_back("Wallpaper", data ? data->wallProgress : 0, data ? data->wallsInGame : 0, states::wallStore_Scr);
    actualLooking = 0;
    updateUIitemInfo();
    // Read once here as the level for fade-ins; read at each fade, it could be a half-faded or
    // zero alpha.
    if (storeBackground_image) backgroundOriginalAlpha = storeBackground_image->colour().a;
}

void gameStoreSelector::ScreenChange() {
    if (genericTools::oldStateCheck(states::home_Scr) && genericTools::stateCheck(states::storeSelector_Scr)) openSelector(true);
    else if (genericTools::oldStateCheck(states::storeSelector_Scr) && genericTools::stateCheck(states::home_Scr)) openSelector(false);
}

void gameStoreSelector::openSelector(bool t_open) {
    if (gameController* g = gameController::instance.get()) g->uiInteractible(true, false, false, t_open);
    show(gameStoreSelectorUI, t_open);
    show(storeUI, t_open);
    backgrounAppear(t_open);
    if (t_open) Analytics::LogEvent("ScreensOpen", "GameStore", "Selector");
    if (topBar* bar = topBar::instance.get()) bar->topbarAppear(t_open, "Store Selector", kStoreIcon);
    if (t_open) {
        previewObjectAppear();
    } else {
        destroyPreview();
    }
}

void gameStoreSelector::updateUIitemInfo() {
    if (storeSelectorItem.empty()) return;
    const StoreSelectorItem& entry = storeSelectorItem[static_cast<std::size_t>(actualLooking)];
    if (storeTitle_text) storeTitle_text->setText(entry.storeTitle);
    if (storeProgress_text) storeProgress_text->setText(entry.storeProgress);
    // The texts may be refreshed on another screen; the test keeps a preview from appearing there.
    if (genericTools::stateCheck(states::storeSelector_Scr)) previewObjectAppear();
}

void gameStoreSelector::destroyPreview() {
    if (engine::SceneNode* preview = toInstantiate.get()) engine().destroy(*preview);
    toInstantiate = {};
}

void gameStoreSelector::previewObjectAppear() {
    // Removing the old model first keeps to one preview however often this runs.
    destroyPreview();
    const engine::Template& preview = actualLooking == 0 ? storePreview_food : storePreview_wallpapers;
    toInstantiate = &ExtensionMethods::InstantiateGameObject(node(), preview, storePreviewSceneParent.get(), engine::Vec3(0.0f),
                                                             engine::Vec3(kPreviewScale), engine::kIdentityRotation);
}

void gameStoreSelector::itemSelector(bool nextItem) {
    if (storeSelectorItem.empty()) return;
    const auto last = static_cast<std::int32_t>(storeSelectorItem.size()) - 1;
    // Wraps at both ends: with two entries last is 1, so next from 1 gives 0 and previous from 0
    // gives 1. The index thus stays valid for the unchecked lookups.
    if (nextItem) actualLooking = actualLooking == last ? 0 : actualLooking + 1;
    else actualLooking = actualLooking == 0 ? last : actualLooking - 1;
    updateUIitemInfo();
}

void gameStoreSelector::OpenStore() {
    if (!genericTools::stateCheck(states::storeSelector_Scr) || storeSelectorItem.empty()) return;
    destroyPreview();
    gameController* g = gameController::instance.get();
    // The close control stays inert until the store has opened (gameStoreController).
    if (g) g->uiInteractible(true, false, false, false);
    show(gameStoreSelectorUI, false);
    show(gameStoreContentUI, true);
    // Comes last, so the selector is hidden and the store content active before the store's intro
    // starts.
    if (g) g->gameState(storeSelectorItem[static_cast<std::size_t>(actualLooking)].storeState);
}

void gameStoreSelector::updateItemListInfo() {
    const gameDataController* data = gameDataController::instance.get();
    if (!data || storeSelectorItem.size() < 2) return;
    storeSelectorItem[0].storeProgress = std::to_string(data->foodProgress) + "/" + std::to_string(data->foodInGame);
    storeSelectorItem[1].storeProgress = std::to_string(data->wallProgress) + "/" + std::to_string(data->wallsInGame);
    updateUIitemInfo();
}

void gameStoreSelector::backgrounAppear(bool appear) {
    engine::Handle<engine::UiImage> image = storeBackground_image;
    if (!image) return;
    // The node must be active for a fade-in to be seen; a fade-out leaves hiding to its end
    // callback.
    if (appear) show(storeBackground, true);
    // A fade-out still running would otherwise hide what this one shows.
    stopTask(fade_);
    const float target = backgroundOriginalAlpha;
    // A fade-in runs from 0 to the stored alpha: with 0.8, e = 0.5 gives 0.4. A fade-out scales
    // the alpha the image has at that moment, so it starts from wherever an interrupted fade-in
    // had got to and reaches 0 at e = 1.
    fade_ = startTask(genericCoroutines::lerp<float>(
        [image, appear, target](float e) { return appear ? target * e : (image ? image->colour().a : 0.0f) * (1.0f - e); }, kFadeSeconds,
        animCur_easeOut,
        [image](float alpha) {
            // The image is held by handle and tested at each step, as it may go away during the
            // fade.
            if (!image) return;
            glm::vec4 colour = image->colour();
            colour.a = alpha;
            image->setColour(colour);
        },
        [this, appear] {
            if (!appear) show(storeBackground, false);
        }));
}
