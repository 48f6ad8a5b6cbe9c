/*
 * Box arithmetic in screen pixels, with which the canvas walk narrows its clip, and the inverse
 * mapping from a pixel to a node's units.
 */
#include "engine/ui/ui_walk.h"

#include <algorithm>

namespace engine {

// All four corners are transformed, so a rotated or mirrored node still gets an upright box that
// encloses it.
PixelRect screenBounds(const Rect& rect, const Mat4& toScreen) {
    const Vec2 corners[4] = {rect.min, {rect.max().x, rect.min.y}, rect.max(), {rect.min.x, rect.max().y}};
    Vec2 low(0.0f), high(0.0f);
    for (int i = 0; i < 4; ++i) {
        const Vec2 p(toScreen * glm::vec4(corners[i], 0.0f, 1.0f));
        low = i == 0 ? p : glm::min(low, p);
        high = i == 0 ? p : glm::max(high, p);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

std::optional<PixelRect> intersect(const std::optional<PixelRect>& a, const PixelRect& b) {
    if (!a) return b;
    const float left = std::max(a->x, b.x);
    const float bottom = std::max(a->y, b.y);
    const float right = std::min(a->x + a->width, b.x + b.width);
    const float top = std::min(a->y + a->height, b.y + b.height);
    // Boxes that do not meet give size 0, not none: x 0 to 10 against 20 to 30 leaves width 0 at
    // 20.
    return PixelRect{left, bottom, std::max(right - left, 0.0f), std::max(top - bottom, 0.0f)};
}

bool contains(const PixelRect& rect, Vec2 point) {
    return point.x >= rect.x && point.y >= rect.y && point.x <= rect.x + rect.width && point.y <= rect.y + rect.height;
}

Vec2 screenToNode(const SceneNode& node, Vec2 screen) { return Vec2(glm::inverse(node.localToWorld()) * glm::vec4(screen, 0.0f, 1.0f)); }

}  // namespace engine
