#pragma once

// The mission tree: top-level nodes ("Generic" and the team nodes), below them category, group
// and item nodes. A node has a text, an image index and a selected-image index (indexes into the
// tree picture list; both 0 for a new node), children in order, and optionally a mission object
// that it owns. The tree holds the selected node and tells its observers (the app's model
// adapter) about every change.
//
// Order: the children of a node are kept in a small counted B-tree of blocks (up to 64 entries
// each, in sibling order, with the number of nodes below every entry). So inserting, deleting
// and moving a child anywhere, finding a child by position (Child), a node's position (Index),
// its neighbours and the node at a depth-first position (Item) take time that grows with the
// logarithm of the number of siblings, never with the number itself, and touch only the compact
// blocks, not the other nodes.
//
// Look-ups by text: FindNode gives the first node in depth-first order whose text begins with a
// prefix, ASCII letters case-folded. A look-up of a prefix that searches a large part of the tree
// registers the prefix in the look-up index (mission/LookupIndex.h), which from then on keeps
// every node whose text begins with it; the first of those below the searched node in
// depth-first order wins (two nodes are ordered by their ancestors' positions). A look-up that
// searches only a few nodes, or that would have more candidates than nodes to search, scans
// them instead. The meaning never changes: a plain depth-first scan gives the same node.
//
// Deleting a node deletes its subtree; objects are freed children first, each before its node
// goes. A selected node that is deleted leaves the tree without a selection. Top-level nodes that
// go with every object of the tree may instead be taken out whole and freed later, on any thread
// (DetachTopLevel, TDetachedNodes): a large mission then goes without the window waiting.
//
// The map: the tree knows the map of the mission that uses it (AttachedMap; TMissionData sets it
// when it attaches its map and clears it when it lets go). An object attached to a node gets its
// markers at once when that map wants them (SetData). Before the tree frees an object, or lets
// one go (TakeData), it frees the object's markers and tells that map (TMapLink::ObjectFreed),
// the object still whole and no longer on its node. The map stays with the tree when the nodes
// go to another tree (SwapContents): the objects then belong to the map of the tree they are in.

#include "base/FlatMap.h"
#include "mission/LookupIndex.h"

#include <QString>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace ulv {

class TGenericMissionObject;
class TMapLink;
class TMissionTree;
class TTreeNode;
struct TChildBlock;
struct TRootNode;

// Notifications for views. parent == nullptr stands for the top level; first..last are child
// positions (inclusive). Every Before* is followed by its After* once the change is done.
class TTreeObserver {
  public:
    virtual ~TTreeObserver();
    virtual void BeforeInsert(TTreeNode* parent, int first, int last);
    virtual void AfterInsert(TTreeNode* parent, int first, int last);
    virtual void BeforeRemove(TTreeNode* parent, int first, int last);
    virtual void AfterRemove(TTreeNode* parent, int first, int last);
    // Text, image indexes or object of the node changed.
    virtual void NodeChanged(TTreeNode* node);
    virtual void SelectionChanged(TTreeNode* node);
    // Move(): the child of parent at position from goes to position to (positions as they stand
    // before and after the move; from != to).
    virtual void BeforeMove(TTreeNode* parent, int from, int to);
    virtual void AfterMove(TTreeNode* parent, int from, int to);
    // Clear(): the whole tree is replaced.
    virtual void BeforeReset();
    virtual void AfterReset();
    // The tree is being destroyed; the observer must forget it.
    virtual void TreeDestroyed(TMissionTree* tree);
};

class TTreeNode {
  public:
    TTreeNode(const TTreeNode&) = delete;
    TTreeNode& operator=(const TTreeNode&) = delete;
    ~TTreeNode();
    // A tree has one per command or more: they come from a pool of their own.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    const QString& Text() const { return text_; }
    void SetText(const QString& text);
    int ImageIndex() const { return image_; }
    int SelectedIndex() const { return selectedImage_; }
    // Sets the image index and the selected-image index.
    void SetImageIndex(int index);
    void SetSelectedIndex(int index);
    TGenericMissionObject* Data() const { return data_.get(); }

    // nullptr for a top-level node.
    TTreeNode* Parent() const;
    int ChildCount() const;
    bool HasChildren() const { return children_ != nullptr; }
    // Bounds-checked: throws std::out_of_range for an index outside 0..ChildCount()-1.
    TTreeNode* Child(int index) const;
    TTreeNode* FirstChild() const;
    TTreeNode* LastChild() const;
    TTreeNode* NextSibling() const;
    TTreeNode* PrevSibling() const;
    // Depth-first successor: first child, else next sibling of the node or of an ancestor.
    TTreeNode* GetNext() const;
    // Position among its siblings (top-level nodes among the top-level nodes).
    int Index() const;
    // 0 for a top-level node.
    int Level() const;
    // Number of nodes below this one, at any depth.
    int DescendantCount() const;
    // True when ancestor is a proper ancestor of this node.
    bool IsDescendantOf(const TTreeNode* ancestor) const {
        // In line: a look-up weighs each node filed under its prefix this way.
        if (!ancestor)
            return false;
        for (const TTreeNode* p = parent_; p; p = p->parent_) {
            if (p == ancestor)
                return true;
        }
        return false;
    }
    // The tree the node is in (found through its top ancestor).
    TMissionTree& Tree() const;

  private:
    friend class TMissionTree;
    friend class TChildCursor;
    friend class TDetachedNodes;
    friend struct TChildren;
    friend struct TRootNode;

    TTreeNode(TTreeNode* parent, const QString& text);
    bool IsRoot() const { return parent_ == nullptr; }

    // The node whose children this node is among (the tree's hidden root for a top-level node).
    TTreeNode* parent_;
    // The block of the parent's children that holds this node.
    TChildBlock* block_ = nullptr;
    // The top block of this node's children; none without children.
    TChildBlock* children_ = nullptr;
    QString text_;
    std::unique_ptr<TGenericMissionObject> data_;
    // Positions in the tree picture list, a few hundred at most.
    int16_t image_ = 0;
    int16_t selectedImage_ = 0;
    // Where the node stood in its leaf block when last seen there: checked before it is trusted,
    // since entries put or taken before it shift it. Finding a node's place then reads one entry
    // of the block instead of all entries up to it.
    mutable int32_t slot_ = 0;
};

// Walks the children of a node in order, each step without looking for the child's place among
// its siblings (as NextSibling must). The children must not change while it walks.
class TChildCursor {
  public:
    // A cursor that walks nothing.
    TChildCursor() = default;
    explicit TChildCursor(const TTreeNode& parent);
    // The next child; nullptr after the last.
    TTreeNode* Next();
    // The child steps places after the one Next gives next (0: that one), when it stands in the
    // same block of children; else nullptr. For reading it early.
    TTreeNode* Ahead(int32_t steps) const;

  private:
    TChildBlock* block_ = nullptr;
    int32_t slot_ = 0;
};

// Nodes taken out of a tree with their subtrees and objects (TMissionTree::DetachTopLevel), waiting
// to be freed. No tree, observer or map knows them any more and nothing else points into them, so
// they may be freed on any one thread at a time (what their freeing touches: the block pools,
// through a return slip there (base/BlockPool.h); the global allocator; the shared texts, whose
// counts are atomic). The freeing may stop on the way and go on later, on another thread once
// the first one is done with it. Freed when destroyed, if not before.
class TDetachedNodes {
  public:
    TDetachedNodes() = default;
    ~TDetachedNodes();
    TDetachedNodes(TDetachedNodes&& other) noexcept;
    TDetachedNodes& operator=(TDetachedNodes&& other) noexcept;

    bool Empty() const { return count_ == 0; }
    // Nodes held, at any depth.
    int Count() const { return count_; }
    // Frees every node with its object, children first, and each object's markers.
    void Free() noexcept { FreeUntil(nullptr); }
    // The same, but stops when it finds stop set (it looks every few hundred nodes at most):
    // true when every node is freed, false when some are left for a later call.
    bool FreeUntil(const std::atomic<bool>* stop) noexcept;

  private:
    friend class TMissionTree;
    // A node whose children are being freed, and where they stand.
    struct TFrame {
        TTreeNode* Node;
        TChildCursor Children;
    };
    std::vector<TTreeNode*> tops_;
    std::size_t nextTop_ = 0;
    // The nodes on the way down to the child being freed (a few levels).
    std::vector<TFrame> frames_;
    int count_ = 0;
};

// The answers of FindNode for one indexed prefix below every parent at once, made in one pass
// over the nodes filed under the prefix: for a caller that looks the prefix up below many
// parents while the tree stays as it is (the writer looks each category up below every supply
// group of every team). Below(parent) is FindNode(prefix, parent) as the tree stood when the
// table was made; the table is stale after any change to the tree.
class TFirstMatches {
  public:
    // The first node below parent (nullptr: in the whole tree) in depth-first order whose text
    // begins with the prefix; nullptr when there is none.
    TTreeNode* Below(const TTreeNode* parent) const;

  private:
    friend class TMissionTree;
    struct TAncestor {
        const TTreeNode* Node = nullptr;
        bool operator==(const TAncestor&) const = default;
        uint64_t Hash() const { return MixPointer(Node); }
    };
    struct TEntry {
        TTreeNode* First = nullptr;
        // The child of the ancestor that First is, or lies below, and its position (Unknown
        // until a comparison needs it).
        const TTreeNode* Child = nullptr;
        int32_t ChildIndex = 0;
    };
    static constexpr int32_t Unknown = -1;

    const TTreeNode* root_ = nullptr;
    TFlatMap<TAncestor, TEntry> first_; // by ancestor
};

class TMissionTree {
  public:
    TMissionTree();
    ~TMissionTree();
    TMissionTree(const TMissionTree&) = delete;
    TMissionTree& operator=(const TMissionTree&) = delete;

    // New node as the first top-level node.
    TTreeNode* AddFirst(const QString& text);
    // New node after the last top-level node.
    TTreeNode* Add(const QString& text);
    // New node as the last sibling of node (nullptr: the last top-level node).
    TTreeNode* AddSibling(TTreeNode* node, const QString& text);
    // New node as the last child of parent (nullptr: the last top-level node).
    TTreeNode* AddChild(TTreeNode* parent, const QString& text);
    // New node at position index (0..ChildCount) below parent (nullptr: top level).
    TTreeNode* Insert(TTreeNode* parent, int index, const QString& text);

    // Gives node the object (its Node is set to node); an object the node had is freed. The
    // object gets its markers first when the tree's map wants them; when making them fails, the
    // object is freed, the node keeps what it had and the failure passes on.
    void SetData(TTreeNode* node, std::unique_ptr<TGenericMissionObject> object);
    // Takes the node's object away without freeing it (its Node is cleared). It leaves the map as
    // a freed object does: its markers go and the map is told.
    std::unique_ptr<TGenericMissionObject> TakeData(TTreeNode* node);

    // Deletes node with its subtree (objects freed children first). nullptr: nothing.
    void Delete(TTreeNode* node);
    // Deletes every descendant of node; node and its object stay. nullptr: nothing.
    void DeleteChildren(TTreeNode* node);
    // Deletes every node.
    void Clear();
    // Deletes the top-level nodes for which leaves(node) is true (asked twice of each), from the
    // first on, as Delete of each would: observers see the same removals, a selection among them
    // is cleared and the look-up index lets them go. But when no object stays in the tree after
    // them, and the map makes no markers of its own (TMapLink::Markers: those are its to free, on
    // its thread), they are not freed: they go, with their subtrees and objects, to the result,
    // and the map hears of the objects all at once (TMapLink::AllObjectsFreed), after the
    // removals. Otherwise they are deleted here, and the result is empty.
    TDetachedNodes DetachTopLevel(const std::function<bool(const TTreeNode&)>& leaves);
    // Frees the markers of every object in the tree; objects attached later get theirs as before.
    // Only for the map, once its grid names none of them (TMissionMap::ReleaseMarkers).
    void ReleaseMarkers() noexcept;
    // Exchanges the nodes (with their objects) and the look-up index of this tree and other; the
    // selection of both is cleared first. Observers of each tree see a reset, as for Clear().
    // Keys and versions of both trees given out before are void afterwards.
    void SwapContents(TMissionTree& other);
    // Moves node with its subtree to position index among its siblings, counted as they stand
    // after the move (0..ChildCount()-1 of its parent). Observers see BeforeMove and AfterMove;
    // nothing happens when the node stands there already. Throws std::out_of_range for an index
    // outside that range.
    void Move(TTreeNode* node, int index);

    // Number of nodes at any depth.
    int Count() const;
    // The node at a position in depth-first order from 0; throws std::out_of_range outside
    // 0..Count()-1.
    TTreeNode* Item(int absoluteIndex) const;
    TTreeNode* First() const;
    TTreeNode* Last() const; // last top-level node
    int TopLevelCount() const;
    TTreeNode* TopLevel(int index) const; // bounds-checked like TTreeNode::Child

    TTreeNode* Selected() const { return selected_; }
    void SetSelected(TTreeNode* node);

    // The map of the mission that uses the tree; nullptr when there is none. The map must
    // outlive its time here: whoever sets it clears it before the map goes.
    TMapLink* AttachedMap() const { return map_; }
    void SetAttachedMap(TMapLink* map) { map_ = map; }

    void AddObserver(TTreeObserver* observer);
    void RemoveObserver(TTreeObserver* observer);

    // First node in depth-first order whose text begins with prefix, ASCII letters case-folded.
    // With a parent only its descendants are searched (not the parent itself); a parent without
    // children finds nothing. The empty prefix matches any node. nullptr when nothing matches.
    TTreeNode* FindNode(const QString& prefix, const TTreeNode* parent = nullptr) const;
    // As FindNode, but a number that ends the prefix is matched whole: the character after the
    // prefix in the node's text must not be a digit ("Team 1" finds "Team 1 (AI)", never
    // "Team 10").
    TTreeNode* FindNumberedNode(const QString& prefix, const TTreeNode* parent = nullptr) const;
    // Number of nodes whose text begins with prefix, case-sensitive.
    int CountStartingWith(const QString& prefix) const;

    // True when a comes before b in depth-first order.
    static bool Precedes(const TTreeNode* a, const TTreeNode* b);

    // ---- For callers that keep look-up results ---------------------------------------------
    // True when the look-up index keeps the prefix (a FindNode of it has registered it).
    bool IsIndexed(const QString& prefix) const;
    // Changes whenever the result of a FindNode or FindNumberedNode of an indexed prefix may
    // change: a node whose text begins with an indexed prefix is added, renamed or removed, any
    // node is deleted, nodes move, the tree is cleared. While it stays the same, such a result
    // may be kept.
    uint64_t LookupVersion() const { return lookupVersion_; }
    // Finer: a result of an indexed prefix stays while the version of its key and the structure
    // version stay. The version of a key changes whenever a node whose text begins with its
    // prefix is added, renamed or removed; the structure version whenever any node is deleted,
    // nodes move or the tree is cleared.
    // FindNode(prefix, parent) that also gives the prefix's key as it stands after the look-up
    // (TLookupIndex::NoKey when the prefix is not indexed). knownKey: that key when the caller
    // has it from an earlier look-up in this tree (keys stay with their prefixes for the tree's
    // life), else TLookupIndex::NoKey.
    TTreeNode* FindNode(const QString& prefix, const TTreeNode* parent, int32_t knownKey,
                        int32_t& key) const;
    uint64_t KeyVersion(int32_t key) const;
    uint64_t StructureVersion() const { return structureVersion_; }
    // Changes whenever a top-level node is added, renamed, moved or deleted.
    uint64_t TopLevelVersion() const { return topLevelVersion_; }
    // The answers of FindNode(prefix, parent) for every parent at once; nullopt when the prefix
    // is not indexed (empty, or not registered by an earlier look-up or RegisterPrefixes).
    std::optional<TFirstMatches> FirstMatches(const QString& prefix) const;
    // Registers prefixes in the look-up index ahead of their look-ups, filing the tree's nodes
    // under all of them in one walk (a look-up that registers its prefix walks the tree for that
    // one prefix). Prefixes that are empty or registered already are skipped; results of FindNode
    // and FindNumberedNode stay the same.
    void RegisterPrefixes(std::span<const QString> prefixes) const;
    // Look-ups that search at most this many nodes scan them without the index (32 unless set;
    // tests lower it to exercise the index on small trees).
    void SetScanLimit(int nodes) { scanLimit_ = nodes; }

  private:
    friend class TTreeNode;
    template <class F> void Notify(F&& f);
    template <class Pred>
    TTreeNode* FindFirst(const QString& prefix, const TTreeNode* parent, Pred&& pred,
                         int32_t* indexKey = nullptr, int32_t knownKey = TLookupIndex::NoKey) const;
    template <class Pred>
    TTreeNode* ScanFirst(const QString& prefix, const TTreeNode* parent, Pred&& pred) const;
    TTreeNode* Container(TTreeNode* parent) const;
    void TextChanging(TTreeNode* node, const QString& text);
    void NodeChanged(TTreeNode* node);
    // Files node under the registered prefixes its text begins with / takes it out of them.
    void IndexText(TTreeNode* node);
    void UnindexText(TTreeNode* node);
    // Takes node's subtree out of the look-up index before it is released; false when that is
    // left to ReleaseSubtree, node by node (a subtree of fewer nodes than the index has entries).
    bool UnindexSubtree(TTreeNode* node);
    int32_t RegisterPrefix(const QString& prefix) const;
    // At most this many prefixes are registered; later ones are scanned for.
    static constexpr int32_t MaxKeys = 4096;
    // Frees the objects of node's subtree children first and, with unindex, takes its nodes out
    // of the index.
    void ReleaseSubtree(TTreeNode* node, bool unindex = true);
    // ReleaseSubtree of each child of node, in order.
    void ReleaseChildren(TTreeNode* node, bool unindex);
    // An object leaves the tree: its markers go, then the map hears of it.
    void LetGo(TGenericMissionObject& object) noexcept;
    void ClearSelectionIfInside(TTreeNode* node);
    // DetachTopLevel of one node; into has room for it.
    void Detach(TTreeNode* node, TDetachedNodes& into);
    void StructureChanged(const TTreeNode* container);

    // The hidden root above the top-level nodes; it alone knows the tree.
    std::unique_ptr<TRootNode> root_;
    TTreeNode* selected_ = nullptr;
    TMapLink* map_ = nullptr;
    std::vector<TTreeObserver*> observers_;
    int notifying_ = 0;         // nesting depth of observer rounds
    bool observerLeft_ = false; // an observer left during a round: its slot is empty
    mutable TLookupIndex index_;
    uint64_t lookupVersion_ = 0;
    uint64_t structureVersion_ = 0;
    uint64_t topLevelVersion_ = 0;
    int scanLimit_ = 32;
};

} // namespace ulv
