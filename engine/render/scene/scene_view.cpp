/*
 * Collects what a frame needs into members that are refilled on every gather, with one
 * interpolation value for camera and meshes so that they agree on the moment shown. Each visible
 * mesh is tested against the camera's clip volume and either listed with its world matrix or
 * counted as culled. The lists hold plain pointers to components and own nothing.
 */
#include "engine/render/scene/scene_view.h"

#include "engine/render/particles/particle_effect.h"
#include "engine/render/scene/camera_component.h"
#include "engine/render/scene/directional_light.h"
#include "engine/render/scene/enabled_list.h"
#include "engine/render/scene/mesh_renderer.h"

namespace engine {

bool mayBeInView(const Bounds& localBounds, const Mat4& localToClip) {
    // Bit i set: every corner so far lies beyond side i (left, right, bottom, top, near, far).
    unsigned outsideAll = 0x3f;
    // A point is inside when x, y and z all lie between -w and w; comparing with w itself avoids a
    // division that fails at w = 0. Masks 2 and 10 leave 2, so both corners are beyond the right
    // side. Masks 1 and 2 leave 0: no single side excludes the box, and it passes.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec4 c = localToClip * glm::vec4(localBounds.corner(corner), 1.0f);
        unsigned outside = 0;
        if (c.x < -c.w) outside |= 1u;
        if (c.x > c.w) outside |= 2u;
        if (c.y < -c.w) outside |= 4u;
        if (c.y > c.w) outside |= 8u;
        if (c.z < -c.w) outside |= 16u;
        if (c.z > c.w) outside |= 32u;
        outsideAll &= outside;
        if (outsideAll == 0) return true;
    }
    return false;
}

void SceneView::gather(const Engine& engine, const Viewport& viewport) {
    const CameraComponent* camera = CameraComponent::main(engine);
    hasCamera_ = camera != nullptr;
    const float interpolation = engine.time().interpolation();
    camera_ = camera ? camera->drawnCamera(viewport, interpolation) : Camera{.viewport = viewport};
    clearColour_ = camera ? camera->clearColour : CameraComponent::kDefaultClearColour;
    const DirectionalLight* light = DirectionalLight::main(engine);
    lighting_ = light ? light->lighting() : Lighting{};

    meshes_.clear();
    culledCount_ = 0;
    const Mat4 worldToClip = camera_.viewProjectionMatrix();
    EnabledList<MeshRenderer>::forEachOf(engine, [&](const MeshRenderer& renderer) {
        if (!renderer.visible()) return;
        const Mat4 world = renderer.node().drawnLocalToWorld(interpolation);
        if (mayBeInView(renderer.localBounds(), worldToClip * world)) meshes_.push_back({&renderer, world});
        else ++culledCount_;
    });
    particleEffects_.clear();
    EnabledList<ParticleEffect>::forEachOf(engine, [this](const ParticleEffect& effect) {
        if (effect.particleCount() > 0) particleEffects_.push_back(&effect);
    });
}

}  // namespace engine
