// The round controller: the tuning a round starts from and ramps to, the round's counters,
// the drop, counted landings with their points, tips and difficulty steps, the camera
// following the stack, the continue offer, game over and the way back home.
//
// The round's shared values are static so the item, the combo bar, the point pop-up and
// sharing read them without a reference. One Gameplay lives in the game scene, on the node
// of the item generator and the combo bar. Everything runs on the main thread; listeners of
// the static events run at once, inside the raise.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/scene.h"
#include "engine/core/task.h"
#include "engine/ui/button.h"
#include "engine/ui/size_fitter.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"

namespace engine {
class ParticleEffect;
}
class PlayableItemsController;
class playableItemBehaviour;

class Gameplay : public engine::Component {
public:
    // --- events ----------------------------------------------------------------------------------
    static inline engine::Event<> pointGained;           // after each counted landing
    static inline engine::Event<> _dropItem;             // the drop button
    static inline engine::Event<> _roundStarted;         // the first drop, before it falls: a replay starts here
    static inline engine::Event<> _continuePlaying;      // pay button, finished second-life video
    static inline engine::Event<std::int32_t> _newCoin;  // the combo bar's tip at multiplier 5
    static inline engine::Event<bool> _comboUpdate;      // true raises, false lowers the multiplier
    static inline engine::Event<bool> _showDoubleTipBadge;
    static inline engine::Event<std::int32_t> _gameOverDoubleCoinAndIAPpurchase;  // claimed doubled coins
    // true with the item's node at its counted landing, false when it enters the off-limit
    // volume. The node is valid during the raise only.
    static inline engine::Event<bool, engine::SceneNode*> _populatePlateList;

    // --- scene references (set by the scene builder) ---------------------------------------------
    engine::Handle<engine::SceneNode> cameraTransform;  // moves up and down with the stack
    engine::Handle<engine::SceneNode> m_gamePlayUISpaceOverlay;
    engine::Handle<engine::SceneNode> m_gamePlayUISpaceCamera;
    engine::Handle<engine::SceneNode> m_doubleTipBadge;
    engine::Handle<engine::SceneNode> m_goDoubleCoinBtn;
    engine::Handle<engine::SceneNode> m_conitnueByAdsBtn;
    engine::Template m_crownPrefab;  // an empty build: no crown is placed
    engine::Handle<engine::SceneNode> m_crownInGame;

    static inline engine::Handle<engine::SceneNode> m_actualPancake;
    engine::Handle<engine::SceneNode> m_foodOverThePlate_Container;  // "PlayableItems", made per round
    // The round's counted items in landing order, emptied with the round: a list kept over
    // every round held a dead entry per item for the length of the run.
    static inline std::vector<engine::Handle<engine::SceneNode>> _foodItemsInScene;

    float m_continueTimerOpacity = 1.0f;  // the countdown fill's alpha as built, read when created

    // --- tuning: start values and limits, fixed by the class --------------------------------------
    float m_increaseComboValueBy_startValue = 0.3f;
    float m_itemVelocity_startValue = 1.0f;
    float m_itemVelocity_limitValue = 2.0f;
    float m_comboSlideVelocity_startValue = 0.1f;
    float m_playableItemFriciton_startValue = 0.5f;
    float m_playableItemFriciton_limit = 0.1f;
    float m_ComboValueMultiplier = 0.01f;
    float m_cameraVelocity_startValue = 0.5f;
    float m_cameraVelocity = 0.5f;  // units per second
    static inline float _cameraGoTo = 1.678f;
    static inline float _lastItemPositionY = 0.0f;
    static inline float m_comboSlideVelocity = 0.1f;          // bar units per second
    static inline float m_playableItemFriciton = 0.0f;        // static friction of each new item
    static inline float m_itemVelocity = 1.0f;                // swing speed, units per second
    static inline float m_increaseComboValueBy = 0.0f;        // bar filling per point
    static constexpr float m_cameraGoTo_startValue = 1.678f;  // rest height, also the lowest

    // --- counters -------------------------------------------------------------------------------
    std::int32_t m_receipt = 0;  // continues offered in this round
    std::int32_t m_continueCost = 0;
    std::int32_t m_continueCost_startValue = 40;
    std::int32_t m_doubleTip = 1;
    std::int32_t m_nextTipPayment_startValue = 1;
    std::int32_t m_nextTipPayment = 1;
    std::int32_t m_scoreToUpdateStatsAndReward_startValue = 5;
    std::int32_t m_scoreToUpdateStatsAndReward = 5;
    std::int32_t m_nextScoreForUpTip_startValue = 30;
    std::int32_t m_nextScoreForUpTip = 30;
    static inline std::int32_t _foodPlayedNumber = 0;  // serial number of the newest item
    static inline std::int32_t m_lastGamePointsGained = 0;
    static inline std::int32_t m_gamePoints = 0;
    static inline std::int32_t m_comboValue = 1;  // 1 to 5
    static inline std::int32_t m_itemsOverThePlateCount = 0;
    static inline std::int32_t m_tipsEarned = 0;

    // --- widgets (set by the scene builder; a missing one is skipped) ------------------------------
    engine::Handle<engine::TextLabel> m_continueNumberOfOrders;
    engine::Handle<engine::TextLabel> m_ContinueNumberOfReceipt;
    engine::Handle<engine::TextLabel> m_continueOrderDetails;
    engine::Handle<engine::TextLabel> m_conitnueByCoin_Btn_text;
    engine::Handle<engine::TextLabel> m_continueTipsEarned;
    engine::Handle<engine::TextLabel> m_highScoreSM;
    engine::Handle<engine::TextLabel> m_quoteEarnedTip;
    engine::Handle<engine::TextLabel> m_quoteEarnedTipShadow;
    engine::Handle<engine::TextLabel> m_gameOverScore;      // rich text
    engine::Handle<engine::TextLabel> m_itemsOverThePlate;  // rich text
    engine::Handle<engine::AnimationController> m_quoteEarnedTipAnimator;
    engine::Handle<engine::ParticleEffect> m_tipsEarned_partSys;
    engine::Handle<engine::SizeFitter> _highScoreCSF;
    engine::Handle<engine::SizeFitter> _itemsOverThePlateCSF;

    bool _gameOverDuringSetting = false;  // an item was lost during the pause
    static inline bool m_highScoreBool = false;
    static inline bool m_floatingPancake = false;     // an item waits to be dropped
    static inline bool _delayItemGeneration = false;  // the next item was asked for during the pause
    // Set by a finished second-life video right before it raises _continuePlaying.
    static inline bool _secondLifeRewarded = false;

    engine::Handle<engine::Slider> _continueTimerSlider;
    engine::Handle<engine::UiImage> _continueTimerSliderImage;        // the fill, looked up when created
    engine::Handle<engine::Button> _goDoubleCoinBtn_ButtonComponent;  // looked up when created
    engine::TaskHandle _continueTimerCoroutine;
    engine::TaskHandle _continueTimerOpacityCoroutine;

    // Empty after a drop until the next item exists.
    static inline engine::Handle<playableItemBehaviour> m_actualPancakeControlled;
    static inline engine::Handle<PlayableItemsController> m_playableItemsController;

    // --- properties -------------------------------------------------------------------------------
    const engine::Handle<engine::SceneNode>& _foodOverThePlate_Container() const { return m_foodOverThePlate_Container; }
    static const engine::Handle<engine::SceneNode>& _actualPancake() { return m_actualPancake; }
    static float _comboSlideVelocity() { return m_comboSlideVelocity; }
    static float _playableItemFriciton() { return m_playableItemFriciton; }
    static float _itemVelocity() { return m_itemVelocity; }
    static float _increaseComboValueBy() { return m_increaseComboValueBy; }
    static float cameraGoTo_startValue() { return m_cameraGoTo_startValue; }
    static std::int32_t _lastGamePointsGained() { return m_lastGamePointsGained; }
    static std::int32_t _gamePoints() { return m_gamePoints; }
    static std::int32_t _comboValue() { return m_comboValue; }
    static std::int32_t _itemsOverThePlateCount() { return m_itemsOverThePlateCount; }
    static std::int32_t _tipsEarned() { return m_tipsEarned; }
    static bool _highScoreBool() { return m_highScoreBool; }
    static bool _floatingPancake() { return m_floatingPancake; }
    static const engine::Handle<playableItemBehaviour>& _actualPancakeControlled() { return m_actualPancakeControlled; }
    static const engine::Handle<PlayableItemsController>& _playableItemsController() { return m_playableItemsController; }

    // --- operations -------------------------------------------------------------------------------
    // Resets the round's tuning and counters; the camera speed becomes its speed times the
    // points of the round just ended, so it glides back to rest.
    void RestartGameplayParameters();
    void _increaseGameDificulty();
    // The generator calls this for each new item, right after creating its node and before
    // parenting it: a round without points and without a container gets a fresh one, and the
    // item becomes current.
    void PlayableItemHolderUpdate(engine::SceneNode* t_go);
    void itemsWithInternetConnection(bool t_internetON);
    // Game over's results; outside the game-over screen it only refreshes the score label.
    void GameOver();
    void newHS();
    void StartAgain();
    // The pause: the settings panel, and the about and close-the-game panels opened from it.
    // The one test of it for the whole round: items, the generator and the loss all ask here.
    static bool pausedNow();

protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

private:
    // Event listeners.
    void DropItem();
    void NewCoin(std::int32_t tipValue);
    void ComboUpdate(bool increase);
    void ShowDoubleTipBadge(bool t_state);
    void PopulatePlateList(bool t_addFood, engine::SceneNode* t_go);
    void PlayableItemFloatingState(bool t_status);
    void _internetChange();
    void ScreenChange();
    void ContinueAppear();
    void ContinuePlaying();
    void GameOverDoubleCoinAndIAPpurchase(std::int32_t rewardAmount);

    // The continue screen's price, receipt, labels, countdown and save, for a loss in play
    // and for one that happened during the pause.
    void prepareContinueScreen();
    void startContinueCountdown();
    void continueCountdownEnded();
    void hideDoubleCoinButton();
    void generateItem(float height);
    void destroyRound();
    bool playUiShown() const;
    void showPlayUi(bool shown);
    static bool internetOn();
    // The value name of the played food's type ("Pancake"), as the generator last copied it.
    static std::string playedFoodTypeName();
    static void setText(const engine::Handle<engine::TextLabel>& label, std::string text);
    static void refit(const engine::Handle<engine::SizeFitter>& fitter);

    std::vector<std::function<void()>> leaveEvents_;  // one per joined event
    bool playUiShown_ = false;                        // stands in for the overlay's shown state when there is none
};
