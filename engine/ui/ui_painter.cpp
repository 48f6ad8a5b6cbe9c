/*
 * Turns rectangles, sprites and laid-out text into textured quads for the sprite batch. setNode()
 * stores the transform and alpha that later draw calls use, so it has to be called before a node
 * is drawn. Sprites go through drawRect(), which fades the colour and drops empty or invisible
 * areas, while drawText() sends its quads to the batch itself in order to shift them onto whole
 * pixels.
 */
#include "engine/ui/ui_painter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

UiPainter::UiPainter(SpriteBatch& batch, GlyphAtlas& atlas, const Texture& atlasTexture, std::vector<std::shared_ptr<Sprite>>& sprites)
    : batch_(batch), atlas_(atlas), atlasTexture_(atlasTexture), sprites_(sprites) {}

void UiPainter::setNode(const Mat4& toScreen, float alpha, float pixelsPerUnit) {
    toScreen_ = toScreen;
    alpha_ = alpha;
    pixelsPerUnit_ = pixelsPerUnit;
}

void UiPainter::drawRect(const Texture* texture, const Rect& area, const Rect& uv, const glm::vec4& colour) {
    const glm::vec4 faded(colour.r, colour.g, colour.b, colour.a * alpha_);
    if (faded.a <= 0.0f || area.size.x <= 0.0f || area.size.y <= 0.0f) return;
    const Vec2 uvMax = uv.max();
    // Corners run bottom-left, bottom-right, top-right, top-left, the same order as in drawText().
    batch_.drawQuad(texture, {{
                                 {toScreen(area.min), uv.min, faded},
                                 {toScreen({area.max().x, area.min.y}), {uvMax.x, uv.min.y}, faded},
                                 {toScreen(area.max()), uvMax, faded},
                                 {toScreen({area.min.x, area.max().y}), {uv.min.x, uvMax.y}, faded},
                             }});
}

void UiPainter::keep(const std::shared_ptr<Sprite>& sprite) {
    // The batch is given a bare texture pointer, so this list shares ownership of the sprite. Just
    // the last entry is compared: A, A, B, A is stored as A, B, A.
    if (sprites_.empty() || sprites_.back() != sprite) sprites_.push_back(sprite);
}

void UiPainter::drawSprite(const std::shared_ptr<Sprite>& sprite, const Rect& area, const Rect& uv, const glm::vec4& colour) {
    if (sprite) keep(sprite);
    drawRect(sprite ? &sprite->texture() : nullptr, area, uv, colour);
}

void UiPainter::drawSlicedSprite(const std::shared_ptr<Sprite>& sprite, const Rect& area, const glm::vec4& colour) {
    const Rect whole{{0, 0}, {1, 1}};
    if (!sprite) {
        drawRect(nullptr, area, whole, colour);
        return;
    }
    keep(sprite);
    const Texture* texture = &sprite->texture();
    const SpriteBorder& b = sprite->border();
    // Without borders one quad does the work of nine.
    if (b.left + b.right + b.bottom + b.top <= 0.0f) {
        drawRect(texture, area, whole, colour);
        return;
    }
    // Converts border pixels to UI units: 20 pixels at 2 pixels per unit become 10. The lower
    // bound prevents a division by zero.
    const float unit = 1.0f / std::max(sprite->pixelsPerUnit, 1e-6f);
    Vec2 low(b.left * unit, b.bottom * unit), high(b.right * unit, b.top * unit);
    for (int axis = 0; axis < 2; ++axis) {
        const float sum = low[axis] + high[axis];
        // Borders too big for the area shrink in proportion until they meet: 30 and 10 in a width
        // of 20 become 15 and 5. The middle is then empty and drawRect() skips it.
        if (sum > area.size[axis] && sum > 0.0f) {
            low[axis] *= area.size[axis] / sum;
            high[axis] *= area.size[axis] / sum;
        }
    }
    const Vec2 spriteSize(static_cast<float>(sprite->width()), static_cast<float>(sprite->height()));
    const std::array<float, 4> xs = {area.min.x, area.min.x + low.x, area.max().x - high.x, area.max().x};
    const std::array<float, 4> ys = {area.min.y, area.min.y + low.y, area.max().y - high.y, area.max().y};
    // Uses the unshrunk borders, so a squeezed corner still shows its whole part of the sprite. A
    // 16-pixel left border on a 64-pixel sprite ends at 0.25.
    const std::array<float, 4> us = {0.0f, b.left / spriteSize.x, 1.0f - b.right / spriteSize.x, 1.0f};
    const std::array<float, 4> vs = {0.0f, b.bottom / spriteSize.y, 1.0f - b.top / spriteSize.y, 1.0f};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            drawRect(texture, {{xs[column], ys[row]}, {xs[column + 1] - xs[column], ys[row + 1] - ys[row]}},
                     {{us[column], vs[row]}, {us[column + 1] - us[column], vs[row + 1] - vs[row]}}, colour);
        }
    }
}

void UiPainter::drawText(const TextLayout& layout, Vec2 origin, const glm::vec4& colour) {
    const Vec2 corner = toScreen(origin);
    // One shift for the whole text puts its origin on a whole pixel: a corner at (10.3, 5.8) moves
    // by (-0.3, 0.2). Rounding each quad by itself could change the gaps between glyphs.
    const Vec2 snap = glm::round(corner) - corner;
    for (const GlyphQuad& quad : layout.quads) {
        glm::vec4 c = quad.colour * colour;
        c.a *= alpha_;
        // Tested per glyph, since colour tags can give each its own alpha.
        if (c.a <= 0.0f) continue;
        const Vec2 low = origin + quad.min, high = origin + quad.max;
        const float u0 = quad.uvTopLeft.x, u1 = quad.uvBottomRight.x;
        const float vTop = quad.uvTopLeft.y, vBottom = quad.uvBottomRight.y;
        batch_.drawQuad(&atlasTexture_, {{
                                            {toScreen(low) + snap, {u0, vBottom}, c},
                                            {toScreen({high.x, low.y}) + snap, {u1, vBottom}, c},
                                            {toScreen(high) + snap, {u1, vTop}, c},
                                            {toScreen({low.x, high.y}) + snap, {u0, vTop}, c},
                                        }});
    }
}

}  // namespace engine
