// The frame just drawn, read back for checking.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/viewport.h"

namespace testing_support {

struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // top row first

    // The pixel at (x, y) counted from the bottom-left, as GL and the camera count.
    glm::ivec4 at(int x, int y) const;
};

FramePixels readFrame(const engine::Viewport& viewport);

}  // namespace testing_support
