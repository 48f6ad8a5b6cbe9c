// Drives the real OpenAL backend through OpenAL Soft's "null" driver: a device that mixes in real
// time but sends nothing to hardware. Runs in its own process because the driver list is read once.
#include "engine/audio/openal_audio_backend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "tests/engine/audio/log_capture.h"

namespace {

// The sample count covers all channels together: 0.5 s in stereo is 22050 frames, or 44100 floats.
// The amplitude of 0.5 stays well inside full scale.
engine::AudioClip tone(const char* name, double seconds, int channels) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * 44100.0) * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(0.05f * static_cast<float>(i));
    return engine::makeAudioClip(name, samples, channels, 44100);
}

class OpenAlNullDevice : public testing::Test {
protected:
    // Runs once, before the first SetUp, because the variable must be in place before the process
    // makes its first OpenAL call. The final 1 replaces a value already set in the environment.
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }

    void SetUp() override {
        backend = engine::createOpenAlAudioBackend();
        ASSERT_NE(backend, nullptr);
        // Rules out the silent backend, which would let the tests pass without touching OpenAL. A
        // failed ASSERT here makes gtest skip the test body.
        ASSERT_EQ(dynamic_cast<engine::SilentAudioBackend*>(backend.get()), nullptr);
    }

    // The sources refer to this backend and are locals of the test bodies, so they are destroyed
    // before it.
    std::unique_ptr<engine::AudioBackend> backend;
};

TEST_F(OpenAlNullDevice, PlaysRestartsAndStops) {
    // The device mixes in real time, so five seconds keep the clip from running out between the
    // checks.
    const engine::AudioClipId clip = backend->loadClip(tone("tone", 5.0, 1));
    ASSERT_TRUE(clip);
    engine::AudioSource source(*backend, clip, 0.7f);
    EXPECT_FALSE(source.isPlaying());
    source.play();
    EXPECT_TRUE(source.isPlaying());
    source.play();
    EXPECT_TRUE(source.isPlaying());
    source.stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(OpenAlNullDevice, StereoAndLoopingClipsPlay) {
    const engine::AudioClipId clip = backend->loadClip(tone("stereo", 0.5, 2));
    ASSERT_TRUE(clip);
    engine::AudioSource source(*backend, clip, 1.0f, true);
    source.play();
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(OpenAlNullDevice, UnloadingAPlayingClipStopsIt) {
    const engine::AudioClipId clip = backend->loadClip(tone("tone", 5.0, 1));
    engine::AudioSource source(*backend, clip);
    source.play();
    backend->unloadClip(clip);
    EXPECT_FALSE(source.isPlaying());
    source.play();
    EXPECT_FALSE(source.isPlaying()) << "a stale clip id plays nothing";
}

TEST_F(OpenAlNullDevice, MuteKeepsVoicesPlaying) {
    engine::AudioSource source(*backend, backend->loadClip(tone("tone", 5.0, 1)), 1.0f, true);
    source.play();
    backend->mute();
    EXPECT_TRUE(backend->isMuted());
    EXPECT_TRUE(source.isPlaying());
    backend->unmute();
    EXPECT_FALSE(backend->isMuted());
}

TEST_F(OpenAlNullDevice, EmptyClipIsRefused) {
    // Created after SetUp has opened the device, so only lines logged from here on are counted.
    AudioLogCapture log;
    EXPECT_FALSE(backend->loadClip({}));
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
