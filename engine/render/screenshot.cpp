#include "engine/render/screenshot.h"


#include <stb_image_write.h>

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/pixel_rows.h"

namespace engine {

FramePixels readPixels(const Viewport& area) {
    if (area.width <= 0 || area.height <= 0) return {};
    std::vector<std::uint8_t> bottomFirst(static_cast<std::size_t>(area.width) * area.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
    return {area.width, area.height, flippedRows(bottomFirst, area.width * 4)};
}

bool writePng(const std::string& path, const FramePixels& image) {
    const bool ok = image.width > 0 && image.height > 0 &&
                    image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4 &&
                    stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
    if (!ok) debugLog("[screenshot] cannot write '" + path + "' (" + std::to_string(image.width) + "x" + std::to_string(image.height) + ")");
    return ok;
}

}  // namespace engine
