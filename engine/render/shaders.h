// GLSL ES 3.00 sources. Colour handling: textures are sampled through sRGB formats (linear
// values), lighting runs in linear space, and the result is encoded to sRGB here because the
// default framebuffer (as on WebGL 2) stores the encoded values without converting.
#pragma once

#include <string>

namespace engine::shaders {

inline constexpr const char* colourSpace = R"(
vec3 linearToSrgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}
)";

// The mesh shaders come in three kinds, picked per draw: a software rasteriser runs every
// line of a shader for every pixel, the branches not taken included, so light that a draw
// does not need is left out of its shader rather than skipped at run time.
//   Lit          light per pixel: diffuse and the highlight
//   FlatDiffuse  a mesh whose every triangle is flat, with no highlight: its light is the
//                same over each triangle, so the vertex shader works it out at the corners;
//                the pixels come out as Lit's
//   Unlit        colour times texture
enum class MeshShading { Lit, FlatDiffuse, Unlit };

inline constexpr const char* meshShadingDefines[] = {"#define LIT\n", "#define FLAT_DIFFUSE\n", "#define UNLIT\n"};

inline constexpr const char* meshVertexBody = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_world;
uniform mat4 u_viewProjection;
uniform mat3 u_normalMatrix;
uniform vec4 u_baseMapScaleOffset;
#if defined(LIT)
out vec3 v_worldPosition;
out vec3 v_normal;
#elif defined(FLAT_DIFFUSE)
uniform vec3 u_towardsLight;    // unit vector
uniform vec3 u_lightColour;     // linear, times intensity
uniform vec3 u_ambient;         // linear
out vec3 v_light;
#endif
out vec2 v_uv;
void main() {
    vec4 world = u_world * vec4(a_position, 1.0);
#if defined(LIT)
    v_worldPosition = world.xyz;
    v_normal = u_normalMatrix * a_normal;
#elif defined(FLAT_DIFFUSE)
    vec3 n = normalize(u_normalMatrix * a_normal);
    v_light = u_ambient + u_lightColour * max(dot(n, u_towardsLight), 0.0);
#endif
    v_uv = a_uv * u_baseMapScaleOffset.xy + u_baseMapScaleOffset.zw;
    gl_Position = u_viewProjection * world;
}
)";

inline constexpr const char* fragmentHead = R"(#version 300 es
precision highp float;
)";

inline constexpr const char* meshFragmentBody = R"(
in vec2 v_uv;
uniform sampler2D u_baseMap;
uniform vec4 u_colour;          // linear, straight alpha
#if defined(LIT)
in vec3 v_worldPosition;
in vec3 v_normal;
uniform vec3 u_towardsLight;    // unit vector
uniform vec3 u_lightColour;     // linear, times intensity
uniform vec3 u_ambient;         // linear
uniform vec3 u_cameraPosition;
uniform float u_specular;
uniform float u_shininess;
#elif defined(FLAT_DIFFUSE)
in vec3 v_light;
#endif
out vec4 o_colour;
void main() {
    vec4 albedo = texture(u_baseMap, v_uv) * u_colour;
    vec3 colour = albedo.rgb;
#if defined(LIT)
    vec3 n = normalize(v_normal);
    float diffuse = max(dot(n, u_towardsLight), 0.0);
    vec3 halfway = normalize(u_towardsLight + normalize(u_cameraPosition - v_worldPosition));
    float highlight = diffuse > 0.0 ? u_specular * pow(max(dot(n, halfway), 0.0), u_shininess) : 0.0;
    colour = albedo.rgb * (u_ambient + u_lightColour * diffuse) + u_lightColour * highlight;
#elif defined(FLAT_DIFFUSE)
    colour = albedo.rgb * v_light;
#endif
    o_colour = vec4(linearToSrgb(colour), albedo.a);
}
)";

inline constexpr const char* spriteVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
uniform mat4 u_layerToClip;
out vec2 v_uv;
out vec4 v_colour;
void main() {
    v_uv = a_uv;
    v_colour = a_colour;
    gl_Position = u_layerToClip * vec4(a_position, 0.0, 1.0);
}
)";

// UI colours blend as the designer's image editor does: in sRGB. An sRGB texture is sampled as
// linear, so it is encoded back before the tint is applied.
inline constexpr const char* spriteFragmentBody = R"(
in vec2 v_uv;
in vec4 v_colour;               // sRGB, straight alpha
uniform sampler2D u_texture;
uniform bool u_textureIsSrgb;
out vec4 o_colour;
void main() {
    vec4 texel = texture(u_texture, v_uv);
    if (u_textureIsSrgb) texel.rgb = linearToSrgb(texel.rgb);
    o_colour = texel * v_colour;
}
)";

inline std::string meshVertex(MeshShading shading) {
    return std::string("#version 300 es\n") + meshShadingDefines[static_cast<int>(shading)] + meshVertexBody;
}
inline std::string meshFragment(MeshShading shading) {
    return std::string(fragmentHead) + meshShadingDefines[static_cast<int>(shading)] + colourSpace + meshFragmentBody;
}
inline std::string spriteFragment() { return std::string(fragmentHead) + colourSpace + spriteFragmentBody; }

}  // namespace engine::shaders
