// The backend that plays through the default OpenAL device.
#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

// Opens the default device and makes a context current for the process (one such backend at a
// time). Without a device — no sound card, CI, a virtual display — it logs one line and returns
// null; createAudioBackend() then falls back to the silent backend.
std::unique_ptr<AudioBackend> createOpenAlAudioBackend();

}  // namespace engine
