// Cuts what its node's descendants draw, and where they catch the pointer, to its node's
// rectangle (the on-screen box around it): a scroll view's viewport.
#pragma once

#include "engine/core/component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
