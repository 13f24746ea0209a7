#include "mission/MissionData.h"

#include "base/AsciiText.h"
#include "i18n/Strings.h"
#include "mission/LoadingNodes.h"
#include "mission/MissionObject.h"
#include "vocabulary/Codes.h"
#include "vocabulary/Types.h"

#include <utility>

namespace ulv {

TLoadingDisplay::TLoadingDisplay(TProgressSink* sink) : sink_(sink) {
    if (sink_ == nullptr)
        return;
    sink_->ShowLoading(true);
    if (!sink_->HintShown())
        sink_->ShowHint(true);
    sink_->ProcessEvents();
}

TLoadingDisplay::~TLoadingDisplay() {
    if (sink_ == nullptr)
        return;
    sink_->ShowLoading(false);
    sink_->ShowHint(false);
}

namespace {

// The map of a mission that has none: quiet never, no selection, no markers, nothing to redraw.
class TNoMapLink final : public TMapLink {
  public:
    bool Quiet() const override { return false; }
    void SetQuiet(bool) override {}
    void MarkDirty() override {}
    TGenericMissionObject* SelectedObject() const override { return nullptr; }
    void Select(TGenericMissionObject*) override {}
    void DropSelectionMarker() override {}
    bool WantsMarkers() const override { return false; }
    TMarkerFactory* Markers() const override { return nullptr; }
    void ObjectFreed(const TGenericMissionObject&) noexcept override {}
    void AllObjectsFreed() noexcept override {}
    void MissionClosing() noexcept override {}
};

} // namespace

TMissionData::TMissionData()
    : ownedTree_(std::make_unique<TMissionTree>()), tree_(ownedTree_.get()) {}

TMissionData::TMissionData(TMissionTree& tree) : tree_(&tree) {
    // Taken over from the mission that used it before: no map until this one attaches its own.
    tree.SetAttachedMap(nullptr);
}

TMapLink& TMissionData::MapLink() const {
    static TNoMapLink none;
    return map_ ? *map_ : none;
}

void TMissionData::AttachMap(TMapLink& map) {
    // A map attached before is done with this mission: it leaves it alone from now on.
    if (map_ && map_ != &map)
        map_->MissionClosing();
    map_ = &map;
    tree_->SetAttachedMap(map_);
}

void TMissionData::DetachMap(const TMapLink& map) {
    if (map_ != &map)
        return;
    if (tree_->AttachedMap() == map_)
        tree_->SetAttachedMap(nullptr);
    map_ = nullptr;
}

TMissionData::~TMissionData() {
    if (map_)
        map_->MissionClosing();
    // The objects of an owned tree tell this mission's map, closing now, that they go.
    if (ownedTree_)
        ownedTree_->Clear();
    // A tree that lives on forgets the map, unless a later mission has attached its own since.
    if (map_ && tree_->AttachedMap() == map_)
        tree_->SetAttachedMap(nullptr);
}

int32_t TMissionData::TeamCount() const {
    using enum TRs;
    const QString prefix = Rs(umissionobjects_rsteam) + QLatin1Char(' ');
    int32_t count = 0;
    for (const TTreeNode* node = Tree().First(); node; node = node->NextSibling()) {
        if (node->Text().startsWith(prefix))
            ++count;
    }
    return count;
}

bool TMissionData::IsMultiplayer() const {
    using enum TRs;
    return IsMultiplayerType(FindNode(Rs(umissionobjects_rsmissiontype)));
}

bool TMissionData::IsMultiplayerType(const TTreeNode* node) {
    if (!node || !node->Data())
        return false;
    const TMissionType type = node->Data()->MissionType;
    return type == TMissionType::Multiplayer || type == TMissionType::MultiplayerAllFighting;
}

void TMissionData::AddCurrPlayerObject(TTreeNode* node, int32_t player) {
    if (!node)
        return;
    auto object = std::make_unique<TGenericMissionObject>(uvoCurTeam, node);
    object->TeamKind = TTeamKind::NotSet;
    object->Player = player;
    object->Flag = false;
    Tree().SetData(node, std::move(object));
}

TTreeNode* TMissionData::FindNode(const QString& prefix, const TTreeNode* parent) const {
    return Tree().FindNode(prefix, parent);
}

TTreeNode* TMissionData::FindNode(TRs title, const TTreeNode* parent, bool leadingBlank) const {
    return FindNode(leadingBlank ? u' ' + Rs(title) : Rs(title), parent);
}

TTreeNode* TMissionData::FindTeamNode(int32_t player) const {
    using enum TRs;
    const QString prefix =
        Rs(umissionobjects_rsteam) + QLatin1Char(' ') + QString::number(qint64(player) + 1);
    for (TTreeNode* node = Tree().First(); node; node = node->NextSibling()) {
        const QString& text = node->Text();
        if (AsciiStartsWithCI(text, prefix) &&
            (text.size() == prefix.size() || text[prefix.size()] < u'0' ||
             text[prefix.size()] > u'9'))
            return node;
    }
    return nullptr;
}

TDetachedNodes TMissionData::ClearMission(bool again) {
    using enum TRs;
    TMapLink& map = MapLink();
    map.SetQuiet(true);
    TMissionTree& tree = Tree();
    TDetachedNodes gone;
    if (tree.Count() > 0) {
        const QString placeholderText = Rs(umissionobjects_rsloadingwait);
        // The new placeholder goes after all other top-level nodes, which in a mission the
        // parser built is the last sibling of the Generic node. It is always added at the top
        // level: a deeper node whose text merely begins with "Generic" would otherwise take it
        // into a subtree that is deleted below.
        TTreeNode* placeholder = nullptr;
        if (!again) {
            placeholder = tree.Add(placeholderText);
            tree.SetSelected(placeholder);
        }
        // What stays: the new placeholder; with again, the placeholders already there. A
        // placeholder left over from an earlier load that never reached its Generic node goes
        // too, so the tree never ends up with two of them (RemoveLoadingNode removes only one).
        const auto stays = [&](const TTreeNode* node) {
            return placeholder ? node == placeholder : IsLoadingNode(node);
        };
        // Every other top-level node goes, each subtree children first. A placeholder keeps
        // nothing below it.
        for (int i = tree.TopLevelCount() - 1; i >= 0; --i) {
            TTreeNode* node = tree.TopLevel(i);
            if (stays(node))
                tree.DeleteChildren(node);
        }
        gone = tree.DetachTopLevel([&](const TTreeNode& node) { return !stays(&node); });
    }
    map.DropSelectionMarker();
    map.SetQuiet(false);
    return gone;
}

void TMissionData::RemoveLoadingNode() {
    using enum TRs;
    TMissionTree& tree = Tree();
    if (tree.Count() <= 1)
        return;
    TTreeNode* generic = FindNode(Rs(umissionobjects_rsgeneric));
    if (!generic)
        return;
    tree.SetSelected(generic);
    for (int i = 0; i < tree.TopLevelCount(); ++i) {
        if (IsLoadingNode(tree.TopLevel(i))) {
            tree.Delete(tree.TopLevel(i));
            return;
        }
    }
}

void TMissionData::DeleteAllBelow(TTreeNode* node) {
    Tree().DeleteChildren(node);
}

void TMissionData::ReportError(const QString& function, const QString& kindText,
                               const QString& section, const QString& lastCommand,
                               const QString& notes) {
    const QString message = ErrorReportMessage(function, kindText, section, lastCommand, notes);
    if (ErrorSink)
        ErrorSink->ShowError(message);
}

void TMissionData::ReportError(const QString& function, TFailureKind kind, const QString& section,
                               const QString& lastCommand, const QString& notes) {
    ReportError(function, FailureKindText(kind), section, lastCommand, notes);
}

int32_t TMissionData::DefaultTeamPaletteIndex(int32_t player) {
    return ulv::DefaultTeamPaletteIndex(player);
}

QString TMissionData::DefaultTeamRemap(int32_t player) {
    return ulv::DefaultTeamRemap(player);
}

bool IsLoadingNode(const TTreeNode* node) {
    using enum TRs;
    return node && !node->Parent() && !node->Data() &&
           node->Text() == Rs(umissionobjects_rsloadingwait);
}

void DropLoadingNodes(TMissionTree& tree) {
    for (int i = tree.TopLevelCount() - 1; i >= 0; --i) {
        TTreeNode* node = tree.TopLevel(i);
        if (IsLoadingNode(node) && !node->HasChildren())
            tree.Delete(node);
    }
}

} // namespace ulv
