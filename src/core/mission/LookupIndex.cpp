#include "mission/LookupIndex.h"

#include <atomic>

namespace ulv {

// ---- TNodeSet ---------------------------------------------------------------------------------

std::size_t TNodeSet::Probe(const TTreeNode* node) const {
    const std::size_t mask = capacity_ - 1;
    std::size_t at = Home(node);
    while (slots_[at] && slots_[at] != node)
        at = (at + 1) & mask;
    return at;
}

bool TNodeSet::contains(const TTreeNode* node) const {
    return capacity_ != 0 && node && slots_[Probe(node)] == node;
}

void TNodeSet::Grow() {
    const std::size_t capacity = capacity_ == 0 ? 8 : capacity_ * 2;
    auto table = std::make_unique<TTreeNode*[]>(capacity); // all empty
    std::unique_ptr<TTreeNode*[]> old = std::move(slots_);
    const std::size_t oldCapacity = capacity_;
    slots_ = std::move(table);
    capacity_ = capacity;
    shift_ = 64;
    for (std::size_t c = capacity; c > 1; c /= 2)
        --shift_;
    for (std::size_t i = 0; i < oldCapacity; ++i) {
        if (old[i])
            slots_[Probe(old[i])] = old[i];
    }
}

void TNodeSet::insert(TTreeNode* node) {
    if (!node)
        return;
    // At most three quarters full, so that every probe ends soon at an empty slot.
    if ((size_ + 1) * 4 > capacity_ * 3)
        Grow();
    const std::size_t at = Probe(node);
    if (slots_[at])
        return;
    slots_[at] = node;
    ++size_;
}

void TNodeSet::erase(const TTreeNode* node) {
    if (capacity_ == 0 || !node)
        return;
    const std::size_t mask = capacity_ - 1;
    std::size_t hole = Probe(node);
    if (!slots_[hole])
        return;
    // Entries after the hole whose probe passes it move back into it, so that every entry stays
    // reachable from its home slot without a gap.
    for (std::size_t at = (hole + 1) & mask; slots_[at]; at = (at + 1) & mask) {
        const std::size_t home = Home(slots_[at]);
        // The entry may move when its home is not in (hole, at], taken cyclically.
        const bool homeBetween =
            hole < at ? (home > hole && home <= at) : (home > hole || home <= at);
        if (!homeBetween) {
            slots_[hole] = slots_[at];
            hole = at;
        }
    }
    slots_[hole] = nullptr;
    --size_;
}

void TNodeSet::clear() {
    slots_.reset();
    capacity_ = 0;
    size_ = 0;
    shift_ = 64;
}

// ---- TLookupIndex -----------------------------------------------------------------------------

TLookupIndex::TLookupIndex() : trie_(1) {
    rootChildren_.fill(-1);
}

int32_t TLookupIndex::Find(QStringView prefix) const {
    int32_t node = 0;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        node = Child(node, AsciiUpperChar(prefix[i].unicode()));
        if (node < 0)
            return NoKey;
    }
    return node == 0 ? NoKey : trie_[std::size_t(node)].Key;
}

int32_t TLookupIndex::Register(QStringView prefix) {
    if (prefix.isEmpty())
        return NoKey;
    int32_t node = 0;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        const char16_t c = AsciiUpperChar(prefix[i].unicode());
        int32_t child = Child(node, c);
        if (child < 0) {
            child = int32_t(trie_.size());
            TTrieNode added;
            added.Char = c;
            added.Next = trie_[std::size_t(node)].FirstChild;
            trie_.push_back(added);
            trie_[std::size_t(node)].FirstChild = child;
            if (node == 0 && c < DirectChars)
                rootChildren_[c] = child;
        }
        node = child;
    }
    int32_t& key = trie_[std::size_t(node)].Key;
    if (key == NoKey) {
        key = int32_t(matches_.size());
        matches_.emplace_back();
        versions_.push_back(NextStamp());
    }
    return key;
}

void TLookupIndex::Add(int32_t key, TTreeNode* node) {
    TMatches& matches = matches_[std::size_t(key)];
    matchCount_ -= matches.size();
    matches.insert(node);
    matchCount_ += matches.size();
    versions_[std::size_t(key)] = NextStamp();
}

void TLookupIndex::Remove(int32_t key, TTreeNode* node) {
    TMatches& matches = matches_[std::size_t(key)];
    matchCount_ -= matches.size();
    matches.erase(node);
    matchCount_ += matches.size();
    versions_[std::size_t(key)] = NextStamp();
}

void TLookupIndex::ClearMatches() {
    matchCount_ = 0;
    for (std::size_t key = 0; key < matches_.size(); ++key) {
        matches_[key].clear();
        versions_[key] = NextStamp();
    }
}

void TLookupIndex::Restamp() {
    for (uint64_t& version : versions_)
        version = NextStamp();
}

uint64_t TLookupIndex::NextStamp() {
    // Shared by every index: a version is never handed out twice, so a kept (key, version) pair
    // cannot match again once the index it came from has been swapped into another tree.
    static std::atomic<uint64_t> stamps{0};
    return stamps.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace ulv
