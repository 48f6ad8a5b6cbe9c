/*
 * Rasterises laid-out glyph quads on the CPU into a float RGBA canvas, stored top row first, and
 * writes that canvas as an 8-bit PNG. Rectangles and text are placed with +Y up, so both drawing
 * paths flip y just before they hand a pixel to the blend step, which clips and composites it.
 * Each blend builds on what the pixel already holds, so backgrounds have to be filled before the
 * text that lies on them.
 */
#include "text_png.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

#include <glm/vec3.hpp>

namespace engine::test {
namespace {

// Bilinear coverage at texture coordinates ((0, 0) at the bottom-left), as a GPU with linear
// filtering samples it.
float sampleCoverage(const GlyphAtlas& atlas, float u, float v) {
    // Texel centres sit at half steps, hence the 0.5: in an atlas 4 texels wide, u = 0.375 gives x
    // = 1.0, exactly texel 1 with no mixing.
    const float x = u * static_cast<float>(atlas.width()) - 0.5f;
    const float y = (1.0f - v) * static_cast<float>(atlas.height()) - 0.5f;
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    auto texel = [&](int tx, int ty) {
        // At u = 0 the left neighbour is texel -1. Clamping repeats the edge texel and keeps the
        // index from going negative before the cast.
        tx = std::clamp(tx, 0, atlas.width() - 1);
        ty = std::clamp(ty, 0, atlas.height() - 1);
        return static_cast<float>(atlas.pixels()[static_cast<std::size_t>(ty) * atlas.width() + tx]) / 255.0f;
    };
    const float top = texel(x0, y0) * (1 - fx) + texel(x0 + 1, y0) * fx;
    const float bottom = texel(x0, y0 + 1) * (1 - fx) + texel(x0 + 1, y0 + 1) * fx;
    return top * (1 - fy) + bottom * fy;
}

}  // namespace

Canvas::Canvas(int width, int height, glm::vec4 background)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, background) {}

void Canvas::blend(int x, int y, glm::vec4 colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    glm::vec4& pixel = pixels_[static_cast<std::size_t>(y) * width_ + x];
    // Straight-alpha "over" blending with an opaque result: white at alpha 0.25 over black leaves
    // 0.25 grey with alpha 1.
    pixel = glm::vec4(glm::vec3(pixel) * (1 - colour.a) + glm::vec3(colour) * colour.a, 1.0f);
}

void Canvas::fillRect(glm::vec2 min, glm::vec2 max, glm::vec4 colour) {
    for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y) {
        for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x) blend(x, height_ - 1 - y, colour);
    }
}

void Canvas::draw(const TextLayout& layout, const GlyphAtlas& atlas, glm::vec2 origin, float pixelsPerUnit) {
    for (const GlyphQuad& quad : layout.quads) {
        const glm::vec2 min = origin + quad.min * pixelsPerUnit;
        const glm::vec2 max = origin + quad.max * pixelsPerUnit;
        // Floor and ceil take in each pixel the quad touches; the s and t test below then drops
        // those whose centre is outside it.
        for (int py = static_cast<int>(std::floor(min.y)); py < static_cast<int>(std::ceil(max.y)); ++py) {
            for (int px = static_cast<int>(std::floor(min.x)); px < static_cast<int>(std::ceil(max.x)); ++px) {
                // Where this pixel's centre falls in the quad; the quad's top maps to uvTopLeft.y.
                const float s = (static_cast<float>(px) + 0.5f - min.x) / (max.x - min.x);
                const float t = (max.y - (static_cast<float>(py) + 0.5f)) / (max.y - min.y);
                if (s < 0 || s > 1 || t < 0 || t > 1) continue;
                const float u = quad.uvTopLeft.x + s * (quad.uvBottomRight.x - quad.uvTopLeft.x);
                const float v = quad.uvTopLeft.y + t * (quad.uvBottomRight.y - quad.uvTopLeft.y);
                const float coverage = sampleCoverage(atlas, u, v);
                // Coverage scales only the alpha, so a half-covered edge pixel mixes the glyph's
                // colour half and half with what is there.
                blend(px, height_ - 1 - py, glm::vec4(glm::vec3(quad.colour), quad.colour.a * coverage));
            }
        }
    }
}

// Unlike blend, this does no bounds check: x and y must be inside the canvas.
glm::vec4 Canvas::at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

bool Canvas::writePng(const std::string& path) const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels_.size() * 4);
    for (const glm::vec4& pixel : pixels_) {
        for (int i = 0; i < 4; ++i) {
            // Rounds to the nearest byte after clamping: 0.98 * 255 = 249.9 is stored as 250.
            bytes.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(pixel[i], 0.0f, 1.0f) * 255.0f)));
        }
    }
    return stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4) != 0;
}

}  // namespace engine::test
