#include "engine/ui/text/utf8.h"

#include <cassert>

namespace engine {
namespace {

struct LeadByte {
    int length = 0;     // 0: the byte cannot start a sequence
    char32_t bits = 0;  // payload bits of the lead byte
    // Allowed range of the second byte; narrower than 80..BF where that is what rules out
    // overlong forms, surrogates and values above U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
};

LeadByte classify(unsigned char byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return {2, byte & 0x1Fu};
    if (byte == 0xE0) return {3, byte & 0x0Fu, 0xA0, 0xBF};
    if (byte == 0xED) return {3, byte & 0x0Fu, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF) return {3, byte & 0x0Fu};
    if (byte == 0xF0) return {4, byte & 0x07u, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3) return {4, byte & 0x07u};
    if (byte == 0xF4) return {4, byte & 0x07u, 0x80, 0x8F};
    return {};
}

}  // namespace

char32_t decodeUtf8(std::string_view text, std::size_t& offset) {
    assert(offset < text.size());
    const auto lead = static_cast<unsigned char>(text[offset++]);
    if (lead < 0x80) return lead;

    const LeadByte form = classify(lead);
    if (form.length == 0) return kReplacementCharacter;

    char32_t value = form.bits;
    for (int i = 1; i < form.length; ++i) {
        if (offset >= text.size()) return kReplacementCharacter;
        const auto next = static_cast<unsigned char>(text[offset]);
        const unsigned char low = i == 1 ? form.low : 0x80;
        const unsigned char high = i == 1 ? form.high : 0xBF;
        if (next < low || next > high) return kReplacementCharacter;
        value = (value << 6) | (next & 0x3Fu);
        ++offset;
    }
    return value;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) out += decodeUtf8(text, offset);
    return out;
}

}  // namespace engine
