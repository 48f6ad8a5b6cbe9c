// Which GPU driver draws: some choices (multisampling) only pay off on real graphics hardware.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// GL_RENDERER of the current context ("llvmpipe (LLVM 15.0.6, 256 bits)"); empty without one.
// In the browser, the driver under WebGL where the browser tells it.
std::string graphicsRendererName();

// The driver's name where it can be had without opening the game's window (the browser: a
// scratch canvas); nothing on the desktop, which opens a hidden window to ask instead.
std::optional<std::string> graphicsRendererNameWithoutWindow();

// True for CPU rasterisers (Mesa's llvmpipe, softpipe, swrast; SwiftShader under a browser's
// WebGL), where every extra sample per pixel costs frame time directly.
bool isSoftwareRasteriser(std::string_view rendererName);

}  // namespace engine
