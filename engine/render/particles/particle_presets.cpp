/*
 * Returns ready-made settings as plain values that a caller can adjust before playing; designated
 * initialisers must follow the declaration order, and fields left out keep their defaults.
 */
#include "engine/render/particles/particle_presets.h"

namespace engine {

// The burst of 60 exceeds the cap of 30, so the cap decides the count: setMaxParticles(12) gives
// 12 sparks, and from 60 upwards the burst is the limit.
ParticleSettings coinBurstParticles() {
    return {.maxParticles = 30,
            .duration = 0.5f,
            .looping = false,
            .burstCount = 60,
            .ratePerSecond = 0.0f,
            .lifetime = {0.6f, 1.1f},
            .speed = {2.5f, 4.5f},
            .size = {0.18f, 0.32f},
            .endSize = 0.4f,
            .colourA = {1.0f, 0.80f, 0.18f, 1.0f},
            .colourB = {1.0f, 0.95f, 0.60f, 1.0f},
            .fadeOut = true,
            .shape = ParticleShape::Sparkle,
            .coneAngle = 35.0f,
            .shapeRadius = 0.1f,
            .gravityScale = 0.8f,
            .drag = 0.4f};
}

// An endSize above 1 makes puffs grow while they fade: 0.2 at birth approaches 0.44.
ParticleSettings hitPuffParticles() {
    return {.maxParticles = 24,
            .duration = 0.3f,
            .looping = false,
            .burstCount = 16,
            .ratePerSecond = 0.0f,
            .lifetime = {0.4f, 0.8f},
            .speed = {0.6f, 1.4f},
            .size = {0.15f, 0.3f},
            .endSize = 2.2f,
            .colourA = {1.0f, 1.0f, 1.0f, 0.85f},
            .colourB = {0.96f, 0.93f, 0.86f, 0.7f},
            .fadeOut = true,
            .coneAngle = 80.0f,
            .shapeRadius = 0.2f,
            .gravityScale = 0.0f,
            .drag = 2.5f};
}

// At 40 births per second and at most 0.5 s of life, about 20 are alive at once, well under the
// cap.
ParticleSettings fallingTrailParticles() {
    return {.maxParticles = 40,
            .duration = 1.0f,
            .looping = true,
            .burstCount = 0,
            .ratePerSecond = 40.0f,
            .lifetime = {0.3f, 0.5f},
            .speed = {0.0f, 0.2f},
            .size = {0.08f, 0.14f},
            .endSize = 0.2f,
            .colourA = {1.0f, 1.0f, 1.0f, 0.6f},
            .colourB = {1.0f, 0.97f, 0.9f, 0.45f},
            .fadeOut = true,
            .coneAngle = 180.0f,
            .shapeRadius = 0.3f,
            .gravityScale = 0.0f,
            .drag = 0.0f};
}

}  // namespace engine
