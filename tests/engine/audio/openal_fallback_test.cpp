// Runs in its own process: OpenAL reads its driver list once, at its first call.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/openal_audio_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "tests/engine/audio/log_capture.h"

namespace {

class NoAudioDevice : public testing::Test {
protected:
    // A driver list naming no real driver is how OpenAL Soft behaves on a machine without sound.
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "no-such-driver", 1); }
};

TEST_F(NoAudioDevice, OpenAlReportsNoDeviceWithOneLine) {
    AudioLogCapture log;
    EXPECT_EQ(engine::createOpenAlAudioBackend(), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("AUDIO: ", 0), 0u);
}

TEST_F(NoAudioDevice, DeviceOutputFallsBackToSilentAndStillWorks) {
    AudioLogCapture log;
    std::unique_ptr<engine::AudioBackend> backend = engine::createAudioBackend(engine::AudioOutput::Device);
    auto* silent = dynamic_cast<engine::SilentAudioBackend*>(backend.get());
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(log.lines().size(), 1u);

    const std::vector<float> samples(4410, 0.0f);
    const engine::AudioClipId clip = backend->loadClip(engine::makeAudioClip("tap", samples, 1, 44100));
    const engine::AudioVoiceId voice = backend->createVoice();
    backend->play(voice, clip, 1.0f, false);
    EXPECT_TRUE(backend->isPlaying(voice));
    EXPECT_EQ(silent->events().size(), 1u);
}

TEST_F(NoAudioDevice, SilentOutputIsQuiet) {
    AudioLogCapture log;
    std::unique_ptr<engine::AudioBackend> backend = engine::createAudioBackend(engine::AudioOutput::Silent);
    EXPECT_NE(dynamic_cast<engine::SilentAudioBackend*>(backend.get()), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
