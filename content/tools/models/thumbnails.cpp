/*
 * Turns one mesh and its texture into a finished square picture. The style's angles become a view
 * direction, framedCamera fits a camera to the mesh along it, and the renderer draws shadow and
 * model oversized before resolve shrinks them.
 */
#include "content/tools/models/thumbnails.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/tools/models/software_renderer.h"

namespace content {
namespace {

constexpr int kSupersampling = 3;
constexpr float kFov = 28.0f;
constexpr float kFill = 0.84f;  // of the frame's half height, leaving room for the shadow

}  // namespace

// The direction must have unit length and must not point straight up or down, where the cross
// product below is zero and cannot be normalised.
RenderCamera framedCamera(const MeshData& mesh, glm::vec3 direction, float fill) {
    const Bounds bounds = boundsOf(mesh);
    const glm::vec3 centre = (bounds.min + bounds.max) * 0.5f;
    const glm::vec3 forward = -direction;
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward));
    const glm::vec3 up = glm::cross(forward, right);
    glm::vec2 low(1e9f);
    glm::vec2 high(-1e9f);
    for (const engine::Vertex& v : mesh.vertices) {
        const glm::vec2 onPlane(glm::dot(v.position - centre, right), glm::dot(v.position - centre, up));
        low = glm::min(low, onPlane);
        high = glm::max(high, onPlane);
    }
    const glm::vec2 middle = (low + high) * 0.5f;
    const float slope = std::tan(glm::radians(kFov) * 0.5f) * fill;
    float distance = 0.0f;
    for (const engine::Vertex& v : mesh.vertices) {
        const glm::vec3 d = v.position - centre;
        const glm::vec2 offset = glm::abs(glm::vec2(glm::dot(d, right), glm::dot(d, up)) - middle);
        // A vertex fits when offset / (distance + depth) <= slope, so the neediest vertex sets the
        // distance. With fill 0.84 the slope is about 0.209: an offset of 0.5 needs 2.39 units, or
        // 2.89 if the vertex lies 0.5 nearer the camera.
        distance = std::max(distance, std::max(offset.x, offset.y) / slope - glm::dot(d, forward));
    }
    RenderCamera camera;
    camera.target = centre + right * middle.x + up * middle.y;
    camera.eye = camera.target - forward * distance;
    camera.fovDegrees = kFov;
    return camera;
}

glm::vec3 viewDirection(float elevationDegrees, float azimuthDegrees) {
    const float elevation = glm::radians(elevationDegrees);
    const float azimuth = glm::radians(azimuthDegrees);
    return {std::sin(azimuth) * std::cos(elevation), std::sin(elevation), -std::cos(azimuth) * std::cos(elevation)};
}

engine::Image renderThumbnail(const MeshData& mesh, const engine::Image& texture, const ThumbnailStyle& style) {
    const glm::vec3 direction = viewDirection(style.elevationDegrees, style.azimuthDegrees);
    // 256 * 3 = 768 pixels a side; resolve must get the same factor to land back on 256.
    const int size = kThumbnailSize * kSupersampling;
    SoftwareRenderer renderer(size, size, framedCamera(mesh, direction, kFill));
    renderer.drawShadow(mesh, glm::mat4(1.0f), boundsOf(mesh).min.y);
    RenderMaterial material;
    material.texture = &texture;
    material.specular = style.specular;
    material.shininess = style.shininess;
    material.tint = style.tint;
    renderer.draw(mesh, glm::mat4(1.0f), material);
    return renderer.resolve(kSupersampling);
}

}  // namespace content
