// Store thumbnails: a model rendered three-quarters from above on a transparent background,
// with a soft shadow under it.
#pragma once

#include "content/tools/models/mesh_builder.h"
#include "engine/assets/image.h"

namespace content {

inline constexpr int kThumbnailSize = 256;

struct ThumbnailStyle {
    float elevationDegrees = 34.0f;  // camera height above the model's horizon
    float azimuthDegrees = -18.0f;   // camera swung to the left of straight in front
    float specular = 0.12f;
    float shininess = 20.0f;
};

engine::Image renderThumbnail(const MeshData& mesh, const engine::Image& texture, const ThumbnailStyle& style = {});

}  // namespace content
