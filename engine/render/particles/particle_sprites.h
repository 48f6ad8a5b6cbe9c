// Particles as the sprite batch draws them: camera-facing soft dots. Recording needs no GL.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/particles/particle_effect.h"
#include "engine/render/sprite_batch.h"

namespace engine {

// A white dot whose alpha falls smoothly from the centre to zero at the rim: side x side RGBA
// pixels, to upload once as the particles' texture.
std::vector<std::uint8_t> softDotPixels(int side);
// A white glint: a small bright core and two thin rays across it, fading to the square's edges.
std::vector<std::uint8_t> sparklePixels(int side);

// Adds one world layer with a quad per particle in front of the camera. Each quad covers
// exactly where its particle appears on screen and how big; depth testing against the scene
// uses one plane per call, at the particles' mean depth, which is close enough for small
// effects. Particles behind the near plane are left out.
void drawParticles(SpriteBatch& batch, const Camera& camera, const Texture* dot, std::span<const Particle> particles);

}  // namespace engine
