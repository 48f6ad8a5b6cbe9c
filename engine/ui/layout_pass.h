// The layout pass: size fitters and layout groups of a UI tree re-applied, every width
// first and then every height (so text wraps at the widths just set), parents before their
// children. UiSystem runs it for every canvas each frame; run it yourself to read settled
// sizes straight after a change.
#pragma once

#include "engine/core/node.h"

namespace engine {

void updateLayout(SceneNode& root);

}  // namespace engine
