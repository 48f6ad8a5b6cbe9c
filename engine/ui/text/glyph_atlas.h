// One texture holding every glyph drawn so far, rasterised on first use at the pixel size
// it is drawn at. Coverage bitmaps at the real pixel size keep small text crisp on every
// screen density, which distance fields do not (and those would need their own shader); to
// keep the atlas small, sizes are rounded to buckets no more than about 2% apart.
//
// The texture is one byte of coverage per pixel, rows from the top. Upload rgbaPixels() (white
// with coverage as alpha) so a tinted sprite quad draws the glyph in its tint; or, where the
// renderer takes single-channel textures, pixels() sampled as (1, 1, 1, coverage). No
// mipmaps are needed: glyphs are drawn at their raster size. Re-upload whenever version()
// differs from the version last uploaded: takeChangedRows() says which rows changed since it
// was last called, so a few new glyphs send a band up, not the whole atlas.
//
// When the atlas is full it is cleared and epoch() moves on: glyph places from an older
// epoch are void and text laid out with them must be laid out again.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/ui/text/font_face.h"

namespace engine {

struct AtlasGlyph {
    int x = 0;  // top-left of the bitmap in the atlas, pixels
    int y = 0;
    GlyphBox box;  // size, and offset from the pen at the raster size
};

class GlyphAtlas {
public:
    static constexpr int kDefaultSize = 1024;
    static constexpr float kMaxRasterPixelsPerEm = 256.0f;

    explicit GlyphAtlas(int width = kDefaultSize, int height = kDefaultSize);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // The same pixels as RGBA: white, with the coverage as alpha. The second form refills
    // `into`, so a renderer that keeps it converts every new version without allocating.
    std::vector<std::uint8_t> rgbaPixels() const;
    void rgbaPixels(std::vector<std::uint8_t>& into) const;
    // The same for rows [top, bottom) only.
    void rgbaRows(int top, int bottom, std::vector<std::uint8_t>& into) const;
    // Rows [first, second) changed since the last call (all of them at first); empty when none.
    std::pair<int, int> takeChangedRows();
    std::uint64_t version() const { return version_; }
    std::uint64_t epoch() const { return epoch_; }

    // The raster size for a wanted pixel size: whole pixels up to 48, then steps of 2, 4 and
    // 8, never above kMaxRasterPixelsPerEm (larger text is drawn scaled up from that).
    static float rasterPixelsPerEm(float pixelsPerEm);

    // The glyph at a raster size from rasterPixelsPerEm, rasterised and packed on first use.
    // A glyph that cannot fit even an empty atlas is logged and comes back with no size.
    AtlasGlyph glyph(const FontFace& face, int glyph, float rasterPixelsPerEm);

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int nextX = 0;
    };

    AtlasGlyph rasterise(const FontFace& face, int glyph, float rasterPixelsPerEm);
    bool reserve(int width, int height, int& x, int& y);
    void clear();

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::vector<Shelf> shelves_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    int changedTop_ = 0;  // rows changed since takeChangedRows(): [changedTop_, changedBottom_)
    int changedBottom_;
    std::uint64_t version_ = 1;
    std::uint64_t epoch_ = 1;
};

}  // namespace engine
