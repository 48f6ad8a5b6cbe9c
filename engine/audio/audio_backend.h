// The audio output behind every AudioSource: clips loaded once, voices that play them, and a
// master mute. Two implementations: OpenAL for a real device (openal_audio_backend.h) and a
// silent one for headless runs and machines without sound (silent_audio_backend.h).
//
// Main thread only. Ids are small values where zero means "none"; a destroyed clip or voice id
// is never handed out again, so a stale id is ignored rather than reaching someone else's sound.
#pragma once

#include <compare>
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

struct AudioClipId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    auto operator<=>(const AudioClipId&) const = default;
};

struct AudioVoiceId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    auto operator<=>(const AudioVoiceId&) const = default;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    // Copies the samples. The empty clip (or one the device refuses) logs and gives no id.
    virtual AudioClipId loadClip(const AudioClip& clip) = 0;
    // Voices still playing the clip stop first.
    virtual void unloadClip(AudioClipId clip) = 0;

    // No id (and a log line) when the device has no voice left.
    virtual AudioVoiceId createVoice() = 0;
    virtual void destroyVoice(AudioVoiceId voice) = 0;

    // Starts the clip from its beginning at `volume` (0..1). A voice that is already playing
    // restarts: one voice never sounds twice. Unknown ids do nothing.
    virtual void play(AudioVoiceId voice, AudioClipId clip, float volume, bool loop) = 0;
    virtual void stop(AudioVoiceId voice) = 0;
    // Changes the loudness of what the voice plays now and later (0..1).
    virtual void setVolume(AudioVoiceId voice, float volume) = 0;
    // True from play() until stop(), or until a non-looping clip has run its length.
    virtual bool isPlaying(AudioVoiceId voice) const = 0;

    // Silences all output without stopping anything; voices keep their place in their clips.
    virtual void mute() = 0;
    virtual void unmute() = 0;
    virtual bool isMuted() const = 0;

    // Once per frame with the frame's game time in seconds.
    virtual void update(float deltaTime) = 0;
};

enum class AudioOutput {
    Device,  // a real device when one opens, silent otherwise
    Silent,  // headless runs and tests: never touches the sound system
};

// Never fails: without a device it logs one line and gives the silent backend.
std::unique_ptr<AudioBackend> createAudioBackend(AudioOutput output);

}  // namespace engine
