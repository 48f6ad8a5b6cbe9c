/*
 * Loads a font into memory, has it checked, and answers glyph and metric queries through
 * stb_truetype. Both ways in end in loadFromMemory, which runs findFontFileProblem before
 * stb_truetype parses the bytes and gives null at the first failure. Font units become ems through
 * emScale_, set once at load; glyphBox and rasterise multiply it by the pixels per em to get the
 * scale stb_truetype expects.
 */
#include "engine/ui/text/font_face.h"

#include <stb/stb_truetype.h>

#include <filesystem>
#include <fstream>

#include "engine/ui/text/font_file_check.h"
#include "engine/ui/text/text_log.h"

namespace engine {
namespace {

// Counts from 1, so 0 stays the id of a face that has not finished loading.
std::uint32_t nextFaceId() {
    static std::uint32_t last = 0;
    return ++last;
}

}  // namespace

std::unique_ptr<FontFace> FontFace::load(const std::string& path) {
    std::error_code error;
    // The error_code overloads report failure without throwing, and a directory is turned away
    // before its size is used to allocate.
    const bool regular = std::filesystem::is_regular_file(path, error);
    const std::uintmax_t size = regular ? std::filesystem::file_size(path, error) : 0;
    std::ifstream file(path, std::ios::binary);
    if (!regular || error || !file) {
        logText("FONT: cannot open \"" + path + "\"");
        return nullptr;
    }
    // istream::read reports a failed read through the stream state; reading through stream
    // iterators would throw instead.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Catches a file that gave fewer bytes than its size promised. An empty file passes here (0 of
    // 0 bytes) and is refused by the font check instead.
    if (file.gcount() != static_cast<std::streamsize>(bytes.size())) {
        logText("FONT: cannot read \"" + path + "\"");
        return nullptr;
    }
    return loadFromMemory(std::move(bytes), path);
}

std::unique_ptr<FontFace> FontFace::loadFromMemory(std::vector<unsigned char> bytes, std::string name) {
    if (std::string problem = findFontFileProblem(bytes); !problem.empty()) {
        logText("FONT: \"" + name + "\" is not usable: " + problem);
        return nullptr;
    }
    std::unique_ptr<FontFace> face(new FontFace());
    // stbtt_InitFont keeps a pointer to the bytes, not a copy, so they must be in the face first
    // and stay unchanged as long as info_ is used.
    face->bytes_ = std::move(bytes);
    face->info_ = std::make_unique<stbtt_fontinfo>();
    if (!stbtt_InitFont(face->info_.get(), face->bytes_.data(), 0)) {
        logText("FONT: \"" + name + "\" is not usable: stb_truetype rejected it");
        return nullptr;
    }
    face->name_ = std::move(name);
    face->id_ = nextFaceId();
    // With 1000 units per em the scale is 0.001, so an ascent of 800 units is stored as 0.8.
    face->emScale_ = stbtt_ScaleForMappingEmToPixels(face->info_.get(), 1.0f);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(face->info_.get(), &ascent, &descent, &lineGap);
    face->ascent_ = static_cast<float>(ascent) * face->emScale_;
    face->descent_ = static_cast<float>(-descent) * face->emScale_;
    face->lineGap_ = static_cast<float>(lineGap) * face->emScale_;
    return face;
}

// Defined here because the header only declares stbtt_fontinfo, and unique_ptr needs the complete
// type to delete it.
FontFace::~FontFace() = default;

int FontFace::findGlyph(char32_t codePoint) const {
    // Also keeps the cast to int below from turning a huge value negative.
    if (codePoint > 0x10FFFF) return 0;
    const int glyph = stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codePoint));
    // A damaged map may name glyphs the font does not have; their metrics would be read
    // from outside the tables.
    return glyph > 0 && glyph < info_->numGlyphs ? glyph : 0;
}

float FontFace::advance(int glyph) const {
    int advance = 0;
    int leftBearing = 0;
    stbtt_GetGlyphHMetrics(info_.get(), glyph, &advance, &leftBearing);
    return static_cast<float>(advance) * emScale_;
}

float FontFace::kerning(int left, int right) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(info_.get(), left, right)) * emScale_;
}

GlyphBox FontFace::glyphBox(int glyph, float pixelsPerEm) const {
    const float scale = pixelsPerEm * emScale_;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(info_.get(), glyph, scale, scale, &x0, &y0, &x1, &y1);
    // Blank glyphs such as a space end up here; an all-zero box lets callers test the width alone.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void FontFace::rasterise(int glyph, float pixelsPerEm, unsigned char* target, int stride) const {
    // Recomputed from the same inputs, so the bitmap has exactly the size the caller got from
    // glyphBox.
    const GlyphBox box = glyphBox(glyph, pixelsPerEm);
    const float scale = pixelsPerEm * emScale_;
    stbtt_MakeGlyphBitmap(info_.get(), target, box.width, box.height, stride, scale, scale, glyph);
}

}  // namespace engine
