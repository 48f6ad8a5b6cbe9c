/*
 * Builds triangle meshes from two kinds of surface: a 2D profile swept around the Y axis, and a
 * box whose cut-up faces are pushed onto rounded edges. Profiles are assembled piece by piece,
 * then revolve places vertices, links them into triangles and derives normals from those
 * triangles; boxes compute their normals directly from the rounding. Finished meshes can be moved,
 * joined and measured. Exact floating-point positions matter: line joins, poles and smoothing
 * across duplicate vertices rely on equal coordinates.
 */
#include "content/tools/models/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace content {

void lineTo(Profile& path, glm::vec2 from, glm::vec2 to, int steps) {
    // Starts at 1 when the path already ends exactly on the first point, so it is not doubled.
    // Continuing from 0 to 1 in 4 steps then adds 0.25, 0.5, 0.75 and 1.
    for (int i = path.empty() || path.back() != from ? 0 : 1; i < steps; ++i) {
        path.push_back(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    path.push_back(to);  // exactly, so the next piece can start from it
}

glm::vec2 onUnitCircle(float degrees) {
    const float a = glm::radians(degrees);
    // In float, the cosine of 90 degrees is a tiny nonzero value. revolve takes a radius of 0 or
    // less as a pole, so a leftover positive speck would make a ring of separate vertices where
    // one belongs.
    const auto snap = [](float v) { return std::abs(v) < 1e-6f ? 0.0f : v; };
    return {snap(std::cos(a)), snap(std::sin(a))};
}

void arcTo(Profile& path, glm::vec2 centre, float radius, float fromDeg, float toDeg, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const glm::vec2 p = centre + radius * onUnitCircle(fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps));
        // A tolerance, since trigonometry may miss the last point by a rounding error. The
        // existing point is kept, so shared positions stay identical.
        if (i == 0 && !path.empty() && glm::length(path.back() - p) < 1e-6f) {
            continue;
        }
        path.push_back(p);
    }
}

MeshData revolve(const Profile& profile, const Revolution& how) {
    const int columns = how.segments + (how.seam ? 1 : 0);
    const auto place = [&](glm::vec2 point, float angle) {
        return how.shape ? how.shape(point, angle) : glm::vec3(point.x * std::cos(angle), point.y, point.x * std::sin(angle));
    };
    MeshData mesh;
    // rows[i][j]: vertex of profile point i at column j (all the same index for a pole).
    std::vector<std::vector<std::uint32_t>> rows;
    for (const glm::vec2 point : profile) {
        std::vector<std::uint32_t> row;
        const bool pole = point.x <= 0.0f;
        for (int j = 0; j < columns; ++j) {
            if (pole && j > 0) {
                row.push_back(row.front());
                continue;
            }
            // A pole has one vertex for all columns, so it takes the middle of the turn. Wrapping
            // j puts the seam column at angle 0 and not at a full turn, whose rounded sine would
            // give a different position and split the smoothing.
            const float turn = pole ? 0.5f : static_cast<float>(j) / static_cast<float>(how.segments);
            // The seam column sits exactly on the first one; only its uvs differ.
            const float placedTurn = pole ? 0.5f : static_cast<float>(j % how.segments) / static_cast<float>(how.segments);
            engine::Vertex v;
            v.position = place(point, placedTurn * glm::two_pi<float>());
            v.uv = how.uv ? how.uv(v.position, point, turn) : glm::vec2(0.0f);
            row.push_back(static_cast<std::uint32_t>(mesh.vertices.size()));
            mesh.vertices.push_back(v);
        }
        rows.push_back(std::move(row));
    }
    const int spans = how.seam ? how.segments : columns;
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        for (int j = 0; j < spans; ++j) {
            const auto next = static_cast<std::size_t>(how.seam ? j + 1 : (j + 1) % columns);
            const auto col = static_cast<std::size_t>(j);
            const std::uint32_t a = rows[i][col];
            const std::uint32_t b = rows[i + 1][col];
            const std::uint32_t c = rows[i + 1][next];
            const std::uint32_t d = rows[i][next];
            // At a pole two corners of the quad share an index, and the triangle using both would
            // have no area. A pole in the first row gives a == d and leaves only a, c, b; two
            // poles in succession give nothing.
            if (b != c) {
                mesh.indices.insert(mesh.indices.end(), {a, c, b});
            }
            if (a != d) {
                mesh.indices.insert(mesh.indices.end(), {a, d, c});
            }
        }
    }
    smoothNormals(mesh);
    return mesh;
}

std::vector<float> roundedBoxLines(float half, float radius, int flatCells, int bandCells) {
    std::vector<float> lines;
    const float inner = half - radius;
    // A face point `o` beyond the flat part lands at atan(o / radius) round the edge.
    const auto band = [&](float sign, int k) {
        // The tangent spaces the cuts evenly by angle up to 45 degrees. With half 1, radius 0.2
        // and 2 band cells, they fall at 0.8 + 0.2 * 0.414 = 0.883 and at 1.
        return sign * (inner + radius * std::tan(glm::quarter_pi<float>() * static_cast<float>(k) / static_cast<float>(bandCells)));
    };
    if (radius > 0.0f) {
        for (int k = bandCells; k > 0; --k) lines.push_back(band(-1.0f, k));
    }
    for (int i = 0; i <= flatCells; ++i) {
        lines.push_back(-inner + 2.0f * inner * static_cast<float>(i) / static_cast<float>(flatCells));
    }
    if (radius > 0.0f) {
        for (int k = 1; k <= bandCells; ++k) lines.push_back(band(1.0f, k));
    }
    // Exactly on the faces, whatever the rounding of tan.
    lines.front() = -half;
    lines.back() = half;
    return lines;
}

MeshData roundedBox(glm::vec3 halfSize, float radius, const BoxLines& lines, const BoxUv& uv, std::optional<FannedFace> fanned) {
    MeshData mesh;
    const glm::vec3 inner = halfSize - glm::vec3(radius);
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {1.0f, -1.0f}) {
            // (t1, t2, n) is a right-handed frame, which gives clockwise faces seen from n.
            int t1 = (axis + 1) % 3;
            int t2 = (axis + 2) % 3;
            // Swapping the axes mirrors the frame, so the same index order also faces outwards on
            // the negative side.
            if (side < 0.0f) {
                std::swap(t1, t2);
            }
            glm::vec3 faceAxis(0.0f);
            faceAxis[axis] = side;
            const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
            const auto count1 = static_cast<std::uint32_t>(lines[t1].size());
            const auto count2 = static_cast<std::uint32_t>(lines[t2].size());
            for (const float c2 : lines[t2]) {
                for (const float c1 : lines[t1]) {
                    glm::vec3 p;
                    p[axis] = side * halfSize[axis];
                    p[t1] = c1;
                    p[t2] = c2;
                    // The nearest point of the inner box is the centre of the rounding. With half
                    // 1 and radius 0.2, p = (1, 0.9, 0) has core (0.8, 0.8, 0) and moves to about
                    // (0.979, 0.889, 0). The radius must not exceed any half size, or the clamp
                    // bounds would cross.
                    const glm::vec3 core = glm::clamp(p, -inner, inner);
                    engine::Vertex v;
                    // With radius 0 the core equals p and leaves no direction to normalise, so the
                    // face axis is used.
                    v.normal = radius > 0.0f ? glm::normalize(p - core) : faceAxis;
                    v.position = radius > 0.0f ? core + radius * v.normal : p;
                    v.uv = uv ? uv(v.position, faceAxis) : glm::vec2(0.0f);
                    mesh.vertices.push_back(v);
                }
            }
            const bool fan = fanned && fanned->axis == axis && fanned->side == side;
            const auto border = static_cast<std::uint32_t>(fan ? fanned->border : 0);
            // Cells i0..i1 by j0..j1 (exclusive ends) make the fan's middle.
            const std::uint32_t i0 = border, i1 = count1 - 1 - border, j0 = border, j1 = count2 - 1 - border;
            for (std::uint32_t j = 0; j + 1 < count2; ++j) {
                for (std::uint32_t i = 0; i + 1 < count1; ++i) {
                    if (fan && i >= i0 && i < i1 && j >= j0 && j < j1) {
                        continue;
                    }
                    const std::uint32_t a = first + j * count1 + i;
                    const std::uint32_t b = a + 1;
                    const std::uint32_t c = a + count1 + 1;
                    const std::uint32_t d = a + count1;
                    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
                }
            }
            if (fan && i0 < i1 && j0 < j1) {
                glm::vec3 p;
                p[axis] = side * halfSize[axis];
                p[t1] = 0.5f * (lines[t1][i0] + lines[t1][i1]);
                p[t2] = 0.5f * (lines[t2][j0] + lines[t2][j1]);
                engine::Vertex centre;
                centre.position = p;
                centre.normal = faceAxis;
                centre.uv = uv ? uv(p, faceAxis) : glm::vec2(0.0f);
                const auto middle = static_cast<std::uint32_t>(mesh.vertices.size());
                mesh.vertices.push_back(centre);
                // Round the middle's edge the way the grid's cells turn, so the fan faces out too.
                std::vector<std::uint32_t> ring;
                // Each run stops before its last corner, which the next run adds, so no corner is
                // doubled. An 8 by 8 middle gives 32 ring points and 32 triangles in place of 128.
                for (std::uint32_t i = i0; i < i1; ++i) ring.push_back(first + j0 * count1 + i);
                for (std::uint32_t j = j0; j < j1; ++j) ring.push_back(first + j * count1 + i1);
                for (std::uint32_t i = i1; i > i0; --i) ring.push_back(first + j1 * count1 + i);
                for (std::uint32_t j = j1; j > j0; --j) ring.push_back(first + j * count1 + i0);
                for (std::size_t k = 0; k < ring.size(); ++k) {
                    mesh.indices.insert(mesh.indices.end(), {middle, ring[k], ring[(k + 1) % ring.size()]});
                }
            }
        }
    }
    // Grid points strictly inside the fan were added as vertices, but no triangle uses them.
    dropUnusedVertices(mesh);
    return mesh;
}

MeshData roundedBox(glm::vec3 halfSize, float radius, glm::ivec3 cells, const BoxUv& uv) {
    BoxLines lines;
    for (int axis = 0; axis < 3; ++axis) {
        for (int i = 0; i <= cells[axis]; ++i) {
            // These even cuts take no account of the radius. Each cell count must be at least 1,
            // as it is the divisor.
            lines[axis].push_back(-halfSize[axis] + 2.0f * halfSize[axis] * static_cast<float>(i) / static_cast<float>(cells[axis]));
        }
    }
    return roundedBox(halfSize, radius, lines, uv);
}

MeshData sphere(float radius, int segments, const std::function<glm::vec2(glm::vec3 position)>& uv) {
    Profile profile;
    arcTo(profile, glm::vec2(0.0f), radius, 90.0f, -90.0f, segments / 2);
    profile.front().x = 0.0f;
    profile.back().x = 0.0f;
    Revolution how;
    how.segments = segments;
    if (uv) {
        how.uv = [&](glm::vec3 p, glm::vec2, float) { return uv(p); };
    }
    return revolve(profile, how);
}

void smoothNormals(MeshData& mesh) {
    // Keyed by exact position: builders place shared points with identical arithmetic.
    std::map<std::tuple<float, float, float>, glm::vec3> sums;
    const auto key = [](glm::vec3 p) { return std::make_tuple(p.x, p.y, p.z); };
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[t]].position;
        const glm::vec3 b = mesh.vertices[mesh.indices[t + 1]].position;
        const glm::vec3 c = mesh.vertices[mesh.indices[t + 2]].position;
        // Left unnormalised so larger faces weigh more in the sum. It points outwards for the
        // builders' index order; reversed triangles would turn the normals inwards.
        const glm::vec3 weighted = glm::cross(b - a, c - a);  // length is twice the area
        for (const glm::vec3 p : {a, b, c}) {
            sums[key(p)] += weighted;
        }
    }
    for (engine::Vertex& v : mesh.vertices) {
        const glm::vec3 sum = sums[key(v.position)];
        const float length = glm::length(sum);
        // A vertex outside every triangle, or whose faces cancel out, keeps the normal it had.
        if (length > 0.0f) {
            v.normal = sum / length;
        }
    }
}

void transform(MeshData& mesh, const glm::mat4& matrix) {
    // Keeping the 3 by 3 part drops the translation, which must not affect directions. Indices are
    // untouched, so a mirroring matrix would leave the triangles wound the other way.
    const glm::mat3 directions(matrix);
    for (engine::Vertex& v : mesh.vertices) {
        v.position = glm::vec3(matrix * glm::vec4(v.position, 1.0f));
        v.normal = glm::normalize(directions * v.normal);
    }
}

void append(MeshData& into, const MeshData& piece) {
    // Taken before the insert: with 10 vertices already there, the piece's index 3 becomes 13. The
    // two arguments must be different meshes, as growing one would invalidate the ranges being
    // read.
    const auto offset = static_cast<std::uint32_t>(into.vertices.size());
    into.vertices.insert(into.vertices.end(), piece.vertices.begin(), piece.vertices.end());
    for (const std::uint32_t i : piece.indices) {
        into.indices.push_back(i + offset);
    }
}

void dropUnusedVertices(MeshData& mesh) {
    std::vector<std::uint32_t> renumbered(mesh.vertices.size(), 0);
    std::vector<bool> used(mesh.vertices.size(), false);
    for (const std::uint32_t i : mesh.indices) used[i] = true;
    std::vector<engine::Vertex> kept;
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        if (used[i]) {
            // The new number is how many vertices were kept before this one: using 0, 2 and 3 of
            // four renumbers them 0, 1 and 2.
            renumbered[i] = static_cast<std::uint32_t>(kept.size());
            kept.push_back(mesh.vertices[i]);
        }
    }
    for (std::uint32_t& i : mesh.indices) i = renumbered[i];
    mesh.vertices = std::move(kept);
}

Bounds boundsOf(const MeshData& mesh) {
    if (mesh.vertices.empty()) {
        return {};
    }
    // Starts from a real vertex, not from zero, so a mesh away from the origin does not get the
    // origin included. Vertices that no triangle uses count too.
    Bounds b{mesh.vertices.front().position, mesh.vertices.front().position};
    for (const engine::Vertex& v : mesh.vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

}  // namespace content
