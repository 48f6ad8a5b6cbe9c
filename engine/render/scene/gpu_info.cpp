/*
 * Lower-cases the driver name and looks for known CPU rasterisers anywhere in it, so "llvmpipe
 * (LLVM 15.0.6, 256 bits)" matches; an empty name gives false.
 */
#include "engine/render/scene/gpu_info.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

bool isSoftwareRasteriser(std::string_view rendererName) {
    std::string lower(rendererName);
    // tolower is undefined for most negative values, which a plain char may hold, hence the
    // unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 4> kSoftware{"llvmpipe", "softpipe", "swrast", "swiftshader"};
    return std::any_of(kSoftware.begin(), kSoftware.end(), [&](std::string_view s) { return lower.find(s) != std::string::npos; });
}

}  // namespace engine
