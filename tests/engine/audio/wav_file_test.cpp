/*
 * Builds WAV files byte by byte in memory and checks how the engine's decoder, encoder, file
 * functions and clip maker treat them. The helpers nest: fmtChunk and dataChunk make a body, chunk
 * puts a tag and size before it, and riff joins the chunks under one header, so a test can spoil
 * one field and leave the rest well formed. Refusals are checked in pairs: the result is the empty
 * clip, or false when saving, and an AudioLogCapture made just before the call holds exactly one
 * line.
 */
#include "engine/audio/wav_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string_view>

#include "tests/engine/audio/log_capture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as RIFF stores its numbers: 0x1234 becomes 34 12.
void putU16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void putU32(Bytes& b, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) b.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
}

// The size field takes claimedSize and not the body's real length, so the two can disagree. An odd
// body gets a zero byte after it that the size leaves out: 3 bytes of body make a chunk of 4 + 4 +
// 3 + 1 = 12 bytes with size 3.
Bytes chunk(std::string_view tag, const Bytes& body, std::uint32_t claimedSize) {
    Bytes b(tag.begin(), tag.end());
    putU32(b, claimedSize);
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2 == 1) b.push_back(0);
    return b;
}

Bytes chunk(std::string_view tag, const Bytes& body) { return chunk(tag, body, static_cast<std::uint32_t>(body.size())); }

struct Fmt {
    std::uint16_t encoding = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 44100;
    std::uint16_t blockAlign = 2;
    std::uint16_t bits = 16;
};

// The byte rate is derived from rate and blockAlign, so a case that changes either stays
// consistent there. The body is always 16 bytes, which puts the next chunk 24 bytes further on.
Bytes fmtChunk(Fmt f) {
    Bytes body;
    putU16(body, f.encoding);
    putU16(body, f.channels);
    putU32(body, f.rate);
    putU32(body, f.rate * f.blockAlign);
    putU16(body, f.blockAlign);
    putU16(body, f.bits);
    return chunk("fmt ", body);
}

Bytes dataChunk(std::size_t byteCount) {
    Bytes body(byteCount);
    // The factor 37 is odd, so the bytes run through all 256 values before they repeat.
    for (std::size_t i = 0; i < byteCount; ++i) body[i] = static_cast<std::uint8_t>(i * 37);
    return chunk("data", body);
}

Bytes riff(const std::vector<Bytes>& chunks, std::string_view form = "WAVE") {
    Bytes content(form.begin(), form.end());
    for (const Bytes& c : chunks) content.insert(content.end(), c.begin(), c.end());
    Bytes b{'R', 'I', 'F', 'F'};
    // The size counts the form tag and the chunks but not the 8 bytes of tag and size before them.
    putU32(b, static_cast<std::uint32_t>(content.size()));
    b.insert(b.end(), content.begin(), content.end());
    return b;
}

// The sine peaks at 0.9, below the clipping limit. It runs on from sample to sample across the
// channels, so left and right differ and a mix-up of their order would show in a comparison.
engine::AudioClip rampClip(int channelCount, std::size_t frameCount) {
    std::vector<float> samples(frameCount * static_cast<std::size_t>(channelCount));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = std::sin(0.01f * static_cast<float>(i)) * 0.9f;
    return engine::makeAudioClip("ramp", samples, channelCount, 22050);
}

// ---------------------------------------------------------------------------------------------
// Round trips and well-formed variations

TEST(WavFile, EncodeDecodeRoundTripKeepsEverySample) {
    for (int channels : {1, 2}) {
        const engine::AudioClip clip = rampClip(channels, 1000);
        const engine::AudioClip back = engine::decodeWav(engine::encodeWav(clip), "ramp");
        EXPECT_EQ(back.channelCount, channels);
        EXPECT_EQ(back.sampleRate, 22050);
        // Exact equality is right here: the clip already holds 16-bit integers, so writing and
        // reading them has nothing to round.
        EXPECT_EQ(back.samples, clip.samples);
    }
}

TEST(WavFile, SaveLoadRoundTripNamesTheClipAfterTheFile) {
    const auto path = std::filesystem::path(testing::TempDir()) / "round_trip.wav";
    const engine::AudioClip clip = rampClip(2, 300);
    ASSERT_TRUE(engine::saveWav(clip, path));
    const engine::AudioClip back = engine::loadWav(path);
    EXPECT_EQ(back.name, "round_trip");
    EXPECT_EQ(back.samples, clip.samples);
    // Duration counts frames, not samples: this stereo clip has 600 samples but 300 frames.
    EXPECT_DOUBLE_EQ(back.duration(), 300.0 / 22050.0);
    std::filesystem::remove(path);
}

TEST(WavFile, SkipsUnknownChunksIncludingOddSizedOnes) {
    // The bodies of 3 and 5 bytes are each followed by a pad byte. A reader that moved on by the
    // size alone would look for the next tag one byte too early and miss the format or the
    // samples. The 8 data bytes are 4 mono frames of 2 bytes.
    const Bytes file = riff({chunk("LIST", Bytes(3, 'x')), fmtChunk({}), chunk("cue ", Bytes(5, 0)), dataChunk(8)});
    const engine::AudioClip clip = engine::decodeWav(file, "extra");
    EXPECT_EQ(clip.frameCount(), 4u);
}

TEST(WavFile, TrailingBytesAfterTheRiffBodyAreIgnored) {
    Bytes file = riff({fmtChunk({}), dataChunk(8)});
    // Added after riff has written its size, so the header still describes only the bytes before
    // these four.
    file.insert(file.end(), {'j', 'u', 'n', 'k'});
    EXPECT_EQ(engine::decodeWav(file, "tail").frameCount(), 4u);
}

TEST(AudioClip, GeneratedSamplesAreClippedAndRounded) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> samples{0.0f, 1.0f, -1.0f, 2.0f, -7.0f, 0.5f, nan};
    const engine::AudioClip clip = engine::makeAudioClip("gen", samples, 1, 44100);
    // The scale is 32767 on both sides, so -1 gives -32767 and -32768 does not occur. 2 and -7 are
    // clipped first, 0.5 * 32767 = 16383.5 rounds up to 16384, and NaN becomes silence.
    EXPECT_EQ(clip.samples, (std::vector<std::int16_t>{0, 32767, -32767, 32767, -32767, 16384, 0}));
}

TEST(AudioClip, InvalidGeneratedLayoutsGiveTheEmptyClip) {
    struct Case {
        const char* what;
        std::size_t sampleCount;
        int channels;
        int rate;
    };
    // Each row breaks one rule and keeps the others: six samples in three channels are two whole
    // frames, so only the channel count can be refused, while five samples in stereo leave half a
    // frame.
    const Case cases[] = {
        {"no channels", 4, 0, 44100},       {"three channels", 6, 3, 44100},      {"rate too low", 4, 1, 100},
        {"rate too high", 4, 1, 1'000'000}, {"half a stereo frame", 5, 2, 44100},
    };
    for (const Case& c : cases) {
        AudioLogCapture log;
        const std::vector<float> samples(c.sampleCount, 0.1f);
        EXPECT_TRUE(engine::makeAudioClip("bad", samples, c.channels, c.rate).empty()) << c.what;
        EXPECT_EQ(log.lines().size(), 1u) << c.what;
    }
}

// ---------------------------------------------------------------------------------------------
// Malformed files: each gives the empty clip and one tagged log line

TEST(WavFile, MalformedFilesGiveTheEmptyClip) {
    // Offsets used below: RIFF size at 4, format tag at 12 with its size at 16 and body at 20,
    // data tag at 36 with its size at 40 and samples at 44. With 64 bytes of samples the file is
    // 108 bytes long.
    const Bytes good = riff({fmtChunk({}), dataChunk(64)});
    // Overwrites four bytes of a copy, low byte first; good itself stays unchanged for the next
    // case.
    auto patched = [&](std::size_t at, std::uint32_t value) {
        Bytes b = good;
        for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
        return b;
    };
    auto cut = [&](std::size_t size) { return Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size)); };
    struct Case {
        const char* what;
        Bytes file;
    };
    // Sizes near 4 GiB test the bounds arithmetic: in 32 bits, 44 + 0xFFFFFFF0 wraps round to 28,
    // which would seem to lie inside the file. A data size of 65 is the smallest overrun of the 64
    // bytes present. The format rows keep blockAlign in step with channels and bits, except the
    // row about that very disagreement.
    const Case cases[] = {
        {"empty file", {}},
        {"only the RIFF tag", cut(4)},
        {"cut inside the format chunk", cut(24)},
        {"cut inside the samples", cut(good.size() - 10)},
        {"RIFF size of 4 GiB", patched(4, 0xFFFFFFFFu)},
        {"format chunk size of 4 GiB", patched(16, 0xFFFFFFF0u)},
        {"data size of 4 GiB", patched(40, 0xFFFFFFF0u)},
        {"data size one byte too large", patched(40, 65)},
        {"not RIFF", riff({fmtChunk({}), dataChunk(8)}, "AVI ")},
        {"RIFX",
         [&] {
             Bytes b = good;
             b[3] = 'X';
             return b;
         }()},
        {"format chunk too short", riff({chunk("fmt ", Bytes(8, 1)), dataChunk(8)})},
        {"float samples", riff({fmtChunk({.encoding = 3, .blockAlign = 4, .bits = 32}), dataChunk(8)})},
        {"extensible format", riff({fmtChunk({.encoding = 0xFFFE}), dataChunk(8)})},
        {"8-bit samples", riff({fmtChunk({.blockAlign = 1, .bits = 8}), dataChunk(8)})},
        {"24-bit samples", riff({fmtChunk({.blockAlign = 3, .bits = 24}), dataChunk(9)})},
        {"no channels", riff({fmtChunk({.channels = 0, .blockAlign = 0}), dataChunk(8)})},
        {"six channels", riff({fmtChunk({.channels = 6, .blockAlign = 12}), dataChunk(24)})},
        {"sample rate 0", riff({fmtChunk({.rate = 0}), dataChunk(8)})},
        {"sample rate 4 GHz", riff({fmtChunk({.rate = 0xFFFFFFFFu}), dataChunk(8)})},
        {"frame size disagrees with channels", riff({fmtChunk({.channels = 2, .blockAlign = 2}), dataChunk(8)})},
        {"half a frame of samples", riff({fmtChunk({.channels = 2, .blockAlign = 4}), dataChunk(6)})},
        {"no samples", riff({fmtChunk({}), dataChunk(0)})},
        {"no data chunk", riff({fmtChunk({})})},
        {"no format chunk", riff({dataChunk(8)})},
        {"data before format", riff({dataChunk(8), fmtChunk({})})},
    };
    for (const Case& c : cases) {
        AudioLogCapture log;
        EXPECT_TRUE(engine::decodeWav(c.file, "bad").empty()) << c.what;
        // An assertion, not an expectation, because the next line reads the first log entry and
        // needs it to exist.
        ASSERT_EQ(log.lines().size(), 1u) << c.what;
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(log.lines()[0].rfind("AUDIO: 'bad'", 0), 0u) << log.lines()[0];
    }
}

TEST(WavFile, UnreadableOrOversizedFilesGiveTheEmptyClip) {
    const auto dir = std::filesystem::path(testing::TempDir());
    const auto oversized = dir / "oversized.wav";
    { std::ofstream touch(oversized); }
    std::filesystem::resize_file(oversized, engine::kMaxWavFileBytes + 1);  // sparse: nothing is written
    // Three different failures: a path with no file, a file one byte over the limit, and a
    // directory where a file is expected.
    for (const auto& path : {dir / "missing.wav", oversized, dir}) {
        AudioLogCapture log;
        EXPECT_TRUE(engine::loadWav(path).empty()) << path;
        EXPECT_EQ(log.lines().size(), 1u) << path;
    }
    std::filesystem::remove(oversized);
}

TEST(WavFile, TheEmptyClipIsNotSaved) {
    AudioLogCapture log;
    EXPECT_FALSE(engine::saveWav({}, std::filesystem::path(testing::TempDir()) / "nothing.wav"));
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
