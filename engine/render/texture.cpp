/*
 * Turns RGBA pixels, from memory or decoded from an image file, into GL textures and replaces
 * their contents later. load() decodes and hands over to create(), which checks the size and
 * allocates fixed storage; create(), update() and updateRows() all send their pixels through
 * upload(), which flips the rows to GL's bottom-first order. An id_ of 0 marks an invalid texture,
 * the result of each failed load or create. Uploading leaves no 2D texture bound on the active
 * texture unit, so callers must bind again before drawing.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include <stb_image.h>

#include "engine/core/log.h"
#include "engine/render/gl.h"

namespace engine {
namespace {

// Counts the halvings of the longer side down to 1, plus the full-size level: 800x600 goes 800,
// 400, 200, 100, 50, 25, 12, 6, 3, 1, which is 10 levels.
GLsizei mipLevelCount(int width, int height) {
    GLsizei levels = 1;
    for (int size = std::max(width, height); size > 1; size /= 2) ++levels;
    return levels;
}

}  // namespace

Texture Texture::load(const std::string& path, const TextureSettings& settings) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument asks for four channels whatever the file has, so the byte count below is
    // always width * height * 4; channels receives the file's own count.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        debugLog("[texture] cannot load '" + path + "': " + stbi_failure_reason());
        return {};
    }
    Texture texture = create(width, height, {pixels, static_cast<std::size_t>(width) * height * 4}, settings);
    // GL has copied the pixels by the time create() returns, and they are freed here whether it
    // succeeded or not.
    stbi_image_free(pixels);
    return texture;
}

Texture Texture::create(int width, int height, std::span<const std::uint8_t> rgba, const TextureSettings& settings) {
    // The sign checks come first, so no negative size reaches the cast, and the cast keeps the
    // product from being computed in int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        debugLog("[texture] cannot create a " + std::to_string(width) + "x" + std::to_string(height) + " texture from " +
                 std::to_string(rgba.size()) + " bytes");
        return {};
    }
    GLint maximumSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maximumSize);
    if (width > maximumSize || height > maximumSize) {
        debugLog("[texture] cannot create a " + std::to_string(width) + "x" + std::to_string(height) + " texture: this GPU allows " +
                 std::to_string(maximumSize) + " pixels per side");
        return {};
    }
    Texture texture;
    texture.width_ = width;
    texture.height_ = height;
    texture.srgb_ = settings.srgb;
    texture.mipmaps_ = settings.mipmaps;
    GLuint id = 0;
    glGenTextures(1, &id);
    texture.id_ = id;
    glBindTexture(GL_TEXTURE_2D, id);
    // This storage is immutable: size, format and level count are fixed from here on, so later
    // changes can only replace pixels.
    glTexStorage2D(GL_TEXTURE_2D, settings.mipmaps ? mipLevelCount(width, height) : 1, settings.srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, width,
                   height);
    const GLint wrap = settings.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, settings.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    texture.upload(0, rgba);
    return texture;
}

bool Texture::update(std::span<const std::uint8_t> rgba) {
    if (!valid() || rgba.size() != static_cast<std::size_t>(width_) * height_ * 4) {
        debugLog("[texture] cannot update a " + std::to_string(width_) + "x" + std::to_string(height_) + " texture from " +
                 std::to_string(rgba.size()) + " bytes");
        return false;
    }
    upload(0, rgba);
    return true;
}

bool Texture::updateRows(int top, std::span<const std::uint8_t> rgba) {
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    // An invalid texture can have width 0, hence the guard against dividing by it. The division
    // rounds down, so a partial row shows up in the next check: at width 256 a row is 1024 bytes,
    // and 3000 bytes give 2 rows, whose 2048 bytes do not match.
    const std::size_t rows = rowBytes ? rgba.size() / rowBytes : 0;
    if (!valid() || top < 0 || rgba.size() != rows * rowBytes || top + static_cast<int>(rows) > height_) {
        debugLog("[texture] cannot update rows from " + std::to_string(top) + " of a " + std::to_string(width_) + "x" +
                 std::to_string(height_) + " texture with " + std::to_string(rgba.size()) + " bytes");
        return false;
    }
    upload(top, rgba);
    return true;
}

void Texture::upload(int firstRow, std::span<const std::uint8_t> rgba) const {
    // GL's first row is t = 0, the bottom of the picture. The rows go up in bands, each flipped
    // through a buffer on the stack, so no flipped copy of the whole picture is made; a row too
    // wide for the buffer goes up alone, being its own flip.
    constexpr std::size_t kBandBytes = 64 * 1024;
    std::array<std::uint8_t, kBandBytes> band;
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    // At width 256 a band holds 64 rows. Above 16384 pixels a row exceeds the buffer and the
    // division gives 0; the max makes that 1, without which the loop would never advance.
    const int bandRows = std::max(1, static_cast<int>(kBandBytes / rowBytes));
    const int rowCount = static_cast<int>(rgba.size() / rowBytes);
    glBindTexture(GL_TEXTURE_2D, id_);
    // The rows are tightly packed. This is context state and stays at 1 after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int at = 0; at < rowCount; at += bandRows) {
        const int rows = std::min(bandRows, rowCount - at);
        const int top = firstRow + at;
        const std::uint8_t* pixels = rgba.data() + static_cast<std::size_t>(at) * rowBytes;
        // A single row is sent straight from the caller's memory, so the buffer is never asked to
        // hold a row that does not fit.
        if (rows > 1) {
            for (int r = 0; r < rows; ++r)
                std::copy_n(pixels + static_cast<std::size_t>(r) * rowBytes, rowBytes,
                            band.data() + static_cast<std::size_t>(rows - 1 - r) * rowBytes);
            pixels = band.data();
        }
        // Converts a row counted from the top to GL's count from the bottom. With height 100, top
        // 10 and 20 rows, y is 70: picture row 29 lands on GL row 70 and picture row 10 on GL row
        // 89.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, height_ - top - rows, width_, rows, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    // Runs once after all bands, and rebuilds the whole mip chain even when only a few rows
    // changed.
    if (mipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

Texture::~Texture() {
    // Invalid and moved-from textures make no GL call here, so they can be destroyed without a
    // context.
    if (id_ != 0) {
        const GLuint id = id_;
        glDeleteTextures(1, &id);
    }
}

// Only the id is cleared in other: it keeps its old size but is no longer valid().
Texture::Texture(Texture&& other) noexcept
    : id_(std::exchange(other.id_, 0)), width_(other.width_), height_(other.height_), srgb_(other.srgb_), mipmaps_(other.mipmaps_) {}

// Swapping hands the old texture to other, whose destructor deletes it.
Texture& Texture::operator=(Texture&& other) noexcept {
    std::swap(id_, other.id_);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(srgb_, other.srgb_);
    std::swap(mipmaps_, other.mipmaps_);
    return *this;
}

}  // namespace engine
