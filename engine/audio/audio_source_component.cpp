/*
 * Ties an AudioSource to the component's lifetime. The clip name is resolved in onCreate, so later
 * changes to clipName do not reach the existing source.
 */
#include "engine/audio/audio_source_component.h"

#include "engine/audio/audio_system.h"

namespace engine {

void AudioSourceComponent::onCreate() {
    if (AudioSystem* audio = engine().service<AudioSystem>()) source_.emplace(audio->backend(), audio->clip(clipName));
}

void AudioSourceComponent::play() {
    if (!source_) return;
    // volume and loop are public and may have been changed directly, so both are copied into the
    // source before each play.
    source_->setVolume(volume);
    source_->setLoop(loop);
    source_->play();
}

void AudioSourceComponent::setVolume(float newVolume) {
    volume = newVolume;
    if (source_) source_->setVolume(volume);
}

void AudioSourceComponent::stop() {
    if (source_) source_->stop();
}

bool AudioSourceComponent::isPlaying() const { return source_ && source_->isPlaying(); }

}  // namespace engine
