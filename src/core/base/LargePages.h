#pragma once

// Room for the large arrays that one pass reads from end to end or all over, such as the map
// grid's per-object lists of a mission of a million commands: from 2 MiB on it lies on large
// pages where the system offers them (the processor then walks far fewer page tables and its
// prefetching does not stop every 4 KiB). Smaller arrays come from the global allocator as usual.
//
// TLargePageAllocator is an allocator for std::vector and its like.

#include <cstddef>

namespace ulv {

// The size of a large page, and the least room that is given large pages.
constexpr std::size_t LargePageBytes = std::size_t(2) << 20;

// bytes of room aligned for any fundamental type; large ones start on a large page. Throws
// std::bad_alloc.
void* AllocateLarge(std::size_t bytes);
// p must come from AllocateLarge(bytes) and not have been freed since.
void FreeLarge(void* p, std::size_t bytes) noexcept;

template <class T> struct TLargePageAllocator {
    using value_type = T;

    TLargePageAllocator() = default;
    template <class U> TLargePageAllocator(const TLargePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        return static_cast<T*>(AllocateLarge(Bytes(n)));
    }
    void deallocate(T* p, std::size_t n) noexcept { FreeLarge(p, Bytes(n)); }

    template <class U> bool operator==(const TLargePageAllocator<U>&) const noexcept {
        return true;
    }

  private:
    static std::size_t Bytes(std::size_t n) {
        // n is at most max_size(), which std::allocator_traits keeps within SIZE_MAX / sizeof(T).
        return n * sizeof(T);
    }
};

} // namespace ulv
