#pragma once

// The Tree View page of the Map page's left panel (objectName tsTreeView): the mission tree, its
// two expand buttons, its popup menu and the tree editor's commands that the popup, its
// shortcuts and the tree's mouse run. The panel owns these widgets and listens to the host's
// document itself (which must outlive the panel); the window places it and answers what it asks
// (TTreePanelHost). Widening the left panel and centring the map are the
// map's: the panel asks for them by signal.
//
//   TreePanel.cpp   the widgets, their wiring and the popup menu
//   TreeEditor.cpp  the tree editor's commands and the comment prompt

#include "document/DocumentListener.h"
#include "mission/TreeEditHost.h"
#include "mission/TreeRoles.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QPushButton;
class QTreeView;

namespace ulv {

class TErrorSink;
class TFormPrompts;
class TGenericMissionObject;
class TMissionData;
class TMissionDocument;
class TMissionTree;
class TMissionTreeModel;

// What the tree panel asks of the window around it.
class TTreePanelHost {
  public:
    virtual ~TTreePanelHost() = default;
    // The document's mission (a new one after every open).
    virtual TMissionData& Mission() = 0;
    // The message boxes and modal forms.
    virtual TFormPrompts& Prompts() = 0;
    // Where a failure that escapes a slot is reported.
    virtual TErrorSink& ErrorSink() = 0;
    // The document the commands edit: each is one of its operations (EditTree), one batch.
    virtual TMissionDocument& Document() = 0;
    // The dialog of the object's kind (see TTreeEditHost::EditObject).
    virtual bool EditObject(TGenericMissionObject& object) = 0;
    // The map-file form (see TTreeEditHost::EditMapFile).
    virtual std::optional<QString> EditMapFile(const QString& current) = 0;
};

class TTreePanel : public QWidget, private TDocumentListener {
    Q_OBJECT
  public:
    TTreePanel(TMissionTree& tree, TTreePanelHost& host, QWidget* parent);
    ~TTreePanel() override;

    QTreeView& View() { return *treeView_; }
    TMissionTreeModel& Model() { return *treeModel_; }
    const TMissionTreeModel& Model() const { return *treeModel_; }

    // The tree editor's commands that the map view's requests run too. Each acts on the
    // selected node (nothing without one), marks the document modified when it changes the
    // mission and runs as one batch of the document (so the map is redrawn once). EditSelectedItem
    // edits the selected item: its dialog, a toggle or the map-file form; DeleteSelectedItem
    // selects the parent and deletes the item with everything below.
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
    // The document changed: a new selection moves the map's selection and the popup follows it;
    // after an edit of the mission (the map redrawn already) or a change of the tree the popup's
    // items follow the selected node.
    void DocumentChanged(TDocumentChanges what) override;
    std::function<void()> Guarded(const QString& function, std::function<void()> work);
    void BuildPopup();
    void Wire();

    // The popup: brought up to the selected node (captions, icons, enabled states and actions),
    // showing its object as the map's selection; its items run what the last refresh bound.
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
    // The one-line text prompt (the comment form): the typed text after OK, else defaultText.
    // A comment the mission file would not keep as typed brings the form back with it.
    QString CommentInputBox(const QString& caption, const QString& prompt,
                            const QString& defaultText);

    class TAnswers;
    TMissionTree& tree_;
    TTreePanelHost& host_;
    QTreeView* treeView_ = nullptr;
    TMissionTreeModel* treeModel_ = nullptr;
    QPushButton* expandButton_ = nullptr;
    QPushButton* unexpandButton_ = nullptr;
    QMenu* popup_ = nullptr;
    std::array<QAction*, PopupItemCount> popupSlots_{}; // the popup's items in menu order
    // The menu the last refresh gave the items.
    TPopupMenu popupMenu_ = DesignPopupMenu();
    // What the core's tree operations ask the user: the window's answers, with the comment
    // prompt of the panel.
    std::unique_ptr<TTreeEditAnswers> answers_;
};

} // namespace ulv
