// Building blocks for the generated models: surfaces of revolution, rounded boxes, and the
// normal smoothing and merging that turn pieces into one MeshData.
//
// Every builder emits front faces wound clockwise seen from outside (the engine's rule), so
// a piece is a closed surface whose normals point out of the solid.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/mesh_data.h"

namespace content {

using engine::MeshData;

// A path in the (radius, height) half-plane.
using Profile = std::vector<glm::vec2>;

// Appends points from..to in `steps` equal steps, skipping `from` when the path already ends
// there and ending exactly on `to`, so consecutive calls join up. Pieces of a model that must
// meet start from the previous piece's last point (Profile{previous.back()}); arcTo skips a
// first point that lands within a hair of it.
void lineTo(Profile& path, glm::vec2 from, glm::vec2 to, int steps);
// A point of the unit circle, exact at the quarter turns so arcs end where lines begin.
glm::vec2 onUnitCircle(float degrees);
// Appends an arc about `centre` from angle `fromDeg` to `toDeg` (0 = +radius, 90 = +height).
void arcTo(Profile& path, glm::vec2 centre, float radius, float fromDeg, float toDeg, int steps);

struct Revolution {
    int segments = 64;
    // Moves a profile point at an angle (radians, 0 on +X, growing towards +Z) to its place;
    // the default is a plain revolution about +Y. Points on the axis must stay on one spot.
    std::function<glm::vec3(glm::vec2 profilePoint, float angle)> shape;
    // Texture coordinate of a placed point; `turn` is the angle as a fraction 0..1 of a turn.
    std::function<glm::vec2(glm::vec3 position, glm::vec2 profilePoint, float turn)> uv;
    // Duplicate the first column at a full turn, for uvs that wrap around the axis.
    bool seam = false;
};

// Surface of revolution about +Y. The profile runs clockwise in the (radius, height)
// half-plane: outwards along a top, down a side, inwards along a bottom; faces then point
// outwards. A point on the axis (radius 0) becomes a single pole vertex. Normals are
// smoothed over the whole piece; make separate pieces where an edge should stay sharp.
MeshData revolve(const Profile& profile, const Revolution& how);

using BoxUv = std::function<glm::vec2(glm::vec3 position, glm::vec3 faceAxis)>;
// Where a box's faces are cut, per axis: increasing coordinates from -half to +half.
using BoxLines = std::array<std::vector<float>, 3>;

// Cuts for one axis of a rounded box: `bandCells` (at least 1) across each rounded band,
// evenly by angle, each face carrying half of the edge's quarter turn; and `flatCells` (at
// least 1) across the flat middle.
std::vector<float> roundedBoxLines(float half, float radius, int flatCells, int bandCells);

// One face of a box (its outward axis 0..2 and side +1 or -1) whose middle is flat and seen
// little: all but `border` rings of cells along its edges become one fan of triangles, while
// the edges keep every cut the faces around it need.
struct FannedFace {
    int axis = 1;
    float side = -1.0f;
    int border = 1;
};

// A box of the given half size with edges rounded by `radius` (0 for sharp edges), its faces
// cut along `lines`; `uv` maps a position and its face's outward axis to a texture
// coordinate. Every face of an axis shares its lines, so the faces meet without cracks.
MeshData roundedBox(glm::vec3 halfSize, float radius, const BoxLines& lines, const BoxUv& uv,
                    std::optional<FannedFace> fanned = std::nullopt);
// The same with every face split into `cells` equal quads per axis.
MeshData roundedBox(glm::vec3 halfSize, float radius, glm::ivec3 cells, const BoxUv& uv);

// A sphere as a revolution with `segments` around and half as many from pole to pole.
MeshData sphere(float radius, int segments, const std::function<glm::vec2(glm::vec3 position)>& uv);

// Recomputes every normal as the area-weighted average of the faces around its position, so
// vertices that share a position (split only for their uvs) shade as one smooth surface.
void smoothNormals(MeshData& mesh);

// Moves every vertex; normals are transformed as directions (rotation and uniform scale).
void transform(MeshData& mesh, const glm::mat4& matrix);

void append(MeshData& into, const MeshData& piece);

// Removes vertices no triangle uses, keeping the order of the rest.
void dropUnusedVertices(MeshData& mesh);

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 size() const { return max - min; }
};
Bounds boundsOf(const MeshData& mesh);

}  // namespace content
