/*
 * Sends tagged audio messages through one replaceable sink, kept in a function-local static so
 * that it exists by the time of the first log call.
 */
#include "engine/audio/audio_log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

void writeToStderr(std::string line) { std::fprintf(stderr, "%s\n", line.c_str()); }

AudioLogSink& currentSink() {
    static AudioLogSink sink = writeToStderr;
    return sink;
}

}  // namespace

void setAudioLogSink(AudioLogSink sink) { currentSink() = sink ? std::move(sink) : writeToStderr; }

void logAudio(const std::string& message) { currentSink()("AUDIO: " + message); }

}  // namespace engine
