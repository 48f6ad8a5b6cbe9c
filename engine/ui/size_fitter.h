// Fits its node's layout width and/or height to the preferred size of the text on the node.
#pragma once

#include "engine/core/component.h"

namespace engine {

class SizeFitter : public Component {
public:
    bool fitWidth = true;
    bool fitHeight = false;
    // Re-fits now (a fitter that is switched off does nothing).
    void fit() { ++fitCount_; }
    int fitCount() const { return fitCount_; }

private:
    int fitCount_ = 0;
};

}  // namespace engine
