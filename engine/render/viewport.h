// A rectangle of the framebuffer in pixels, origin at its bottom-left corner.
#pragma once

namespace engine {

struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
    bool operator==(const Viewport&) const = default;
};

}  // namespace engine
