/*
 * Simulates particles on the CPU. play() begins an emission cycle, simulate() moves and retires
 * the living before adding new ones, and stop() ends emission without touching those alive. Births
 * go through emit(), which enforces the capacity. Enabled effects are kept in EnabledList.
 */
#include "engine/render/particles/particle_effect.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/engine.h"
#include "engine/render/scene/enabled_list.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 6.2831853f;

float draw(Random& random, const FloatRange& range) { return random.range(range.min, range.max); }

// A unit vector within `cosMax` of +Y: uniform over that cap of the sphere.
Vec3 directionInCap(Random& random, float cosMax) {
    // A band of a sphere has an area proportional to its height, so a uniform cosine gives uniform
    // directions. A cosMax of -1 covers the whole sphere.
    const float cosTheta = random.range(cosMax, 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random.range(0.0f, kTwoPi);
    return {sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
}

}  // namespace

// Covers destruction without a preceding onDisable(), which would leave a dangling pointer in the
// list.
ParticleEffect::~ParticleEffect() { EnabledList<ParticleEffect>::remove(this); }

void ParticleEffect::onCreate() { random_.reseed(engine().random().nextU32()); }

void ParticleEffect::onEnable() {
    EnabledList<ParticleEffect>::add(this);
    lastEmitterPosition_ = node().position();
    // An effect is mostly enabled as its node is made, so that is the time to make room:
    // play() then allocates nothing unless the settings have grown since.
    makeRoom();
    if (playOnEnable) play();
}

void ParticleEffect::onDisable() {
    EnabledList<ParticleEffect>::remove(this);
    stop();
    clear();
}

void ParticleEffect::onUpdate() { simulate(engine().time().deltaTime()); }

int ParticleEffect::capacity() const { return std::clamp(settings.maxParticles, 0, kParticleLimit); }

void ParticleEffect::makeRoom() { particles_.reserve(static_cast<std::size_t>(capacity())); }

void ParticleEffect::play() {
    if (emitting_) return;
    emitting_ = true;
    cycleTime_ = 0.0f;
    emissionDebt_ = 0.0f;
    makeRoom();
    lastEmitterPosition_ = node().position();
    emit(settings.burstCount, lastEmitterPosition_, lastEmitterPosition_);
}

void ParticleEffect::stop() { emitting_ = false; }

void ParticleEffect::clear() { particles_.clear(); }

void ParticleEffect::simulate(float dt) {
    // Written as a negation so that NaN is rejected along with zero and negative steps.
    if (!(dt > 0.0f)) return;
    const Vec3 gravity(0.0f, -kGravity * settings.gravityScale, 0.0f);
    // Clamped so that a long step stops a particle instead of reversing it: drag 2.5 over 0.5 s
    // would give -0.25.
    const float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Order among particles does not matter; the last one takes this slot.
            p = particles_.back();
            particles_.pop_back();
            // Skips the increment, so the particle moved into this slot gets its own step.
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        const float t = p.age / p.lifetime;
        p.size = p.birthSize * lerpUnclamped(1.0f, settings.endSize, t);
        p.colour = p.birthColour;
        // Fades from the birth colour copied just above, so the fade does not compound from step
        // to step.
        if (settings.fadeOut) p.colour.a *= 1.0f - t;
        ++i;
    }

    const Vec3 here = node().position();
    if (emitting_) {
        cycleTime_ += dt;
        emissionDebt_ += std::max(0.0f, settings.ratePerSecond) * dt;
        // Whole particles are emitted and the fraction is carried: at 40 per second and 60 steps
        // per second, the first step owes 0.67 and emits none, the second owes 1.33 and emits one.
        const int steady = static_cast<int>(emissionDebt_);
        emissionDebt_ -= static_cast<float>(steady);
        emit(steady, lastEmitterPosition_, here);
        if (cycleTime_ >= settings.duration) {
            if (settings.looping && settings.duration > 0.0f) {
                // Keeps the overshoot, so cycles do not drift: 1.25 s into a 1 s cycle continues
                // at 0.25.
                cycleTime_ = std::fmod(cycleTime_, settings.duration);
                emit(settings.burstCount, here, here);
            } else {
                emitting_ = false;
            }
        }
    }
    lastEmitterPosition_ = here;
}

// Spreads births along the path so that a fast emitter leaves no clumps: a count of 4 lands at
// 1/4, 1/2, 3/4 and the end. Births beyond the capacity are dropped.
void ParticleEffect::emit(int count, const Vec3& from, const Vec3& to) {
    for (int k = 0; k < count && particleCount() < capacity(); ++k)
        spawn(glm::mix(from, to, static_cast<float>(k + 1) / static_cast<float>(count)));
}

void ParticleEffect::spawn(const Vec3& origin) {
    Particle p;
    // The minimum keeps age / lifetime in simulate() finite. The order of random draws in this
    // method is part of what a seed replays.
    p.lifetime = std::max(draw(random_, settings.lifetime), 1e-3f);
    const float speed = draw(random_, settings.speed);
    p.birthSize = std::max(draw(random_, settings.size), 0.0f);
    p.size = p.birthSize;
    p.birthColour = glm::mix(settings.colourA, settings.colourB, random_.value());
    p.colour = p.birthColour;
    const float cosMax = std::cos(glm::radians(std::clamp(settings.coneAngle, 0.0f, 180.0f)));
    const Quat rotation = node().rotation();
    p.velocity = rotation * directionInCap(random_, cosMax) * speed;
    p.position = origin;
    // The cube root fills the ball evenly: half the radius holds an eighth of the volume, and a
    // draw of 0.125 gives 0.5.
    if (settings.shapeRadius > 0.0f) p.position += directionInCap(random_, -1.0f) * (settings.shapeRadius * std::cbrt(random_.value()));
    particles_.push_back(p);
}

}  // namespace engine
