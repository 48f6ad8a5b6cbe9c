/*
 * Builds three easing curves that run from 0 to 1, each key giving a time, a value and two slopes.
 */
#include "content/scenes/motion_curves.h"

namespace content {

engine::AnimationCurve easeOutCurve() { return engine::AnimationCurve{{0.0f, 0.0f, 2.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}; }

engine::AnimationCurve easeInOutCurve() { return engine::AnimationCurve{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}; }

engine::AnimationCurve bounceCurve() {
    // Zero slopes at 1.15 and 0.95 make those keys the turning points.
    return engine::AnimationCurve{
        {0.0f, 0.0f, 3.0f, 3.0f}, {0.45f, 1.15f, 0.0f, 0.0f}, {0.72f, 0.95f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
}

}  // namespace content
