// The engine's sound output: one backend (OpenAL, or silent when headless or without a
// device), the clips of the content's sounds folder loaded once by name, and the master
// mute the app uses while the window lacks focus. Registered as an engine service so audio
// source components find it; it advances the backend's clock once per frame.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"

namespace engine {

class AudioSystem : public FrameSystem {
public:
    AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend, std::filesystem::path soundsFolder);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The clip <soundsFolder>/<name>.wav, loaded on first use; no id (logged once) when missing.
    AudioClipId clip(const std::string& name);
    AudioBackend& backend() { return *backend_; }

    void setMuted(bool muted);
    bool muted() const { return backend_->isMuted(); }

    void frameStep(float dt) override { backend_->update(dt); }

private:
    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    std::filesystem::path soundsFolder_;
    std::map<std::string, AudioClipId> clips_;
};

}  // namespace engine
