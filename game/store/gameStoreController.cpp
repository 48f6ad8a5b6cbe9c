/*
 * Runs a visit to the food or wallpaper store from screen-change events. ScreenChange starts
 * StoreIntro, which has storeParameters load the shared members (catalogue, model, stash, camera
 * triggers) for the store being entered, waits until the slide has its buttons, then sets open_.
 * From then on slide taps and the arrow buttons move actualLooking through movingItemsBySlide,
 * which updates the highlight and the wall or the stand's model. StoreAnimationOut tears the visit
 * down and must empty the button list and the model handle, because the next intro counts on
 * finding both empty.
 */
#include "game/store/gameStoreController.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/scene/upload_ahead.h"
#include "game/flow/gameController.h"
#include "game/flow/genericTools.h"
#include "game/gameplay/Gameplay.h"
#include "game/gameplay/PlayableItemsController.h"
#include "game/progress/gameDataController.h"
#include "game/services/Analytics.h"
#include "game/store/gameStorePopulator.h"
#include "game/store/gameStoreSelector.h"
#include "game/store/stash.h"
#include "game/store/storeItemButton.h"
#include "game/store/wallController.h"
#include "game/ui/ExtensionMethods.h"
#include "game/ui/genericCoroutines.h"
#include "game/ui/topBar.h"

namespace {

constexpr float kHolderScale = 0.7f;
constexpr int kStoreIcon = 7;
// Where the item on show stands on the stand, a food's holder or a wallpaper's roll; a
// purchase's confetti bursts there too.
constexpr engine::Vec3 kHolderOnStand{0.0f, 1.1f, 0.0f};
constexpr engine::Vec3 kRollOnStand{0.0f, 0.8f, -2.6f};
constexpr float kStandEntryFrom = 0.5f;
constexpr float kStandSwapAt = 0.4f;

bool inStore() { return genericTools::stateCheckByString("Store"); }
bool wasInStore() { return genericTools::oldStateCheckByString("Store"); }

gameController* flow() { return gameController::instance.get(); }

void show(const engine::Handle<engine::SceneNode>& node, bool shown) {
    if (node) node->setActive(shown);
}

}  // namespace

// --- lifecycle ---------------------------------------------------------------------------------

void gameStoreController::onCreate() {
    ExtensionMethods::makeSingleton(this, instance, node());
    if (storeSceneObjects.storeObjectsDolly)
        storeObjectsDolly_anim = storeSceneObjects.storeObjectsDolly->getComponent<engine::AnimationController>();
    gameStorePopulator_ = getComponent<gameStorePopulator>();
    if (scrollContent) scrollContent_rt = scrollContent->getComponent<engine::LayoutRect>();
    if (sliderViewport) sliderViewport_rt = sliderViewport->getComponent<engine::LayoutRect>();
    if (buyNewBackground) buyNewBackground_image = buyNewBackground->getComponent<engine::RawImage>();
    if (ItemInfoAndActionButton_anim) ItemInfoAndActionButton_anim->setEnabled(false);
    setSlideInput(false);
    // The callback captures this, so its id is kept for onDestroy to remove it.
    screenChangeListener_ = gameController::screenChange.add(this, [this] { ScreenChange(); });
    if (slideBack_btn) slideBack_btn->onClick.add(this, [this] { browseBy(-1); });
    if (slideNext_btn) slideNext_btn->onClick.add(this, [this] { browseBy(1); });
}

void gameStoreController::onStart() {
    if (gameDataController* data = gameDataController::instance.get()) {
        foodOnStash = data->foodOnStash;
        wallsOnStash = data->wallsOnStash;
    }
    _playableItemsController = Gameplay::_playableItemsController();
    if (!wallController_ && flow()) wallController_ = flow()->_wallController;
    // Both calls read the data, item and wall handles taken above, so they come last; earlier they
    // would see empty catalogues.
    reconcileStashes();
    listUploadsAhead();
}

void gameStoreController::onDestroy() { gameController::screenChange.remove(screenChangeListener_); }

// A list with a wrong count, or a missing list read as empty, must never hand out items for
// free or leave ids past the list's end: the list's own length is what it covers.
void gameStoreController::reconcileStashes() {
    gameDataController* data = gameDataController::instance.get();
    if (!data || !foodOnStash || !wallsOnStash) return;
    const std::size_t foods = _playableItemsController ? _playableItemsController->_playableItemsList.size() : 0;
    const std::size_t walls = wallController_ ? wallController_->_wallpapersItemsList.size() : 0;
    // Each result goes into its own variable before the test: joined directly by ||, a changed
    // food list would skip the wallpaper list's reconcile.
    const bool foodChanged = stash::reconcile(*foodOnStash, data->foodInGame, foods);
    const bool wallsChanged = stash::reconcile(*wallsOnStash, data->wallsInGame, walls);
    if (foodChanged || wallsChanged) data->save(false, false, true, false);
}

// A store's first frames would otherwise draw the stand and then each item browsed for the
// first time, a texture decode and upload in one frame each: the renderer takes them ahead,
// a step a frame, while the player is still at home.
void gameStoreController::listUploadsAhead() {
    engine::UploadAhead* ahead = engine().service<engine::UploadAhead>();
    if (!ahead) return;
    if (const engine::SceneNode* stand = storeSceneObjects.storeObjectsDolly.get()) {
        std::vector<engine::MeshRenderer*> parts;
        stand->getComponentsInChildren(parts);
        for (const engine::MeshRenderer* part : parts) {
            ahead->addMesh(part->mesh());
            ahead->addTexture(part->baseMapName());
        }
    }
    const auto list = [ahead](const std::vector<ItemDetails>& items) {
        for (const ItemDetails& item : items) {
            ahead->addMesh(item._mesh);
            ahead->addTexture(item._material.baseMap);
            ahead->addTexture(item._wallpaperTexture);
        }
    };
    if (_playableItemsController) list(_playableItemsController->_playableItemsList);
    if (wallController_) list(wallController_->_wallpapersItemsList);
}

// --- screen changes ----------------------------------------------------------------------------

void gameStoreController::ScreenChange() {
    const gameController* g = flow();
    if (!g) return;
    const states now = g->currentState;
    const states before = g->oldState;
    // The branches test the old and new state as a pair. A store is left for home either directly
    // or through the new-item screen, and both routes end in StoreAnimationOut.
    if (before == states::storeSelector_Scr && inStore()) {
        // Stopping an earlier intro keeps two from running side by side and both opening the
        // store.
        stopTask(introTask_);
        introTask_ = startTask(StoreIntro(now));
    } else if (wasInStore() && now == states::home_Scr) {
        StoreAnimationOut();
    } else if (wasInStore() && now == states::newItemPresentation) {
        // The store is hidden here, not closed: its model, buttons and open_ stay as they are for
        // the way back.
        show(storeSceneObjects.buyUI, true);
        show(storeSceneObjects.storeUI, false);
    } else if (before == states::newItemPresentation && now == states::home_Scr) {
        // playNewItem chose the item before the state changed, so the round built for home
        // already serves it.
        show(storeSceneObjects.buyUI, false);
        StoreAnimationOut();
    } else if (before == states::newItemPresentation && inStore()) {
        show(storeSceneObjects.buyUI, false);
        BackTtoTheStoreFromBuynew();
    }
}

void gameStoreController::storeParameters() {
    const gameController* g = flow();
    if (!g) return;
    m_lastStoreOpen = g->currentState;
    if (m_lastStoreOpen == states::foodStore_Scr) {
        PlayableItemsController* foods = _playableItemsController.get();
        _storePrefab = foods ? foods->_showroomItemPrefab : engine::Template{};
        // This copies the catalogue, so lookedAtItem's pointers lead into the copy and last until
        // the next store replaces it. A missing controller gives an empty list, which the intro
        // and browsing accept.
        _itemDetailsList = foods ? foods->_playableItemsList : std::vector<ItemDetails>{};
        mainValues = {"foodStore_closeUp", "foodStore_closeUpExit"};
        // The pointer is shared rather than the list copied: whatever is changed through
        // actualStash shows in foodOnStash too.
        actualStash = foodOnStash;
        itemPositionInDolly = kHolderOnStand;
    } else if (m_lastStoreOpen == states::wallStore_Scr) {
        wallController* wall = wallController_.get();
        _storePrefab = wall ? wall->_wallpaperRollPrefab : engine::Template{};
        _itemDetailsList = wall ? wall->_wallpapersItemsList : std::vector<ItemDetails>{};
        mainValues = {"wallStore_closeUp", "wallStore_closeUpExit"};
        actualStash = wallsOnStash;
        itemPositionInDolly = kRollOnStand;
    }
}

engine::Task gameStoreController::StoreIntro(states) {
    // Goes first, because the camera trigger and the wait for buttons below use the values it
    // sets.
    storeParameters();
    actualLooking = 0;
    offeredItem_ = -1;
    open_ = false;
    if (const gameDataController* data = gameDataController::instance.get(); data && textComponents.tipJarStore)
        textComponents.tipJarStore->setText(std::to_string(data->wallet));
    if (contentSizeFitters.playerCoins) contentSizeFitters.playerCoins->fit();
    if (cameraDolly02) cameraDolly02->setTrigger(mainValues.cameraDollyAnim_in);
    if (gameStorePopulator* populator = gameStorePopulator_.get()) populateTask_ = populator->startPopulation();
    if (storeUIContent_CG) storeUIContent_CG->setAlpha(0.0f);
    setSlideInput(false);
    show(storeSceneObjects.storeUI, true);

    bool full = false;
    do {
        // The count is tested before the await, so one more frame passes after the last button is
        // seen; an empty catalogue (0 >= 0) waits a single frame. The count starts from zero
        // because StoreAnimationOut cleared the list.
        full = storeSlideButtons.size() >= _itemDetailsList.size();
        co_await engine::nextFrame();
    } while (!full);
    // The screen may have changed during those frames; going on would open a store over another
    // screen.
    if (!inStore()) co_return;

    // An id in use that no item has leaves actualLooking at 0: that item goes on the stand.
    if (!actualLookingItem && !_itemDetailsList.empty()) instantiateItemInDolly(_itemDetailsList[actualLooking]._id);
    updateStoreItemDetailsUI();
    for (const auto& button : storeSlideButtons)
        if (auto* look = button ? button->getComponent<storeItemButton>() : nullptr)
            if (engine::SizeFitter* fitter = look->priceFitter()) fitter->setEnabled(false);
    // Centred while the content is still transparent, so the jump to the item in use is not seen.
    centreSlideOn(actualLooking);
    if (storeUIContent_CG) storeUIContent_CG->setAlpha(1.0f);
    setSlideInput(true);
    storeTopBarDetails();
    if (m_lastStoreOpen == states::wallStore_Scr) {
        if (gameStoreSelector* selector = gameStoreSelector::instance.get()) selector->backgrounAppear(false);
        Analytics::LogEvent("ScreensOpen", "GameStore", "Wallpaper");
    } else {
        show(storeSceneObjects.storeObjectsDolly, true);
        if (storeObjectsDolly_anim) storeObjectsDolly_anim->play("storeDollyEntry", 0, kStandEntryFrom);
        Analytics::LogEvent("ScreensOpen", "GameStore", "Food");
    }
    if (ItemInfoAndActionButton_anim) ItemInfoAndActionButton_anim->setEnabled(true);
    if (gameController* g = flow()) g->uiInteractible(true, false, false, true);
    // Set before the event is raised, so a listener that asks isOpen() gets true.
    open_ = true;
    storeOpened.raise();
}

void gameStoreController::StoreAnimationOut() {
    // Stopped first, so that no waiting browse or intro runs against the buttons and model removed
    // below.
    stopStoreTasks();
    open_ = false;
    if (genericTools::oldStateCheck(states::newItemPresentation)) {
        buyNewBackgroundAppear(false);
        if (buyUIAnim) buyUIAnim->play("buyNewExit", 0, 0.0f);
        if (gameDataController* data = gameDataController::instance.get()) data->save(true, false, false, false);
    }
    // Left filled, this list would satisfy the next intro's count at once, with the previous
    // store's buttons.
    storeSlideButtons.clear();
    // Browsing wallpapers puts them on the wall before any purchase; this puts the chosen one
    // back.
    if (const gameDataController* data = gameDataController::instance.get(); data && wallController_)
        wallController_->updateWallTexture(data->actualWallToShow);
    if (gameStoreSelector* selector = gameStoreSelector::instance.get()) selector->backgrounAppear(false);
    if (ItemInfoAndActionButton_anim) ItemInfoAndActionButton_anim->setEnabled(false);
    // mainValues still holds the triggers of the store being left, since storeParameters replaces
    // them at the next intro.
    if (cameraDolly02) cameraDolly02->setTrigger(mainValues.cameraDollyAnim_out);
    if (gameController* g = flow()) g->uiInteractible(false, false, false, false);
    if (topBar* bar = topBar::instance.get()) bar->topbarAppear(false, "", 0);
    // The model was created under the holder and goes with it. Clearing the handles matters as
    // much: instantiateItemInDolly builds from _storePrefab only while actualLookingItem is empty,
    // so a kept holder would show a food model in the wallpaper store.
    if (engine::SceneNode* holder = actualLookingItem.get()) engine().destroy(*holder);
    actualLookingItem = {};
    _actualLookingAspectUpdate = {};
    lookinObjAnimator = {};
    show(storeSceneObjects.storeDollyParticles, false);
    show(storeSceneObjects.storeObjectsDolly, false);
    show(gameStoreContentUI, false);
    show(storeSceneObjects.storeUI, false);
    setSlideInput(false);
    if (gameController* g = flow()) g->uiInteractible(true, false, false, false);
}

// A task left running would act in the next store: a food browse indexing the wallpaper list,
// a wallpaper exit-wait hiding the stand in the food store.
void gameStoreController::stopStoreTasks() {
    stopTask(introTask_);
    stopTask(populateTask_);
    stopTask(browseTask_);
    stopTask(standExitTask_);
}

void gameStoreController::setSlideInput(bool takesInput) {
    if (engine::UiGroup* group = storeUIContent_CG.get()) {
        group->setInteractable(takesInput);
        group->setBlocksInput(takesInput);
    }
}

// --- browsing ----------------------------------------------------------------------------------

const ItemDetails* gameStoreController::lookedAtItem() const {
    // An empty catalogue leaves actualLooking at 0, which the test 0 >= 0 turns into null here.
    if (actualLooking < 0 || static_cast<std::size_t>(actualLooking) >= _itemDetailsList.size()) return nullptr;
    return &_itemDetailsList[static_cast<std::size_t>(actualLooking)];
}

void gameStoreController::instantiateItemInDolly(int itemIndex) {
    // The id is used directly as an index, so an item's _id must equal its place in
    // _itemDetailsList: id 3 reads the fourth entry. An id outside the list changes nothing.
    if (itemIndex < 0 || static_cast<std::size_t>(itemIndex) >= _itemDetailsList.size() || !storeObjects) return;
    // The holder and model are built once per visit; later calls change the mesh, material and
    // scale on the same model through UpdateAspect.
    if (!actualLookingItem) {
        engine::SceneNode& holder = storeObjects->createChild("ShowroomItem");
        holder.setLocalScale(engine::Vec3(kHolderScale));
        engine::SceneNode& model = ExtensionMethods::InstantiateGameObject(node(), _storePrefab, &holder);
        actualLookingItem = &holder;
        _actualLookingAspectUpdate = model.getComponentInChildren<ItemAspectUpdate>();
        lookinObjAnimator = model.getComponentInChildren<engine::AnimationController>();
    }
    show(storeObjects, true);  // hidden by the end of an exit outside the food store
    const ItemDetails& item = _itemDetailsList[static_cast<std::size_t>(itemIndex)];
    actualLookingItem->setLocalPosition(kHolderOnStand);
    if (ItemAspectUpdate* aspect = _actualLookingAspectUpdate.get()) aspect->UpdateAspect(item._mesh, item._material, item._scale1_5);
    if (m_lastStoreOpen == states::wallStore_Scr) {
        actualLookingItem->setLocalPosition(kRollOnStand);
    } else if (storeObjectsDolly_anim) {
        storeObjectsDolly_anim->play("storeDollyEntry", 0, kStandEntryFrom);
    }
}

void gameStoreController::setHighlight(int slideIndex, bool on) {
    if (slideIndex < 0 || static_cast<std::size_t>(slideIndex) >= storeSlideButtons.size()) return;
    if (engine::SceneNode* button = storeSlideButtons[static_cast<std::size_t>(slideIndex)].get())
        if (engine::UiImage* frame = storeItemButton::highlightOf(*button)) frame->setEnabled(on);
}

void gameStoreController::movingItemsBySlide(int _newItemIndex, int _newItemID) {
    // Tapping the item already shown does nothing, so its animation is not restarted; taps before
    // the intro has finished are dropped.
    if (!open_ || _newItemIndex == actualLooking) return;
    if (_newItemIndex < 0 || static_cast<std::size_t>(_newItemIndex) >= _itemDetailsList.size()) return;
    const int before = actualLooking;
    // actualLooking still names the old button here and names the new one at the second call;
    // moving it first would leave the old frame lit.
    setHighlight(actualLooking, false);
    actualLooking = _newItemIndex;
    setHighlight(actualLooking, true);
    // Going from position 2 to 5 triggers itemChange, from 5 to 2 itemChangeReverse.
    if (ItemInfoAndActionButton_anim) ItemInfoAndActionButton_anim->setTrigger(before < _newItemIndex ? "itemChange" : "itemChangeReverse");
    if (m_lastStoreOpen == states::wallStore_Scr) {
        // Wallpapers change at once, wall and roll together; the delayed swap below belongs to the
        // food stand.
        if (wallController_) wallController_->updateWallTexture(_newItemIndex);
        instantiateItemInDolly(_newItemID);
        return;
    }
    engine::AnimationController* stand = storeObjectsDolly_anim.get();
    float start = 0.0f;
    if (stand) {
        // Chooses where the exit clip starts so that the stand does not jump. An exit already at
        // 0.3 carries on from 0.3; an entry at 0.7 is 0.3 short of its end, so the exit starts at
        // 0.3 as well. A finished entry may report more than 1, and min keeps that from giving a
        // negative start.
        start = stand->isInState("storeDollyExit") ? stand->normalizedTime() : 1.0f - std::min(stand->normalizedTime(), 1.0f);
    }
    // The newest tap wins: its exit starts from the pose the stand has reached.
    stopTask(browseTask_);
    // actualLooking has already moved, but the model is swapped in the callback. The id is
    // captured by value, so the callback still has it after this method returns.
    browseTask_ = startTask(genericCoroutines::waitForAnimation(storeObjectsDolly_anim, "storeDollyExit", start, kStandSwapAt, true,
                                                                [this, _newItemID] { instantiateItemInDolly(_newItemID); }));
}

void gameStoreController::browseBy(int step) {
    if (!open_ || _itemDetailsList.empty()) return;
    const int last = static_cast<int>(_itemDetailsList.size()) - 1;
    // With five items last is 4: stepping +1 from 4 gives 5, clamped back to 4, so the call ends
    // without an animation.
    const int target = std::clamp(actualLooking + step, 0, last);
    if (target == actualLooking) return;
    movingItemsBySlide(target, _itemDetailsList[static_cast<std::size_t>(target)]._id);
    // The arrows can lead to a button outside the viewport, so the slide is moved to it after
    // browsing.
    centreSlideOn(target);
}

void gameStoreController::centreSlideOn(int slideIndex) {
    engine::LayoutRect* content = scrollContent_rt.get();
    engine::LayoutRect* viewport = sliderViewport_rt.get();
    if (!content || !viewport || slideIndex < 0 || static_cast<std::size_t>(slideIndex) >= storeSlideButtons.size()) return;
    engine::SceneNode* button = storeSlideButtons[static_cast<std::size_t>(slideIndex)].get();
    if (const engine::LayoutRect* item = button ? button->getComponent<engine::LayoutRect>() : nullptr)
        ExtensionMethods::centerItemInScroll(*content, *item, *viewport);
}

void gameStoreController::storeTopBarDetails() {
    topBar* bar = topBar::instance.get();
    if (!bar) return;
    // On a screen that is neither store, both tests fail and the bar keeps its text.
    if (genericTools::stateCheck(states::wallStore_Scr)) bar->updateTopbarInformation("Wallpaper Store", kStoreIcon);
    if (genericTools::stateCheck(states::foodStore_Scr)) bar->updateTopbarInformation("Food Store", kStoreIcon);
}
