// Ready-made looks for the game's effects; adjust the returned settings as needed.
#pragma once

#include "engine/render/particles/particle_settings.h"

namespace engine {

// Gold sparks fountaining up and falling back: a paid tip. Emits up to 60 at once, so the
// effect's maxParticles sets how many appear.
ParticleSettings coinBurstParticles();
// A soft white puff of flour spreading and fading where something lands.
ParticleSettings hitPuffParticles();
// A steady stream of small pale dots left behind a moving node, while it plays.
ParticleSettings fallingTrailParticles();

}  // namespace engine
