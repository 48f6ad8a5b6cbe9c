// The ownership lists of the saved progress: entry i says whether the player owns the item
// with id i of a catalogue. Any value but 0 means owned; buying writes 1. The list's length is
// what it covers: an id past its end is not owned, whatever the stored count says.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace stash {

inline bool owned(const std::vector<std::int32_t>& list, std::int32_t id) {
    return id >= 0 && static_cast<std::size_t>(id) < list.size() && list[static_cast<std::size_t>(id)] != 0;
}

// Brings a list and its count up to a catalogue of catalogueSize items: missing entries are
// appended as not owned, except that an empty list gets item 0, the free starting item. A list
// is never shortened, and its count is the number of entries it covers, its length: a
// catalogue that shrank (an older version of the game on a newer one's save) leaves both as
// they were, so the newer version finds them again. True when anything changed, so the
// caller saves.
bool reconcile(std::vector<std::int32_t>& list, std::int32_t& count, std::size_t catalogueSize);

}  // namespace stash
