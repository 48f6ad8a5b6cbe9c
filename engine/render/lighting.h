// The scene's light: one directional light plus a uniform ambient term. Colours are sRGB.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Lighting {
    // The way the light travels, in world space: down, into the scene and a little to the left,
    // so fronts and tops facing the default camera are lit.
    glm::vec3 direction = glm::normalize(glm::vec3(-0.32f, -0.77f, 0.56f));
    glm::vec3 colour{1.0f, 0.96f, 0.84f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.55f, 0.57f, 0.62f};
};

}  // namespace engine
