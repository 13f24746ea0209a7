#include "base/BlockPool.h"

#include "base/LargePages.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace ulv {

namespace {

constexpr std::size_t Alignment = alignof(std::max_align_t);
// A pool that has outgrown its small slabs (TBlockPool::SmallSlabs, 4 MiB of them by default)
// takes large ones: a large mission's tens of thousands of blocks then lie on a few large pages,
// and walking them in any order does not wait for the address translation of every block (at
// 100,000 commands the objects alone fill some 30 MiB). Smaller missions keep to small slabs, so
// that the unused end of a large one (at most 2 MiB per pool) stays a small part of the whole.
constexpr std::size_t LargeSlab = LargePageBytes;

// Of the next free block, the lines that hold up to this many of its bytes are fetched ahead
// (an object's or a node's block whole; of a larger block the part written first).
constexpr std::size_t CacheLine = 64;
constexpr std::size_t PrefetchBytes = 4 * CacheLine;

// The slip set on this thread; none on the pools' own thread.
thread_local TReturnSlip* threadSlip = nullptr;

} // namespace

TBlockPool::TBlockPool(std::size_t blockSize, std::size_t slabBytes, std::size_t firstSlabBytes) {
    const std::size_t unit = sizeof(void*);
    blockSize_ = (std::max(blockSize, sizeof(TFreeBlock)) + unit - 1) / unit * unit;
    slabBytes_ = std::max(slabBytes, blockSize_) / blockSize_ * blockSize_;
    firstSlabBytes_ = firstSlabBytes == 0
                          ? slabBytes_
                          : std::max(firstSlabBytes, blockSize_) / blockSize_ * blockSize_;
}

TBlockPool::~TBlockPool() {
    // Blocks still taken would point into freed slabs: keep the slabs then.
    if (live_ != 0)
        return;
    for (std::size_t i = 0; i < slabs_.size(); ++i)
        FreeSlab(i);
}

std::size_t TBlockPool::SlabBytes(std::size_t index) const {
    if (index == 0)
        return firstSlabBytes_;
    return index < SmallSlabs ? slabBytes_ : LargeSlab / blockSize_ * blockSize_;
}

void TBlockPool::FreeSlab(std::size_t index) noexcept {
    if (index < SmallSlabs)
        ::operator delete(slabs_[index], std::align_val_t(Alignment));
    else
        FreeLarge(slabs_[index], LargeSlab);
}

void* TBlockPool::Allocate() {
    if (free_) {
        TFreeBlock* block = free_;
        free_ = block->Next;
        if (free_)
            PrefetchNext();
        ++live_;
        return block;
    }
    if (next_ == end_) {
        const std::size_t index = slabsUsed_;
        if (index == slabs_.size()) {
            // Room for the slab's entry first, so that keeping it cannot fail once it is made.
            if (slabs_.size() == slabs_.capacity())
                slabs_.reserve(std::max<std::size_t>(8, slabs_.size() * 2));
            char* slab = nullptr;
            if (index < SmallSlabs) {
                slab = static_cast<char*>(
                    ::operator new(SlabBytes(index), std::align_val_t(Alignment)));
            } else {
                slab = static_cast<char*>(AllocateLarge(LargeSlab));
            }
            slabs_.push_back(slab);
        }
        next_ = slabs_[index];
        end_ = next_ + SlabBytes(index);
        slabsUsed_ = index + 1;
    }
    void* block = next_;
    next_ += blockSize_;
    ++live_;
    return block;
}

void TBlockPool::PrefetchNext() const noexcept {
    const auto start = reinterpret_cast<std::uintptr_t>(free_);
    const std::uintptr_t end = start + std::min(blockSize_, PrefetchBytes);
    for (std::uintptr_t line = start & ~(CacheLine - 1); line < end; line += CacheLine)
        __builtin_prefetch(reinterpret_cast<const void*>(line), 1);
}

void TBlockPool::Free(void* block) noexcept {
    if (!block)
        return;
    if (TReturnSlip* slip = threadSlip) [[unlikely]] {
        slip->Take(*this, block);
        return;
    }
    auto* freed = static_cast<TFreeBlock*>(block);
    freed->Next = free_;
    free_ = freed;
    if (--live_ == 0)
        StartOver();
}

void TBlockPool::FreeChain(TFreeBlock* first, TFreeBlock* last, std::size_t count) noexcept {
    if (count == 0)
        return;
    last->Next = free_;
    free_ = first;
    live_ -= count;
    if (live_ == 0)
        StartOver();
}

void TBlockPool::StartOver() noexcept {
    free_ = nullptr;
    if (slabs_.empty())
        return;
    for (std::size_t i = SmallSlabs; i < slabs_.size(); ++i)
        FreeSlab(i);
    slabs_.resize(std::min(slabs_.size(), SmallSlabs));
    slabsUsed_ = 1;
    next_ = slabs_[0];
    end_ = next_ + firstSlabBytes_;
}

// ---- TReturnSlip ------------------------------------------------------------------------------

TReturnSlip::TReturnSlip() {
    chains_.reserve(16);
}

TReturnSlip::~TReturnSlip() {
    Return();
}

void TReturnSlip::Take(TBlockPool& pool, void* block) noexcept {
    auto* freed = static_cast<TBlockPool::TFreeBlock*>(block);
    freed->Next = nullptr;
    if (last_ >= chains_.size() || chains_[last_].Pool != &pool) {
        last_ = 0;
        while (last_ < chains_.size() && chains_[last_].Pool != &pool)
            ++last_;
        if (last_ == chains_.size())
            chains_.push_back({&pool, nullptr, nullptr, 0});
    }
    TChain& chain = chains_[last_];
    if (chain.Last)
        chain.Last->Next = freed;
    else
        chain.First = freed;
    chain.Last = freed;
    ++chain.Count;
}

void TReturnSlip::Return() noexcept {
    for (TChain& chain : chains_)
        chain.Pool->FreeChain(chain.First, chain.Last, chain.Count);
    chains_.clear();
    last_ = 0;
}

std::size_t TReturnSlip::Count() const {
    std::size_t count = 0;
    for (const TChain& chain : chains_)
        count += chain.Count;
    return count;
}

TReturnSlipScope::TReturnSlipScope(TReturnSlip& slip) : before_(threadSlip) {
    threadSlip = &slip;
}

TReturnSlipScope::~TReturnSlipScope() {
    threadSlip = before_;
}

} // namespace ulv
