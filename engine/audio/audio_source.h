// One sound-playing channel as the game sees it: a clip, a volume, a loop flag and one voice of
// its own, so playing it again restarts its sound instead of layering a second copy.
//
// The backend must outlive its sources. Volume and loop are read when play() starts the clip.
#pragma once

#include "engine/audio/audio_backend.h"

namespace engine {

class AudioSource {
public:
    explicit AudioSource(AudioBackend& backend, AudioClipId clip = {}, float volume = 1.0f, bool loop = false);
    ~AudioSource();
    AudioSource(AudioSource&& other) noexcept;
    AudioSource& operator=(AudioSource&& other) noexcept;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    void setClip(AudioClipId clip) { clip_ = clip; }
    AudioClipId clip() const { return clip_; }
    // Clamped to 0..1; a sound already playing changes at once.
    void setVolume(float volume);
    float volume() const { return volume_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool loop() const { return loop_; }
    AudioVoiceId voice() const { return voice_; }

    // From the clip's start, restarting if already playing. Without a clip nothing happens.
    void play();
    void stop();
    bool isPlaying() const;

private:
    static float clampVolume(float volume);
    void release();

    AudioBackend* backend_;  // null once moved from
    AudioVoiceId voice_;
    AudioClipId clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
};

}  // namespace engine
