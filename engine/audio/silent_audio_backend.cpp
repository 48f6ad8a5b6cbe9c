/*
 * Simulates playback on the game's clock by keeping clips and voices in two maps and a flag per
 * voice for whether it plays. Calls naming an unknown voice or clip do nothing. Play, the stop of
 * a playing voice and changes of the mute state go through record() into a bounded list, while
 * update() ends finished voices without an event. A playing voice always refers to a clip still in
 * the map, and the lookups by at() depend on that.
 */
#include "engine/audio/silent_audio_backend.h"

#include <cmath>
#include <utility>

#include "engine/audio/audio_log.h"

namespace engine {

AudioClipId SilentAudioBackend::loadClip(const AudioClip& clip) {
    if (clip.empty()) {
        logAudio("clip '" + clip.name + "' is empty and was not loaded");
        return {};
    }
    clips_[++lastId_] = Clip{clip.name, clip.duration()};
    return AudioClipId{lastId_};
}

void SilentAudioBackend::unloadClip(AudioClipId clip) {
    for (auto& [id, voice] : voices_) {
        if (voice.clip != clip) continue;
        // Must come before the erase below, because stopVoice() looks up the clip's name with
        // at(), which throws for a missing id.
        stopVoice(AudioVoiceId{id}, voice);
        voice.clip = {};
    }
    clips_.erase(clip.value);
}

AudioVoiceId SilentAudioBackend::createVoice() {
    voices_[++lastId_] = Voice{};
    return AudioVoiceId{lastId_};
}

void SilentAudioBackend::destroyVoice(AudioVoiceId voice) {
    auto it = voices_.find(voice.value);
    if (it == voices_.end()) return;
    stopVoice(voice, it->second);
    voices_.erase(it);
}

void SilentAudioBackend::play(AudioVoiceId voice, AudioClipId clip, float volume, bool loop) {
    auto v = voices_.find(voice.value);
    auto c = clips_.find(clip.value);
    if (v == voices_.end() || c == clips_.end()) return;
    // Replacing the whole voice puts elapsed back to 0, so a restart records a second Play with no
    // Stop between.
    v->second = Voice{clip, true, loop, volume, 0.0};
    record({AudioEvent::Kind::Play, c->second.name, volume, loop, voice});
}

void SilentAudioBackend::stop(AudioVoiceId voice) {
    auto it = voices_.find(voice.value);
    if (it != voices_.end()) stopVoice(voice, it->second);
}

bool SilentAudioBackend::isPlaying(AudioVoiceId voice) const {
    auto it = voices_.find(voice.value);
    return it != voices_.end() && it->second.playing;
}

void SilentAudioBackend::mute() {
    if (muted_) return;
    muted_ = true;
    record({AudioEvent::Kind::Mute, {}, 0.0f, false, {}});
}

void SilentAudioBackend::unmute() {
    if (!muted_) return;
    muted_ = false;
    record({AudioEvent::Kind::Unmute, {}, 0.0f, false, {}});
}

void SilentAudioBackend::update(float deltaTime) {
    // The negated comparison also turns away NaN, which would otherwise stay in elapsed for good.
    if (!(deltaTime > 0.0f) || !std::isfinite(deltaTime)) return;
    for (auto& [id, voice] : voices_) {
        if (!voice.playing) continue;
        voice.elapsed += static_cast<double>(deltaTime);
        // With a 0.5 s clip and steps of 0.3 s, elapsed reaches 0.6 on the second step and the
        // voice ends.
        if (!voice.loop && voice.elapsed >= clips_.at(voice.clip.value).duration) voice.playing = false;
    }
}

void SilentAudioBackend::stopVoice(AudioVoiceId id, Voice& voice) {
    if (!voice.playing) return;
    voice.playing = false;
    record({AudioEvent::Kind::Stop, clips_.at(voice.clip.value).name, 0.0f, false, id});
}

void SilentAudioBackend::setVolume(AudioVoiceId voice, float volume) {
    auto it = voices_.find(voice.value);
    if (it != voices_.end()) it->second.volume = volume;
}

float SilentAudioBackend::volumeOf(AudioVoiceId voice) const {
    auto it = voices_.find(voice.value);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

void SilentAudioBackend::record(AudioEvent event) {
    // Dropping the oldest first keeps the size within the reserved room, so push_back does not
    // reallocate.
    if (events_.size() == kRecordedEvents) events_.erase(events_.begin());
    events_.push_back(std::move(event));
}

}  // namespace engine
