#pragma once

// The Tree View page of the Map page's left panel (objectName tsTreeView): the mission tree, its
// two expand buttons, its popup menu and the tree editor's commands that the popup, its
// shortcuts and the tree's mouse run. The panel owns these widgets; it is given the mission
// document (which must outlive the panel), listens to it itself and runs its commands as the
// document's operations, whose questions and dialogs are the answers the window gave the
// document (TMissionDocument::SetEditAnswers). Widening the left panel and centring the map are
// the map's: the panel asks for them by signal.
//
//   TreePanel.cpp   the widgets, their wiring and the popup menu
//   TreeEditor.cpp  the tree editor's commands

#include "document/DocumentListener.h"
#include "mission/TreeRoles.h"

#include <QWidget>

#include <array>
#include <functional>

class QAction;
class QMenu;
class QPushButton;
class QTreeView;

namespace ulv {

class TErrorSink;
class TGenericMissionObject;
class TMissionDocument;
class TMissionTree;
class TMissionTreeModel;

class TTreePanel : public QWidget, private TDocumentListener {
    Q_OBJECT
  public:
    // The panel shows and edits the tree of document; a failure that escapes one of its slots is
    // reported to errors. Both are kept for the panel's life.
    TTreePanel(TMissionDocument& document, TErrorSink& errors, QWidget* parent);
    ~TTreePanel() override;

    QTreeView& View() { return *treeView_; }
    TMissionTreeModel& Model() { return *treeModel_; }
    const TMissionTreeModel& Model() const { return *treeModel_; }

    // The tree editor's commands of Properties and Delete (a double click, Return, the popup).
    // Each acts on the selected node (nothing without one), marks the document modified when it
    // changes the mission and runs as one batch of the document (so the map is redrawn once).
    // EditSelectedItem edits the selected item: its dialog, a toggle or the map-file form;
    // DeleteSelectedItem selects the parent and deletes the item with everything below.
    void EditSelectedItem();
    void DeleteSelectedItem();

    // The captions that follow the running language.
    void Retranslate();

  signals:
    // The expand button asks to widen the left panel over the map (true), the unexpand button
    // to give it back its width (false).
    void ExpandRequested(bool expanded);
    // Center Screen on: the map is to scroll so that the object is in its middle.
    void CenterOnRequested(const TGenericMissionObject& object);

  private:
    // The document changed (its map follows the tree's selection and redraws before the panel is
    // told): the popup's items follow the selected node after a new selection, an edit of the
    // mission or a change of the tree.
    void DocumentChanged(TDocumentChanges what) override;
    std::function<void()> Guarded(const QString& function, std::function<void()> work);
    void BuildPopup();
    void Wire();

    // The popup: brought up to the selected node (captions, icons, enabled states and actions);
    // its items run what the last refresh bound.
    void RefreshPopup();
    void ApplyPopup(const TPopupMenu& menu);
    void RunPopupItem(std::size_t position);
    // The selected node changed: the popup follows it.
    void SelectionChanged();
    void ShowSelectedNode();
    void SetExpanded(bool expanded);

    // The commands (TreeEditor.cpp).
    void MoveUp();
    void MoveDown();
    // A new empty item behind the selected item / as the last child of the selected category,
    // then its dialog; cancelled, the item goes again.
    void AddItemAfter();
    void AddChildItem();
    void Duplicate();
    // After a Yes, deletes everything below the selected node.
    void DeleteAll();
    void ToggleExpanded();
    void AddTeam();
    void SetTeamToHuman();
    void DeleteTeam();
    // Asks for the selected item's comment and shows it in the node text.
    void SetComment();
    void CenterScreenOn();

    TMissionDocument& document_;
    TMissionTree& tree_;
    TErrorSink& errors_;
    QTreeView* treeView_ = nullptr;
    TMissionTreeModel* treeModel_ = nullptr;
    QPushButton* expandButton_ = nullptr;
    QPushButton* unexpandButton_ = nullptr;
    QMenu* popup_ = nullptr;
    std::array<QAction*, PopupItemCount> popupSlots_{}; // the popup's items in menu order
    // The menu the last refresh gave the items.
    TPopupMenu popupMenu_ = DesignPopupMenu();
};

} // namespace ulv
