/*
 * Reads a rectangle of the framebuffer into top-first RGBA rows and saves such an image as a PNG.
 * The picture is encoded wholly in memory before the file is opened, so a failed encoding leaves
 * an existing file untouched.
 */
#include "engine/render/screenshot.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <stb_image_write.h>

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/pixel_rows.h"

namespace engine {

FramePixels readPixels(const Viewport& area) {
    if (area.width <= 0 || area.height <= 0) return {};
    std::vector<std::uint8_t> bottomFirst(static_cast<std::size_t>(area.width) * area.height * 4);
    // Alignment 1 means no padding between rows. With 8, a row of 3 pixels would take 16 bytes
    // instead of 12, and several rows would overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
    return {area.width, area.height, flippedRows(bottomFirst, area.width * 4)};
}

namespace {

// The encoder's write callback: context is the vector given to stbi_write_png_to_func, and each
// chunk goes on its end.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), begin, begin + size);
}

// The whole file, checked to the close: a full disk often only shows when the buffer is
// flushed. A half-written file is removed, so no empty picture looks like a shot.
bool writeWhole(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& why) {
    // Cleared so that an error left by an earlier call is not reported as this one's reason.
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (out) out.close();
    if (out) return true;
    why = errno != 0 ? std::strerror(errno) : "write failed";
    std::error_code ignored;
    // Only a regular file is removed, never a device or directory named by the path; the
    // error_code overloads keep a failure here from throwing.
    if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
    return false;
}

}  // namespace

bool writePng(const std::string& path, const FramePixels& image) {
    std::vector<std::uint8_t> bytes;
    std::string why = "nothing was drawn";
    // The encoder reads width * height * 4 bytes through a bare pointer, so the size is checked
    // first: a 2x2 image must hold exactly 16.
    const bool encoded = image.width > 0 && image.height > 0 &&
                         image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4 &&
                         stbi_write_png_to_func(appendBytes, &bytes, image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
    const bool ok = encoded && writeWhole(path, bytes, why);
    if (!ok)
        debugLog("<color=red>[screenshot] cannot write '" + path + "' (" + std::to_string(image.width) + "x" +
                 std::to_string(image.height) + "): " + why + "</color>");
    return ok;
}

}  // namespace engine
