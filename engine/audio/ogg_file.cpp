/*
 * Decodes a whole Ogg Vorbis stream into a 16-bit clip in one call, then checks that its format is
 * one the audio module supports. Loading from a path reads the bytes first and gives the empty
 * clip if that fails.
 */
#include "engine/audio/ogg_file.h"

#include <cstdlib>
#include <limits>
#include <memory>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include "engine/assets/file_bytes.h"
#include "engine/audio/audio_log.h"
#include "engine/audio/wav_file.h"

namespace engine {

AudioClip decodeOgg(std::span<const std::uint8_t> bytes, std::string name) {
    // stb_vorbis takes the length as an int, so a larger size would be corrupted by the cast
    // below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        logAudio("'" + name + "' is too large an Ogg stream");
        return {};
    }
    int channels = 0;
    int sampleRate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &sampleRate, &decoded);
    // The decoder allocates the samples with malloc and the caller must free them. Taking
    // ownership before the checks covers every return.
    const std::unique_ptr<short, decltype(&std::free)> owned(decoded, &std::free);
    // A negative count reports a decoding error; a stream with zero frames is refused as well.
    if (frames <= 0 || !decoded) {
        logAudio("'" + name + "' is not a readable Ogg Vorbis stream");
        return {};
    }
    if (channels < 1 || channels > 2 || sampleRate < AudioClip::kMinSampleRate || sampleRate > AudioClip::kMaxSampleRate) {
        logAudio("'" + name + "' has " + std::to_string(channels) + " channels at " + std::to_string(sampleRate) +
                 " Hz (1 or 2 channels, 8-192 kHz are supported)");
        return {};
    }
    AudioClip clip{std::move(name), channels, sampleRate, {}};
    // The decoder counts frames per channel, so 1000 stereo frames mean 2000 interleaved values to
    // copy.
    clip.samples.assign(decoded, decoded + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    return clip;
}

AudioClip loadOgg(const std::filesystem::path& path) {
    const std::optional<std::vector<std::uint8_t>> bytes = readFileBytes(path, kMaxWavFileBytes, "AUDIO");
    return bytes ? decodeOgg(*bytes, path.stem().string()) : AudioClip{};
}

}  // namespace engine
