#include "engine/ui/text/line_breaking.h"

#include <algorithm>
#include <optional>

namespace engine {
namespace {

// Keeps a line whose width equals the box width (as a size fitter sets it) on one line
// despite rounding.
constexpr float kWidthTolerance = 1e-4f;

class LineBreaker {
public:
    LineBreaker(const ShapedText& text, float fontSize, float maxWidth, TextLines& out)
        : text_(text), fontSize_(fontSize), maxWidth_(maxWidth + kWidthTolerance), out_(out) {}

    void run(float lineSpacing) {
        const std::vector<ShapedGlyph>& glyphs = text_.glyphs;
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            const ShapedGlyph& glyph = glyphs[i];
            if (glyph.kind == GlyphKind::LineBreak) {
                finishLine(contentEnd_, contentWidth_, i + 1);
                continue;
            }
            if (glyph.kind == GlyphKind::Space) {
                pen_ += stepOf(i);
                continue;
            }
            if (i > lineStart_ && glyphs[i - 1].kind == GlyphKind::Space && contentEnd_ > lineStart_) {
                wrapPoint_ = WrapPoint{contentEnd_, contentWidth_, i};
            }
            while (i > lineStart_ && pen_ + stepOf(i) > maxWidth_) {
                if (wrapPoint_) {
                    finishLine(wrapPoint_->end, wrapPoint_->width, wrapPoint_->next);
                } else {
                    out_.splitWord = true;
                    finishLine(contentEnd_, contentWidth_, i);
                }
                measureFrom(lineStart_, i);
            }
            pen_ += stepOf(i);
            contentEnd_ = i + 1;
            contentWidth_ = pen_;
        }
        if (lineStart_ < glyphs.size() || glyphs.back().kind == GlyphKind::LineBreak) {
            finishLine(contentEnd_, contentWidth_, glyphs.size());
        }
        placeBaselines(lineSpacing);
    }

private:
    struct WrapPoint {
        std::size_t end;  // content of the line ends here, before the spaces
        float width;
        std::size_t next;  // the next line starts here, after the spaces
    };

    // Kerning (not at a line start) plus advance of glyph i, in label ems.
    float stepOf(std::size_t i) const {
        const ShapedGlyph& glyph = text_.glyphs[i];
        const float kerning = i > lineStart_ ? glyph.kerning : 0.0f;
        return (kerning + glyph.advance) * glyphScale(text_, glyph, fontSize_);
    }

    // Ends the current line, whose glyphs up to `next` (spaces and break included) count for
    // its height, and starts the next one at `next`.
    void finishLine(std::size_t end, float width, std::size_t next) {
        TextLine line{lineStart_, std::max(end, lineStart_), width};
        // Only the empty line after a final "\n" has no glyph of its own; it takes the break's.
        const std::size_t from = next > lineStart_ ? lineStart_ : lineStart_ - 1;
        for (std::size_t i = from; i < std::max(next, from + 1); ++i) {
            const ShapedGlyph& glyph = text_.glyphs[i];
            const ShapedRun& run = text_.runs[glyph.run];
            const float scale = glyphScale(text_, glyph, fontSize_);
            line.ascent = std::max(line.ascent, run.ascent * scale);
            line.descent = std::max(line.descent, run.descent * scale);
            line.lineGap = std::max(line.lineGap, run.lineGap * scale);
        }
        out_.lines.push_back(line);
        lineStart_ = next;
        measureFrom(next, next);
    }

    // Restarts the pen at lineStart_ and walks it over [from, to): the part of a word carried
    // over to a new line.
    void measureFrom(std::size_t from, std::size_t to) {
        pen_ = 0.0f;
        contentEnd_ = from;
        contentWidth_ = 0.0f;
        wrapPoint_.reset();
        for (std::size_t i = from; i < to; ++i) {
            pen_ += stepOf(i);
            if (text_.glyphs[i].kind == GlyphKind::Visible) {
                contentEnd_ = i + 1;
                contentWidth_ = pen_;
            }
        }
    }

    void placeBaselines(float lineSpacing) {
        float depth = 0.0f;
        for (std::size_t i = 0; i < out_.lines.size(); ++i) {
            const TextLine& line = out_.lines[i];
            if (i == 0) {
                depth = line.ascent;
            } else {
                const TextLine& above = out_.lines[i - 1];
                depth += lineSpacing * (above.descent + above.lineGap + line.ascent);
            }
            out_.baselines.push_back(depth);
        }
    }

    const ShapedText& text_;
    float fontSize_;
    float maxWidth_;
    TextLines& out_;
    std::size_t lineStart_ = 0;
    float pen_ = 0.0f;
    std::size_t contentEnd_ = 0;  // after the line's last visible glyph so far
    float contentWidth_ = 0.0f;   // pen position there
    std::optional<WrapPoint> wrapPoint_;
};

}  // namespace

float glyphScale(const ShapedText& text, const ShapedGlyph& glyph, float fontSize) {
    const std::optional<float>& size = text.runs[glyph.run].size;
    return size ? *size / fontSize : 1.0f;
}

TextLines breakLines(const ShapedText& text, float fontSize, float maxWidth, float lineSpacing) {
    TextLines lines;
    breakLines(text, fontSize, maxWidth, lineSpacing, lines);
    return lines;
}

void breakLines(const ShapedText& text, float fontSize, float maxWidth, float lineSpacing, TextLines& into) {
    into.lines.clear();
    into.baselines.clear();
    into.splitWord = false;
    if (!text.glyphs.empty()) LineBreaker(text, fontSize, maxWidth, into).run(lineSpacing);
}

}  // namespace engine
