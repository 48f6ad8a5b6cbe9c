// A picture for UI images, with the borders that nine-slicing keeps unstretched.
//
// A sprite made from pixels needs no GL: its texture is created the first time a frame that
// draws it is uploaded (UiRenderer::uploadTextures), so UI code and tests run headless.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

// Pixels of the sprite that stay at their size when it is sliced.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
};

class Sprite {
public:
    // width * height RGBA pixels, top row first, straight alpha. Null for a size of 0 or
    // fewer bytes than the size needs.
    static std::shared_ptr<Sprite> fromPixels(int width, int height, std::vector<std::uint8_t> rgba, SpriteBorder border = {});
    // A texture that is already on the GPU (a loaded picture). Null for an invalid texture.
    static std::shared_ptr<Sprite> fromTexture(Texture texture, SpriteBorder border = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const SpriteBorder& border() const { return border_; }
    // Sprite pixels per UI unit: 2 draws a sprite made for a high-density screen at half size.
    float pixelsPerUnit = 1.0f;

    // The pixels given, until they are uploaded.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Its address never changes; it turns valid once uploaded.
    const Texture& texture() const { return texture_; }
    bool needsUpload() const { return !texture_.valid() && !pixels_.empty(); }
    // Needs the current GL context.
    void upload();

private:
    Sprite(int width, int height, SpriteBorder border) : width_(width), height_(height), border_(border) {}

    int width_;
    int height_;
    SpriteBorder border_;
    std::vector<std::uint8_t> pixels_;
    Texture texture_;
};

}  // namespace engine
