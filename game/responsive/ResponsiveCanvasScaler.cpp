/*
 * Copies the scaler's values at creation, then on each UpdateUI() writes back the resolution and
 * match chosen for the current class and orientation. A node without a scaler leaves the handle
 * empty, which turns UpdateUI() into a no-op.
 */
#include "game/responsive/ResponsiveCanvasScaler.h"

#include "engine/core/log.h"

bool ResponsiveCanvasScaler::capture() {
    canvasScalerComponent = getComponent<engine::CanvasScaler>();
    if (!canvasScalerComponent) {
        engine::debugLog("<b><color=purple>Responsive:</color> There is not Canvas Scaler in this object</b>");
        return false;
    }
    // Read before UpdateUI() first writes the scaler, so the primary record holds the designed
    // values.
    m_primaryOrientationParameters.referenceResolution = canvasScalerComponent->referenceResolution;
    m_primaryOrientationParameters.match = canvasScalerComponent->match;
    return true;
}

void ResponsiveCanvasScaler::UpdateUI() {
    if (!canvasScalerComponent) return;
    chooseRecord();
    using P = NewParameters;
    AdjustReferenceResolution(value(&P::changeResolutionReferences, &P::referenceResolution));
    AdjustMatch(value(&P::changeMatch, &P::match));
}
