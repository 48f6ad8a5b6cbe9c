/*
 * Turns a percentage into a rank, then partially sorts its own copy just far enough to put the
 * right value there.
 */
#include "engine/core/percentile.h"

#include <algorithm>

namespace engine {

std::size_t percentileRank(std::size_t count, int percent) {
    if (count == 0) return 0;
    const std::size_t share = static_cast<std::size_t>(std::clamp(percent, 0, 100));
    // At 100 percent the product equals count, so four values give 3, not 4.
    return std::min(count - 1, count * share / 100);
}

double percentile(std::vector<double> values, int percent) {
    if (values.empty()) return 0.0;
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(percentileRank(values.size(), percent));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

}  // namespace engine
