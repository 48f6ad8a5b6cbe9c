/*
 * Replaces the global new and delete with versions over malloc and free that can count. A span
 * switches counting on for its own thread and remembers the running total, which is never reset;
 * its count is the growth since then. Frees are not counted.
 */
#include "bench/counting_allocator.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Spans on one thread must not overlap: the first to end stops the counting for both.
thread_local bool tCounting = false;  // only the measuring thread counts
std::atomic<std::uint64_t> gAllocations{0};

// Counts the request even if it then fails, and returns null on failure.
void* allocate(std::size_t size, std::size_t alignment = alignof(std::max_align_t)) {
    if (tCounting) gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure; new must give a real pointer.
    if (size == 0) size = 1;
    // aligned_alloc is given a size rounded up to a multiple of the alignment: 40 bytes at 32
    // become (40 + 31) / 32 * 32 = 64.
    void* p = alignment <= alignof(std::max_align_t) ? std::malloc(size)
                                                     : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    return p;
}

// For the forms of new that must throw and never return null.
void* allocateOrThrow(std::size_t size, std::size_t alignment = alignof(std::max_align_t)) {
    void* p = allocate(size, alignment);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

CountedSpan::CountedSpan() : start_(gAllocations.load()) { tCounting = true; }
CountedSpan::~CountedSpan() { tCounting = false; }
// Can be read repeatedly while the span lives.
std::uint64_t CountedSpan::count() const { return gAllocations.load() - start_; }

void* operator new(std::size_t size) { return allocateOrThrow(size); }
void* operator new[](std::size_t size) { return allocateOrThrow(size); }
void* operator new(std::size_t size, std::align_val_t a) { return allocateOrThrow(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocateOrThrow(size, static_cast<std::size_t>(a)); }
// The nothrow forms skip the throwing wrapper and hand null to the caller.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocate(size, static_cast<std::size_t>(a));
}
// free releases memory from both malloc and aligned_alloc, so every form of delete can ignore size
// and alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
