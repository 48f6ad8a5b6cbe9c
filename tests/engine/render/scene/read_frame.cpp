/*
 * Reads a viewport back through the engine and looks up single pixels in the copy.
 */
#include "tests/engine/render/scene/read_frame.h"

#include "engine/render/screenshot.h"

namespace testing_support {

glm::ivec4 FramePixels::at(int x, int y) const {
    // Outside the frame each channel is -1, a value no stored byte can have.
    if (x < 0 || y < 0 || x >= width || y >= height) return glm::ivec4(-1);
    // Rows are stored from the top, so y is flipped: at height 960, y = 0 is row 959.
    const std::size_t row = static_cast<std::size_t>(height - 1 - y);
    const std::uint8_t* p = &rgba[(row * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

FramePixels readFrame(const engine::Viewport& viewport) {
    engine::FramePixels image = engine::readPixels(viewport);
    return {image.width, image.height, std::move(image.rgba)};
}

}  // namespace testing_support
