// Saving the frame just drawn (after drawing, before the buffers swap) as a PNG.
#pragma once

#include <string>

#include "engine/render/viewport.h"

// False, with a log line, when the file cannot be written.
bool saveScreenshot(const std::string& file, const engine::Viewport& viewport);
