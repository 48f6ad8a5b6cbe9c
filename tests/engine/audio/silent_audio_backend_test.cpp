/*
 * Drives the silent audio backend through AudioSource objects and reads back what it recorded. No
 * real time passes: sounds age only when a test calls update(), so lengths can be checked to
 * within a frame or two. The recorded events are the main evidence, and their exact number
 * matters, because it shows that volume changes, natural endings and repeated calls leave no
 * entry. Each test gets a fresh backend with two loaded clips.
 */
#include "engine/audio/silent_audio_backend.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/audio_source.h"
#include "tests/engine/audio/log_capture.h"

namespace {

using engine::AudioEvent;
using Kind = engine::AudioEvent::Kind;

// Fifty frames make a second, so the 0.5 s clip lasts about 25 frames. Tests stop at 24 or 26,
// never on the boundary, where summed float steps may land on either side.
constexpr float kFrame = 0.02f;

engine::AudioClip silence(const char* name, double seconds) {
    // The sample count sets the length: 0.5 s gives 22050 mono samples.
    const std::vector<float> samples(static_cast<std::size_t>(seconds * 44100.0), 0.0f);
    return engine::makeAudioClip(name, samples, 1, 44100);
}

class SilentAudio : public testing::Test {
protected:
    void advance(int frames) {
        for (int i = 0; i < frames; ++i) backend.update(kFrame);
    }

    // Must be declared before the clip ids, whose initialisers call it; members are initialised in
    // declaration order.
    engine::SilentAudioBackend backend;
    engine::AudioClipId tap = backend.loadClip(silence("tap", 0.5));
    engine::AudioClipId music = backend.loadClip(silence("music", 2.0));
};

// ---------------------------------------------------------------------------------------------
// Playing, stopping, restarting

TEST_F(SilentAudio, RecordsWhatPlaysInOrder) {
    // Sources are locals of the test body, so they are destroyed before the fixture's backend that
    // they refer to.
    engine::AudioSource effect(backend, tap, 0.8f);
    engine::AudioSource background(backend, music, 0.3f, true);
    effect.play();
    background.play();
    background.stop();
    const std::vector<AudioEvent>& events = backend.events();
    ASSERT_EQ(events.size(), 3u);
    // Voice ids are taken from the events rather than assumed, so the test does not depend on how
    // the backend numbers them.
    const engine::AudioVoiceId effectVoice = events[0].voice;
    const engine::AudioVoiceId backgroundVoice = events[1].voice;
    EXPECT_NE(effectVoice, backgroundVoice);
    // A Stop entry carries volume 0 and no loop flag, whatever the sound was playing with.
    const std::vector<AudioEvent> expected{
        {Kind::Play, "tap", 0.8f, false, effectVoice},
        {Kind::Play, "music", 0.3f, true, backgroundVoice},
        {Kind::Stop, "music", 0.0f, false, backgroundVoice},
    };
    EXPECT_EQ(events, expected);
}

TEST_F(SilentAudio, PlayingAgainRestartsTheSameVoiceFromTheStart) {
    engine::AudioSource effect(backend, tap);
    effect.play();
    advance(15);  // 0.3 s in
    effect.play();
    advance(20);  // 0.4 s after the restart: the first play alone would have ended
    EXPECT_TRUE(effect.isPlaying());
    // Now 26 frames, or 0.52 s, since the restart, which is past the clip's end.
    advance(6);
    EXPECT_FALSE(effect.isPlaying());

    ASSERT_EQ(backend.events().size(), 2u);
    EXPECT_EQ(backend.events()[0], backend.events()[1]);  // one voice, started twice, never layered
}

TEST_F(SilentAudio, NonLoopingStopsAfterItsLengthAndLoopingNever) {
    engine::AudioSource effect(backend, tap);
    engine::AudioSource background(backend, music, 1.0f, true);
    effect.play();
    background.play();
    advance(24);  // 0.48 s
    EXPECT_TRUE(effect.isPlaying());
    advance(2);  // 0.52 s
    EXPECT_FALSE(effect.isPlaying());
    // That is 30000 frames, about 300 passes through the 2 s clip.
    advance(50 * 600);  // ten minutes
    EXPECT_TRUE(background.isPlaying());
    EXPECT_EQ(backend.events().size(), 2u) << "running out is not a stop call";
}

TEST_F(SilentAudio, AVolumeChangeReachesTheSoundAlreadyPlaying) {
    engine::AudioSource background(backend, music, 0.8f, true);
    background.play();
    // Changing the volume acts on the live voice and adds no event, as the count at the end
    // confirms.
    background.setVolume(0.24f);  // music ducked under a clip
    EXPECT_FLOAT_EQ(backend.volumeOf(background.voice()), 0.24f);
    advance(10);
    background.setVolume(0.8f);
    EXPECT_FLOAT_EQ(backend.volumeOf(background.voice()), 0.8f);
    EXPECT_EQ(backend.events().size(), 1u) << "one play; the loop never restarted";
}

TEST_F(SilentAudio, StopIsRecordedOnlyWhenSomethingWasPlaying) {
    engine::AudioSource effect(backend, tap);
    // Nothing has played yet, so this call must leave no trace, like the second stop in a row
    // further down. Only one Play and one Stop remain.
    effect.stop();
    effect.play();
    effect.stop();
    effect.stop();
    EXPECT_FALSE(effect.isPlaying());
    ASSERT_EQ(backend.events().size(), 2u);
    EXPECT_EQ(backend.events()[1].kind, Kind::Stop);
}

TEST_F(SilentAudio, OddFrameTimesDoNotAdvanceTheClock) {
    engine::AudioSource effect(backend, tap);
    effect.play();
    // Taken at face value, the infinite step would push the clip past its end, and NaN would spoil
    // every later time comparison.
    for (float dt : {-1.0f, 0.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) backend.update(dt);
    EXPECT_TRUE(effect.isPlaying());
}

TEST_F(SilentAudio, KeepsOnlyTheLatestEventsOldestFirst) {
    engine::AudioSource effect(backend, tap);
    const std::size_t kept = engine::SilentAudioBackend::kRecordedEvents;
    // Each play at a new volume is one event; the volume tells them apart.
    const auto volumeOf = [](std::size_t play) { return static_cast<float>(play % 100) / 100.0f; };
    // Ten plays too many push out plays 0 to 9, leaving play 10 at the front with volume 0.10. The
    // source is never stopped in between, and a restart records only a Play, so the count holds.
    for (std::size_t i = 0; i < kept + 10; ++i) {
        effect.setVolume(volumeOf(i));
        effect.play();
    }
    const std::vector<AudioEvent>& events = backend.events();
    ASSERT_EQ(events.size(), kept);
    EXPECT_EQ(events.front().volume, volumeOf(10)) << "the ten oldest went first";
    EXPECT_EQ(events.back().volume, volumeOf(kept + 9));
}

// ---------------------------------------------------------------------------------------------
// Master mute

TEST_F(SilentAudio, MuteSilencesWithoutStoppingAndIsRecordedOncePerChange) {
    engine::AudioSource background(backend, music, 1.0f, true);
    background.play();
    backend.mute();
    backend.mute();
    EXPECT_TRUE(backend.isMuted());
    // Four seconds, two full lengths of the clip: a muted voice keeps running and looping.
    advance(200);
    EXPECT_TRUE(background.isPlaying());
    backend.unmute();
    backend.unmute();
    EXPECT_FALSE(backend.isMuted());

    // Only the kinds are compared; the doubled mute and unmute calls must each have collapsed into
    // one entry.
    std::vector<Kind> kinds;
    for (const AudioEvent& e : backend.events()) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Play, Kind::Mute, Kind::Unmute}));
}

// ---------------------------------------------------------------------------------------------
// Sources, clips and voices coming and going

TEST_F(SilentAudio, SourceWithoutAClipPlaysNothing) {
    engine::AudioSource source(backend);
    source.play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(backend.events().empty());
}

TEST_F(SilentAudio, VolumeIsClampedToZeroToOne) {
    engine::AudioSource source(backend, tap);
    // Pairs of the volume given and the volume kept. NaN needs handling of its own, because it
    // fails both range comparisons and would pass through an ordinary clamp.
    const std::pair<float, float> cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.25f},
                                             {1.0f, 1.0f},  {3.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (auto [given, kept] : cases) {
        source.setVolume(given);
        source.play();
        // The volume is read from the Play event, so this checks what reached the backend, not
        // just what the source stores.
        EXPECT_EQ(backend.events().back().volume, kept) << given;
    }
}

TEST_F(SilentAudio, EmptyClipIsRefusedWithOneLogLine) {
    // Must exist before the load, since it collects only lines logged during its own lifetime.
    AudioLogCapture log;
    EXPECT_FALSE(backend.loadClip({}));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SilentAudio, UnloadingAClipStopsItsVoicesAndItsIdGoesStale) {
    engine::AudioSource effect(backend, tap);
    effect.play();
    backend.unloadClip(tap);
    EXPECT_FALSE(effect.isPlaying());
    // The source still holds the old id. Playing it must do nothing, which is why the log ends
    // with just the first Play and the Stop caused by unloading.
    effect.play();
    EXPECT_FALSE(effect.isPlaying());
    // If the new clip were given the old id, a source still holding that id would start playing
    // the wrong sound.
    const engine::AudioClipId other = backend.loadClip(silence("other", 1.0));
    EXPECT_NE(other, tap) << "ids are never reused";
    ASSERT_EQ(backend.events().size(), 2u);
    EXPECT_EQ(backend.events()[1].kind, Kind::Stop);
}

TEST_F(SilentAudio, DestroyingASourceStopsItsSound) {
    {
        engine::AudioSource effect(backend, tap);
        effect.play();
    }
    ASSERT_EQ(backend.events().size(), 2u);
    EXPECT_EQ(backend.events()[1].kind, Kind::Stop);
}

TEST_F(SilentAudio, MovedSourceKeepsItsVoice) {
    engine::AudioSource first(backend, tap, 0.5f);
    first.play();
    // Ownership of the voice passes to the new object; the emptied one must not stop it, now or
    // when it is destroyed.
    engine::AudioSource second = std::move(first);
    EXPECT_TRUE(second.isPlaying());
    EXPECT_EQ(second.volume(), 0.5f);
    EXPECT_EQ(backend.events().size(), 1u) << "moving is not stopping";

    std::vector<engine::AudioSource> sources;
    sources.push_back(std::move(second));
    // Adding a second element may make the vector grow and move the first one, which must not
    // interrupt its sound either.
    sources.emplace_back(backend, music);
    EXPECT_TRUE(sources[0].isPlaying());
    // The music source never played, so the last Stop comes from the moved tap source.
    sources.clear();
    EXPECT_EQ(backend.events().back().kind, Kind::Stop);
}

}  // namespace
