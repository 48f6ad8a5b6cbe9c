/*
 * Owns one backend voice and forwards playback to it, caching clip, volume and loop so they can be
 * handed over together at play(). A null backend marks a source that owns nothing, and calls on it
 * do nothing.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

AudioSource::AudioSource(AudioBackend& backend, AudioClipId clip, float volume, bool loop)
    : backend_(&backend), voice_(backend.createVoice()), clip_(clip), volume_(clampVolume(volume)), loop_(loop) {}

AudioSource::~AudioSource() { release(); }

// Emptying the other source leaves its destructor nothing to release, so the voice is destroyed
// once.
AudioSource::AudioSource(AudioSource&& other) noexcept
    : backend_(std::exchange(other.backend_, nullptr)),
      voice_(std::exchange(other.voice_, {})),
      clip_(other.clip_),
      volume_(other.volume_),
      loop_(other.loop_) {}

AudioSource& AudioSource::operator=(AudioSource&& other) noexcept {
    if (this != &other) {
        // The current voice goes back to its own backend before both members are overwritten; the
        // self-check keeps a self-assignment from destroying the voice it should keep.
        release();
        backend_ = std::exchange(other.backend_, nullptr);
        voice_ = std::exchange(other.voice_, {});
        clip_ = other.clip_;
        volume_ = other.volume_;
        loop_ = other.loop_;
    }
    return *this;
}

// NaN is handled apart because clamp would pass it through to the backend.
float AudioSource::clampVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::setVolume(float volume) {
    const float clamped = clampVolume(volume);
    if (clamped == volume_) return;
    volume_ = clamped;
    if (backend_) backend_->setVolume(voice_, volume_);
}

void AudioSource::play() {
    if (backend_) backend_->play(voice_, clip_, volume_, loop_);
}

void AudioSource::stop() {
    if (backend_) backend_->stop(voice_);
}

bool AudioSource::isPlaying() const { return backend_ && backend_->isPlaying(voice_); }

void AudioSource::release() {
    if (backend_) backend_->destroyVoice(voice_);
    backend_ = nullptr;
    voice_ = {};
}

}  // namespace engine
