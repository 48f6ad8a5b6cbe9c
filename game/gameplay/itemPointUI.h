// The points pop-up of a landing: it shows the points just gained, grows in over the landed
// item, rides along with it on screen (projected by the main camera) and fades out. Hidden
// (scale 0, transparent) until the first point and again on the continue and game-over screens;
// a new point restarts it on the new item. Its node sits on the screen-overlay UI, where
// positions are screen pixels.
#pragma once

#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"

class itemPointUI : public engine::Component {
public:
    engine::Handle<engine::TextLabel> m_pointUItext;   // rich text
    engine::Handle<engine::UiImage> m_pointBacking;    // the plate behind, faded with the text; may be absent
    engine::AnimationCurve m_pointEntrance;            // scale-in; should map 0 to 0 and 1 to 1
    engine::AnimationCurve m_pointAlphaOut;            // fade-out; likewise
    static constexpr float m_entranceDuration = 0.6f;  // the fade lasts 1.5 times as long

    engine::TaskHandle m_animationRunning;            // the scale tween
    engine::TaskHandle m_animationRunning_02;         // the fade tween
    engine::Handle<engine::SceneNode> m_itemToFocus;  // the item followed; empty when none

    // Listener of gameController::screenChange: stops and hides the pop-up on the continue and
    // game-over screens.
    void screenChange();

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void _pointGained();
    void checkAndStopCoroutine();
    void hidePopup();
    void setTextAlpha(float alpha);

    engine::ListenerId screenChangeListener_ = 0;
    engine::ListenerId pointGainedListener_ = 0;
};
