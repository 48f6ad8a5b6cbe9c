#include "engine/render/scene/scene_view.h"

#include "engine/render/particles/particle_effect.h"
#include "engine/render/scene/camera_component.h"
#include "engine/render/scene/directional_light.h"
#include "engine/render/scene/enabled_list.h"
#include "engine/render/scene/mesh_renderer.h"

namespace engine {

void SceneView::gather(const Engine& engine, const Viewport& viewport) {
    const CameraComponent* camera = CameraComponent::main(engine);
    hasCamera_ = camera != nullptr;
    camera_ = camera ? camera->camera(viewport) : Camera{.viewport = viewport};
    clearColour_ = camera ? camera->clearColour : CameraComponent::kDefaultClearColour;
    const DirectionalLight* light = DirectionalLight::main(engine);
    lighting_ = light ? light->lighting() : Lighting{};

    meshes_.clear();
    EnabledList<MeshRenderer>::forEachOf(engine, [this](const MeshRenderer& renderer) {
        if (renderer.visible()) meshes_.push_back({&renderer, renderer.node().localToWorld()});
    });
    particleEffects_.clear();
    EnabledList<ParticleEffect>::forEachOf(engine, [this](const ParticleEffect& effect) {
        if (effect.particleCount() > 0) particleEffects_.push_back(&effect);
    });
}

}  // namespace engine
