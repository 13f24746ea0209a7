#include "mission/LookupIndex.h"

namespace ulv {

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
        versions_.push_back(0);
    }
    return key;
}

void TLookupIndex::Add(int32_t key, TTreeNode* node) {
    matches_[std::size_t(key)].insert(node);
    ++versions_[std::size_t(key)];
}

void TLookupIndex::Remove(int32_t key, TTreeNode* node) {
    matches_[std::size_t(key)].erase(node);
    ++versions_[std::size_t(key)];
}

void TLookupIndex::ClearMatches() {
    for (std::size_t key = 0; key < matches_.size(); ++key) {
        matches_[key].clear();
        ++versions_[key];
    }
}

} // namespace ulv
