#include "mission/MissionTree.h"

#include "mission/MissionObject.h"
#include "base/AsciiText.h"

#include <algorithm>
#include <stdexcept>

namespace ulv {

// ---- TTreeObserver ---------------------------------------------------------------------------

TTreeObserver::~TTreeObserver() = default;
void TTreeObserver::BeforeInsert(TTreeNode*, int, int) {}
void TTreeObserver::AfterInsert(TTreeNode*, int, int) {}
void TTreeObserver::BeforeRemove(TTreeNode*, int, int) {}
void TTreeObserver::AfterRemove(TTreeNode*, int, int) {}
void TTreeObserver::NodeChanged(TTreeNode*) {}
void TTreeObserver::SelectionChanged(TTreeNode*) {}
void TTreeObserver::BeforeReset() {}
void TTreeObserver::AfterReset() {}
void TTreeObserver::TreeDestroyed(TMissionTree*) {}

// ---- TTreeNode -------------------------------------------------------------------------------

TTreeNode::TTreeNode(TMissionTree* tree, TTreeNode* parent, const QString& text)
    : tree_(tree), parent_(parent), text_(text) {}

// Children go before the node's own object (members are destroyed in reverse order), so objects
// are freed children first here too.
TTreeNode::~TTreeNode() = default;

void TTreeNode::SetText(const QString& text) {
    tree_->TextChanging(this, text);
}

void TTreeNode::SetImageIndex(int index) {
    image_ = index;
    selectedImage_ = index;
    tree_->NodeChanged(this);
}

void TTreeNode::SetSelectedIndex(int index) {
    selectedImage_ = index;
    tree_->NodeChanged(this);
}

TTreeNode* TTreeNode::Parent() const {
    return (parent_ && !parent_->IsRoot()) ? parent_ : nullptr;
}

TTreeNode* TTreeNode::Child(int index) const {
    if (index < 0 || index >= ChildCount())
        throw std::out_of_range("tree node index out of range");
    return children_[std::size_t(index)].get();
}

TTreeNode* TTreeNode::FirstChild() const {
    return children_.empty() ? nullptr : children_.front().get();
}

TTreeNode* TTreeNode::LastChild() const {
    return children_.empty() ? nullptr : children_.back().get();
}

TTreeNode* TTreeNode::NextSibling() const {
    if (!parent_ || std::size_t(index_) + 1 >= parent_->children_.size())
        return nullptr;
    return parent_->children_[std::size_t(index_) + 1].get();
}

TTreeNode* TTreeNode::PrevSibling() const {
    if (!parent_ || index_ == 0)
        return nullptr;
    return parent_->children_[std::size_t(index_) - 1].get();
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
    if (!children_.empty())
        return children_.front().get();
    return NextSkippingChildren(this);
}

int TTreeNode::Level() const {
    int level = 0;
    for (const TTreeNode* p = parent_; p && !p->IsRoot(); p = p->parent_)
        ++level;
    return level;
}

bool TTreeNode::IsDescendantOf(const TTreeNode* ancestor) const {
    if (!ancestor)
        return false;
    for (const TTreeNode* p = parent_; p; p = p->parent_) {
        if (p == ancestor)
            return true;
    }
    return false;
}

// ---- TMissionTree ----------------------------------------------------------------------------

TMissionTree::TMissionTree() : root_(new TTreeNode(this, nullptr, QString())) {}

TMissionTree::~TMissionTree() {
    Notify([this](TTreeObserver* o) { o->TreeDestroyed(this); });
    observers_.clear();
    selected_ = nullptr;
    // Node destructors free the objects children first.
    root_->children_.clear();
}

template <class F> void TMissionTree::Notify(F&& f) {
    if (observers_.empty())
        return;
    const std::vector<TTreeObserver*> copy = observers_;
    for (TTreeObserver* o : copy)
        f(o);
}

void TMissionTree::AddObserver(TTreeObserver* observer) {
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void TMissionTree::RemoveObserver(TTreeObserver* observer) {
    std::erase(observers_, observer);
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

TTreeNode* TMissionTree::Insert(TTreeNode* parent, int index, const QString& text) {
    TTreeNode* container = Container(parent);
    if (index < 0 || index > container->ChildCount())
        throw std::out_of_range("tree node index out of range");
    Notify([&](TTreeObserver* o) { o->BeforeInsert(parent, index, index); });
    std::unique_ptr<TTreeNode> owned(new TTreeNode(this, container, text));
    TTreeNode* node = owned.get();
    node->indexPos_ = index_.emplace(AsciiUpper(text), node);
    container->children_.insert(container->children_.begin() + index, std::move(owned));
    for (std::size_t i = std::size_t(index); i < container->children_.size(); ++i)
        container->children_[i]->index_ = int(i);
    AdjustDescendants(container, 1);
    orderValid_ = false;
    Notify([&](TTreeObserver* o) { o->AfterInsert(parent, index, index); });
    return node;
}

void TMissionTree::SetData(TTreeNode* node, std::unique_ptr<TGenericMissionObject> object) {
    if (!node)
        return;
    if (object)
        object->Node = node;
    std::unique_ptr<TGenericMissionObject> old = std::move(node->data_);
    node->data_ = std::move(object);
    old.reset(); // frees the old object with its markers
    NodeChanged(node);
}

std::unique_ptr<TGenericMissionObject> TMissionTree::TakeData(TTreeNode* node) {
    if (!node)
        return nullptr;
    std::unique_ptr<TGenericMissionObject> object = std::move(node->data_);
    if (object && object->Node == node)
        object->Node = nullptr;
    NodeChanged(node);
    return object;
}

void TMissionTree::AdjustDescendants(TTreeNode* from, int delta) {
    for (TTreeNode* p = from; p; p = p->parent_)
        p->descendants_ += delta;
}

void TMissionTree::ReleaseSubtree(TTreeNode* node) {
    for (const std::unique_ptr<TTreeNode>& child : node->children_)
        ReleaseSubtree(child.get());
    std::unique_ptr<TGenericMissionObject> object = std::move(node->data_);
    object.reset();
    index_.erase(node->indexPos_);
    node->indexPos_ = index_.end();
}

void TMissionTree::ClearSelectionIfInside(TTreeNode* node) {
    if (selected_ && (selected_ == node || selected_->IsDescendantOf(node)))
        SetSelected(nullptr);
}

void TMissionTree::Delete(TTreeNode* node) {
    if (!node || node->IsRoot() || node->tree_ != this)
        return;
    ClearSelectionIfInside(node);
    TTreeNode* parent = node->Parent();
    TTreeNode* container = node->parent_;
    const int index = node->index_;
    Notify([&](TTreeObserver* o) { o->BeforeRemove(parent, index, index); });
    ReleaseSubtree(node);
    const int removed = 1 + node->descendants_;
    container->children_.erase(container->children_.begin() + index);
    for (std::size_t i = std::size_t(index); i < container->children_.size(); ++i)
        container->children_[i]->index_ = int(i);
    AdjustDescendants(container, -removed);
    orderValid_ = false;
    Notify([&](TTreeObserver* o) { o->AfterRemove(parent, index, index); });
}

void TMissionTree::DeleteChildren(TTreeNode* node) {
    if (!node || node->IsRoot() || node->tree_ != this || node->children_.empty())
        return;
    if (selected_ && selected_->IsDescendantOf(node))
        SetSelected(nullptr);
    const int last = node->ChildCount() - 1;
    Notify([&](TTreeObserver* o) { o->BeforeRemove(node, 0, last); });
    for (const std::unique_ptr<TTreeNode>& child : node->children_)
        ReleaseSubtree(child.get());
    const int removed = node->descendants_;
    node->children_.clear();
    AdjustDescendants(node, -removed);
    orderValid_ = false;
    Notify([&](TTreeObserver* o) { o->AfterRemove(node, 0, last); });
}

void TMissionTree::Clear() {
    const bool hadSelection = selected_ != nullptr;
    Notify([](TTreeObserver* o) { o->BeforeReset(); });
    selected_ = nullptr;
    for (const std::unique_ptr<TTreeNode>& child : root_->children_)
        ReleaseSubtree(child.get());
    root_->children_.clear();
    root_->descendants_ = 0;
    orderValid_ = false;
    Notify([](TTreeObserver* o) { o->AfterReset(); });
    if (hadSelection)
        Notify([](TTreeObserver* o) { o->SelectionChanged(nullptr); });
}

int TMissionTree::Count() const {
    return root_->descendants_;
}

TTreeNode* TMissionTree::Item(int absoluteIndex) const {
    if (absoluteIndex < 0 || absoluteIndex >= Count())
        throw std::out_of_range("tree node index out of range");
    if (!orderValid_) {
        order_.clear();
        order_.reserve(std::size_t(Count()));
        for (TTreeNode* n = First(); n; n = n->GetNext())
            order_.push_back(n);
        orderValid_ = true;
    }
    return order_[std::size_t(absoluteIndex)];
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
    if (node && node->tree_ != this)
        return;
    if (node == selected_)
        return;
    selected_ = node;
    Notify([node](TTreeObserver* o) { o->SelectionChanged(node); });
}

void TMissionTree::TextChanging(TTreeNode* node, const QString& text) {
    index_.erase(node->indexPos_);
    node->text_ = text;
    node->indexPos_ = index_.emplace(AsciiUpper(text), node);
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
    return pa->index_ < pb->index_;
}

template <class Pred>
TTreeNode* TMissionTree::ScanFirst(const QString& prefix, const TTreeNode* parent,
                                   Pred&& pred) const {
    TTreeNode* n = parent ? parent->FirstChild() : First();
    const TTreeNode* end = parent ? NextSkippingChildren(parent) : nullptr;
    for (; n && n != end; n = n->GetNext()) {
        if (AsciiStartsWithCI(n->text_, prefix) && pred(n))
            return n;
    }
    return nullptr;
}

template <class Pred>
TTreeNode* TMissionTree::FindFirst(const QString& prefix, const TTreeNode* parent,
                                   Pred&& pred) const {
    if (parent && parent->tree_ != this)
        return nullptr;
    const int scope = parent ? parent->descendants_ : Count();
    if (scope == 0)
        return nullptr;
    const QString key = AsciiUpper(prefix);
    TTreeNode* best = nullptr;
    int examined = 0;
    for (auto it = index_.lower_bound(key); it != index_.end() && it->first.startsWith(key); ++it) {
        // More candidates than nodes in the searched part: scanning that part is cheaper.
        if (++examined > scope)
            return ScanFirst(prefix, parent, pred);
        TTreeNode* n = it->second;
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
    const QString key = AsciiUpper(prefix);
    int count = 0;
    for (auto it = index_.lower_bound(key); it != index_.end() && it->first.startsWith(key); ++it) {
        if (it->second->text_.startsWith(prefix))
            ++count;
    }
    return count;
}

} // namespace ulv
