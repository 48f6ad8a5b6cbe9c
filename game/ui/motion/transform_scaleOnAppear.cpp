/*
 * Zeroes the node's scale when shown, waits out the list delay, then tweens the scale up. The
 * delay task's callback starts the tween, so both handles are kept for a hide or a new show to
 * stop.
 */
#include "game/ui/motion/transform_scaleOnAppear.h"

#include "engine/core/node.h"
#include "game/flow/genericTools.h"
#include "game/ui/genericCoroutines.h"

namespace {
constexpr const char* kFoodTag = "pancake";
}

void transform_scaleOnAppear::onCreate() { createdScale_ = node().localScale(); }

bool transform_scaleOnAppear::exempt() const { return genericTools::stateCheckByString("Store") && node().compareTag(kFoodTag); }

engine::Vec3 transform_scaleOnAppear::target() const {
    if (originalScale != engine::Vec3(0.0f)) return originalScale;
    return createdScale_ != engine::Vec3(0.0f) ? createdScale_ : engine::Vec3(1.0f);
}

void transform_scaleOnAppear::onEnable() {
    if (exempt()) return;
    stopTask(animationRunning);
    stopTask(delay_);
    // With scalePercentage 30 and a scale of 2 this gives 1.4.
    const engine::Vec3 start = originalScale / 100.0f * static_cast<float>(100 - scalePercentage);
    node().setLocalScale(engine::Vec3(0.0f));
    const float delay = isAlist ? timeBetweenObjects * static_cast<float>(node().siblingIndex()) : 0.0f;
    delay_ = startTask(genericCoroutines::waitForAction(delay, [this, start] {
        animationRunning = startTask(genericCoroutines::lerp<engine::Vec3>(
            [this, start](float t) { return engine::lerpUnclamped(start, target(), t); }, transitionDuration, scaleTransition_ac,
            [this](engine::Vec3 scale) { node().setLocalScale(scale); }));
    }));
}

void transform_scaleOnAppear::onStart() {
    // onEnable has usually zeroed the scale by now; target() then falls back to createdScale_.
    originalScale = node().localScale();
    if (!exempt()) node().setLocalScale(engine::Vec3(0.0f));
}

void transform_scaleOnAppear::onDisable() {
    stopTask(animationRunning);
    stopTask(delay_);
}
