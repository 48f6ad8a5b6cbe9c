// Writes the game's sound clips as 44.1 kHz 16-bit mono WAV files into the folder given.
//   stackorama_sounds <output folder>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "content/tools/sounds/clips.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_file.h"

int main(int argc, char** argv) {
    // A wrong call exits with 2, a failure while working with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // The error_code overload reports failure here instead of throwing, and a folder that already
    // exists is not an error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "sounds: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    for (const sounds::SoundClip& clip : sounds::soundClips()) {
        sounds::Signal samples = clip.make();
        // Must come before saving, since the clips are rendered at differing loudness.
        sounds::normalizePeak(samples, clip.peakDbfs);
        const std::filesystem::path path = folder / clip.fileName;
        // The stem names the clip, so tap_drop.wav becomes tap_drop. The first failed save ends
        // the run; files already written stay.
        if (!engine::saveWav(engine::makeAudioClip(path.stem().string(), samples, 1, sounds::kSampleRate), path)) return 1;
    }
    return 0;
}
