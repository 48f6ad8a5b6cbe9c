// The tween and wait tasks behind nearly every animated value. Each returns a frame task for
// the caller to start on its own component (`m_tween = startTask(genericCoroutines::lerp(...))`).
#pragma once

#include <functional>
#include <string>

#include "engine/core/animator.h"
#include "engine/core/curve.h"
#include "engine/core/task.h"

struct genericCoroutines {
    // Nothing to do at the end of a tween.
    struct noAction {
        void operator()() const {}
    };
    // A tween that always runs.
    struct neverHeld {
        bool operator()() const { return false; }
    };

    // The usual lerp of a tween: unclamped between two ends by the curve's output.
    static auto between(float from, float to) {
        return [from, to](float t) { return from + (to - from) * t; };
    }

    // Delivers lerp(curve(progress)) every frame, the first value inside the starting call
    // (already one frame in) and the last for progress exactly 1, with onDone in that same
    // step. A negative duration makes no call at all; a stopped tween never calls onDone.
    // lerp maps a float to a T, callback takes a T, onDone takes nothing: any callables,
    // kept in the task as they are, so that starting a tween wraps nothing on the heap. While
    // held() is true the tween's time stands still (it keeps delivering the same value).
    template <class T, class Lerp, class Callback, class OnDone = noAction, class Held = neverHeld>
    static engine::Task lerp(Lerp lerp, float duration, engine::AnimationCurve animationCurve, Callback callback, OnDone onDone = {},
                             Held held = {});

    // Calls back once `duration` seconds of game time have passed, never inside the start.
    static engine::Task waitForAction(float duration, std::function<void()> callBack);

    // Calls back one frame after layer 0 was seen in `animationState` at or beyond
    // `animationOverPosition`; never, while that does not happen.
    static engine::Task waitForAnimation(engine::Handle<engine::AnimationController> animator, std::string animationState,
                                         float animationStartPosition = 0.0f, float animationOverPosition = 1.0f, bool playAnimation = true,
                                         std::function<void()> callBack = {});
};

// --- implementation -------------------------------------------------------------------------

float frameDeltaTime();

namespace genericCoroutinesDetail {
// A caller may pass an empty std::function as onDone: then there is nothing to call.
template <class F>
void callIfSet(F& f) {
    f();
}
template <class... Args>
void callIfSet(std::function<void(Args...)>& f) {
    if (f) f();
}
}  // namespace genericCoroutinesDetail

template <class T, class Lerp, class Callback, class OnDone, class Held>
engine::Task genericCoroutines::lerp(Lerp lerp, float duration, engine::AnimationCurve animationCurve, Callback callback, OnDone onDone,
                                     Held held) {
    float journey = 0.0f;
    while (journey <= duration) {
        if (!held()) journey += frameDeltaTime();
        float progress = duration > 0.0f ? journey / duration : 1.0f;
        progress = progress < 0.0f ? 0.0f : (progress > 1.0f ? 1.0f : progress);
        callback(static_cast<T>(lerp(animationCurve.evaluate(progress))));
        if (journey >= duration) {
            genericCoroutinesDetail::callIfSet(onDone);
            co_return;
        }
        co_await engine::nextFrame();
    }
}
