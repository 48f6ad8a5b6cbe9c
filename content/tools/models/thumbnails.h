// Store thumbnails: a model rendered three-quarters from above on a transparent background,
// with a soft shadow under it.
#pragma once

#include "content/tools/models/mesh_builder.h"
#include "content/tools/models/software_renderer.h"
#include "engine/assets/image.h"

namespace content {

inline constexpr int kThumbnailSize = 256;

struct ThumbnailStyle {
    float elevationDegrees = 34.0f;  // camera height above the model's horizon
    float azimuthDegrees = -18.0f;   // camera swung to the left of straight in front
    float specular = 0.12f;
    float shininess = 20.0f;
    Colour tint{1.0f};  // the colour of the light the item is seen in
};

engine::Image renderThumbnail(const MeshData& mesh, const engine::Image& texture, const ThumbnailStyle& style = {});

// A camera seeing the mesh from `direction`, aimed at its middle, backed off until every vertex
// lies within `fill` of the frame's half height.
RenderCamera framedCamera(const MeshData& mesh, glm::vec3 direction, float fill);
// Towards the camera, from a height above the horizon and a swing to the left of straight in front.
glm::vec3 viewDirection(float elevationDegrees, float azimuthDegrees);

}  // namespace content
