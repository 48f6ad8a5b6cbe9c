/*
 * Builds the regular and bold fallback chains and looks code points up in them. The order of
 * addFace calls is the search order, and the first face of a chain is also the one primary gives
 * for line metrics. resolve goes through findIn twice at most, for the character and then for the
 * replacement character, before it settles for glyph 0 of the primary face.
 */
#include "engine/ui/text/font_set.h"

#include "engine/ui/text/text_log.h"
#include "engine/ui/text/utf8.h"

namespace engine {
namespace {

constexpr const char* kComfortaaRegular = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";
constexpr const char* kComfortaaBold = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
constexpr const char* kDejaVuRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

}  // namespace

FontSet FontSet::loadGameFonts() {
    FontSet fonts;
    fonts.addFace(FontStyle::Regular, FontFace::load(kComfortaaRegular));
    fonts.addFace(FontStyle::Regular, FontFace::load(kDejaVuRegular));
    fonts.addFace(FontStyle::Bold, FontFace::load(kComfortaaBold));
    fonts.addFace(FontStyle::Bold, FontFace::load(kDejaVuBold));
    if (fonts.empty()) logText("FONT: no font could be loaded; text will not be drawn");
    return fonts;
}

FontSet FontSet::loadGameFontsBold() {
    FontSet fonts;
    // Each chain owns its faces, so the bold files are loaded once per style, and the copies have
    // different ids.
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
        fonts.addFace(style, FontFace::load(kComfortaaBold));
        fonts.addFace(style, FontFace::load(kDejaVuBold));
    }
    if (fonts.empty()) logText("FONT: no bold font could be loaded; text will not be drawn");
    return fonts;
}

void FontSet::addFace(FontStyle style, std::unique_ptr<FontFace> face) {
    if (!face) return;
    (style == FontStyle::Bold ? bold_ : regular_).push_back(std::move(face));
}

// `glyph` is overwritten by each face tried, so it is only meaningful when the result is not null;
// after a miss everywhere it is 0.
const FontFace* FontSet::findIn(char32_t codePoint, FontStyle style, int& glyph) const {
    auto search = [&](const std::vector<std::unique_ptr<FontFace>>& chain) -> const FontFace* {
        for (const auto& face : chain) {
            if ((glyph = face->findGlyph(codePoint)) != 0) return face.get();
        }
        return nullptr;
    };
    const auto& own = style == FontStyle::Bold ? bold_ : regular_;
    const auto& other = style == FontStyle::Bold ? regular_ : bold_;
    const FontFace* found = search(own);
    return found ? found : search(other);
}

ResolvedGlyph FontSet::resolve(char32_t codePoint, FontStyle style) const {
    int glyph = 0;
    if (const FontFace* face = findIn(codePoint, style, glyph)) return {face, glyph};
    if (const FontFace* face = findIn(kReplacementCharacter, style, glyph)) return {face, glyph};
    // In an empty set primary gives null, so callers must check the face before using it.
    return {primary(style), 0};
}

// Falls back to the other style's first face, as findIn does with whole chains.
const FontFace* FontSet::primary(FontStyle style) const {
    const auto& own = style == FontStyle::Bold ? bold_ : regular_;
    const auto& other = style == FontStyle::Bold ? regular_ : bold_;
    if (!own.empty()) return own.front().get();
    return other.empty() ? nullptr : other.front().get();
}

}  // namespace engine
