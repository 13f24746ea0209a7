/*
 * Gives requests below 2 MiB to the plain operator new and larger ones to room aligned to 2 MiB.
 * Freeing repeats the size test to pick the matching operator delete, so it needs the byte count
 * that was allocated.
 */
#include "base/LargePages.h"

#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace ulv {

namespace {

constexpr std::size_t LargePage = LargePageBytes;

bool IsLarge(std::size_t bytes) {
    return bytes >= LargePage;
}

// The room of a large array: whole large pages.
std::size_t LargeRoom(std::size_t bytes) {
    // Rounding up would wrap around here and yield too little room.
    if (bytes > SIZE_MAX - (LargePage - 1))
        throw std::bad_alloc();
    // 3 MiB becomes 4 MiB; exactly 2 MiB stays as it is.
    return (bytes + LargePage - 1) / LargePage * LargePage;
}

} // namespace

void* AllocateLarge(std::size_t bytes) {
    if (!IsLarge(bytes))
        return ::operator new(bytes);
    const std::size_t room = LargeRoom(bytes);
    void* p = ::operator new(room, std::align_val_t(LargePage));
#if defined(MADV_HUGEPAGE)
    madvise(p, room, MADV_HUGEPAGE); // advice only: no harm when refused
#endif
    return p;
}

void FreeLarge(void* p, std::size_t bytes) noexcept {
    if (!IsLarge(bytes))
        ::operator delete(p);
    else
        ::operator delete(p, std::align_val_t(LargePage));
}

} // namespace ulv
