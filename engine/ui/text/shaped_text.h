// Rich text turned into glyphs of concrete faces with their advances and kerning. Shaping
// does not depend on the font size, box or alignment, so a label shapes its text once and
// lays it out again cheaply whenever its rectangle or size changes.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/ui/text/font_set.h"
#include "engine/ui/text/rich_text.h"

namespace engine {

enum class GlyphKind : std::uint8_t {
    Visible,    // drawn (may still have an empty bitmap)
    Space,      // U+0020: a place to wrap; never drawn, hangs at the end of a line
    LineBreak,  // "\n"
};

struct ShapedGlyph {
    const FontFace* face = nullptr;  // null for line breaks, or when no font is loaded
    int glyph = 0;
    float advance = 0.0f;   // ems of the glyph's own font size
    float kerning = 0.0f;   // ems, added before the glyph when it follows its neighbour on a line
    std::uint32_t run = 0;  // index in ShapedText::runs
    GlyphKind kind = GlyphKind::Visible;
};

struct ShapedRun {
    std::optional<glm::vec4> colour;
    std::optional<float> size;
    // Line metrics of the run's style in ems, from its primary face.
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineGap = 0.0f;
};

struct ShapedText {
    std::vector<ShapedGlyph> glyphs;
    std::vector<ShapedRun> runs;
};

// Control characters other than "\n" are dropped ("\r\n" is one line break). The result
// points into `fonts`, which must outlive it.
ShapedText shapeText(const RichText& text, const FontSet& fonts);
// The same into `into`, whose buffers are kept: nothing is allocated once they have held a
// text as long.
void shapeText(const RichText& text, const FontSet& fonts, ShapedText& into);

}  // namespace engine
