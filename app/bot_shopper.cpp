/*
 * Drives a shopping trip as a state machine that is stepped once per call and reads the game's
 * current screen afresh each time, so no step waits inside the code. At home it picks a target and
 * heads for the store; on later screens it steers by that stored target until home comes round
 * again and a new one is picked. Purchases pile up in a list that the caller empties when a round
 * starts.
 */
#include "app/bot_shopper.h"

#include <utility>

#include "content/scenes/node_names.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/ui/ui_system.h"
#include "game/flow/gameController.h"
#include "game/gameplay/Gameplay.h"
#include "game/gameplay/PlayableItemsController.h"
#include "game/progress/gameDataController.h"
#include "game/store/gameStoreController.h"
#include "game/store/gameStoreSelector.h"
#include "game/store/stash.h"
#include "game/store/wallController.h"
#include "game/ui/buttonsController.h"
#include "game/ui/popups/popupGoal.h"
#include "game/ui/popups/popup_notificationManager.h"

namespace {
// A glance at each screen before the next tap.
constexpr int kGlanceFrames = 8;
// A trip that takes longer than this has stalled: the bot leaves the store.
constexpr int kTripLimitFrames = 60 * 60;

engine::SceneNode* nodeOf(const engine::Handle<engine::Button>& button) { return button ? &button->node() : nullptr; }
}  // namespace

// Scans both stores for the lowest price. A missing controller gives the default target, whose
// store of -1 makes shop return false, so the caller goes on to play.
BotShopper::Target BotShopper::cheapestAffordable() const {
    const gameDataController* data = gameDataController::instance.get();
    const PlayableItemsController* foods = Gameplay::_playableItemsController().get();
    const gameController* flow = gameController::instance.get();
    const wallController* walls = flow ? flow->_wallController.get() : nullptr;
    if (!data || !foods || !walls) return {};
    Target best;
    int bestPrice = 0;
    // The order matters: the index here becomes Target::store, which shop compares with the
    // selector's page.
    const std::pair<const std::vector<ItemDetails>*, const std::vector<std::int32_t>*> stores[] = {
        {&foods->_playableItemsList, data->foodOnStash.get()}, {&walls->_wallpapersItemsList, data->wallsOnStash.get()}};
    for (int store = 0; store < 2; ++store) {
        const auto& [items, owned] = stores[store];
        for (const ItemDetails& item : *items) {
            if (stash::owned(*owned, item._id) || item._price > data->wallet) continue;
            // The store test lets the first candidate in, since bestPrice starts at 0. Ties keep
            // the earlier find: with a wallet of 100, a food and a wallpaper both at 80 give the
            // food.
            if (best.store < 0 || item._price < bestPrice) {
                best = {store, item._id};
                bestPrice = item._price;
            }
        }
    }
    return best;
}

bool BotShopper::shop(buttonsController& buttons, int framesOnScreen) {
    gameController* flow = gameController::instance.get();
    gameStoreController* store = gameStoreController::instance.get();
    gameStoreSelector* selector = gameStoreSelector::instance.get();
    if (!flow || !store || !selector) return false;
    const states now = flow->currentState;
    if (now == states::home_Scr) {
        // Restarting the count here gives each trip the full limit.
        tripFrames_ = 0;
        target_ = cheapestAffordable();
        if (target_.store < 0) return false;
        if (framesOnScreen >= kGlanceFrames) press(nodeOf(buttons.homeButtons.store_btn));
        return true;
    }
    // Past the limit the count stays high until home resets it, so close is tapped on every
    // further call, without the glance delay.
    if (++tripFrames_ > kTripLimitFrames) {
        // Whatever went wrong, the way home is the top bar's close.
        press(nodeOf(buttons.topBarCs.close_btn));
        return now != states::home_Scr;
    }
    if (framesOnScreen < kGlanceFrames) return true;
    const popup_notificationManager* popup = popup_notificationManager::instance.get();
    if (popup && popup->shown() && popup->finalGoal != popupGoal::kNone) {
        press(nodeOf(buttons.popupPanel.callToAciton_btn));
        return true;
    }
    switch (now) {
    case states::storeSelector_Scr:
        press(nodeOf(selector->actualLooking == target_.store ? buttons.storeButtons.storeSelectorMain_btn
                                                              : buttons.storeButtons.storeSelectorNext_btn));
        break;
    case states::foodStore_Scr:
    case states::wallStore_Scr: {
        // A store not yet open, or with no item in view, is tried again next call; the trip limit
        // bounds the wait.
        if (!store->isOpen()) break;
        const ItemDetails* looked = store->lookedAtItem();
        if (!looked) break;
        if (looked->_id == target_.id) press(nodeOf(buttons.storeButtons.storeAction_btn));
        else press(nodeOf(looked->_id < target_.id ? store->slideNext_btn : store->slideBack_btn));
        break;
    }
    case states::newItemPresentation:
        // Recorded only when the tap lands, so a missed tap is retried without leaving an entry.
        if (const ItemDetails* item = store->lookedAtItem(); item && press(nodeOf(buttons.storeButtons.newItemUI_playItem_btn)))
            bought_.push_back((target_.store == 0 ? "food/" : "wall/") + std::to_string(item->_id));
        break;
    default:
        break;
    }
    return true;
}

// Leaves the list empty, so a purchase is reported for one round only.
std::vector<std::string> BotShopper::takeBought() { return std::exchange(bought_, {}); }

bool BotShopper::press(engine::SceneNode* button) { return ui_.tap(button).hit(); }
