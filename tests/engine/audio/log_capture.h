// Collects the audio module's log lines for the length of a test.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_log.h"

class AudioLogCapture {
public:
    AudioLogCapture() {
        engine::setAudioLogSink([this](std::string line) { lines_.push_back(std::move(line)); });
    }
    ~AudioLogCapture() { engine::setAudioLogSink({}); }
    AudioLogCapture(const AudioLogCapture&) = delete;
    AudioLogCapture& operator=(const AudioLogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};
