/*
 * Validates generated float samples and quantises them to 16 bits, refusing a bad format before
 * any sample is converted.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_log.h"

namespace engine {

AudioClip makeAudioClip(std::string name, std::span<const float> samples, int channelCount, int sampleRate) {
    if (channelCount != 1 && channelCount != 2) {
        logAudio("clip '" + name + "' has " + std::to_string(channelCount) + " channels; only 1 or 2 are supported");
        return {};
    }
    if (sampleRate < AudioClip::kMinSampleRate || sampleRate > AudioClip::kMaxSampleRate) {
        logAudio("clip '" + name + "' has an unsupported sample rate of " + std::to_string(sampleRate));
        return {};
    }
    // Five samples in stereo leave a remainder of 1 and are refused. The channel check above also
    // rules out a division by zero here.
    if (samples.size() % static_cast<std::size_t>(channelCount) != 0) {
        logAudio("clip '" + name + "' ends in the middle of a frame");
        return {};
    }
    AudioClip clip{std::move(name), channelCount, sampleRate, {}};
    clip.samples.reserve(samples.size());
    for (float s : samples) {
        // NaN would survive clamp() and turn into an arbitrary integer; it is silence instead.
        float v = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
        // Scaling by 32767 keeps the range symmetric: -1 gives -32767, 1 gives 32767 and 0.5 gives
        // 16383.5, which rounds to 16384.
        clip.samples.push_back(static_cast<std::int16_t>(std::lround(v * 32767.0f)));
    }
    return clip;
}

}  // namespace engine
