#include "engine/ui/ui_renderer.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_walk.h"

namespace engine {

void UiRenderer::draw(const Engine& engine, SpriteBatch& batch, const Camera& camera) {
    sprites_.clear();
    ahead_.reset();
    Canvas::canvasesOf(engine, canvases_);
    for (const Canvas* canvas : canvases_) {
        if (canvas->mode == CanvasMode::CameraSpace) batch.beginWorldLayer(camera.canvasToWorld(canvas->planeDistance));
        else batch.beginScreenLayer();
        drawCanvas(*canvas, batch);
    }
}

void UiRenderer::drawCanvas(const Canvas& canvas, SpriteBatch& batch) {
    UiPainter painter(batch, atlas_, atlasTexture_, sprites_);
    std::optional<PixelRect> clip;
    walkCanvas(canvas, [&](SceneNode& node, const UiNodeState& state) {
        const auto* graphic = node.getComponent<Graphic>();
        if (state.alpha <= 0.0f) return keepAhead(graphic);
        if (!graphic || !graphic->enabled()) return true;
        if (state.clip != clip) {
            clip = state.clip;
            batch.setClipRect(clip);
        }
        painter.setNode(state.toScreen, state.alpha, canvas.scaleFactor());
        graphic->draw(painter);
        return true;
    });
}

// A faded-out part of a canvas is often a screen about to fade in (a store's slide fills one
// card a frame, unseen): its pictures go up one a frame now rather than all in its first frame.
bool UiRenderer::keepAhead(const Graphic* graphic) {
    if (ahead_) return false;
    if (const std::shared_ptr<Sprite>* sprite = graphic ? graphic->shownSprite() : nullptr; sprite && *sprite)
        if ((*sprite)->needsUpload()) ahead_ = *sprite;
    return !ahead_;
}

void UiRenderer::uploadTextures() {
    for (const std::shared_ptr<Sprite>& sprite : sprites_) sprite->upload();
    if (ahead_) ahead_->upload();
    if (atlas_.version() != uploadedAtlasVersion_) {
        // The atlas never changes size: once made, only its changed rows are written over.
        const auto [top, bottom] = atlas_.takeChangedRows();
        if (atlasTexture_.valid()) {
            atlas_.rgbaRows(top, bottom, atlasRgba_);
            atlasTexture_.updateRows(top, atlasRgba_);
        } else {
            atlas_.rgbaPixels(atlasRgba_);
            atlasTexture_ =
                Texture::create(atlas_.width(), atlas_.height(), atlasRgba_, {.srgb = false, .mipmaps = false, .wrap = TextureWrap::Clamp});
        }
        uploadedAtlasVersion_ = atlas_.version();
    }
}

}  // namespace engine
