/*
 * Turns landings into a moving bar, and the bar into requests to raise or lower the multiplier. A
 * gained point starts a fill tween; during play onUpdate levels up or pays when a fill reaches the
 * end, and drains the bar while no tween runs. _incrising tells a bar filled by a landing from one
 * shown full after a level-down, and _GiveCoins limits the payout to one per fill.
 */
#include "game/gameplay/comboSliderController.h"

#include <string>

#include "engine/core/engine.h"
#include "game/flow/gameController.h"
#include "game/flow/genericTools.h"
#include "game/gameplay/Gameplay.h"
#include "game/ui/genericCoroutines.h"

namespace {
constexpr int kTopMultiplier = 5;
}  // namespace

void comboSliderController::onCreate() {
    screenChangeListener_ = gameController::screenChange.add(this, [this] { screenChange(); });
    pointGainedListener_ = Gameplay::pointGained.add(this, [this] { _pointGained(); });
}

void comboSliderController::onDestroy() {
    gameController::screenChange.remove(screenChangeListener_);
    Gameplay::pointGained.remove(pointGainedListener_);
}

void comboSliderController::onStart() {
    if (!_comboSlider) return;
    _comboSlider->setValue(0.0f);
    _updateComboText(1);
}

void comboSliderController::onUpdate() {
    if (!_comboSlider || !genericTools::stateCheck(states::gameplay_Scr)) return;
    engine::Slider& bar = *_comboSlider;
    const bool full = bar.value() >= 1.0f;
    // The bar can stay full for several frames before the tween ends; clearing the flag keeps the
    // later ones from paying again.
    if (full && Gameplay::_comboValue() == kTopMultiplier && _incrising && _GiveCoins) {
        _GiveCoins = false;
        Gameplay::_newCoin.raise(1);
    }
    // A level-down also leaves the bar at 1, with _incrising false; without that test the
    // multiplier would go straight back up on the next frame.
    if (full && Gameplay::_comboValue() < kTopMultiplier && _incrising) {
        checkAndStopCoroutine();
        Gameplay::_comboUpdate.raise(true);
        _updateComboText(Gameplay::_comboValue());
        // Still filling, so the new level's fill starts from an empty bar.
        updateComboSlider(Gameplay::_increaseComboValueBy(), true);
    }
    if (!_animationRunning) {
        bar.setValue(bar.value() - engine().time().deltaTime() * Gameplay::_comboSlideVelocity());
        // At a multiplier of 1 there is nothing to lower, so an empty bar stays empty.
        if (bar.value() <= 0.0f && Gameplay::_comboValue() > 1) updateComboSlider(0.0f, false);
    }
}

void comboSliderController::screenChange() {
    if (genericTools::stateCheck(states::continue_Scr) || genericTools::stateCheck(states::gameOver_Scr)) _restartComboSlider();
}

void comboSliderController::updateComboSlider(float increaseValue, bool increase) {
    if (!_comboSlider) return;
    checkAndStopCoroutine();
    if (!increase) {
        _comboSlider->setValue(1.0f);
        // Raised before the multiplier is read, so the label can show the change made by a
        // listener.
        Gameplay::_comboUpdate.raise(false);
        _updateComboText(Gameplay::_comboValue());
        return;
    }
    // With a curve that ends at 1, a bar at 0.5 and a step of 0.3 fills to 0.8; if a fill is
    // already under way, the new one runs from 0 to 0.3.
    const float start = _incrising ? 0.0f : _comboSlider->value();
    _incrising = true;
    _GiveCoins = true;
    engine::Handle<engine::Slider> bar = _comboSlider;
    _animationRunning = startTask(genericCoroutines::lerp<float>(
        [start, increaseValue](float fraction) { return start + increaseValue * fraction; }, _transitionDuration, _sliderIncrease_ac,
        [bar](float value) {
            if (bar) bar->setValue(value);
        },
        [this] {
            _animationRunning = {};
            _incrising = false;
            _GiveCoins = false;
        }));
}

void comboSliderController::_updateComboText(int value) {
    if (_comboText) _comboText->setText("x" + std::to_string(value));
}

void comboSliderController::_pointGained() { updateComboSlider(Gameplay::_increaseComboValueBy(), true); }

void comboSliderController::_restartComboSlider() {
    if (!_comboSlider) return;
    _updateComboText(Gameplay::_comboValue());
    _comboSlider->setValue(0.0f);
}

void comboSliderController::checkAndStopCoroutine() { stopTask(_animationRunning); }
