/*
 * Allocates zeroed RGBA pixels and computes where a pixel's bytes start.
 */
#include "engine/assets/image.h"

#include <cassert>

namespace engine {

Image::Image(int w, int h) : width(w), height(h) {
    assert(w >= 1 && h >= 1 && w <= kMaxImageSide && h <= kMaxImageSide);
    pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u, 0);
}

std::size_t Image::offsetOf(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < width && y < height);
    // In a picture 10 wide, pixel (3, 2) starts at (2 * 10 + 3) * 4 = 92.
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4u;
}

}  // namespace engine
