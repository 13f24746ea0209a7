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

#include <QStringView>

#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace ulv {

class TTreeNode;

class TLookupIndex {
  public:
    using TMatches = std::unordered_set<TTreeNode*>;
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
    // Changes whenever the key's matches change.
    uint64_t Version(int32_t key) const { return versions_[std::size_t(key)]; }
    // Empties every key's matches; the keys stay registered.
    void ClearMatches();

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
};

} // namespace ulv
