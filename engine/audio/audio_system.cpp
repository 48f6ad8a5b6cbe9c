#include "engine/audio/audio_system.h"

#include "engine/audio/wav_file.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend, std::filesystem::path soundsFolder)
    : engine_(engine), backend_(std::move(backend)), soundsFolder_(std::move(soundsFolder)) {
    engine_.setService(this);
    engine_.addFrameSystem(this);
}

AudioSystem::~AudioSystem() {
    engine_.removeFrameSystem(this);
    engine_.setService<AudioSystem>(nullptr);
}

AudioClipId AudioSystem::clip(const std::string& name) {
    auto found = clips_.find(name);
    if (found != clips_.end()) return found->second;
    // A missing clip is remembered as "none", so it is reported once, not on every play.
    AudioClipId id = backend_->loadClip(loadWav(soundsFolder_ / (name + ".wav")));
    clips_.emplace(name, id);
    return id;
}

void AudioSystem::setMuted(bool muted) {
    if (muted) backend_->mute();
    else backend_->unmute();
}

}  // namespace engine
