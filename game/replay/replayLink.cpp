/*
 * Converts replay bytes to link text and back by passing them through a small bit buffer, eight
 * bits on one side and six on the other. A character's position in kAlphabet is its value, so both
 * directions depend on that order.
 */
#include "game/replay/replayLink.h"

#include "game/replay/replayFile.h"

namespace {
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int valueOf(char c) {
    const std::size_t at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}
}  // namespace

std::string replayLinkText(std::span<const std::uint8_t> replay) {
    std::string text;
    // Rounds up to the exact length: 1 byte takes 2 characters, 2 take 3, and 3 take 4.
    text.reserve((replay.size() * 4 + 2) / 3);
    std::uint32_t bits = 0;
    int held = 0;
    for (std::uint8_t byte : replay) {
        bits = (bits << 8) | byte;
        held += 8;
        while (held >= 6) {
            held -= 6;
            text.push_back(kAlphabet[(bits >> held) & 0x3f]);
        }
    }
    // One or two leftover bytes leave 2 or 4 bits, which are padded with zeros on the right to
    // fill a last character.
    if (held > 0) text.push_back(kAlphabet[(bits << (6 - held)) & 0x3f]);
    return text;
}

std::optional<std::vector<std::uint8_t>> replayFromLinkText(std::string_view text) {
    // A single character left over holds six bits, too few for a byte.
    if (text.size() % 4 == 1 || text.size() / 4 * 3 > kMaxReplayBytes) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int held = 0;
    for (char c : text) {
        const int value = valueOf(c);
        if (value < 0) return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<std::uint8_t>(bits >> held));
        }
    }
    return bytes;
}
