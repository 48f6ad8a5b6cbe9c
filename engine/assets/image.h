// An RGBA picture in memory, as textures and thumbnails are painted, saved and uploaded.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Largest width or height an image may have; bigger pictures are refused when decoded.
inline constexpr int kMaxImageSide = 4096;

// Pixels are RGBA, 8 bits per channel, straight (not premultiplied) alpha, rows packed
// without padding from the top row of the picture down. Texture coordinates follow the
// same order: v = 0 is the top row.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    Image() = default;
    // A transparent black picture. Sides must be in [1, kMaxImageSide].
    Image(int width, int height);

    bool empty() const { return pixels.empty(); }

    // The four bytes of pixel (x, y); x and y must lie inside the picture.
    std::uint8_t* pixel(int x, int y) { return pixels.data() + offsetOf(x, y); }
    const std::uint8_t* pixel(int x, int y) const { return pixels.data() + offsetOf(x, y); }

private:
    std::size_t offsetOf(int x, int y) const;
};

}  // namespace engine
