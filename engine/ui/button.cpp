/*
 * Raises the press and click events, asking isInteractable() anew for each, so disabling mid-press
 * suppresses the click.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::pointerDown(const PointerInfo& pointer) {
    Selectable::pointerDown(pointer);
    if (isInteractable()) onPressDown.raise();
}

void Button::pointerClick(const PointerInfo&) {
    if (isInteractable()) onClick.raise();
}

}  // namespace engine
