/*
 * Supplies the state tint; the white fallback leaves colours unchanged when multiplied.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/selectable.h"

namespace engine {

glm::vec4 Graphic::tint() const { return tinter_ ? tinter_->stateTint() : glm::vec4(1.0f); }

}  // namespace engine
