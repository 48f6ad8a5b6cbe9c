// The wall's fixed placement in the kitchen, as the wall controller builds it (local to a parent
// at the origin): the wall model must come out standing behind the table.
#pragma once

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/math.h"

inline glm::mat4 wallTransform() {
    const glm::vec3 position(-0.185142f, 74.5f, 1.6f);
    const glm::vec3 eulerDegrees(-270.0f, 0.0f, -180.0f);
    const float scale = 15.7933f;
    return glm::scale(glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(engine::eulerDegrees(eulerDegrees)), glm::vec3(scale));
}
