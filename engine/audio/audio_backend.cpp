/*
 * Chooses the sound output at run time: OpenAL is tried only when a device is requested, and a
 * null result falls through to the silent backend.
 */
#include "engine/audio/audio_backend.h"

#include "engine/audio/openal_audio_backend.h"
#include "engine/audio/silent_audio_backend.h"

namespace engine {

std::unique_ptr<AudioBackend> createAudioBackend(AudioOutput output) {
    if (output == AudioOutput::Device) {
        if (std::unique_ptr<AudioBackend> device = createOpenAlAudioBackend()) return device;
    }
    return std::make_unique<SilentAudioBackend>();
}

}  // namespace engine
