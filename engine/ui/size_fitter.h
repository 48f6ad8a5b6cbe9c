// Fits its node's layout width and/or height to the preferred size of what the node holds
// (its text label, or its layout group's children), at every layout pass while enabled.
// Switched off, the rectangle keeps the size it has.
#pragma once

#include "engine/core/component.h"

namespace engine {

class SizeFitter : public Component {
public:
    SizeFitter() { markTakesPartInLayout(); }

    bool fitWidth = true;
    bool fitHeight = false;
    // Re-fits now, width first (a fitter that is switched off does nothing).
    void fit();
    // How many times fit() has re-fitted, so callers' tests can see that they asked for it.
    int fitCount() const { return fitCount_; }

    // One axis of the fit (0 across, 1 up), as the layout pass runs it.
    void fitAxis(int axis);

private:
    int fitCount_ = 0;
};

}  // namespace engine
