// A small software renderer for store thumbnails and model previews: textured, lit triangles
// with a depth buffer, a soft ground shadow and a transparent background. Not fast, but exact
// and the same on every machine, so thumbnails come out byte for byte the same each build.
#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "content/tools/models/mesh_builder.h"
#include "content/tools/models/paint.h"
#include "engine/assets/image.h"

namespace content {

struct RenderMaterial {
    const engine::Image* texture = nullptr;  // sampled bilinearly, repeating; none means white
    glm::vec2 uvScale{1.0f};                 // how often the texture repeats (a wall's tiling)
    Colour tint{1.0f};
    float specular = 0.15f;
    float shininess = 24.0f;
};

struct RenderCamera {
    glm::vec3 eye{0.0f, 0.0f, -5.0f};
    glm::vec3 target{0.0f};
    float fovDegrees = 30.0f;
};

class SoftwareRenderer {
public:
    SoftwareRenderer(int width, int height, const RenderCamera& camera);

    // Back faces (by the engine's clockwise rule) are skipped, so a wrongly wound model shows
    // up as holes.
    void draw(const MeshData& mesh, const glm::mat4& model, const RenderMaterial& material);
    // Casts the mesh's shadow, from the key light, onto the plane y = groundY.
    void drawShadow(const MeshData& mesh, const glm::mat4& model, float groundY);

    // The picture shrunk by `factor` (supersampling), shadow blurred in under the models.
    engine::Image resolve(int factor, float shadowStrength = 0.35f) const;

private:
    struct Projected {
        glm::vec2 screen{0.0f};
        float depth = 0.0f;
    };
    bool project(glm::vec3 world, Projected& out) const;
    glm::vec3 shade(glm::vec3 normal, glm::vec3 world, glm::vec2 uv, const RenderMaterial& material) const;

    int width_;
    int height_;
    RenderCamera camera_;
    glm::vec3 right_{1.0f, 0.0f, 0.0f};
    glm::vec3 up_{0.0f, 1.0f, 0.0f};
    glm::vec3 forward_{0.0f, 0.0f, 1.0f};
    float focal_ = 1.0f;
    std::vector<glm::vec4> colour_;  // premultiplied alpha
    std::vector<float> depth_;
    std::vector<float> shadow_;
};

// Colour of an image at a texture coordinate: bilinear, repeating, straight alpha in 0..1.
glm::vec4 sampleImage(const engine::Image& image, glm::vec2 uv);

}  // namespace content
