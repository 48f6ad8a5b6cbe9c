// Draws the engine's loaded scenes each frame: every visible MeshRenderer under the main
// camera and light, then the particles, then the UI, in one Renderer frame.
//
//     auto scene = SceneRenderer::create(&assets);          // needs the window's GL context
//     scene->setUiDrawHook([&](SpriteBatch& sprites, const Camera& camera) { ui.draw(...); });
//     engine.setRenderHook([&] { scene->render(engine, viewport); });
//
// Meshes and textures are uploaded the first time they are drawn, or ahead, a step a frame,
// from the engine's UploadAhead service, and kept; a mesh whose data nobody holds any more is
// released. Steady frames allocate nothing. Destroy before the window. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/scene/gpu_assets.h"
#include "engine/render/scene/scene_view.h"
#include "engine/render/texture.h"

namespace engine {

class AssetLibrary;
class Engine;

class SceneRenderer {
public:
    // Records the UI's quads into the frame's sprite batch after the 3D scene and particles;
    // camera is the one the scene is drawn with (for camera-space canvases).
    using UiDrawHook = std::function<void(SpriteBatch& sprites, const Camera& camera)>;

    // Null (and a log line) when there is no usable GL context. Without a library, texture
    // names draw white.
    static std::unique_ptr<SceneRenderer> create(AssetLibrary* assets);

    void setUiDrawHook(UiDrawHook hook) { uiDrawHook_ = std::move(hook); }

    // One whole frame into the viewport of the current framebuffer, up to Renderer::endFrame().
    void render(const Engine& engine, const Viewport& viewport);

    const SceneView& lastView() const { return view_; }
    Renderer& renderer() { return *renderer_; }
    const GpuAssets& gpuAssets() const { return gpu_; }

private:
    SceneRenderer(std::unique_ptr<Renderer> renderer, AssetLibrary* assets);

    std::unique_ptr<Renderer> renderer_;
    GpuAssets gpu_;
    SceneView view_;
    Material material_;  // reused for every draw
    Texture particleDot_;
    Texture particleSparkle_;
    UiDrawHook uiDrawHook_;
    std::uint64_t frameCount_ = 0;
};

}  // namespace engine
