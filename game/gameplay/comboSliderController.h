// The combo bar: every counted landing fills it by the round's fill step; between landings it
// drains at the round's drain speed. A full bar raises the multiplier (at the top multiplier it
// pays one coin instead) and starts again from empty; an empty bar lowers the multiplier and
// shows the bar full again. The multiplier itself lives in the round; this only asks for
// changes through Gameplay::_comboUpdate and draws.
//
// Acts only during play, apart from its fill tween (which runs to its end in any state) and the
// reset on entering the continue or game-over screen. Without a bar it does nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"

class comboSliderController : public engine::Component {
public:
    engine::Handle<engine::Slider> _comboSlider;        // value 0 to 1
    engine::Handle<engine::TextLabel> _comboText;       // "x" and the multiplier
    engine::AnimationCurve _sliderIncrease_ac;          // one fill step; should run 0 to 1
    static constexpr float _transitionDuration = 0.4f;  // seconds of one fill step

    engine::TaskHandle _animationRunning;  // the fill tween; empty when none runs
    bool _incrising = false;               // a fill is under way (also right after a level-up)
    bool _GiveCoins = false;               // the current fill may still pay the top-level coin

    // Listener of gameController::screenChange: resets the bar on the continue and game-over
    // screens.
    void screenChange();
    // increase: fill by increaseValue from the bar's value (from 0 while a fill is under way);
    // otherwise lower the multiplier and show the bar full.
    void updateComboSlider(float increaseValue, bool increase);

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void _updateComboText(int value);
    void _pointGained();
    void _restartComboSlider();
    void checkAndStopCoroutine();

    engine::ListenerId screenChangeListener_ = 0;
    engine::ListenerId pointGainedListener_ = 0;
};
