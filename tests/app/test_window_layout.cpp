// The main window's layout on the offscreen platform: every control by its name, the menus'
// captions, shortcuts and order, the command palette, the stand-ins of the parts still to come,
// the tree's icons, a catalog that translates the translatable captions only, and screenshots of
// both pages, the splash form and the first-run dialog for a person to look at.

#include "Control.h"
#include "EnglishTexts.h"
#include "MoWriter.h"
#include "Pictures.h"
#include "ShellHarness.h"

#include "AppServices.h"
#include "ClickableLabel.h"
#include "EditMapForm.h"
#include "GetUlvDirForm.h"
#include "MapOf.h"
#include "MapOptions.h"
#include "MissionTreeModel.h"
#include "NewFileForm.h"
#include "ScriptEditor.h"
#include "SplashForm.h"
#include "StatusPanels.h"
#include "art/ImageLists.h"
#include "forms/ButtonWidth.h"
#include "i18n/Strings.h"
#include "map/MissionMap.h"
#include "mission/MissionData.h"
#include "script/Codec.h"
#include "script/Loader.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

using namespace ulv;
using namespace ulv::test;
using namespace Qt::StringLiterals;

namespace {

// A small screen, less room for the window's title bar.
constexpr QSize SmallScreenWindow(1024, 600 - 40);

// The fallback to the class name keeps a failure message readable for widgets nobody named, such
// as the toolkit's own inner parts. An unnamed scroll area's viewport would show up as plain
// "QWidget".
QString NameOf(const QWidget* widget) {
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// Visible controls that overlap a visible sibling, or stick out of a parent that does not scroll
// them into view. The toolkit's own parts of a tab widget (its bar over its pages' frame) and the
// village palette's selection frame, which lies over a picture on purpose, are left out.
QStringList Overlaps(QWidget* root) {
    // Works on the visible state of the moment, so a caller has to show a page before asking about
    // it. findChildren goes down the whole tree but leaves out the root itself, hence the prepend.
    // Each widget then takes its turn as the parent, and its direct children are compared with it
    // and with one another.
    QStringList found;
    QList<QWidget*> parents = root->findChildren<QWidget*>();
    parents.prepend(root);
    for (QWidget* parent : parents) {
        // Passing over a tab widget here skips the comparison of its direct children only. The
        // pages are in the list of parents in their own right, so what lies on the current page is
        // still examined.
        if (!parent->isVisible() || qobject_cast<QTabWidget*>(parent))
            continue;
        // The content of a scroll area hangs below its viewport and is often larger than it on
        // purpose. Such a viewport is excused from the sticking-out test, but its children are
        // still compared with each other for overlaps. A parent without a parent widget gives a
        // null cast, which counts as not scrolled.
        const auto* scroll = qobject_cast<QAbstractScrollArea*>(parent->parentWidget());
        const bool scrolled = scroll && scroll->viewport() == parent;
        QList<QWidget*> children;
        // children() also returns layouts, actions and timers, which the cast drops. Dialogs and
        // popup menus can be children too, but as windows of their own their geometry is in screen
        // coordinates and cannot be compared with the siblings' geometry.
        for (QObject* object : parent->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && child->isVisible() && !child->isWindow() &&
                child->objectName() != u"imgPalleteSelection")
                children << child;
        }
        // A child's geometry is in its parent's coordinates, so it is compared with the parent's
        // rect(), which starts at 0,0. Starting j at i + 1 reports each pair once. Touching edges
        // are no overlap: a child 50 pixels wide at x 0 ends at pixel 49, and a neighbour at x 50
        // does not intersect it.
        for (qsizetype i = 0; i < children.size(); ++i) {
            if (!scrolled && !parent->rect().contains(children[i]->geometry()))
                found << NameOf(children[i]) + u" sticks out of "_s + NameOf(parent);
            for (qsizetype j = i + 1; j < children.size(); ++j)
                if (children[i]->geometry().intersects(children[j]->geometry()))
                    found << NameOf(children[i]) + u" overlaps "_s + NameOf(children[j]);
        }
    }
    return found;
}

// The items of a menu (separators left out): "objectName|caption|shortcut".
QStringList MenuItems(const QMenu* menu) {
    QStringList items;
    // The order of the menu is kept, so comparing the list checks the order as well. An action
    // without a shortcut leaves the last field empty but keeps its bar, as in "mmiExit|Exit|".
    // toString() defaults to the portable form, so the expected "Ctrl+N" does not depend on the
    // platform's way of writing keys.
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            items << action->objectName() + u"|"_s + action->text() + u"|"_s +
                         action->shortcut().toString();
    return items;
}

} // namespace

// Qt Test calls the private slots as test functions, in the order they are declared. The names
// init, cleanup and those ending in _data have a special meaning to it and are not tests
// themselves.
class TestWindowLayout : public QObject {
    Q_OBJECT

  private slots:
    // Runs before each test function, and again before each data row of a function that has rows,
    // so no row sees the window or settings of the one before.
    void init();
    void cleanup();
    // Qt Test pairs a slot with its data by name: renaming one without the other leaves the test
    // function without its rows.
    void everyControlByName_data();
    void everyControlByName();
    void menus_data();
    void menus();
    void menuBarOrder();
    void palette();
    void standIns();
    void treeIcons();
    void captionsKeepFixedTexts();
    void catalogTranslatesCaptions();
    void narrowWindow_data();
    void narrowWindow();
    void smallScreen_data();
    void smallScreen();
    void screenshots();

  private:
    // Owns the window under test and its temporary directory. The TfrmUlvEd references the tests
    // take from it must not outlive the current row, since cleanup() destroys it.
    std::unique_ptr<TShellHarness> shell_;
};

void TestWindowLayout::init() {
    // The default settings are written before a window exists. Tests that need another language or
    // recent files write theirs over again, and do so before they call Start().
    shell_ = std::make_unique<TShellHarness>();
    shell_->WriteSettings(TShellHarness::SettingsText(shell_->Dir.path()));
}

void TestWindowLayout::cleanup() {
    // Qt Test calls this also when a check failed and the test function returned early, so the
    // window goes away in that case too.
    shell_.reset();
}

void TestWindowLayout::everyControlByName_data() {
    // The tag of a row is more than a label: everyControlByName() compares it with fixed strings
    // to decide which form to search. A renamed tag would send the search to the main window
    // instead.
    QTest::addColumn<QStringList>("names");
    // The list holds timers and menus as well as widgets, which is why the lookup asks for QObject
    // and not for QWidget.
    QTest::newRow("frame") << QStringList{"frmUlvEd",  "mmMainMenu",  "btnNew",   "btnOpen",
                                          "btnSaveAs", "btnSave",     "pcMain",   "tsGUI",
                                          "tsScript",  "tmrFirstRun", "tmrScroll"};
    QTest::newRow("menu") << QStringList{"mmiFile",
                                         "mmiNewFile",
                                         "mmiLoad",
                                         "mmiLoadRecent",
                                         "mmiRecentFileOne",
                                         "mmiRecentFileTwo",
                                         "mmiRecentFileThree",
                                         "mmiRecentFileFour",
                                         "mmiSave",
                                         "mmiSaveAs",
                                         "mmiLoadNonEncoded",
                                         "mmiSaveNonEncodedFile",
                                         "mmiExit",
                                         "mmiEdit",
                                         "mmiEditLine",
                                         "mmiUndo",
                                         "mmiRedo",
                                         "mmiCut",
                                         "mmiCopy",
                                         "mmiPaste",
                                         "mmiSelectAll",
                                         "mmiFind",
                                         "mmiFindNext",
                                         "mmiFindLast",
                                         "mmiReplace",
                                         "mmiOptions",
                                         "mmiSetUlvDir",
                                         "mmiLanguage",
                                         "mmiEnglish",
                                         "mmiGerman",
                                         "mmiDutch",
                                         "mmiPolish",
                                         "mmiBosnian",
                                         "mmiRussian",
                                         "mmiHelp",
                                         "mmiHelpBtn",
                                         "mmiShowLastHint",
                                         "mmiAbout"};
    QTest::newRow("map page") << QStringList{
        "edtMapFile",   "btnBrowse",    "btnLoadMap",    "lblSelected", "lblNumObjectsOnSqaure",
        "pnlLeftTab",   "imMiniMap",    "pcMapItems",    "sbMap",       "stbGUI",
        "lblLoading",   "lblStatus",    "lblJokeHeader", "imJoke",      "lblJokeText",
        "lblJokeText2", "lblJokeNotes", "btnCloseHint",  "pmMap",       "mmiProperties",
        "mmiDelete",    "mmiCycle"};
    QTest::newRow("tree page") << QStringList{
        "tsTreeView", "TreeView",  "btnExpandTreeview", "btnUnexpandTreeview", "pmTreeView",
        "MenuItem1",  "MenuItem2", "MenuItem3",         "MenuItem4",           "MenuItem5",
        "MenuItem6",  "MenuItem7", "MenuItem8"};
    QTest::newRow("options page") << QStringList{
        "tsOptions",     "gbOptions",      "lblLeftPnlWidth", "sePanelWidth", "lblScrollSpeed",
        "seScrollSpeed", "cbAutoScroll",   "cbAutoCenter",    "gbDisplay",    "cbTeam1",
        "cbTeam2",       "cbTeam3",        "cbTeam4",         "cbTeam5",      "cbTeam6",
        "cbTeam7",       "cbTeam8",        "cbBuildings",     "cbRoads",      "cbFields",
        "cbMapObjects",  "cbPlayerNumbers"};
    QStringList village = {"tsVillageMap", "cbTeam", "lblMultiplayerSection",
                           "cbMultiplayerSection", "imgPalleteSelection"};
    // The picture names come from the program's own table, so an entry added there is looked for
    // without a change here. The names written out above belong to the fixed controls of the page.
    for (const TVillagePictureEntry& def : VillagePictureEntries())
        village << QString::fromLatin1(def.Name);
    QTest::newRow("village page") << village;
    QStringList script = {"pcMissionEditor", "tsMission", "tsTeams",           "tsVillage",
                          "tsTroops",        "tsUnits",   "tsWares",           "tsAI",
                          "tsAIMilitary",    "SynEdit",   "sbStatusBarScript", "pmSynEdit",
                          "pmiEditLine"};
    // As with the village pictures, the table supplies the button names. The fixed count at the
    // end of everyControlByName() is the counterpart: it notices a button that was added or lost,
    // which a list built from the table could not.
    for (const TPaletteButtonEntry& def : PaletteButtonEntries())
        script << QString::fromLatin1(def.Name);
    QTest::newRow("script page") << script;
    // This form and two others have a btnBrowse of their own, and so does the map page. The name
    // therefore only means something together with the form it is searched in.
    QTest::newRow("game directory dialog") << QStringList{
        "frmGetUlvDir", "lblWelcome", "lblUlvDir", "edtUlvDir", "btnBrowse", "lblNote",
        "gbLanguage",   "rbEnglish",  "rbGerman",  "rbDutch",   "rbBosnian", "rbPolish",
        "rbRussian",    "imEnglish",  "imGerman",  "imDutch",   "imBosnian", "imDutch1",
        "imRussian",    "btnOK",      "btnCancel"};
    QTest::newRow("splash form") << QStringList{"frmInit", "Image1", "lblVersion",
                                                "tmrRebootMainForm"};
    QTest::newRow("new-mission form")
        << QStringList{"frmNewFile",    "lblMapFile", "edtMapFile", "btnBrowse", "lblMissionType",
                       "cbMissionType", "lblTeams",   "seTeams",    "btnOk",     "btnCancel"};
    QTest::newRow("map-file form")
        << QStringList{"frmEditMap", "lblDescription", "lblMapFile", "edtMapFile",
                       "btnBrowse",  "btnOk",          "btnCancel"};
}

void TestWindowLayout::everyControlByName() {
    QFETCH(QStringList, names);
    TfrmUlvEd& window = shell_->Create();
    // Rows that match none of the tags below keep the main window as their root. The four forms
    // are themselves fetched through the main window.
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    QObject* root = &window;
    if (tag == u"game directory dialog")
        root = Control<TfrmGetUlvDir>(window, "frmGetUlvDir");
    else if (tag == u"splash form")
        root = Control<TfrmInit>(window, "frmInit");
    else if (tag == u"new-mission form")
        root = Control<TfrmNewFile>(window, "frmNewFile");
    else if (tag == u"map-file form")
        root = Control<TfrmEditMap>(window, "frmEditMap");
    for (const QString& name : names) {
        // findChildren never returns the object it is called on. A row that names the form itself,
        // such as "frmUlvEd" or "frmInit", finds it through the comparison with the root's own
        // name that follows.
        QList<QObject*> found = root->findChildren<QObject*>(name);
        if (root->objectName() == name)
            found << root;
        // Each form names its own controls.
        found.removeIf([root](QObject* o) {
            // The walk begins at the object's parent, so a dialog is still found by its own name
            // while the controls inside it are dropped. It stops at the root before testing it;
            // otherwise a search that starts at a dialog would throw away that dialog's own
            // controls.
            for (QObject* up = o->parent(); up && up != root; up = up->parent())
                if (qobject_cast<QDialog*>(up))
                    return true;
            return false;
        });
        // A submenu's action carries its menu's name too.
        found.removeIf([](QObject* o) {
            return qobject_cast<QAction*>(o) && o->parent() && qobject_cast<QMenu*>(o->parent()) &&
                   o->parent()->objectName() == o->objectName();
        });
        // Presence is asked of each name in the row. Uniqueness is asked as well, except of
        // btnBrowse, which may occur more than once.
        QVERIFY2(!found.isEmpty(), qPrintable(u"no control named "_s + name));
        if (tag != u"game directory dialog" || name != u"btnBrowse")
            QVERIFY2(found.size() == 1 || name == u"btnBrowse",
                     qPrintable(u"more than one control named "_s + name));
    }
    // Counts the push buttons on all the pages of the script palette together. An extra button
    // that is missing from the table would pass the name checks above but change this number.
    QCOMPARE(Control<QTabWidget>(window, "pcMissionEditor")->findChildren<QPushButton*>().size(),
             45);
    // The anchors and the single digit keep out the village page's cbTeam, which has no number and
    // is a combo box.
    QCOMPARE(window.findChildren<QCheckBox*>(QRegularExpression(u"^cbTeam\\d$"_s)).size(), 8);
}

void TestWindowLayout::menus_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("File") << u"mmiFile"_s << u"File"_s
                          << QStringList{"mmiNewFile|New|Ctrl+N",
                                         "mmiLoad|Load|Ctrl+O",
                                         "mmiLoadRecent|Load Recent|",
                                         "mmiSave|Save|Ctrl+S",
                                         "mmiSaveAs|Save As|Ctrl+Alt+S",
                                         "mmiLoadNonEncoded|Load Non-Encoded File|Ctrl+Shift+O",
                                         "mmiSaveNonEncodedFile|Save Non-Encoded File|Ctrl+Shift+S",
                                         "mmiExit|Exit|"};
    // The settings written in menus() hold "a&b.dat", and the expected caption has the ampersand
    // doubled. In a menu caption a single one would be swallowed and underline the next letter.
    // The entries without a file show one space, not an empty text.
    QTest::newRow("Load Recent") << u"mmiLoadRecent"_s << u"Load Recent"_s
                                 << QStringList{"mmiRecentFileOne|C:\\m\\a&&b.dat|",
                                                "mmiRecentFileTwo| |", "mmiRecentFileThree| |",
                                                "mmiRecentFileFour| |"};
    QTest::newRow("Edit") << u"mmiEdit"_s << u"Edit"_s
                          << QStringList{"mmiEditLine|Edit Current Line|Ctrl+E",
                                         "mmiUndo|Undo|",
                                         "mmiRedo|Redo|",
                                         "mmiCut|Cut|Ctrl+X",
                                         "mmiCopy|Copy|Ctrl+C",
                                         "mmiPaste|Paste|Ctrl+V",
                                         "mmiSelectAll|Select All|Ctrl+A",
                                         "mmiFind|Find...|Ctrl+F",
                                         "mmiFindNext|Find Next|F3",
                                         "mmiFindLast|Find Previous|Shift+F3",
                                         "mmiReplace|Replace|Ctrl+R"};
    QTest::newRow("Options") << u"mmiOptions"_s << u"Options"_s
                             << QStringList{"mmiSetUlvDir|Set Ulv Directory|",
                                            "mmiLanguage|Language|"};
    QTest::newRow("Language") << u"mmiLanguage"_s << u"Language"_s
                              << QStringList{"mmiEnglish|English|",  "mmiGerman|Deutsch|",
                                             "mmiDutch|Nederlands|", "mmiPolish|Polski|",
                                             "mmiBosnian|Bosanski|", "mmiRussian|Russian|"};
    QTest::newRow("Help") << u"mmiHelp"_s << u"Help"_s
                          << QStringList{"mmiHelpBtn|Help|F1", "mmiShowLastHint|Show Last Hint|",
                                         "mmiAbout|About|"};
    // The item names do not follow the order of the popup: MenuItem5 stands before MenuItem4. A
    // popup menu has no title, so the expected title is the null string, which compares equal to
    // an empty one.
    QTest::newRow("tree popup") << u"pmTreeView"_s << QString()
                                << QStringList{"MenuItem1|Properties|Return",
                                               "MenuItem2|Move Up|Alt+Q",
                                               "MenuItem3|Move Down|Alt+A",
                                               "MenuItem5|Add Item (After)|Ctrl+Ins",
                                               "MenuItem4|Delete|Del",
                                               "MenuItem6|Duplicate|Ctrl+D",
                                               "MenuItem7|Set comment|Ctrl+Return",
                                               "MenuItem8|Center Screen on|"};
    QTest::newRow("map popup") << u"pmMap"_s << QString()
                               << QStringList{"mmiProperties|Properties|", "mmiDelete|Delete|",
                                              "mmiCycle|Cycle to next item|"};
    QTest::newRow("editor popup") << u"pmSynEdit"_s << QString()
                                  << QStringList{"pmiEditLine|Edit Current Line|"};
}

void TestWindowLayout::menus() {
    QFETCH(QString, menu);
    QFETCH(QString, title);
    QFETCH(QStringList, items);
    // The usual settings are repeated in front of the added section, so that the window starts
    // with those as well. Giving one of four recent files lets a single start cover both a filled
    // entry and blank ones. This has to happen before Start().
    shell_->WriteSettings(TShellHarness::SettingsText(shell_->Dir.path()) +
                          u"[RecentFiles]\r\nOne=C:\\m\\a&b.dat\r\n"_s);
    QVERIFY(shell_->Start());
    // The row's menu is looked up with plain findChild and checked for null, so a wrong name in
    // the data table fails the row and does not crash it.
    const auto* found = shell_->Window->findChild<QMenu*>(menu);
    QVERIFY(found);
    QCOMPARE(found->title(), title);
    QCOMPARE(MenuItems(found), items);
    // A recent entry that is blank cannot be chosen.
    QVERIFY(Control<QAction>(*shell_->Window, "mmiRecentFileOne")->isEnabled());
    // The four recent entries are checked in each row, whichever menu the row is about, because
    // they depend on the settings and not on the row.
    QVERIFY(!Control<QAction>(*shell_->Window, "mmiRecentFileTwo")->isEnabled());
}

void TestWindowLayout::menuBarOrder() {
    TfrmUlvEd& window = shell_->Create();
    QStringList titles;
    // The entries of a menu bar are the actions of its menus, and such an action carries the name
    // of its menu. This is why object names of menus can be compared here.
    for (const QAction* action : Control<QMenuBar>(window, "mmMainMenu")->actions())
        titles << action->objectName();
    QCOMPARE(titles, (QStringList{"mmiFile", "mmiEdit", "mmiOptions", "mmiHelp"}));
    QCOMPARE(Control<QTabWidget>(window, "pcMain")->count(), 2);
    QCOMPARE(Control<QTabWidget>(window, "pcMain")->widget(0), Control<QWidget>(window, "tsGUI"));
    QCOMPARE(Control<QTabWidget>(window, "pcMain")->tabText(0), u"Map"_s);
    QCOMPARE(Control<QTabWidget>(window, "pcMain")->tabText(1), u"Script"_s);
    QStringList pages;
    // Name and caption are joined into one string per page, so that a failure shows at once
    // whether a page moved or merely changed its text.
    for (int i = 0; i < Control<QTabWidget>(window, "pcMapItems")->count(); ++i)
        pages << Control<QTabWidget>(window, "pcMapItems")->widget(i)->objectName() + u"|"_s +
                     Control<QTabWidget>(window, "pcMapItems")->tabText(i);
    QCOMPARE(pages,
             (QStringList{"tsTreeView|Tree View", "tsOptions|Options", "tsVillageMap|Village"}));
}

void TestWindowLayout::palette() {
    TfrmUlvEd& window = shell_->Create();
    QStringList pages;
    for (int i = 0; i < Control<QTabWidget>(window, "pcMissionEditor")->count(); ++i)
        pages << Control<QTabWidget>(window, "pcMissionEditor")->tabText(i);
    QCOMPARE(pages, (QStringList{"Mission", "Teams", "Village", "Troops", "Units", "Wares", "AI",
                                 "AI Milirary"}));

    // Buttons in page order, left to right, each at least as wide as its caption rule says.
    const std::span<const TPaletteButtonEntry> defs = PaletteButtonEntries();
    // The order of the table is the order of the buttons, so each button can be compared with the
    // table entry before it.
    for (std::size_t i = 0; i < defs.size(); ++i) {
        const TPaletteButtonEntry& def = defs[i];
        QPushButton* button = Control<QPushButton>(window, def.Name);
        QCOMPARE(button->objectName(), QString::fromLatin1(def.Name));
        QVERIFY(Control<QTabWidget>(window, "pcMissionEditor")
                    ->findChild<QWidget*>(QString::fromLatin1(def.Page))
                    ->isAncestorOf(button));
        QCOMPARE(button->text(), Rs(def.Caption));
        // Two lower bounds apply: the width the caption rule computes, and the width the current
        // style needs for the text and icon. A button that kept to the rule alone could cut off
        // its caption under a style with a wide font.
        QVERIFY(button->width() >= AutoSizeButtonWidth(button->objectName(), button->text()));
        QVERIFY(button->width() >= button->sizeHint().width());
        QVERIFY(!button->icon().isNull());
        // Positions are compared only within a page, so the first button of a page has no
        // neighbour to the left. The page is made current first because a tab page that was never
        // shown may not have been laid out, and x() would then say nothing.
        if (i > 0 && defs[std::size_t(i - 1)].Page == def.Page) {
            Control<QTabWidget>(window, "pcMissionEditor")
                ->setCurrentWidget(Control<QTabWidget>(window, "pcMissionEditor")
                                       ->findChild<QWidget*>(QString::fromLatin1(def.Page)));
            QVERIFY(button->x() > Control<QPushButton>(window, defs[i - 1].Name)->x());
        }
    }
    // The width is exact here, not a lower bound: 155, or the style's own size hint where that is
    // larger. A hint of 120 gives 155, a hint of 170 gives 170.
    QCOMPARE(
        window.ScriptPage().PaletteButton(u"btnAllFighting")->width(),
        std::max(155, window.ScriptPage().PaletteButton(u"btnAllFighting")->sizeHint().width()));
    // These checks pin positions in the table, counted from zero. An entry inserted before index
    // 26 or index 4 shifts the later ones and fails here, so the numbers have to move along with
    // such a change.
    QCOMPARE(window.ScriptPage().PaletteButton(u"btnTroopCondition"),
             Control<QPushButton>(window, defs[26].Name));
    QCOMPARE(defs[26].Command, int32_t(uvoTroopFood));
    QCOMPARE(defs[4].Command, int32_t(uvoSendMessage));

    // Retranslate leaves the palette on its Mission page.
    Control<QTabWidget>(window, "pcMissionEditor")->setCurrentIndex(5);
    window.Retranslate();
    QCOMPARE(Control<QTabWidget>(window, "pcMissionEditor")->currentWidget(),
             Control<QWidget>(window, "tsMission"));
}

void TestWindowLayout::standIns() {
    QVERIFY(shell_->Start());
    TfrmUlvEd& window = *shell_->Window;
    // The tree editor's popup and panel buttons are live (once the panel has a mission).
    QVERIFY(!Control<QMenu>(window, "pmTreeView")->testAttribute(Qt::WA_ForceDisabled));
    QCOMPARE(Control<QTreeView>(window, "TreeView")->contextMenuPolicy(), Qt::CustomContextMenu);
    // isEnabledTo() leaves the state of the tab widget itself out of account. The button passes
    // while the whole panel is still disabled, as long as nothing between the two is disabled.
    QVERIFY(Control<QPushButton>(window, "btnExpandTreeview")
                ->isEnabledTo(Control<QTabWidget>(window, "pcMapItems")));
    // isHidden() is true for a widget hidden itself, whereas !isVisible() is also true when merely
    // an ancestor is not shown. The stronger form is used for the two buttons, the weaker one for
    // the loading label and the hint panel.
    QVERIFY(Control<QPushButton>(window, "btnUnexpandTreeview")->isHidden());
    QVERIFY(!Control<QTimer>(window, "tmrScroll")->isActive());
    QCOMPARE(Control<QTimer>(window, "tmrScroll")->interval(), 20);
    QVERIFY(Control<QPushButton>(window, "btnLoadMap")->isHidden());
    QVERIFY(!Control<QLabel>(window, "lblLoading")->isVisible());
    QVERIFY(!Control<QWidget>(window, "pnlHint")->isVisible());

    // A change of the selected node refreshes the popup; the grid is not marked for rebuilding
    // (a selection only moves the selection marker).
    TTreeNode* generic = window.Tree().Add(u"Generic"_s);
    TTreeNode* team = window.Tree().Add(u"Team 1"_s);
    MapOf(window.Mission()).SetQuiet(true);
    // The flag is cleared after the two nodes were added, so that whatever the adding marked does
    // not count. From here on a dirty grid can only come from the selection.
    MapOf(window.Mission()).ClearDirty();
    // The selection is tried in both directions: first the view's current index must reach the
    // tree, then a node selected in the tree must reach the view. Each half reads the caption of
    // MenuItem5 to see that the popup was refreshed, "Add New Team" for the team node and "Add
    // New" for the other.
    Control<QTreeView>(window, "TreeView")
        ->setCurrentIndex(window.TreePanel().Model().IndexOf(team));
    QCOMPARE(window.Tree().Selected(), team);
    QVERIFY(!MapOf(window.Mission()).GridDirty());
    QCOMPARE(Control<QAction>(window, "MenuItem5")->text(), u"Add New Team"_s);
    MapOf(window.Mission()).ClearDirty();
    window.Tree().SetSelected(generic);
    QCOMPARE(Control<QTreeView>(window, "TreeView")->currentIndex(),
             window.TreePanel().Model().IndexOf(generic));
    QVERIFY(!MapOf(window.Mission()).GridDirty());
    QCOMPARE(Control<QAction>(window, "MenuItem5")->text(), u"Add New"_s);
    MapOf(window.Mission()).SetQuiet(false);
}

void TestWindowLayout::treeIcons() {
    TfrmUlvEd& window = shell_->Create();
    TTreeNode* generic = window.Tree().Add(u"Generic"_s);
    // Two image numbers are tried: 122, which the icon list has, and 5000, for which the model
    // must return an invalid value and so no icon at all.
    generic->SetImageIndex(122);
    TTreeNode* odd = window.Tree().Add(u"Odd"_s);
    odd->SetImageIndex(5000);
    QCOMPARE(Control<QTreeView>(window, "TreeView")->iconSize(), QSize(32, 32));
    const TMissionTreeModel& model = window.TreePanel().Model();
    const QIcon icon = model.data(model.IndexOf(generic), Qt::DecorationRole).value<QIcon>();
    QVERIFY(!icon.isNull());
    // The pixmap is asked for in the picture's own size and converted to the picture's own format,
    // because two QImage objects with different sizes or formats are unequal even where they look
    // the same.
    const QImage expected = TfrmUlvEd::TreeViewIcons().Image(122);
    QCOMPARE(icon.pixmap(expected.size()).toImage().convertToFormat(expected.format()), expected);
    QVERIFY(!model.data(model.IndexOf(odd), Qt::DecorationRole).isValid());
    QCOMPARE(model.data(model.IndexOf(generic), Qt::ToolTipRole), QVariant(u"Generic"_s));
}

void TestWindowLayout::captionsKeepFixedTexts() {
    TfrmUlvEd& window = shell_->Create();
    // Without a catalog the captions stay English. The team and version captions reappear in
    // catalogTranslatesCaptions(), where the word changes and the number stays.
    QCOMPARE(Control<QCheckBox>(window, "cbTeam1")->text(), u"Team 1"_s);
    QCOMPARE(Control<QCheckBox>(window, "cbTeam8")->text(), u"Team 8"_s);
    QCOMPARE(Control<QLabel>(window, "lblMultiplayerSection")->text(), u"Multiplayer Section:"_s);
    QCOMPARE(Control<QCheckBox>(window, "cbFields")->text(), u"Ploughfields"_s);
    QCOMPARE(Control<QComboBox>(window, "cbMultiplayerSection")->itemText(2),
             u"Troops and Buildings"_s);
    QCOMPARE(Control<QPushButton>(window, "btnCloseHint")->text(), u"&OK"_s);
    QCOMPARE(Control<QLabel>(window, "lblLoading")->text(), u"Loading... Please wait..."_s);
    QCOMPARE(window.ScriptPage().PaletteButton(u"btnClearAll")->text(), u"Clear Entire Map"_s);
    QCOMPARE(Control<TStatusPanels>(window, "stbGUI")->PanelText(0), u"Height:"_s);
    QCOMPARE(Control<TStatusPanels>(window, "stbGUI")->PanelText(2), u"Cursor   X:  Y:"_s);
    QCOMPARE(Control<TStatusPanels>(window, "sbStatusBarScript")->PanelText(0),
             u"Carrot Location"_s);
    // The part before the slash names the form and the part after it the control inside that form.
    QCOMPARE(Control<QLabel>(window, "frmInit/lblVersion")->text(), u"Version 0.6"_s);
    QCOMPARE(Control<TfrmGetUlvDir>(window, "frmGetUlvDir")->windowTitle(),
             u"Please enter your Ulvardan Directory"_s);
    // The same pattern as the palette's widths: 70 is the least width, and the style's size hint
    // takes over once it is larger.
    QCOMPARE(Control<QPushButton>(window, "btnNew")->width(),
             std::max(70, Control<QPushButton>(window, "btnNew")->sizeHint().width()));
}

void TestWindowLayout::catalogTranslatesCaptions() {
    // A German catalog in lang/ of the current directory, found first.
    QTemporaryDir folder;
    // The header entry declares UTF-8, which is how the umlauts in the texts below are spelled,
    // byte by byte.
    QList<TMoEntry> entries = {MoHeader("UTF-8")};
    // Some entries are here to be ignored: "Properties", "Delete", "English" and "Display" have a
    // translation, yet the captions checked at the end must stay English. Without these entries
    // that part would prove nothing. When adding a text, mind that a hex escape runs on through
    // following letters a to f, so the literal has to be split there.
    const QList<std::pair<const char*, const char*>> german = {
        {"File", "Datei"},
        {"Load", "Laden"},
        {"Map", "Karte"},
        {"Team", "Mannschaft"},
        {"Tree View", "Baumansicht"},
        {"Add Goal", "Ziel hinzuf\xc3\xbcgen"},
        {"Ulvardan Mission Editor", "Ulvardan-Missionseditor"},
        {"Multiplayer Section", "Mehrspielerabschnitt"},
        {"Version", "Fassung"},
        {"Please enter your Ulvardan Directory", "Bitte das Ulvardan-Verzeichnis angeben"},
        {"Options", "Optionen"},
        {"Properties", "Eigenschaften"},
        {"Delete", "L\xc3\xb6schen"},
        {"English", "Englisch"},
        {"Display", "Anzeige"},
    };
    for (const auto& [id, text] : german)
        entries.push_back({QByteArray(id), QByteArray(text)});
    QVERIFY(WriteBytes(folder.filePath(u"lang/ulvedit.de.mo"_s), BuildMo(entries)));
    // The language in the settings must match the "de" in the catalog's file name. Both have to be
    // in place before Start().
    shell_->WriteSettings(TShellHarness::SettingsText(shell_->Dir.path(), u"de"_s));

    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    // The result is kept and checked later, since a failing QVERIFY returns at once and would
    // leave the process in the temporary folder, which is deleted when the test ends. The
    // following tests would then start in a directory that is gone.
    const bool started = shell_->Start();
    QDir::setCurrent(previous);
    // Needs a name so that it lives until the test returns; an unnamed object would be destroyed
    // at the end of this line. It stands before the first check that can return early, so a failed
    // start is covered as well.
    const TEnglishOnExit english;
    QVERIFY(started);
    TfrmUlvEd& window = *shell_->Window;
    QCOMPARE(window.LanguageCode(), u"de"_s);
    QVERIFY(Control<QAction>(window, "mmiGerman")->isChecked());
    // The language decides the code page for mission texts too, not just the captions.
    QCOMPARE(MissionCodePage(), TCodePage::Windows1252);

    // Translated.
    QCOMPARE(Control<QMenu>(window, "mmiFile")->title(), u"Datei"_s);
    QCOMPARE(Control<QPushButton>(window, "btnOpen")->text(), u"Laden"_s);
    QCOMPARE(Control<QTabWidget>(window, "pcMain")->tabText(0), u"Karte"_s);
    QCOMPARE(Control<QTabWidget>(window, "pcMapItems")->tabText(0), u"Baumansicht"_s);
    QCOMPARE(Control<QTabWidget>(window, "pcMapItems")->tabText(1), u"Optionen"_s);
    QCOMPARE(Control<QMenu>(window, "mmiOptions")->title(), u"Optionen"_s);
    // The catalog has the bare word "Team"; the number is added after the lookup. In the same way
    // the colon of "Multiplayer Section:" and the "0.6" of the version are not part of the
    // catalog's texts.
    QCOMPARE(Control<QCheckBox>(window, "cbTeam1")->text(), u"Mannschaft 1"_s);
    QCOMPARE(Control<QCheckBox>(window, "cbTeam8")->text(), u"Mannschaft 8"_s);
    QCOMPARE(Control<QLabel>(window, "lblMultiplayerSection")->text(), u"Mehrspielerabschnitt:"_s);
    // The palette offers the mission's teams by their node texts: none without a mission.
    QCOMPARE(Control<QComboBox>(window, "cbTeam")->count(), 0);
    QCOMPARE(window.ScriptPage().PaletteButton(u"btnAddGoal")->text(), u"Ziel hinzufügen"_s);
    // "Ziel hinzufügen" has 15 characters, so the width must be at least 55 + 5 * 15 = 130. For
    // the English "Add Goal" with its 8 characters the same sum is 95, so the button must have
    // been sized for the translated text.
    QVERIFY(window.ScriptPage().PaletteButton(u"btnAddGoal")->width() >= 55 + 5 * 15);
    // The title ends in a space after the bracket, and the comparison includes it.
    QCOMPARE(window.windowTitle(), u"Ulvardan-Missionseditor [Untitled] "_s);
    QCOMPARE(Control<QLabel>(window, "frmInit/lblVersion")->text(), u"Fassung 0.6"_s);
    QCOMPARE(Control<TfrmGetUlvDir>(window, "frmGetUlvDir")->windowTitle(),
             u"Bitte das Ulvardan-Verzeichnis angeben"_s);

    // Fixed in every language.
    QCOMPARE(Control<QGroupBox>(window, "gbOptions")->title(), u"General Options"_s);
    QCOMPARE(Control<QGroupBox>(window, "gbDisplay")->title(), u"Display"_s);
    QCOMPARE(Control<QAction>(window, "mmiEnglish")->text(), u"English"_s);
    QCOMPARE(Control<QRadioButton>(window, "frmGetUlvDir/rbEnglish")->text(), u"English"_s);
    QCOMPARE(Control<QAction>(window, "mmiProperties")->text(), u"Properties"_s);
    QCOMPARE(Control<QAction>(window, "mmiDelete")->text(), u"Delete"_s);
    QCOMPARE(Control<QAction>(window, "MenuItem1")->text(), u"Properties"_s);
    QCOMPARE(Control<QAction>(window, "MenuItem4")->text(), u"Delete"_s);
}

void TestWindowLayout::narrowWindow_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << u"en"_s;
    QTest::newRow("Russian") << u"ru"_s;
}

void TestWindowLayout::narrowWindow() {
    QFETCH(QString, language);
    // The program's own catalogs, in lang/ of the folder the test starts in.
    const QString catalogs = qEnvironmentVariable("ULV_CATALOG_DIR");
    // English needs no catalog and runs anyway. For another language an unset variable leads to a
    // path such as "/ulvedit.ru.mo", which normally does not exist, so the row is skipped and not
    // failed.
    if (language != u"en" && !QFileInfo::exists(catalogs + u"/ulvedit."_s + language + u".mo"_s))
        QSKIP("the compiled catalogs are not there");
    shell_->WriteSettings(TShellHarness::SettingsText(shell_->Dir.path(), language));
    const QString previous = QDir::currentPath();
    // absolutePath() of a folder is the folder above it: for "/build/lang" it gives "/build". From
    // there the program finds its catalogs under lang/. As above, the old directory is restored
    // before the result of the start is checked.
    if (language != u"en")
        QVERIFY(QDir::setCurrent(QFileInfo(catalogs).absolutePath()));
    const bool started = shell_->Start();
    QDir::setCurrent(previous);
    const TEnglishOnExit english;
    QVERIFY(started);
    TfrmUlvEd& window = *shell_->Window;
    // Shows that the catalog was really loaded without fixing the translated word here. Otherwise
    // a missing translation would quietly repeat the English row.
    if (language != u"en")
        QVERIFY(Control<QMenu>(window, "mmiFile")->title() != u"File"_s);

    // However long the captions, the window fits a small screen ...
    QVERIFY2(window.minimumSizeHint().width() <= 1024,
             qPrintable(QString::number(window.minimumSizeHint().width())));
    window.showNormal();
    window.resize(800, 600);
    Control<QTabWidget>(window, "pcMain")->setCurrentWidget(Control<QWidget>(window, "tsScript"));
    QWidget* ai = Control<QTabWidget>(window, "pcMissionEditor")->findChild<QWidget*>(u"tsAI"_s);
    Control<QTabWidget>(window, "pcMissionEditor")->setCurrentWidget(ai);
    // Lets the pending layout and paint events run before the picture is taken.
    QTest::qWait(0);
    QVERIFY(GrabPng(window, u"shell_narrow_"_s + language));

    // ... and every button of a long row can be scrolled into view.
    auto* strip = ai->findChild<QScrollArea*>();
    QVERIFY(strip);
    QPushButton* last = window.ScriptPage().PaletteButton(u"btnAITownDefence");
    // The scroll bar appears once the layout has settled, so the check is repeated for a while and
    // not made a single time.
    QTRY_VERIFY(strip->horizontalScrollBar()->isVisible());
    strip->ensureWidgetVisible(last);
    // The button sits on the scrolled content, so its position is first mapped to the viewport's
    // coordinates. The viewport must then contain the whole rectangle; a button that is partly cut
    // off fails.
    const QRect shown(last->mapTo(strip->viewport(), QPoint(0, 0)), last->size());
    QVERIFY(strip->viewport()->rect().contains(shown));
}

void TestWindowLayout::smallScreen_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << u"en"_s;
    QTest::newRow("German") << u"de"_s;
    QTest::newRow("Russian") << u"ru"_s;
}

void TestWindowLayout::smallScreen() {
    QFETCH(QString, language);
    const QString catalogs = qEnvironmentVariable("ULV_CATALOG_DIR");
    if (language != u"en" && !QFileInfo::exists(catalogs + u"/ulvedit."_s + language + u".mo"_s))
        QSKIP("the compiled catalogs are not there");
    shell_->WriteSettings(TShellHarness::SettingsText(shell_->Dir.path(), language));
    // The hints with their pictures, as the build puts them beside the program.
    QVERIFY(shell_->CopyBesideProgram(u"Jokes"_s));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(QFileInfo(catalogs).absolutePath()));
    const bool started = shell_->Start();
    QDir::setCurrent(previous);
    const TEnglishOnExit english;
    QVERIFY(started);
    TfrmUlvEd& window = *shell_->Window;
    // A hint without its picture would need less room, and the size checks below would pass too
    // easily. This makes sure the copied files were found.
    QVERIFY(!Control<QLabel>(window, "imJoke")->pixmap().isNull());
    Control<QTabWidget>(window, "pcMapItems")->setEnabled(true);
    // A mission in the tree: its texts are part of the window too.
    QFile fixture(qEnvironmentVariable("ULV_FIXTURES") + u"/all_commands.txt"_s);
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    LoadMission(window.Mission(), QString::fromLatin1(fixture.readAll()), TMissionFileKind::Text);
    // Expanding comes after the loading, because it acts on the rows that are there at the time.
    // With the deepest rows in view the tree shows its long texts too.
    Control<QTreeView>(window, "TreeView")->expandAll();

    // Every page and hint fits: the window can be made that small ...
    const auto fits = [&](const QString& shown) {
        // A layout learns of changed captions or pages through posted events. Without sending them
        // first, the minimum size could still be that of the previous page.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // expandedTo() takes the larger value in each direction: a hint of 900 x 500 with a set
        // minimum of 800 x 540 gives 900 x 540. A failing check in this lambda returns from the
        // lambda alone, so the test goes on to the next page although it already counts as failed.
        const QSize minimum = window.minimumSizeHint().expandedTo(window.minimumSize());
        QVERIFY2(minimum.width() <= SmallScreenWindow.width() &&
                     minimum.height() <= SmallScreenWindow.height(),
                 qPrintable(shown + u": "_s + QString::number(minimum.width()) + u" x "_s +
                            QString::number(minimum.height())));
    };
    window.showNormal();
    window.resize(SmallScreenWindow);
    // The overlap search passes over invisible widgets, so with a window not yet shown it would
    // find nothing and appear to succeed.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // ... and at that size nothing overlaps.
    QStringList overlaps;
    const auto look = [&](const QString& shown) {
        fits(shown);
        // A page that needs more room makes the window grow, so an unchanged size shows that it
        // did fit. Overlaps are collected with the name of the page in front and not checked here,
        // which lets the final check list those of all pages in one message.
        QCOMPARE(window.size(), SmallScreenWindow);
        QVERIFY(GrabPng(window, u"shell_small_"_s + language + u'_' + shown));
        for (const QString& overlap : Overlaps(&window))
            overlaps << shown + u": "_s + overlap;
    };
    for (QWidget* page :
         {Control<QWidget>(window, "tsTreeView"), Control<QWidget>(window, "tsOptions"),
          Control<QWidget>(window, "tsVillageMap")}) {
        Control<QTabWidget>(window, "pcMapItems")->setCurrentWidget(page);
        look(page->objectName());
    }
    Control<QTabWidget>(window, "pcMapItems")
        ->setCurrentWidget(Control<QWidget>(window, "tsTreeView"));
    // The loading label and the hint panel are shown together in this state, and both are put away
    // again before the plain hint is looked at, so that the two pictures stay separate cases.
    window.Services().ShowLoading(true);
    window.MapPage().HintPanel().ShowHint(true);
    look(u"loading"_s);
    window.Services().ShowLoading(false);
    window.MapPage().HintPanel().ShowHint(false);
    window.ShowLastHint();
    look(u"hint"_s);
    // Closes the hint through its own button, before the script page is opened.
    Control<QPushButton>(window, "btnCloseHint")->click();
    // The fixture names a map that is not there: the page switch says so.
    shell_->Prompts.ExpectMessageDlg(mrOK).Containing(u"allcmds.map"_s);
    // The expected answer has to be registered before this switch, since the message comes up
    // during it. The prompts are checked right after, so a message that never came is noticed here
    // and not at the end.
    Control<QTabWidget>(window, "pcMain")->setCurrentWidget(Control<QWidget>(window, "tsScript"));
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    // Switching by index takes in each page of the palette, including ones added later, and the
    // pictures are named after the page's object name.
    for (int i = 0; i < Control<QTabWidget>(window, "pcMissionEditor")->count(); ++i) {
        Control<QTabWidget>(window, "pcMissionEditor")->setCurrentIndex(i);
        look(Control<QTabWidget>(window, "pcMissionEditor")->currentWidget()->objectName());
    }
    QVERIFY2(overlaps.isEmpty(), qPrintable(u"\n"_s + overlaps.join(u'\n')));
}

void TestWindowLayout::screenshots() {
    ULV_PICTURES_ONLY();
    TfrmUlvEd& window = shell_->Create();
    // Runs the event loop until the window reports its tick as done, so that the pictures do not
    // show a half-finished start.
    QTRY_VERIFY(window.TickDone());
    window.resize(1280, 800);
    window.showNormal();
    QVERIFY(GrabPng(window, u"shell_map_page"_s));
    Control<QTabWidget>(window, "pcMapItems")->setEnabled(true);
    Control<QTabWidget>(window, "pcMapItems")
        ->setCurrentWidget(Control<QWidget>(window, "tsOptions"));
    QVERIFY(GrabPng(*Control<QWidget>(window, "pnlLeftTab"), u"shell_left_options"_s));
    Control<QTabWidget>(window, "pcMapItems")
        ->setCurrentWidget(Control<QWidget>(window, "tsVillageMap"));
    QVERIFY(GrabPng(*Control<QWidget>(window, "pnlLeftTab"), u"shell_left_village"_s));
    Control<QTabWidget>(window, "pcMapItems")
        ->setCurrentWidget(Control<QWidget>(window, "tsTreeView"));
    // A mission in the tree shows the tree's icons.
    QFile fixture(qEnvironmentVariable("ULV_FIXTURES") + u"/all_commands.txt"_s);
    // The fixture is optional here: without it the pictures are taken with an empty tree. The file
    // stays open on purpose, as the later isOpen() test uses it to tell whether a mission was
    // loaded and a message about its map has to be expected.
    if (fixture.open(QIODevice::ReadOnly)) {
        LoadMission(window.Mission(), QString::fromLatin1(fixture.readAll()),
                    TMissionFileKind::Text);
        Control<QTreeView>(window, "TreeView")->expandToDepth(1);
        // Widens the left panel so that the tree's texts can be read in the picture. The width is
        // set back to 200 before the script pages are taken.
        Control<QSpinBox>(window, "sePanelWidth")->setValue(320);
    }
    QVERIFY(GrabPng(*Control<QWidget>(window, "pnlLeftTab"), u"shell_left_tree"_s));
    Control<QSpinBox>(window, "sePanelWidth")->setValue(200);
    // The fixture names a map that is not there: the page switch says so.
    if (fixture.isOpen())
        shell_->Prompts.ExpectMessageDlg(mrOK).Containing(u"allcmds.map"_s);
    Control<QTabWidget>(window, "pcMain")->setCurrentWidget(Control<QWidget>(window, "tsScript"));
    // A short script of known content, with the line ends of a Windows file, gives the pictures
    // below the same text whether or not the fixture was loaded.
    Control<TScriptEditor>(window, "SynEdit")
        ->SetScriptText(u"!SET_MAP \"data\\mission\\sMaps\\demo.map\"\r\n"
                        u"!SET_MAX_PLAYER 2\r\n!SET_CURR_PLAYER 0\r\n"
                        u"!SET_HOUSE 11 20 30 // the storehouse\r\n"_s);
    for (const char* page : {"tsMission", "tsTeams", "tsWares", "tsAI"}) {
        Control<QTabWidget>(window, "pcMissionEditor")
            ->setCurrentWidget(Control<QTabWidget>(window, "pcMissionEditor")
                                   ->findChild<QWidget*>(QString::fromLatin1(page)));
        QVERIFY(GrabPng(window, u"shell_script_"_s + QString::fromLatin1(page)));
    }
    QVERIFY(GrabPng(*Control<TfrmInit>(window, "frmInit"), u"shell_splash"_s));
    // One dialog serves two purposes and is pictured in both: with the welcome message and the
    // language box for the first run, then without them for setting the directory later.
    TfrmGetUlvDir& dialog = *Control<TfrmGetUlvDir>(window, "frmGetUlvDir");
    dialog.SetUlvDir(shell_->Dir.path());
    dialog.SetMessageValue(Rs(TRs::umain_welcomemessage));
    Control<QGroupBox>(dialog, "gbLanguage")->show();
    // show() returns at once, whereas exec() would wait for a person to close the dialog and hold
    // up the test.
    dialog.show();
    QVERIFY(GrabPng(dialog, u"shell_first_run"_s));
    dialog.hide();
    // The message and the language box are changed while the dialog is hidden, so it comes up
    // again already in its second form.
    dialog.SetMessageValue(QString());
    Control<QGroupBox>(dialog, "gbLanguage")->hide();
    dialog.show();
    QVERIFY(GrabPng(dialog, u"shell_set_ulv_dir"_s));
    dialog.hide();
}

// Supplies main(). The moc file has to be included after it because the class with Q_OBJECT is
// defined in this source file and not in a header; without it the class's meta-object code would
// be missing when linking.
QTEST_MAIN(TestWindowLayout)
#include "test_window_layout.moc"
