// Reading and writing clips as RIFF WAVE files of 16-bit PCM, the one format the game ships.
// Files come from outside the program: every size in them is checked against the bytes really
// there, and anything else (compressed, float, 8/24-bit, more than two channels, truncated)
// logs one tagged line and yields the empty clip.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// Larger files are refused before any of them is read (a 28 s stereo clip is about 5 MiB).
inline constexpr std::uintmax_t kMaxWavFileBytes = 64u * 1024u * 1024u;

// `name` becomes the clip's name and appears in log lines.
AudioClip decodeWav(std::span<const std::uint8_t> bytes, std::string name);
// The bytes of a canonical 44-byte-header WAV file; empty (and logged) for the empty clip.
std::vector<std::uint8_t> encodeWav(const AudioClip& clip);

// The clip is named after the file's stem ("sounds/tap_drop.wav" gives "tap_drop").
AudioClip loadWav(const std::filesystem::path& path);
// Returns false (and logs why) when the clip is empty or the file cannot be written.
bool saveWav(const AudioClip& clip, const std::filesystem::path& path);

}  // namespace engine
