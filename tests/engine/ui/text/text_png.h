// Test-only CPU drawing of laid-out text, blending glyph quads the way a tinted sprite batch
// does, so a sample can be written to a PNG and looked at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/text/text_layout.h"

namespace engine::test {

class Canvas {
public:
    Canvas(int width, int height, glm::vec4 background);

    // `origin` is the pixel position of the text rectangle's bottom-left corner, +Y up.
    void draw(const TextLayout& layout, const GlyphAtlas& atlas, glm::vec2 origin, float pixelsPerUnit);
    void fillRect(glm::vec2 min, glm::vec2 max, glm::vec4 colour);  // pixels, +Y up
    bool writePng(const std::string& path) const;

    // Colour at a pixel, rows from the top.
    glm::vec4 at(int x, int y) const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void blend(int x, int y, glm::vec4 colour);

    int width_;
    int height_;
    std::vector<glm::vec4> pixels_;
};

}  // namespace engine::test
