/*
 * Translates between AudioClip and the bytes of a 16-bit PCM WAV file. loadWav checks the file's
 * size, reads it whole and passes it to decodeWav, which walks the RIFF chunks up to the sample
 * data, checks the format and unpacks the samples. saveWav writes out what encodeWav builds in
 * memory. Numbers are assembled and split byte by byte, lowest byte first, so the host's byte
 * order does not matter. Refused input gives the empty clip and a failed encoding an empty vector,
 * each with a log line.
 */
#include "engine/audio/wav_file.h"

#include <fstream>
#include <optional>
#include <string_view>

#include "engine/audio/audio_log.h"

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
// A four-byte tag and a four-byte body length, which does not count these eight bytes.
constexpr std::size_t kChunkHeaderBytes = 8;
// The part of the format chunk that is read; a longer chunk is accepted and its extra bytes are
// skipped.
constexpr std::size_t kFormatFieldsBytes = 16;

// The caller must make sure that at + 1 lies inside the span. The bytes 0x44 0xAC give 0xAC44, or
// 44100.
std::uint16_t readU16(std::span<const std::uint8_t> b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }

// Each byte is widened to unsigned before shifting, since a top byte of 0x80 or more would reach
// the sign bit of an int.
std::uint32_t readU32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Compares exactly four bytes, so `tag` must have four characters (hence the space in "fmt ") and
// the caller must make sure four bytes are there.
bool hasTag(std::span<const std::uint8_t> b, std::size_t at, std::string_view tag) {
    return std::string_view(reinterpret_cast<const char*>(b.data() + at), 4) == tag;
}

void writeU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void writeU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
}

void writeTag(std::vector<std::uint8_t>& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }

struct Format {
    std::uint16_t encoding;
    std::uint16_t channelCount;
    std::uint32_t sampleRate;
    std::uint16_t blockAlign;
    std::uint16_t bitsPerSample;
};

AudioClip refuse(const std::string& name, const std::string& why) {
    logAudio("'" + name + "' is not a usable WAV file: " + why);
    return {};
}

}  // namespace

AudioClip decodeWav(std::span<const std::uint8_t> bytes, std::string name) {
    if (bytes.size() < 12 || !hasTag(bytes, 0, "RIFF") || !hasTag(bytes, 8, "WAVE")) return refuse(name, "no RIFF WAVE header");
    // Only the bytes the RIFF header claims belong to the file; a claim beyond the end means the
    // file was cut short.
    const std::uint64_t riffEnd = 8 + static_cast<std::uint64_t>(readU32(bytes, 4));
    // The claim leaves out the tag and the length field: a 44-byte header with 4 bytes of samples
    // claims 40 and ends at 48. Extra bytes after that end are tolerated and not read.
    if (riffEnd > bytes.size()) return refuse(name, "truncated (the header promises more bytes than there are)");

    std::optional<Format> format;
    std::span<const std::uint8_t> data;
    bool dataFound = false;
    std::uint64_t pos = 12;
    // A whole chunk header must fit before riffEnd, which keeps the reads in bounds and riffEnd -
    // body from going below zero. A claim too small for any chunk skips the loop and is refused
    // below for its missing format.
    while (!dataFound && pos + kChunkHeaderBytes <= riffEnd) {
        const std::size_t at = static_cast<std::size_t>(pos);
        const std::uint64_t size = readU32(bytes, at + 4);
        const std::uint64_t body = pos + kChunkHeaderBytes;
        if (size > riffEnd - body) return refuse(name, "a chunk runs past the end of the file");
        if (hasTag(bytes, at, "fmt ")) {
            if (size < kFormatFieldsBytes) return refuse(name, "format chunk too short");
            const std::size_t f = static_cast<std::size_t>(body);
            // The four bytes at f + 8, the byte rate, are passed over because it follows from the
            // other fields. A second format chunk before the data replaces the first.
            format =
                Format{readU16(bytes, f), readU16(bytes, f + 2), readU32(bytes, f + 4), readU16(bytes, f + 12), readU16(bytes, f + 14)};
        } else if (hasTag(bytes, at, "data")) {
            if (!format) return refuse(name, "sample data before the format chunk");
            data = bytes.subspan(static_cast<std::size_t>(body), static_cast<std::size_t>(size));
            dataFound = true;
        }
        // Chunks with other tags also come here and are stepped over. A chunk at 12 with a 5-byte
        // body puts the next one at 12 + 8 + 5 + 1 = 26.
        pos = body + size + (size & 1);  // chunks are padded to an even length
    }

    if (!format) return refuse(name, "no format chunk");
    if (format->encoding != kFormatPcm) return refuse(name, "not PCM (format " + std::to_string(format->encoding) + ")");
    if (format->bitsPerSample != 16) return refuse(name, std::to_string(format->bitsPerSample) + "-bit samples (only 16-bit is supported)");
    if (format->channelCount != 1 && format->channelCount != 2)
        return refuse(name, std::to_string(format->channelCount) + " channels (only 1 or 2 are supported)");
    if (format->sampleRate < static_cast<std::uint32_t>(AudioClip::kMinSampleRate) ||
        format->sampleRate > static_cast<std::uint32_t>(AudioClip::kMaxSampleRate))
        return refuse(name, "unsupported sample rate " + std::to_string(format->sampleRate));
    // Two bytes per sample make this 2 for mono and 4 for stereo. The check also rules out zero,
    // by which the remainder below would divide.
    if (format->blockAlign != format->channelCount * 2) return refuse(name, "inconsistent frame size");
    if (!dataFound) return refuse(name, "no data chunk");
    if (data.empty()) return refuse(name, "no samples");
    if (data.size() % format->blockAlign != 0) return refuse(name, "sample data ends in the middle of a frame");

    AudioClip clip{std::move(name), format->channelCount, static_cast<int>(format->sampleRate), {}};
    clip.samples.resize(data.size() / 2);
    // The cast brings back the sign: the bytes 0xFF 0xFF read as 65535 and become -1.
    for (std::size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] = static_cast<std::int16_t>(readU16(data, 2 * i));
    return clip;
}

std::vector<std::uint8_t> encodeWav(const AudioClip& clip) {
    // 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header.
    constexpr std::size_t kHeaderBytes = 44;
    const std::uint64_t dataBytes = 2 * static_cast<std::uint64_t>(clip.samples.size());
    if (clip.empty() || (clip.channelCount != 1 && clip.channelCount != 2) || clip.sampleRate <= 0) {
        logAudio("cannot encode clip '" + clip.name + "': it is empty");
        return {};
    }
    // The RIFF length field counts all but the first eight bytes, so 36 plus the sample bytes must
    // fit in 32 bits. The sum is made in 64 bits so that it cannot wrap before the test.
    if (dataBytes + kHeaderBytes - 8 > UINT32_MAX) {
        logAudio("cannot encode clip '" + clip.name + "': too long for a WAV file");
        return {};
    }
    const auto channels = static_cast<std::uint16_t>(clip.channelCount);
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderBytes + static_cast<std::size_t>(dataBytes));
    writeTag(out, "RIFF");
    writeU32(out, static_cast<std::uint32_t>(kHeaderBytes - 8 + dataBytes));
    writeTag(out, "WAVE");
    writeTag(out, "fmt ");
    writeU32(out, kFormatFieldsBytes);
    writeU16(out, kFormatPcm);
    writeU16(out, channels);
    writeU32(out, rate);
    // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
    writeU32(out, rate * channels * 2u);
    writeU16(out, static_cast<std::uint16_t>(channels * 2u));
    writeU16(out, 16);
    writeTag(out, "data");
    // Two bytes per sample keep this length even, so no padding byte has to follow the data.
    writeU32(out, static_cast<std::uint32_t>(dataBytes));
    for (std::int16_t s : clip.samples) writeU16(out, static_cast<std::uint16_t>(s));
    return out;
}

AudioClip loadWav(const std::filesystem::path& path) {
    const std::string name = path.stem().string();
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return refuse(name, "cannot read " + path.string() + ": " + error.message());
    if (size > kMaxWavFileBytes) return refuse(name, path.string() + " is larger than " + std::to_string(kMaxWavFileBytes) + " bytes");

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Also catches a file that shrank after its size was taken, since the read then falls short.
    if (!in || in.gcount() != static_cast<std::streamsize>(bytes.size())) return refuse(name, "cannot read " + path.string());
    return decodeWav(bytes, name);
}

bool saveWav(const AudioClip& clip, const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = encodeWav(clip);
    // encodeWav has already logged the reason, and returning before the file is opened leaves an
    // existing one untouched instead of truncating it.
    if (bytes.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the test after it also sees a write that fails
    // only at the end, as on a full disk.
    out.close();
    if (!out) {
        logAudio("cannot write " + path.string());
        return false;
    }
    return true;
}

}  // namespace engine
