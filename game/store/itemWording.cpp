/*
 * Words an item for a sentence: itemsCounted takes the name from itemWithKind, which adds the kind
 * only when endsWithWord does not find it there already.
 */
#include "game/store/itemWording.h"

#include <algorithm>
#include <cctype>

namespace {

bool endsWithWord(std::string_view name, std::string_view word) {
    if (word.empty() || name.size() < word.size()) return false;
    const std::string_view tail = name.substr(name.size() - word.size());
    const bool same = std::equal(tail.begin(), tail.end(), word.begin(), [](char a, char b) {
        // std::tolower is undefined for negative values other than EOF, and a plain char may be
        // negative, hence the casts.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    // The match must be the whole name or follow a space: "Magpie" does not end with the word
    // "Pie".
    return same && (name.size() == word.size() || name[name.size() - word.size() - 1] == ' ');
}

}  // namespace

std::string itemWithKind(std::string_view name, Types type) {
    const std::string_view kind = typeName(type);
    if (kind.empty() || endsWithWord(name, kind)) return std::string(name);
    return std::string(name) + " " + std::string(kind);
}

// Every kind's plural takes an "s" (Pancakes, Pies, Waffles, Pizzas, Cookies, Wallpapers).
std::string itemsCounted(int count, std::string_view name, Types type) {
    const std::string item = itemWithKind(name, type);
    // A count of 0 takes the plural too.
    return std::to_string(count) + " x " + item + (count == 1 || item.empty() ? "" : "s");
}
