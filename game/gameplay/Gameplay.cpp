// The round's tuning, events, drop, counted landings, tips, difficulty and camera following.
// The continue offer, game over and the reactions to screen changes are in GameplayRoundEnd.cpp.
#include "game/gameplay/Gameplay.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/particles/particle_effect.h"
#include "game/flow/gameController.h"
#include "game/flow/genericTools.h"
#include "game/flow/populatorManager.h"
#include "game/gameplay/PlayableItemsController.h"
#include "game/gameplay/playableItemBehaviour.h"
#include "game/progress/gameDataController.h"
#include "game/responsive/ResponsiveMain.h"
#include "game/services/deviceInternetController.h"
#include "game/services/musicController.h"
#include "game/ui/quoteController.h"

namespace {
// Registers a listener and returns the function that removes it again. That function holds the
// event by reference, so the event must outlive it.
template <class E, class F>
std::function<void()> join(E& event, const Gameplay* owner, F listener) {
    engine::ListenerId id = event.add(owner, std::move(listener));
    return [&event, id] { event.remove(id); };
}

void banner(std::string firstLine, std::string secondLine) {
    if (quoteController* quote = quoteController::instance.get()) quote->BGinfo_Intro(std::move(firstLine), std::move(secondLine));
}
}  // namespace

// --- lifecycle ---------------------------------------------------------------------------------

void Gameplay::onCreate() {
    m_playableItemsController = getComponent<PlayableItemsController>();
    if (m_goDoubleCoinBtn) _goDoubleCoinBtn_ButtonComponent = m_goDoubleCoinBtn->getComponent<engine::Button>();
    if (_continueTimerSliderImage) m_continueTimerOpacity = _continueTimerSliderImage->colour().a;
}

void Gameplay::onEnable() {
    // The assignment replaces the whole list, so an earlier list must have been run by onDisable
    // first; otherwise its listeners would stay registered with nothing left to remove them.
    leaveEvents_ = {
        join(populatorManager::gameCompletelyLoaded, this,
             [this] {
                 // The reset has to come first: it zeroes _foodPlayedNumber and restores the
                 // starting friction, and the hanging item's values are applied on top of that.
                 RestartGameplayParameters();
                 // The item hanging since the scene started is the round's first, as after every
                 // game over: the next is its second (not a second "first", which a newer item's
                 // landing would not make wave), and it holds with the round's friction (not the
                 // 0 of before the first reset, on which it slid).
                 if (playableItemBehaviour* hanging = m_actualPancakeControlled.get()) {
                     _foodPlayedNumber = hanging->foodNumber;
                     hanging->takeTheRoundsFriction();
                 }
             }),
        join(gameController::screenChange, this, [this] { ScreenChange(); }),
        join(deviceInternetController::InternetStateChange, this, [this] { _internetChange(); }),
        join(playableItemBehaviour::PlayableItemFloating, this, [this](bool s) { PlayableItemFloatingState(s); }),
        join(_newCoin, this, [this](std::int32_t tip) { NewCoin(tip); }),
        join(_comboUpdate, this, [this](bool increase) { ComboUpdate(increase); }),
        join(_dropItem, this, [this] { DropItem(); }),
        join(_gameOverDoubleCoinAndIAPpurchase, this, [this](std::int32_t amount) { GameOverDoubleCoinAndIAPpurchase(amount); }),
        join(_showDoubleTipBadge, this, [this](bool shown) { ShowDoubleTipBadge(shown); }),
        join(_populatePlateList, this, [this](bool add, engine::SceneNode* go) { PopulatePlateList(add, go); }),
        join(playableItemBehaviour::ItemOut, this, [this] { ContinueAppear(); }),
        join(_continuePlaying, this, [this] { ContinuePlaying(); }),
    };
}

void Gameplay::onDisable() {
    for (const auto& leave : leaveEvents_) leave();
    leaveEvents_.clear();
}

void Gameplay::onStart() {
    if (m_gamePlayUISpaceOverlay) m_gamePlayUISpaceOverlay->setActive(true);
    playUiShown_ = true;
    if (m_doubleTipBadge) m_doubleTipBadge->setActive(false);
    // Relies on onCreate having found the items controller; without one no item is made and the
    // rest of the start still runs.
    generateItem(0.0f);
    setText(m_itemsOverThePlate, "");
    refit(_itemsOverThePlateCSF);
    if (gameDataController* data = gameDataController::instance.get()) setText(m_highScoreSM, std::to_string(data->highScore_01));
    // Sets the button once now, since the listener from onEnable runs only when the internet event
    // is next raised.
    itemsWithInternetConnection(internetOn());
    refit(_highScoreCSF);
}

// --- the round ---------------------------------------------------------------------------------

void Gameplay::RestartGameplayParameters() {
    // Must run before m_gamePoints is zeroed below. The higher the score, the faster the camera
    // travels back to its rest height: 12 points make it twelve times as fast, and 0 points stop
    // it. DropItem puts the starting velocity back when a round begins.
    m_cameraVelocity *= static_cast<float>(m_gamePoints);
    _cameraGoTo = m_cameraGoTo_startValue;
    m_itemVelocity = m_itemVelocity_startValue;
    m_scoreToUpdateStatsAndReward = m_scoreToUpdateStatsAndReward_startValue;
    m_nextScoreForUpTip = m_nextScoreForUpTip_startValue;
    m_nextTipPayment = m_nextTipPayment_startValue;
    m_floatingPancake = false;
    m_gamePoints = 0;
    m_itemsOverThePlateCount = 0;
    m_tipsEarned = 0;
    _foodPlayedNumber = 0;
    m_comboValue = 1;
    m_increaseComboValueBy = m_increaseComboValueBy_startValue;
    m_comboSlideVelocity = m_comboSlideVelocity_startValue;
    m_playableItemFriciton = m_playableItemFriciton_startValue;
    _delayItemGeneration = false;
    _gameOverDuringSetting = false;
}

void Gameplay::DropItem() {
    const bool inGameplay = genericTools::stateCheck(states::gameplay_Scr);
    // A drop counts on the home screen too, because the first one there is what starts the round.
    if (!inGameplay && !genericTools::stateCheck(states::home_Scr)) return;
    if (musicController* music = musicController::instance.get()) music->tapPancakeSE();
    // True only for a drop that opens a round. A drop made during play, even at 0 points, skips
    // this block and just releases the item.
    if (m_gamePoints == 0 && !inGameplay) {
        _roundStarted.raise();
        if (gameController* game = gameController::instance.get()) game->gameState(states::gameplay_Scr);
        // Undoes the scaling by points that RestartGameplayParameters left in the velocity.
        m_cameraVelocity = m_cameraVelocity_startValue;
        m_receipt = 0;
        m_highScoreBool = false;  // sharing crowns only the round that set the record
        banner(playedFoodTypeName(), "time!");
        if (gameDataController* data = gameDataController::instance.get()) data->gamesPlayed += 1;
        if (m_goDoubleCoinBtn) m_goDoubleCoinBtn->setActive(true);
        if (_goDoubleCoinBtn_ButtonComponent) _goDoubleCoinBtn_ButtonComponent->setInteractable(true);
        if (m_continueTipsEarned) {
            m_continueTipsEarned->horizontalAlignment = engine::HorizontalAlignment::Left;
            m_continueTipsEarned->verticalAlignment = engine::VerticalAlignment::Middle;
        }
    }
    if (playableItemBehaviour* item = m_actualPancakeControlled.get()) item->dropByClick();
    // Letting go of the handle makes a second tap find nothing to drop until
    // PlayableItemHolderUpdate hands over the next item.
    m_actualPancakeControlled.reset();
}

// With t_addFood true this counts a landing: points, item count, label, and on each threshold the
// difficulty and a tip. With false it only forgets the item and notes a loss that happened during
// a pause.
void Gameplay::PopulatePlateList(bool t_addFood, engine::SceneNode* t_go) {
    if (!t_addFood) {
        // A null t_go removes the entries whose handle is empty.
        std::erase_if(_foodItemsInScene, [t_go](const engine::Handle<engine::SceneNode>& h) { return h.get() == t_go; });
        // During the pause a falling item marks itself out of the game without reporting a
        // loss; the loss is offered when play resumes. One that already lived through a
        // continue screen can cause none.
        const playableItemBehaviour* item = t_go ? t_go->getComponent<playableItemBehaviour>() : nullptr;
        if (item && item->foodOutOfGame && !item->_conitnueHappen && pausedNow()) _gameOverDuringSetting = true;
        return;
    }
    _foodItemsInScene.emplace_back(t_go);
    // Points grow by the combo value but the item count by 1: at combo 3, a landing takes 10
    // points to 13 and 4 items to 5.
    m_lastGamePointsGained = m_comboValue;
    m_gamePoints += m_lastGamePointsGained;
    m_itemsOverThePlateCount += 1;
    setText(m_itemsOverThePlate, std::to_string(m_gamePoints));
    refit(_itemsOverThePlateCSF);
    // The count rises by one per landing, so equality is met once per threshold. A threshold of 5
    // is met by the fifth item and then moves to 10.
    if (m_scoreToUpdateStatsAndReward == m_itemsOverThePlateCount) {
        _increaseGameDificulty();
        NewCoin(m_nextTipPayment);
        m_scoreToUpdateStatsAndReward += 5;
    }
    // Raised last, when the score, the difficulty and any tip for this landing are already
    // settled.
    pointGained.raise();
}

void Gameplay::_increaseGameDificulty() {
    // The limit is tested before the step, so the velocity can end up to 0.05 above it: with a
    // limit of 2, a value of 2 still goes to 2.05 and then stays. The combo's slide velocity stops
    // growing at the same moment.
    if (m_itemVelocity <= m_itemVelocity_limitValue) {
        m_itemVelocity += 0.05f;
        m_comboSlideVelocity += 0.015f;
    }
    // Friction falls in the same manner and can end up to 0.05 below its limit.
    if (m_playableItemFriciton > m_playableItemFriciton_limit) m_playableItemFriciton -= 0.05f;
}

void Gameplay::NewCoin(std::int32_t tipValue) {
    if (musicController* music = musicController::instance.get()) music->newTipSE();
    // The multiplied amount is what the wallet, the round's total and the label all receive: a tip
    // of 3 with m_doubleTip at 2 pays 6.
    const std::int32_t tip = tipValue * m_doubleTip;
    if (gameDataController* data = gameDataController::instance.get()) data->wallet += tip;
    m_tipsEarned += tip;
    if (gameController* game = gameController::instance.get()) game->updateTipJarText();
    // Compared with the number of items, not with points, and only when a tip is paid. The present
    // tip is already in the wallet, so the raise counts from the next one; a threshold of 30 then
    // moves to 60.
    if (m_nextScoreForUpTip == m_itemsOverThePlateCount) {
        banner("TIPS", "UP!");
        m_nextScoreForUpTip += 30;
        m_nextTipPayment += 1;
    }
    setText(m_quoteEarnedTip, "+" + std::to_string(tip));
    setText(m_quoteEarnedTipShadow, "+" + std::to_string(tip));
    if (m_quoteEarnedTipAnimator) m_quoteEarnedTipAnimator->play("tipsEarnedEntry", 0, 0.0f);
    if (m_tipsEarned_partSys) {
        // Limits the effect to as many particles as the tip's amount.
        m_tipsEarned_partSys->setMaxParticles(tip);
        m_tipsEarned_partSys->play();
    }
}

// Keeps the combo value between 1 and 5. At either end it returns early and leaves
// m_increaseComboValueBy as it was.
void Gameplay::ComboUpdate(bool increase) {
    if (increase) {
        if (m_comboValue == 5) return;
        m_comboValue += 1;
    } else {
        if (m_comboValue == 1) return;
        m_comboValue -= 1;
    }
    // Computed from the start value each time, so changes do not pile up: a start of 1 and a
    // multiplier of 0.1 give 0.7 at combo 3.
    m_increaseComboValueBy = m_increaseComboValueBy_startValue - m_ComboValueMultiplier * static_cast<float>(m_comboValue);
}

void Gameplay::ShowDoubleTipBadge(bool t_state) {
    if (m_doubleTipBadge) m_doubleTipBadge->setActive(t_state);
}

void Gameplay::PlayableItemHolderUpdate(engine::SceneNode* t_go) {
    // A round lost at 0 points and continued is still the same round: its container stays.
    if (m_gamePoints == 0 && !m_foodOverThePlate_Container) {
        engine::Scene* scene = engine().activeScene();
        // Without an active scene the container stays empty, and a later call at 0 points tries
        // again.
        if (scene) m_foodOverThePlate_Container = &scene->createNode("PlayableItems");
    }
    if (!t_go) return;
    // A node lacking this component leaves the previously held item in place. DropItem clears only
    // m_actualPancakeControlled, so m_actualPancake goes on naming the last item after its drop.
    if (auto* item = t_go->getComponent<playableItemBehaviour>()) {
        m_actualPancake = t_go;
        m_actualPancakeControlled = item;
    }
}

void Gameplay::PlayableItemFloatingState(bool t_status) { m_floatingPancake = t_status; }

// The camera climbs toward its target, never overshooting by more than a frame's travel, and
// never sinks below its rest height.
void Gameplay::onUpdate() {
    engine::SceneNode* camera = cameraTransform.get();
    if (!camera) return;
    const float step = m_cameraVelocity * engine().time().deltaTime();
    if (camera->localPosition().y < _cameraGoTo) camera->setPosition(camera->position() + engine::Vec3(0.0f, step, 0.0f));
    // Reads the height just changed above, so a step past the target is taken back in the same
    // frame: from 0.9 with target 1 and step 0.2, the camera goes to 1.1 and returns to 0.9.
    if (camera->localPosition().y > _cameraGoTo) camera->setPosition(camera->position() - engine::Vec3(0.0f, step, 0.0f));
    // Matters most on the way down after a high score, when one step can be long: from 2 above
    // rest, a step of 3 would end 1 below it.
    if (camera->localPosition().y < m_cameraGoTo_startValue) {
        engine::Vec3 p = camera->localPosition();
        p.y = m_cameraGoTo_startValue;
        camera->setLocalPosition(p);
    }
}

void Gameplay::itemsWithInternetConnection(bool t_internetON) {
    engine::debugLog("<color=red>Move this to GameplayUI.cs</color>");
    // Both conditions must hold. The device type is read at the time of the call, so a later
    // change to it shows only when this runs again.
    if (m_conitnueByAdsBtn) m_conitnueByAdsBtn->setActive(t_internetON && ResponsiveMain::_deviceType == 1);
}

void Gameplay::_internetChange() { itemsWithInternetConnection(internetOn()); }

// --- helpers -----------------------------------------------------------------------------------

bool Gameplay::pausedNow() {
    // These three screens count as a pause for PopulatePlateList, which then records a loss for
    // later.
    return genericTools::stateCheck(states::settings_Scr) || genericTools::stateCheck(states::about_Scr) ||
           genericTools::stateCheck(states::closeGame_Scr);
}

bool Gameplay::internetOn() {
    deviceInternetController* internet = deviceInternetController::instance.get();
    // With no internet controller the game counts as offline.
    return internet && internet->lastState;
}

void Gameplay::generateItem(float height) {
    if (PlayableItemsController* generator = m_playableItemsController.get()) generator->GenerateItem(height);
}

void Gameplay::setText(const engine::Handle<engine::TextLabel>& label, std::string text) {
    if (label) label->setText(std::move(text));
}

// Called after the text is set, so that the fitter works from the new text.
void Gameplay::refit(const engine::Handle<engine::SizeFitter>& fitter) {
    if (fitter) fitter->fit();
}
