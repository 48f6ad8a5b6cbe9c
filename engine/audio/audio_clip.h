// A sound in memory: 16-bit PCM, mono or stereo, at one sample rate. A clip with no samples is
// the "empty" clip every failed load returns; backends refuse to load it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    static constexpr int kMinSampleRate = 8000;
    static constexpr int kMaxSampleRate = 192000;

    std::string name;
    int channelCount = 0;               // 1 (mono) or 2 (stereo)
    int sampleRate = 0;                 // frames per second
    std::vector<std::int16_t> samples;  // interleaved: left, right, left, ... for stereo

    bool empty() const { return samples.empty(); }
    std::size_t frameCount() const { return channelCount > 0 ? samples.size() / static_cast<std::size_t>(channelCount) : 0; }
    // Length in seconds.
    double duration() const { return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0; }
};

// Quantises generated samples (interleaved, nominally -1..1; anything beyond is clipped) into a
// clip. A channel count other than 1 or 2, a sample rate outside the limits above, or a sample
// count that is not a whole number of frames logs and gives the empty clip.
AudioClip makeAudioClip(std::string name, std::span<const float> samples, int channelCount, int sampleRate);

}  // namespace engine
