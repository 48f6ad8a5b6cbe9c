#include "engine/render/primitive_meshes.h"

#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// A rectangle around centre spanned by halfU and halfV; the normal is cross(halfV, halfU),
// which makes the two triangles clockwise seen from the side it points to.
void addRectangle(MeshData& mesh, glm::vec3 centre, glm::vec3 halfU, glm::vec3 halfV) {
    const glm::vec3 normal = glm::normalize(glm::cross(halfV, halfU));
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({centre - halfU - halfV, normal, {0.0f, 0.0f}});
    mesh.vertices.push_back({centre - halfU + halfV, normal, {0.0f, 1.0f}});
    mesh.vertices.push_back({centre + halfU + halfV, normal, {1.0f, 1.0f}});
    mesh.vertices.push_back({centre + halfU - halfV, normal, {1.0f, 0.0f}});
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

}  // namespace

MeshData makeCube(float size) {
    MeshData mesh;
    const float half = size * 0.5f;
    const glm::vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // v is "up" on the face; u follows from the winding rule: cross(v, u) = n.
        const glm::vec3 v = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, n.y) : glm::vec3(0, 1, 0);
        const glm::vec3 u = glm::cross(n, v);
        addRectangle(mesh, n * half, u * half, v * half);
    }
    return mesh;
}

MeshData makeQuad(float width, float height) {
    MeshData mesh;
    addRectangle(mesh, glm::vec3(0.0f), {width * 0.5f, 0.0f, 0.0f}, {0.0f, height * 0.5f, 0.0f});
    return mesh;
}

MeshData makeCylinder(float radius, float height, int segments) {
    MeshData mesh;
    const float top = height * 0.5f;
    const auto ring = [&](int i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        return glm::vec2(std::cos(angle), std::sin(angle));
    };

    // Side: segments + 1 columns so the seam gets its own texture coordinates.
    for (int i = 0; i <= segments; ++i) {
        const glm::vec2 r = ring(i);
        const glm::vec3 normal{r.x, 0.0f, r.y};
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        mesh.vertices.push_back({{r.x * radius, -top, r.y * radius}, normal, {u, 0.0f}});
        mesh.vertices.push_back({{r.x * radius, top, r.y * radius}, normal, {u, 1.0f}});
    }
    for (int i = 0; i < segments; ++i) {
        const auto bottom = static_cast<std::uint32_t>(i * 2);
        mesh.indices.insert(mesh.indices.end(), {bottom, bottom + 1, bottom + 3, bottom, bottom + 3, bottom + 2});
    }

    // Caps: a fan around a centre vertex each.
    for (const float side : {1.0f, -1.0f}) {
        const glm::vec3 normal{0.0f, side, 0.0f};
        const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back({{0.0f, side * top, 0.0f}, normal, {0.5f, 0.5f}});
        for (int i = 0; i < segments; ++i) {
            const glm::vec2 r = ring(i);
            // Seen from outside, +X is to the right on both caps, so the bottom's v runs the other way.
            mesh.vertices.push_back({{r.x * radius, side * top, r.y * radius}, normal, {0.5f + 0.5f * r.x, 0.5f + 0.5f * side * r.y}});
        }
        for (int i = 0; i < segments; ++i) {
            const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(i);
            const std::uint32_t b = centre + 1 + static_cast<std::uint32_t>((i + 1) % segments);
            if (side > 0.0f) {
                mesh.indices.insert(mesh.indices.end(), {centre, b, a});
            } else {
                mesh.indices.insert(mesh.indices.end(), {centre, a, b});
            }
        }
    }
    return mesh;
}

}  // namespace engine
