/*
 * Turns a Replay into bytes and back. encodeReplay appends the fields through Writer and seals
 * them with crc32Of; decodeReplay checks size, magic, checksum and version in that order before
 * Reader walks the body between header and checksum. Nothing in the bytes marks where a field
 * starts, so both functions must go through the fields in the same order and with the same widths.
 * Reader remembers its first failure, which lets decodeReplay read field after field without
 * testing each one.
 */
#include "game/replay/replayFile.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::array<char, 4> kMagic{'S', 'T', 'K', 'R'};
constexpr std::size_t kChecksumBytes = 4;
// A file this short holds no round: the magic, the version and the checksum alone are 9 bytes.
constexpr std::size_t kHeaderBytes = kMagic.size() + 1;

// --- writing -----------------------------------------------------------------------------------

class Writer {
public:
    // Seven bits go into each byte, lowest first, and the top bit says that more follow: 300
    // becomes 0xac 0x02, and 0 is a single zero byte.
    void varint(std::uint64_t value) {
        while (value >= 0x80) {
            bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
            value >>= 7;
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    // count is at most 8, since shifting a 64-bit value by 64 or more is undefined.
    void fixed(std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    // A longer name is cut to kMaxNameBytes rather than refused, so the length written stays
    // within the limit that Reader::text accepts.
    void text(const std::string& value) {
        const std::size_t length = std::min(value.size(), kMaxNameBytes);
        varint(length);
        bytes.insert(bytes.end(), value.begin(), value.begin() + static_cast<std::ptrdiff_t>(length));
    }
    std::vector<std::uint8_t> bytes;
};

// --- reading -----------------------------------------------------------------------------------

// Reads the checked body; the first fault stops it and names what was being read.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> body) : body_(body) {}

    // max is inclusive. A failed read returns 0, which is also a valid value, so ok() is what
    // tells the two apart.
    std::uint64_t varint(const char* what, std::uint64_t max) {
        std::uint64_t value = 0;
        // Shifts 0 to 63 make ten bytes, enough for 64 bits; if the tenth still announces another,
        // the loop runs out and the number is refused.
        for (int shift = 0; shift < 64; shift += 7) {
            if (!need(1, what)) return 0;
            const std::uint8_t byte = body_[at_++];
            value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            if (byte < 0x80) {
                // One way to write each number: a longer form than needed is a changed byte.
                if (shift > 0 && byte == 0) return fail(what, "is written in more bytes than it needs");
                if (value > max) return fail(what, "is out of range");
                return value;
            }
        }
        return fail(what, "is out of range");
    }
    std::uint64_t fixed(const char* what, int count) {
        if (!need(static_cast<std::size_t>(count), what)) return 0;
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i) value |= static_cast<std::uint64_t>(body_[at_++]) << (8 * i);
        return value;
    }
    // When the length cannot be read it comes back as 0, yet need still returns false because a
    // problem is already set, so the result is an empty string.
    std::string text(const char* what) {
        const auto length = static_cast<std::size_t>(varint(what, kMaxNameBytes));
        if (!need(length, what)) return {};
        std::string value(reinterpret_cast<const char*>(body_.data() + at_), length);
        at_ += length;
        return value;
    }
    bool atEnd() const { return at_ == body_.size(); }
    std::size_t remaining() const { return body_.size() - at_; }
    std::size_t offset() const { return at_; }
    const std::string& problem() const { return problem_; }
    bool ok() const { return problem_.empty(); }
    // Keeps the first problem and moves to the end of the body, so that later reads fail too
    // without replacing the message. The offset is taken before that move and counts from the
    // start of the file, hence the added kHeaderBytes. The returned 0 lets readers write "return
    // fail(...)".
    std::uint64_t fail(const std::string& what, const char* why) {
        if (problem_.empty()) problem_ = what + " " + why + " (byte " + std::to_string(kHeaderBytes + at_) + ")";
        at_ = body_.size();
        return 0;
    }

private:
    bool need(std::size_t count, const char* what) {
        // Comparing with what remains, instead of adding count to at_, cannot overflow however
        // large count is.
        if (ok() && count <= remaining()) return true;
        fail(what, "runs past the end");
        return false;
    }

    std::span<const std::uint8_t> body_;
    std::size_t at_ = 0;
    std::string problem_;
};

ReplayRead refuse(ReplayFault fault, std::string problem) { return {std::nullopt, fault, std::move(problem)}; }

}  // namespace

// The inversions on entry and exit cancel out between calls, so data in pieces can be summed by
// passing the previous result as crc; the default 0 starts a new sum.
std::uint32_t crc32Of(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    // Built once, on the first call: entry n is what eight single-bit steps make of the byte n, so
    // the loop below can take a whole byte at a time.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::uint8_t byte : bytes) crc = table[(crc ^ byte) & 0xff] ^ (crc >> 8);
    return ~crc;
}

// Values are written without range checks; one above the limits in decodeReplay is encoded all the
// same and refused when read back.
std::vector<std::uint8_t> encodeReplay(const Replay& replay) {
    Writer out;
    out.bytes.assign(kMagic.begin(), kMagic.end());
    out.bytes.push_back(kReplayFormatVersion);
    out.text(replay.build);
    out.fixed(replay.catalogue, 4);
    out.varint(replay.food);
    out.text(replay.foodName);
    out.varint(replay.wall);
    out.text(replay.wallName);
    out.fixed(replay.seed, 8);
    out.varint(replay.startTick);
    out.varint(replay.wallet);
    out.bytes.push_back(replay.online ? 1 : 0);
    out.varint(replay.result.points);
    out.varint(replay.result.items);
    out.varint(replay.result.ticks);
    out.varint(replay.inputs.size());
    std::uint32_t previous = 0;
    for (const ReplayInput& input : replay.inputs) {
        // Inputs must be in tick order, as the unsigned difference would wrap for an earlier tick.
        // A tapPause (code 1) at tick 150 after an input at tick 100 gives 50 * 64 + 1 = 3201,
        // written as 0x81 0x19.
        out.varint(static_cast<std::uint64_t>(input.tick - previous) * kInputCodes + static_cast<std::uint64_t>(input.what));
        previous = input.tick;
    }
    // The checksum is computed before fixed appends anything, so it covers every byte up to here
    // and not itself.
    out.fixed(crc32Of(out.bytes), 4);
    // bytes is a member of a local object, which a plain return would copy.
    return std::move(out.bytes);
}

ReplayRead decodeReplay(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxReplayBytes)
        return refuse(ReplayFault::tooLarge, "a replay is at most " + std::to_string(kMaxReplayBytes / 1024) + " KiB; this is " +
                                                 std::to_string(bytes.size()) + " bytes or more");
    if (bytes.size() < kMagic.size() || std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0)
        return refuse(ReplayFault::notAReplay, "not a Stackorama replay (it does not begin with STKR)");
    // Nine bytes at least, so that the subtraction below cannot wrap and the version byte exists.
    if (bytes.size() < kHeaderBytes + kChecksumBytes) return refuse(ReplayFault::damaged, "the replay is damaged: it is cut short");
    const std::span<const std::uint8_t> checked = bytes.first(bytes.size() - kChecksumBytes);
    std::uint32_t stored = 0;
    for (std::size_t i = 0; i < kChecksumBytes; ++i) stored |= static_cast<std::uint32_t>(bytes[checked.size() + i]) << (8 * i);
    if (crc32Of(checked) != stored) return refuse(ReplayFault::damaged, "the replay is damaged or cut short: its checksum does not match");
    if (const std::uint8_t version = bytes[kMagic.size()]; version != kReplayFormatVersion)
        return refuse(version > kReplayFormatVersion ? ReplayFault::newer : ReplayFault::damaged,
                      "the replay is of format " + std::to_string(version) +
                          ", made by a newer version of the game; this one reads format " + std::to_string(kReplayFormatVersion));

    Reader in(checked.subspan(kHeaderBytes));
    Replay replay;
    replay.build = in.text("the build");
    replay.catalogue = static_cast<std::uint32_t>(in.fixed("the catalogue", 4));
    replay.food = static_cast<std::uint32_t>(in.varint("the food", 0xffff));
    replay.foodName = in.text("the food's name");
    replay.wall = static_cast<std::uint32_t>(in.varint("the wallpaper", 0xffff));
    replay.wallName = in.text("the wallpaper's name");
    replay.seed = in.fixed("the seed", 8);
    replay.startTick = in.varint("the start tick", kMaxStartTick);
    replay.wallet = static_cast<std::uint32_t>(in.varint("the wallet", 0x7fffffff));
    const auto online = in.fixed("the online flag", 1);
    // Any other value would read as false and encode differently from the file it came from.
    if (online > 1) in.fail("the online flag", "is neither 0 nor 1");
    replay.online = online == 1;
    replay.result.points = static_cast<std::uint32_t>(in.varint("the points", 0x7fffffff));
    replay.result.items = static_cast<std::uint32_t>(in.varint("the items", 0x7fffffff));
    replay.result.ticks = static_cast<std::uint32_t>(in.varint("the length", kMaxRoundTicks));
    // Each input takes a byte at least: a count beyond the bytes left is a damaged file, and
    // nothing is reserved for it.
    const auto count = static_cast<std::size_t>(in.varint("the input count", in.remaining()));
    // After an earlier failure count is 0, so nothing is reserved and the loop is skipped.
    replay.inputs.reserve(count);
    std::uint64_t tick = 0;
    for (std::size_t i = 0; i < count && in.ok(); ++i) {
        // The largest gap allowed is kMaxRoundTicks, with any code; this bound also keeps the
        // 64-bit sum in tick far from overflow.
        const std::uint64_t packed = in.varint("an input", static_cast<std::uint64_t>(kMaxRoundTicks + 1) * kInputCodes);
        tick += packed / kInputCodes;
        const auto code = packed % kInputCodes;
        if (code >= static_cast<std::uint64_t>(RoundInput::count)) in.fail("an input", "names no input");
        // Several inputs may share a tick, and one at the very last tick is accepted. A failure
        // here still appends the input, but the loop then stops and the whole replay is refused.
        if (tick > replay.result.ticks) in.fail("an input", "comes after the round's end");
        replay.inputs.push_back({static_cast<std::uint32_t>(tick), static_cast<RoundInput>(code)});
    }
    if (in.ok() && !in.atEnd()) in.fail("the replay", "has bytes after its last input");
    if (!in.ok()) return refuse(ReplayFault::damaged, "the replay is damaged: " + in.problem());
    return {std::move(replay), ReplayFault::none, {}};
}
