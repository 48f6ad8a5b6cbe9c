/*
 * Routes both public functions to one shared log tagged AUDIO, which is built when either is first
 * called.
 */
#include "engine/audio/audio_log.h"

#include <utility>

#include "engine/core/module_log.h"

namespace engine {
namespace {

ModuleLog& audioLog() {
    static ModuleLog log("AUDIO");
    return log;
}

}  // namespace

void setAudioLogSink(AudioLogSink sink) { audioLog().setSink(std::move(sink)); }

void logAudio(const std::string& message) { audioLog().write(message); }

}  // namespace engine
