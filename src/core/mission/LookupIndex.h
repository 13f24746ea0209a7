#pragma once

// The look-up index of the mission tree: the prefixes that look-ups ask for, each with the set
// of nodes whose text begins with it (ASCII letters case-folded).
//
// The tree registers a prefix the first time a look-up of it searches a large part of the tree
// (the loader's, the writer's and the editors' look-ups: Generic, teams, categories, groups,
// settings, alliance entries). From then on every text the tree sets is matched against all
// registered prefixes at once, by walking a trie of them along the text; the walk stops at the
// first character that no prefix continues with, for most item texts after one or two
// characters. So a node is filed under exactly the prefixes its text begins with, whatever kind
// of node it is, and keying an item costs a few character comparisons and no allocation.

#include "base/AsciiText.h"
#include "base/FlatMap.h"

#include <QStringView>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace ulv {

class TTreeNode;

// The nodes filed under one prefix: a set of node pointers kept in one table with open addressing
// (linear probing; a removal moves the entries after it back, so no slot is ever marked gone).
// Filing a node allocates nothing but, now and then, a table twice the size.
class TNodeSet {
  public:
    TNodeSet() = default;
    TNodeSet(TNodeSet&&) noexcept = default;
    TNodeSet& operator=(TNodeSet&&) noexcept = default;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool contains(const TTreeNode* node) const;
    // Adding a node already in the set, or removing one that is not, does nothing.
    void insert(TTreeNode* node);
    void erase(const TTreeNode* node);
    // Empties the set and gives its table back.
    void clear();

    // The nodes in no particular order.
    class const_iterator {
      public:
        TTreeNode* operator*() const { return *at_; }
        const_iterator& operator++() {
            ++at_;
            Skip();
            return *this;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }

      private:
        friend class TNodeSet;
        const_iterator(TTreeNode* const* at, TTreeNode* const* end) : at_(at), end_(end) { Skip(); }
        void Skip() {
            while (at_ != end_ && !*at_)
                ++at_;
        }
        TTreeNode* const* at_;
        TTreeNode* const* end_;
    };
    const_iterator begin() const { return {slots_.get(), slots_.get() + capacity_}; }
    const_iterator end() const { return {slots_.get() + capacity_, slots_.get() + capacity_}; }

  private:
    std::size_t Home(const TTreeNode* node) const {
        return std::size_t(MixPointer(node) >> shift_);
    }
    // The slot of node, or of the empty slot where its probe ends.
    std::size_t Probe(const TTreeNode* node) const;
    void Grow();

    std::unique_ptr<TTreeNode*[]> slots_;
    std::size_t capacity_ = 0; // 0 or a power of two
    std::size_t size_ = 0;
    int shift_ = 64; // 64 - log2(capacity_)
};

class TLookupIndex {
  public:
    using TMatches = TNodeSet;
    static constexpr int32_t NoKey = -1;

    TLookupIndex();

    // The key of a registered prefix; NoKey when the prefix is not registered (the empty
    // prefix never is).
    int32_t Find(QStringView prefix) const;
    // Registers a non-empty prefix and returns its key (the existing one when it is registered
    // already). A new key has no matches: the caller adds every node whose text begins with it.
    int32_t Register(QStringView prefix);
    int32_t KeyCount() const { return int32_t(matches_.size()); }

    const TMatches& Matches(int32_t key) const { return matches_[std::size_t(key)]; }
    // Files a node under a key / takes it out; either changes the key's version.
    void Add(int32_t key, TTreeNode* node);
    void Remove(int32_t key, TTreeNode* node);
    // Changes whenever the key's matches change; no two versions of any index are the same.
    uint64_t Version(int32_t key) const { return versions_[std::size_t(key)]; }
    // Takes out of every key the nodes for which leaves(node) is true; true when any went.
    template <class F> bool RemoveIf(F&& leaves) {
        bool removed = false;
        std::vector<const TTreeNode*> going;
        for (std::size_t key = 0; key < matches_.size(); ++key) {
            going.clear();
            for (TTreeNode* node : matches_[key])
                if (leaves(static_cast<const TTreeNode*>(node)))
                    going.push_back(node);
            if (going.empty())
                continue;
            for (const TTreeNode* node : going)
                matches_[key].erase(node);
            matchCount_ -= going.size();
            versions_[key] = NextStamp();
            removed = true;
        }
        return removed;
    }
    // The number of (key, node) entries of all keys.
    std::size_t MatchCount() const { return matchCount_; }
    // Empties every key's matches; the keys stay registered.
    void ClearMatches();
    // Gives every key a new version (the index moved to another tree).
    void Restamp();

    // Calls visit(key) for every registered prefix that text begins with, shortest first.
    template <class F> void ForEachKeyOf(QStringView text, F&& visit) const {
        int32_t node = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            node = Child(node, AsciiUpperChar(text[i].unicode()));
            if (node < 0)
                return;
            if (const int32_t key = trie_[std::size_t(node)].Key; key != NoKey)
                visit(key);
        }
    }

  private:
    static uint64_t NextStamp();

    struct TTrieNode {
        char16_t Char = 0;
        int32_t FirstChild = -1;
        int32_t Next = -1; // next sibling
        int32_t Key = NoKey;
    };
    static constexpr char16_t DirectChars = 128;

    // The child of a trie node for a folded character, -1 when there is none.
    int32_t Child(int32_t node, char16_t c) const {
        if (node == 0 && c < DirectChars)
            return rootChildren_[c];
        for (int32_t child = trie_[std::size_t(node)].FirstChild; child >= 0;
             child = trie_[std::size_t(child)].Next) {
            if (trie_[std::size_t(child)].Char == c)
                return child;
        }
        return -1;
    }

    // trie_[0] is the root; its children with ASCII characters are also in rootChildren_.
    std::vector<TTrieNode> trie_;
    std::array<int32_t, DirectChars> rootChildren_;
    std::vector<TMatches> matches_;
    std::vector<uint64_t> versions_;
    // The entries of all keys.
    std::size_t matchCount_ = 0;
};

} // namespace ulv
