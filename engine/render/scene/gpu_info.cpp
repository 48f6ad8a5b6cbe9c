#include "engine/render/scene/gpu_info.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/render/gl.h"

namespace engine {

std::string graphicsRendererName() {
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

bool isSoftwareRasteriser(std::string_view rendererName) {
    std::string lower(rendererName);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 3> kSoftware{"llvmpipe", "softpipe", "swrast"};
    return std::any_of(kSoftware.begin(), kSoftware.end(), [&](std::string_view s) { return lower.find(s) != std::string::npos; });
}

}  // namespace engine
