// Fades its node in each time it is shown, to the opacity (and with the colour) it had at its
// first show: its UI group's alpha when it has one, else its image's or label's colour. In list
// mode the start waits `timeBetweenObjects` per place among its siblings. Hiding stops the fade.
#pragma once

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/curve.h"

class ui_canvasGroup_opacityOnAppear : public engine::Component {
public:
    bool isAlist = false;
    engine::AnimationCurve animationTransition_ac;
    float transitionDuration = 0.4f;
    float timeBetweenObjects = 0.1f;

    bool firstTime = true;
    float originalAlpha = 1.0f;
    glm::vec4 originalColor{0.0f};
    engine::TaskHandle animationRunning;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    engine::TaskHandle delay_;
};
