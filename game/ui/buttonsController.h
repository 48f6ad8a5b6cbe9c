// Connects the buttons of the interface to their handlers. Every handler first checks the
// screen state it acts in and does nothing in any other; the handlers are joined to the
// buttons' clicks once, before the first frame.
//
// Space and Enter press the drop button too; Left and Right page the store selector and
// browse a store, Escape leaves the new-item screen for the store. Each frame the controller
// reads the engine's Input service, when the app provides one.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/button.h"

class buttonsController : public engine::Component {
public:
    // The home screen's buttons; the drop button is the tap area over the whole play field.
    // The store, settings, extra-coins and stats handlers come with the menus.
    struct homeBtn {
        engine::Handle<engine::Button> dropPancake_btn;
        engine::Handle<engine::Button> store_btn;
        engine::Handle<engine::Button> settings_btn;
        engine::Handle<engine::Button> extraTips_btn;
        engine::Handle<engine::Button> stats_btn;
    };
    // The continue and game-over screens' buttons.
    struct gameplayBtn {
        engine::Handle<engine::Button> continueByCoin_btn;
        engine::Handle<engine::Button> continueByAds_btn;
        engine::Handle<engine::Button> doubleGameOverCoins_btn;
        engine::Handle<engine::Button> goToGameover_btn;
        engine::Handle<engine::Button> gameOverSocialTwitter_btn;
    };

    // The store selector's, the stores' and the new-item screen's buttons.
    struct storeBtn {
        engine::Handle<engine::Button> storeSelectorMain_btn;
        engine::Handle<engine::Button> storeSelectorBack_btn;
        engine::Handle<engine::Button> storeSelectorNext_btn;
        engine::Handle<engine::Button> storeAction_btn;
        engine::Handle<engine::Button> newItemUI_backToStore_btn;
        engine::Handle<engine::Button> newItemUI_playItem_btn;
    };

    homeBtn homeButtons;
    gameplayBtn gamePlayButtons;
    storeBtn storeButtons;

    // home_Scr, gameplay_Scr: raises Gameplay::_dropItem.
    void dropPancake();
    // continue_Scr: raises Gameplay::_continuePlaying and logs the continue by coins.
    void continuePlaying();
    // continue_Scr: blocks the UI and asks for a second-life video.
    void openAd_secondLife();
    // gameOver_Scr: asks for a video that doubles the round's coins.
    void openAd_doubleGameOverCoins();
    // continue_Scr: to the game-over screen; gameOver_Scr: home.
    void goToGameover();
    // Any screen: shares the score.
    void shareTwitter();
    // home_Scr: the store selector.
    void OpenStoreSelector();
    // storeSelector_Scr: opens the store shown.
    void openStore();
    // Any screen: the selector's previous and next store.
    void storeSelectorBack();
    void storeSelectorNext();
    // A store: choose or buy the item looked at.
    void storeAction();
    // newItemPresentation: back to the store, or home with the new item chosen.
    void newItemUI_backToStore();
    void newItemUI_playItem();

protected:
    void onStart() override;
    void onUpdate() override;
};
