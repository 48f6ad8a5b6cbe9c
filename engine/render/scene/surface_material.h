// How a mesh renderer's surface looks, named the way content names things: the base-colour
// texture is a texture asset's name, resolved to a GPU texture only when the scene is drawn,
// so game code and headless tests set and read materials without GL.
//
// A plain value with the same meaning and defaults as Material (engine/render/material.h):
// colours are sRGB with straight alpha, and texture coordinates become
// uv * baseMapScale + baseMapOffset, so a scale of (3, 2) repeats the texture three times
// across and twice up.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/material.h"

namespace engine {

struct SurfaceMaterial {
    glm::vec4 colour = Material{}.colour;
    std::string baseMap;  // texture asset name ("wallpaper_mint_polka"); empty: none (white)
    glm::vec2 baseMapScale = Material{}.baseMapScale;
    glm::vec2 baseMapOffset = Material{}.baseMapOffset;
    bool unlit = Material{}.unlit;
    bool transparent = Material{}.transparent;
    float specular = Material{}.specular;
    float shininess = Material{}.shininess;

    bool operator==(const SurfaceMaterial&) const = default;
};

}  // namespace engine
