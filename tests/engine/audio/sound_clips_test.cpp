// Checks the sounds the content build synthesises: all there, sensible lengths, mixed so nothing
// clips and the music sits under the effects, and a background loop without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numeric>

#include "engine/audio/wav_file.h"

namespace {

struct ExpectedClip {
    const char* name;
    double minSeconds, maxSeconds;
    bool music = false;
};

// In the order the game's sound controller attaches its sources.
constexpr ExpectedClip kClips[] = {
    {"tap_drop", 0.05, 0.4},     {"item_impact", 0.1, 0.8},   {"item_fall", 0.2, 1.0}, {"new_high_score", 1.0, 4.0},
    {"game_over", 1.0, 4.0},     {"button_press", 0.03, 0.3}, {"tip_coin", 0.2, 1.5},  {"background_music", 20.0, 30.0, true},
    {"item_purchase", 0.5, 2.5}, {"button_undo", 0.03, 0.3},
};

double dbfs(double level) { return 20.0 * std::log10(level / 32768.0); }

double peakDbfs(const engine::AudioClip& clip) {
    int peak = 0;
    for (std::int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return dbfs(peak);
}

double rmsDbfs(const engine::AudioClip& clip) {
    double sum = 0.0;
    for (std::int16_t s : clip.samples) sum += static_cast<double>(s) * s;
    return dbfs(std::sqrt(sum / static_cast<double>(clip.samples.size())));
}

double meanOf(const engine::AudioClip& clip) {
    return std::accumulate(clip.samples.begin(), clip.samples.end(), 0.0) / static_cast<double>(clip.samples.size());
}

// The given percentile of |x[i+1] - x[i]| over a whole signal.
double stepPercentile(std::vector<double> steps, double percentile) {
    for (double& s : steps) s = std::abs(s);
    const auto at = steps.begin() + static_cast<std::ptrdiff_t>(percentile * static_cast<double>(steps.size() - 1));
    std::nth_element(steps.begin(), at, steps.end());
    return *at;
}

std::vector<double> differences(const std::vector<double>& x) {
    std::vector<double> d(x.size() - 1);
    for (std::size_t i = 0; i + 1 < x.size(); ++i) d[i] = x[i + 1] - x[i];
    return d;
}

class SoundClips : public testing::Test {
protected:
    static engine::AudioClip load(const char* name) {
        return engine::loadWav(std::filesystem::path(STACKORAMA_SOUNDS_DIR) / (std::string(name) + ".wav"));
    }
};

TEST_F(SoundClips, AllTenAreMono44kHzWithSensibleLengths) {
    for (const ExpectedClip& expected : kClips) {
        const engine::AudioClip clip = load(expected.name);
        ASSERT_FALSE(clip.empty()) << expected.name;
        EXPECT_EQ(clip.channelCount, 1) << expected.name;
        EXPECT_EQ(clip.sampleRate, 44100) << expected.name;
        EXPECT_GE(clip.duration(), expected.minSeconds) << expected.name;
        EXPECT_LE(clip.duration(), expected.maxSeconds) << expected.name;
    }
}

TEST_F(SoundClips, NothingClipsAndTheMusicSitsUnderTheEffects) {
    double quietestEffectRms = 0.0;
    double musicRms = -1000.0;
    for (const ExpectedClip& expected : kClips) {
        const engine::AudioClip clip = load(expected.name);
        ASSERT_FALSE(clip.empty()) << expected.name;
        const double peak = peakDbfs(clip);
        EXPECT_LE(peak, -1.0) << expected.name;
        if (expected.music) {
            EXPECT_NEAR(peak, -12.0, 1.0) << expected.name;
            musicRms = rmsDbfs(clip);
        } else {
            EXPECT_NEAR(peak, -3.0, 1.0) << expected.name;
            quietestEffectRms = std::min(quietestEffectRms, rmsDbfs(clip));
        }
        EXPECT_LT(std::abs(meanOf(clip)), 0.005 * 32768.0) << expected.name << " has a DC offset";
    }
    EXPECT_LT(musicRms, quietestEffectRms - 3.0);
}

TEST_F(SoundClips, EffectsStartAndEndInSilence) {
    for (const ExpectedClip& expected : kClips) {
        if (expected.music) continue;
        const engine::AudioClip clip = load(expected.name);
        ASSERT_FALSE(clip.empty()) << expected.name;
        // Anything louder at either edge is heard as a click when the sound starts or ends.
        EXPECT_LT(std::abs(clip.samples.front()), 100) << expected.name;
        EXPECT_LT(std::abs(clip.samples.back()), 100) << expected.name;
    }
}

TEST_F(SoundClips, BackgroundLoopHasNoSeam) {
    const engine::AudioClip clip = load("background_music");
    ASSERT_FALSE(clip.empty());
    const std::vector<double> whole(clip.samples.begin(), clip.samples.end());
    const std::size_t n = whole.size();
    // Three samples either side of the loop point, as the player hears them when it wraps.
    const std::vector<double> seam{whole[n - 3], whole[n - 2], whole[n - 1], whole[0], whole[1], whole[2]};
    const std::vector<double> steps = differences(whole);
    const std::vector<double> bends = differences(steps);
    const std::vector<double> seamSteps = differences(seam);
    const std::vector<double> seamBends = differences(seamSteps);
    // The step and the change of slope across the seam look like those anywhere in the tune.
    EXPECT_LE(std::abs(seamSteps[2]), stepPercentile(steps, 0.99));
    for (double bend : seamBends) EXPECT_LE(std::abs(bend), stepPercentile(bends, 0.99));
}

}  // namespace
