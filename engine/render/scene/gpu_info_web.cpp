#include "engine/render/scene/gpu_info.h"

#include <cstdlib>

#include <emscripten.h>

namespace engine {
namespace {

// WebGL names itself "WebKit WebGL"; the driver underneath is told only through the debug
// extension, which Chromium offers ("ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device ...").
// JavaScript, which clang-format would rewrite as C++:
// clang-format off
EM_JS(char*, webglRendererName, (int scratch), {
    var gl = scratch ? document.createElement("canvas").getContext("webgl2") : GLctx;
    if (!gl) return 0;
    var info = gl.getExtension("WEBGL_debug_renderer_info");
    var name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
    if (scratch) { var lose = gl.getExtension("WEBGL_lose_context"); if (lose) lose.loseContext(); }
    return stringToNewUTF8(String(name || ""));
});
// clang-format on

std::string takeName(char* name) {
    if (!name) return {};
    std::string copy(name);
    std::free(name);
    return copy;
}

}  // namespace

std::string graphicsRendererName() { return takeName(webglRendererName(0)); }

// The page's canvas keeps the first context made on it, multisampled or not, so the driver is
// asked through a scratch canvas of its own.
std::optional<std::string> graphicsRendererNameWithoutWindow() { return takeName(webglRendererName(1)); }

}  // namespace engine
