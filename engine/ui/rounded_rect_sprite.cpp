#include "engine/ui/rounded_rect_sprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace engine {
namespace {

// Signed distance from p to the edge of a rounded box centred at the origin (negative inside).
float roundedBoxDistance(glm::vec2 p, glm::vec2 halfSize, float radius) {
    const glm::vec2 q = glm::abs(p) - (halfSize - glm::vec2(radius));
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float edgeCoverage(float distance, float softness) { return std::clamp(0.5f - distance / softness, 0.0f, 1.0f); }

}  // namespace

std::shared_ptr<Sprite> makeRoundedRectSprite(const RoundedRectShape& shape) {
    const int radius = std::max(shape.radius, 0);
    const float softness = std::max(shape.softness, 1.0f);
    const int margin = static_cast<int>(std::ceil(softness * 0.5f));
    // The borders hold the corners and the whole width of an outline; the two pixels between
    // them are what the slicing stretches.
    const int kept = std::max(radius, static_cast<int>(std::ceil(shape.outlineWidth))) + margin + 1;
    const int side = 2 * kept + 2;
    const glm::vec2 half(static_cast<float>(side) * 0.5f - static_cast<float>(margin));
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * side * 4, 255);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f - static_cast<float>(side) * 0.5f,
                              static_cast<float>(y) + 0.5f - static_cast<float>(side) * 0.5f);
            const float d = roundedBoxDistance(p, half, static_cast<float>(radius));
            float coverage = edgeCoverage(d, softness);
            if (shape.outlineWidth > 0.0f) coverage *= edgeCoverage(-(d + shape.outlineWidth), softness);
            rgba[(static_cast<std::size_t>(y) * side + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    const auto border = static_cast<float>(kept);
    return Sprite::fromPixels(side, side, std::move(rgba), {border, border, border, border});
}

}  // namespace engine
