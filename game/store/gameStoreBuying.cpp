// Buying and choosing in the stores: the info panel, the action button, the purchase and the
// new-item screen's way back.
#include <string>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_group.h"
#include "game/flow/gameController.h"
#include "game/flow/genericTools.h"
#include "game/progress/gameDataController.h"
#include "game/services/Analytics.h"
#include "game/store/gameStoreController.h"
#include "game/store/gameStoreSelector.h"
#include "game/store/itemWording.h"
#include "game/store/stash.h"
#include "game/store/storeItemButton.h"
#include "game/ui/buttonBehaviour.h"
#include "game/ui/genericCoroutines.h"
#include "game/ui/popups/popupGoal.h"
#include "game/ui/popups/popup_notificationManager.h"
#include "game/ui/topBar.h"

namespace {

// The action's face: the kitchen's tomato to buy or choose, green for the item in use (white
// text reads on both at 4.5:1 and more).
constexpr glm::vec4 kActionFace{0xcf / 255.0f, 0x43 / 255.0f, 0x2e / 255.0f, 1.0f};
constexpr glm::vec4 kInUseFace{0x35 / 255.0f, 0x80 / 255.0f, 0x3a / 255.0f, 1.0f};

bool inStore() { return genericTools::stateCheckByString("Store"); }

// Like the two helpers below, it ignores a handle that is not set, so a scene without some of
// these parts still runs the rest of a sequence.
void show(const engine::Handle<engine::SceneNode>& node, bool shown) {
    if (node) node->setActive(shown);
}

void setText(const engine::Handle<engine::TextLabel>& label, const std::string& text) {
    if (label) label->setText(text);
}

void refit(const engine::Handle<engine::SizeFitter>& fitter) {
    if (fitter) fitter->fit();
}

}  // namespace

// Goes by the store last opened, not the current state, so it still answers on the new-item
// screen. Without a record or a known store it returns 0, the free starting item.
std::int32_t gameStoreController::itemInUse() const {
    const gameDataController* data = gameDataController::instance.get();
    if (!data) return 0;
    if (m_lastStoreOpen == states::wallStore_Scr) return data->actualWallToShow;
    if (m_lastStoreOpen == states::foodStore_Scr) return data->actualFoodToServe;
    return 0;
}

// Without an ownership list nothing counts as owned, so the panel shows a price; buyItem then
// stops on the missing list.
bool gameStoreController::ownsLookedAtItem() const {
    const ItemDetails* item = lookedAtItem();
    return item && actualStash && stash::owned(*actualStash, item->_id);
}

std::shared_ptr<engine::Sprite> gameStoreController::getActualLookingSprite() const {
    const ItemDetails* item = lookedAtItem();
    return item ? item->_avatar : nullptr;
}

// Fills the panel from the looked-at item, the ownership list and the wallet, and keeps no state
// of its own. It must therefore run again after a change to any of them, as SelectFoodToPlay and
// buyItem do; when browsing, the panel's animation calls it through changeItemInfo.
void gameStoreController::updateStoreItemDetailsUI() {
    const ItemDetails* item = lookedAtItem();
    const gameDataController* data = gameDataController::instance.get();
    if (!item || !data) return;
    setText(textComponents.foodType, std::string(typeName(item->_type)));
    setText(textComponents.foodDesc, item->_name);
    bool enabled = false;
    if (ownsLookedAtItem()) {
        show(storeSceneObjects.vpprice_off, false);
        show(foodActionButton_coinThumbnail, false);
        const bool inUse = item->_id == itemInUse();
        setText(textComponents.foodActionBtn, inUse ? "SELECTED" : "SELECT");
        enabled = !inUse;
    } else {
        show(foodActionButton_coinThumbnail, true);
        showPriceOff(*item);
        setText(textComponents.foodActionBtn, std::to_string(item->_price));
        // Exactly enough coins will do: a wallet of 50 buys an item at 50, and 49 leaves the
        // button off.
        enabled = data->wallet >= item->_price;
    }
    if (buttonBehaviour* action = foodActionBtnBehaviour.get()) {
        // Comes before the alpha and colour below, so that those have the last word on how the
        // item in use looks.
        action->buttonStatus(enabled);
        // The item in use is a state to read, not a greyed-out button: solid green, still not
        // pressable.
        const bool inUse = ownsLookedAtItem() && item->_id == itemInUse();
        if (engine::UiGroup* group = action->sceneReferences.buttonCanvasGroup.get(); group && inUse) group->setAlpha(1.0f);
        if (auto* button = action->getComponent<engine::Button>(); button && button->targetGraphic())
            button->targetGraphic()->setColour(inUse ? kInUseFace : kActionFace);
    }
    // Fitted last, once the label has its final text and the coin is shown or hidden.
    refit(contentSizeFitters.mainPrice);
}

// A marked-down item on offer wears its markdown, rounded down so it never claims more.
void gameStoreController::showPriceOff(const ItemDetails& item) {
    // The second test keeps the divisor below above zero.
    const bool markedDown = item._wasPrice > item._price && item._wasPrice > 0;
    show(storeSceneObjects.vpprice_off, markedDown);
    if (!markedDown || !storeSceneObjects.vpprice_offText) return;
    // From 150 down to 100 gives 50 * 100 / 150 = 33, shown as "-33%". The 64-bit arithmetic keeps
    // the multiplication by 100 from overflowing.
    const std::int64_t off = (static_cast<std::int64_t>(item._wasPrice) - item._price) * 100 / item._wasPrice;
    if (auto* label = storeSceneObjects.vpprice_offText->getComponent<engine::TextLabel>()) label->setText("-" + std::to_string(off) + "%");
}

// The action button's handler. An owned item is put in use, saved, and the game goes home; an item
// not owned only raises the purchase pop-up, and no coins move until buyItem runs. The item
// already in use does nothing.
void gameStoreController::SelectFoodToPlay() {
    const ItemDetails* item = lookedAtItem();
    gameDataController* data = gameDataController::instance.get();
    gameController* g = gameController::instance.get();
    if (!item || !data || !g) return;
    const bool owned = ownsLookedAtItem();
    // The item in use may be one the player does not own (a damaged save): it is offered.
    const bool chosenAlready = owned && item->_id == itemInUse();
    if (inStore()) {
        if (chosenAlready) return;
    } else if (chosenAlready || !genericTools::oldStateCheck(states::newItemPresentation)) {
        return;
    }
    if (owned) {
        // Food ids and wallpaper ids both start at 0, so the store last opened decides which
        // choice is written. In the wrong field the id would select an unrelated item.
        if (m_lastStoreOpen == states::wallStore_Scr) data->actualWallToShow = item->_id;
        if (m_lastStoreOpen == states::foodStore_Scr) data->actualFoodToServe = item->_id;
        updateStoreItemDetailsUI();
        if (!genericTools::stateCheck(states::home_Scr)) g->gameState(states::home_Scr);
        data->save(true, false, false, false);
        return;
    }
    // The same limit that disables the button in updateStoreItemDetailsUI, checked again before an
    // offer is made.
    if (data->wallet < item->_price) return;
    // Stored before the pop-up is raised, so that buyItem can already find it when the answer
    // comes. It is a position in the list, which equals the item's id.
    offeredItem_ = actualLooking;
    popup_notificationManager::_ShowPopup.raise(
        true, popupGoal::kBuyItem, item->_id, "Buy Item",
        "Get " + itemWithKind(item->_name, item->_type) + " for $" + std::to_string(item->_price) + " coins", "Purchase!");
}

void gameStoreController::buyItem() {
    // The pop-up named one item and its price: should the view have moved under it, that item
    // comes back and is the one bought.
    if (offeredItem_ >= 0 && static_cast<std::size_t>(offeredItem_) < _itemDetailsList.size() && offeredItem_ != actualLooking) {
        // Must happen before lookedAtItem() is read below, or the purchase would go to whatever
        // item the view had moved to.
        movingItemsBySlide(offeredItem_, _itemDetailsList[static_cast<std::size_t>(offeredItem_)]._id);
        centreSlideOn(offeredItem_);
    }
    // Cleared before any of the checks, so an offer that ends in a refusal cannot steer a later
    // purchase.
    offeredItem_ = -1;
    const ItemDetails* item = lookedAtItem();
    gameDataController* data = gameDataController::instance.get();
    if (!item || !data || !actualStash) return;
    // Reached through the pop-up; a second tap, a state that moved on or a wallet that changed
    // meanwhile must never pay twice or buy on credit.
    if (!inStore() || ownsLookedAtItem() || data->wallet < item->_price) {
        engine::debugLog("<color=yellow>STORE: nothing bought: " + item->_name +
                         (!inStore()           ? " (not in a store)"
                          : ownsLookedAtItem() ? " (already owned)"
                                               : " (not enough coins)") +
                         "</color>");
        return;
    }
    const char* parameter = "none";
    // Asks for the current state, so it has to come before the change to newItemPresentation
    // further down. In neither store no counter moves and the event is logged with "none".
    if (genericTools::stateCheck(states::wallStore_Scr)) {
        data->wallProgress += 1;
        show(storeSceneObjects.storeObjectsDolly, true);
        if (storeObjectsDolly_anim) storeObjectsDolly_anim->play("storeDollyEntry", 0, 1.0f);
        parameter = "Wall";
    } else if (genericTools::stateCheck(states::foodStore_Scr)) {
        data->foodProgress += 1;
        parameter = "Food";
    }
    if (gameStoreSelector* selector = gameStoreSelector::instance.get()) selector->updateItemListInfo();
    if (storeSceneObjects.storeDollyParticles) storeSceneObjects.storeDollyParticles->setLocalPosition(itemPositionInDolly);
    const auto id = static_cast<std::size_t>(item->_id);
    // The saved list may be shorter than the catalogue. With 3 entries and id 5 it grows to 6, and
    // ids 3 and 4 are filled with 0, not owned.
    if (actualStash->size() <= id) actualStash->resize(id + 1, 0);
    (*actualStash)[id] = 1;
    // The price was checked against the wallet above, so this cannot go below zero: 120 coins less
    // a price of 50 leaves 70. The coin labels below are written after it and show the new amount.
    data->wallet -= item->_price;
    const std::string typeLabel(typeName(item->_type));
    Analytics::LogEvent("InGameStore", parameter, typeLabel + item->_name);
    setText(textComponents.buyFoodFood, typeLabel);
    setText(textComponents.buyFoodDescription, item->_name);
    // Buying a wallpaper does not put it up: this button does.
    setText(newItemPlayLabel, m_lastStoreOpen == states::wallStore_Scr ? "Put it up!" : "Play it!");
    setText(textComponents.tipJarStore, std::to_string(data->wallet));
    refit(contentSizeFitters.playerCoins);
    if (gameController* g = gameController::instance.get()) g->updateTipJarText();
    // Runs after both ownership and wallet have changed, so the panel switches from the price to
    // the choice. Buying does not put the item in use, so the button normally reads "SELECT".
    updateStoreItemDetailsUI();
    if (lookinObjAnimator) lookinObjAnimator->setTrigger("buyIntro");
    show(storeSceneObjects.storeDollyParticles, true);
    if (topBar* bar = topBar::instance.get()) bar->topbarAppear(false, "", 0);
    buyNewBackgroundAppear(true);
    if (buyUIAnim) buyUIAnim->play("buyNewEntry", 0, 0.0f);
    if (gameController* g = gameController::instance.get()) g->gameState(states::newItemPresentation);
    // The ownership list is saved by name: a list the record does not share would be lost.
    data->save(true, true, true, false);
}

// The state check makes this work only on the new-item screen. Without an item, a record or
// ownership nothing is chosen or saved, but the player still gets home.
void gameStoreController::playNewItem() {
    if (!genericTools::stateCheck(states::newItemPresentation)) return;
    const ItemDetails* item = lookedAtItem();
    gameDataController* data = gameDataController::instance.get();
    if (item && data && ownsLookedAtItem()) {
        if (m_lastStoreOpen == states::wallStore_Scr) data->actualWallToShow = item->_id;
        if (m_lastStoreOpen == states::foodStore_Scr) data->actualFoodToServe = item->_id;
        data->save(true, false, false, false);
    }
    if (gameController* g = gameController::instance.get()) g->gameState(states::home_Scr);
}

// Undoes what buyItem did to the screen: the store's interface and top bar return, the particles
// and new-item background go. The bought item's slide button is marked as owned here, not at the
// moment of purchase.
void gameStoreController::BackTtoTheStoreFromBuynew() {
    show(storeSceneObjects.storeUI, true);
    // A negative position becomes a huge number in the cast and fails this test as well.
    if (static_cast<std::size_t>(actualLooking) < storeSlideButtons.size())
        if (engine::SceneNode* button = storeSlideButtons[static_cast<std::size_t>(actualLooking)].get())
            if (auto* look = button->getComponent<storeItemButton>()) look->showOwned();
    show(storeSceneObjects.storeDollyParticles, false);
    if (m_lastStoreOpen == states::wallStore_Scr) {
        // Stops an exit that is still running, so only one task at a time is waiting to hide the
        // stand.
        stopTask(standExitTask_);
        // The stand was shown by buyItem for wallpapers only. It is hidden in the callback, after
        // the exit animation, because hiding it at once would cut the animation off.
        standExitTask_ = startTask(genericCoroutines::waitForAnimation(storeObjectsDolly_anim, "storeDollyExit", 0.0f, 1.0f, true,
                                                                       [this] { show(storeSceneObjects.storeObjectsDolly, false); }));
    }
    if (topBar* bar = topBar::instance.get()) bar->topbarAppear(true, "", 0);
    if (gameController* g = gameController::instance.get()) g->uiInteractible(true, false, false, true);
    buyNewBackgroundAppear(false);
}

// Does nothing unless the background's image is set, even when the node itself is there.
void gameStoreController::buyNewBackgroundAppear(bool open) {
    if (buyNewBackground_image) show(buyNewBackground, open);
}
