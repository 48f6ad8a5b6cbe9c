// Offscreen colour and depth that hold a frame's settled opaque meshes (still_draws.h) between
// frames, copied into the default framebuffer with a blit. A blit can only write depth of
// the same format and cannot write into a multisampled framebuffer, so the layer matches the
// default framebuffer's depth format and stays off (available() false) where it is
// multisampled or its format is one it cannot match. Needs the current GL context for its
// whole life; move-only.
#pragma once

#include <cstdint>

#include <glm/vec4.hpp>

#include "engine/render/viewport.h"

namespace engine {

class StillLayer {
public:
    // Reads the default framebuffer's format: create it while that is bound.
    static StillLayer create();

    StillLayer() = default;
    ~StillLayer();
    StillLayer(StillLayer&& other) noexcept;
    StillLayer& operator=(StillLayer&& other) noexcept;
    StillLayer(const StillLayer&) = delete;
    StillLayer& operator=(const StillLayer&) = delete;

    bool available() const { return depthFormat_ != 0; }

    // Draws go into the layer, sized to the viewport and cleared, until endDrawing(), which
    // binds the default framebuffer and that viewport again. False, and the layer off for good
    // (logged), when the GL cannot make buffers of that size.
    bool beginDrawing(const Viewport& viewport, const glm::vec4& clearColour);
    void endDrawing(const Viewport& viewport);
    // Into the viewport of the default framebuffer. False, and the layer off for good (logged),
    // when the GL refuses the copy.
    bool copyToScreen(const Viewport& viewport);

private:
    void swap(StillLayer& other) noexcept;

    std::uint32_t depthFormat_ = 0;  // 0: off
    std::uint32_t colourFormat_ = 0;
    std::uint32_t framebuffer_ = 0;
    std::uint32_t colour_ = 0;  // renderbuffers
    std::uint32_t depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
