// One TrueType font file, read through stb_truetype. Metrics are given as fractions of the
// em so they scale linearly with the font size; glyphs are rasterised as 8-bit coverage.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace engine {

// Where a glyph's bitmap lies at a pixel size, relative to the pen on the baseline; y grows
// downwards (top is negative for glyphs above the baseline). Zero size: nothing to draw.
struct GlyphBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

class FontFace {
public:
    // Reads and checks a font file. A missing, unreadable or malformed file logs a "FONT:"
    // line and gives null.
    static std::unique_ptr<FontFace> load(const std::string& path);
    // The same for bytes already in memory; `name` is used in log lines.
    static std::unique_ptr<FontFace> loadFromMemory(std::vector<unsigned char> bytes, std::string name);

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& name() const { return name_; }
    // Unique among all faces ever loaded in this run, so caches keyed by it never mix up a
    // new face with a freed one.
    std::uint32_t id() const { return id_; }

    // 0 (the font's "missing glyph") when the face has no glyph for the code point.
    int findGlyph(char32_t codePoint) const;

    // Line metrics, all positive, in ems.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }

    // Horizontal metrics in ems.
    float advance(int glyph) const;
    // Added to the advance of `left` when `right` follows it.
    float kerning(int left, int right) const;

    GlyphBox glyphBox(int glyph, float pixelsPerEm) const;
    // Draws the glyph's coverage into `target` (a box from glyphBox at the same size);
    // `stride` is the target's row length in bytes.
    void rasterise(int glyph, float pixelsPerEm, unsigned char* target, int stride) const;

private:
    FontFace() = default;

    std::vector<unsigned char> bytes_;
    std::unique_ptr<stbtt_fontinfo> info_;
    std::string name_;
    std::uint32_t id_ = 0;
    float emScale_ = 0.0f;  // ems per font unit
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineGap_ = 0.0f;
};

}  // namespace engine
