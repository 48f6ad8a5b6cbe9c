/*
 * Converts between Image and compressed picture bytes with the stb libraries, and moves those
 * bytes to and from disk. Reading passes the bytes through a signature test, a size cap and a
 * header probe before a pixel is decoded. Writing encodes the whole picture in memory first and
 * opens the file only when that gave some bytes. Failures come back as an empty result or false,
 * and no state is kept between calls.
 */
#include "engine/assets/png_io.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "engine/assets/asset_log.h"
#include "engine/assets/file_bytes.h"

namespace engine {
namespace {

constexpr std::string_view kTag = "PNG";
constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The browser's content ships opaque textures as baseline JPEG, which stb_image also reads.
constexpr std::array<std::uint8_t, 3> kJpegSignature{0xFF, 0xD8, 0xFF};

// stb calls this with the encoder's output; `context` is the vector whose address encodePng
// passed. Appending keeps the result right even if the output comes in several pieces.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), begin, begin + size);
}

Image refuse(std::string_view source, std::string_view why) {
    logAssetFailure(kTag, std::string(source) + ": " + std::string(why));
    return {};
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Image& image) {
    std::vector<std::uint8_t> out;
    if (image.empty()) {
        return out;
    }
    // The last argument is the distance between rows in bytes, without padding: a 3x2 picture has
    // rows of 12 bytes and 24 bytes in all.
    if (stbi_write_png_to_func(appendBytes, &out, image.width, image.height, 4, image.pixels.data(), image.width * 4) == 0) {
        logAssetFailure(kTag, "encoding failed");
        // Drops whatever was already appended, because writePng takes an empty result as the sign
        // of failure.
        out.clear();
    }
    return out;
}

Image decodePng(std::span<const std::uint8_t> bytes, std::string_view source) {
    // The length is compared first so that memcmp does not read past the end of a short or empty
    // input.
    const auto startsWith = [&](std::span<const std::uint8_t> signature) {
        return bytes.size() >= signature.size() && std::memcmp(bytes.data(), signature.data(), signature.size()) == 0;
    };
    if (!startsWith(kSignature) && !startsWith(kJpegSignature)) {
        return refuse(source, "not a PNG or JPEG file");
    }
    if (bytes.size() > kMaxPngBytes) {
        return refuse(source, "file too large");
    }
    // Exact, because the cap above (67108864 bytes) is far below the largest int.
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // The header is checked before decoding so a forged size cannot make us allocate gigabytes.
    if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) == 0) {
        return refuse(source, stbi_failure_reason());
    }
    if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide) {
        return refuse(source, "size " + std::to_string(width) + "x" + std::to_string(height) + " out of range");
    }
    // The final 4 asks stb for RGBA whatever the file holds. The buffer belongs to stb's
    // allocator, so the pointer carries stbi_image_free as its deleter.
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4),
                                                                 stbi_image_free);
    if (!decoded) {
        return refuse(source, stbi_failure_reason());
    }
    Image image(width, height);
    // The byte count comes from the destination, so this relies on Image(width, height) holding no
    // more than the width * height * 4 bytes stb returned.
    std::memcpy(image.pixels.data(), decoded.get(), image.pixels.size());
    return image;
}

bool writePng(const std::filesystem::path& path, const Image& image) {
    const std::vector<std::uint8_t> bytes = encodePng(image);
    if (bytes.empty()) {
        logAssetFailure(kTag, "nothing to write to " + path.string());
        return false;
    }
    return writeFileBytes(path, bytes, kTag);
}

Image readPng(const std::filesystem::path& path) {
    const auto bytes = readFileBytes(path, kMaxPngBytes, kTag);
    if (!bytes) {
        return {};
    }
    return decodePng(*bytes, path.string());
}

}  // namespace engine
