#pragma once

// Equal-sized blocks for the objects a mission has by the hundred thousand (tree nodes and their
// mission objects). Taking and returning a block is a few instructions, with no per-block header;
// blocks come from slabs in the order they are taken, so a freshly loaded tree lies in memory in
// the order it was built; past the first few small slabs they are large (on large pages where the
// system offers them). When the last block is returned the pool starts over in its first slab,
// so a closed mission leaves no scattered free blocks behind: it gives the large slabs back and
// keeps the small ones (at most SmallSlabs of them, 4 MiB by default), which the next blocks are
// taken from again in order before any new slab is asked for. A mission opened after another
// thus takes no memory from the system up to that size (the system's allocator would only have
// kept those slabs as free room of its own, to be merged and split again). The first slab may be
// larger than the small slabs after it; the unused end of the last one is the pool's only waste.
//
// Single-threaded, like the rest of the core: a pool belongs to the thread that takes its blocks
// (the window's). Another thread may still free blocks it was handed (a mission freed beside the
// window's work) through a return slip (TReturnSlip): while a slip is set on a thread, every
// return to any pool on that thread goes into the slip instead, and the slip hands them back on
// the pool's thread later, each pool's blocks at once. Until then they count as taken.

#include <cstddef>
#include <vector>

namespace ulv {

class TReturnSlip;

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
    // The slabs held, in use or kept for reuse.
    std::size_t SlabCount() const { return slabs_.size(); }

  private:
    friend class TReturnSlip;
    struct TFreeBlock {
        TFreeBlock* Next;
    };
    // Returns count blocks linked from first to last at once; the first is taken again first.
    void FreeChain(TFreeBlock* first, TFreeBlock* last, std::size_t count) noexcept;
    void StartOver() noexcept;
    // Starts fetching the first free block into the cache. The free blocks were mostly freed a
    // while ago, many by another thread or in another order than they were taken, so each is
    // likely far from the cache and from the one before: fetched while the caller fills the
    // block just taken, neither the next Allocate's read of its link nor the caller's first
    // writes to it wait for memory.
    void PrefetchNext() const noexcept;
    std::size_t SlabBytes(std::size_t index) const;
    void FreeSlab(std::size_t index) noexcept;

    std::size_t blockSize_;
    std::size_t slabBytes_;
    std::size_t firstSlabBytes_;
    std::vector<char*> slabs_;
    std::size_t slabsUsed_ = 0; // slabs handed out from since the start; next_ is in the last
    char* next_ = nullptr;      // the first untouched block of that slab
    char* end_ = nullptr;
    TFreeBlock* free_ = nullptr;
    std::size_t live_ = 0;
};

// The blocks a thread returns while the slip is set on it (TReturnSlipScope), kept in one chain
// per pool in the order they were returned (so they are taken again in that order), linked
// through their first word as the pool's free blocks are. Return() gives them back; only on the
// pools' thread, with no thread filling the slip.
class TReturnSlip {
  public:
    TReturnSlip();
    // Returns what it holds: destroy it on the pools' thread.
    ~TReturnSlip();
    TReturnSlip(const TReturnSlip&) = delete;
    TReturnSlip& operator=(const TReturnSlip&) = delete;

    void Return() noexcept;
    // Blocks held, of all pools.
    std::size_t Count() const;

  private:
    friend class TBlockPool;
    struct TChain {
        TBlockPool* Pool = nullptr;
        TBlockPool::TFreeBlock* First = nullptr;
        TBlockPool::TFreeBlock* Last = nullptr;
        std::size_t Count = 0;
    };
    void Take(TBlockPool& pool, void* block) noexcept;

    // A handful of pools (nodes, objects, markers, child blocks): room for them all is made
    // beforehand, so that taking a block allocates nothing.
    std::vector<TChain> chains_;
    std::size_t last_ = 0; // the chain the last block went to
};

// Sets a slip on this thread for the life of the scope (the one set before comes back after).
class TReturnSlipScope {
  public:
    explicit TReturnSlipScope(TReturnSlip& slip);
    ~TReturnSlipScope();
    TReturnSlipScope(const TReturnSlipScope&) = delete;
    TReturnSlipScope& operator=(const TReturnSlipScope&) = delete;

  private:
    TReturnSlip* before_;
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
