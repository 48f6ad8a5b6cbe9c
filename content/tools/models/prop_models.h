// The kitchen and the store showroom: plate, table, wall, crown, wallpaper roll and stand.
#pragma once

#include "engine/assets/mesh_data.h"

namespace content {

// Half the side of the square that the plate's and the stand's top-view textures cover.
inline constexpr float kPlateTextureHalf = 1.5f;
inline constexpr float kStandTextureHalf = 1.0f;

// Wide shallow plate; its bottom is at y = 0 and items land on its flat well at y = 0.07.
engine::MeshData buildPlate();
// Wooden table whose top surface is y = 0, reaching back to z = 1.55, just short of the wall.
engine::MeshData buildTable();
// A flat panel facing +Y, x in [-1, 1], z in [0, 5], for the wall's fixed transform in the
// scene to stand up behind the table; uv u runs 0..1 across, v 0..2.5 down, so an equal
// tiling on both axes keeps the wallpaper's tiles square.
engine::MeshData buildWall();
// Small gold crown centred on the origin, with five points and gems.
engine::MeshData buildCrown();
// Roll of wallpaper lying along X with a strip unrolled towards -Z, resting on y = -0.141 (so
// that, held 1.1 above the stand at scale 0.7, it lies on the stand's top); one turn around it
// and 0.85 units along it are one tile of the wallpaper.
engine::MeshData buildWallpaperRoll();
// Display pedestal standing on y = 0 with its round top at y = 1.
engine::MeshData buildStand();

}  // namespace content
