// The faces text is drawn with: a fallback chain per style. A code point is drawn with the
// first face of its style's chain that has it, then of the other style's chain, so a missing
// bold file degrades to regular text rather than to nothing (and the other way round).
#pragma once

#include <memory>
#include <vector>

#include "engine/ui/text/font_face.h"

namespace engine {

enum class FontStyle { Regular, Bold };

struct ResolvedGlyph {
    const FontFace* face = nullptr;  // null only when the set has no face at all
    int glyph = 0;
};

class FontSet {
public:
    // The game's look: Comfortaa, with DejaVu Sans for whatever Comfortaa lacks (e.g. "☑").
    // Files that fail to load are logged and left out of their chain.
    static FontSet loadGameFonts();
    // The same faces with bold as the regular style too: for labels whose whole text, set by
    // code, is bold.
    static FontSet loadGameFontsBold();

    // Appends to a style's chain; a null face (one that failed to load) is ignored.
    void addFace(FontStyle style, std::unique_ptr<FontFace> face);

    bool empty() const { return regular_.empty() && bold_.empty(); }

    // The face and glyph for a code point: the first face of the chain that has it, else
    // U+FFFD looked up the same way, else the primary face's missing-glyph box.
    ResolvedGlyph resolve(char32_t codePoint, FontStyle style) const;

    // The face whose line metrics a style's lines use, so a fallback glyph never changes the
    // line height. Null when the set is empty.
    const FontFace* primary(FontStyle style) const;

private:
    const FontFace* findIn(char32_t codePoint, FontStyle style, int& glyph) const;

    std::vector<std::unique_ptr<FontFace>> regular_;
    std::vector<std::unique_ptr<FontFace>> bold_;
};

}  // namespace engine
