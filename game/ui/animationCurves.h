// The three shared easing curves. Their shapes are content, set by the scene that carries
// this component; each ends at 1 so that an animation ends on its target.
#pragma once

#include "engine/core/component.h"
#include "engine/core/curve.h"

class animationCurves : public engine::Component {
public:
    static inline engine::Handle<animationCurves> instance;

    engine::AnimationCurve easeOut;
    engine::AnimationCurve easeInOut;
    engine::AnimationCurve bounce;

protected:
    void onCreate() override;
};
