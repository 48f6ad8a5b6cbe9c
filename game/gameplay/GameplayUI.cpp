/*
 * Switches groups of widgets on and off by game state and pays coin rewards into the game data.
 * onCreate finds the rects and hides the widgets that depend on the screen; after that, two
 * listeners, held only while the component is enabled, start the work. A screen change sets just
 * the widgets its branch names, so the result also depends on the screen before it. A reward
 * raises the wallet and the daily counter, and the home layout reads that counter to decide on the
 * extra-coins button.
 */
#include "game/gameplay/GameplayUI.h"

#include <initializer_list>

#include "engine/core/node.h"
#include "game/flow/gameController.h"
#include "game/flow/genericTools.h"
#include "game/progress/gameDataController.h"
#include "game/progress/saturatingAdd.h"

namespace {

using NodeHandle = engine::Handle<engine::SceneNode>;

void setShown(const NodeHandle& node, bool shown) {
    if (node) node->setActive(shown);
}

void setShown(std::initializer_list<const NodeHandle*> nodes, bool shown) {
    for (const NodeHandle* node : nodes) setShown(*node, shown);
}

void setPosY(const engine::Handle<engine::LayoutRect>& rect, float y) {
    if (rect) rect->setAnchoredPosition({rect->anchoredPosition().x, y});
}

// Null for a missing node or one without a LayoutRect; the code that uses the handle then skips
// the move or resize.
engine::LayoutRect* rectOf(const NodeHandle& node) { return node ? node->getComponent<engine::LayoutRect>() : nullptr; }

}  // namespace

void GameplayUI::onCreate() {
    m_walletRT = rectOf(m_wallet);
    m_highscoreRT = rectOf(m_highscore);
    m_continueGameOverMainButtonRT = rectOf(m_continueGameOverMainButton);
    // The wallet and the main button are left out, as no branch of ScreenChange would turn them on
    // again.
    setShown({&m_brand, &m_buttonStore, &m_buttonStats, &m_buttonSettings, &m_btnSetIconGear, &m_btnSetIconPause, &m_buttonExtraCoins,
              &m_gamePoints, &m_highscore, &m_comboBar, &m_continue, &m_continueQuestion, &m_gameOverCoinsEarned,
              &m_gameOverPointsAndSocial, &m_goTextDeliverPlate, &m_goTextNewOrder},
             false);
}

void GameplayUI::onEnable() {
    screenChangeListener_ = gameController::screenChange.add(this, [this] { ScreenChange(); });
    extraTipsListener_ = _extraTipsReward.add(this, [this](std::int32_t coins) { ExtraTipsReward(coins); });
}

void GameplayUI::onDisable() {
    gameController::screenChange.remove(screenChangeListener_);
    _extraTipsReward.remove(extraTipsListener_);
}

// False also when no game data exists, which keeps the button hidden on home. With a maximum of
// 20, a count of 19 still passes and 20 does not.
bool GameplayUI::extraCoinsAllowed() const {
    const gameDataController* data = gameDataController::instance.get();
    return data && data->extraTipRewardDailyCounter < m_extraTipMaxPerDay;
}

void GameplayUI::ScreenChange() {
    if (genericTools::stateCheck(states::home_Scr)) {
        setPosY(m_walletRT, m_walletHomePosY);
        setShown({&m_highscore, &m_btnSetIconPause, &m_continue, &m_gameOverCoinsEarned, &m_gameOverPointsAndSocial, &m_goTextNewOrder},
                 false);
        setShown({&m_brand, &m_buttonStore, &m_buttonStats, &m_buttonSettings, &m_btnSetIconGear}, true);
        setShown(m_buttonExtraCoins, extraCoinsAllowed());
    } else if (genericTools::stateCheck(states::gameplay_Scr)) {
        setPosY(m_walletRT, m_walletGameplayPosY);
        setPosY(m_highscoreRT, m_highScoreGameplayPosY);
        setShown({&m_brand, &m_buttonStore, &m_buttonStats, &m_buttonExtraCoins, &m_btnSetIconGear, &m_continue, &m_continueQuestion},
                 false);
        // The continue screen hid the pause button; without it a continued round could not pause.
        setShown({&m_buttonSettings, &m_highscore, &m_btnSetIconPause, &m_gamePoints, &m_comboBar}, true);
    } else if (genericTools::stateCheck(states::continue_Scr)) {
        setPosY(m_highscoreRT, m_highScoreContinuePosY);
        if (m_continueGameOverMainButtonRT) m_continueGameOverMainButtonRT->setHeight(m_conGOMainBtnContinueHeight);
        setShown({&m_buttonSettings, &m_gamePoints, &m_comboBar}, false);
        setShown({&m_continue, &m_continueQuestion, &m_goTextDeliverPlate}, true);
    } else if (genericTools::stateCheck(states::gameOver_Scr)) {
        // The m_continue panel and the high score are not touched here: they stay as the previous
        // screen left them.
        if (m_continueGameOverMainButtonRT) m_continueGameOverMainButtonRT->setHeight(m_conGOMainBtnGameOverHeight);
        setShown({&m_continueQuestion, &m_goTextDeliverPlate}, false);
        setShown({&m_gameOverCoinsEarned, &m_gameOverPointsAndSocial, &m_goTextNewOrder}, true);
    }
}

void GameplayUI::ExtraTipsReward(std::int32_t rewardAmount) {
    gameDataController* data = gameDataController::instance.get();
    if (!data) return;
    data->wallet = saturatingAdd(data->wallet, rewardAmount);
    if (gameController* controller = gameController::instance.get()) controller->updateTipJarText();
    data->extraTipRewardDailyCounter = saturatingAdd(data->extraTipRewardDailyCounter, 1);
    // Comes after both changes, so that the new wallet and the new count are saved together.
    data->save(true, false, false, true);
    // Hides the button at once instead of at the next visit to home: with 20 allowed, the reward
    // that moves the count from 19 to 20 does it.
    if (data->extraTipRewardDailyCounter >= m_extraTipMaxPerDay) setShown(m_buttonExtraCoins, false);
}
