// Rounded rectangles drawn in code, for panels, buttons and frames: white with anti-aliased
// corners, to be tinted by the image and nine-sliced to any size.
#pragma once

#include <memory>

#include "engine/ui/sprite.h"

namespace engine {

struct RoundedRectShape {
    int radius = 24;            // corner radius, sprite pixels
    float outlineWidth = 0.0f;  // 0: filled; otherwise only a ring this thick along the edge
    float softness = 1.0f;      // width of the edge's fade: 1 is a crisp edge, more is a soft shadow
};

// A square sprite just big enough for the shape, whose borders keep the corners whole.
std::shared_ptr<Sprite> makeRoundedRectSprite(const RoundedRectShape& shape = {});

}  // namespace engine
