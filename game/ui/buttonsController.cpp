/*
 * Turns taps and key presses into screen changes, rewarded videos, and calls to the store,
 * settings, about and pop-up objects. onStart joins each button that is set to a member handler.
 * onUpdate reads the keys and mostly raises the same button events, so a key and a tap end in the
 * same handler. The handlers keep no game state: they ask genericTools for the current screen and
 * act through the static instance handles, doing nothing when a handle is empty.
 */
#include "game/ui/buttonsController.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/platform/device_info.h"
#include "engine/platform/input.h"
#include "game/flow/gameController.h"
#include "game/flow/genericTools.h"
#include "game/gameplay/Gameplay.h"
#include "game/progress/DailyRewards.h"
#include "game/services/Analytics.h"
#include "game/services/ads_controller.h"
#include "game/services/appStoreGameCenter_controller.h"
#include "game/services/promo/promoClipPlayer.h"
#include "game/services/rewardType.h"
#include "game/services/shareSocialNetworks.h"
#include "game/store/gameStoreController.h"
#include "game/store/gameStoreSelector.h"
#include "game/ui/panels/about.h"
#include "game/ui/panels/leaderboardPanel.h"
#include "game/ui/panels/popu_settings.h"
#include "game/ui/panels/popupCloseTheGame.h"
#include "game/ui/popups/popup_notificationManager.h"
#include "game/ui/topBar.h"

namespace {

// The reward type is stored on the ads controller before the video is requested, because
// ShowRewardedVideo takes no argument that could carry it. Without an ads controller the request
// is dropped silently.
void showRewardedVideo(std::int32_t reward) {
    ads_controller* ads = ads_controller::instance.get();
    if (!ads) return;
    ads->m_typeOfReward = reward;
    ads->ShowRewardedVideo();
}

void changeState(states state) {
    if (gameController* controller = gameController::instance.get()) controller->gameState(state);
}

// The target is whatever oldState holds at the call, not a fixed screen, so a state change in
// between also changes where the player lands.
void backToPreviousState() {
    if (gameController* controller = gameController::instance.get()) controller->gameState(controller->oldState);
}

// True as soon as one of the listed states matches; an empty list gives false.
bool inState(std::initializer_list<states> acting) {
    for (states s : acting)
        if (genericTools::stateCheck(s)) return true;
    return false;
}

void openAboutLink(aboutLink link) {
    if (about* panel = about::instance.get()) panel->openLink(link);
}

// A key press is a tap on the button: its press feel, then its click; only a button that would
// take a tap now is pressed.
bool pressByKey(const buttonsController::ButtonHandle& button) {
    // An unset handle counts as a button that cannot be pressed, so callers need no test of their
    // own. takesInput is asked once, before both events: a press listener that disables the button
    // does not hold back the click.
    if (!button || !button->takesInput()) return false;
    button->onPressDown.raise();
    button->onClick.raise();
    return true;
}

}  // namespace

void buttonsController::onStart() {
    using Self = buttonsController;
    // Pairs a button with a member function. The inner lambda copies the handler pointer, since
    // join's own parameters are gone by the time a click arrives. An unset button is skipped, so a
    // scene that lacks some of them still starts.
    const auto join = [this](const ButtonHandle& button, void (Self::*handler)()) {
        if (button) button->onClick.add(this, [this, handler] { (this->*handler)(); });
    };
    join(homeButtons.dropPancake_btn, &Self::dropPancake);
    join(homeButtons.store_btn, &Self::OpenStoreSelector);
    join(homeButtons.settings_btn, &Self::pc_popupSettings);
    join(homeButtons.extraTips_btn, &Self::openAd_extraTips);
    join(homeButtons.stats_btn, &Self::pc_popupStats);
    join(gamePlayButtons.continueByCoin_btn, &Self::continuePlaying);
    join(gamePlayButtons.continueByAds_btn, &Self::openAd_secondLife);
    join(gamePlayButtons.doubleGameOverCoins_btn, &Self::openAd_doubleGameOverCoins);
    join(gamePlayButtons.goToGameover_btn, &Self::goToGameover);
    join(gamePlayButtons.gameOverSocialTwitter_btn, &Self::shareTwitter);
    join(storeButtons.storeSelectorMain_btn, &Self::openStore);
    join(storeButtons.storeSelectorBack_btn, &Self::storeSelectorBack);
    join(storeButtons.storeSelectorNext_btn, &Self::storeSelectorNext);
    join(storeButtons.storeAction_btn, &Self::storeAction);
    join(storeButtons.newItemUI_backToStore_btn, &Self::newItemUI_backToStore);
    join(storeButtons.newItemUI_playItem_btn, &Self::newItemUI_playItem);
    join(settingsButtons.soundVFX_btn, &Self::soundVFX);
    join(settingsButtons.soundBg_btn, &Self::soundBackgrounds);
    join(settingsButtons.exitGame_btn, &Self::pc_popupCloseTheGame_open);
    join(settingsButtons.aboutTheGame_btn, &Self::pc_popupAbout);
    join(closeButtons.yesClose_btn, &Self::closeGame);
    join(closeButtons.noClose_btn, &Self::pc_popupCloseTheGame_close);
    join(aboutButtons.twitterGame_btn, &Self::twitterGameLink);
    join(aboutButtons.facebookGame_btn, &Self::facebookGameLink);
    join(aboutButtons.instagramGame_btn, &Self::instagramGameLink);
    join(aboutButtons.twitterPersonal_btn, &Self::twitterPersonalLink);
    join(aboutButtons.mastodonPersonal_btn, &Self::mastodonPersonalLink);
    join(aboutButtons.facebookPersonal_btn, &Self::facebookPersonalLink);
    join(aboutButtons.instagramPersonal_btn, &Self::instagramPersonalLink);
    join(aboutButtons.patreonPersonal_btn, &Self::patreonPersonalLink);
    join(aboutButtons.kofiPersonal_btn, &Self::kofiPersonalLink);
    join(statsButtons.storeLeaderboard_btn, &Self::pc_storeLeaderboard);
    join(popupPanel.callToAciton_btn, &Self::callToAction_popupPanel);
    join(popupPanel.goBack_btn, &Self::goBack_popupPanel);
    join(topBarCs.close_btn, &Self::closeSection);
    // A page has nothing to close: its panel keeps the other rows.
    if (settingsButtons.exitGame_btn && !engine::queryDeviceInfo().appCanQuit) settingsButtons.exitGame_btn->node().setActive(false);
    // Takes the present count as the baseline; otherwise absences from before the start would look
    // new on the first update.
    timesLookedAway_ = engine::Screen::currentTimesLookedAway();
}

// The look-away check comes before the input service is fetched, so the pause works even when
// there is no input service.
void buttonsController::onUpdate() {
    // A player who switches away mid-round comes back to the pause, as a phone's app switcher
    // leaves a game.
    if (const int away = engine::Screen::currentTimesLookedAway(); away != timesLookedAway_) {
        // Stored in every state, not only in play, so that an absence on the home screen does not
        // pause a later round. Only a difference counts: going from 3 to 5 between two frames
        // gives one pause, not two.
        timesLookedAway_ = away;
        if (inState({states::gameplay_Scr})) changeState(states::settings_Scr);
    }
    const engine::Input* input = engine().service<engine::Input>();
    if (!input) return;
    // Must stay ahead of the pop-up test below, whose early return would otherwise keep Escape
    // from reaching the pop-up branch in backAction.
    if (input->keyPressed(engine::Key::Escape)) backAction();
    // A pop-up names what its button does (an item and its price): under it only its own way
    // back, Escape, acts, and nothing beneath it moves.
    if (const popup_notificationManager* popup = popup_notificationManager::instance.get(); popup && popup->shown()) return;
    // Space and Enter in the same frame make one press, not two. The screen is checked later, in
    // dropPancake.
    if (input->keyPressed(engine::Key::Space) || input->keyPressed(engine::Key::Enter)) pressByKey(homeButtons.dropPancake_btn);
    // Each arrow is handled on its own with the state tested anew, so both keys in one frame give
    // a step of -1 and then one of 1.
    for (const auto& [key, step] : {std::pair{engine::Key::Left, -1}, std::pair{engine::Key::Right, 1}}) {
        if (!input->keyPressed(key)) continue;
        // The arrows call the paging functions directly, so they raise no button events and do not
        // depend on whether the paging buttons take input.
        if (genericTools::stateCheck(states::storeSelector_Scr)) step > 0 ? storeSelectorNext() : storeSelectorBack();
        else if (gameStoreController* store = gameStoreController::instance.get(); store && genericTools::stateCheckByString("Store"))
            store->browseBy(step);
    }
}

// Checks the layers in a fixed order, and the first that applies uses up the key, even if its
// button refuses the press. One Escape therefore acts on one layer at most: with a pop-up over an
// open top bar, only the pop-up's button is tried and the bar stays. Moving a branch changes which
// layer wins.
void buttonsController::backAction() {
    // A clip asks before it is left; the leaderboard closes back to the stats panel.
    if (promoClip* clip = promoClipPlayer::instance ? promoClipPlayer::instance->playing() : nullptr) {
        pressByKey(clip->m_closeButton);
        return;
    }
    if (leaderboardPanel* board = leaderboardPanel::instance.get(); board && board->isOpen()) {
        // Closed by a direct call rather than a button press, so there is no press event and no
        // takesInput test.
        board->Close();
        return;
    }
    if (const popup_notificationManager* popup = popup_notificationManager::instance.get(); popup && popup->shown()) {
        // A pop-up without a way back (a reward to claim) holds the Escape key too.
        pressByKey(popupPanel.goBack_btn);
        return;
    }
    // An open bar wins over the state checks below; those decide only once it is closed.
    if (const topBar* bar = topBar::instance.get(); bar && bar->topbarOpen) {
        pressByKey(topBarCs.close_btn);
        return;
    }
    // The button's click runs newItemUI_backToStore, which tests the same state again and returns
    // to oldState.
    if (genericTools::stateCheck(states::newItemPresentation)) {
        pressByKey(storeButtons.newItemUI_backToStore_btn);
        return;
    }
    if (genericTools::stateCheck(states::gameOver_Scr)) {
        // Game over's main button is its way home.
        pressByKey(gamePlayButtons.goToGameover_btn);
        return;
    }
    // The rewards component is looked up on the game controller's node. If either is missing
    // nothing is pressed, yet the key is still used up and does not fall through to the settings
    // button.
    if (genericTools::stateCheck(states::dailyReward_Scr)) {
        // The daily reward's close button is its way back.
        if (const gameController* game = gameController::instance.get())
            if (const DailyRewards* rewards = game->node().getComponent<DailyRewards>()) pressByKey(rewards->m_closeButton);
        return;
    }
    // The fallback for all remaining screens. The button's handler changes state only from
    // home_Scr and gameplay_Scr, so elsewhere a press that gets through opens no settings.
    pressByKey(homeButtons.settings_btn);
}

// --- home and play -------------------------------------------------------------------------------

void buttonsController::dropPancake() {
    if (!inState({states::home_Scr, states::gameplay_Scr})) return;
    // The drop itself is left to the listeners of this static event; with none, the tap has no
    // effect.
    if (Gameplay::_dropItem.hasListeners()) Gameplay::_dropItem.raise();
}

void buttonsController::OpenStoreSelector() {
    // A click that arrives while another screen is up is ignored; the same guard opens most
    // handlers below.
    if (inState({states::home_Scr})) changeState(states::storeSelector_Scr);
}

void buttonsController::pc_popupSettings() {
    if (inState({states::home_Scr, states::gameplay_Scr})) changeState(states::settings_Scr);
}

void buttonsController::openAd_extraTips() {
    if (inState({states::home_Scr})) showRewardedVideo(rewardType::kExtraCoins);
}

void buttonsController::pc_popupStats() {
    if (inState({states::home_Scr})) changeState(states::stats_Scr);
}

// --- continue and game over ----------------------------------------------------------------------

void buttonsController::continuePlaying() {
    if (!inState({states::continue_Scr})) return;
    // The check that follows relies on the listeners having switched the state by the time raise
    // returns; a listener that switched it later would go unlogged.
    Gameplay::_continuePlaying.raise();
    // A wallet short of the price leaves the continue screen up: nothing was continued.
    if (genericTools::stateCheck(states::gameplay_Scr)) Analytics::LogEvent("ContinuePlaying", "ContinuGameUsing", "InGameCoins");
}

void buttonsController::openAd_secondLife() {
    if (!inState({states::continue_Scr})) return;
    if (gameController* controller = gameController::instance.get()) controller->uiInteractible(false, false, false, false);
    showRewardedVideo(rewardType::kSecondLife);
    // Logged right after the request, whatever becomes of the video, while the coin path logs only
    // once gameplay is back.
    Analytics::LogEvent("ContinuePlaying", "ContinuGameUsing", "Ads");
}

void buttonsController::openAd_doubleGameOverCoins() {
    if (inState({states::gameOver_Scr})) showRewardedVideo(rewardType::kDoubleGameOverCoins);
}

// One button serves two screens. The else matters: with two separate tests a single tap could run
// from continue_Scr through gameOver_Scr to home_Scr.
void buttonsController::goToGameover() {
    if (genericTools::stateCheck(states::continue_Scr)) changeState(states::gameOver_Scr);
    else if (genericTools::stateCheck(states::gameOver_Scr)) changeState(states::home_Scr);
}

void buttonsController::shareTwitter() {
    if (shareSocialNetworks* share = shareSocialNetworks::instance.get()) share->twitterShareScore();
}

// --- the store -----------------------------------------------------------------------------------

void buttonsController::openStore() {
    if (!inState({states::storeSelector_Scr})) return;
    // No store is named here: which one opens is up to the selector.
    if (gameStoreSelector* selector = gameStoreSelector::instance.get()) selector->OpenStore();
}

// The flag is the direction, false for back and true for next. There is no state test here; the
// arrow keys make theirs before calling.
void buttonsController::storeSelectorBack() {
    if (gameStoreSelector* selector = gameStoreSelector::instance.get()) selector->itemSelector(false);
}

void buttonsController::storeSelectorNext() {
    if (gameStoreSelector* selector = gameStoreSelector::instance.get()) selector->itemSelector(true);
}

void buttonsController::storeAction() {
    // Matches by text instead of one enum value, the same test the arrow keys use before they
    // browse.
    if (!genericTools::stateCheckByString("Store")) return;
    if (gameStoreController* store = gameStoreController::instance.get()) store->SelectFoodToPlay();
}

void buttonsController::newItemUI_backToStore() {
    if (inState({states::newItemPresentation})) backToPreviousState();
}

void buttonsController::newItemUI_playItem() {
    if (!inState({states::newItemPresentation})) return;
    if (gameStoreController* store = gameStoreController::instance.get()) store->playNewItem();
}

// --- settings, close the game, about, stats ------------------------------------------------------

void buttonsController::soundVFX() {
    if (popu_settings* settings = popu_settings::instance.get()) settings->effectMusic();
}

void buttonsController::soundBackgrounds() {
    if (popu_settings* settings = popu_settings::instance.get()) settings->BGMusic();
}

// Within this class closeGame_Scr is entered only from settings_Scr, which is why the "no" button
// can simply go back to oldState.
void buttonsController::pc_popupCloseTheGame_open() {
    if (inState({states::settings_Scr})) changeState(states::closeGame_Scr);
}

void buttonsController::pc_popupAbout() {
    if (inState({states::settings_Scr})) changeState(states::about_Scr);
}

void buttonsController::closeGame() {
    // Quitting works only from the question itself, so a stray click on another screen cannot end
    // the game.
    if (!inState({states::closeGame_Scr})) return;
    if (popupCloseTheGame* close = popupCloseTheGame::instance.get()) close->closeTheGame();
}

void buttonsController::pc_popupCloseTheGame_close() {
    if (inState({states::closeGame_Scr})) backToPreviousState();
}

// join accepts only handlers without parameters, so each link has its own small function that
// fixes one aboutLink value. A link with an empty address does nothing, as about::openLink checks
// for that.
void buttonsController::twitterGameLink() { openAboutLink(aboutLink::twitterGame); }
void buttonsController::facebookGameLink() { openAboutLink(aboutLink::facebookGame); }
void buttonsController::instagramGameLink() { openAboutLink(aboutLink::instagramGame); }
void buttonsController::twitterPersonalLink() { openAboutLink(aboutLink::twitterPersonal); }
void buttonsController::mastodonPersonalLink() { openAboutLink(aboutLink::mastodonPersonal); }
void buttonsController::facebookPersonalLink() { openAboutLink(aboutLink::facebookPersonal); }
void buttonsController::instagramPersonalLink() { openAboutLink(aboutLink::instagramPersonal); }
void buttonsController::patreonPersonalLink() { openAboutLink(aboutLink::patreonPersonal); }
void buttonsController::kofiPersonalLink() { openAboutLink(aboutLink::kofiPersonal); }

void buttonsController::pc_storeLeaderboard() {
    if (appStoreGameCenter_controller* board = appStoreGameCenter_controller::instance.get()) board->openGameCenterLeaderboard();
}

// --- the pop-up and the top bar ------------------------------------------------------------------

void buttonsController::callToAction_popupPanel() {
    // No reward is passed along: what is given is the pop-up's own business.
    if (popup_notificationManager* popup = popup_notificationManager::instance.get()) popup->popupGives();
}

// Reached by a tap and also by Escape, which presses goBack_btn from backAction.
void buttonsController::goBack_popupPanel() {
    if (popup_notificationManager* popup = popup_notificationManager::instance.get()) popup->popupOut();
}

// backAction tests topbarOpen before it presses the button; a tap comes here without that test.
void buttonsController::closeSection() {
    if (topBar* bar = topBar::instance.get()) bar->closeSection();
}
