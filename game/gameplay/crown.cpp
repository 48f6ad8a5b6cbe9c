#include "game/gameplay/crown.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/node.h"

void crown::onUpdate() {
    const float degrees = kDegreesPerSecond * engine().time().deltaTime();
    // About its own downward axis: a turn applied in the node's local frame.
    engine::SceneNode& self = node();
    self.setLocalRotation(self.localRotation() * glm::angleAxis(glm::radians(degrees), engine::Vec3(0.0f, -1.0f, 0.0f)));
}
