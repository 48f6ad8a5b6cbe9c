// The end of a round and the way back: the continue offer with its countdown, continuing,
// game over with the round's results, the doubled coins, going home, and the round's
// reaction to every change of screen.
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/platform/device_info.h"
#include "game/flow/gameController.h"
#include "game/flow/genericTools.h"
#include "game/gameplay/Gameplay.h"
#include "game/gameplay/PlayableItemsController.h"
#include "game/gameplay/playableItemBehaviour.h"
#include "game/progress/gameDataController.h"
#include "game/services/Analytics.h"
#include "game/services/appStoreGameCenter_controller.h"
#include "game/services/musicController.h"
#include "game/store/itemWording.h"
#include "game/ui/animationCurves.h"
#include "game/ui/genericCoroutines.h"

namespace {
constexpr float kContinueCountdownSeconds = 10.0f;
constexpr float kCountdownFadeSeconds = 1.5f;

gameController* game() { return gameController::instance.get(); }
gameDataController* progress() { return gameDataController::instance.get(); }
musicController* music() { return musicController::instance.get(); }

bool playScreen(states s) {
    return s == states::home_Scr || s == states::gameplay_Scr || s == states::continue_Scr || s == states::gameOver_Scr;
}

std::int32_t* typeCounter(gameDataController& data, Types type) {
    switch (type) {
    case Types::Pancake:
        return &data.pancakesPlayed;
    case Types::Pie:
        return &data.piesPlayed;
    case Types::Waffle:
        return &data.wafflesPlayed;
    case Types::Pizza:
        return &data.pizzasPlayed;
    case Types::Cookie:
        return &data.cookiesPlayed;
    default:
        return nullptr;
    }
}

void setAlpha(const engine::Handle<engine::UiImage>& image, float alpha) {
    if (!image) return;
    glm::vec4 c = image->colour();
    c.a = alpha;
    image->setColour(c);
}

// The food being played, as the generator last copied it from the catalogue.
struct PlayedFood {
    std::string name;
    Types type{};
    std::string typeName;
};

PlayedFood playedFood() {
    PlayableItemsController* generator = Gameplay::_playableItemsController().get();
    if (!generator) return {};
    const auto& details = generator->_playingItemsDetails;
    return {details._name, details._type, std::string(typeName(details._type))};
}

const engine::DeviceInfo& device() {
    static const engine::DeviceInfo info = engine::queryDeviceInfo();
    return info;
}
}  // namespace

// --- screen changes ----------------------------------------------------------------------------

void Gameplay::ScreenChange() {
    gameController* g = game();
    if (!g) return;
    const states s = g->currentState;
    const states previous = g->oldState;
    // A video and the pause (settings, and the about and close-the-game panels opened from it)
    // leave the round, its items and its UI as they are.
    if (s == states::lookingAd_Scr || pausedNow()) return;

    const bool play = playScreen(s);
    if (play != playUiShown()) {
        if (play) generateItem(0.0f);
        else destroyRound();
        showPlayUi(play);
    }
    if (s == states::gameOver_Scr && previous == states::continue_Scr) GameOver();
    if (s == states::home_Scr && previous == states::gameOver_Scr) {
        StartAgain();
        return;
    }
    if (s == states::gameplay_Scr) {
        if (_delayItemGeneration) {
            _delayItemGeneration = false;
            generateItem(_lastItemPositionY);
        }
        if (_gameOverDuringSetting) {
            _gameOverDuringSetting = false;
            prepareContinueScreen();
            g->gameState(states::continue_Scr);
            g->oldState = states::settings_Scr;
            g->uiInteractible(true, false, false, false);
        }
    }
}

// --- continue ----------------------------------------------------------------------------------

void Gameplay::ContinueAppear() {
    gameController* g = game();
    if (!g || g->currentState != states::gameplay_Scr) return;
    prepareContinueScreen();
    g->gameState(states::continue_Scr);
}

void Gameplay::prepareContinueScreen() {
    if (musicController* m = music()) m->gameOverSE();
    m_receipt += 1;
    m_comboValue = 1;
    _delayItemGeneration = false;
    m_continueCost = m_continueCost_startValue * m_receipt;
    itemsWithInternetConnection(internetOn());

    setText(m_gameOverScore, std::to_string(m_gamePoints));
    setText(m_conitnueByCoin_Btn_text, "Pay $" + std::to_string(m_continueCost));
    gameDataController* data = progress();
    setText(m_continueNumberOfOrders, "Order #" + std::to_string(data ? data->gamesPlayed : 0));
    setText(m_ContinueNumberOfReceipt, "Receipt #" + std::to_string(m_receipt));
    const PlayedFood food = playedFood();
    setText(m_continueOrderDetails, itemsCounted(m_itemsOverThePlateCount, food.name, food.type));

    if (data) data->save(true, false, false, true);
    if (gameController* g = game()) g->uiInteractible(true, false, false, false);
    startContinueCountdown();
}

void Gameplay::startContinueCountdown() {
    stopTask(_continueTimerCoroutine);
    // A fade left over from the last game over would hide the new countdown.
    stopTask(_continueTimerOpacityCoroutine);
    setAlpha(_continueTimerSliderImage, m_continueTimerOpacity);
    if (_continueTimerSlider) _continueTimerSlider->setValue(0.0f);
    animationCurves* curves = animationCurves::instance.get();
    if (!curves) return;
    _continueTimerCoroutine = startTask(genericCoroutines::lerp<float>([](float t) { return engine::lerpUnclamped(0.0f, 1.0f, t); },
                                                                       kContinueCountdownSeconds, curves->easeOut,
                                                                       [this](float value) {
                                                                           if (_continueTimerSlider) _continueTimerSlider->setValue(value);
                                                                       },
                                                                       [this] { continueCountdownEnded(); },
                                                                       // The countdown waits for a second-life video to end, so the player
                                                                       // who skips it still has the rest of their time to choose.
                                                                       [] { return genericTools::stateCheck(states::lookingAd_Scr); }));
}

// A player reads a countdown that runs out as the end of the round. Anywhere but on the
// continue screen the countdown has been overtaken (the player continued or gave up) and its
// end means nothing: running game over from there would count the round twice.
void Gameplay::continueCountdownEnded() {
    stopTask(_continueTimerCoroutine);
    gameController* g = game();
    if (g && g->currentState == states::continue_Scr) g->gameState(states::gameOver_Scr);
}

void Gameplay::ContinuePlaying() {
    gameController* g = game();
    if (!g) return;
    // Only a finished second-life video continues for free: a skipped one returns to the
    // continue screen, where paying costs what it says.
    const bool rewarded = std::exchange(_secondLifeRewarded, false);
    if (!rewarded) {
        gameDataController* data = progress();
        if (!data || data->wallet < m_continueCost) return;
        data->wallet -= m_continueCost;
        g->updateTipJarText();
        data->save(true, false, false, false);
    }
    g->gameState(states::gameplay_Scr);
    m_itemVelocity = m_itemVelocity_startValue;
    m_nextTipPayment = m_nextTipPayment_startValue;
    g->uiInteractible(true, false, false, false);
    // An item dropped by itself stays current; once it has fallen, nothing waits to be played.
    const playableItemBehaviour* waiting = m_actualPancakeControlled.get();
    if (!waiting || waiting->_fallItem) generateItem(_lastItemPositionY);
}

// --- game over ---------------------------------------------------------------------------------

void Gameplay::GameOver() {
    setText(m_gameOverScore, std::to_string(m_gamePoints));
    gameController* g = game();
    if (!g || g->currentState != states::gameOver_Scr) return;
    setText(m_continueTipsEarned, "Earned Tips $" + std::to_string(m_tipsEarned));
    if (playableItemBehaviour* item = m_actualPancakeControlled.get()) item->disappearFood();
    if (m_tipsEarned == 0) hideDoubleCoinButton();
    g->uiInteractible(true, false, false, false);

    stopTask(_continueTimerOpacityCoroutine);
    if (animationCurves* curves = animationCurves::instance.get()) {
        const float from = m_continueTimerOpacity;
        _continueTimerOpacityCoroutine = startTask(genericCoroutines::lerp<float>(
            [from](float t) { return engine::lerpUnclamped(from, 0.0f, t); }, kCountdownFadeSeconds, curves->easeOut,
            [this](float alpha) { setAlpha(_continueTimerSliderImage, alpha); }, [this] { stopTask(_continueTimerOpacityCoroutine); }));
    }
    engine::debugLog("<color=red>This hack is just to fix this update should be removed in the next one</color>");

    gameDataController* data = progress();
    const PlayedFood food = playedFood();
    if (data) {
        data->foodPlayed = data->pancakesPlayed + data->piesPlayed + data->wafflesPlayed + data->pizzasPlayed + data->cookiesPlayed +
                           m_itemsOverThePlateCount;
        if (std::int32_t* counter = typeCounter(*data, food.type)) *counter += m_itemsOverThePlateCount;
    }

    const std::string itemUsed = food.name + "_" + food.typeName;
    Analytics::LogEvent(Analytics::EventPostScore, Analytics::ParameterScore, m_gamePoints);
    Analytics::LogEvent("itemsPlayed", itemUsed, m_itemsOverThePlateCount);
    Analytics::LogEvent("itemsPlayedByType", food.typeName, m_itemsOverThePlateCount);
    Analytics::LogEvent("GameplayStats", "itemUsed", itemUsed);
    Analytics::LogEvent("GameplayStats", "points", std::to_string(m_gamePoints));
    const engine::DeviceInfo& d = device();
    Analytics::LogEvent("GameplayStats", "deviceModelTypeName", d.deviceModel + " " + d.deviceTypeName + " " + d.deviceName);
    Analytics::LogEvent("GameplayStats", "wallet", std::to_string(data ? data->wallet : 0) + " ");
    Analytics::LogEvent("GameplayStats", "coinsEarned", std::to_string(m_tipsEarned) + " ");

    if (data && data->highScore_01 < m_gamePoints) {
        if (musicController* m = music()) m->newHighScoreSE();
        data->highScore_01 = m_gamePoints;
        setText(m_highScoreSM, std::to_string(data->highScore_01));
        refit(_highScoreCSF);
        newHS();
    }
    if (appStoreGameCenter_controller::_connectedToConsoleProfile())
        if (appStoreGameCenter_controller* board = appStoreGameCenter_controller::instance.get())
            board->ReportScore(static_cast<std::int64_t>(m_gamePoints));
    if (data) data->save(false, true, false, false);
}

void Gameplay::newHS() {
    m_highScoreBool = true;
    m_cameraVelocity = 0.75f;
    if (m_crownPrefab.build) {
        engine::SceneNode& crown = engine().instantiate(m_crownPrefab);
        crown.setPosition({0.0f, _lastItemPositionY + 1.4f, 0.0f});
        crown.setRotation(engine::kIdentityRotation);
        m_crownInGame = &crown;
    }
    _cameraGoTo = _lastItemPositionY + 1.3f;
}

void Gameplay::GameOverDoubleCoinAndIAPpurchase(std::int32_t rewardAmount) {
    gameDataController* data = progress();
    if (data) data->wallet += rewardAmount;
    setText(m_continueTipsEarned, "Earned Tips $" + std::to_string(2 * rewardAmount));
    if (gameController* g = game()) g->updateTipJarText();
    if (data) data->save(true, false, false, false);
    hideDoubleCoinButton();
}

// Nothing (more) to double: the coins label takes the button's place in the middle.
void Gameplay::hideDoubleCoinButton() {
    if (m_goDoubleCoinBtn) m_goDoubleCoinBtn->setActive(false);
    if (_goDoubleCoinBtn_ButtonComponent) _goDoubleCoinBtn_ButtonComponent->setInteractable(false);
    if (m_continueTipsEarned) {
        m_continueTipsEarned->horizontalAlignment = engine::HorizontalAlignment::Center;
        m_continueTipsEarned->verticalAlignment = engine::VerticalAlignment::Middle;
    }
}

// --- back home ---------------------------------------------------------------------------------

void Gameplay::StartAgain() {
    if (engine::SceneNode* crown = m_crownInGame.get()) engine().destroy(*crown);
    destroyRound();
    itemsWithInternetConnection(internetOn());
    RestartGameplayParameters();
    if (gameController* g = game()) g->gameState(states::home_Scr);
    setText(m_itemsOverThePlate, std::to_string(m_gamePoints));
    refit(_itemsOverThePlateCSF);
    if (m_gamePlayUISpaceOverlay) m_gamePlayUISpaceOverlay->setActive(true);
    playUiShown_ = true;
    generateItem(0.0f);
}

// The container goes at the end of the frame; the next round's first item, made in this same
// frame, must not join it.
void Gameplay::destroyRound() {
    if (engine::SceneNode* container = m_foodOverThePlate_Container.get()) engine().destroy(*container);
    m_foodOverThePlate_Container.reset();
    _foodItemsInScene.clear();
}

bool Gameplay::playUiShown() const { return m_gamePlayUISpaceOverlay ? m_gamePlayUISpaceOverlay->activeSelf() : playUiShown_; }

void Gameplay::showPlayUi(bool shown) {
    if (m_gamePlayUISpaceOverlay) m_gamePlayUISpaceOverlay->setActive(shown);
    if (m_gamePlayUISpaceCamera) m_gamePlayUISpaceCamera->setActive(shown);
    playUiShown_ = shown;
}

std::string Gameplay::playedFoodTypeName() { return playedFood().typeName; }
