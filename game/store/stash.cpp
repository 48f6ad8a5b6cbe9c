/*
 * Grows a saved ownership list to the catalogue's length, then corrects the stored count
 * independently.
 */
#include "game/store/stash.h"

namespace stash {

bool reconcile(std::vector<std::int32_t>& list, std::int32_t& count, std::size_t catalogueSize) {
    bool changed = false;
    if (list.size() < catalogueSize) {
        const bool firstRun = list.empty();
        list.resize(catalogueSize, 0);
        // firstRun has to be read before the resize, after which the list is no longer empty.
        if (firstRun) list[0] = 1;
        changed = true;
    }
    const auto size = static_cast<std::int32_t>(catalogueSize);
    if (count != size) {
        count = size;
        changed = true;
    }
    return changed;
}

}  // namespace stash
