// The widgets of the home, play, continue and game-over screens: which of them show on each of
// the four screens, where the coin counter and the high score sit, and how tall the main button
// of the continue and game-over panel is. Other screens leave the widgets as the last of the
// four left them. It also pays the coin rewards raised through _extraTipsReward, counting them
// against the day's allowance of extra-coin rewards, and hides the extra-coins button once the
// allowance is used up (a reward that arrives anyway is still paid).
//
// Lives on a node that stays active for the whole game scene, so it hears every change of
// screen even while the UI it drives is hidden.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/layout_rect.h"

class GameplayUI : public engine::Component {
public:
    // Coins to pay: a claimed extra-coins video or daily reward.
    static inline engine::Event<std::int32_t> _extraTipsReward;

    // Widgets, set by the scene builder; a missing one is skipped.
    engine::Handle<engine::SceneNode> m_brand;
    engine::Handle<engine::SceneNode> m_wallet;
    engine::Handle<engine::SceneNode> m_buttonStore;
    engine::Handle<engine::SceneNode> m_buttonStats;
    engine::Handle<engine::SceneNode> m_buttonSettings;  // the pause button during play
    engine::Handle<engine::SceneNode> m_btnSetIconGear;
    engine::Handle<engine::SceneNode> m_btnSetIconPause;
    engine::Handle<engine::SceneNode> m_buttonExtraCoins;
    engine::Handle<engine::SceneNode> m_gamePoints;
    engine::Handle<engine::SceneNode> m_highscore;
    engine::Handle<engine::SceneNode> m_comboBar;
    engine::Handle<engine::SceneNode> m_continue;  // the panel of the continue and game-over screens
    engine::Handle<engine::SceneNode> m_continueQuestion;
    engine::Handle<engine::SceneNode> m_continueGameOverMainButton;
    engine::Handle<engine::SceneNode> m_gameOverCoinsEarned;
    engine::Handle<engine::SceneNode> m_gameOverPointsAndSocial;
    engine::Handle<engine::SceneNode> m_goTextDeliverPlate;
    engine::Handle<engine::SceneNode> m_goTextNewOrder;

    // Looked up when created.
    engine::Handle<engine::LayoutRect> m_walletRT;
    engine::Handle<engine::LayoutRect> m_highscoreRT;
    engine::Handle<engine::LayoutRect> m_continueGameOverMainButtonRT;

    // Anchored heights and button heights, in reference UI units.
    float m_walletHomePosY = -270.0f;
    float m_walletGameplayPosY = 0.0f;
    float m_highScoreGameplayPosY = -330.0f;
    float m_highScoreContinuePosY = 0.0f;
    float m_conGOMainBtnContinueHeight = 256.0f;
    float m_conGOMainBtnGameOverHeight = 128.0f;
    std::int32_t m_extraTipMaxPerDay = 20;

    // Pays the coins, counts one extra-coin reward and saves; hides the extra-coins button
    // once the day's allowance is reached.
    void ExtraTipsReward(std::int32_t rewardAmount);
    // Lays the widgets out for the current screen.
    void ScreenChange();

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    bool extraCoinsAllowed() const;

    engine::ListenerId screenChangeListener_ = 0;
    engine::ListenerId extraTipsListener_ = 0;
};
