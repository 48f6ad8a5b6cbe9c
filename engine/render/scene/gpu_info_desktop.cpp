/*
 * Asks the current GL context for its renderer string; a null reply becomes an empty string, since
 * std::string cannot be built from null.
 */
#include "engine/render/scene/gpu_info.h"

#include "engine/render/gl.h"

namespace engine {

std::string graphicsRendererName() {
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

std::optional<std::string> graphicsRendererNameWithoutWindow() { return std::nullopt; }

}  // namespace engine
