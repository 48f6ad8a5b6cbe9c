/*
 * Runs isSoftwareRasteriser over a table of renderer names and prints the name of a row that is
 * judged wrongly.
 */
#include "engine/render/scene/gpu_info.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(GpuInfo, SoftwareRasterisersAreRecognisedByName) {
    struct Case {
        const char* name;
        bool software;
    };
    // Neither "LLVM" nor "ANGLE" settles it: the Radeon row contains the first and is hardware,
    // and the two ANGLE rows differ. An empty name counts as hardware.
    for (const Case c :
         {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true}, Case{"Software Rasterizer (swrast)", true},
          Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false}, Case{"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", false},
          Case{"NVIDIA GeForce GTX 1060/PCIe/SSE2", false}, Case{"", false},
          Case{"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
          Case{"ANGLE (NVIDIA, NVIDIA GeForce RTX 3060 Direct3D11 vs_5_0 ps_5_0, D3D11)", false}})
        EXPECT_EQ(isSoftwareRasteriser(c.name), c.software) << c.name;
}

}  // namespace
}  // namespace engine
