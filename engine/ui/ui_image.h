// Images: a sprite (whole or nine-sliced, for rounded panels and buttons) tinted by the
// colour, and a raw image showing any part of a picture (thumbnails, photos).
#pragma once

#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced };

class UiImage : public Graphic {
public:
    // Null: a plain rectangle of the colour.
    std::shared_ptr<Sprite> sprite;
    // Sliced keeps the sprite's borders at their size and stretches the rest.
    ImageType type = ImageType::Simple;

    void draw(UiPainter& painter) const override;
    const std::shared_ptr<Sprite>* shownSprite() const override { return &sprite; }
};

class RawImage : public Graphic {
public:
    // Null: a plain rectangle of the colour. Its borders are not used.
    std::shared_ptr<Sprite> picture;
    // The part of the picture shown, in texture coordinates (0, 0 at the bottom-left).
    Rect uvRect{{0.0f, 0.0f}, {1.0f, 1.0f}};

    void draw(UiPainter& painter) const override;
    const std::shared_ptr<Sprite>* shownSprite() const override { return &picture; }
};

}  // namespace engine
