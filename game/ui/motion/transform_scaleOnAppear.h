// Scales its node in each time it is shown: from `scalePercentage` below its scale (100: from
// nothing) up to it over `transitionDuration` seconds, on `scaleTransition_ac`; in list mode
// the start waits `timeBetweenObjects` per place among its siblings, so a list grows in one
// member after another. Hiding stops the motion. A food item shown inside a store keeps its
// scale, since the store's stand presents it.
//
// The first show runs before the first-frame step, which records the node's scale: the target
// is that recorded scale, or, when it was recorded as nothing, the scale the node was built
// with.
#pragma once

#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/math.h"

class transform_scaleOnAppear : public engine::Component {
public:
    bool isAlist = false;
    int scalePercentage = 100;
    engine::AnimationCurve scaleTransition_ac;
    float transitionDuration = 0.4f;
    float timeBetweenObjects = 0.1f;

    engine::Vec3 originalScale{1.0f};
    engine::TaskHandle animationRunning;

protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onDisable() override;

private:
    bool exempt() const;
    engine::Vec3 target() const;

    engine::Vec3 createdScale_{1.0f};
    engine::TaskHandle delay_;
};
