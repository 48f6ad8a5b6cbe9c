// Textured, tinted quads for the UI: recorded during a frame, drawn by the Renderer at
// endFrame(). Recording needs no GL, so layout code can be tested headless.
//
// Coordinates are layer units: for a screen layer, screen pixels (framebuffer pixels from its
// bottom-left corner); for a world layer, whatever its layerToWorld matrix maps
// (Camera::canvasToWorld makes them screen pixels on a plane in front of the camera).
//
// Draw order: the 3D scene, then every world layer, then every screen layer; within each
// group, quads are drawn in the order they were submitted (the UI's hierarchy order).
// Consecutive quads with the same texture, layer and clip rectangle share one draw call.
//
// Alpha: straight (not premultiplied). Texture and vertex colours are multiplied; colours are
// sRGB, and blending happens in sRGB as in an image editor.
//
// The textures passed in must stay alive until endFrame().
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Texture;

struct SpriteVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 colour{1.0f};
};

struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool operator==(const PixelRect&) const = default;
};

enum class SpriteSpace : std::uint8_t { Screen, World };

struct SpriteLayer {
    SpriteSpace space = SpriteSpace::Screen;
    glm::mat4 layerToWorld{1.0f};  // World layers only
};

// One draw call's worth of consecutive quads.
struct SpriteRun {
    std::size_t layer = 0;
    const Texture* texture = nullptr;  // null or invalid: white
    std::optional<PixelRect> clip;     // screen pixels
    std::uint32_t firstQuad = 0;
    std::uint32_t quadCount = 0;
};

class SpriteBatch {
public:
    // Quads drawn after a begin*Layer call belong to that layer, until the next one.
    void beginScreenLayer();
    // Depth-tested against the 3D scene (but not against each other).
    void beginWorldLayer(const glm::mat4& layerToWorld);
    // Following quads are cut to this rectangle of screen pixels (scroll views, masks); nullopt
    // for no clipping. Each layer starts unclipped.
    void setClipRect(std::optional<PixelRect> rect);

    // corners in order around the quad (e.g. bottom-left, bottom-right, top-right, top-left);
    // arbitrary uvs and colours per corner make nine-slice pieces and glyphs.
    // A layer must have been begun.
    void drawQuad(const Texture* texture, const std::array<SpriteVertex, 4>& corners);
    // An axis-aligned rectangle with one colour; uv gives the texture's rectangle (0..1).
    void drawRect(const Texture* texture, const PixelRect& rect, const PixelRect& uv, const glm::vec4& colour);

    void clear();

    std::span<const SpriteLayer> layers() const { return layers_; }
    std::span<const SpriteRun> runs() const { return runs_; }
    std::span<const SpriteVertex> vertices() const { return vertices_; }  // four per quad

private:
    void beginLayer(const SpriteLayer& layer);

    std::vector<SpriteLayer> layers_;
    std::vector<SpriteRun> runs_;
    std::vector<SpriteVertex> vertices_;
    std::optional<PixelRect> clip_;
};

}  // namespace engine
