#pragma once

// The mission tree: top-level nodes ("Generic" and the team nodes), below them category, group
// and item nodes. A node has a text, an image index and a selected-image index (indexes into the
// tree picture list; both 0 for a new node), children in order, and optionally a mission object
// that it owns. The tree holds the selected node and tells its observers (the app's model
// adapter) about every change.
//
// Look-ups by text: FindNode gives the first node in depth-first order whose text begins with a
// prefix, ASCII letters case-folded. An ordered index from the case-folded text to the nodes
// keeps it cheap for missions with tens of thousands of items: the candidates are the index range
// that begins with the prefix, and the first of them in depth-first order wins (two nodes are
// ordered by their ancestor paths of sibling indexes). When the range is larger than the part of
// the tree searched, a plain depth-first scan is cheaper and is used instead.
//
// Deleting a node deletes its subtree; objects are freed children first, each before its node
// goes. A selected node that is deleted leaves the tree without a selection.

#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace ulv {

class TGenericMissionObject;
class TMissionTree;
class TTreeNode;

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
    int ChildCount() const { return int(children_.size()); }
    bool HasChildren() const { return !children_.empty(); }
    // Bounds-checked: throws std::out_of_range for an index outside 0..ChildCount()-1.
    TTreeNode* Child(int index) const;
    TTreeNode* FirstChild() const;
    TTreeNode* LastChild() const;
    TTreeNode* NextSibling() const;
    TTreeNode* PrevSibling() const;
    // Depth-first successor: first child, else next sibling of the node or of an ancestor.
    TTreeNode* GetNext() const;
    // Position among its siblings (top-level nodes among the top-level nodes).
    int Index() const { return index_; }
    // 0 for a top-level node.
    int Level() const;
    // Number of nodes below this one, at any depth.
    int DescendantCount() const { return descendants_; }
    // True when ancestor is a proper ancestor of this node.
    bool IsDescendantOf(const TTreeNode* ancestor) const;
    TMissionTree& Tree() const { return *tree_; }

  private:
    friend class TMissionTree;
    using TIndex = std::multimap<QString, TTreeNode*>;

    TTreeNode(TMissionTree* tree, TTreeNode* parent, const QString& text);
    bool IsRoot() const { return parent_ == nullptr; }

    TMissionTree* tree_;
    TTreeNode* parent_;
    int index_ = 0;
    int descendants_ = 0;
    QString text_;
    int image_ = 0;
    int selectedImage_ = 0;
    std::unique_ptr<TGenericMissionObject> data_;
    std::vector<std::unique_ptr<TTreeNode>> children_;
    TIndex::iterator indexPos_;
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

    // Gives node the object (its Node is set to node); an object the node had is freed.
    void SetData(TTreeNode* node, std::unique_ptr<TGenericMissionObject> object);
    // Takes the node's object away without freeing it (its Node is cleared).
    std::unique_ptr<TGenericMissionObject> TakeData(TTreeNode* node);

    // Deletes node with its subtree (objects freed children first). nullptr: nothing.
    void Delete(TTreeNode* node);
    // Deletes every descendant of node; node and its object stay. nullptr: nothing.
    void DeleteChildren(TTreeNode* node);
    // Deletes every node.
    void Clear();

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

  private:
    friend class TTreeNode;
    template <class F> void Notify(F&& f);
    template <class Pred>
    TTreeNode* FindFirst(const QString& prefix, const TTreeNode* parent, Pred&& pred) const;
    template <class Pred>
    TTreeNode* ScanFirst(const QString& prefix, const TTreeNode* parent, Pred&& pred) const;
    TTreeNode* Container(TTreeNode* parent) const { return parent ? parent : root_.get(); }
    void TextChanging(TTreeNode* node, const QString& text);
    void NodeChanged(TTreeNode* node);
    // Frees the objects of node's subtree children first and drops the index entries.
    void ReleaseSubtree(TTreeNode* node);
    void ClearSelectionIfInside(TTreeNode* node);
    void AdjustDescendants(TTreeNode* from, int delta);

    std::unique_ptr<TTreeNode> root_;
    TTreeNode::TIndex index_;
    TTreeNode* selected_ = nullptr;
    std::vector<TTreeObserver*> observers_;
    mutable std::vector<TTreeNode*> order_; // depth-first order cache for Item()
    mutable bool orderValid_ = false;
};

} // namespace ulv
