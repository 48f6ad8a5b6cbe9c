/*
 * Supplies the frame time that the header's lerp template reads, and two tasks that suspend until
 * a delay has passed or an animation has reached a position, then call back once.
 */
#include "game/ui/genericCoroutines.h"

#include "engine/core/engine.h"

float frameDeltaTime() { return engine::Engine::active()->time().deltaTime(); }

engine::Task genericCoroutines::waitForAction(float duration, std::function<void()> callBack) {
    co_await engine::waitSeconds(duration);
    // Called without a test, so callBack must be set; an empty std::function throws.
    callBack();
}

engine::Task genericCoroutines::waitForAnimation(engine::Handle<engine::AnimationController> animator, std::string animationState,
                                                 float animationStartPosition, float animationOverPosition, bool playAnimation,
                                                 std::function<void()> callBack) {
    if (playAnimation && animator) animator->play(animationState, 0, animationStartPosition);
    bool running = true;
    while (true) {
        // Without an animator this never holds, and the task keeps waiting.
        if (animator && animator->currentStateName(0) == animationState && animator->normalizedTime(0) >= animationOverPosition)
            running = false;
        co_await engine::nextFrame();
        if (!running) {
            if (callBack) callBack();
            co_return;
        }
    }
}
