/*
 * Nudges a scrollbar by a fixed step according to the sign of the wheel axis.
 */
#include "game/ui/motion/scrollbarWheel.h"

#include "engine/core/engine.h"
#include "engine/platform/input.h"

namespace {
constexpr float kStep = 0.05f;
}

void scrollbarWheel::onUpdate() {
    const engine::Input* input = engine().service<engine::Input>();
    engine::ScrollBar* bar = scrollbarScript.get();
    if (!input || !bar) return;
    const float wheel = input->axis(engine::Input::scrollWheelAxis);
    // From 0.50, one turned frame gives 0.55 or 0.45.
    if (wheel > 0.0f) bar->setValue(bar->value() + kStep);
    else if (wheel < 0.0f) bar->setValue(bar->value() - kStep);
}
