// A UI group: alpha that multiplies down the tree, and the interactable and blocks-input flags
// that decide whether the widgets below it react to the pointer.
//
//   alpha           multiplies the alpha of everything drawn on its node and below (0 hides)
//   interactable    off: the widgets on its node and below show their disabled look and
//                   ignore the pointer, but still stop it from reaching what lies under them
//   blocksInput     off: nothing on its node or below is hit by the pointer, which goes
//                   through to whatever lies under it
// A group switched off (setEnabled(false)) has no effect.
#pragma once

#include "engine/core/component.h"

namespace engine {

class UiGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void setAlpha(float alpha) { alpha_ = alpha; }
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    bool blocksInput() const { return blocksInput_; }
    void setBlocksInput(bool blocks) { blocksInput_ = blocks; }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksInput_ = true;
};

}  // namespace engine
