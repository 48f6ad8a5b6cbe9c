/*
 * Plays clips through OpenAL by mapping the engine's ids to OpenAL buffers (clips) and sources
 * (voices). The factory opens the device and context and hands both to the backend, which owns
 * them until its destructor runs. Clips are loaded and voices created separately, and play() joins
 * the two. Each voice remembers the clip it was last given, so that unloadClip can find the
 * sources still holding a buffer. Ids without a map entry are ignored.
 */
#include "engine/audio/openal_audio_backend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <climits>
#include <map>

#include "engine/audio/audio_log.h"

namespace engine {
namespace {

class OpenAlAudioBackend final : public AudioBackend {
public:
    OpenAlAudioBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
    ~OpenAlAudioBackend() override;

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
    // The device keeps its own time; nothing to advance.
    void update(float) override {}

private:
    // `clip` stays set after stop() or a natural end, because the source still holds the buffer
    // then; detach() is what clears it.
    struct Voice {
        ALuint source = 0;
        AudioClipId clip;
    };

    // A source must let go of its buffer before the buffer can be deleted.
    static void detach(Voice& voice);

    ALCdevice* device_;
    ALCcontext* context_;
    std::map<std::uint32_t, ALuint> buffers_;
    std::map<std::uint32_t, Voice> voices_;
    // Shared by clips and voices and raised before use, so 0 stays free for "none": loading a clip
    // and then creating a voice gives ids 1 and 2.
    std::uint32_t lastId_ = 0;
    bool muted_ = false;
};

// The order matters: sources let go of their buffers and are deleted, then the buffers, while the
// context is still current for those calls. The context is released before it is destroyed, and
// the device closes last.
OpenAlAudioBackend::~OpenAlAudioBackend() {
    for (auto& [id, voice] : voices_) {
        detach(voice);
        alDeleteSources(1, &voice.source);
    }
    for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

AudioClipId OpenAlAudioBackend::loadClip(const AudioClip& clip) {
    if (clip.empty()) {
        logAudio("clip '" + clip.name + "' is empty and was not loaded");
        return {};
    }
    // alBufferData takes its size as a signed ALsizei, so the byte count must fit in an int: at
    // most 1073741823 samples.
    if (clip.samples.size() > INT_MAX / sizeof(std::int16_t)) {
        logAudio("clip '" + clip.name + "' is too long for the device");
        return {};
    }
    const ALenum format = clip.channelCount == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // Clears any error left by an earlier call, which the check below would otherwise blame on
    // this clip.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, format, clip.samples.data(), static_cast<ALsizei>(clip.samples.size() * sizeof(std::int16_t)), clip.sampleRate);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        // OpenAL ignores buffer name 0, so this is also fine when alGenBuffers itself failed.
        alDeleteBuffers(1, &buffer);
        logAudio("the device refused clip '" + clip.name + "' (OpenAL error " + std::to_string(error) + ")");
        return {};
    }
    buffers_[++lastId_] = buffer;
    return AudioClipId{lastId_};
}

void OpenAlAudioBackend::unloadClip(AudioClipId clip) {
    auto it = buffers_.find(clip.value);
    if (it == buffers_.end()) return;
    // Several voices can share one buffer, and stopped voices count too, so the search covers them
    // all and does not end at the first match.
    for (auto& [id, voice] : voices_)
        if (voice.clip == clip) detach(voice);
    alDeleteBuffers(1, &it->second);
    buffers_.erase(it);
}

AudioVoiceId OpenAlAudioBackend::createVoice() {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        logAudio("the device has no voice left");
        return {};
    }
    // Game sounds are not placed in the world: every voice sits on the listener.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    voices_[++lastId_] = Voice{source, {}};
    return AudioVoiceId{lastId_};
}

void OpenAlAudioBackend::destroyVoice(AudioVoiceId voice) {
    auto it = voices_.find(voice.value);
    if (it == voices_.end()) return;
    detach(it->second);
    alDeleteSources(1, &it->second.source);
    voices_.erase(it);
}

void OpenAlAudioBackend::play(AudioVoiceId voice, AudioClipId clip, float volume, bool loop) {
    auto v = voices_.find(voice.value);
    auto b = buffers_.find(clip.value);
    // Both ids are checked before the source is touched, so an unknown clip leaves the voice's
    // current sound playing.
    if (v == voices_.end() || b == buffers_.end()) return;
    const ALuint source = v->second.source;
    // A buffer cannot be swapped on a playing source; stopping first also makes play() a restart.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(b->second));
    alSourcef(source, AL_GAIN, volume);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
    // Recorded so that unloadClip can find this voice later.
    v->second.clip = clip;
}

void OpenAlAudioBackend::setVolume(AudioVoiceId voice, float volume) {
    auto it = voices_.find(voice.value);
    if (it != voices_.end()) alSourcef(it->second.source, AL_GAIN, volume);
}

void OpenAlAudioBackend::stop(AudioVoiceId voice) {
    auto it = voices_.find(voice.value);
    if (it != voices_.end()) alSourceStop(it->second.source);
}

// Asks the source itself, so a non-looping clip that has run out is noticed without any timing
// here.
bool OpenAlAudioBackend::isPlaying(AudioVoiceId voice) const {
    auto it = voices_.find(voice.value);
    if (it == voices_.end()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// Only the listener's gain changes, so sources keep running with their own volumes, and a
// setVolume() made while muted is heard after unmute().
void OpenAlAudioBackend::mute() {
    muted_ = true;
    alListenerf(AL_GAIN, 0.0f);
}

void OpenAlAudioBackend::unmute() {
    muted_ = false;
    alListenerf(AL_GAIN, 1.0f);
}

// The source itself stays alive, so a voice whose clip was unloaded can still play another one.
void OpenAlAudioBackend::detach(Voice& voice) {
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    voice.clip = {};
}

}  // namespace

std::unique_ptr<AudioBackend> createOpenAlAudioBackend() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        logAudio("no audio device could be opened; the game plays silently");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) == ALC_FALSE) {
        // The context is null here when its creation was the step that failed; the device is open
        // in both cases and must be closed.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        logAudio("the audio device could not start; the game plays silently");
        return nullptr;
    }
    return std::make_unique<OpenAlAudioBackend>(device, context);
}

}  // namespace engine
