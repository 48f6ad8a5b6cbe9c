// Percentiles of measured values (frame times, request latencies) by rank: of n values in
// order, the one at place n * percent / 100, counted from 0. So the 50th is the median (the
// upper of the middle two for an even count) and the 100th the largest.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// The place of the percentile among `count` values in order; 0 for none.
std::size_t percentileRank(std::size_t count, int percent);

// 0 for no values. The values are taken by value: pass a vector that is done with by std::move.
double percentile(std::vector<double> values, int percent);

}  // namespace engine
