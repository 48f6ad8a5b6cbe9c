// Draws an engine's canvases into the render module's sprite batch, as laid out by the
// UiSystem's last layout pass.
//
//     scene->setUiDrawHook([&](SpriteBatch& sprites, const Camera& camera) {
//         uiRenderer.draw(engine, sprites, camera);  // no GL
//         uiRenderer.uploadTextures();               // GL: sprites and glyphs new this frame
//     });
//
// Camera-space canvases become world layers on their planes in front of the camera (depth
// tested against the 3D scene), from the farthest to the nearest; overlays follow as screen
// layers by sort order. Within a canvas, graphics are drawn in hierarchy order. Nodes whose
// groups fade them out entirely are not drawn; their pictures are uploaded ahead, one a
// frame, so a screen fading in finds them on the GPU. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_batch.h"
#include "engine/render/texture.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text/glyph_atlas.h"

namespace engine {

class Canvas;
class Graphic;

class UiRenderer {
public:
    void draw(const Engine& engine, SpriteBatch& batch, const Camera& camera);
    // Uploads the textures the last draw needs: new sprites, one picture of a faded-out part
    // and a grown glyph atlas. Needs
    // the current GL context; call it between draw and the renderer's endFrame.
    void uploadTextures();

    GlyphAtlas& atlas() { return atlas_; }

private:
    void drawCanvas(const Canvas& canvas, SpriteBatch& batch);
    // For a graphic under a faded-out group: whether to look on into its children.
    bool keepAhead(const Graphic* graphic);

    GlyphAtlas atlas_;
    Texture atlasTexture_;
    std::vector<std::uint8_t> atlasRgba_;  // reused by every upload
    std::uint64_t uploadedAtlasVersion_ = 0;
    // Sprites of the last draw, kept alive until the batch has been drawn.
    std::vector<std::shared_ptr<Sprite>> sprites_;
    std::shared_ptr<Sprite> ahead_;  // the one faded-out picture to upload this frame
    std::vector<Canvas*> canvases_;  // reused every draw
};

}  // namespace engine
