// What a graphic draws with: quads in its node's units, which the painter carries to screen
// pixels, fades by the UI groups' alpha and records into the sprite batch. No GL.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/math.h"
#include "engine/render/sprite_batch.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/text/text_layout.h"

namespace engine {

class UiPainter {
public:
    // sprites collects every sprite drawn, to keep them alive and upload them before the
    // batch is drawn.
    UiPainter(SpriteBatch& batch, GlyphAtlas& atlas, const Texture& atlasTexture, std::vector<std::shared_ptr<Sprite>>& sprites);

    // Set by the renderer before each graphic: where its node is, how faded, and the screen
    // pixels per UI unit of its canvas.
    void setNode(const Mat4& toScreen, float alpha, float pixelsPerUnit);
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    GlyphAtlas& atlas() { return atlas_; }

    // uv in texture coordinates (0, 0 at the bottom-left); a null texture paints the colour.
    void drawRect(const Texture* texture, const Rect& area, const Rect& uv, const glm::vec4& colour);
    // The uv part of a sprite stretched over area; a null sprite paints the colour.
    void drawSprite(const std::shared_ptr<Sprite>& sprite, const Rect& area, const Rect& uv, const glm::vec4& colour);
    // A sprite nine-sliced into area: its borders keep their size, shrunk together only when
    // the area is too small to hold both.
    void drawSlicedSprite(const std::shared_ptr<Sprite>& sprite, const Rect& area, const glm::vec4& colour);
    // Laid-out text whose box has its lower-left corner at origin; the quads' colours are
    // multiplied by `colour`. The box's corner is moved onto a whole screen pixel so glyphs
    // land on the pixel grid they were rasterised for.
    void drawText(const TextLayout& layout, Vec2 origin, const glm::vec4& colour);

private:
    Vec2 toScreen(Vec2 local) const { return Vec2(toScreen_ * glm::vec4(local, 0.0f, 1.0f)); }
    void keep(const std::shared_ptr<Sprite>& sprite);

    SpriteBatch& batch_;
    GlyphAtlas& atlas_;
    const Texture& atlasTexture_;
    std::vector<std::shared_ptr<Sprite>>& sprites_;
    Mat4 toScreen_{1.0f};
    float alpha_ = 1.0f;
    float pixelsPerUnit_ = 1.0f;
};

}  // namespace engine
