// MeshData to and from Wavefront OBJ text (positions, normals, texture coordinates, faces).
//
// Files use the usual OBJ conventions, so any modelling tool shows them the right way round:
// right-handed (z is negated), counter-clockwise front faces and v = 0 at the bottom of the
// picture. The conversion happens here; callers only ever see engine-convention MeshData.
//
// Decoding treats its input as untrusted: malformed text, out-of-range indices, non-finite
// numbers or inputs over the limits below yield an empty MeshData and one "OBJ:" log line.
// Polygons are split into triangle fans, corners missing a normal get their face's normal,
// and statements other than v, vt, vn and f (groups, materials, smoothing) are ignored.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/assets/mesh_data.h"

namespace engine {

inline constexpr std::size_t kMaxObjBytes = 64u << 20;
inline constexpr std::size_t kMaxObjElements = 1u << 20;  // per kind: v, vt, vn, and mesh vertices
inline constexpr std::size_t kMaxObjTriangles = 1u << 22;
inline constexpr std::size_t kMaxObjFaceCorners = 64;

// The same mesh always gives the same text; numbers are written so they read back exactly.
std::string encodeObj(const MeshData& mesh, std::string_view comment = {});

// `source` names the input in the log line.
MeshData decodeObj(std::string_view text, std::string_view source = "memory");

bool writeObj(const std::filesystem::path& path, const MeshData& mesh, std::string_view comment = {});
MeshData readObj(const std::filesystem::path& path);

}  // namespace engine
