// What one frame of the loaded scenes shows, gathered without GL: the camera (from the main
// CameraComponent, or a default one at the origin), the clear colour, the light, and every
// visible mesh renderer and playing particle effect. The scene renderer draws it; headless
// tests and benchmarks read it. Gathering reuses its storage: no allocation once warm.
#pragma once

#include <span>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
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

private:
    Camera camera_;
    bool hasCamera_ = false;
    glm::vec4 clearColour_{0.0f, 0.0f, 0.0f, 1.0f};
    Lighting lighting_;
    std::vector<MeshItem> meshes_;
    std::vector<const ParticleEffect*> particleEffects_;
};

}  // namespace engine
