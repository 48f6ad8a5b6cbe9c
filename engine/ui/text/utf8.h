// UTF-8 decoding for text drawn on screen. Bad input never stops decoding: each ill-formed
// piece becomes one U+FFFD, following the Unicode "maximal subpart" practice.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Decodes the code point at `offset` and moves `offset` past it. Overlong forms, surrogates,
// values above U+10FFFF, stray continuation bytes and sequences cut short yield U+FFFD; the
// offset then moves past the longest prefix that could have started a valid sequence (at
// least one byte), so a loop over the text always ends. Requires offset < text.size().
char32_t decodeUtf8(std::string_view text, std::size_t& offset);

// The whole text decoded.
std::u32string decodeUtf8(std::string_view text);

}  // namespace engine
