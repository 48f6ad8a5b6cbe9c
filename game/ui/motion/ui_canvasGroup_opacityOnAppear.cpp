/*
 * Fades a UI group or, failing that, a graphic from transparent to its remembered opacity. A show
 * first hides the node, then waits for its place in the list, then runs the tween; both tasks are
 * stopped by a hide or by the next show.
 */
#include "game/ui/motion/ui_canvasGroup_opacityOnAppear.h"

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_group.h"
#include "game/ui/genericCoroutines.h"

void ui_canvasGroup_opacityOnAppear::onEnable() {
    stopTask(animationRunning);
    stopTask(delay_);
    engine::UiGroup* group = getComponent<engine::UiGroup>();
    engine::Graphic* graphic = group ? nullptr : getComponent<engine::Graphic>();
    if (!group && !graphic) return;
    // Must be read before the alpha is set to 0 below, and only once: a later show may find the
    // alpha of an interrupted fade.
    if (firstTime) {
        if (group) originalAlpha = group->alpha();
        else originalColor = graphic->colour();
        firstTime = false;
    }
    if (group) group->setAlpha(0.0f);
    else graphic->setColour({originalColor.r, originalColor.g, originalColor.b, 0.0f});

    // With 0.1 seconds between objects, the sibling at index 3 starts after 0.3 seconds.
    const float delay = isAlist ? timeBetweenObjects * static_cast<float>(node().siblingIndex()) : 0.0f;
    const bool fadesGroup = group != nullptr;
    delay_ = startTask(genericCoroutines::waitForAction(delay, [this, fadesGroup] {
        const float to = fadesGroup ? originalAlpha : originalColor.a;
        animationRunning = startTask(genericCoroutines::lerp<float>(
            genericCoroutines::between(0.0f, to), transitionDuration, animationTransition_ac, [this, fadesGroup](float alpha) {
                if (fadesGroup) {
                    // Looked up again at each step, so a component removed during the fade is
                    // skipped.
                    if (auto* g = getComponent<engine::UiGroup>()) g->setAlpha(alpha);
                } else if (auto* gr = getComponent<engine::Graphic>()) {
                    gr->setColour({originalColor.r, originalColor.g, originalColor.b, alpha});
                }
            }));
    }));
}

void ui_canvasGroup_opacityOnAppear::onDisable() {
    stopTask(animationRunning);
    stopTask(delay_);
}
