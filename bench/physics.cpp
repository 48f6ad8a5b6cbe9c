// Cost of one physics step (0.02 s).
//   Resting: 200 food-sized discs (target: at most 1 ms median), spread over a table one deep
//     or in twenty stacks of ten whose lower seven are frozen like a round's landed items; each
//     timed asleep (as resting bodies fall after two still seconds) and kept awake.
//   RoundLanding: a round of 50 items (40 immovable, 7 frozen, 3 loose on top) while new items
//     drop onto it one after another, pushed down with 300 N until they touch.
// Argument: solver iterations per substep (20 is the world's default, 40 the game's).
#include <benchmark/benchmark.h>

#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/physics_world.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kBodyCount = 200;
constexpr float kRadius = 0.4f;
constexpr float kThickness = 0.1f;

enum class Layout { Spread, Stacked };

struct RestingDiscs {
    engine::PhysicsWorld world;
    std::vector<engine::BodyId> bodies;

    RestingDiscs(Layout layout, int solverIterations) : world(engine::WorldSettings{.solverIterations = solverIterations}) {
        engine::BodyDesc table;
        table.type = engine::BodyType::Static;
        table.collider.shape = engine::BoxCollider{{6, 0.5f, 11}};
        table.position = {0, -0.5f, 0};
        world.createBody(table);
        const int perColumn = layout == Layout::Stacked ? 10 : 1;
        constexpr int kColumnsPerRow = 10;
        for (int i = 0; i < kBodyCount; ++i) {
            const int column = i / perColumn, level = i % perColumn;
            engine::BodyDesc disc;
            disc.collider.shape = engine::CylinderCollider{kRadius, kThickness};
            disc.position = {static_cast<float>(column % kColumnsPerRow) - 4.5f, (static_cast<float>(level) + 0.5f) * kThickness,
                             static_cast<float>(column / kColumnsPerRow) - 9.5f};
            if (layout == Layout::Stacked && level < perColumn - 3)
                disc.freeze = engine::Freeze::Position | engine::Freeze::RotationX | engine::Freeze::RotationY;
            bodies.push_back(world.createBody(disc));
        }
    }

    void run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) world.step(kStep);
    }

    // Setting a velocity wakes a body; giving back its own velocity changes nothing else.
    void wake() {
        for (engine::BodyId id : bodies) world.setVelocity(id, world.velocity(id));
    }
};

void asleep(benchmark::State& state, Layout layout) {
    RestingDiscs scene(layout, static_cast<int>(state.range(0)));
    scene.run(3.0f);
    for (auto _ : state) scene.world.step(kStep);
}

void awake(benchmark::State& state, Layout layout) {
    RestingDiscs scene(layout, static_cast<int>(state.range(0)));
    scene.run(1.0f);
    for (auto _ : state) {
        scene.wake();
        scene.world.step(kStep);
    }
}

engine::BodyDesc food(const glm::vec3& position, engine::BodyType type) {
    engine::BodyDesc desc;
    desc.type = type;
    desc.collider.shape = engine::CylinderCollider{kRadius, kThickness};
    desc.position = position;
    return desc;
}

void BM_RoundLanding(benchmark::State& state) {
    engine::PhysicsWorld world(engine::WorldSettings{.solverIterations = static_cast<int>(state.range(0))});
    world.createBody(food({0, -0.05f, 0}, engine::BodyType::Static));  // the plate
    constexpr int kItems = 50;
    for (int i = 0; i < kItems; ++i) {
        const auto type = i < 40 ? engine::BodyType::Kinematic : engine::BodyType::Dynamic;
        const engine::BodyId id = world.createBody(food({0, (static_cast<float>(i) + 0.5f) * kThickness, 0}, type));
        if (i >= 40 && i < 47) world.setFreeze(id, engine::Freeze::Position | engine::Freeze::RotationX | engine::Freeze::RotationY);
    }
    const glm::vec3 dropAt{0, static_cast<float>(kItems) * kThickness + 1.0f, 0};
    engine::BodyId falling = world.createBody(food(dropAt, engine::BodyType::Dynamic));
    bool touched = false;
    int stepsSinceDrop = 0;
    for (auto _ : state) {
        if (!touched) world.addForce(falling, {0, -300, 0});
        world.step(kStep);
        touched = touched || !world.events().empty();
        if (++stepsSinceDrop == 40) {  // settled: take it away and drop the next
            world.destroyBody(falling);
            falling = world.createBody(food(dropAt, engine::BodyType::Dynamic));
            touched = false;
            stepsSinceDrop = 0;
        }
    }
}

void BM_SpreadAsleep(benchmark::State& state) { asleep(state, Layout::Spread); }
void BM_SpreadAwake(benchmark::State& state) { awake(state, Layout::Spread); }
void BM_StackedAsleep(benchmark::State& state) { asleep(state, Layout::Stacked); }
void BM_StackedAwake(benchmark::State& state) { awake(state, Layout::Stacked); }

#define PHYSICS_BENCH(name) BENCHMARK(name)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)

PHYSICS_BENCH(BM_SpreadAsleep);
PHYSICS_BENCH(BM_SpreadAwake);
PHYSICS_BENCH(BM_StackedAsleep);
PHYSICS_BENCH(BM_StackedAwake);
PHYSICS_BENCH(BM_RoundLanding);

}  // namespace
