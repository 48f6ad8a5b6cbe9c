/*
 * Hands out glyph places from a cache; on a miss the glyph is measured, given room on a shelf and
 * drawn straight into the atlas pixels. Shelves are stacked downwards and filled from left to
 * right. Drawing widens the band of changed rows and raises the version, while a clear also raises
 * the epoch, since it voids every place handed out before.
 */
#include "engine/ui/text/glyph_atlas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/text/text_log.h"

namespace engine {
namespace {

// Empty pixels around every glyph, so filtering never picks up a neighbour.
constexpr int kPadding = 1;

// Face id in the top 32 bits, glyph index in the next 16, size in the low 16. Bucketed sizes are
// whole numbers up to 256, so the cast loses nothing.
std::uint64_t keyOf(const FontFace& face, int glyph, float rasterPixelsPerEm) {
    return (std::uint64_t{face.id()} << 32) | (static_cast<std::uint64_t>(glyph & 0xFFFF) << 16) |
           static_cast<std::uint64_t>(rasterPixelsPerEm);
}

}  // namespace

GlyphAtlas::GlyphAtlas(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0),
      changedBottom_(height_) {}

std::vector<std::uint8_t> GlyphAtlas::rgbaPixels() const {
    std::vector<std::uint8_t> rgba;
    rgbaPixels(rgba);
    return rgba;
}

void GlyphAtlas::rgbaPixels(std::vector<std::uint8_t>& into) const { rgbaRows(0, height_, into); }

void GlyphAtlas::rgbaRows(int top, int bottom, std::vector<std::uint8_t>& into) const {
    top = std::clamp(top, 0, height_);
    // Clamped from top upwards, so a reversed range gives no rows.
    bottom = std::clamp(bottom, top, height_);
    const auto from = pixels_.begin() + static_cast<std::ptrdiff_t>(top) * width_;
    const auto to = pixels_.begin() + static_cast<std::ptrdiff_t>(bottom) * width_;
    into.clear();
    into.reserve(pixels_.size() * 4);  // the whole atlas once, so no later band allocates
    for (auto it = from; it != to; ++it) into.insert(into.end(), {255, 255, 255, *it});
}

std::pair<int, int> GlyphAtlas::takeChangedRows() {
    const std::pair<int, int> changed = changedTop_ < changedBottom_ ? std::pair{changedTop_, changedBottom_} : std::pair{0, 0};
    // An inverted band means no change; the min and max in rasterise then take the next glyph's
    // rows as they are.
    changedTop_ = height_;
    changedBottom_ = 0;
    return changed;
}

float GlyphAtlas::rasterPixelsPerEm(float pixelsPerEm) {
    // Written as a negation so that NaN ends up here too.
    if (!(pixelsPerEm > 1.0f)) return 1.0f;
    if (pixelsPerEm <= 48.0f) return std::round(pixelsPerEm);
    const float step = pixelsPerEm <= 96.0f ? 2.0f : pixelsPerEm <= 192.0f ? 4.0f : 8.0f;
    // 203 has step 8: 25.375 rounds to 25, giving 200.
    return std::min(std::round(pixelsPerEm / step) * step, kMaxRasterPixelsPerEm);
}

AtlasGlyph GlyphAtlas::glyph(const FontFace& face, int glyph, float rasterPixelsPerEm) {
    const std::uint64_t key = keyOf(face, glyph, rasterPixelsPerEm);
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    const AtlasGlyph placed = rasterise(face, glyph, rasterPixelsPerEm);
    // Added only after rasterising, which may empty the map. Sizeless results are kept too, so an
    // oversized glyph doesn't clear the atlas on every request.
    glyphs_.emplace(key, placed);
    return placed;
}

AtlasGlyph GlyphAtlas::rasterise(const FontFace& face, int glyph, float rasterPixelsPerEm) {
    AtlasGlyph placed;
    placed.box = face.glyphBox(glyph, rasterPixelsPerEm);
    // Blank glyphs such as a space take no room and leave the version alone.
    if (placed.box.width == 0) return placed;

    if (!reserve(placed.box.width, placed.box.height, placed.x, placed.y)) {
        logText("TEXT: glyph atlas full, clearing it");
        clear();
        if (!reserve(placed.box.width, placed.box.height, placed.x, placed.y)) {
            logText("TEXT: glyph " + std::to_string(glyph) + " of \"" + face.name() + "\" at " +
                    std::to_string(static_cast<int>(rasterPixelsPerEm)) + " px is larger than the atlas");
            // Not `placed`, whose box already has a size though nothing was drawn.
            return {};
        }
    }
    face.rasterise(glyph, rasterPixelsPerEm, &pixels_[static_cast<std::size_t>(placed.y) * width_ + placed.x], width_);
    changedTop_ = std::min(changedTop_, placed.y);
    changedBottom_ = std::max(changedBottom_, placed.y + placed.box.height);
    ++version_;
    return placed;
}

bool GlyphAtlas::reserve(int width, int height, int& x, int& y) {
    // The lowest shelf with room; one much taller than the glyph only when nothing else is left.
    auto lowestShelf = [&](bool allowWaste) {
        Shelf* best = nullptr;
        for (Shelf& shelf : shelves_) {
            const bool fits = shelf.height >= height && shelf.nextX + width + kPadding <= width_;
            // At most one and a half times the glyph's height: a glyph 20 high accepts shelves up
            // to 30.
            const bool snug = shelf.height * 2 <= height * 3;
            if (fits && (snug || allowWaste) && (!best || shelf.height < best->height)) best = &shelf;
        }
        return best;
    };
    Shelf* shelf = lowestShelf(false);
    if (!shelf) {
        // A new shelf opens below the last one, exactly as tall as this glyph.
        const int top = shelves_.empty() ? kPadding : shelves_.back().y + shelves_.back().height + kPadding;
        if (top + height + kPadding <= height_ && kPadding + width + kPadding <= width_) {
            shelf = &shelves_.emplace_back(Shelf{top, height, kPadding});
        } else {
            shelf = lowestShelf(true);
        }
    }
    if (!shelf) return false;
    x = shelf->nextX;
    y = shelf->y;
    shelf->nextX += width + kPadding;
    return true;
}

void GlyphAtlas::clear() {
    // Old coverage would otherwise remain in the padding between new glyphs.
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
    shelves_.clear();
    glyphs_.clear();
    changedTop_ = 0;
    changedBottom_ = height_;
    ++version_;
    ++epoch_;
}

}  // namespace engine
