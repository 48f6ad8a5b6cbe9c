// What one frame of the loaded scenes shows, gathered without GL: the camera (from the main
// CameraComponent, or a default one at the origin), the clear colour, the light, every
// visible mesh renderer whose bounds reach into the camera's view, and every particle effect
// with particles alive. The scene renderer draws it; headless
// tests and benchmarks read it. Gathering reuses its storage: no allocation once warm.
#pragma once

#include <span>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/scene/bounds.h"
#include "engine/render/viewport.h"

namespace engine {

class Engine;
class MeshRenderer;
class ParticleEffect;

struct MeshItem {
    const MeshRenderer* renderer;
    Mat4 world;
};

class SceneView {
public:
    // Valid until the scene changes (nodes destroyed, renderers disabled): gather, then use.
    void gather(const Engine& engine, const Viewport& viewport);

    const Camera& camera() const { return camera_; }
    bool hasCamera() const { return hasCamera_; }
    const glm::vec4& clearColour() const { return clearColour_; }
    const Lighting& lighting() const { return lighting_; }
    std::span<const MeshItem> meshes() const { return meshes_; }
    std::span<const ParticleEffect* const> particleEffects() const { return particleEffects_; }
    // Visible renderers left out because they lie wholly outside the view.
    std::size_t culledCount() const { return culledCount_; }

private:
    Camera camera_;
    bool hasCamera_ = false;
    glm::vec4 clearColour_{0.0f, 0.0f, 0.0f, 1.0f};
    Lighting lighting_;
    std::vector<MeshItem> meshes_;
    std::vector<const ParticleEffect*> particleEffects_;
    std::size_t culledCount_ = 0;
};

// False only when the box certainly lies outside the view of that view-projection matrix
// (all its corners beyond one side of the view volume); boxes near a corner may pass.
bool mayBeInView(const Bounds& localBounds, const Mat4& localToClip);

}  // namespace engine
