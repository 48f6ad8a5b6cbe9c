/*
 * Grows an ownership list to the catalogue's length, then makes the stored count match.
 */
#include "game/store/stash.h"

namespace stash {

bool reconcile(std::vector<std::int32_t>& list, std::int32_t& count, std::size_t catalogueSize) {
    bool changed = false;
    if (list.size() < catalogueSize) {
        const bool firstRun = list.empty();
        list.resize(catalogueSize, 0);
        // Entry 0 exists here: an empty list is shorter only than a catalogue of at least one
        // item.
        if (firstRun) list[0] = 1;
        changed = true;
    }
    const auto covered = static_cast<std::int32_t>(list.size());
    if (count != covered) {
        count = covered;
        changed = true;
    }
    return changed;
}

}  // namespace stash
