/*
 * Checks mesh data, works out its bounds centre and flatness on the CPU, then uploads it into two
 * buffers recorded by one vertex array. The checks come before any GL call, so a refused mesh owns
 * no GL objects. A vertex array of 0 marks a mesh that owns nothing, and moves keep that rule by
 * swapping every field.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include <glm/common.hpp>

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/vertex_layout.h"

namespace engine {

Mesh Mesh::create(const MeshData& data) {
    if (data.empty() || data.vertices.empty()) return {};
    // Content files feed this: an index past the vertices would make the GPU read outside the buffer.
    const bool indicesFit =
        std::all_of(data.indices.begin(), data.indices.end(), [&](std::uint32_t index) { return index < data.vertices.size(); });
    if (!indicesFit || data.indices.size() % 3 != 0) {
        debugLog("[mesh] refusing mesh data with " + std::to_string(data.indices.size()) + " indices over " +
                 std::to_string(data.vertices.size()) + " vertices: not whole triangles of existing vertices");
        return {};
    }
    Mesh mesh;
    // Starts from a real vertex, not from zero: x from 4 to 6 must give centre 5, while a box
    // begun at the origin would give 3.
    glm::vec3 low = data.vertices.front().position;
    glm::vec3 high = low;
    for (const Vertex& vertex : data.vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    mesh.boundsCentre_ = (low + high) * 0.5f;
    mesh.flatFaces_ = true;
    // Stops at the first triangle whose normals differ. Reading i + 1 and i + 2 stays in range
    // because the count was checked to be a multiple of 3.
    for (std::size_t i = 0; i < data.indices.size() && mesh.flatFaces_; i += 3) {
        const glm::vec3& n = data.vertices[data.indices[i]].normal;
        mesh.flatFaces_ = data.vertices[data.indices[i + 1]].normal == n && data.vertices[data.indices[i + 2]].normal == n;
    }
    mesh.indexCount_ = static_cast<std::int32_t>(data.indices.size());

    GLuint ids[2] = {};
    glGenBuffers(2, ids);
    mesh.vertexBuffer_ = ids[0];
    mesh.indexBuffer_ = ids[1];
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    mesh.vertexArray_ = vertexArray;

    // The vertex array records the index buffer binding and the attribute layout, so it is bound
    // before both are set.
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    setVertexAttribute(meshAttributePosition, 3, sizeof(Vertex), offsetof(Vertex, position));
    setVertexAttribute(meshAttributeNormal, 3, sizeof(Vertex), offsetof(Vertex, normal));
    setVertexAttribute(meshAttributeUv, 2, sizeof(Vertex), offsetof(Vertex, uv));
    // Unbound so that a later index buffer binding cannot change this mesh's vertex array.
    glBindVertexArray(0);
    return mesh;
}

Mesh::~Mesh() {
    // True for default-constructed, refused and moved-from meshes.
    if (vertexArray_ == 0) return;
    const GLuint vertexArray = vertexArray_;
    const GLuint buffers[2] = {vertexBuffer_, indexBuffer_};
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(2, buffers);
}

// The default member initialisers run first, so the swap leaves other empty.
Mesh::Mesh(Mesh&& other) noexcept { swap(other); }

// Swapping hands the old buffers to other, whose destructor deletes them.
Mesh& Mesh::operator=(Mesh&& other) noexcept {
    swap(other);
    return *this;
}

void Mesh::swap(Mesh& other) noexcept {
    std::swap(vertexArray_, other.vertexArray_);
    std::swap(vertexBuffer_, other.vertexBuffer_);
    std::swap(indexBuffer_, other.indexBuffer_);
    std::swap(indexCount_, other.indexCount_);
    std::swap(boundsCentre_, other.boundsCentre_);
    std::swap(flatFaces_, other.flatFaces_);
}

}  // namespace engine
