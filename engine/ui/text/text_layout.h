// Places shaped text in a label's rectangle: line breaking, alignment, overflow, best fit,
// and the glyph quads to draw.
//
// Coordinates are UI units relative to the rectangle's bottom-left corner, +X right, +Y up.
// Glyph quads are snapped to the device pixel grid (pixelsPerUnit) relative to that corner,
// so text is crisp when the corner itself lies on a pixel.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/text/line_breaking.h"
#include "engine/ui/text/shaped_text.h"

namespace engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };
// Lines beyond the box height: drawn anyway, or left out (only whole lines are drawn).
enum class VerticalOverflow { Overflow, Truncate };

struct TextLayoutSettings {
    // Em size in UI units of text without a <size> tag. Must be positive: anything else lays
    // out nothing.
    float fontSize = 14.0f;
    glm::vec2 boxSize{0.0f};
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    // Breaks lines to the box width at spaces, and inside a word too long for a line.
    bool wrap = true;
    VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
    // Multiplies the distance between baselines.
    float lineSpacing = 1.0f;
    // A <color> tag replaces the red, green and blue and multiplies the alpha, so fading the
    // label's colour fades coloured text too.
    glm::vec4 colour{1.0f};
    // Device pixels per UI unit (canvas scale times screen density): the resolution glyphs are
    // rasterised at. Use the canvas's steady scale, not an animated node scale, or every
    // frame of the animation rasterises new sizes.
    float pixelsPerUnit = 1.0f;
    // Best fit: the largest whole font size in [minFontSize, maxFontSize] at which the text
    // fits the box (with wrap, without breaking inside a word), or minFontSize when none does.
    // <size> tags scale with it, in proportion to fontSize.
    bool bestFit = false;
    float minFontSize = 10.0f;
    float maxFontSize = 40.0f;

    bool operator==(const TextLayoutSettings&) const = default;
};

struct TextMetrics {
    float fontSize = 0.0f;         // the size used: fontSize, or the best-fit size
    float preferredWidth = 0.0f;   // widest line with only the text's own line breaks
    float preferredHeight = 0.0f;  // all lines as wrapped at the box width (or unwrapped)
    int lineCount = 0;             // lines as wrapped; empty text has none

    bool operator==(const TextMetrics&) const = default;
};

struct GlyphQuad {
    glm::vec2 min{0.0f};  // bottom-left corner
    glm::vec2 max{0.0f};  // top-right corner
    // Atlas texture coordinates as the renderer's textures take them: (0, 0) is the atlas's
    // bottom-left corner (GlyphAtlas::pixels() lists rows from the top).
    glm::vec2 uvTopLeft{0.0f};
    glm::vec2 uvBottomRight{0.0f};
    glm::vec4 colour{1.0f};
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    TextMetrics metrics;
    // The atlas epoch the quads' atlas coordinates belong to: lay out again when it moves on.
    std::uint64_t atlasEpoch = 0;
};

// Sizes only: nothing is rasterised.
TextMetrics measureText(const ShapedText& text, const TextLayoutSettings& settings);

// Rasterises missing glyphs into the atlas.
TextLayout layoutText(const ShapedText& text, const TextLayoutSettings& settings, GlyphAtlas& atlas);

// The two above with line buffers kept from one call to the next, for a label whose text or
// size changes often: once they have held as many lines, laying out allocates nothing.
class TextLayouter {
public:
    TextMetrics measure(const ShapedText& text, const TextLayoutSettings& settings);
    // Refills `into`, keeping its buffer of quads.
    void layout(const ShapedText& text, const TextLayoutSettings& settings, GlyphAtlas& atlas, TextLayout& into);

    // The lines of a text at one concrete font size.
    struct SizedLines {
        float fontSize = 0.0f;
        float preferredWidth = 0.0f;
        TextLines lines;  // in label ems of the design size (settings.fontSize)
    };

private:
    const SizedLines& chooseLines(const ShapedText& text, const TextLayoutSettings& settings);

    TextLines unwrapped_;
    SizedLines chosen_;
    SizedLines candidate_;  // best fit's next try
};

}  // namespace engine
