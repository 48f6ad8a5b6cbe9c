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

inline constexpr const char* meshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_world;
uniform mat4 u_viewProjection;
uniform mat3 u_normalMatrix;
uniform vec4 u_baseMapScaleOffset;
out vec3 v_worldPosition;
out vec3 v_normal;
out vec2 v_uv;
void main() {
    vec4 world = u_world * vec4(a_position, 1.0);
    v_worldPosition = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    v_uv = a_uv * u_baseMapScaleOffset.xy + u_baseMapScaleOffset.zw;
    gl_Position = u_viewProjection * world;
}
)";

inline constexpr const char* fragmentHead = R"(#version 300 es
precision highp float;
)";

inline constexpr const char* meshFragmentBody = R"(
in vec3 v_worldPosition;
in vec3 v_normal;
in vec2 v_uv;
uniform sampler2D u_baseMap;
uniform vec4 u_colour;          // linear, straight alpha
uniform bool u_unlit;
uniform vec3 u_towardsLight;    // unit vector
uniform vec3 u_lightColour;     // linear, times intensity
uniform vec3 u_ambient;         // linear
uniform vec3 u_cameraPosition;
uniform float u_specular;
uniform float u_shininess;
out vec4 o_colour;
void main() {
    vec4 albedo = texture(u_baseMap, v_uv) * u_colour;
    vec3 colour = albedo.rgb;
    if (!u_unlit) {
        vec3 n = normalize(v_normal);
        float diffuse = max(dot(n, u_towardsLight), 0.0);
        vec3 halfway = normalize(u_towardsLight + normalize(u_cameraPosition - v_worldPosition));
        float highlight = diffuse > 0.0 ? u_specular * pow(max(dot(n, halfway), 0.0), u_shininess) : 0.0;
        colour = albedo.rgb * (u_ambient + u_lightColour * diffuse) + u_lightColour * highlight;
    }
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

inline std::string meshFragment() { return std::string(fragmentHead) + colourSpace + meshFragmentBody; }
inline std::string spriteFragment() { return std::string(fragmentHead) + colourSpace + spriteFragmentBody; }

}  // namespace engine::shaders
