// Reading clips from Ogg Vorbis files (stb_vorbis), the browser build's sounds: a tenth of the
// WAV's bytes to download. Damaged or unsupported streams log one tagged line and yield the
// empty clip.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

// `name` becomes the clip's name and appears in log lines.
AudioClip decodeOgg(std::span<const std::uint8_t> bytes, std::string name);
// The clip is named after the file's stem ("sounds/background_music.ogg" gives
// "background_music"); files above kMaxWavFileBytes are refused unread.
AudioClip loadOgg(const std::filesystem::path& path);

}  // namespace engine
