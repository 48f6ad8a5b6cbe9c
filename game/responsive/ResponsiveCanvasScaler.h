// Re-tunes a canvas's scaler per screen class and orientation: the reference resolution and
// the match between following the width and the height (landscape layouts follow the height).
#pragma once

#include "engine/ui/canvas.h"
#include "game/responsive/ResponsiveMember.h"

struct ResponsiveCanvasScalerParameters {
    bool changeResolutionReferences = false;
    engine::Vec2 referenceResolution{0.0f};
    bool changeMatch = false;
    float match = 0.0f;
};

class ResponsiveCanvasScaler : public ResponsiveMember<ResponsiveCanvasScalerParameters> {
public:
    engine::Handle<engine::CanvasScaler> canvasScalerComponent;

    void UpdateUI() override;
    void AdjustReferenceResolution(engine::Vec2 resolution) { canvasScalerComponent->referenceResolution = resolution; }
    void AdjustMatch(float match) { canvasScalerComponent->match = match; }

protected:
    bool capture() override;
};
