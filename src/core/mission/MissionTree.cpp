#include "mission/MissionTree.h"

#include "base/AsciiText.h"
#include "base/BlockPool.h"
#include "mission/MapLink.h"
#include "mission/MissionObject.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

namespace ulv {

// ---- TTreeObserver ---------------------------------------------------------------------------

TTreeObserver::~TTreeObserver() = default;
void TTreeObserver::BeforeInsert(TTreeNode*, int, int) {}
void TTreeObserver::AfterInsert(TTreeNode*, int, int) {}
void TTreeObserver::BeforeRemove(TTreeNode*, int, int) {}
void TTreeObserver::AfterRemove(TTreeNode*, int, int) {}
void TTreeObserver::NodeChanged(TTreeNode*) {}
void TTreeObserver::SelectionChanged(TTreeNode*) {}
void TTreeObserver::BeforeMove(TTreeNode*, int, int) {}
void TTreeObserver::AfterMove(TTreeNode*, int, int) {}
void TTreeObserver::BeforeReset() {}
void TTreeObserver::AfterReset() {}
void TTreeObserver::TreeDestroyed(TMissionTree*) {}

// ---- The children's blocks -------------------------------------------------------------------
//
// The children of a node stand in a counted B-tree. Leaf blocks hold the child nodes in sibling
// order; interior blocks hold blocks, each entry with the number of nodes below it (Sizes) and
// the same with all their descendants (Weights); every block keeps both totals. A node knows its
// leaf block and the slot it was last put in there (checked before it is trusted, found by a
// short scan when stale). A block is one allocation: its entries follow its header. A leaf grows
// by doubling up to MaxEntries entries and then splits in two (a node appended at the very end
// starts a new block instead, as do the blocks above); an empty block goes. Nothing here touches
// a node other than the one inserted or removed, except when a leaf grows or splits (the nodes
// that change blocks learn their new one).

struct TChildBlock {
    static constexpr int32_t MaxEntries = 64;

    TChildBlock* Up = nullptr;
    int32_t Count = 0;
    int32_t Capacity = 0;
    int32_t Size = 0;
    int32_t Weight = 0;
    // Where this block stood in Up when last seen there: checked before it is trusted, since
    // entries put or taken before it shift it (which only splits and merges of blocks do).
    int32_t UpSlot = 0;
    bool Leaf = true;

    static std::size_t Bytes(bool leaf, int32_t capacity) {
        return sizeof(TChildBlock) +
               std::size_t(capacity) * (leaf ? sizeof(void*) : sizeof(void*) + 2 * sizeof(int32_t));
    }
    // Full-size blocks, which the children of a node with many children are made of, come from
    // pools of their own: they then lie close together, and a step into a random one of them
    // seldom waits for memory (smaller leaves, of nodes with few children, come from the heap).
    static TBlockPool* PoolFor(bool leaf, int32_t capacity) {
        if (!TPooled<TChildBlock>::Enabled || capacity != MaxEntries)
            return nullptr;
        static TBlockPool* leaves = new TBlockPool(Bytes(true, MaxEntries), 16 * 1024, 64 * 1024);
        static TBlockPool* inner = new TBlockPool(Bytes(false, MaxEntries), 16 * 1024, 64 * 1024);
        return leaf ? leaves : inner;
    }
    static TChildBlock* Make(bool leaf, int32_t capacity) {
        TBlockPool* pool = PoolFor(leaf, capacity);
        void* memory = pool ? pool->Allocate() : ::operator new(Bytes(leaf, capacity));
        auto* block = new (memory) TChildBlock;
        block->Leaf = leaf;
        block->Capacity = capacity;
        return block;
    }
    static void Destroy(TChildBlock* block) {
        TBlockPool* pool = PoolFor(block->Leaf, block->Capacity);
        block->~TChildBlock();
        if (pool)
            pool->Free(block);
        else
            ::operator delete(block);
    }

    void** Entries() { return reinterpret_cast<void**>(this + 1); }
    void* const* Entries() const { return reinterpret_cast<void* const*>(this + 1); }
    // Interior blocks only.
    int32_t* Sizes() { return reinterpret_cast<int32_t*>(Entries() + Capacity); }
    const int32_t* Sizes() const { return reinterpret_cast<const int32_t*>(Entries() + Capacity); }
    int32_t* Weights() { return Sizes() + Capacity; }
    const int32_t* Weights() const { return Sizes() + Capacity; }

    TTreeNode* Node(int32_t i) const { return static_cast<TTreeNode*>(Entries()[i]); }
    TChildBlock* Kid(int32_t i) const { return static_cast<TChildBlock*>(Entries()[i]); }
    int32_t SlotOf(const void* entry) const {
        void* const* entries = Entries();
        int32_t i = 0;
        while (entries[i] != entry)
            ++i;
        return i;
    }
};
static_assert(sizeof(TChildBlock) % alignof(void*) == 0);

struct TChildren {
    using TBlock = TChildBlock;

    // The slot of block b in the block above it, without a search while the hint holds.
    static int32_t SlotInUp(TBlock* b) {
        const TBlock* up = b->Up;
        if (b->UpSlot < up->Count && up->Kid(b->UpSlot) == b)
            return b->UpSlot;
        b->UpSlot = up->SlotOf(b);
        return b->UpSlot;
    }

    // The slot of a node in its leaf block, without a search while the node's hint holds.
    static int32_t LeafSlot(const TTreeNode* node) {
        const TBlock* b = node->block_;
        if (node->slot_ < b->Count && b->Node(node->slot_) == node)
            return node->slot_;
        node->slot_ = b->SlotOf(node);
        return node->slot_;
    }

    static int32_t Count(const TTreeNode* owner) {
        return owner->children_ ? owner->children_->Size : 0;
    }
    static int32_t Descendants(const TTreeNode* n) {
        return n->children_ ? n->children_->Weight : 0;
    }
    static int32_t WeightOf(const TTreeNode* n) { return 1 + Descendants(n); }

    // The block's totals and those of every block above it change.
    static void AddTotals(TBlock* b, int32_t size, int32_t weight) {
        b->Size += size;
        b->Weight += weight;
        for (TBlock* up = b->Up; up; b = up, up = up->Up) {
            const int32_t slot = SlotInUp(b);
            up->Sizes()[slot] += size;
            up->Weights()[slot] += weight;
            up->Size += size;
            up->Weight += weight;
        }
    }

    // The number of descendants of node changed by delta: so did its weight and that of every
    // ancestor, in the blocks that hold them.
    static void DescendantsChanged(TTreeNode* node, int32_t delta) {
        for (TTreeNode* n = node; n->block_; n = n->parent_)
            AddTotals(n->block_, 0, delta);
    }

    static TBlock* FirstLeaf(TBlock* b) {
        while (!b->Leaf)
            b = b->Kid(0);
        return b;
    }
    static TBlock* LastLeaf(TBlock* b) {
        while (!b->Leaf)
            b = b->Kid(b->Count - 1);
        return b;
    }
    static TTreeNode* First(const TTreeNode* owner) {
        return owner->children_ ? FirstLeaf(owner->children_)->Node(0) : nullptr;
    }
    static TTreeNode* Last(const TTreeNode* owner) {
        if (!owner->children_)
            return nullptr;
        const TBlock* leaf = LastLeaf(owner->children_);
        return leaf->Node(leaf->Count - 1);
    }

    static TTreeNode* Next(const TTreeNode* node) {
        TBlock* b = node->block_;
        const int32_t slot = LeafSlot(node);
        if (slot + 1 < b->Count)
            return b->Node(slot + 1);
        for (TBlock* up = b->Up; up; b = up, up = up->Up) {
            const int32_t at = SlotInUp(b);
            if (at + 1 < up->Count)
                return FirstLeaf(up->Kid(at + 1))->Node(0);
        }
        return nullptr;
    }
    static TTreeNode* Prev(const TTreeNode* node) {
        TBlock* b = node->block_;
        const int32_t slot = LeafSlot(node);
        if (slot > 0)
            return b->Node(slot - 1);
        for (TBlock* up = b->Up; up; b = up, up = up->Up) {
            const int32_t at = SlotInUp(b);
            if (at > 0) {
                const TBlock* leaf = LastLeaf(up->Kid(at - 1));
                return leaf->Node(leaf->Count - 1);
            }
        }
        return nullptr;
    }

    static int32_t IndexOf(const TTreeNode* node) {
        TBlock* b = node->block_;
        int32_t index = LeafSlot(node);
        for (TBlock* up = b->Up; up; b = up, up = up->Up) {
            const int32_t slot = SlotInUp(b);
            for (int32_t i = 0; i < slot; ++i)
                index += up->Sizes()[i];
        }
        return index;
    }

    // The entry of an interior block whose nodes hold position index, given the number of
    // positions in each of its n entries: steps past every entry that ends before index (with
    // Inclusive: ends at or before it), never past the last one, and makes index relative to the
    // entry it stops at. Four entries at a time while all four are passed, then one by one.
    template <bool Inclusive>
    static int32_t Descend(const int32_t* counts, int32_t n, int32_t& index) {
        const auto passes = [&](int32_t count) {
            return Inclusive ? index >= count : index > count;
        };
        int32_t slot = 0;
        while (slot + 4 < n) {
            const int32_t four =
                counts[slot] + counts[slot + 1] + counts[slot + 2] + counts[slot + 3];
            if (!passes(four))
                break;
            index -= four;
            slot += 4;
        }
        while (slot + 1 < n && passes(counts[slot])) {
            index -= counts[slot];
            ++slot;
        }
        return slot;
    }

    // index must be in 0..Count(owner)-1.
    static TTreeNode* At(const TTreeNode* owner, int32_t index) {
        const TBlock* b = owner->children_;
        while (!b->Leaf)
            b = b->Kid(Descend<true>(b->Sizes(), b->Count, index));
        return b->Node(index);
    }

    // Puts entry (with its size and weight, for an interior block) at slot of b, which has room.
    static void PutEntry(TBlock* b, int32_t slot, void* entry, int32_t size, int32_t weight) {
        void** entries = b->Entries();
        std::copy_backward(entries + slot, entries + b->Count, entries + b->Count + 1);
        entries[slot] = entry;
        if (!b->Leaf) {
            static_cast<TBlock*>(entry)->UpSlot = slot;
            int32_t* sizes = b->Sizes();
            int32_t* weights = b->Weights();
            std::copy_backward(sizes + slot, sizes + b->Count, sizes + b->Count + 1);
            std::copy_backward(weights + slot, weights + b->Count, weights + b->Count + 1);
            sizes[slot] = size;
            weights[slot] = weight;
        }
        ++b->Count;
    }

    static void TakeEntry(TBlock* b, int32_t slot) {
        void** entries = b->Entries();
        std::copy(entries + slot + 1, entries + b->Count, entries + slot);
        if (!b->Leaf) {
            int32_t* sizes = b->Sizes();
            int32_t* weights = b->Weights();
            std::copy(sizes + slot + 1, sizes + b->Count, sizes + slot);
            std::copy(weights + slot + 1, weights + b->Count, weights + slot);
        }
        --b->Count;
    }

    // Makes what pointed at block from (its parent's entry, or owner's top) point at to.
    static void Replace(TTreeNode* owner, TBlock* from, TBlock* to) {
        to->Up = from->Up;
        if (from->Up)
            from->Up->Entries()[SlotInUp(from)] = to;
        else
            owner->children_ = to;
    }

    // A full leaf below MaxEntries moves into a block twice its size.
    static TBlock* Grow(TTreeNode* owner, TBlock* leaf) {
        TBlock* grown = TBlock::Make(true, std::min(leaf->Capacity * 2, TBlock::MaxEntries));
        std::copy(leaf->Entries(), leaf->Entries() + leaf->Count, grown->Entries());
        grown->Count = leaf->Count;
        grown->Size = leaf->Size;
        grown->Weight = leaf->Weight;
        for (int32_t i = 0; i < grown->Count; ++i) {
            grown->Node(i)->block_ = grown;
            grown->Node(i)->slot_ = i;
        }
        Replace(owner, leaf, grown);
        TBlock::Destroy(leaf);
        return grown;
    }

    // A new top block over b, the top block so far, with b as its one entry; its totals are those
    // of the whole.
    static TBlock* NewTopOver(TTreeNode* owner, TBlock* b) {
        TBlock* top = TBlock::Make(false, TBlock::MaxEntries);
        PutEntry(top, 0, b, b->Size, b->Weight);
        top->Size = b->Size;
        top->Weight = b->Weight;
        b->Up = top;
        owner->children_ = top;
        return top;
    }

    // Splits a full block in two halves, the second after it in its parent (a new top block when
    // it had none). Returns the second half.
    static TBlock* Split(TTreeNode* owner, TBlock* b) {
        TBlock* right = TBlock::Make(b->Leaf, TBlock::MaxEntries);
        const int32_t half = b->Count / 2;
        right->Count = b->Count - half;
        std::copy(b->Entries() + half, b->Entries() + b->Count, right->Entries());
        if (b->Leaf) {
            for (int32_t i = 0; i < right->Count; ++i) {
                TTreeNode* node = right->Node(i);
                node->block_ = right;
                node->slot_ = i;
                right->Weight += WeightOf(node);
            }
            right->Size = right->Count;
        } else {
            std::copy(b->Sizes() + half, b->Sizes() + b->Count, right->Sizes());
            std::copy(b->Weights() + half, b->Weights() + b->Count, right->Weights());
            for (int32_t i = 0; i < right->Count; ++i) {
                right->Kid(i)->Up = right;
                right->Size += right->Sizes()[i];
                right->Weight += right->Weights()[i];
            }
        }
        b->Count = half;

        TBlock* up = b->Up;
        if (!up) {
            up = NewTopOver(owner, b);
        } else if (up->Count == up->Capacity) {
            TBlock* upRight = Split(owner, up);
            if (b->Up == upRight)
                up = upRight;
        }
        b->Size -= right->Size;
        b->Weight -= right->Weight;
        const int32_t slot = SlotInUp(b);
        up->Sizes()[slot] = b->Size;
        up->Weights()[slot] = b->Weight;
        PutEntry(up, slot + 1, right, right->Size, right->Weight);
        right->Up = up;
        return right;
    }

    // Puts a new, empty block of b's kind after b, which is the last block of its level (the one
    // a node appended at the end of the children goes to); the block above takes it, or a new
    // block after that one when it is full, and so on up. So appending (as a load does) leaves
    // full blocks behind; splitting each in halves would leave every one of them half empty.
    static TBlock* AppendBlockAfter(TTreeNode* owner, TBlock* b) {
        TBlock* right = TBlock::Make(b->Leaf, TBlock::MaxEntries);
        TBlock* up = b->Up;
        if (!up) {
            up = NewTopOver(owner, b);
        } else if (up->Count == up->Capacity) {
            up = AppendBlockAfter(owner, up);
        }
        PutEntry(up, up->Count, right, 0, 0);
        right->Up = up;
        return right;
    }

    // Puts a node that stands nowhere at position index (0..Count) of owner's children. The
    // node's own children stay with it; owner's ancestors are not told.
    static void Insert(TTreeNode* owner, int32_t index, TTreeNode* node) {
        if (!owner->children_)
            owner->children_ = TBlock::Make(true, 2);
        const bool atEnd = index == owner->children_->Size;
        TBlock* b = owner->children_;
        while (!b->Leaf) {
            b = b->Kid(Descend<false>(b->Sizes(), b->Count, index));
            // The block below is read next: its header, then the counts it is descended by or the
            // entries shifted for the new one, then the counts updated on the way back. All its
            // lines (those of a full interior block, the larger kind) are asked for at once
            // rather than one after the other.
            const char* lines = reinterpret_cast<const char*>(b);
            for (std::size_t at = 0; at < TBlock::Bytes(false, TBlock::MaxEntries); at += 64)
                __builtin_prefetch(lines + at, 1);
        }
        if (b->Count == b->Capacity) {
            if (b->Capacity < TBlock::MaxEntries) {
                b = Grow(owner, b);
            } else if (atEnd) {
                b = AppendBlockAfter(owner, b);
                index = 0;
            } else {
                TBlock* right = Split(owner, b);
                if (index > b->Count) {
                    index -= b->Count;
                    b = right;
                }
            }
        }
        PutEntry(b, index, node, 1, 0);
        node->block_ = b;
        node->slot_ = index;
        AddTotals(b, 1, WeightOf(node));
    }

    // Takes node out of owner's children and returns its weight; owner's ancestors are not told.
    static int32_t Remove(TTreeNode* owner, TTreeNode* node) {
        TBlock* b = node->block_;
        const int32_t weight = WeightOf(node);
        TakeEntry(b, LeafSlot(node));
        node->block_ = nullptr;
        AddTotals(b, -1, -weight);
        while (b->Count == 0) {
            TBlock* up = b->Up;
            if (!up) {
                TBlock::Destroy(b);
                owner->children_ = nullptr;
                return weight;
            }
            TakeEntry(up, SlotInUp(b));
            TBlock::Destroy(b);
            b = up;
        }
        // A top block with one block below gives way to it.
        TBlock* top = owner->children_;
        while (!top->Leaf && top->Count == 1) {
            TBlock* kid = top->Kid(0);
            kid->Up = nullptr;
            TBlock::Destroy(top);
            top = kid;
        }
        owner->children_ = top;
        return weight;
    }

    // Frees the blocks and every node in them (the nodes free their own children).
    static void Free(TBlock* b) {
        if (!b)
            return;
        if (b->Leaf) {
            // The nodes and their texts lie far apart: each node is asked for a few nodes ahead
            // of its freeing, and its text a few nodes later, so that the reads overlap.
            constexpr int32_t ahead = 4;
            for (int32_t i = 0; i < std::min(b->Count, 2 * ahead); ++i)
                __builtin_prefetch(b->Node(i), 1);
            for (int32_t i = 0; i < b->Count; ++i) {
                if (i + 2 * ahead < b->Count)
                    __builtin_prefetch(b->Node(i + 2 * ahead), 1);
                if (i + ahead < b->Count)
                    __builtin_prefetch(b->Node(i + ahead)->text_.data_ptr().d_ptr(), 1);
                delete b->Node(i);
            }
        } else {
            for (int32_t i = 0; i < b->Count; ++i)
                Free(b->Kid(i));
        }
        TBlock::Destroy(b);
    }

    // Frees the blocks alone: the nodes in them are gone already.
    static void FreeBlocks(TBlock* b) {
        if (!b)
            return;
        if (!b->Leaf) {
            for (int32_t i = 0; i < b->Count; ++i)
                FreeBlocks(b->Kid(i));
        }
        TBlock::Destroy(b);
    }
};

// ---- TTreeNode -------------------------------------------------------------------------------

TTreeNode::TTreeNode(TTreeNode* parent, const QString& text) : parent_(parent), text_(text) {}

// The root is the one node without a parent; nodes do not carry their tree themselves (a tree has
// a node per command).
struct TRootNode final : TTreeNode {
    explicit TRootNode(TMissionTree* owner) : TTreeNode(nullptr, QString()), Owner(owner) {}
    TMissionTree* Owner;
};

TMissionTree& TTreeNode::Tree() const {
    const TTreeNode* n = this;
    while (n->parent_)
        n = n->parent_;
    return *static_cast<const TRootNode*>(n)->Owner;
}

void* TTreeNode::operator new(std::size_t size) {
    return TPooled<TTreeNode>::Allocate(size);
}

void TTreeNode::operator delete(void* block, std::size_t size) noexcept {
    TPooled<TTreeNode>::Free(block, size);
}

// Children go before the node's own object (members are destroyed after the body), so objects
// are freed children first here too.
TTreeNode::~TTreeNode() {
    TChildren::Free(children_);
}

void TTreeNode::SetText(const QString& text) {
    Tree().TextChanging(this, text);
}

namespace {
int16_t PictureIndex(int index) {
    return int16_t(std::clamp<int>(index, std::numeric_limits<int16_t>::min(),
                                   std::numeric_limits<int16_t>::max()));
}
} // namespace

void TTreeNode::SetImageIndex(int index) {
    image_ = PictureIndex(index);
    selectedImage_ = image_;
    Tree().NodeChanged(this);
}

void TTreeNode::SetSelectedIndex(int index) {
    selectedImage_ = PictureIndex(index);
    Tree().NodeChanged(this);
}

TTreeNode* TTreeNode::Parent() const {
    return (parent_ && !parent_->IsRoot()) ? parent_ : nullptr;
}

int TTreeNode::ChildCount() const {
    return TChildren::Count(this);
}

TTreeNode* TTreeNode::Child(int index) const {
    if (index < 0 || index >= ChildCount())
        throw std::out_of_range("tree node index out of range");
    return TChildren::At(this, index);
}

TTreeNode* TTreeNode::FirstChild() const {
    return TChildren::First(this);
}

TTreeNode* TTreeNode::LastChild() const {
    return TChildren::Last(this);
}

TTreeNode* TTreeNode::NextSibling() const {
    return block_ ? TChildren::Next(this) : nullptr;
}

TTreeNode* TTreeNode::PrevSibling() const {
    return block_ ? TChildren::Prev(this) : nullptr;
}

namespace {
// The depth-first successor of node's whole subtree.
TTreeNode* NextSkippingChildren(const TTreeNode* node) {
    for (const TTreeNode* p = node; p; p = p->Parent()) {
        if (TTreeNode* s = p->NextSibling())
            return s;
    }
    return nullptr;
}
} // namespace

TTreeNode* TTreeNode::GetNext() const {
    if (children_)
        return FirstChild();
    return NextSkippingChildren(this);
}

int TTreeNode::Index() const {
    return block_ ? TChildren::IndexOf(this) : 0;
}

int TTreeNode::Level() const {
    int level = 0;
    for (const TTreeNode* p = parent_; p && !p->IsRoot(); p = p->parent_)
        ++level;
    return level;
}

int TTreeNode::DescendantCount() const {
    return TChildren::Descendants(this);
}

// ---- TChildCursor -----------------------------------------------------------------------------

TChildCursor::TChildCursor(const TTreeNode& parent)
    : block_(parent.children_ ? TChildren::FirstLeaf(parent.children_) : nullptr) {}

TTreeNode* TChildCursor::Next() {
    if (!block_)
        return nullptr;
    if (slot_ < block_->Count)
        return block_->Node(slot_++);
    // The first leaf after this one.
    TChildBlock* b = block_;
    for (TChildBlock* up = b->Up; up; b = up, up = up->Up) {
        const int32_t at = TChildren::SlotInUp(b);
        if (at + 1 < up->Count) {
            block_ = TChildren::FirstLeaf(up->Kid(at + 1));
            slot_ = 1;
            return block_->Node(0);
        }
    }
    block_ = nullptr;
    return nullptr;
}

TTreeNode* TChildCursor::Ahead(int32_t steps) const {
    return block_ && slot_ + steps < block_->Count ? block_->Node(slot_ + steps) : nullptr;
}

// ---- TDetachedNodes ----------------------------------------------------------------------------

TDetachedNodes::~TDetachedNodes() {
    Free();
}

TDetachedNodes::TDetachedNodes(TDetachedNodes&& other) noexcept
    : tops_(std::move(other.tops_)), nextTop_(std::exchange(other.nextTop_, 0)),
      frames_(std::move(other.frames_)), count_(std::exchange(other.count_, 0)) {
    other.tops_.clear();
    other.frames_.clear();
}

TDetachedNodes& TDetachedNodes::operator=(TDetachedNodes&& other) noexcept {
    if (this != &other) {
        Free();
        tops_ = std::move(other.tops_);
        nextTop_ = std::exchange(other.nextTop_, 0);
        frames_ = std::move(other.frames_);
        count_ = std::exchange(other.count_, 0);
        other.tops_.clear();
        other.frames_.clear();
    }
    return *this;
}

bool TDetachedNodes::FreeUntil(const std::atomic<bool>* stop) noexcept {
    // Depth first, each node after its children and with its object (a member, gone after the
    // node's own body), as a deleted subtree goes. A node without children is freed whole; so is
    // a small subtree, in one go. Of a node's children, each is read a few children before its
    // freeing, and its text and object a few children later, so that the reads overlap.
    constexpr int32_t smallSubtree = 64;
    int32_t sinceLook = 0;
    const auto freeWhole = [this](TTreeNode* node) {
        count_ -= 1 + node->DescendantCount();
        delete node;
    };
    for (;;) {
        if (stop && ++sinceLook >= 8) {
            sinceLook = 0;
            if (stop->load(std::memory_order_relaxed))
                return false;
        }
        if (frames_.empty()) {
            if (nextTop_ == tops_.size()) {
                tops_.clear();
                nextTop_ = 0;
                return true;
            }
            TTreeNode* top = tops_[nextTop_++];
            if (top->DescendantCount() < smallSubtree)
                freeWhole(top);
            else
                frames_.push_back({top, TChildCursor(*top)});
            continue;
        }
        TChildCursor& children = frames_.back().Children;
        if (TTreeNode* child = children.Next()) {
            if (const TTreeNode* ahead = children.Ahead(7))
                __builtin_prefetch(ahead, 1);
            if (TTreeNode* ahead = children.Ahead(3)) {
                __builtin_prefetch(ahead->text_.data_ptr().d_ptr(), 1);
                __builtin_prefetch(ahead->data_.get(), 1);
            }
            if (TTreeNode* ahead = children.Ahead(1); ahead && ahead->data_)
                __builtin_prefetch(ahead->data_->Comment.data_ptr().d_ptr(), 1);
            if (child->DescendantCount() < smallSubtree)
                freeWhole(child);
            else
                frames_.push_back({child, TChildCursor(*child)});
            continue;
        }
        // Every child is gone: their blocks go, then the node.
        TTreeNode* node = frames_.back().Node;
        frames_.pop_back();
        TChildren::FreeBlocks(std::exchange(node->children_, nullptr));
        --count_;
        delete node;
    }
}

namespace {
// Visits the nodes below parent in depth-first order until visit returns false; false then.
// Walks every level with a cursor, so no step looks for a node's place among its siblings.
// The loader's small look-ups walk a few nodes each: the levels stay on the stack.
template <class Visit> bool WalkBelow(const TTreeNode& parent, Visit&& visit) {
    QVarLengthArray<TChildCursor, 16> levels;
    levels.emplace_back(parent);
    while (!levels.empty()) {
        TTreeNode* n = levels.back().Next();
        if (!n) {
            levels.pop_back();
            continue;
        }
        if (!visit(n))
            return false;
        if (n->HasChildren())
            levels.emplace_back(*n);
    }
    return true;
}
} // namespace

// ---- TMissionTree ----------------------------------------------------------------------------

TMissionTree::TMissionTree() : root_(new TRootNode(this)) {}

TTreeNode* TMissionTree::Container(TTreeNode* parent) const {
    return parent ? parent : root_.get();
}

TMissionTree::~TMissionTree() {
    Notify([this](TTreeObserver* o) { o->TreeDestroyed(this); });
    observers_.clear();
    selected_ = nullptr;
    // The whole index goes at once; then the objects, children first, in tree order.
    index_.ClearMatches();
    for (TTreeNode* n = First(); n; n = n->NextSibling())
        ReleaseSubtree(n, false);
}

// Called for every node a load adds, so it allocates nothing. An observer that leaves during a
// round is not called again (its slot is emptied and dropped when the outermost round ends); one
// that joins during a round hears from the next round on.
template <class F> void TMissionTree::Notify(F&& f) {
    if (observers_.empty())
        return;
    struct TRound {
        TMissionTree& tree;
        explicit TRound(TMissionTree& t) : tree(t) { ++tree.notifying_; }
        ~TRound() {
            if (--tree.notifying_ == 0 && tree.observerLeft_) {
                std::erase(tree.observers_, nullptr);
                tree.observerLeft_ = false;
            }
        }
    } round(*this);
    const std::size_t count = observers_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (TTreeObserver* o = observers_[i])
            f(o);
}

void TMissionTree::AddObserver(TTreeObserver* observer) {
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void TMissionTree::RemoveObserver(TTreeObserver* observer) {
    if (!observer)
        return;
    if (notifying_ == 0) {
        std::erase(observers_, observer);
        return;
    }
    std::replace(observers_.begin(), observers_.end(), observer,
                 static_cast<TTreeObserver*>(nullptr));
    observerLeft_ = true;
}

TTreeNode* TMissionTree::AddFirst(const QString& text) {
    return Insert(nullptr, 0, text);
}

TTreeNode* TMissionTree::Add(const QString& text) {
    return Insert(nullptr, TopLevelCount(), text);
}

TTreeNode* TMissionTree::AddSibling(TTreeNode* node, const QString& text) {
    if (!node)
        return Add(text);
    TTreeNode* parent = node->Parent();
    return Insert(parent, Container(parent)->ChildCount(), text);
}

TTreeNode* TMissionTree::AddChild(TTreeNode* parent, const QString& text) {
    if (!parent)
        return Add(text);
    return Insert(parent, parent->ChildCount(), text);
}

void TMissionTree::StructureChanged(const TTreeNode* container) {
    ++lookupVersion_;
    ++structureVersion_;
    if (container == root_.get())
        ++topLevelVersion_;
}

TTreeNode* TMissionTree::Insert(TTreeNode* parent, int index, const QString& text) {
    TTreeNode* container = Container(parent);
    if (index < 0 || index > container->ChildCount())
        throw std::out_of_range("tree node index out of range");
    Notify([&](TTreeObserver* o) { o->BeforeInsert(parent, index, index); });
    auto* node = new TTreeNode(container, text);
    TChildren::Insert(container, index, node);
    TChildren::DescendantsChanged(container, 1);
    IndexText(node);
    if (container == root_.get())
        ++topLevelVersion_;
    Notify([&](TTreeObserver* o) { o->AfterInsert(parent, index, index); });
    return node;
}

void TMissionTree::SetData(TTreeNode* node, std::unique_ptr<TGenericMissionObject> object) {
    if (!node)
        return;
    if (object) {
        object->Node = node;
        if (map_ && map_->WantsMarkers())
            object->EnsureMarkers(map_->Markers());
    }
    std::unique_ptr<TGenericMissionObject> old = std::move(node->data_);
    node->data_ = std::move(object);
    if (old)
        LetGo(*old);
    old.reset();
    NodeChanged(node);
}

std::unique_ptr<TGenericMissionObject> TMissionTree::TakeData(TTreeNode* node) {
    if (!node)
        return nullptr;
    std::unique_ptr<TGenericMissionObject> object = std::move(node->data_);
    if (object) {
        LetGo(*object);
        if (object->Node == node)
            object->Node = nullptr;
    }
    NodeChanged(node);
    return object;
}

void TMissionTree::ReleaseMarkers() noexcept {
    for (TTreeNode* node = First(); node; node = node->GetNext()) {
        if (TGenericMissionObject* object = node->Data())
            object->ReleaseMarkers();
    }
}

void TMissionTree::LetGo(TGenericMissionObject& object) noexcept {
    object.ReleaseMarkers();
    if (map_)
        map_->ObjectFreed(object);
}

void TMissionTree::IndexText(TTreeNode* node) {
    bool filed = false;
    index_.ForEachKeyOf(node->text_, [&](int32_t key) {
        index_.Add(key, node);
        filed = true;
    });
    if (filed)
        ++lookupVersion_;
}

void TMissionTree::UnindexText(TTreeNode* node) {
    bool filed = false;
    index_.ForEachKeyOf(node->text_, [&](int32_t key) {
        index_.Remove(key, node);
        filed = true;
    });
    if (filed)
        ++lookupVersion_;
}

int32_t TMissionTree::RegisterPrefix(const QString& prefix) const {
    const int32_t key = index_.Register(prefix);
    WalkBelow(*root_, [&](TTreeNode* n) {
        if (AsciiStartsWithCI(n->text_, prefix))
            index_.Add(key, n);
        return true;
    });
    return key;
}

void TMissionTree::RegisterPrefixes(std::span<const QString> prefixes) const {
    // Marks the keys registered here, so that the walk files nodes under them only.
    std::vector<bool> added;
    for (const QString& prefix : prefixes) {
        if (prefix.isEmpty() || index_.Find(prefix) != TLookupIndex::NoKey ||
            index_.KeyCount() >= MaxKeys)
            continue;
        const auto key = std::size_t(index_.Register(prefix));
        if (added.size() <= key)
            added.resize(key + 1, false);
        added[key] = true;
    }
    if (added.empty() || !root_->children_)
        return;
    WalkBelow(*root_, [&](TTreeNode* n) {
        index_.ForEachKeyOf(n->text_, [&](int32_t key) {
            if (std::size_t(key) < added.size() && added[std::size_t(key)])
                index_.Add(key, n);
        });
        return true;
    });
}

bool TMissionTree::UnindexSubtree(TTreeNode* node) {
    // The index's entries are few (the nodes of the prefixes looked up: teams, groups, ...): one
    // pass over them is cheaper than matching the text of every node of a large subtree.
    if (std::size_t(TChildren::WeightOf(node)) < index_.MatchCount())
        return false;
    if (index_.RemoveIf(
            [node](const TTreeNode* n) { return n == node || n->IsDescendantOf(node); }))
        ++lookupVersion_;
    return true;
}

void TMissionTree::ReleaseChildren(TTreeNode* node, bool unindex) {
    // The children, their objects and what the objects hold lie far apart. The children are read
    // ahead of their release in three steps, each a few children nearer, so that the reads
    // overlap: the child is asked for, then (the child at hand) its object, then (the object at
    // hand) the object's markers and its comment's text.
    constexpr std::size_t step = 4;
    constexpr std::size_t ring = 3 * step;
    std::array<TTreeNode*, ring> next{};
    TChildCursor cursor(*node);
    for (TTreeNode*& n : next)
        if ((n = cursor.Next()))
            __builtin_prefetch(n);
    for (std::size_t i = 0; TTreeNode* child = next[i % ring]; ++i) {
        if (const TTreeNode* n = next[(i + 2 * step) % ring]; n && n->data_) {
            const TGenericMissionObject* object = n->data_.get();
            __builtin_prefetch(object, 1);
            __builtin_prefetch(&object->Comment, 1);
            __builtin_prefetch(&object->markers_, 1);
        }
        if (const TTreeNode* n = next[(i + step) % ring]; n && n->data_) {
            TGenericMissionObject* object = n->data_.get();
            __builtin_prefetch(object->markers_, 1);
            __builtin_prefetch(object->Comment.data_ptr().d_ptr(), 1);
        }
        ReleaseSubtree(child, unindex);
        if ((next[i % ring] = cursor.Next()))
            __builtin_prefetch(next[i % ring]);
    }
}

void TMissionTree::ReleaseSubtree(TTreeNode* node, bool unindex) {
    if (node->children_)
        ReleaseChildren(node, unindex);
    // Off the node first, so that a map redrawn when it hears of the object finds it no more.
    if (std::unique_ptr<TGenericMissionObject> object = std::move(node->data_)) {
        LetGo(*object);
        object.reset();
    }
    if (unindex)
        UnindexText(node);
}

void TMissionTree::ClearSelectionIfInside(TTreeNode* node) {
    if (selected_ && (selected_ == node || selected_->IsDescendantOf(node)))
        SetSelected(nullptr);
}

void TMissionTree::Delete(TTreeNode* node) {
    if (!node || node->IsRoot() || &node->Tree() != this)
        return;
    ClearSelectionIfInside(node);
    TTreeNode* parent = node->Parent();
    TTreeNode* container = node->parent_;
    const int index = node->Index();
    Notify([&](TTreeObserver* o) { o->BeforeRemove(parent, index, index); });
    ReleaseSubtree(node, !UnindexSubtree(node));
    const int32_t removed = TChildren::Remove(container, node);
    TChildren::DescendantsChanged(container, -removed);
    delete node;
    StructureChanged(container);
    Notify([&](TTreeObserver* o) { o->AfterRemove(parent, index, index); });
}

void TMissionTree::DeleteChildren(TTreeNode* node) {
    if (!node || node->IsRoot() || &node->Tree() != this || !node->children_)
        return;
    if (selected_ && selected_->IsDescendantOf(node))
        SetSelected(nullptr);
    const int last = node->ChildCount() - 1;
    Notify([&](TTreeObserver* o) { o->BeforeRemove(node, 0, last); });
    // The index's entries are few: all the children's nodes leave it in one pass over them when
    // they are more, otherwise node by node as each child goes.
    const int32_t removed = TChildren::Descendants(node);
    const bool onePass = std::size_t(removed) >= index_.MatchCount();
    if (onePass && index_.RemoveIf([node](const TTreeNode* n) { return n->IsDescendantOf(node); }))
        ++lookupVersion_;
    for (TTreeNode* child = node->FirstChild(); child; child = child->NextSibling())
        ReleaseSubtree(child, !onePass);
    TChildBlock* children = node->children_;
    node->children_ = nullptr;
    TChildren::DescendantsChanged(node, -removed);
    TChildren::Free(children);
    StructureChanged(node);
    Notify([&](TTreeObserver* o) { o->AfterRemove(node, 0, last); });
}

TDetachedNodes TMissionTree::DetachTopLevel(const std::function<bool(const TTreeNode&)>& leaves) {
    TDetachedNodes detached;
    bool whole = !map_ || !map_->Markers();
    int leaving = 0;
    for (const TTreeNode* n = First(); n; n = n->NextSibling()) {
        if (leaves(*n))
            ++leaving;
        else if (n->children_ || n->data_)
            whole = false;
    }
    if (whole)
        detached.tops_.reserve(std::size_t(leaving));
    int i = 0;
    while (i < TopLevelCount()) {
        TTreeNode* node = TopLevel(i);
        if (!leaves(*node))
            ++i;
        else if (whole)
            Detach(node, detached);
        else
            Delete(node);
    }
    if (whole && !detached.Empty()) {
        // What stays is top-level nodes without children: the index is emptied at once and
        // takes them again, instead of letting every detached node go one by one. (Each
        // detach has changed the look-up version already.)
        index_.ClearMatches();
        for (TTreeNode* n = First(); n; n = n->NextSibling())
            IndexText(n);
    }
    if (!detached.Empty() && map_)
        map_->AllObjectsFreed();
    return detached;
}

void TMissionTree::Detach(TTreeNode* node, TDetachedNodes& into) {
    // The look-up index lets the node go when the detaching is over (DetachTopLevel).
    ClearSelectionIfInside(node);
    TTreeNode* parent = node->Parent();
    TTreeNode* container = node->parent_;
    const int index = node->Index();
    Notify([&](TTreeObserver* o) { o->BeforeRemove(parent, index, index); });
    const int32_t removed = TChildren::Remove(container, node);
    TChildren::DescendantsChanged(container, -removed);
    into.tops_.push_back(node);
    into.count_ += removed;
    StructureChanged(container);
    Notify([&](TTreeObserver* o) { o->AfterRemove(parent, index, index); });
}

void TMissionTree::Clear() {
    const bool hadSelection = selected_ != nullptr;
    Notify([](TTreeObserver* o) { o->BeforeReset(); });
    selected_ = nullptr;
    // The whole index goes at once, before the objects.
    index_.ClearMatches();
    for (TTreeNode* n = First(); n; n = n->NextSibling())
        ReleaseSubtree(n, false);
    TChildBlock* children = root_->children_;
    root_->children_ = nullptr;
    TChildren::Free(children);
    StructureChanged(root_.get());
    Notify([](TTreeObserver* o) { o->AfterReset(); });
    if (hadSelection)
        Notify([](TTreeObserver* o) { o->SelectionChanged(nullptr); });
}

void TMissionTree::SwapContents(TMissionTree& other) {
    if (&other == this)
        return;
    SetSelected(nullptr);
    other.SetSelected(nullptr);
    Notify([](TTreeObserver* o) { o->BeforeReset(); });
    other.Notify([](TTreeObserver* o) { o->BeforeReset(); });
    // The hidden roots carry the nodes and tell every node its tree.
    root_.swap(other.root_);
    static_cast<TRootNode*>(root_.get())->Owner = this;
    static_cast<TRootNode*>(other.root_.get())->Owner = &other;
    std::swap(index_, other.index_);
    index_.Restamp();
    other.index_.Restamp();
    StructureChanged(root_.get());
    other.StructureChanged(other.root_.get());
    Notify([](TTreeObserver* o) { o->AfterReset(); });
    other.Notify([](TTreeObserver* o) { o->AfterReset(); });
}

void TMissionTree::Move(TTreeNode* node, int index) {
    if (!node || node->IsRoot() || &node->Tree() != this)
        return;
    TTreeNode* container = node->parent_;
    if (index < 0 || index >= container->ChildCount())
        throw std::out_of_range("tree node index out of range");
    const int from = node->Index();
    if (from == index)
        return;
    TTreeNode* parent = node->Parent();
    Notify([&](TTreeObserver* o) { o->BeforeMove(parent, from, index); });
    TChildren::Remove(container, node);
    TChildren::Insert(container, index, node);
    StructureChanged(container);
    Notify([&](TTreeObserver* o) { o->AfterMove(parent, from, index); });
}

int TMissionTree::Count() const {
    return TChildren::Descendants(root_.get());
}

TTreeNode* TMissionTree::Item(int absoluteIndex) const {
    if (absoluteIndex < 0 || absoluteIndex >= Count())
        throw std::out_of_range("tree node index out of range");
    // Descend: in a block, the entries before the one that holds the position come first with
    // all their descendants; a node comes before its own descendants.
    int32_t rest = absoluteIndex;
    const TChildBlock* b = root_->children_;
    while (b) {
        if (!b->Leaf) {
            b = b->Kid(TChildren::Descend<true>(b->Weights(), b->Count, rest));
            continue;
        }
        const TTreeNode* n = nullptr;
        for (int32_t slot = 0; slot < b->Count; ++slot) {
            n = b->Node(slot);
            const int32_t weight = TChildren::WeightOf(n);
            if (rest < weight)
                break;
            rest -= weight;
        }
        if (rest == 0)
            return const_cast<TTreeNode*>(n);
        b = n->children_;
        rest -= 1;
    }
    throw std::out_of_range("tree node index out of range");
}

TTreeNode* TMissionTree::First() const {
    return root_->FirstChild();
}
TTreeNode* TMissionTree::Last() const {
    return root_->LastChild();
}
int TMissionTree::TopLevelCount() const {
    return root_->ChildCount();
}
TTreeNode* TMissionTree::TopLevel(int index) const {
    return root_->Child(index);
}

void TMissionTree::SetSelected(TTreeNode* node) {
    if (node && &node->Tree() != this)
        return;
    if (node == selected_)
        return;
    selected_ = node;
    Notify([node](TTreeObserver* o) { o->SelectionChanged(node); });
}

void TMissionTree::TextChanging(TTreeNode* node, const QString& text) {
    UnindexText(node);
    node->text_ = text;
    IndexText(node);
    if (node->parent_ == root_.get())
        ++topLevelVersion_;
    NodeChanged(node);
}

void TMissionTree::NodeChanged(TTreeNode* node) {
    Notify([node](TTreeObserver* o) { o->NodeChanged(node); });
}

bool TMissionTree::Precedes(const TTreeNode* a, const TTreeNode* b) {
    if (a == b || !a || !b)
        return false;
    int da = a->Level();
    int db = b->Level();
    const TTreeNode* pa = a;
    const TTreeNode* pb = b;
    while (da > db) {
        pa = pa->parent_;
        --da;
        if (pa == b)
            return false; // b is an ancestor of a
    }
    while (db > da) {
        pb = pb->parent_;
        --db;
        if (pb == a)
            return true; // a is an ancestor of b
    }
    while (pa->parent_ != pb->parent_) {
        pa = pa->parent_;
        pb = pb->parent_;
    }
    return TChildren::IndexOf(pa) < TChildren::IndexOf(pb);
}

template <class Pred>
TTreeNode* TMissionTree::ScanFirst(const QString& prefix, const TTreeNode* parent,
                                   Pred&& pred) const {
    TTreeNode* found = nullptr;
    WalkBelow(parent ? *parent : *root_, [&](TTreeNode* n) {
        if (AsciiStartsWithCI(n->text_, prefix) && pred(n)) {
            found = n;
            return false;
        }
        return true;
    });
    return found;
}

template <class Pred>
TTreeNode* TMissionTree::FindFirst(const QString& prefix, const TTreeNode* parent, Pred&& pred,
                                   int32_t* indexKey, int32_t knownKey) const {
    int32_t key = knownKey != TLookupIndex::NoKey ? knownKey : index_.Find(prefix);
    if (indexKey)
        *indexKey = key;
    if (parent && &parent->Tree() != this)
        return nullptr;
    const int scope = parent ? parent->DescendantCount() : Count();
    if (scope == 0)
        return nullptr;
    if (key == TLookupIndex::NoKey) {
        if (prefix.isEmpty() || scope <= scanLimit_ || index_.KeyCount() >= MaxKeys)
            return ScanFirst(prefix, parent, pred);
        key = RegisterPrefix(prefix);
        if (indexKey)
            *indexKey = key;
    }
    const TLookupIndex::TMatches& matches = index_.Matches(key);
    // More candidates than nodes in the searched part: scanning that part is cheaper.
    if (qsizetype(matches.size()) > scope)
        return ScanFirst(prefix, parent, pred);
    TTreeNode* best = nullptr;
    for (TTreeNode* n : matches) {
        if (parent && !n->IsDescendantOf(parent))
            continue;
        if (!pred(n))
            continue;
        if (!best || Precedes(n, best))
            best = n;
    }
    return best;
}

TTreeNode* TMissionTree::FindNode(const QString& prefix, const TTreeNode* parent) const {
    return FindFirst(prefix, parent, [](const TTreeNode*) { return true; });
}

TTreeNode* TMissionTree::FindNumberedNode(const QString& prefix, const TTreeNode* parent) const {
    const qsizetype length = prefix.size();
    return FindFirst(prefix, parent, [length](const TTreeNode* n) {
        if (n->text_.size() == length)
            return true;
        const char16_t c = n->text_[length].unicode();
        return c < u'0' || c > u'9';
    });
}

int TMissionTree::CountStartingWith(const QString& prefix) const {
    int count = 0;
    for (const TTreeNode* n = First(); n; n = n->GetNext()) {
        if (n->text_.startsWith(prefix))
            ++count;
    }
    return count;
}

bool TMissionTree::IsIndexed(const QString& prefix) const {
    return index_.Find(prefix) != TLookupIndex::NoKey;
}

TTreeNode* TMissionTree::FindNode(const QString& prefix, const TTreeNode* parent, int32_t knownKey,
                                  int32_t& key) const {
    return FindFirst(
        prefix, parent, [](const TTreeNode*) { return true; }, &key, knownKey);
}

std::optional<TFirstMatches> TMissionTree::FirstMatches(const QString& prefix) const {
    const int32_t key = prefix.isEmpty() ? TLookupIndex::NoKey : index_.Find(prefix);
    if (key == TLookupIndex::NoKey)
        return std::nullopt;
    const TLookupIndex::TMatches& matches = index_.Matches(key);
    TFirstMatches table;
    table.root_ = root_.get();
    // Room for the ancestors of matches a level or two deep.
    table.first_.Reserve(matches.size() * 2);
    for (TTreeNode* match : matches) {
        // Up from the match: at each ancestor, the match is the first below it unless the first
        // so far comes before it; then that one is also the first below every ancestor further
        // up, and the walk ends. Both lie below the ancestor, so their order is that of the
        // ancestor's children they lie under (the entry keeps the first one's).
        int32_t childIndex = TFirstMatches::Unknown;
        for (const TTreeNode *child = match, *ancestor = match->parent_; ancestor;
             child = ancestor, ancestor = ancestor->parent_, childIndex = TFirstMatches::Unknown) {
            TFirstMatches::TEntry& entry = table.first_[{ancestor}];
            if (entry.First) {
                if (entry.Child == child) {
                    // The first so far lies under the same child: it is that child itself (which
                    // comes before everything below it), or it lies below the child and the
                    // match came before it there.
                    if (entry.First == child)
                        break;
                } else {
                    if (entry.ChildIndex == TFirstMatches::Unknown)
                        entry.ChildIndex = TChildren::IndexOf(entry.Child);
                    childIndex = TChildren::IndexOf(child);
                    if (entry.ChildIndex < childIndex)
                        break;
                }
            }
            if (entry.Child != child) {
                entry.Child = child;
                entry.ChildIndex = childIndex; // found when first needed
            }
            entry.First = match;
        }
    }
    return table;
}

TTreeNode* TFirstMatches::Below(const TTreeNode* parent) const {
    const TEntry* entry = first_.Find({parent ? parent : root_});
    return entry ? entry->First : nullptr;
}

uint64_t TMissionTree::KeyVersion(int32_t key) const {
    return index_.Version(key);
}

} // namespace ulv
