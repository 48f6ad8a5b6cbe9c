/*
 * Records quads as a flat vertex list plus runs that index into it. Beginning a layer sets where
 * the following quads go, setClipRect() how they are cut, and drawQuad() stamps both on the run it
 * starts or extends.
 */
#include "engine/render/sprite_batch.h"

#include <cassert>

namespace engine {

void SpriteBatch::beginScreenLayer() { beginLayer({SpriteSpace::Screen, glm::mat4(1.0f)}); }

void SpriteBatch::beginWorldLayer(const glm::mat4& layerToWorld) { beginLayer({SpriteSpace::World, layerToWorld}); }

void SpriteBatch::beginLayer(const SpriteLayer& layer) {
    layers_.push_back(layer);
    clip_.reset();
}

void SpriteBatch::setClipRect(std::optional<PixelRect> rect) { clip_ = rect; }

void SpriteBatch::drawQuad(const Texture* texture, const std::array<SpriteVertex, 4>& corners) {
    assert(!layers_.empty() && "begin a sprite layer before drawing quads");
    // With asserts compiled out the quad is dropped; the index below would wrap round on an empty
    // list.
    if (layers_.empty()) return;
    const std::size_t layer = layers_.size() - 1;
    const auto quad = static_cast<std::uint32_t>(vertices_.size() / 4);
    vertices_.insert(vertices_.end(), corners.begin(), corners.end());
    // Only the last run may grow, which keeps submission order: textures A, A, B, A give runs
    // starting at quads 0, 2 and 3, with 2, 1 and 1 quads.
    if (!runs_.empty()) {
        SpriteRun& last = runs_.back();
        if (last.layer == layer && last.texture == texture && last.clip == clip_) {
            ++last.quadCount;
            return;
        }
    }
    runs_.push_back({layer, texture, clip_, quad, 1});
}

void SpriteBatch::drawRect(const Texture* texture, const PixelRect& rect, const PixelRect& uv, const glm::vec4& colour) {
    const float right = rect.x + rect.width;
    const float top = rect.y + rect.height;
    const float uvRight = uv.x + uv.width;
    const float uvTop = uv.y + uv.height;
    drawQuad(texture, {{
                          {{rect.x, rect.y}, {uv.x, uv.y}, colour},
                          {{right, rect.y}, {uvRight, uv.y}, colour},
                          {{right, top}, {uvRight, uvTop}, colour},
                          {{rect.x, top}, {uv.x, uvTop}, colour},
                      }});
}

// The layers go too, so a new one must be begun before the next quad.
void SpriteBatch::clear() {
    layers_.clear();
    runs_.clear();
    vertices_.clear();
    clip_.reset();
}

}  // namespace engine
