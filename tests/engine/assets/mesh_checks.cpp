/*
 * Measures a triangle mesh in one pass over its vertices and one over its triangles, filling a
 * report of counts and a volume. Vertices are first mapped to spot numbers by position; the
 * triangles then record directed edges between spots, and the edge table is judged last, once it
 * is complete. It asserts nothing itself: the caller decides which counts are acceptable.
 */
#include "tests/engine/assets/mesh_checks.h"

#include <cmath>
#include <map>
#include <tuple>

#include <glm/geometric.hpp>

MeshReport checkMesh(const engine::MeshData& mesh) {
    MeshReport report;
    std::map<std::tuple<float, float, float>, std::size_t> spotIds;
    std::vector<std::size_t> spotOf;
    for (const engine::Vertex& v : mesh.vertices) {
        const auto key = std::make_tuple(v.position.x, v.position.y, v.position.z);
        // The next number is the map's size before the insert. emplace leaves an existing entry
        // alone, so a repeated position gets its first number back. Positions must match exactly;
        // there is no tolerance.
        spotOf.push_back(spotIds.emplace(key, spotIds.size()).first->second);
        if (std::abs(glm::length(v.normal) - 1.0f) > 1e-3f) {
            ++report.nonUnitNormals;
        }
    }
    // Each directed edge once, and its reverse once, on a closed, consistently wound surface.
    std::map<std::pair<std::size_t, std::size_t>, int> directed;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t i[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        if (i[0] >= mesh.vertices.size() || i[1] >= mesh.vertices.size() || i[2] >= mesh.vertices.size()) {
            ++report.indexOutOfRange;
            // Skipped before any vertex is read, so its edges go unrecorded and its neighbours may
            // show up as open too.
            continue;
        }
        const glm::vec3 a = mesh.vertices[i[0]].position;
        const glm::vec3 b = mesh.vertices[i[1]].position;
        const glm::vec3 c = mesh.vertices[i[2]].position;
        // Its length is twice the triangle's area and its direction follows the winding.
        const glm::vec3 facing = glm::cross(b - a, c - a);
        if (glm::length(facing) < 1e-10f) {
            ++report.degenerateTriangles;
        }
        const glm::vec3 averaged = mesh.vertices[i[0]].normal + mesh.vertices[i[1]].normal + mesh.vertices[i[2]].normal;
        if (glm::dot(facing, averaged) <= 0.0f) {
            ++report.normalsAgainstFaces;
        }
        // Signed volume of the tetrahedron from the origin to this triangle. On a closed surface
        // the parts outside the body cancel, so the sum does not depend on where the origin lies.
        report.volume += static_cast<double>(glm::dot(a, glm::cross(b, c))) / 6.0;
        for (int k = 0; k < 3; ++k) {
            ++directed[{spotOf[i[k]], spotOf[i[(k + 1) % 3]]}];
        }
    }
    for (const auto& [edge, count] : directed) {
        const auto reverse = directed.find({edge.second, edge.first});
        const int back = reverse == directed.end() ? 0 : reverse->second;
        // Triangles (0,1,2) and (1,0,3) run their shared edge once each way, which is right. With
        // (0,1,2) and (0,1,3) the edge 0 to 1 counts 2 and is flipped. An edge run once whose
        // reverse occurs zero times, or more than once, is open.
        if (count > 1) {
            ++report.flippedEdges;
        } else if (back != 1) {
            ++report.openEdges;
        }
    }
    return report;
}
