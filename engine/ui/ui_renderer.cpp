#include "engine/ui/ui_renderer.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_walk.h"

namespace engine {

void UiRenderer::draw(const Engine& engine, SpriteBatch& batch, const Camera& camera) {
    sprites_.clear();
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
        if (state.alpha <= 0.0f) return false;
        const auto* graphic = node.getComponent<Graphic>();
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

void UiRenderer::uploadTextures() {
    for (const std::shared_ptr<Sprite>& sprite : sprites_) sprite->upload();
    if (atlas_.version() != uploadedAtlasVersion_) {
        atlas_.rgbaPixels(atlasRgba_);
        // The atlas never changes size: once made, its texture is written over in place.
        if (atlasTexture_.valid())
            atlasTexture_.update(atlasRgba_);
        else
            atlasTexture_ = Texture::create(atlas_.width(), atlas_.height(), atlasRgba_,
                                            {.srgb = false, .mipmaps = false, .wrap = TextureWrap::Clamp});
        uploadedAtlasVersion_ = atlas_.version();
    }
}

}  // namespace engine
