// The backend for headless runs, tests and machines without a sound device. Nothing is heard,
// but it behaves like the real one on the game's clock — a non-looping voice stops playing once
// update() has advanced its clip's length — and it records the audible changes in order, so
// tests can read what the game played. Only the last kRecordedEvents are kept, in room taken
// up front: a long headless run neither grows the record nor allocates for it as it plays.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

struct AudioEvent {
    enum class Kind {
        Play,  // including a restart of a voice that was playing
        Stop,  // a playing voice stopped by stop(), unloadClip() or destroyVoice()
        Mute,
        Unmute,
    };
    Kind kind = Kind::Play;
    std::string clipName;  // Play and Stop
    float volume = 0.0f;   // Play
    bool loop = false;     // Play
    AudioVoiceId voice;    // Play and Stop

    bool operator==(const AudioEvent&) const = default;
};

class SilentAudioBackend final : public AudioBackend {
public:
    static constexpr std::size_t kRecordedEvents = 256;

    SilentAudioBackend() { events_.reserve(kRecordedEvents); }

    AudioClipId loadClip(const AudioClip& clip) override;
    void unloadClip(AudioClipId clip) override;
    AudioVoiceId createVoice() override;
    void destroyVoice(AudioVoiceId voice) override;
    void play(AudioVoiceId voice, AudioClipId clip, float volume, bool loop) override;
    void stop(AudioVoiceId voice) override;
    void setVolume(AudioVoiceId voice, float volume) override;
    bool isPlaying(AudioVoiceId voice) const override;
    void mute() override;
    void unmute() override;
    bool isMuted() const override { return muted_; }
    void update(float deltaTime) override;

    // Oldest first.
    const std::vector<AudioEvent>& events() const { return events_; }
    // The loudness a voice plays at now: its last play's, or a later setVolume's.
    float volumeOf(AudioVoiceId voice) const;

private:
    struct Clip {
        std::string name;
        double duration = 0.0;
    };
    struct Voice {
        AudioClipId clip;
        bool playing = false;
        bool loop = false;
        float volume = 0.0f;
        double elapsed = 0.0;  // seconds of game time since play()
    };

    void stopVoice(AudioVoiceId id, Voice& voice);
    void record(AudioEvent event);

    std::map<std::uint32_t, Clip> clips_;
    std::map<std::uint32_t, Voice> voices_;
    std::uint32_t lastId_ = 0;
    bool muted_ = false;
    std::vector<AudioEvent> events_;
};

}  // namespace engine
