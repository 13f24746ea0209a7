#pragma once

// Equal-sized blocks for the objects a mission has by the hundred thousand (tree nodes and their
// mission objects). Taking and returning a block is a few instructions, with no per-block header;
// blocks come from slabs in the order they are taken, so a freshly loaded tree lies in memory in
// the order it was built; past the first few small slabs they are large (on large pages where the
// system offers them). When the last block is returned the pool starts over in its first slab
// and gives the others back, so a closed mission leaves no scattered free blocks behind. The first
// slab, which stays, may be larger than the small slabs after it: those are given back with the
// mission, and the unused end of the last one is the pool's only waste.
//
// Single-threaded, like the rest of the core.

#include <cstddef>
#include <vector>

namespace ulv {

class TBlockPool {
  public:
    // Small slabs before this many come in large ones.
    static constexpr std::size_t SmallSlabs = 256;

    // blockSize is rounded up to a multiple of the pointer size; slab sizes down to a multiple of
    // it (at least one block). firstSlabBytes 0: the first slab is as large as the others.
    explicit TBlockPool(std::size_t blockSize, std::size_t slabBytes = 16 * 1024,
                        std::size_t firstSlabBytes = 0);
    ~TBlockPool();
    TBlockPool(const TBlockPool&) = delete;
    TBlockPool& operator=(const TBlockPool&) = delete;

    void* Allocate();
    // block must come from Allocate of this pool and not have been returned since.
    void Free(void* block) noexcept;

    std::size_t BlockSize() const { return blockSize_; }
    std::size_t Live() const { return live_; }
    std::size_t SlabCount() const { return slabs_.size(); }

  private:
    struct TFreeBlock {
        TFreeBlock* Next;
    };
    void StartOver() noexcept;
    std::size_t SlabBytes(std::size_t index) const;
    void FreeSlab(std::size_t index) noexcept;

    std::size_t blockSize_;
    std::size_t slabBytes_;
    std::size_t firstSlabBytes_;
    std::vector<char*> slabs_;
    char* next_ = nullptr; // the first untouched block of the newest slab
    char* end_ = nullptr;
    TFreeBlock* free_ = nullptr;
    std::size_t live_ = 0;
};

// The class-level allocation of a type made in large numbers: blocks of exactly sizeof(T) come
// from one pool that lives to the end of the process (objects may outlive static destruction).
// Any other size (a derived class) goes to the global allocator. Builds with AddressSanitizer
// use the global allocator throughout, so that its checks of freed memory keep working.
template <class T> struct TPooled {
    static TBlockPool& Pool() {
        static TBlockPool* pool = new TBlockPool(sizeof(T), 16 * 1024, 64 * 1024);
        return *pool;
    }
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool Enabled = false;
#else
    static constexpr bool Enabled = true;
#endif
    static void* Allocate(std::size_t size) {
        if (Enabled && size == sizeof(T))
            return Pool().Allocate();
        return ::operator new(size);
    }
    static void Free(void* block, std::size_t size) noexcept {
        if (Enabled && size == sizeof(T))
            Pool().Free(block);
        else
            ::operator delete(block);
    }
};

} // namespace ulv
