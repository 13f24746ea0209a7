#include "base/BlockPool.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace ulv {

namespace {

constexpr std::size_t Alignment = alignof(std::max_align_t);

} // namespace

TBlockPool::TBlockPool(std::size_t blockSize, std::size_t slabBytes) {
    const std::size_t unit = sizeof(void*);
    blockSize_ = (std::max(blockSize, sizeof(TFreeBlock)) + unit - 1) / unit * unit;
    slabBytes_ = std::max(slabBytes, blockSize_) / blockSize_ * blockSize_;
}

TBlockPool::~TBlockPool() {
    // Blocks still taken would point into freed slabs: keep the slabs then.
    if (live_ != 0)
        return;
    for (char* slab : slabs_)
        ::operator delete(slab, std::align_val_t(Alignment));
}

void* TBlockPool::Allocate() {
    if (free_) {
        TFreeBlock* block = free_;
        free_ = block->Next;
        ++live_;
        return block;
    }
    if (next_ == end_) {
        slabs_.reserve(slabs_.size() + 1);
        char* slab = static_cast<char*>(::operator new(slabBytes_, std::align_val_t(Alignment)));
        slabs_.push_back(slab);
        next_ = slab;
        end_ = slab + slabBytes_;
    }
    void* block = next_;
    next_ += blockSize_;
    ++live_;
    return block;
}

void TBlockPool::Free(void* block) noexcept {
    if (!block)
        return;
    auto* freed = static_cast<TFreeBlock*>(block);
    freed->Next = free_;
    free_ = freed;
    if (--live_ == 0)
        StartOver();
}

void TBlockPool::StartOver() noexcept {
    free_ = nullptr;
    if (slabs_.empty())
        return;
    for (std::size_t i = 1; i < slabs_.size(); ++i)
        ::operator delete(slabs_[i], std::align_val_t(Alignment));
    slabs_.resize(1);
    next_ = slabs_[0];
    end_ = next_ + slabBytes_;
}

} // namespace ulv
