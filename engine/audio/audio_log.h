// Where the audio module reports trouble (a refused WAV file, a missing device). Lines are
// tagged "AUDIO: " and go to stderr until the game installs a sink of its own.
#pragma once

#include <functional>
#include <string>

namespace engine {

using AudioLogSink = std::function<void(std::string)>;

// An empty sink restores the default (stderr). Main thread only, like the rest of audio.
void setAudioLogSink(AudioLogSink sink);

// Sends one line, prefixed with the module's tag.
void logAudio(const std::string& message);

}  // namespace engine
