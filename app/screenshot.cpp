/*
 * Reads the drawn pixels back from the viewport and writes them as a PNG; only success is logged
 * here.
 */
#include "app/screenshot.h"

#include "engine/core/log.h"
#include "engine/render/screenshot.h"

bool saveScreenshot(const std::string& file, const engine::Viewport& viewport) {
    const bool written = engine::writePng(file, engine::readPixels(viewport));
    if (written) engine::debugLog("[app] screenshot saved to " + file);
    return written;
}
