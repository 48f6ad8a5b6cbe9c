// A small burst or trail of camera-facing dots at a scene node: coin sparks, a puff of flour,
// a trail behind a falling item.
//
//     auto& sparks = node.addComponent<ParticleEffect>();
//     sparks.settings = coinBurstParticles();           // particle_presets.h
//     sparks.setMaxParticles(tips);
//     sparks.play();
//
// Particles live in world space: they stay where they were born when the node moves on. The
// effect steps on the game clock in onUpdate and draws its random numbers from a source of its
// own, seeded from the engine's random source when created (or by reseed()), so a seeded run
// replays the same particles. Simulation needs no GL; the scene renderer draws the particles
// as soft round sprites.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/render/particles/particle_settings.h"

namespace engine {

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    glm::vec4 colour{1.0f};  // sRGB, with the fade applied
    float size = 0.0f;       // current diameter, world units
    float birthSize = 0.0f;
    float age = 0.0f;
    float lifetime = 0.0f;
    glm::vec4 birthColour{1.0f};
};

class ParticleEffect : public Component {
public:
    ~ParticleEffect() override;

    ParticleSettings settings;
    // Plays whenever the effect is enabled; disabling always stops and clears it.
    bool playOnEnable = false;

    // Restarts this effect's own random source from a fixed seed.
    void reseed(std::uint64_t seed) { random_.reseed(seed); }

    // Starts a new cycle (emitting its burst at once) unless one is emitting already.
    void play();
    // Stops emitting; particles alive finish their lives.
    void stop();
    // Removes every particle alive.
    void clear();

    bool isEmitting() const { return emitting_; }
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }

    void setMaxParticles(int count) { settings.maxParticles = count; }
    int maxParticles() const { return settings.maxParticles; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    std::span<const Particle> particles() const { return particles_; }

    // Advances by dt seconds; onUpdate does it with the frame time.
    void simulate(float dt);

protected:
    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;

private:
    int capacity() const;
    void makeRoom();
    void emit(int count, const Vec3& from, const Vec3& to);
    void spawn(const Vec3& origin);

    Random random_;
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    float emissionDebt_ = 0.0f;  // fraction of a particle owed by steady emission
    Vec3 lastEmitterPosition_{0.0f};
};

}  // namespace engine
