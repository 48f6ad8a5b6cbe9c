/*
 * Picks a font size and its lines, then turns the glyphs on those lines into textured quads. Line
 * lengths are in label ems and get multiplied by the chosen size, so the search for a best fit can
 * try sizes without shaping the text again. Quads are placed in box units with y growing upwards
 * from the bottom of the box, while their bitmaps are snapped to whole pixels. Measuring shares
 * the choice of lines with layout but never touches the atlas. The layouter's buffers are reused
 * by each call.
 */
#include "engine/ui/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ui/text/line_breaking.h"

namespace engine {
namespace {

using SizedLines = TextLayouter::SizedLines;

// Best-fit sizes are searched as whole numbers up to this, which also keeps them in int range.
constexpr float kLargestFitSize = 4096.0f;

// Infinity and NaN are refused along with zero and negatives, since these values are used as
// divisors and clamp inputs.
bool usable(float value) { return std::isfinite(value) && value > 0.0f; }

float widestLine(const TextLines& lines) {
    float widest = 0.0f;
    for (const TextLine& line : lines.lines) widest = std::max(widest, line.width);
    return widest;
}

// Tag sizes are relative to settings.fontSize, so the text at another size is the same text
// scaled: breaking at (box width / size) label ems gives its lines at that size.
void linesAt(const ShapedText& text, const TextLayoutSettings& settings, const TextLines& unwrapped, float fontSize, SizedLines& into) {
    into.fontSize = fontSize;
    // Taken from the unwrapped lines, so the preferred width does not depend on the box width even
    // when wrapping is on.
    into.preferredWidth = widestLine(unwrapped) * fontSize;
    // The tag scale still uses settings.fontSize while the width uses the size being tried: a box
    // 200 wide at size 20 allows 10 label ems, at size 40 only 5.
    if (settings.wrap) breakLines(text, settings.fontSize, settings.boxSize.x / fontSize, settings.lineSpacing, into.lines);
    else into.lines = unwrapped;
}

bool fitsBox(const SizedLines& sized, const TextLayoutSettings& settings) {
    const float height = sized.lines.height() * sized.fontSize;
    if (height > settings.boxSize.y) return false;
    // With wrapping, the lines were already broken to the box width, so a split word is the sign
    // that the size is too large. Without it, the widest line has to fit by itself.
    return settings.wrap ? !sized.lines.splitWord : sized.preferredWidth <= settings.boxSize.x;
}

TextMetrics metricsOf(const SizedLines& sized) {
    return {sized.fontSize, sized.preferredWidth, sized.lines.height() * sized.fontSize, static_cast<int>(sized.lines.lines.size())};
}

class QuadWriter {
public:
    QuadWriter(const ShapedText& text, const TextLayoutSettings& settings, GlyphAtlas& atlas, const SizedLines& sized)
        : text_(text),
          settings_(settings),
          atlas_(atlas),
          sized_(sized),
          pixelsPerUnit_(usable(settings.pixelsPerUnit) ? settings.pixelsPerUnit : 1.0f) {}

    void write(std::vector<GlyphQuad>& quads) const {
        quads.clear();
        const TextLines& lines = sized_.lines;
        const float size = sized_.fontSize;
        std::size_t shown = lines.lines.size();
        // Whole lines are dropped from the bottom until the rest fits. If lines are 10 high and
        // the box is 35, four lines measure 40 and three measure 30, so three remain. A box lower
        // than the first line shows nothing. The small tolerance keeps a line that fits exactly
        // despite rounding.
        if (settings_.verticalOverflow == VerticalOverflow::Truncate) {
            while (shown > 0 && lines.heightOf(shown) * size > settings_.boxSize.y + 1e-4f) --shown;
        }
        const float textHeight = lines.heightOf(shown) * size;
        const float boxHeight = settings_.boxSize.y;
        // This is the y of the text's upper edge. In a box 100 high with text 40 high, Top gives
        // 100, Middle gives 70 with 30 free on both sides, and the bottom case gives 40 so that
        // the last descent rests on 0. Text taller than the box spills below, on both sides or
        // above, respectively.
        const float top = settings_.verticalAlignment == VerticalAlignment::Top      ? boxHeight
                          : settings_.verticalAlignment == VerticalAlignment::Middle ? (boxHeight + textHeight) * 0.5f
                                                                                     : textHeight;
        for (std::size_t i = 0; i < shown; ++i) {
            const TextLine& line = lines.lines[i];
            writeLine(line, lineStartX(line.width * size), top - lines.baselines[i] * size, quads);
        }
    }

private:
    float lineStartX(float width) const {
        switch (settings_.horizontalAlignment) {
        case HorizontalAlignment::Left:
            return 0.0f;
        case HorizontalAlignment::Center:
            // A line wider than the box gives a negative start and spills equally on both sides;
            // right alignment spills to the left.
            return (settings_.boxSize.x - width) * 0.5f;
        case HorizontalAlignment::Right:
            return settings_.boxSize.x - width;
        }
        return 0.0f;
    }

    void writeLine(const TextLine& line, float startX, float baseline, std::vector<GlyphQuad>& quads) const {
        float pen = 0.0f;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const ShapedGlyph& glyph = text_.glyphs[i];
            // Tagged sizes follow the chosen size: a tag of 60 in a label of 40 has scale 1.5, so
            // at a fitted size of 20 its glyphs are drawn at 30.
            const float emSize = sized_.fontSize * glyphScale(text_, glyph, settings_.fontSize);
            // The first glyph skips its kerning just as the line breaker does when measuring;
            // otherwise the drawn width would differ from the line width used for alignment.
            if (i > line.begin) pen += glyph.kerning * emSize;
            if (glyph.face && glyph.kind == GlyphKind::Visible) {
                writeGlyph(glyph, emSize, startX + pen, baseline, quads);
            }
            // Spaces and glyphs without a face draw nothing but still move the pen.
            pen += glyph.advance * emSize;
        }
    }

    void writeGlyph(const ShapedGlyph& glyph, float emSize, float x, float baseline, std::vector<GlyphQuad>& quads) const {
        const float pixelsPerEm = emSize * pixelsPerUnit_;
        const float raster = GlyphAtlas::rasterPixelsPerEm(pixelsPerEm);
        const AtlasGlyph placed = atlas_.glyph(*glyph.face, glyph.glyph, raster);
        // An empty bitmap has nothing to draw; its advance is applied by the caller.
        if (placed.box.width == 0) return;

        // Below the cap the bitmap is drawn at its own pixel size (within 2% of the wanted
        // size), so its pixels land exactly on screen pixels; above it, scaled up.
        const float drawScale = pixelsPerEm > GlyphAtlas::kMaxRasterPixelsPerEm ? pixelsPerEm / raster : 1.0f;
        // The pen is rounded to a whole pixel before the bitmap's offset is added, so at a draw
        // scale of 1 the edges stay on whole pixels. Rounding the shared baseline the same way
        // keeps the glyphs of a line level.
        const float left = std::round(x * pixelsPerUnit_) + static_cast<float>(placed.box.left) * drawScale;
        const float top = std::round(baseline * pixelsPerUnit_) - static_cast<float>(placed.box.top) * drawScale;
        const float width = static_cast<float>(placed.box.width) * drawScale;
        const float height = static_cast<float>(placed.box.height) * drawScale;

        const auto atlasWidth = static_cast<float>(atlas_.width());
        const auto atlasHeight = static_cast<float>(atlas_.height());
        // Atlas rows count down from the top while v counts up, hence the flip and the negative
        // height below. In an atlas 512 high, a glyph at y 128 and 32 high spans v from 0.75 down
        // to 0.6875.
        const glm::vec2 uvTopLeft{static_cast<float>(placed.x) / atlasWidth, 1.0f - static_cast<float>(placed.y) / atlasHeight};
        const glm::vec2 uvSize{static_cast<float>(placed.box.width) / atlasWidth, -static_cast<float>(placed.box.height) / atlasHeight};

        GlyphQuad quad;
        quad.min = glm::vec2(left, top - height) / pixelsPerUnit_;
        quad.max = glm::vec2(left + width, top) / pixelsPerUnit_;
        quad.uvTopLeft = uvTopLeft;
        quad.uvBottomRight = uvTopLeft + uvSize;
        quad.colour = colourOf(glyph);
        quads.push_back(quad);
    }

    glm::vec4 colourOf(const ShapedGlyph& glyph) const {
        const std::optional<glm::vec4>& tagged = text_.runs[glyph.run].colour;
        if (!tagged) return settings_.colour;
        // The tag replaces the label's colour, but the alphas multiply, so fading the label fades
        // tagged text too.
        return {tagged->r, tagged->g, tagged->b, tagged->a * settings_.colour.a};
    }

    const ShapedText& text_;
    const TextLayoutSettings& settings_;
    GlyphAtlas& atlas_;
    const SizedLines& sized_;
    float pixelsPerUnit_;
};

}  // namespace

TextMetrics measureText(const ShapedText& text, const TextLayoutSettings& settings) { return TextLayouter().measure(text, settings); }

TextLayout layoutText(const ShapedText& text, const TextLayoutSettings& settings, GlyphAtlas& atlas) {
    TextLayout layout;
    TextLayouter().layout(text, settings, atlas, layout);
    return layout;
}

// Returns a reference to chosen_, which the next call overwrites. The unwrapped lines are broken
// once and serve every size tried.
const SizedLines& TextLayouter::chooseLines(const ShapedText& text, const TextLayoutSettings& settings) {
    breakLines(text, settings.fontSize, kNoWrap, settings.lineSpacing, unwrapped_);
    if (!settings.bestFit) {
        linesAt(text, settings, unwrapped_, settings.fontSize, chosen_);
        return chosen_;
    }
    const float smallest = std::clamp(usable(settings.minFontSize) ? settings.minFontSize : 1.0f, 1.0f, kLargestFitSize);
    // The upper limit is never below the lower one: an unusable maximum, or one under the minimum,
    // becomes the minimum.
    const float largest = std::clamp(usable(settings.maxFontSize) ? settings.maxFontSize : smallest, smallest, kLargestFitSize);
    // Rounding inwards keeps the whole sizes within the limits: 10.5 to 20.2 searches 11 to 20.
    // For 10.5 to 10.8 low is 11 and high is 10, so the loop does not run and 10.5 stands.
    int low = static_cast<int>(std::ceil(smallest));
    int high = static_cast<int>(std::floor(largest));
    // The smallest size is the fallback and is returned even if the text does not fit at it.
    linesAt(text, settings, unwrapped_, smallest, chosen_);
    // Text only grows with its size, so the largest fitting size is found by bisection.
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        linesAt(text, settings, unwrapped_, static_cast<float>(middle), candidate_);
        if (fitsBox(candidate_, settings)) {
            // chosen_ now holds the largest size found to fit, and its old buffers become scratch
            // space for the next try. Searching 10 to 20 when 13 is the largest fit: 15 fails, 12
            // fits, 13 fits, 14 fails, and 13 stays.
            std::swap(chosen_, candidate_);
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return chosen_;
}

TextMetrics TextLayouter::measure(const ShapedText& text, const TextLayoutSettings& settings) {
    if (!usable(settings.fontSize)) return {};
    return metricsOf(chooseLines(text, settings));
}

void TextLayouter::layout(const ShapedText& text, const TextLayoutSettings& settings, GlyphAtlas& atlas, TextLayout& into) {
    // Emptied before the early return, so an unusable font size leaves no quads from an earlier
    // layout.
    into.quads.clear();
    into.metrics = {};
    into.atlasEpoch = 0;
    if (!usable(settings.fontSize)) return;
    const SizedLines& sized = chooseLines(text, settings);
    into.metrics = metricsOf(sized);
    const QuadWriter writer(text, settings, atlas, sized);
    // Read before any glyph is requested, so that the comparison after writing reveals a clearing
    // in between.
    into.atlasEpoch = atlas.epoch();
    writer.write(into.quads);
    // A full atlas is cleared while glyphs are added; the quads written before that point
    // at places that are gone, so write them again into the fresh atlas.
    if (atlas.epoch() != into.atlasEpoch) {
        into.atlasEpoch = atlas.epoch();
        writer.write(into.quads);
    }
}

}  // namespace engine
