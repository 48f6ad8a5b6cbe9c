// Reading back what was drawn, and saving it as a PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/viewport.h"

namespace engine {

// 8-bit RGBA pixels, top row first (as in image files).
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The pixels of a rectangle of the frame being drawn: call after Renderer::endFrame() and
// before Window::swapBuffers(). Needs the current GL context.
FramePixels readPixels(const Viewport& area);

// Logs and returns false when the file cannot be written or the image is empty.
bool writePng(const std::string& path, const FramePixels& image);

}  // namespace engine
