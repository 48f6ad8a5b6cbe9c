#include "engine/audio/audio_system.h"

#include <system_error>

#include "engine/audio/ogg_file.h"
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
    // The browser's content ships its sounds as Ogg Vorbis in place of the WAVs.
    const std::filesystem::path wav = soundsFolder_ / (name + ".wav");
    const std::filesystem::path ogg = soundsFolder_ / (name + ".ogg");
    std::error_code error;
    const bool vorbis = !std::filesystem::exists(wav, error) && std::filesystem::exists(ogg, error);
    AudioClipId id = backend_->loadClip(vorbis ? loadOgg(ogg) : loadWav(wav));
    clips_.emplace(name, id);
    return id;
}

void AudioSystem::setMuted(bool muted) {
    if (muted) backend_->mute();
    else backend_->unmute();
}

}  // namespace engine
