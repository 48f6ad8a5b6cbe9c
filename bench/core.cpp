// Per-frame cost of the engine core under a busy screen: 1,000 components updating,
// 1,000 tweens running and 100 events raised per frame (target: at most 1 ms per frame).
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/node.h"
#include "game/ui/genericCoroutines.h"

namespace {

engine::Event<int> g_tick;

struct Spinner : engine::Component {
    float angle = 0.0f;
    void onUpdate() override {
        angle += engine().time().deltaTime() * 90.0f;
        node().setLocalEulerAngles({0.0f, 0.0f, angle});
    }
};

// Restarts its tween whenever one ends, so 1,000 are always running.
struct Pulser : engine::Component {
    float value = 0.0f;
    engine::ListenerId listener = 0;
    void onStart() override {
        listener = g_tick.add([this](int v) { value += static_cast<float>(v) * 1e-6f; });
        restart();
    }
    void onDestroy() override { g_tick.remove(listener); }
    void restart() {
        startTask(genericCoroutines::lerp<float>([](float t) { return engine::lerpUnclamped(0.0f, 1.0f, t); }, 0.5f,
                                                 engine::AnimationCurve::linear(0, 0, 1, 1), [this](float v) { value = v; },
                                                 [this] { restart(); }));
    }
};

void BM_CoreFrame(benchmark::State& state) {
    engine::Engine e({.seed = 1, .echoLog = false});
    engine::SceneNode& root = e.activeScene()->createNode("root");
    for (int i = 0; i < 1000; ++i) root.createChild("spinner").addComponent<Spinner>();
    for (int i = 0; i < 1000; ++i) root.createChild("pulser").addComponent<Pulser>();
    e.runFrame(1.0f / 60.0f);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) g_tick.raise(i);
        e.runFrame(1.0f / 60.0f);
    }
    state.counters["tasks"] = static_cast<double>(e.tasks().runningCount());
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
