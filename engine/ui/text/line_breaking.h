// Splits shaped text into lines. Lengths are in ems of the label's font size ("label ems"),
// so one result serves every size with the same box-width-to-size ratio, which is what
// makes best fit cheap.
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include "engine/ui/text/shaped_text.h"

namespace engine {

struct TextLine {
    std::size_t begin = 0;  // glyphs drawn on the line; trailing spaces and the break excluded
    std::size_t end = 0;
    float width = 0.0f;
    // Tallest metrics of the glyphs on the line, spaces and its line break included.
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineGap = 0.0f;
};

struct TextLines {
    std::vector<TextLine> lines;
    std::vector<float> baselines;  // depth of each line's baseline below the top
    bool splitWord = false;        // a word was broken because it did not fit a line

    // From the top to the lowest descent of the first `count` lines.
    float heightOf(std::size_t count) const { return count == 0 ? 0.0f : baselines[count - 1] + lines[count - 1].descent; }
    float height() const { return heightOf(lines.size()); }
};

inline constexpr float kNoWrap = std::numeric_limits<float>::infinity();

// How much larger than the label's size a glyph is drawn (its <size> tag over fontSize).
float glyphScale(const ShapedText& text, const ShapedGlyph& glyph, float fontSize);

TextLines breakLines(const ShapedText& text, float fontSize, float maxWidth, float lineSpacing);
// The same into `into`, whose buffers are kept.
void breakLines(const ShapedText& text, float fontSize, float maxWidth, float lineSpacing, TextLines& into);

}  // namespace engine
