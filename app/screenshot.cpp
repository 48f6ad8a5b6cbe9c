#include "app/screenshot.h"

#include "engine/core/log.h"
#include "engine/render/screenshot.h"

bool ScreenshotRequest::take(const engine::Viewport& viewport) {
    taken_ = true;
    const bool written = engine::writePng(file_, engine::readPixels(viewport));
    if (written) engine::debugLog("[app] screenshot saved to " + file_);
    return written;
}
