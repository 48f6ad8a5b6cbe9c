// Particle effects on the game clock: counts, lifetimes, emission and replay with a seed.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/particles/particle_effect.h"
#include "engine/render/particles/particle_presets.h"
#include "engine/render/particles/particle_sprites.h"
#include "engine/render/sprite_batch.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

// Settings whose particles all live exactly `life` seconds and fly straight up at 1 unit/s.
ParticleSettings plain(int burst, float life) {
    // Equal lower and upper bounds leave nothing to chance, and a cone angle of 0 keeps the
    // direction straight, so the tests can work out counts and positions by hand.
    return {.maxParticles = 100,
            .duration = 1.0f,
            .burstCount = burst,
            .lifetime = {life, life},
            .speed = {1.0f, 1.0f},
            .size = {0.2f, 0.2f},
            .coneAngle = 0.0f};
}

// The node lives in the fixture engine's active scene, and both members are references into it.
// `effect` is added through `node`, so their order matters.
class Particles : public testing_support::EngineFixture {
protected:
    SceneNode& node = engine.activeScene()->createNode("effect");
    ParticleEffect& effect = node.addComponent<ParticleEffect>();
};

TEST_F(Particles, ABurstAppearsAtOnceAndDiesAfterItsLifetime) {
    effect.settings = plain(12, 0.5f);
    // Assigning settings starts nothing; play() does.
    EXPECT_FALSE(effect.isPlaying());
    effect.play();
    EXPECT_EQ(effect.particleCount(), 12);
    EXPECT_TRUE(effect.isPlaying());
    stepSeconds(0.4f);
    EXPECT_EQ(effect.particleCount(), 12);
    // The tolerance is two ticks of travel: 0.01 s each at 1 unit per second.
    EXPECT_NEAR(effect.particles()[0].position.y, 0.4f, 0.02f) << "straight up at 1 unit per second";
    // At 0.4 s of a 0.5 s life, 80% is over.
    EXPECT_LT(effect.particles()[0].colour.a, 0.3f) << "fading out";
    // 0.6 s since play(), past the 0.5 s lifetime.
    stepSeconds(0.2f);
    EXPECT_EQ(effect.particleCount(), 0);
    // 1.1 s since play(), so the cycle of 1 s has ended too.
    stepSeconds(0.5f);
    EXPECT_FALSE(effect.isPlaying()) << "one cycle of a non-looping effect, then nothing";
    EXPECT_FALSE(effect.isEmitting());
}

TEST_F(Particles, TheMaximumCountCapsEveryEmission) {
    struct Case {
        int maxParticles;
        int expected;
    };
    // A negative maximum acts like 0. With room for 200, the preset's own burst of 60 decides the
    // count.
    for (const Case c : {Case{5, 5}, Case{0, 0}, Case{-3, 0}, Case{200, 60}}) {
        effect.settings = coinBurstParticles();
        effect.setMaxParticles(c.maxParticles);
        // The same effect is used for each row. Particles left from the last row would distort the
        // count, and play() during a running cycle would not emit a new burst, so both are ended
        // first.
        effect.clear();
        effect.stop();
        effect.play();
        EXPECT_EQ(effect.particleCount(), c.expected) << "max " << c.maxParticles;
    }
}

TEST_F(Particles, SteadyEmissionFollowsTheRateAndStopsOnRequest) {
    // No burst, so each particle counted below comes from the rate.
    effect.settings = plain(0, 0.5f);
    effect.settings.ratePerSecond = 40.0f;
    effect.settings.looping = true;
    effect.play();
    EXPECT_EQ(effect.particleCount(), 0);
    stepSeconds(2.0f);
    // In the steady state the last half second of emission is alive: 40 × 0.5.
    EXPECT_NEAR(effect.particleCount(), 20, 1);
    EXPECT_TRUE(effect.isEmitting()) << "looping keeps emitting past its duration";
    effect.stop();
    EXPECT_TRUE(effect.isPlaying()) << "particles alive finish their lives";
    // Slightly longer than the 0.5 s lifetime, so even a particle born just before stop() is gone.
    stepSeconds(0.55f);
    EXPECT_EQ(effect.particleCount(), 0);
    EXPECT_FALSE(effect.isPlaying());
}

TEST_F(Particles, ATrailIsSpreadAlongThePathTheNodeMoved) {
    // Speed 0 and a long life leave each particle where it was born, so its position shows where
    // along the path it was emitted.
    effect.settings = plain(0, 5.0f);
    effect.settings.speed = {0.0f, 0.0f};
    effect.settings.ratePerSecond = 1000.0f;  // ten per tick
    effect.play();
    // Moved after play() and before the tick, so the whole step from 0 to -1 falls into a single
    // tick's emission.
    node.setLocalPosition({0.0f, -1.0f, 0.0f});
    stepTicks(1);
    ASSERT_EQ(effect.particleCount(), 10);
    float lowest = 0.0f;
    float highest = -1.0f;
    for (const Particle& p : effect.particles()) {
        lowest = std::min(lowest, p.position.y);
        highest = std::max(highest, p.position.y);
    }
    // Ten particles over a path of length 1 are 0.1 apart: the first at -0.1, the last at -1.0
    // where the node is now, and none at the old position.
    EXPECT_NEAR(lowest, -1.0f, 1e-4f);
    EXPECT_NEAR(highest, -0.1f, 1e-4f);
}

TEST_F(Particles, PlayingAgainWhileEmittingDoesNotRestartTheCycle) {
    // Particles live 3 s and the cycle lasts 1 s, so none die during the test and the count
    // changes only when a burst is emitted.
    effect.settings = plain(4, 3.0f);
    effect.play();
    stepSeconds(0.5f);
    effect.play();
    EXPECT_EQ(effect.particleCount(), 4);
    // 0.5 + 0.6 = 1.1 s, just past the end of the cycle.
    stepSeconds(0.6f);
    EXPECT_FALSE(effect.isEmitting());
    effect.play();
    // The first four are still alive at 1.1 s, and the new burst adds four.
    EXPECT_EQ(effect.particleCount(), 8) << "a new cycle once the last one ended";
}

TEST_F(Particles, DisablingClearsAndPlayOnEnableStartsAgain) {
    effect.settings = plain(6, 3.0f);
    effect.playOnEnable = true;
    effect.play();
    // Unlike stop(), which lets living particles finish, deactivating the node removes them at
    // once.
    node.setActive(false);
    EXPECT_EQ(effect.particleCount(), 0);
    EXPECT_FALSE(effect.isPlaying());
    node.setActive(true);
    EXPECT_EQ(effect.particleCount(), 6);
}

// Plays the hit puff for 20 frames, a third of a second, in an engine of its own and returns the
// particles. The engine seed is always 99, so only `seed` can make two runs differ.
std::vector<Particle> runSeeded(std::uint64_t seed) {
    Engine engine(EngineOptions{.seed = 99, .echoLog = false});
    auto& effect = engine.activeScene()->createNode("puff").addComponent<ParticleEffect>();
    effect.settings = hitPuffParticles();
    // Has to come before play(), which emits the burst and draws its random values at once.
    effect.reseed(seed);
    effect.play();
    for (int i = 0; i < 20; ++i) engine.runFrame(1.0f / 60.0f);
    // Copied out because the effect and its particles belong to the engine, which is shut down
    // before the return.
    std::vector<Particle> result(effect.particles().begin(), effect.particles().end());
    engine.shutdown();
    return result;
}

TEST(ParticleReplay, TheSameSeedGivesTheSameParticlesBitForBit) {
    const std::vector<Particle> first = runSeeded(7);
    const std::vector<Particle> second = runSeeded(7);
    const std::vector<Particle> other = runSeeded(8);
    // Equal sizes are asserted first because the loop indexes both vectors with one counter.
    ASSERT_EQ(first.size(), second.size());
    ASSERT_FALSE(first.empty());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Compared exactly, with no tolerance: a replay has to repeat the floats themselves.
        EXPECT_EQ(first[i].position, second[i].position);
        EXPECT_EQ(first[i].colour, second[i].colour);
        EXPECT_EQ(first[i].size, second[i].size);
    }
    EXPECT_NE(first[0].position, other[0].position);
}

TEST(ParticleReplay, EffectsAreSeededFromTheEngineSeed) {
    // There is no reseed() here, so the particles can only vary with the engine's seed. The
    // velocity is read right after play(), before any frame has run, and is copied so that it
    // outlives the engine.
    auto run = [](std::uint64_t engineSeed) {
        Engine engine(EngineOptions{.seed = engineSeed, .echoLog = false});
        auto& effect = engine.activeScene()->createNode("sparks").addComponent<ParticleEffect>();
        effect.settings = coinBurstParticles();
        effect.play();
        const Vec3 first = effect.particles()[0].velocity;
        engine.shutdown();
        return first;
    };
    EXPECT_EQ(run(3), run(3));
    EXPECT_NE(run(3), run(4));
}

TEST(ParticleSprites, QuadsCoverWhereAndHowBigEachParticleAppears) {
    Camera camera;
    camera.viewport = {0, 0, 540, 960};
    camera.fieldOfView = 60.0f;
    // Half the screen height, 480 pixels, spans tan(30°) = 0.577 units at depth 1, which gives
    // about 831 pixels per unit.
    const float pixelsPerUnitAtDepth1 = 480.0f / std::tan(glm::radians(30.0f));
    std::vector<Particle> particles(3);
    particles[0].position = {0.0f, 0.0f, 2.0f};
    particles[0].size = 0.5f;
    particles[1].position = {0.0f, 0.0f, 4.0f};
    particles[1].size = 0.5f;
    particles[2].position = {0.0f, 0.0f, -1.0f};  // behind the camera
    particles[2].size = 0.5f;

    SpriteBatch batch;
    drawParticles(batch, camera, nullptr, particles);
    ASSERT_EQ(batch.layers().size(), 1u);
    EXPECT_EQ(batch.layers()[0].space, SpriteSpace::World);
    ASSERT_EQ(batch.vertices().size(), 8u) << "two quads: the particle behind is left out";
    for (int q = 0; q < 2; ++q) {
        const float depth = q == 0 ? 2.0f : 4.0f;
        // Size shrinks with depth: 0.5 * 831.4 / 2 = 207.8 pixels for the near particle and 103.9
        // for the far one.
        const float side = 0.5f * pixelsPerUnitAtDepth1 / depth;
        // Each quad has four vertices in a row, and its first and third are opposite corners.
        // Their midpoint is the quad's centre, here the middle of the 540x960 screen.
        const glm::vec2 a = batch.vertices()[static_cast<std::size_t>(q) * 4].position;
        const glm::vec2 c = batch.vertices()[static_cast<std::size_t>(q) * 4 + 2].position;
        EXPECT_NEAR((a.x + c.x) * 0.5f, 270.0f, 1e-2f);
        EXPECT_NEAR((a.y + c.y) * 0.5f, 480.0f, 1e-2f);
        EXPECT_NEAR(std::abs(c.x - a.x), side, 1e-2f) << "quad " << q;
    }

    SpriteBatch none;
    // Only the third particle, the one behind the camera, is left in the span.
    drawParticles(none, camera, nullptr, std::span<const Particle>(particles).subspan(2));
    EXPECT_TRUE(none.layers().empty()) << "nothing in front: no layer at all";
}

TEST(ParticleSprites, TheSoftDotFadesFromCentreToRim) {
    const std::vector<std::uint8_t> dot = softDotPixels(32);
    ASSERT_EQ(dot.size(), 32u * 32u * 4u);
    // Rows of four-byte RGBA pixels, with alpha last: (16, 16) is byte (16 * 32 + 16) * 4 + 3 =
    // 2115.
    auto alpha = [&](int x, int y) { return dot[(static_cast<std::size_t>(y) * 32 + static_cast<std::size_t>(x)) * 4 + 3]; };
    // With an even side the centre falls between pixels 15 and 16, so this pixel is only next to
    // it and need not reach 255.
    EXPECT_GT(alpha(16, 16), 240);
    EXPECT_GT(alpha(16, 16), alpha(24, 16));
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_LE(alpha(31, 16), 2) << "all but transparent at the rim";
    // The first byte is the red of the corner pixel, which stays white even though its alpha is 0.
    EXPECT_EQ(dot[0], 255) << "white, so the particle's colour shows as is";
}

}  // namespace
}  // namespace engine
