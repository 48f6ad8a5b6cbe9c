// A headless engine with a fixed frame time, a seeded random source and a data folder of its
// own, for every test that runs scenes: step frames or seconds, then read the debug log.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/engine.h"
#include "tests/support/temp_folder.h"

namespace testing_support {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    TempFolder dataFolder;
    engine::Engine engine{engine::EngineOptions{.seed = 1234, .echoLog = false, .dataFolder = dataFolder.path()}};

    // Components may point at fixture members, which die before the engine does.
    void TearDown() override { engine.shutdown(); }

    void stepFrames(int count, float dt = kFrameTime) {
        for (int i = 0; i < count; ++i) engine.runFrame(dt);
    }
    // Exactly `count` ticks of game logic (frames of one tick each).
    void stepTicks(int count) { stepFrames(count, engine::GameTime::kTickDeltaTime); }
    // Steps whole frames until at least `seconds` of game time have passed.
    void stepSeconds(float seconds, float dt = kFrameTime) {
        double until = engine.time().time() + static_cast<double>(seconds) - 1e-6;
        while (engine.time().time() < until) engine.runFrame(dt);
    }
    bool logged(std::string_view fragment) const { return log().contains(fragment); }
    int logIndex(std::string_view fragment, int from = 0) const { return log().find(fragment, from); }
    const engine::Log& log() const { return const_cast<engine::Engine&>(engine).log(); }
};

}  // namespace testing_support
