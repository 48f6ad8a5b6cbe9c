// What a particle effect emits and how its particles move and fade. Ranges are drawn
// uniformly per particle, both ends included.
#pragma once

#include <glm/vec4.hpp>

namespace engine {

struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
};

// What each particle looks like: a soft round dot (puffs, trails), or a four-pointed glint
// with a bright core (sparkles).
enum class ParticleShape { SoftDot, Sparkle };

struct ParticleSettings {
    // Most particles alive at once; emission beyond it is dropped. At most kParticleLimit.
    int maxParticles = 30;
    // One cycle of emission, in seconds; looping effects start a new cycle after each.
    float duration = 1.0f;
    bool looping = false;
    // Emitted at once when a cycle starts.
    int burstCount = 10;
    // Emitted steadily during a cycle, spread along the path the node moved in the frame.
    float ratePerSecond = 0.0f;

    FloatRange lifetime{0.5f, 1.0f};  // seconds
    FloatRange speed{1.0f, 2.0f};     // world units per second at birth
    FloatRange size{0.1f, 0.2f};      // diameter in world units at birth
    float endSize = 1.0f;             // size at the end of life, as a fraction of the birth size
    // Each particle's colour is a random blend of the two (sRGB, straight alpha).
    glm::vec4 colourA{1.0f};
    glm::vec4 colourB{1.0f};
    bool fadeOut = true;  // alpha falls to zero over each particle's life
    ParticleShape shape = ParticleShape::SoftDot;

    // Directions lie within this angle (degrees) of the node's up (+Y) axis: 0 is a beam
    // along it, 90 a hemisphere, 180 every direction.
    float coneAngle = 180.0f;
    float shapeRadius = 0.0f;   // births are spread over a ball of this radius around the node
    float gravityScale = 0.0f;  // 1 falls like a dropped stone
    float drag = 0.0f;          // fraction of speed lost per second (0..1)
};

inline constexpr int kParticleLimit = 10000;

}  // namespace engine
