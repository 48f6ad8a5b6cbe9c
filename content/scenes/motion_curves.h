// The designer's easing curves for the shared animationCurves component.
#pragma once

#include "engine/core/curve.h"

namespace content {

// Fast start, gentle landing.
engine::AnimationCurve easeOutCurve();
// Slow start and end: the camera leaning away and back.
engine::AnimationCurve easeInOutCurve();
// Overshoots to about 1.15, dips under 1 once, and settles exactly on 1: a food popping in.
engine::AnimationCurve bounceCurve();

}  // namespace content
