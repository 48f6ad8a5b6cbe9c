// Connects every button of the interface to its handler. Each handler first checks the screen
// state it acts in and does nothing in any other; the handlers are joined to the buttons'
// clicks once, before the first frame, in the order of the records below.
//
// Keys press buttons the way a tap does, and only a button that would take a tap now:
//   Space, Enter  the drop button
//   Escape        back: the pop-up's go-back when the pop-up is up, else the top bar's close
//                 when the bar is open, else the new-item screen's back to the store, else the
//                 settings (pause) button
//   Left, Right   page the store selector, browse a store
// Each frame the controller reads the engine's Input service, when the app provides one.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/button.h"

class buttonsController : public engine::Component {
public:
    using ButtonHandle = engine::Handle<engine::Button>;

    // The drop button is the tap area over the whole play field.
    struct homeBtn {
        ButtonHandle dropPancake_btn, store_btn, settings_btn, extraTips_btn, stats_btn;
    };
    struct gameplayBtn {
        ButtonHandle continueByCoin_btn, continueByAds_btn, doubleGameOverCoins_btn, goToGameover_btn, gameOverSocialTwitter_btn;
    };
    struct storeBtn {
        ButtonHandle storeSelectorMain_btn, storeSelectorBack_btn, storeSelectorNext_btn, storeAction_btn, newItemUI_backToStore_btn,
            newItemUI_playItem_btn;
    };
    struct settingsBtn {
        ButtonHandle soundVFX_btn, soundBg_btn, exitGame_btn, aboutTheGame_btn;
    };
    struct closeBtn {
        ButtonHandle yesClose_btn, noClose_btn;
    };
    struct aboutBtn {
        ButtonHandle twitterGame_btn, facebookGame_btn, instagramGame_btn, twitterPersonal_btn, mastodonPersonal_btn, facebookPersonal_btn,
            instagramPersonal_btn, patreonPersonal_btn, kofiPersonal_btn;
    };
    struct statsBtn {
        ButtonHandle storeLeaderboard_btn;
    };
    struct popupPanel_class {
        ButtonHandle callToAciton_btn, goBack_btn;
    };
    struct TopBar_class {
        ButtonHandle close_btn;
    };

    homeBtn homeButtons;
    gameplayBtn gamePlayButtons;
    storeBtn storeButtons;
    settingsBtn settingsButtons;
    closeBtn closeButtons;
    aboutBtn aboutButtons;
    statsBtn statsButtons;
    popupPanel_class popupPanel;
    TopBar_class topBarCs;

    // Home and play.
    void dropPancake();        // home_Scr, gameplay_Scr: raises Gameplay::_dropItem
    void OpenStoreSelector();  // home_Scr
    void pc_popupSettings();   // home_Scr, gameplay_Scr (the pause)
    void openAd_extraTips();   // home_Scr: a video for 10 coins
    void pc_popupStats();      // home_Scr
    // Continue and game over.
    void continuePlaying();             // continue_Scr: pay coins to go on
    void openAd_secondLife();           // continue_Scr: a video to go on
    void openAd_doubleGameOverCoins();  // gameOver_Scr
    void goToGameover();                // continue_Scr: to game over; gameOver_Scr: home
    void shareTwitter();                // any screen
    // The store.
    void openStore();              // storeSelector_Scr
    void storeSelectorBack();      // any screen
    void storeSelectorNext();      // any screen
    void storeAction();            // a store screen
    void newItemUI_backToStore();  // newItemPresentation: back to the store
    void newItemUI_playItem();     // newItemPresentation: home with the new item chosen
    // Settings, close the game, about, stats.
    void soundVFX();
    void soundBackgrounds();
    void pc_popupCloseTheGame_open();   // settings_Scr
    void pc_popupAbout();               // settings_Scr
    void closeGame();                   // closeGame_Scr: quits
    void pc_popupCloseTheGame_close();  // closeGame_Scr: back
    void twitterGameLink();
    void facebookGameLink();
    void instagramGameLink();
    void twitterPersonalLink();
    void mastodonPersonalLink();
    void facebookPersonalLink();
    void instagramPersonalLink();
    void patreonPersonalLink();
    void kofiPersonalLink();
    void pc_storeLeaderboard();
    // The pop-up and the top bar.
    void callToAction_popupPanel();
    void goBack_popupPanel();
    void closeSection();

protected:
    void onStart() override;
    void onUpdate() override;

private:
    void backAction();

    int timesLookedAway_ = 0;  // as last seen, to notice the player looking away mid-round
};
