// Counting the heap allocations of a stretch of code: a benchmark linking counting_allocator.cpp
// replaces the global operator new, and every allocation the measuring thread makes while a
// CountedSpan lives is counted.
//
//     { CountedSpan span; frame(); allocations += span.count(); }
#pragma once

#include <cstdint>

class CountedSpan {
public:
    CountedSpan();
    ~CountedSpan();
    CountedSpan(const CountedSpan&) = delete;
    CountedSpan& operator=(const CountedSpan&) = delete;
    std::uint64_t count() const;

private:
    std::uint64_t start_;
};
