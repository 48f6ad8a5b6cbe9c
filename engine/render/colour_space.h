// sRGB <-> linear conversion of colour values on the CPU (the GPU does textures itself).
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

glm::vec3 srgbToLinear(const glm::vec3& srgb);
// Alpha is not a colour: it passes through unchanged.
inline glm::vec4 srgbToLinear(const glm::vec4& srgb) { return {srgbToLinear(glm::vec3(srgb)), srgb.a}; }

}  // namespace engine
