// PNG pictures to and from memory and files. Decoding treats its input as untrusted: anything
// that is not a well-formed PNG within the size limits yields an empty Image and a "PNG:" line.
// Decoding also reads JPEG, the browser build's format for opaque textures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "engine/assets/image.h"

namespace engine {

// Largest PNG file accepted for decoding.
inline constexpr std::size_t kMaxPngBytes = 64u << 20;

// Encoded bytes of the picture, always RGBA; empty for an empty picture. The same picture
// always gives the same bytes.
std::vector<std::uint8_t> encodePng(const Image& image);

// Any PNG colour type (or a JPEG) is converted to RGBA. `source` names the input in the log line.
Image decodePng(std::span<const std::uint8_t> bytes, std::string_view source = "memory");

bool writePng(const std::filesystem::path& path, const Image& image);
Image readPng(const std::filesystem::path& path);

}  // namespace engine
