// How a mesh looks. A plain value: every renderer keeps its own copy, so changing one object's
// material (its colour, texture or tiling) changes no other object. Copies share the texture.
//
// Colours are sRGB with straight (not premultiplied) alpha, as picked in an image editor; the
// renderer converts them to linear for lighting.
#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/texture.h"

namespace engine {

struct Material {
    glm::vec4 colour{1.0f};
    // The base-colour texture, multiplied by colour; none (or an invalid texture) is white.
    std::shared_ptr<const Texture> baseMap;
    // Texture coordinates become uv * baseMapScale + baseMapOffset: a scale of (3, 2) repeats the
    // texture three times across and twice up (the texture must wrap with Repeat).
    glm::vec2 baseMapScale{1.0f};
    glm::vec2 baseMapOffset{0.0f};
    bool unlit = false;        // shows colour × texture as is, ignoring the lights
    bool transparent = false;  // alpha-blended, drawn after opaque meshes, far to near
    float specular = 0.25f;    // strength of the soft highlight, 0 for none
    float shininess = 24.0f;   // highlight tightness (Blinn-Phong exponent)
};

}  // namespace engine
