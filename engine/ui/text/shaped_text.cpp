/*
 * Walks the runs of a rich text, decodes each one's UTF-8 and emits one glyph per kept code point,
 * tagged with the index of its run. Output runs match input runs one to one and carry the line
 * metrics, so a glyph reaches its colour, size and metrics through that index. Advances and
 * kerning stay in ems, which leaves the font size to the layout step.
 */
#include "engine/ui/text/shaped_text.h"

#include "engine/ui/text/utf8.h"

namespace engine {
namespace {

ShapedRun shapeRun(const TextRun& run, const FontSet& fonts) {
    ShapedRun shaped{run.colour, run.size};
    // Without a primary face the metrics stay zero, so the run adds no height to its lines.
    if (const FontFace* face = fonts.primary(run.bold ? FontStyle::Bold : FontStyle::Regular)) {
        shaped.ascent = face->ascent();
        shaped.descent = face->descent();
        shaped.lineGap = face->lineGap();
    }
    return shaped;
}

// Tabs are dropped too, leaving neither a gap nor a place to wrap.
bool isDropped(char32_t codePoint) { return (codePoint < 0x20 && codePoint != U'\n') || codePoint == 0x7F; }

}  // namespace

ShapedText shapeText(const RichText& text, const FontSet& fonts) {
    ShapedText out;
    shapeText(text, fonts, out);
    return out;
}

void shapeText(const RichText& text, const FontSet& fonts, ShapedText& out) {
    out.runs.clear();
    out.glyphs.clear();
    out.runs.reserve(text.runs.size());
    // A code point takes at least one byte in UTF-8, so the byte count is an upper bound on the
    // glyphs.
    out.glyphs.reserve(text.text.size());
    for (const TextRun& run : text.runs) {
        const auto runIndex = static_cast<std::uint32_t>(out.runs.size());
        out.runs.push_back(shapeRun(run, fonts));
        const FontStyle style = run.bold ? FontStyle::Bold : FontStyle::Regular;
        const std::string_view piece = std::string_view(text.text).substr(run.begin, run.end - run.begin);
        for (std::size_t offset = 0; offset < piece.size();) {
            // Decoding moves offset forward; the loop has no increment of its own.
            const char32_t codePoint = decodeUtf8(piece, offset);
            if (isDropped(codePoint)) continue;

            ShapedGlyph glyph;
            glyph.run = runIndex;
            if (codePoint == U'\n') {
                glyph.kind = GlyphKind::LineBreak;
                out.glyphs.push_back(glyph);
                continue;
            }
            const ResolvedGlyph resolved = fonts.resolve(codePoint, style);
            glyph.face = resolved.face;
            glyph.glyph = resolved.glyph;
            glyph.kind = codePoint == U' ' ? GlyphKind::Space : GlyphKind::Visible;
            if (glyph.face) glyph.advance = glyph.face->advance(glyph.glyph);

            // Kerning only pairs glyphs of one face drawn at one size.
            if (!out.glyphs.empty()) {
                const ShapedGlyph& previous = out.glyphs.back();
                // A line break has no face, so nothing kerns across it. A change of colour alone
                // keeps the kerning, since the previous glyph may belong to another run.
                if (previous.face && previous.face == glyph.face && out.runs[previous.run].size == out.runs[runIndex].size) {
                    glyph.kerning = glyph.face->kerning(previous.glyph, glyph.glyph);
                }
            }
            out.glyphs.push_back(glyph);
        }
    }
}

}  // namespace engine
