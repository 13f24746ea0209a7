// The tree editor in the window: the popup that right-clicked rows get (captions, icons,
// enabled states), its items run with the prompts answering, the shortcuts acting through
// enabled items only, double clicks on nodes of each role, a new house cancelled and confirmed,
// comments (and ones the mission file cannot keep), the map following an item edit and every
// command of the popup redrawing it once, Center
// Screen on, and widening the left panel over the map and back. The Map page with the popup open on
// a house is saved as tree_popup_house.png in the test's working directory for a person to look at.

#include "Control.h"
#include "Fakes.h"
#include "ScriptedPrompts.h"
#include "ShellHarness.h"
#include "TreeDump.h"

#include "MapOf.h"
#include "MapView.h"
#include "MissionTreeModel.h"
#include "ScriptEditor.h"
#include "TreePanel.h"
#include "art/ImageList.h"
#include "dialogs/UlvEditBuildingForm.h"
#include "dialogs/UlvEditCommentDlgForm.h"
#include "document/MissionDocument.h"
#include "map/MissionMap.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "script/Codec.h"
#include "script/Writer.h"
#include "vocabulary/Types.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>

using namespace ulv;
using namespace ulv::test;
using namespace Qt::StringLiterals;

namespace {

QString ExamplesDir() {
    return QDir(qEnvironmentVariable("ULV_FIXTURES")).absoluteFilePath(u"../../examples"_s);
}

// Three teams on the demo map: the human team 1 with an alliance entry, three houses and a
// ware; two AI teams.
const char* const MissionScript = "!SET_MAP \"data\\mission\\sMaps\\valley.map\"\r\n"
                                  "!SET_MAX_PLAYER 3\r\n"
                                  "!SET_CURR_PLAYER 0 //home\r\n"
                                  "!SET_HUMAN_PLAYER 0\r\n"
                                  "!ENABLE_PLAYER 0\r\n"
                                  "!SET_ALLIANCE 1 1\r\n"
                                  "!SET_HOUSE 11 22 37 //main store\r\n"
                                  "!SET_HOUSE 18 27 37 //old hall\r\n"
                                  "!SET_HOUSE 14 31 37\r\n"
                                  "!ADD_WARE 1 40\r\n"
                                  "!SET_CURR_PLAYER 1\r\n"
                                  "!ENABLE_PLAYER 1\r\n"
                                  "!SET_AI_PLAYER\r\n"
                                  "!SET_AI_CHARACTER RECRUTS 4\r\n"
                                  "!SET_CURR_PLAYER 2\r\n"
                                  "!ENABLE_PLAYER 2\r\n"
                                  "!SET_AI_PLAYER\r\n";

// A tree panel's surroundings without a window: a document of its own with prompts that expect
// nothing, an error sink.
struct TBareSurroundings {
    TScriptedPrompts Prompts;
    TRecordingErrorSink Errors;
    TMissionDocument Document{&Errors, nullptr, Prompts};
};

// The popup's items in menu order.
std::array<QAction*, 8> PopupItems(const TfrmUlvEd& window) {
    return {Control<QAction>(window, "MenuItem1"), Control<QAction>(window, "MenuItem2"),
            Control<QAction>(window, "MenuItem3"), Control<QAction>(window, "MenuItem5"),
            Control<QAction>(window, "MenuItem4"), Control<QAction>(window, "MenuItem6"),
            Control<QAction>(window, "MenuItem7"), Control<QAction>(window, "MenuItem8")};
}

QStringList Captions(const TfrmUlvEd& window) {
    QStringList captions;
    for (const QAction* item : PopupItems(window))
        captions << item->text();
    return captions;
}

// "1" for an enabled item, "0" for a disabled one, in menu order.
QString EnabledStates(const TfrmUlvEd& window) {
    QString states;
    for (const QAction* item : PopupItems(window))
        states += item->isEnabled() ? u'1' : u'0';
    return states;
}

bool SameIcon(const QAction* item, int index) {
    if (index < 0)
        return item->icon().isNull();
    const QImage shown =
        item->icon().pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
    return shown == TfrmUlvEd::PopupMenuIcons().Image(index).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestTreePanel : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void panelListensToItsDocument();
    void popupPerRole_data();
    void popupPerRole();
    void popupOpensOnTheRightPressedRow();
    void deleteAllAsksFirst_data();
    void deleteAllAsksFirst();
    void teamCommandsAskAndRefuse();
    void shortcutsActThroughEnabledItems();
    void teamCentreTakesNoItems();
    void doubleClickPerRole();
    void newHouseCancelledAndConfirmed();
    void setComment();
    void commentTheFileCannotKeepIsRefused_data();
    void commentTheFileCannotKeepIsRefused();
    void mapFollowsAnItemEdit();
    void everyCommandRedrawsTheMapOnce_data();
    void everyCommandRedrawsTheMapOnce();
    void centerScreenOn();
    void widenAndRestoreThePanel();
    void widenedPanelKeepsTheWindowSize();
    void saveThePopupOnAHouse();
    void editsBetweenTwoSwitches_data();
    void editsBetweenTwoSwitches();
    void rowSizeFollowsWhatDecidesIt_data();
    void rowSizeFollowsWhatDecidesIt();
    void rowsPaintedFollowWhatDecidesThem_data();
    void rowsPaintedFollowWhatDecidesThem();

  private:
    TfrmUlvEd& Window() const { return *shell_->Window; }
    TMissionData& Mission() const { return Window().Mission(); }
    // A node by the text beginnings of its path from the top level.
    TTreeNode* Node(const QStringList& path) const;
    TTreeNode* Team(int number) const { return Node({u"Team %1"_s.arg(number)}); }
    TTreeNode* House(int index) const;
    // The row's rectangle in the tree's viewport, scrolled into sight.
    QRect RowRect(const TTreeNode* node) const;
    void RightClick(const TTreeNode* node) const;
    void Select(const TTreeNode* node) const;
    bool Modified() const { return !Window().Document().State().FileHasSaved(); }

    std::unique_ptr<TShellHarness> shell_;
};

void TestTreePanel::init() {
    shell_ = std::make_unique<TShellHarness>();
    shell_->WriteSettings(TShellHarness::SettingsText(ExamplesDir() + u"/game"_s));
    QVERIFY(shell_->Start());
    TfrmUlvEd& window = Window();
    window.resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Control<TScriptEditor>(window, "SynEdit")->SetScriptText(QString::fromLatin1(MissionScript));
    window.TreeFromScript();
    QVERIFY(Team(3));
    Control<QTreeView>(window, "TreeView")->expandAll();
    window.Document().MarkSaved();
}

void TestTreePanel::cleanup() {
    if (shell_) {
        Control<QMenu>(Window(), "pmTreeView")->hide();
        ULV_VERIFY_PROMPTS(shell_->Prompts);
    }
    shell_.reset();
}

TTreeNode* TestTreePanel::Node(const QStringList& path) const {
    TTreeNode* node = nullptr;
    for (const QString& part : path) {
        node = Mission().FindNode(part, node);
        if (!node)
            return nullptr;
    }
    return node;
}

TTreeNode* TestTreePanel::House(int index) const {
    TTreeNode* buildings = Node({u"Team 1"_s, u"Buildings"_s});
    return buildings && index < buildings->ChildCount() ? buildings->Child(index) : nullptr;
}

QRect TestTreePanel::RowRect(const TTreeNode* node) const {
    const QModelIndex row = Window().TreePanel().Model().IndexOf(node);
    Control<QTreeView>(Window(), "TreeView")->scrollTo(row);
    return Control<QTreeView>(Window(), "TreeView")->visualRect(row);
}

void TestTreePanel::RightClick(const TTreeNode* node) const {
    QTreeView* tree = Control<QTreeView>(Window(), "TreeView");
    const QPoint at = RowRect(node).center();
    QTest::mousePress(tree->viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(tree->viewport(), &menu);
    QTest::mouseRelease(tree->viewport(), Qt::RightButton, {}, at);
}

void TestTreePanel::Select(const TTreeNode* node) const {
    Control<QTreeView>(Window(), "TreeView")
        ->setCurrentIndex(Window().TreePanel().Model().IndexOf(node));
}

// ---- The popup ---------------------------------------------------------------------------------

// The panel hears of the document's changes itself: with no window around it, a team selected in
// the document's tree gives the popup the team's items.
void TestTreePanel::panelListensToItsDocument() {
    TBareSurroundings bare;
    TTreePanel panel(bare.Document, bare.Errors, nullptr);
    bare.Document.New(QString::fromLatin1(MissionScript));
    bare.Document.Tree().SetSelected(bare.Document.Mission().FindTeamNode(1));
    QCOMPARE(Control<QAction>(panel, "MenuItem1")->text(), u"Expand/Collapse"_s);
    QCOMPARE(Control<QAction>(panel, "MenuItem5")->text(), u"Add New Team"_s);
    QCOMPARE(Control<QAction>(panel, "MenuItem6")->text(), u"Set as Human"_s);
}

void TestTreePanel::popupPerRole_data() {
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<int>("firstIcon");

    const QStringList other{u"Expand/Collapse"_s, u"Move Up"_s,         u"Move Down"_s,
                            u"Add New"_s,         u"Delete All"_s,      u"Duplicate"_s,
                            u"Set comment"_s,     u"Center Screen on"_s};
    const QStringList item{u"Properties"_s,       u"Move Up"_s,         u"Move Down"_s,
                           u"Add Item (After)"_s, u"Delete"_s,          u"Duplicate"_s,
                           u"Set comment"_s,      u"Center Screen on"_s};
    QStringList toggle = item;
    toggle[0] = u"Toggle"_s;
    const QStringList team{u"Expand/Collapse"_s, u"Move Up"_s,         u"Move Down"_s,
                           u"Add New Team"_s,    u"Delete Team"_s,     u"Set as Human"_s,
                           u"Set comment"_s,     u"Center Screen on"_s};

    QTest::newRow("team") << QStringList{u"Team 2"_s} << team << u"10011110"_s << 0;
    QTest::newRow("Generic") << QStringList{u"Generic"_s} << other << u"10000000"_s << 0;
    QTest::newRow("group") << QStringList{u"Team 1"_s, u"Village"_s} << other << u"10000000"_s << 0;
    QTest::newRow("category") << QStringList{u"Team 1"_s, u"Buildings"_s} << other << u"10011000"_s
                              << 0;
    QTest::newRow("Alliances") << QStringList{u"Team 1"_s, u"Alliances"_s} << other << u"10000000"_s
                               << 0;
    QTest::newRow("alliance entry")
        << QStringList{u"Team 1"_s, u"Alliances"_s, u" Team"_s} << toggle << u"10000000"_s << 9;
    QTest::newRow("house") << QStringList{u"Team 1"_s, u"Buildings"_s, QString()} << item
                           << u"11111111"_s << 8;
    QTest::newRow("ware") << QStringList{u"Team 1"_s, u"Wares"_s, QString()} << item
                          << u"11111100"_s << 8;
    QTest::newRow("AI setting") << QStringList{u"Team 2"_s, u"AI Max Recruits"_s} << item
                                << u"10000000"_s << 8;
}

void TestTreePanel::popupPerRole() {
    QFETCH(QStringList, path);
    QFETCH(QStringList, captions);
    QFETCH(QString, enabled);
    QFETCH(int, firstIcon);
    const TTreeNode* node = Node(path);
    QVERIFY(node);
    RightClick(node);
    QCOMPARE(Window().Tree().Selected(), node);
    QCOMPARE(Captions(Window()), captions);
    QCOMPARE(EnabledStates(Window()), enabled);
    const std::array<QAction*, 8> items = PopupItems(Window());
    QVERIFY(SameIcon(items[0], firstIcon));
    for (int i = 1; i < 5; ++i)
        QVERIFY2(SameIcon(items[std::size_t(i)], i), qPrintable(items[std::size_t(i)]->text()));
    QVERIFY(SameIcon(items[6], 7));
    QVERIFY(SameIcon(items[7], 11));
    // The map shows the node's object as selected.
    QCOMPARE(MapOf(Mission()).Selected(), node->Data());
    QVERIFY(!Modified());
}

void TestTreePanel::popupOpensOnTheRightPressedRow() {
    TTreeNode* house = House(1);
    Select(Team(1));
    RightClick(house);
    QCOMPARE(Window().Tree().Selected(), house);
    QVERIFY(
        QTest::qWaitFor([&] { return Control<QMenu>(Window(), "pmTreeView")->isVisible(); }, 2000));
    // Triggering an item of the open menu runs it on the row: Duplicate.
    const int before = house->Parent()->ChildCount();
    Control<QAction>(Window(), "MenuItem6")->trigger();
    QCOMPARE(house->Parent()->ChildCount(), before + 1);
    QCOMPARE(house->PrevSibling()->Text(), house->Text());
    QCOMPARE(Window().Tree().Selected(), house);
    QVERIFY(Modified());
}

void TestTreePanel::deleteAllAsksFirst_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << int(mrYes);
    QTest::newRow("no") << int(mrNo);
}

void TestTreePanel::deleteAllAsksFirst() {
    QFETCH(int, answer);
    TTreeNode* buildings = Node({u"Team 1"_s, u"Buildings"_s});
    RightClick(buildings);
    const int objects = TGenericMissionObject::InstanceCount();
    shell_->Prompts.ExpectMessageDlg(answer)
        .Text(u"Are you sure you want to delete all items?"_s)
        .Type(TMsgDlgType::Warning);
    Control<QAction>(Window(), "MenuItem4")->trigger();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QCOMPARE(buildings->ChildCount(), answer == mrYes ? 0 : 3);
    QCOMPARE(TGenericMissionObject::InstanceCount(), objects - (answer == mrYes ? 3 : 0));
    QCOMPARE(Modified(), answer == mrYes);
    QCOMPARE(Window().Tree().Selected(), buildings);
}

void TestTreePanel::teamCommandsAskAndRefuse() {
    // Delete Team refuses the human team.
    RightClick(Team(1));
    shell_->Prompts.ExpectMessageDlg(mrOK)
        .Containing(u"Cannot delete the only human team."_s)
        .Type(TMsgDlgType::Error);
    Control<QAction>(Window(), "MenuItem4")->trigger();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QVERIFY(!Modified());

    // Set as Human on team 3, answered No: nothing changes.
    RightClick(Team(3));
    const QString before = DumpTree(Window().Tree());
    shell_->Prompts.ExpectMessageDlg(mrNo).Containing(u"Is this ok?"_s);
    Control<QAction>(Window(), "MenuItem6")->trigger();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QCOMPARE(DumpTree(Window().Tree()), before);
    QVERIFY(!Modified());

    // Answered Yes.
    shell_->Prompts.ExpectMessageDlg(mrYes).Containing(u"Is this ok?"_s).Type(TMsgDlgType::Warning);
    Control<QAction>(Window(), "MenuItem6")->trigger();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QVERIFY(Modified());
    QVERIFY(Team(3)->Text().startsWith(u"Team 3 (Human)"_s));
    QVERIFY(Team(1)->Text().startsWith(u"Team 1 (AI) //"_s));
    QVERIFY(!Mission().FindNode(u"AI Max Recruits"_s, Team(3)));

    // Set as Human again on the human team: the question, then the refusal.
    shell_->Prompts.ExpectMessageDlg(mrYes).Containing(u"Is this ok?"_s);
    shell_->Prompts.ExpectMessageDlg(mrOK).Text(u"That team is already human."_s);
    Control<QAction>(Window(), "MenuItem6")->trigger();
    ULV_VERIFY_PROMPTS(shell_->Prompts);

    // Delete Team on team 2, answered No, then Yes.
    RightClick(Team(2));
    Window().Document().MarkSaved();
    shell_->Prompts.ExpectMessageDlg(mrNo).Text(u"Are you sure you want to delete this team?"_s);
    Control<QAction>(Window(), "MenuItem4")->trigger();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QVERIFY(!Modified());
    QVERIFY(Team(3));
    shell_->Prompts.ExpectMessageDlg(mrYes).Text(u"Are you sure you want to delete this team?"_s);
    Control<QAction>(Window(), "MenuItem4")->trigger();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QVERIFY(Modified());
    QVERIFY(!Team(3));
    QVERIFY(Team(2)->Text().startsWith(u"Team 2 (Human)"_s));
    QCOMPARE(Window().Tree().Selected(), Node({u"Generic"_s}));

    // Two teams left: the refusal.
    RightClick(Team(2));
    shell_->Prompts.ExpectMessageDlg(mrOK).Containing(u"Cannot delete the second last team."_s);
    Control<QAction>(Window(), "MenuItem4")->trigger();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QVERIFY(Team(2));

    // Add New Team needs no answer.
    Control<QAction>(Window(), "MenuItem5")->trigger();
    QVERIFY(Team(3));
    QVERIFY(Team(3)->Text().startsWith(u"Team 3 (AI)"_s));
}

void TestTreePanel::shortcutsActThroughEnabledItems() {
    TfrmUlvEd& window = Window();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Control<QTreeView>(window, "TreeView")->setFocus();
    QVERIFY(
        QTest::qWaitFor([&] { return Control<QTreeView>(window, "TreeView")->hasFocus(); }, 2000));
    TTreeNode* buildings = Node({u"Team 1"_s, u"Buildings"_s});
    TTreeNode* first = House(0);
    TTreeNode* second = House(1);
    Select(first);

    // Alt+A: Move Down; Alt+Q: Move Up.
    QTest::keyClick(Control<QTreeView>(window, "TreeView"), Qt::Key_A, Qt::AltModifier);
    QCOMPARE(buildings->Child(1), first);
    QCOMPARE(window.Tree().Selected(), first);
    QTest::keyClick(Control<QTreeView>(window, "TreeView"), Qt::Key_Q, Qt::AltModifier);
    QCOMPARE(buildings->Child(0), first);
    // Ctrl+D: Duplicate in front of the item.
    QTest::keyClick(Control<QTreeView>(window, "TreeView"), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(buildings->ChildCount(), 4);
    QCOMPARE(buildings->Child(1), first);
    // Delete: the item goes, its category is selected.
    QTest::keyClick(Control<QTreeView>(window, "TreeView"), Qt::Key_Delete);
    QCOMPARE(buildings->ChildCount(), 3);
    QCOMPARE(window.Tree().Selected(), buildings);
    QCOMPARE(buildings->Child(1), second);

    // On "Generic" Delete All is offered but disabled: Delete does nothing, asks nothing.
    const TTreeNode* generic = Node({u"Generic"_s});
    const int count = window.Tree().Count();
    Select(generic);
    QVERIFY(!Control<QAction>(window, "MenuItem4")->isEnabled());
    QTest::keyClick(Control<QTreeView>(window, "TreeView"), Qt::Key_Delete);
    QCOMPARE(window.Tree().Count(), count);
    // Enter runs the first item: Expand/Collapse; the keypad's Enter does the same.
    const QModelIndex row = window.TreePanel().Model().IndexOf(generic);
    const bool expanded = Control<QTreeView>(window, "TreeView")->isExpanded(row);
    QTest::keyClick(Control<QTreeView>(window, "TreeView"), Qt::Key_Return);
    QCOMPARE(Control<QTreeView>(window, "TreeView")->isExpanded(row), !expanded);
    QTest::keyClick(Control<QTreeView>(window, "TreeView"), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(Control<QTreeView>(window, "TreeView")->isExpanded(row), expanded);

    // Ctrl+Return and Ctrl with the keypad's Enter: Set comment.
    Select(House(0));
    for (const auto modifiers :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::KeypadModifier}) {
        shell_->Prompts.ExpectModal([](QDialog& dialog) {
            return qobject_cast<TUlvEditCommentDlgForm*>(&dialog) ? int(mrCancel) : int(mrOK);
        });
        QTest::keyClick(Control<QTreeView>(window, "TreeView"),
                        modifiers & Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return, modifiers);
        ULV_VERIFY_PROMPTS(shell_->Prompts);
    }
}

// A team's screen centre in the multiplayer demo, read from the file and built with a new team:
// the file keeps one centre per team, so the popup offers Properties and Center Screen on and
// nothing that adds below it or empties it, neither by a click nor by a shortcut.
void TestTreePanel::teamCentreTakesNoItems() {
    TfrmUlvEd& window = Window();
    QFile demo(ExamplesDir() + u"/missions/demo_multiplayer.txt"_s);
    QVERIFY(demo.open(QIODevice::ReadOnly));
    Control<TScriptEditor>(window, "SynEdit")->SetScriptText(QString::fromLatin1(demo.readAll()));
    window.TreeFromScript();
    RightClick(Team(4));
    Control<QAction>(window, "MenuItem5")->trigger();
    QVERIFY(Team(5));
    Control<QTreeView>(window, "TreeView")->expandAll();
    window.Document().MarkSaved();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTreeView* tree = Control<QTreeView>(window, "TreeView");
    tree->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return tree->hasFocus(); }, 2000));
    const QStringList captions{u"Properties"_s,       u"Move Up"_s,         u"Move Down"_s,
                               u"Add Item (After)"_s, u"Delete"_s,          u"Duplicate"_s,
                               u"Set comment"_s,      u"Center Screen on"_s};
    for (const int team : {1, 5}) {
        TTreeNode* centre = Node({u"Team %1"_s.arg(team), u"Center Screen"_s});
        QVERIFY(centre);
        RightClick(centre);
        Control<QMenu>(window, "pmTreeView")->hide();
        QCOMPARE(Captions(window), captions);
        QCOMPARE(EnabledStates(window), u"10000001"_s);
        const QString before = DumpTree(window.Tree());
        QTest::keyClick(tree, Qt::Key_Insert, Qt::ControlModifier);
        QTest::keyClick(tree, Qt::Key_Delete);
        QCOMPARE(DumpTree(window.Tree()), before);
        QCOMPARE(centre->ChildCount(), 0);
    }
    QVERIFY(!Modified());
}

void TestTreePanel::doubleClickPerRole() {
    TfrmUlvEd& window = Window();
    QTreeView* tree = Control<QTreeView>(window, "TreeView");
    const auto doubleClick = [&](const TTreeNode* node) {
        const QPoint at = RowRect(node).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    };

    // A team node has no parent, a group no object: nothing is edited or marked.
    doubleClick(Team(2));
    doubleClick(Node({u"Team 1"_s, u"Village"_s}));
    QVERIFY(!Modified());
    QVERIFY(!MapOf(Mission()).Selected());

    // A category has nothing to edit, but the document is marked.
    TTreeNode* buildings = Node({u"Team 1"_s, u"Buildings"_s});
    const QString categoryText = buildings->Text();
    doubleClick(buildings);
    QCOMPARE(buildings->Text(), categoryText);
    QVERIFY(Modified());
    window.Document().MarkSaved();

    // An alliance entry toggles.
    TTreeNode* entry = Node({u"Team 1"_s, u"Alliances"_s, u" Team"_s});
    QCOMPARE(entry->Text(), u" Team 2: Allied"_s);
    doubleClick(entry);
    QCOMPARE(entry->Text(), u" Team 2: Enemies"_s);
    QCOMPARE(entry->ImageIndex(), 118);
    QVERIFY(Modified());

    // A house opens the house dialog; Cancel keeps the object and rebuilds the text.
    window.Document().MarkSaved();
    TTreeNode* house = House(0);
    const QString text = house->Text();
    shell_->Prompts.ExpectModal([](QDialog& form) {
        return qobject_cast<TUlvEditBuildingForm*>(&form) ? int(mrCancel) : int(mrOK);
    });
    doubleClick(house);
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QCOMPARE(house->Text(), text);
    QVERIFY(Modified());
    QCOMPARE(MapOf(Mission()).Selected(), house->Data());
}

void TestTreePanel::newHouseCancelledAndConfirmed() {
    TfrmUlvEd& window = Window();
    TTreeNode* buildings = Node({u"Team 1"_s, u"Buildings"_s});
    RightClick(buildings);
    QCOMPARE(Control<QAction>(window, "MenuItem5")->text(), u"Add New"_s);
    const int objects = TGenericMissionObject::InstanceCount();

    // Cancelled: the new item goes again, its category is selected.
    shell_->Prompts.ExpectModal([](QDialog& form) {
        return qobject_cast<TUlvEditBuildingForm*>(&form) ? int(mrCancel) : int(mrOK);
    });
    Control<QAction>(window, "MenuItem5")->trigger();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QCOMPARE(buildings->ChildCount(), 3);
    QCOMPARE(window.Tree().Selected(), buildings);
    QCOMPARE(TGenericMissionObject::InstanceCount(), objects);
    QVERIFY(Modified());
    // Nothing on the map is selected: the grid's redraw follows the tree to the category.
    QVERIFY(!MapOf(Mission()).Selected() || MapOf(Mission()).Selected() == buildings->Data());

    // Confirmed: the item stays with the house's text and picture.
    shell_->Prompts.ExpectModal([](QDialog& dialog) {
        auto* form = qobject_cast<TUlvEditBuildingForm*>(&dialog);
        if (!form)
            return int(mrCancel);
        Control<QSpinBox>(*form, "seX")->setValue(12);
        Control<QSpinBox>(*form, "seY")->setValue(30);
        Control<QSpinBox>(*form, "seHealthLost")->setValue(20);
        return int(mrOK);
    });
    Control<QAction>(window, "MenuItem5")->trigger();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QCOMPARE(buildings->ChildCount(), 4);
    TTreeNode* added = buildings->LastChild();
    QCOMPARE(window.Tree().Selected(), added);
    QVERIFY(added->Data() && added->Data()->Edited);
    QVERIFY2(added->Text().contains(u" at 12,30 with damadge 20 // "_s), qPrintable(added->Text()));
    QVERIFY(added->ImageIndex() != 144);
    QCOMPARE(added->SelectedIndex(), added->ImageIndex());
}

void TestTreePanel::setComment() {
    TfrmUlvEd& window = Window();
    TTreeNode* house = House(0);
    RightClick(house);
    QStringList shown;
    shell_->Prompts.ExpectModal([&shown](QDialog& dialog) {
        auto* form = qobject_cast<TUlvEditCommentDlgForm*>(&dialog);
        if (!form)
            return int(mrCancel);
        shown << form->windowTitle() << Control<QLabel>(*form, "lblPrompt")->text()
              << Control<QLineEdit>(*form, "edtText")->text();
        Control<QLineEdit>(*form, "edtText")->setText(u"north"_s);
        return int(mrOK);
    });
    Control<QAction>(window, "MenuItem7")->trigger();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QCOMPARE(shown, (QStringList{u"Set comment"_s, u"Please enter the comment for this item"_s,
                                 u"main store"_s}));
    QVERIFY2(house->Text().endsWith(u" // north"_s), qPrintable(house->Text()));
    QCOMPARE(house->Data()->Comment, u"north"_s);
    QVERIFY(Modified());

    // Cancelled: the old comment stays, the document is marked all the same.
    window.Document().MarkSaved();
    shell_->Prompts.ExpectModal([](QDialog&) { return int(mrCancel); });
    Control<QAction>(window, "MenuItem7")->trigger();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QVERIFY(house->Text().endsWith(u" // north"_s));
    QVERIFY(Modified());
}

void TestTreePanel::commentTheFileCannotKeepIsRefused_data() {
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("message");
    QTest::newRow("outside the code page") << u"north \u65e5"_s << u"cannot store"_s;
    QTest::newRow("comment marker") << u"north gate // x"_s << u"cannot contain \"//\""_s;
}

// The prompt refuses a comment the mission file would not give back as typed, says why and
// comes back with the text; the item keeps its comment when the user gives up.
void TestTreePanel::commentTheFileCannotKeepIsRefused() {
    QFETCH(QString, comment);
    QFETCH(QString, message);
    TTreeNode* house = House(0);
    RightClick(house);
    QString again;
    shell_->Prompts.ExpectModal([&](QDialog& dialog) {
        if (auto* form = qobject_cast<TUlvEditCommentDlgForm*>(&dialog))
            Control<QLineEdit>(*form, "edtText")->setText(comment);
        return int(mrOK);
    });
    shell_->Prompts.ExpectMessageDlg(mrOK).Containing(message).Type(TMsgDlgType::Error);
    // The form comes back with the text; the user gives up.
    shell_->Prompts.ExpectModal([&](QDialog& dialog) {
        if (auto* form = qobject_cast<TUlvEditCommentDlgForm*>(&dialog))
            again = Control<QLineEdit>(*form, "edtText")->text();
        return int(mrCancel);
    });
    Control<QAction>(Window(), "MenuItem7")->trigger();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QCOMPARE(again, comment);
    QCOMPARE(house->Data()->Comment, u"main store"_s);
}

// A house moved in its dialog (a double click on its row) is drawn at its new place at once,
// without another row being selected.
void TestTreePanel::mapFollowsAnItemEdit() {
    TfrmUlvEd& window = Window();
    TTreeNode* house = House(0);
    Select(house);
    QCoreApplication::processEvents();
    const std::vector<TDisplayItem> before = MapOf(Mission()).Grid().DisplayList();
    const int64_t rebuilds = MapOf(Mission()).Grid().Rebuilds();
    shell_->Prompts.ExpectModal([](QDialog& dialog) {
        auto* form = qobject_cast<TUlvEditBuildingForm*>(&dialog);
        if (!form)
            return int(mrCancel);
        Control<QSpinBox>(*form, "seX")->setValue(Control<QSpinBox>(*form, "seX")->value() + 6);
        return int(mrOK);
    });
    const QPoint at = RowRect(house).center();
    QTest::mouseClick(Control<QTreeView>(window, "TreeView")->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(Control<QTreeView>(window, "TreeView")->viewport(), Qt::LeftButton, {}, at);
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QCOMPARE(window.Tree().Selected(), house);
    QCOMPARE(house->Data()->X, 28);
    QVERIFY(MapOf(Mission()).Grid().Rebuilds() > rebuilds);
    const std::vector<TDisplayItem> after = MapOf(Mission()).Grid().DisplayList();
    QVERIFY(after != before);
    // What a fresh rebuild shows.
    MapOf(Mission()).MarkDirty();
    MapOf(Mission()).RefreshMap();
    QVERIFY(MapOf(Mission()).Grid().DisplayList() == after);
}

void TestTreePanel::everyCommandRedrawsTheMapOnce_data() {
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("item");
    // "yes": the command asks first; "modal": its form opens and is confirmed (the house's X one
    // more, the comment "north").
    QTest::addColumn<QString>("prompt");

    const QStringList house{u"Team 1"_s, u"Buildings"_s, QString()};
    QTest::newRow("house edited") << house << u"MenuItem1"_s << u"modal"_s;
    QTest::newRow("alliance toggled")
        << QStringList{u"Team 1"_s, u"Alliances"_s, u" Team"_s} << u"MenuItem1"_s << QString();
    QTest::newRow("house moved down") << house << u"MenuItem3"_s << QString();
    QTest::newRow("house deleted") << house << u"MenuItem4"_s << QString();
    QTest::newRow("all houses deleted")
        << QStringList{u"Team 1"_s, u"Buildings"_s} << u"MenuItem4"_s << u"yes"_s;
    QTest::newRow("house duplicated") << house << u"MenuItem6"_s << QString();
    QTest::newRow("comment set") << house << u"MenuItem7"_s << u"modal"_s;
    QTest::newRow("team added") << QStringList{u"Team 2"_s} << u"MenuItem5"_s << QString();
    QTest::newRow("team deleted") << QStringList{u"Team 3"_s} << u"MenuItem4"_s << u"yes"_s;
    QTest::newRow("team set as human") << QStringList{u"Team 2"_s} << u"MenuItem6"_s << u"yes"_s;
}

// Each command of the popup changes the mission in one batch of the document: the map's grid is
// rebuilt and the map (view, minimap, labels, the Village page's team list) presented once, after
// the command, however many nodes it touched; and what it shows is what a fresh rebuild shows.
void TestTreePanel::everyCommandRedrawsTheMapOnce() {
    QFETCH(QStringList, path);
    QFETCH(QString, item);
    QFETCH(QString, prompt);
    TfrmUlvEd& window = Window();
    const TTreeNode* node = Node(path);
    QVERIFY(node);
    Select(node);
    QCOMPARE(window.Tree().Selected(), node);
    QCoreApplication::processEvents();
    TMissionMap& map = MapOf(Mission());
    const int64_t rebuilds = map.Grid().Rebuilds();
    QSignalSpy presented(Control<TMapView>(window, "sbMap"), &TMapView::TeamPaletteChanged);
    if (prompt == u"yes"_s) {
        shell_->Prompts.ExpectMessageDlg(mrYes);
    } else if (prompt == u"modal"_s) {
        shell_->Prompts.ExpectModal([](QDialog& dialog) {
            if (auto* form = qobject_cast<TUlvEditBuildingForm*>(&dialog))
                Control<QSpinBox>(*form, "seX")
                    ->setValue(Control<QSpinBox>(*form, "seX")->value() + 1);
            else if (auto* comment = qobject_cast<TUlvEditCommentDlgForm*>(&dialog))
                Control<QLineEdit>(*comment, "edtText")->setText(u"north"_s);
            else
                return int(mrCancel);
            return int(mrOK);
        });
    }
    Control<QAction>(window, qPrintable(item))->trigger();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QVERIFY(Modified());
    QCOMPARE(map.Grid().Rebuilds(), rebuilds + 1);
    QCOMPARE(presented.count(), 1);
    QVERIFY(!map.GridDirty());
    QVERIFY(!map.Quiet());
    const std::vector<TDisplayItem> shown = map.Grid().DisplayList();
    const TTeamPalette palette = map.Grid().Palette();
    map.MarkDirty();
    map.RefreshMap();
    QVERIFY(map.Grid().DisplayList() == shown);
    QVERIFY(map.Grid().Palette() == palette);
}

void TestTreePanel::centerScreenOn() {
    TfrmUlvEd& window = Window();
    TMapView* map = Control<TMapView>(window, "sbMap");
    // A view whose visible part is 600 x 380.
    map->setFixedSize(600, 380);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QSize frame = QSize(600, 380) - map->viewport()->size();
    map->setFixedSize(QSize(600, 380) + frame);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCOMPARE(map->viewport()->size(), QSize(600, 380));

    TTreeNode* house = House(0);
    house->Data()->X = 10;
    house->Data()->Y = 5;
    RightClick(house);
    QCOMPARE(MapOf(Mission()).Selected(), house->Data());
    QVERIFY(Control<QAction>(window, "MenuItem8")->isEnabled());
    Control<QAction>(window, "MenuItem8")->trigger();
    QCOMPARE(map->ScrollPosition(), QPoint(100, 10));
    // Near the corner the scroll bars hold the position at 0.
    house->Data()->X = 2;
    house->Data()->Y = 1;
    Control<QAction>(window, "MenuItem8")->trigger();
    QCOMPARE(map->ScrollPosition(), QPoint(0, 0));
    QVERIFY(!Modified());
}

void TestTreePanel::widenAndRestoreThePanel() {
    TfrmUlvEd& window = Window();
    Control<QSpinBox>(window, "sePanelWidth")->setValue(250);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCOMPARE(Control<QWidget>(window, "pnlLeftTab")->width(), 250);
    const int mapRight = Control<TMapView>(window, "sbMap")->geometry().right();

    QTest::mouseClick(Control<QPushButton>(window, "btnExpandTreeview"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QVERIFY(Control<QPushButton>(window, "btnExpandTreeview")->isHidden());
    QVERIFY(!Control<QPushButton>(window, "btnUnexpandTreeview")->isHidden());
    // The panel covers the map's area; the tree pages go over the minimap.
    QCOMPARE(Control<QWidget>(window, "pnlLeftTab")->geometry().right(), mapRight);
    QVERIFY(Control<QTabWidget>(window, "pcMapItems")->y() < 5);
    GrabPng(window, u"tree_panel_widened"_s);

    QTest::mouseClick(Control<QPushButton>(window, "btnUnexpandTreeview"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCOMPARE(Control<QWidget>(window, "pnlLeftTab")->width(), 250);
    QCOMPARE(Control<QTabWidget>(window, "pcMapItems")->y(), 203);
    QVERIFY(!Control<QPushButton>(window, "btnExpandTreeview")->isHidden());
    QVERIFY(Control<QPushButton>(window, "btnUnexpandTreeview")->isHidden());
    QCOMPARE(Control<TMapView>(window, "sbMap")->geometry().right(), mapRight);
    QVERIFY(!Modified());
}

// The widened panel takes exactly the map's room: the window keeps its size however often the
// panel is widened and restored.
void TestTreePanel::widenedPanelKeepsTheWindowSize() {
    TfrmUlvEd& window = Window();
    window.resize(813, 534);
    QCoreApplication::processEvents();
    const QSize size = window.size();
    const QRect map = Control<TMapView>(window, "sbMap")->geometry();
    // The window's room as its layout asks for it, and the window as it is then.
    const auto verifySize = [&] {
        QCoreApplication::processEvents();
        QVERIFY(window.minimumSizeHint().width() <= size.width());
        QCOMPARE(window.size(), size);
    };
    for (int cycle = 0; cycle < 4; ++cycle) {
        QTest::mouseClick(Control<QPushButton>(window, "btnExpandTreeview"), Qt::LeftButton);
        verifySize();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Control<QWidget>(window, "pnlLeftTab")->geometry().right(), map.right());
        if (cycle == 0)
            GrabPng(window, u"tree_panel_widened_first_size"_s);
        QTest::mouseClick(Control<QPushButton>(window, "btnUnexpandTreeview"), Qt::LeftButton);
        verifySize();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Control<TMapView>(window, "sbMap")->geometry(), map);
    }
}

void TestTreePanel::saveThePopupOnAHouse() {
    TfrmUlvEd& window = Window();
    TTreeNode* house = House(1);
    // The map centred on the house, then the popup opened on its row.
    Select(house);
    Control<QAction>(window, "MenuItem8")->trigger();
    RightClick(house);
    QMenu* popup = Control<QMenu>(window, "pmTreeView");
    QVERIFY(QTest::qWaitFor([&] { return popup->isVisible(); }, 2000));
    QTest::qWait(200);
    // The window with the popup where it opened.
    QImage shot = window.grab().toImage();
    {
        QPainter painter(&shot);
        painter.drawPixmap(window.mapFromGlobal(popup->pos()), popup->grab());
    }
    QVERIFY(shot.save(u"tree_popup_house.png"_s));
    // On a real screen (xvfb-run with the xcb platform) the screen as it stands, too.
    if (QGuiApplication::platformName() == u"xcb"_s)
        QVERIFY(window.screen()->grabWindow(0).save(u"tree_popup_screen.png"_s));
}

// ---- The Script page after a tree edit
// -----------------------------------------------------------

void TestTreePanel::editsBetweenTwoSwitches_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("dialog");
    QTest::newRow("nothing") << QString() << false;
    QTest::newRow("Properties: X + 6") << u"MenuItem1"_s << true;
    QTest::newRow("Move Down") << u"MenuItem3"_s << false;
    QTest::newRow("Delete") << u"MenuItem4"_s << false;
    QTest::newRow("Duplicate") << u"MenuItem6"_s << false;
    QTest::newRow("Set comment") << u"MenuItem7"_s << true;
}

void TestTreePanel::editsBetweenTwoSwitches() {
    // Map -> Script, back to the Map page (the tree read from the text), an edit of a house
    // through the tree's popup, Map -> Script again: the page shows the script of the edited
    // tree, marked modified, with the caret at the start and nothing to undo.
    QFETCH(QString, action);
    QFETCH(bool, dialog);
    TfrmUlvEd& window = Window();
    auto* editor = Control<TScriptEditor>(window, "SynEdit");
    auto* pages = Control<QTabWidget>(window, "pcMain");
    pages->setCurrentWidget(Control<QWidget>(window, "tsScript"));
    const QString first = editor->ScriptText();
    pages->setCurrentWidget(Control<QWidget>(window, "tsGUI"));
    Control<QTreeView>(window, "TreeView")->expandAll();
    // The caret somewhere else and an undo step, as a user's stay on the Script page leaves them.
    editor->setCursorPosition(editor->LineCount() - 1, 2);
    editor->SetLine(0, editor->Line(0));
    window.Document().MarkSaved();

    if (!action.isEmpty()) {
        RightClick(House(0));
        if (dialog)
            shell_->Prompts.ExpectModal([](QDialog& form) {
                if (auto* house = qobject_cast<TUlvEditBuildingForm*>(&form)) {
                    Control<QSpinBox>(*house, "seX")
                        ->setValue(Control<QSpinBox>(*house, "seX")->value() + 6);
                    return int(mrOK);
                }
                if (auto* comment = qobject_cast<TUlvEditCommentDlgForm*>(&form)) {
                    Control<QLineEdit>(*comment, "edtText")->setText(u"north"_s);
                    return int(mrOK);
                }
                return int(mrCancel);
            });
        Control<QAction>(window, action.toLatin1().constData())->trigger();
        Control<QMenu>(window, "pmTreeView")->hide();
        ULV_VERIFY_PROMPTS(shell_->Prompts);
    }

    pages->setCurrentWidget(Control<QWidget>(window, "tsScript"));
    QString expected;
    QVERIFY(SaveMission(Mission(), QString(), TMissionFileKind::Text, &expected));
    QCOMPARE(editor->ScriptText(), expected);
    QCOMPARE(editor->ScriptText() != first, !action.isEmpty());
    QVERIFY(Modified());
    QCOMPARE(editor->CaretPos(), (TTextPos{0, 0}));
    QCOMPARE(editor->firstVisibleLine(), 0);
    QVERIFY(!editor->isUndoAvailable());
}

// ---- Row size ----------------------------------------------------------------------------------

void TestTreePanel::rowSizeFollowsWhatDecidesIt_data() {
    QTest::addColumn<QString>("change");
    // The style's size for the changed row differs from the one measured before.
    QTest::addColumn<bool>("differs");
    QTest::newRow("nothing") << u"nothing"_s << false;
    QTest::newRow("another row") << u"row"_s << true;
    QTest::newRow("a larger font") << u"font"_s << true;
    QTest::newRow("smaller icons") << u"icons"_s << true;
    QTest::newRow("wrapped to a narrow width") << u"wrap"_s << true;
}

// The tree's delegate gives the row size the style gives, measured last time or again: a row
// measured after another, with one thing that decides its size changed.
void TestTreePanel::rowSizeFollowsWhatDecidesIt() {
    QFETCH(QString, change);
    QFETCH(bool, differs);
    QTreeView* tree = Control<QTreeView>(Window(), "TreeView");
    QAbstractItemModel* model = tree->model();
    // The options the view gives its delegate for a row, wrapped to the width when asked.
    const auto options = [&](bool wrap, int width) {
        QStyleOptionViewItem option;
        option.initFrom(tree);
        option.widget = tree;
        option.font = tree->font();
        option.decorationSize = tree->iconSize();
        option.decorationPosition = QStyleOptionViewItem::Left;
        option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        option.features = wrap ? QStyleOptionViewItem::WrapText : QStyleOptionViewItem::None;
        option.rect = QRect(0, 0, width, 20);
        return option;
    };
    const QModelIndex first = model->index(1, 0);
    QVERIFY(first.data().toString().contains(u' '));
    QStyleOptionViewItem before = options(change == u"wrap", 600);
    QStyleOptionViewItem after = before;
    QModelIndex row = first;
    if (change == u"row") {
        row = model->index(0, 0);
    } else if (change == u"font") {
        after.font.setPointSizeF(after.font.pointSizeF() * 2);
    } else if (change == u"icons") {
        after.decorationSize = QSize(16, 16);
    } else if (change == u"wrap") {
        after.rect.setWidth(60);
    }
    QAbstractItemDelegate* kept = tree->itemDelegate();
    const QStyledItemDelegate measured;
    const QSize sizeBefore = kept->sizeHint(before, first);
    QCOMPARE(sizeBefore, measured.sizeHint(before, first));
    const QSize expected = measured.sizeHint(after, row);
    QCOMPARE(kept->sizeHint(after, row), expected);
    QCOMPARE(expected != sizeBefore, differs);
}

// ---- Rows painted ------------------------------------------------------------------------------

void TestTreePanel::rowsPaintedFollowWhatDecidesThem_data() {
    QTest::addColumn<QString>("change");
    // The tree shows other pixels after the change.
    QTest::addColumn<bool>("differs");
    QTest::newRow("nothing") << u"nothing"_s << false;
    QTest::newRow("a row's text") << u"text"_s << true;
    QTest::newRow("a row's icon") << u"icon"_s << true;
    QTest::newRow("other rows in the rows' places") << u"collapse"_s << true;
    QTest::newRow("a larger font") << u"font"_s << true;
    QTest::newRow("smaller icons") << u"icons"_s << true;
    QTest::newRow("narrower rows, long ones elided") << u"narrow"_s << true;
    QTest::newRow("a row selected") << u"select"_s << true;
    QTest::newRow("the focus gone from the tree") << u"focus"_s << true;
    QTest::newRow("a row hovered") << u"hover"_s << false;
    QTest::newRow("another text colour") << u"palette"_s << true;
    QTest::newRow("another background") << u"background"_s << true;
    QTest::newRow("every other row on another colour") << u"alternate"_s << true;
    QTest::newRow("another style") << u"style"_s << true;
}

// The tree's delegate paints the rows with the pixels the style paints, kept from the paint before
// or painted again: the tree shown after one thing that decides its rows' pixels changed, as the
// window holds it, against the same tree painted by the style itself.
void TestTreePanel::rowsPaintedFollowWhatDecidesThem() {
    QFETCH(QString, change);
    QFETCH(bool, differs);
    TfrmUlvEd& window = Window();
    Control<QTabWidget>(window, "pcMain")->setCurrentWidget(Control<QWidget>(window, "tsGUI"));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTreeView* tree = Control<QTreeView>(window, "TreeView");
    tree->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return tree->hasFocus(); }, 2000));
    // The current row (the top one) has the focus, the selection of another is to come.
    tree->scrollToTop();
    const auto row = [&](int place) {
        return tree->indexAt(QPoint(1, tree->sizeHintForRow(0) * place + 2));
    };
    tree->setCurrentIndex(row(0));
    tree->selectionModel()->clearSelection();
    QWidget* viewport = tree->viewport();
    // The tree laid out as it is now, painted.
    const auto shown = [&] {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        viewport->repaint();
        const QRect rect(viewport->mapTo(&window, QPoint(0, 0)), viewport->size());
        return window.screen()
            ->grabWindow(window.winId(), rect.x(), rect.y(), rect.width(), rect.height())
            .toImage();
    };
    const QImage before = shown();

    TTreeNode* node = Window().TreePanel().Model().NodeAt(row(2));
    QVERIFY(node);
    if (change == u"text") {
        node->SetText(u'1' + node->Text());
    } else if (change == u"icon") {
        node->SetImageIndex(node->ImageIndex() == 1 ? 2 : 1);
    } else if (change == u"collapse") {
        tree->collapse(row(0));
    } else if (change == u"font") {
        QFont font = tree->font();
        font.setPointSizeF(font.pointSizeF() * 1.5);
        tree->setFont(font);
    } else if (change == u"icons") {
        tree->setIconSize(QSize(16, 16));
    } else if (change == u"narrow") {
        tree->setIndentation(tree->indentation() + 40);
    } else if (change == u"select") {
        tree->setCurrentIndex(row(2));
    } else if (change == u"focus") {
        tree->setCurrentIndex(row(2));
        shown();
        Control<TMapView>(window, "sbMap")->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return !tree->hasFocus(); }, 2000));
    } else if (change == u"hover") {
        QTest::mouseMove(viewport, tree->visualRect(row(3)).center());
    } else if (change == u"palette") {
        QPalette palette = tree->palette();
        palette.setColor(QPalette::Text, QColor(200, 30, 30));
        tree->setPalette(palette);
    } else if (change == u"background") {
        // The view's background only (the rows take the tree's palette).
        QPalette palette = viewport->palette();
        palette.setColor(QPalette::Base, QColor(250, 250, 200));
        viewport->setPalette(palette);
    } else if (change == u"alternate") {
        tree->setAlternatingRowColors(true);
    } else if (change == u"style") {
        // The application keeps the style (the tree does not own it).
        QStyle* style = QStyleFactory::create(u"Windows"_s);
        style->setParent(qApp);
        tree->setStyle(style);
    }
    const QImage kept = shown();
    QAbstractItemDelegate* delegate = tree->itemDelegate();
    QStyledItemDelegate plain;
    tree->setItemDelegate(&plain);
    const QImage painted = shown();
    tree->setItemDelegate(delegate);
    QCOMPARE(kept, painted);
    QCOMPARE(painted != before, differs);
}

QTEST_MAIN(TestTreePanel)
#include "test_tree_panel.moc"
