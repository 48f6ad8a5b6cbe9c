// Mesh data uploaded to the GPU: one vertex buffer, one index buffer, one vertex array.
// Needs a current GL context to create and destroy; move-only. Share one Mesh between many
// renderers by reference (e.g. std::shared_ptr<const Mesh>); the renderer only reads it.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/assets/mesh_data.h"

namespace engine {

class Mesh {
public:
    // Empty data, or indices that are not whole triangles of existing vertices, give an
    // invalid mesh (logged), which draws nothing.
    static Mesh create(const MeshData& data);

    Mesh() = default;
    ~Mesh();
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    bool valid() const { return vertexArray_ != 0; }
    std::int32_t indexCount() const { return indexCount_; }
    // Centre of the vertices' bounding box in the mesh's own space; draws are sorted by it.
    glm::vec3 boundsCentre() const { return boundsCentre_; }
    // Every triangle's corners share one normal (a box with sharp edges, a quad): its diffuse
    // light is the same all over each triangle.
    bool flatFaces() const { return flatFaces_; }
    std::uint32_t glVertexArray() const { return vertexArray_; }

private:
    void swap(Mesh& other) noexcept;

    std::uint32_t vertexArray_ = 0;
    std::uint32_t vertexBuffer_ = 0;
    std::uint32_t indexBuffer_ = 0;
    std::int32_t indexCount_ = 0;
    glm::vec3 boundsCentre_{0.0f};
    bool flatFaces_ = false;
};

}  // namespace engine
