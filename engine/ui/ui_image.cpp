/*
 * Passes a graphic's picture, rectangle and tinted colour to the painter; a node without a
 * rectangle draws nothing.
 */
#include "engine/ui/ui_image.h"

#include "engine/ui/ui_painter.h"

namespace engine {

void UiImage::draw(UiPainter& painter) const {
    const auto* rect = getComponent<LayoutRect>();
    if (!rect) return;
    // Only the simple case passes texture coordinates, the full range.
    if (type == ImageType::Sliced) painter.drawSlicedSprite(sprite, rect->rect(), tintedColour());
    else painter.drawSprite(sprite, rect->rect(), {{0, 0}, {1, 1}}, tintedColour());
}

void RawImage::draw(UiPainter& painter) const {
    if (const auto* rect = getComponent<LayoutRect>()) painter.drawSprite(picture, rect->rect(), uvRect, tintedColour());
}

}  // namespace engine
