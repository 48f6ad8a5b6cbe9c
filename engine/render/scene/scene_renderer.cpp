/*
 * Draws one frame from a freshly gathered SceneView: meshes first, then particles and the UI hook
 * into the same sprite batch, all between beginFrame() and endFrame(). GpuAssets turns the mesh
 * data and texture names found in the view into GL objects on the way. Upkeep of that cache,
 * uploading ahead and releasing, waits until the frame has ended.
 */
#include "engine/render/scene/scene_renderer.h"

#include "engine/core/engine.h"
#include "engine/render/particles/particle_sprites.h"
#include "engine/render/scene/gpu_info.h"
#include "engine/render/scene/mesh_renderer.h"

namespace engine {
namespace {

constexpr int kParticleSide = 64;
// Releasing unused meshes walks the cache, so it runs now and then rather than every frame.
constexpr std::uint64_t kReleaseInterval = 120;

Texture particleTexture(std::vector<std::uint8_t> pixels) {
    return Texture::create(kParticleSide, kParticleSide, pixels, {.srgb = true, .mipmaps = true, .wrap = TextureWrap::Clamp});
}

}  // namespace

std::unique_ptr<SceneRenderer> SceneRenderer::create(AssetLibrary* assets) {
    // Asking for the driver's name needs the context to be current already. Trilinear filtering
    // blends two mipmap levels per sample, work a CPU rasteriser pays for in frame time, so it
    // gets the nearest level alone.
    const bool software = isSoftwareRasteriser(graphicsRendererName());
    std::unique_ptr<Renderer> renderer = Renderer::create(software ? MeshTextureFiltering::NearestLevel : MeshTextureFiltering::Trilinear);
    if (!renderer) return nullptr;
    return std::unique_ptr<SceneRenderer>(new SceneRenderer(std::move(renderer), assets));
}

SceneRenderer::SceneRenderer(std::unique_ptr<Renderer> renderer, AssetLibrary* assets)
    : renderer_(std::move(renderer)),
      gpu_(assets),
      particleDot_(particleTexture(softDotPixels(kParticleSide))),
      particleSparkle_(particleTexture(sparklePixels(kParticleSide))) {}

void SceneRenderer::render(const Engine& engine, const Viewport& viewport) {
    view_.gather(engine, viewport);
    renderer_->beginFrame(view_.clearColour(), viewport);
    renderer_->setCamera(view_.camera());
    renderer_->setLighting(view_.lighting());

    for (const MeshItem& item : view_.meshes()) {
        const Mesh* mesh = gpu_.mesh(item.renderer->mesh());
        if (!mesh) continue;
        const SurfaceMaterial& surface = item.renderer->material();
        // One material_ serves all draws, so every field set here must be set for each mesh; a
        // skipped one would keep the previous mesh's value.
        material_.colour = surface.colour;
        material_.baseMap = gpu_.texture(surface.baseMap);
        material_.baseMapScale = surface.baseMapScale;
        material_.baseMapOffset = surface.baseMapOffset;
        material_.unlit = surface.unlit;
        material_.transparent = surface.transparent;
        material_.specular = surface.specular;
        material_.shininess = surface.shininess;
        renderer_->drawMesh(*mesh, material_, item.world);
    }
    for (const ParticleEffect* effect : view_.particleEffects()) {
        const Texture* sprite = effect->settings.shape == ParticleShape::Sparkle ? &particleSparkle_ : &particleDot_;
        drawParticles(renderer_->sprites(), view_.camera(), sprite, effect->particles());
    }
    if (uiDrawHook_) uiDrawHook_(renderer_->sprites(), view_.camera());
    renderer_->endFrame();
    // A piece uploaded here is ready for the next frame at the earliest; an engine without the
    // service skips the step.
    if (UploadAhead* ahead = engine.service<UploadAhead>()) gpu_.uploadAheadStep(*ahead);

    // Counting up before the test puts the first release at frame 120, not at the very first
    // frame.
    if (++frameCount_ % kReleaseInterval == 0) gpu_.releaseUnused();
}

}  // namespace engine
