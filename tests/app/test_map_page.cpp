// The Map page on its own, with a host in place of the window: the General Options it stores
// and applies, the left panel's width and its expansion over the map, the map giving way to the
// loading display and to a hint, the document's status panels (which follow the page's document
// without a window) and the map popup's Delete, which the page's document runs.

#include "Control.h"
#include "Fakes.h"
#include "MapPage.h"
#include "MapView.h"
#include "MinimapView.h"
#include "ScriptedPrompts.h"
#include "StatusPanels.h"
#include "document/MissionDocument.h"
#include "map/MapData.h"
#include "mission/MissionData.h"
#include "mission/MissionTree.h"
#include "vocabulary/DialogText.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

#include <functional>

using namespace ulv;
using namespace ulv::test;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(TMapTabOptions)

namespace {

// What the window gives the page: prompts that expect nothing, an error sink and a game
// directory.
class TFakeMapPageHost : public TMapPageHost {
  public:
    TFormPrompts& Prompts() override { return prompts_; }
    TErrorSink& ErrorSink() override { return errors_; }
    const QString& UlvDir() const override { return ulvDir_; }

    const QStringList& Errors() const { return errors_.Messages; }
    TScriptedPrompts& ScriptedPrompts() { return prompts_; }

  private:
    TScriptedPrompts prompts_;
    TRecordingErrorSink errors_;
    QString ulvDir_ = u"/no/such/game"_s;
};

// A page with its own tree page, document and host.
struct TPageKit {
    TFakeMapPageHost Host;
    TRecordingErrorSink DocumentErrors;
    TScriptedPrompts DocumentPrompts;
    TMissionDocument Document{&DocumentErrors, nullptr, DocumentPrompts};
    QWidget* TreePage = new QWidget;
    TMapPage Page{Document, Host, *TreePage, QString(), nullptr};

    TPageKit() { TreePage->setObjectName(u"tsTreeView"_s); }
    QWidget& LeftPanel() { return *Control<QWidget>(Page, "pnlLeftTab"); }
};

// The page shown in a tab widget, as the window shows it, counting the layout requests that reach
// the tab widget (which answers one by repainting all of itself).
struct TPageInTabs : TPageKit {
    QTabWidget Pages;

    TPageInTabs() {
        Pages.addTab(&Page, u"Map"_s);
        Pages.resize(900, 600);
        Pages.show();
    }
    ~TPageInTabs() {
        // The page belongs to the kit: out of the tab widget before either goes.
        Pages.removeTab(0);
        Page.setParent(nullptr);
    }
    // A layout request climbs one widget per round of posted events.
    static void Settle() {
        for (int round = 0; round < 12; ++round)
            QCoreApplication::sendPostedEvents();
    }
    // The layout requests the change sends to the tab widget.
    int LayoutRequests(const std::function<void()>& change) {
        struct TLayoutCount : QObject {
            int Requests = 0;
            bool eventFilter(QObject*, QEvent* event) override {
                Requests += event->type() == QEvent::LayoutRequest;
                return false;
            }
        } count;
        Pages.installEventFilter(&count);
        change();
        Settle();
        Pages.removeEventFilter(&count);
        return count.Requests;
    }
};

using TPageAction = std::function<void(TMapPage&)>;

} // namespace

Q_DECLARE_METATYPE(TPageAction)

class TestMapPage : public QObject {
    Q_OBJECT

  private slots:
    // The tree page the window gives is the left panel's first page; the Options and Village
    // pages follow; the captions come with Retranslate.
    void LeftPanelPages() {
        TPageKit kit;
        kit.Page.Retranslate();
        auto* pages = Control<QTabWidget>(kit.Page, "pcMapItems");
        QCOMPARE(pages->count(), 3);
        QCOMPARE(pages->widget(0), kit.TreePage);
        QCOMPARE(pages->widget(1), Control<QWidget>(kit.Page, "tsOptions"));
        QCOMPARE(pages->widget(2), Control<QWidget>(kit.Page, "tsVillageMap"));
        for (int i = 0; i < pages->count(); ++i)
            QVERIFY2(!pages->tabText(i).isEmpty(), qPrintable(QString::number(i)));
        QVERIFY(!Control<QPushButton>(kit.Page, "btnBrowse")->text().isEmpty());
    }

    // A General Option the user changes is reported once, with the new options; the left
    // panel follows the width chosen.
    void UserOptionIsReported_data() {
        QTest::addColumn<TPageAction>("change");
        QTest::addColumn<TMapTabOptions>("expected");
        const TMapTabOptions defaults;
        QTest::newRow("panel width") << TPageAction([](TMapPage& page) {
            Control<QSpinBox>(page, "sePanelWidth")->setValue(260);
        }) << TMapTabOptions{260, defaults.ScrollSpeed, defaults.AutoScroll, defaults.AutoCenter};
        QTest::newRow("scroll speed") << TPageAction([](TMapPage& page) {
            Control<QSpinBox>(page, "seScrollSpeed")->setValue(17);
        }) << TMapTabOptions{defaults.LeftPanelWidth, 17, defaults.AutoScroll, defaults.AutoCenter};
        QTest::newRow("auto scroll")
            << TPageAction(
                   [](TMapPage& page) { Control<QCheckBox>(page, "cbAutoScroll")->click(); })
            << TMapTabOptions{defaults.LeftPanelWidth, defaults.ScrollSpeed, !defaults.AutoScroll,
                              defaults.AutoCenter};
        QTest::newRow("auto center")
            << TPageAction(
                   [](TMapPage& page) { Control<QCheckBox>(page, "cbAutoCenter")->click(); })
            << TMapTabOptions{defaults.LeftPanelWidth, defaults.ScrollSpeed, defaults.AutoScroll,
                              !defaults.AutoCenter};
    }
    void UserOptionIsReported() {
        QFETCH(TPageAction, change);
        QFETCH(TMapTabOptions, expected);
        TPageKit kit;
        QSignalSpy changed(&kit.Page, &TMapPage::OptionsChanged);
        change(kit.Page);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(kit.Page.Options(), expected);
        QCOMPARE(kit.LeftPanel().width(), expected.LeftPanelWidth);
        QVERIFY(kit.Host.Errors().isEmpty());
    }

    // Stored options are applied without a report: the left panel takes their width.
    void AppliedOptionsAreSilent() {
        TPageKit kit;
        QSignalSpy changed(&kit.Page, &TMapPage::OptionsChanged);
        const TMapTabOptions stored{280, 12, true, true};
        kit.Page.ApplyOptions(stored);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(kit.Page.Options(), stored);
        QCOMPARE(kit.LeftPanel().width(), 280);
    }

    // Expanded, the left panel takes the map's room and the minimap gives way; collapsed, it is
    // back at the width of the Options page's choice, with the minimap and the map.
    void LeftPanelExpansion() {
        TPageKit kit;
        kit.Page.resize(900, 600);
        kit.Page.ApplyOptions(TMapTabOptions{240, 8, false, false});
        kit.Page.ShowMap();
        kit.Page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kit.Page));
        auto* minimap = Control<TMinimapView>(kit.Page, "imMiniMap");

        kit.Page.SetLeftPanelExpanded(true);
        QVERIFY(minimap->isHidden());
        QCOMPARE(kit.Page.View().maximumWidth(), 0);
        QVERIFY(kit.LeftPanel().width() > 240);

        kit.Page.SetLeftPanelExpanded(false);
        QVERIFY(!minimap->isHidden());
        QCOMPARE(kit.Page.View().maximumWidth(), QWIDGETSIZE_MAX);
        QCOMPARE(kit.LeftPanel().width(), 240);
    }

    // The map and the left panel give way to the loading display and to the last hint, and
    // come back when the display goes or the hint is closed.
    void MapGivesWayToHintPanel_data() {
        QTest::addColumn<TPageAction>("show");
        QTest::addColumn<TPageAction>("hide");
        QTest::newRow("loading display")
            << TPageAction([](TMapPage& page) { page.SetLoading(true); })
            << TPageAction([](TMapPage& page) { page.SetLoading(false); });
        QTest::newRow("last hint") << TPageAction([](TMapPage& page) { page.ShowLastHint(); })
                                   << TPageAction([](TMapPage& page) {
                                          Control<QPushButton>(page, "btnCloseHint")->click();
                                      });
    }
    void MapGivesWayToHintPanel() {
        QFETCH(TPageAction, show);
        QFETCH(TPageAction, hide);
        TPageKit kit;
        kit.Page.ShowMap();
        show(kit.Page);
        QVERIFY(kit.Page.View().isHidden());
        QVERIFY(kit.LeftPanel().isHidden());
        hide(kit.Page);
        QVERIFY(!kit.Page.View().isHidden());
        QVERIFY(!kit.LeftPanel().isHidden());
        QVERIFY(!kit.Page.HintPanel().HintShown());
        QVERIFY(kit.Host.Errors().isEmpty());
    }

    // The document's texts go to their panels of the status bar; the map's panels keep theirs.
    void DocumentStatusPanels() {
        TPageKit kit;
        auto* status = Control<TStatusPanels>(kit.Page, "stbGUI");
        const QString cursor = status->PanelText(2);
        kit.Page.ShowFileStatus(u"C:\\missions\\one.dat"_s);
        kit.Page.ShowModifiedStatus(u"Modified"_s);
        QCOMPARE(status->PanelText(4), u"C:\\missions\\one.dat"_s);
        QCOMPARE(status->PanelText(3), u"Modified"_s);
        QCOMPARE(status->PanelText(2), cursor);
    }

    // The page hears of its document itself: with no window around it, the status bar follows
    // the document's file name and modified mark.
    void PageListensToItsDocument() {
        TPageKit kit;
        auto* status = Control<TStatusPanels>(kit.Page, "stbGUI");
        kit.Document.SetFileName(u"/missions/"_s, u"one.dat"_s);
        kit.Document.MarkModified();
        QCOMPARE(status->PanelText(4), kit.Document.State().FilePanelText());
        QVERIFY(status->PanelText(4).contains(u"one.dat"_s));
        QCOMPARE(status->PanelText(3), u"Modified"_s);
        kit.Document.MarkSaved();
        QCOMPARE(status->PanelText(3), QString());
        ULV_VERIFY_PROMPTS(kit.DocumentPrompts);
    }

    // The map's requests are operations of the page's document, with no window around the
    // page: the popup's Delete deletes the selected road through the document.
    void MapPopupDeletesThroughTheDocument() {
        DialogText.LoadTexts();
        TPageKit kit;
        kit.Document.New(u"!SET_MAX_PLAYER 1\r\n!SET_CURR_PLAYER 0\r\n!SET_HUMAN_PLAYER 0\r\n"
                         u"!ENABLE_PLAYER 0\r\n!SET_STREET 5 6\r\n"_s);
        kit.Document.MarkSaved();
        TMissionData& mission = kit.Document.Mission();
        TTreeNode* roads = mission.FindNode(u"Roads"_s, mission.FindTeamNode(0));
        QVERIFY(roads && roads->ChildCount() == 1);
        mission.Tree().SetSelected(roads->Child(0));
        TMapPopup popup;
        popup.X = 5;
        popup.Y = 6;
        emit kit.Page.View().PopupRequested(popup, QPoint());
        auto* remove = Control<QAction>(kit.Page, "mmiDelete");
        QVERIFY(remove->isEnabled());
        remove->trigger();
        Control<QMenu>(kit.Page, "pmMap")->hide();
        QCOMPARE(roads->ChildCount(), 0);
        QCOMPARE(mission.Tree().Selected(), roads);
        QVERIFY(!kit.Document.State().FileHasSaved());
        QVERIFY(kit.Host.Errors().isEmpty());
        ULV_VERIFY_PROMPTS(kit.DocumentPrompts);
    }

    // The selection labels show what the map says. A new text lays nothing out again above
    // their row, whatever its size: the tab widget holding the page would repaint all of itself,
    // and the map with it. Each label fits its text, the second beside the first.
    void SelectionTextsLayOutOnlyTheirRow_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        const QString store = u"Selected: Storehouse    Team: 1    X (right): 8 Y (down): 7"_s;
        QTest::newRow("another count")
            << QStringList{store, u"2 items on tile"_s} << QStringList{store, u"5 items on tile"_s};
        QTest::newRow("the same texts")
            << QStringList{store, u"2 items on tile"_s} << QStringList{store, u"2 items on tile"_s};
        QTest::newRow("an object selected")
            << QStringList{u"Selected: None"_s, u"0 items on tile"_s}
            << QStringList{store, u"2 items on tile"_s};
        QTest::newRow("the selection gone")
            << QStringList{store, u"12 items on tile"_s}
            << QStringList{u"Selected: None"_s, u"0 items on tile"_s};
    }
    void SelectionTextsLayOutOnlyTheirRow() {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        TPageInTabs kit;
        QVERIFY(QTest::qWaitForWindowExposed(&kit.Pages));
        auto* view = Control<TMapView>(kit.Page, "sbMap");
        emit view->SelectionLabelsChanged(before[0], before[1]);
        TPageInTabs::Settle();

        QCOMPARE(kit.LayoutRequests([&] { emit view->SelectionLabelsChanged(after[0], after[1]); }),
                 0);
        const QStringList labels{u"lblSelected"_s, u"lblNumObjectsOnSqaure"_s};
        int right = 0;
        for (int i = 0; i < labels.size(); ++i) {
            auto* label = kit.Page.findChild<QLabel*>(labels[i]);
            QVERIFY(label);
            QCOMPARE(label->text(), after[i]);
            QCOMPARE(label->size(), label->sizeHint());
            QVERIFY2(label->x() > right, qPrintable(labels[i]));
            right = label->geometry().right();
        }
    }

    // The cursor's place shown in the status bar, as the pointer moves over the map: its panel
    // takes any new text without a layout request reaching the tab widget around the page, which
    // would repaint all of itself.
    void CursorTextLaysNothingOut_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("a longer text") << u"Cursor X: 1 Y:2"_s << u"Cursor X: 219 Y:219"_s;
        QTest::newRow("the pointer gone") << u"Cursor X: 38 Y:44"_s << QString();
        QTest::newRow("the pointer back") << QString() << u"Cursor X: 38 Y:44"_s;
    }
    void CursorTextLaysNothingOut() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        TPageInTabs kit;
        QVERIFY(QTest::qWaitForWindowExposed(&kit.Pages));
        auto* view = Control<TMapView>(kit.Page, "sbMap");
        auto* panel = Control<QLabel>(kit.Page, "stbGUIPanel2");
        emit view->CursorTextChanged(before);
        TPageInTabs::Settle();
        const QRect placed = panel->geometry();

        QCOMPARE(kit.LayoutRequests([&] { emit view->CursorTextChanged(after); }), 0);
        QVERIFY(!panel->text().isEmpty());
        QCOMPARE(panel->geometry(), placed);
        // The text fits the panel's height.
        QVERIFY(panel->contentsRect().height() >= panel->fontMetrics().height());
    }

    // The map file row names a map that is not there: Load Map says so, and no map is loaded.
    void MissingMapFileIsSaid() {
        TPageKit kit;
        kit.Host.ScriptedPrompts().ExpectMessageDlg(mrOK).Containing(u"nothere.map"_s);
        auto* name = Control<QLineEdit>(kit.Page, "edtMapFile");
        name->setText(u"/no/such/folder/nothere.map"_s);
        QTest::keyClick(name, Qt::Key_Return);
        ULV_VERIFY_PROMPTS(kit.Host.ScriptedPrompts());
        QVERIFY(kit.Document.GameMap().FileName.isEmpty());
    }
};

QTEST_MAIN(TestMapPage)
#include "test_map_page.moc"
