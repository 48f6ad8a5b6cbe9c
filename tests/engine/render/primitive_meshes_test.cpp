/*
 * Checks the generated cube, cylinder and quad triangle by triangle, comparing the normal that
 * follows from the winding with the one stored in the vertices, and then the quad's facing and
 * texture coordinates.
 */
#include "engine/render/primitive_meshes.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace engine {
namespace {

struct Shape {
    const char* name;
    MeshData mesh;
};

// Front faces are clockwise seen from the side their normal points to; in left-handed
// coordinates that makes cross(b - a, c - a) point along the normal.
TEST(PrimitiveMeshes, TrianglesAreWoundClockwiseAroundOutwardNormals) {
    const Shape shapes[] = {{"cube", makeCube(2.0f)}, {"cylinder", makeCylinder(1.0f, 0.5f, 24)}, {"quad", makeQuad(3.0f, 2.0f)}};
    for (const Shape& shape : shapes) {
        ASSERT_EQ(shape.mesh.indices.size() % 3, 0u) << shape.name;
        for (std::size_t i = 0; i < shape.mesh.indices.size(); i += 3) {
            // at() throws on an index past the vertices, which fails the test instead of reading
            // outside the array.
            const Vertex& a = shape.mesh.vertices.at(shape.mesh.indices[i]);
            const Vertex& b = shape.mesh.vertices.at(shape.mesh.indices[i + 1]);
            const Vertex& c = shape.mesh.vertices.at(shape.mesh.indices[i + 2]);
            const glm::vec3 faceNormal = glm::cross(b.position - a.position, c.position - a.position);
            // Strictly greater, so a triangle without area, whose cross product is zero, fails
            // too.
            EXPECT_GT(glm::dot(faceNormal, a.normal), 0.0f) << shape.name << " triangle " << i / 3;
            const glm::vec3 centre = (a.position + b.position + c.position) / 3.0f;
            // The solids are centred on the origin, so an outward normal points the same way as
            // the triangle's centre. A flat quad has no inside to test.
            if (std::string(shape.name) != "quad") {
                EXPECT_GE(glm::dot(centre, a.normal), 0.0f) << shape.name << " normal points inwards";
            }
        }
    }
}

TEST(PrimitiveMeshes, QuadFacesTheDefaultCameraWithUprightTextureCoordinates) {
    const MeshData quad = makeQuad(2.0f, 1.0f);
    for (const Vertex& v : quad.vertices) {
        EXPECT_EQ(v.normal, glm::vec3(0.0f, 0.0f, -1.0f));
        // Spelled out for a 2x1 quad around the origin: the corner (-1, -0.5) gets (0, 0) and (1,
        // 0.5) gets (1, 1).
        EXPECT_EQ(v.uv, glm::vec2(v.position.x + 1.0f, v.position.y + 0.5f) / glm::vec2(2.0f, 1.0f));
    }
}

}  // namespace
}  // namespace engine
