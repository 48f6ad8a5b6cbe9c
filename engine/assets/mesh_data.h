// Mesh data as content makes it and the renderer uploads it: plain arrays, no GPU state.
// Coordinates follow the engine's convention: left-handed, +Y up, +X right, +Z away from the viewer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};  // (0, 0) is the bottom-left corner of the picture
};

// Triangles are wound clockwise when seen from the side the normal points to
// (front faces, as in every left-handed engine).
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    bool empty() const { return indices.empty(); }
};

}  // namespace engine
