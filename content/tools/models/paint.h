// Small painting kit for procedural textures: colours, seeded randomness, noise that can wrap
// around a tile, and soft-edged coverage for shapes given as signed distances.
#pragma once

#include <cstdint>
#include <functional>

#include <glm/ext/vector_int2.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/image.h"

namespace content {

using Colour = glm::vec3;  // 0..1 per channel, in the picture's own (sRGB) space

Colour hexColour(std::uint32_t rgb);
// a .. b as t goes 0 .. 1, with t clamped.
Colour mixColour(Colour a, Colour b, float t);

// A seeded stream of numbers that is the same on every machine (std distributions are not).
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    float uniform(float low, float high);  // [low, high)
    int below(int count);                  // [0, count)
private:
    std::uint64_t state_;
};

// Hash of a lattice point to [0, 1).
float latticeHash(int x, int y, std::uint32_t seed);

// Smooth value noise in [0, 1]. With a period (in lattice cells, per axis) it wraps around
// exactly, so a tile painted over one period repeats without a seam; 0 means no repeat.
float valueNoise(glm::vec2 p, std::uint32_t seed, glm::ivec2 period = glm::ivec2(0));
// Octaves of valueNoise, each twice as fine and half as strong; the result is in [0, 1].
float fractalNoise(glm::vec2 p, std::uint32_t seed, int octaves, glm::ivec2 period = glm::ivec2(0));

// Coverage (0..1) of round specks strewn over a grid of unit cells: about `density` of the
// cells hold one, of radius up to `radius` cells, edges soft over `softness` cells (about a
// pixel). Wraps like valueNoise when given a period.
float speckles(glm::vec2 p, std::uint32_t seed, float density, float radius, float softness, glm::ivec2 period = glm::ivec2(0));

float smoothstep(float edge0, float edge1, float x);
// Coverage of a shape at a pixel from its signed distance (negative inside), anti-aliased
// over `softness` (about one pixel in the same units).
float coverage(float signedDistance, float softness);

// Pixels from a function of the pixel centre in texture coordinates (u right, v down, 0..1).
engine::Image paintImage(int width, int height, const std::function<glm::vec4(glm::vec2 uv)>& shade);

glm::vec4 opaque(Colour c);

}  // namespace content
