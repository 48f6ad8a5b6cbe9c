// Text from outside the game (a server's answer, a file name, a player's name) may carry
// bytes that a terminal obeys: escape sequences that recolour, move the cursor, retitle the
// window or rewrite earlier lines. Written as visible escapes, such text shows what came and
// does nothing.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The text with every control character written as an escape: \n, \r and \t by name, other
// C0 controls and DEL as \xNN, C1 controls (U+0080 to U+009F) as \u00NN, and bytes that are
// not UTF-8 as \xNN. Everything else, other languages' letters included, is kept as it is.
std::string escapeControlCharacters(std::string_view text);

}  // namespace engine
