/*
 * Gives the crown's top edge and texture coordinates; valleys fall on whole fifths of a turn and
 * tips halfway between.
 */
#include "content/tools/models/crown_layout.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace content {

float crownTopAt(float angle) {
    const float t = angle / glm::two_pi<float>() * static_cast<float>(kCrownPoints);
    const float tri = 1.0f - std::abs(2.0f * (t - std::floor(t)) - 1.0f);
    // The power slims the points: halfway up the triangle wave the edge is at about 0.073, not
    // 0.1.
    return kCrownValley + (kCrownPeak - kCrownValley) * std::pow(tri, 1.6f);
}

float crownPointAngle(int k) { return glm::two_pi<float>() * (static_cast<float>(k) + 0.5f) / static_cast<float>(kCrownPoints); }

// u runs from 0 to 5 over a full turn.
glm::vec2 crownBandUv(float turn, float height) { return {turn * static_cast<float>(kCrownPoints), (1.0f - height) * kCrownBandShare}; }

glm::vec2 crownPatchUv(CrownPatch patch) {
    return {(static_cast<float>(static_cast<int>(patch)) + 0.5f) / static_cast<float>(kCrownPatchCount),
            kCrownBandShare + (1.0f - kCrownBandShare) * 0.5f};
}

}  // namespace content
