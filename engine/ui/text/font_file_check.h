// Structural check of a TrueType file, run before stb_truetype reads it: stb_truetype trusts
// every offset in the file, so a truncated or damaged font would make it read past the end.
// The check covers what stb_truetype needs to find glyphs and metrics: the table directory,
// head, hhea, maxp, hmtx, loca (every glyph inside glyf) and the Unicode cmap subtable it will
// use. Glyph outlines and kerning tables themselves are not walked.
#pragma once

#include <span>
#include <string>

namespace engine {

// Empty when the file is sound enough to hand to stb_truetype; otherwise what is wrong, for
// the log. Only TrueType outlines are accepted (no CFF, no collections).
std::string findFontFileProblem(std::span<const unsigned char> bytes);

}  // namespace engine
