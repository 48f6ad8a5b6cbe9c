// A test engine's sound through the silent backend, whose record of what played the test reads.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"

namespace testing_support {

inline std::unique_ptr<engine::AudioSystem> silentAudio(engine::Engine& engine, const std::string& soundsDir,
                                                        engine::SilentAudioBackend*& record) {
    auto backend = std::make_unique<engine::SilentAudioBackend>();
    record = backend.get();
    return std::make_unique<engine::AudioSystem>(engine, std::move(backend), soundsDir);
}

}  // namespace testing_support
