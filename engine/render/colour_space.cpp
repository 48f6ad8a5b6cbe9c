/*
 * Converts sRGB to linear per channel with the standard's piecewise curve: a straight segment near
 * black, a power above.
 */
#include "engine/render/colour_space.h"

#include <cmath>

namespace engine {
namespace {

float channelToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

}  // namespace

glm::vec3 srgbToLinear(const glm::vec3& srgb) { return {channelToLinear(srgb.r), channelToLinear(srgb.g), channelToLinear(srgb.b)}; }

}  // namespace engine
