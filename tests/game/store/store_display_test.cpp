// Draws the store selector, both stores, the buy pop-up and the new-item screen over the
// kitchen on a real GL ES context and leaves store-selector.png, store-food.png,
// store-popup.png, store-newitem.png and store-wallpaper.png in the build folder for a human
// to look at (the docs folder keeps copies). Needs a display; CTest runs it under its own Xvfb.
#include <string>

#include "content/scenes/node_names.h"
#include "game/store/gameStoreController.h"
#include "game/store/gameStoreSelector.h"
#include "tests/game/screens/display_fixture.h"

namespace {

using namespace content::names;

class StoreOnDisplay : public GameOnDisplay {
protected:
    static gameStoreController& store() { return *gameStoreController::instance; }

    // From home into the store on that page of the selector (0 food, 1 wallpaper).
    void openStore(int page) {
        go(states::storeSelector_Scr);
        if (gameStoreSelector::instance->actualLooking != page) {
            ASSERT_TRUE(click(kSelectorNext));
        }
        ASSERT_TRUE(click(kSelectorOpen));
        for (int i = 0; i < 120 && !store().isOpen(); ++i) stepFrames(1);
        ASSERT_TRUE(store().isOpen());
    }
};

TEST_F(StoreOnDisplay, DrawsTheSelectorTheStoresAPurchaseAndANewItem) {
    data().wallet = 120;
    go(states::storeSelector_Scr);
    stepSeconds(1.0f);
    shoot("store-selector.png");
    go(states::home_Scr);
    openStore(0);
    store().browseBy(1);
    stepSeconds(1.5f);
    shoot("store-food.png");
    ASSERT_TRUE(click(kStoreAction));
    stepSeconds(0.6f);
    shoot("store-popup.png");
    ASSERT_TRUE(click(kPopupConfirm));
    stepSeconds(1.0f);
    shoot("store-newitem.png");
    ASSERT_TRUE(click(kNewItemBack));
    go(states::home_Scr);
    openStore(1);
    store().browseBy(1);
    store().browseBy(1);
    stepSeconds(1.5f);
    shoot("store-wallpaper.png");
}

}  // namespace
