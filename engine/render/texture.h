// A 2D texture on the GPU. Needs a current GL context to create and destroy.
//
// Colour textures are sRGB (the GPU decodes them to linear when sampling); data that is not a
// colour (masks, lookup tables) should be loaded with srgb = false. Texture coordinate (0, 0)
// is the bottom-left corner of the picture, and pixel rows are given top row first, as image
// files store them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {

enum class TextureWrap : std::uint8_t { Repeat, Clamp };

struct TextureSettings {
    bool srgb = true;
    bool mipmaps = true;
    TextureWrap wrap = TextureWrap::Repeat;  // Repeat for tiling; Clamp for UI sprites
};

class Texture {
public:
    // PNG (or any format stb_image reads). Logs and returns an invalid texture on failure.
    static Texture load(const std::string& path, const TextureSettings& settings = {});
    // width * height RGBA pixels, 8 bits per channel, straight alpha.
    static Texture create(int width, int height, std::span<const std::uint8_t> rgba, const TextureSettings& settings = {});

    // Replaces every pixel (same size, rows top first), e.g. a glyph atlas that grew; cheaper
    // than creating a new texture. Logs and returns false on a size mismatch.
    bool update(std::span<const std::uint8_t> rgba);
    // Replaces whole rows from `top` (counted from the top) on: rgba holds a whole number of
    // rows. For a picture changed in a band only, e.g. a glyph atlas with a few new glyphs.
    bool updateRows(int top, std::span<const std::uint8_t> rgba);

    Texture() = default;
    ~Texture();
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    bool valid() const { return id_ != 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool srgb() const { return srgb_; }
    std::uint32_t glId() const { return id_; }

private:
    void upload(int top, std::span<const std::uint8_t> rgba) const;

    std::uint32_t id_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool srgb_ = true;
    bool mipmaps_ = true;
};

}  // namespace engine
