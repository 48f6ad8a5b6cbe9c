// Which GPU driver draws: some choices (multisampling) only pay off on real graphics hardware.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// GL_RENDERER of the current context ("llvmpipe (LLVM 15.0.6, 256 bits)"); empty without one.
std::string graphicsRendererName();

// True for Mesa's CPU rasterisers (llvmpipe, softpipe, swrast), where every extra sample per
// pixel costs frame time directly.
bool isSoftwareRasteriser(std::string_view rendererName);

}  // namespace engine
