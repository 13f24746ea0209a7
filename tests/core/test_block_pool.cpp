// The pool that tree nodes and mission objects come from.

#include "base/BlockPool.h"

#include <QtTest>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <thread>
#include <vector>

using namespace ulv;

namespace {

// A small type with pooled allocation and a larger type derived from it.
struct TSmall {
    virtual ~TSmall() = default;
    int64_t Value = 1;
    static void* operator new(std::size_t size) { return TPooled<TSmall>::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        TPooled<TSmall>::Free(block, size);
    }
};
struct TLarger : TSmall {
    int64_t More[8] = {};
};

} // namespace

class TestBlockPool : public QObject {
    Q_OBJECT

  private slots:
    void blocksAreSeparateAndAligned();
    void returnedBlocksAreTakenAgain();
    void lastReturnStartsOver();
    void randomTakingAndReturningKeepsContents();
    void largeSlabsAfterManySmallOnes();
    void firstSlabOfItsOwnSize();
    void derivedSizesGoToTheGlobalAllocator();
    void slipKeepsBlocksFreedOnAnotherThread();
    void slipScopesNest();
};

void TestBlockPool::blocksAreSeparateAndAligned() {
    TBlockPool pool(20, 256); // rounded up to 24 bytes, ten blocks per slab
    QCOMPARE(pool.BlockSize(), std::size_t(24));
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < 35; ++i) {
        auto* block = static_cast<unsigned char*>(pool.Allocate());
        QCOMPARE(reinterpret_cast<std::uintptr_t>(block) % alignof(void*), std::uintptr_t(0));
        std::memset(block, i, pool.BlockSize());
        blocks.push_back(block);
    }
    QCOMPARE(pool.Live(), std::size_t(35));
    QCOMPARE(pool.SlabCount(), std::size_t(4));
    for (int i = 0; i < 35; ++i)
        for (std::size_t b = 0; b < pool.BlockSize(); ++b)
            QCOMPARE(int(blocks[std::size_t(i)][b]), i);
    for (unsigned char* block : blocks)
        pool.Free(block);
    QCOMPARE(pool.Live(), std::size_t(0));
}

void TestBlockPool::returnedBlocksAreTakenAgain() {
    TBlockPool pool(32, 32 * 4);
    void* keep = pool.Allocate();
    void* a = pool.Allocate();
    void* b = pool.Allocate();
    pool.Free(a);
    pool.Free(b);
    // The last returned is taken first; no new slab is needed while returned blocks wait.
    QCOMPARE(pool.Allocate(), b);
    QCOMPARE(pool.Allocate(), a);
    QCOMPARE(pool.SlabCount(), std::size_t(1));
    pool.Free(nullptr); // nothing
    QCOMPARE(pool.Live(), std::size_t(3));
    pool.Free(a);
    pool.Free(b);
    pool.Free(keep);
}

void TestBlockPool::lastReturnStartsOver() {
    TBlockPool pool(64, 64 * 4);
    std::vector<void*> blocks;
    for (int i = 0; i < 10; ++i)
        blocks.push_back(pool.Allocate());
    QCOMPARE(pool.SlabCount(), std::size_t(3));
    // Returned in an order that scatters them over the slabs.
    for (int i = 9; i >= 0; i -= 2)
        pool.Free(blocks[std::size_t(i)]);
    for (int i = 8; i >= 0; i -= 2)
        pool.Free(blocks[std::size_t(i)]);
    // With none taken, the pool keeps its slabs and hands their blocks out in order again, the
    // first slab first, before it asks for a new slab.
    QCOMPARE(pool.Live(), std::size_t(0));
    QCOMPARE(pool.SlabCount(), std::size_t(3));
    for (int i = 0; i < 10; ++i)
        QCOMPARE(pool.Allocate(), blocks[std::size_t(i)]);
    // The last two blocks of the third slab, then a new one.
    for (int i = 0; i < 3; ++i)
        blocks.push_back(pool.Allocate());
    QCOMPARE(pool.SlabCount(), std::size_t(4));
    for (void* block : blocks)
        pool.Free(block);
}

// Blocks taken and returned at random, checked against a model: every live block keeps what was
// written into it, and no block is handed out twice.
void TestBlockPool::randomTakingAndReturningKeepsContents() {
    TBlockPool pool(40, 40 * 16);
    std::mt19937 random(20261215);
    std::map<unsigned char*, unsigned char> live;
    unsigned char stamp = 0;
    void* const first = pool.Allocate();
    pool.Free(first);
    for (int step = 0; step < 20000; ++step) {
        const bool take = live.empty() || random() % 100 < (step < 10000 ? 60u : 40u);
        if (take) {
            auto* block = static_cast<unsigned char*>(pool.Allocate());
            QVERIFY(!live.contains(block));
            ++stamp;
            std::memset(block, stamp, pool.BlockSize());
            live[block] = stamp;
        } else {
            auto it = live.begin();
            std::advance(it, random() % live.size());
            for (std::size_t b = 0; b < pool.BlockSize(); ++b)
                QCOMPARE(it->first[b], it->second);
            pool.Free(it->first);
            live.erase(it);
        }
        QCOMPARE(pool.Live(), live.size());
    }
    for (auto& [block, value] : live) {
        for (std::size_t b = 0; b < pool.BlockSize(); ++b)
            QCOMPARE(block[b], value);
        pool.Free(block);
    }
    // Started over: the first slab's first block comes first again.
    QCOMPARE(pool.Allocate(), first);
    pool.Free(first);
}

// A larger first slab: the slabs after it are of the usual size, and starting over hands out the
// whole first slab again before the kept ones.
void TestBlockPool::firstSlabOfItsOwnSize() {
    TBlockPool pool(64, 64 * 2, 64 * 8);
    std::vector<char*> blocks;
    for (int i = 0; i < 12; ++i)
        blocks.push_back(static_cast<char*>(pool.Allocate()));
    QCOMPARE(pool.SlabCount(), std::size_t(3)); // 8 + 2 + 2
    for (int i = 1; i < 8; ++i)
        QCOMPARE(blocks[std::size_t(i)] - blocks[0], std::ptrdiff_t(64 * i));
    QCOMPARE(blocks[9] - blocks[8], std::ptrdiff_t(64));
    QCOMPARE(blocks[11] - blocks[10], std::ptrdiff_t(64));
    for (char* block : blocks)
        pool.Free(block);
    QCOMPARE(pool.SlabCount(), std::size_t(3));
    for (int i = 0; i < 12; ++i)
        QCOMPARE(static_cast<char*>(pool.Allocate()), blocks[std::size_t(i)]);
    QCOMPARE(pool.SlabCount(), std::size_t(3));
    for (char* block : blocks)
        pool.Free(block);
}

// A pool that outgrows its small slabs goes on in large ones, which hold many blocks each. When
// it starts over it gives the large ones back and keeps the small ones.
void TestBlockPool::largeSlabsAfterManySmallOnes() {
    TBlockPool pool(64, 64); // one block per small slab
    std::vector<std::uint64_t*> blocks;
    const std::uint64_t small = TBlockPool::SmallSlabs;
    for (std::uint64_t i = 0; i < small + 1488; ++i) {
        auto* block = static_cast<std::uint64_t*>(pool.Allocate());
        block[0] = i;
        block[7] = ~i;
        blocks.push_back(block);
    }
    // The small slabs, then one large slab for the remaining 1,488 blocks.
    QCOMPARE(pool.SlabCount(), std::size_t(small + 1));
    for (std::uint64_t i = 0; i < blocks.size(); ++i) {
        QCOMPARE(blocks[i][0], i);
        QCOMPARE(blocks[i][7], ~i);
    }
    QCOMPARE(static_cast<char*>(static_cast<void*>(blocks.back())) -
                 static_cast<char*>(static_cast<void*>(blocks[small])),
             std::ptrdiff_t(1487 * 64));
    for (std::uint64_t* block : blocks)
        pool.Free(block);
    QCOMPARE(pool.SlabCount(), std::size_t(small));
    std::vector<void*> again;
    for (std::uint64_t i = 0; i < small + 1; ++i)
        again.push_back(pool.Allocate());
    QCOMPARE(again[small - 1], static_cast<void*>(blocks[small - 1]));
    QCOMPARE(pool.SlabCount(), std::size_t(small + 1)); // a new large slab
    for (void* block : again)
        pool.Free(block);
    QCOMPARE(pool.SlabCount(), std::size_t(small));
}

void TestBlockPool::derivedSizesGoToTheGlobalAllocator() {
    TBlockPool& pool = TPooled<TSmall>::Pool();
    const std::size_t before = pool.Live();
    TSmall* small = new TSmall;
    QCOMPARE(pool.Live(), before + (TPooled<TSmall>::Enabled ? 1 : 0));
    TSmall* larger = new TLarger;
    QCOMPARE(pool.Live(), before + (TPooled<TSmall>::Enabled ? 1 : 0));
    larger->Value = 7;
    small->Value = 8;
    delete larger; // through the base: the size of the derived class reaches operator delete
    delete small;
    QCOMPARE(pool.Live(), before);
}

// Blocks of two pools taken here and freed on another thread through a slip: each pool counts
// them taken until the slip returns them here, then takes them again in the order they were
// freed, after the blocks it was given back directly; the last return starts the pool over.
void TestBlockPool::slipKeepsBlocksFreedOnAnotherThread() {
    TBlockPool nodes(32, 32 * 4);
    TBlockPool objects(48, 48 * 4);
    std::vector<void*> gone;
    for (int i = 0; i < 10; ++i)
        gone.push_back(i % 3 == 0 ? objects.Allocate() : nodes.Allocate());
    void* kept = nodes.Allocate();
    void* freedHere = objects.Allocate();
    TReturnSlip slip;
    std::thread([&] {
        const TReturnSlipScope scope(slip);
        for (std::size_t i = 0; i < gone.size(); ++i)
            (i % 3 == 0 ? objects : nodes).Free(gone[i]);
    }).join();
    QCOMPARE(slip.Count(), gone.size());
    QCOMPARE(nodes.Live(), std::size_t(6) + 1);
    QCOMPARE(objects.Live(), std::size_t(4) + 1);
    objects.Free(freedHere); // no slip on this thread: straight back

    slip.Return();
    QCOMPARE(slip.Count(), std::size_t(0));
    QCOMPARE(nodes.Live(), std::size_t(1));
    QCOMPARE(objects.Live(), std::size_t(0));
    // Started over: the first object block comes first again.
    QCOMPARE(objects.Allocate(), gone[0]);
    objects.Free(gone[0]);
    const std::size_t nodeSlabs = nodes.SlabCount();
    for (std::size_t i = 0; i < gone.size(); ++i) {
        if (i % 3 != 0)
            QCOMPARE(nodes.Allocate(), gone[i]);
    }
    QCOMPARE(nodes.SlabCount(), nodeSlabs);
    for (std::size_t i = 0; i < gone.size(); ++i) {
        if (i % 3 != 0)
            nodes.Free(gone[i]);
    }
    nodes.Free(kept);
    QCOMPARE(nodes.Live(), std::size_t(0));
    QCOMPARE(nodes.SlabCount(), nodeSlabs);
}

// An inner scope's slip takes the blocks while it lives; the outer one's before and after it.
// Dropping a slip returns what it holds.
void TestBlockPool::slipScopesNest() {
    TBlockPool pool(16, 16 * 8);
    void* blocks[3] = {pool.Allocate(), pool.Allocate(), pool.Allocate()};
    TReturnSlip outer;
    {
        auto inner = std::make_unique<TReturnSlip>();
        {
            const TReturnSlipScope outerScope(outer);
            pool.Free(blocks[0]);
            {
                const TReturnSlipScope innerScope(*inner);
                pool.Free(blocks[1]);
            }
            pool.Free(blocks[2]);
        }
        QCOMPARE(outer.Count(), std::size_t(2));
        QCOMPARE(inner->Count(), std::size_t(1));
        QCOMPARE(pool.Live(), std::size_t(3));
        inner.reset();
        QCOMPARE(pool.Live(), std::size_t(2));
        QCOMPARE(pool.Allocate(), blocks[1]);
        pool.Free(blocks[1]); // no scope left: straight back
        QCOMPARE(pool.Live(), std::size_t(2));
    }
    outer.Return();
    QCOMPARE(pool.Live(), std::size_t(0));
}

QTEST_APPLESS_MAIN(TestBlockPool)
#include "test_block_pool.moc"
