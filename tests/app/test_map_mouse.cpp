// The mouse on the map view in the window, driven through the viewport's events: the cursor tile
// in the status bar and the repaints a move causes, dragging a house and dropping it, Escape,
// the double click that edits, the map's popup menu and its items, the minimap, edge scrolling
// with the scroll timer, the cursor following the pointer through every scroll and leaving with
// it, a drop after edge scrolling, Ctrl + click cycling, "Auto Center on Selected", the Village
// palette with placing and its outline (shown only over the map, gone with the page), the cursor
// text cleared by a new mission or map, Browse, the panel width, the cursor panel's width in every
// language and the repaints of clicks, tree choices and display toggles (the screen shows a whole
// repaint). A house being dragged over the demo village is saved as map_mouse_drag.png, the
// screen after a drag called off as map_mouse_drag_escaped.png and
// map_mouse_drag_right_pressed.png, the Village page as map_mouse_palette.png, the open popup as
// map_mouse_popup.png, the status bar with the largest cursor as
// map_mouse_cursor_panel_<language>.png, a house's outline over the map as
// map_mouse_outline_over_the_map.png, the window after leaving the Village page as
// map_mouse_outline_gone.png and after New as map_mouse_cursor_text_cleared.png in the test's
// working directory for a person to look at.

#include "Control.h"
#include "EnglishTexts.h"
#include "ExampleGame.h"
#include "MapTestKit.h"
#include "ShellHarness.h"

#include "ClickableLabel.h"
#include "MapOptions.h"
#include "MinimapView.h"
#include "MissionTreeModel.h"
#include "StatusPanels.h"
#include "art/WindowPictures.h"
#include "i18n/Strings.h"
#include "map/MapMouse.h"
#include "map/MapPictures.h"
#include "map/MapRenderer.h"
#include "map/MapScroll.h"
#include "map/MapTables.h"
#include "map/MissionGrid.h"
#include "map/MissionMap.h"
#include "map/Placing.h"
#include "map/TileQueries.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "platform/GamePath.h"
#include "script/Codec.h"
#include "script/Loader.h"
#include "script/Writer.h"
#include "settings/IniFile.h"
#include "vocabulary/Types.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QWheelEvent>
#include <QtTest>

#include <optional>

using namespace ulv;
using namespace ulv::test;
using namespace Qt::StringLiterals;

namespace {

QString ExamplesDir() {
    return QDir(qEnvironmentVariable("ULV_FIXTURES")).absoluteFilePath(u"../../examples"_s);
}

QString Setting(const TShellHarness& shell, const QString& section, const QString& key) {
    const std::optional<TIniFile> ini = TIniFile::ReadFile(shell.SettingsFile());
    return ini ? ini->ReadString(section, key, u"<missing>"_s) : u"<no file>"_s;
}

} // namespace

class TestAppMapMouse : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void cursorFollowsTheMouse();
    void dragAndDropAHouse();
    void escapeEndsADragWithoutMoving();
    void cancelledDragLeavesTheMapAsPainted_data();
    void cancelledDragLeavesTheMapAsPainted();
    void doubleClickEditsTheObjectUnderTheCursor();
    void rightPressShowsThePopupOnlyOnObjects();
    void popupPropertiesEditsAndDeleteRemoves();
    void cycleOnlyWithSeveralObjects();
    void teamNodeIsNeverOfferedForDeleting();
    void minimapPressAndDragScroll();
    void edgeScrollingRunsTheTimer();
    void dropAfterEdgeScrollingLandsUnderThePointer();
    void cursorFollowsEveryScroll_data();
    void cursorFollowsEveryScroll();
    void cursorLeavesWithThePointer_data();
    void cursorLeavesWithThePointer();
    void ctrlClickCyclesOnFromTheSelection();
    void autoCentre_data();
    void autoCentre();
    void cursorPanelFitsInEveryLanguage_data();
    void cursorPanelFitsInEveryLanguage();
    void scrollSpeedAndAutoCentreAreSaved();
    void palettePlacesOncePerPress();
    void placingsAndDeletesSaveWhatABuildSaves();
    void newMissionTakesThePaletteChoice();
    void placingOutlineOnlyOverTheMap_data();
    void placingOutlineOnlyOverTheMap();
    void paletteChoiceRepaintsLikeAMapChange();
    void cursorTextGoesWithTheMap_data();
    void cursorTextGoesWithTheMap();
    void browseStartsInTheShownMapsFolder();
    void panelWidthNarrowsTheMap();
    void clicksRepaintWhatChanged_data();
    void clicksRepaintWhatChanged();
    void mapEditIsOneNotification_data();
    void mapEditIsOneNotification();

  private:
    void OpenDemo(const QString& name = u"demo_village"_s);
    // Opens the demo village with File > Load, as a person does, or makes a new mission on a
    // map below the game directory with File > New; then lets the window do what the command
    // left for later.
    void LoadDemoFile();
    void NewMissionOn(const QString& map);
    // Loads a mission script straight into the window's mission and the map it names.
    void OpenScript(const QString& script);
    // The tile under a point of the viewport.
    QPoint TileUnder(QPoint inView) const;
    TfrmUlvEd& Window() const { return *shell_->Window; }
    QWidget* Viewport() const { return Control<TMapView>(Window(), "sbMap")->viewport(); }
    TMissionData& Mission() const { return Window().Mission(); }
    // The middle of tile (x, y) in the viewport.
    QPoint At(int x, int y) const;
    void CentreOn(int x, int y);
    // A mouse move with no button held goes through the window like a real one; with a button
    // held it goes straight to the viewport.
    void MoveTo(int x, int y) { QTest::mouseMove(Viewport(), At(x, y)); }
    TGenericMissionObject* FindHouse(int building) const;
    TGenericMissionObject* FindUnitAt(int x, int y) const;
    // A tile near the demo village on which no object lies.
    QPoint EmptyTile() const;
    // A tile of the house's footprint in the grid.
    QPoint FootprintTile(const TGenericMissionObject& house) const;
    // The part of the view that the screen holds, as the repaints left it, compared with what
    // the core paints there; with a name, the screen's part is saved as <name>.png too.
    void VerifyScreenShowsTheMap(const QString& png = QString()) const;
    // The same, the map painted without any placing outline.
    void VerifyScreenShowsNoOutline() const;
    void ShowVillagePage();
    // A right press on tile (x, y); true when it popped up the map's menu.
    bool RightPress(int x, int y);
    // Closes the map's menu; the right button's release went to it.
    void ClosePopup();

    std::unique_ptr<TShellHarness> shell_;
};

void TestAppMapMouse::init() {
    shell_ = std::make_unique<TShellHarness>();
    shell_->WriteSettings(TShellHarness::SettingsText(ExamplesDir() + u"/game"_s));
    QVERIFY(shell_->Start());
    Window().resize(1000, 700);
    QVERIFY(QTest::qWaitForWindowExposed(&Window()));
    // The pointer starts off the map: a move to where an earlier window left it would not count
    // as a move.
    QTest::mouseMove(Control<TStatusPanels>(Window(), "stbGUI"), QPoint(5, 5));
}

void TestAppMapMouse::cleanup() {
    if (shell_) {
        if (Control<QMenu>(Window(), "pmMap")->isVisible())
            ClosePopup();
        ULV_VERIFY_PROMPTS(shell_->Prompts);
    }
    shell_.reset();
}

void TestAppMapMouse::OpenDemo(const QString& name) {
    TfrmUlvEd& window = Window();
    const TLoadResult result =
        LoadMission(window.Mission(), ExamplesDir() + u"/missions/"_s + name + u".dat"_s,
                    TMissionFileKind::Encoded);
    QVERIFY(result.Ok());
    // As after opening a document: the left panel's pages are usable.
    Control<QTabWidget>(window, "pcMapItems")->setEnabled(true);
    const TTreeNode* mapNode = window.Mission().FindNode(u"Map File"_s);
    QVERIFY(mapNode && mapNode->Data());
    const std::optional<QString> map = ResolveGamePath(window.UlvDir(), mapNode->Data()->MapFile);
    QVERIFY(map);
    Control<QLineEdit>(window, "tsGUI/edtMapFile")->setText(*map);
    Control<QPushButton>(window, "btnLoadMap")->click();
    QCOMPARE(window.GameMap().FileName, *map);
    window.Document().MarkSaved();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void TestAppMapMouse::OpenScript(const QString& script) {
    TfrmUlvEd& window = Window();
    QVERIFY(LoadMission(window.Mission(), script, TMissionFileKind::Text).Ok());
    Control<QTabWidget>(window, "pcMapItems")->setEnabled(true);
    const TTreeNode* mapNode = window.Mission().FindNode(u"Map File"_s);
    QVERIFY(mapNode && mapNode->Data());
    const std::optional<QString> map = ResolveGamePath(window.UlvDir(), mapNode->Data()->MapFile);
    QVERIFY(map);
    Control<QLineEdit>(window, "tsGUI/edtMapFile")->setText(*map);
    Control<QPushButton>(window, "btnLoadMap")->click();
    QCOMPARE(window.GameMap().FileName, *map);
    window.Document().MarkSaved();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

QPoint TestAppMapMouse::TileUnder(QPoint inView) const {
    const QPoint pixel = inView + Control<TMapView>(Window(), "sbMap")->ScrollPosition();
    return {pixel.x() / TileSize, pixel.y() / TileSize};
}

QPoint TestAppMapMouse::At(int x, int y) const {
    return QPoint(x * TileSize + TileSize / 2, y * TileSize + TileSize / 2) -
           Control<TMapView>(Window(), "sbMap")->ScrollPosition();
}

void TestAppMapMouse::CentreOn(int x, int y) {
    TMapView& view = *Control<TMapView>(Window(), "sbMap");
    const QSize size = view.viewport()->size();
    view.SetScrollPosition(QPoint(x * TileSize, y * TileSize) -
                           QPoint(size.width() / 2, size.height() / 2));
}

TGenericMissionObject* TestAppMapMouse::FindHouse(int building) const {
    const TMissionTree& tree = Window().Tree();
    for (int i = 0; i < tree.Count(); ++i) {
        TGenericMissionObject* object = tree.Item(i)->Data();
        if (object && object->Kind == uvoBuilding && object->BuildingType == building)
            return object;
    }
    return nullptr;
}

TGenericMissionObject* TestAppMapMouse::FindUnitAt(int x, int y) const {
    const TMissionTree& tree = Window().Tree();
    for (int i = 0; i < tree.Count(); ++i) {
        TGenericMissionObject* object = tree.Item(i)->Data();
        if (object && object->Kind == uvoUnit && object->X == x && object->Y == y)
            return object;
    }
    return nullptr;
}

QPoint TestAppMapMouse::EmptyTile() const {
    const TGenericMissionObject* store = FindHouse(uvbStorehouse);
    for (int y = store->Y - 6; y < store->Y + 6; ++y)
        for (int x = store->X - 12; x < store->X; ++x)
            if (!HasObjectAt(MapOf(Mission()), x, y) && !HasObjectAt(MapOf(Mission()), x + 1, y) &&
                MapOf(Mission()).Grid().Objects(x, y).empty())
                return {x, y};
    return {-1, -1};
}

QPoint TestAppMapMouse::FootprintTile(const TGenericMissionObject& house) const {
    for (int y = house.Y - 3; y <= house.Y + 1; ++y)
        for (int x = house.X - 3; x <= house.X + 1; ++x)
            if (IsObjectOnTile(MapOf(Mission()).Grid(), &house, x, y))
                return {x, y};
    return {-1, -1};
}

void TestAppMapMouse::VerifyScreenShowsTheMap(const QString& png) const {
    QCoreApplication::processEvents();
    TfrmUlvEd& window = Window();
    const QPoint corner = Viewport()->mapTo(&window, QPoint(0, 0));
    const QSize size = Viewport()->size();
    // The screen may be smaller than the window: what it holds of the view.
    const QImage shown =
        window.screen()
            ->grabWindow(window.winId(), corner.x(), corner.y(), size.width(), size.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    QVERIFY(shown.width() > 200 && shown.height() > 200);
    if (!png.isEmpty())
        QVERIFY(shown.save(png + u".png"_s));
    const QRect rect(Control<TMapView>(window, "sbMap")->ScrollPosition(), shown.size());
    QImage painted(rect.size(), QImage::Format_RGB32);
    painted.fill(Qt::magenta);
    QPainter painter(&painted);
    painter.translate(-rect.topLeft());
    PaintMap(painter, rect, window.GameMap(), &MapOf(Mission()), MapPictures());
    painter.end();
    QCOMPARE(shown, painted);
}

void TestAppMapMouse::VerifyScreenShowsNoOutline() const {
    TMissionGrid& grid = MapOf(Mission()).Grid();
    const TPlacingMode mode = grid.PlacingMode;
    const bool visible = grid.PlacingImage.Visible;
    grid.PlacingMode = plNone;
    grid.PlacingImage.Visible = false;
    VerifyScreenShowsTheMap();
    grid.PlacingMode = mode;
    grid.PlacingImage.Visible = visible;
}

void TestAppMapMouse::LoadDemoFile() {
    shell_->Prompts.ExpectOpenFileName(ExamplesDir() + u"/missions/demo_village.dat"_s);
    Control<QAction>(Window(), "mmiLoad")->trigger();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QCoreApplication::processEvents();
}

void TestAppMapMouse::NewMissionOn(const QString& map) {
    shell_->Prompts.ExpectModal([&](QDialog& form) {
        Control<QLineEdit>(form, "edtMapFile")->setText(map);
        Control<QPushButton>(form, "btnOk")->click();
        return form.result();
    });
    Control<QAction>(Window(), "mmiNewFile")->trigger();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QCoreApplication::processEvents();
}

void TestAppMapMouse::ShowVillagePage() {
    Control<QTabWidget>(Window(), "pcMapItems")->setEnabled(true);
    Control<QTabWidget>(Window(), "pcMapItems")
        ->setCurrentWidget(Control<QWidget>(Window(), "tsVillageMap"));
}

bool TestAppMapMouse::RightPress(int x, int y) {
    MoveTo(x, y);
    QTest::mousePress(Viewport(), Qt::RightButton, {}, At(x, y));
    return Control<QMenu>(Window(), "pmMap")->isVisible();
}

void TestAppMapMouse::ClosePopup() {
    if (Control<QMenu>(Window(), "pmMap")->isVisible())
        Control<QMenu>(Window(), "pmMap")->hide();
    // The release, which went to the menu, ends the press in the test's record of held buttons.
    QTest::mouseRelease(Viewport(), Qt::RightButton);
}

// ---- Tests ----------------------------------------------------------------------------------

void TestAppMapMouse::cursorFollowsTheMouse() {
    OpenDemo();
    TfrmUlvEd& window = Window();
    const TMapData& map = window.GameMap();
    CentreOn(30, 40);
    MoveTo(28, 39);
    QCOMPARE(QPoint(map.CursorX, map.CursorY), QPoint(28, 39));
    QCOMPARE(Control<TStatusPanels>(window, "stbGUI")->PanelText(2), u"Cursor X: 28 Y:39"_s);
    // Only the two cursor tiles were repainted, and the screen shows the map as painted now.
    VerifyScreenShowsTheMap();
    MoveTo(29, 41);
    QCOMPARE(Control<TStatusPanels>(window, "stbGUI")->PanelText(2), u"Cursor X: 29 Y:41"_s);
    VerifyScreenShowsTheMap();
    // A move inside the tile keeps it.
    QTest::mouseMove(Viewport(), At(29, 41) + QPoint(15, -15));
    QCOMPARE(QPoint(map.CursorX, map.CursorY), QPoint(29, 41));
}

void TestAppMapMouse::dragAndDropAHouse() {
    OpenDemo();
    TfrmUlvEd& window = Window();
    TMissionData& mission = Mission();
    TGenericMissionObject* store = FindHouse(uvbStorehouse);
    QVERIFY(store);
    const QPoint from(store->X, store->Y);
    const QPoint grab = FootprintTile(*store);
    QVERIFY(grab.x() >= 0);
    SelectNode(MapOf(mission), store->Node);
    CentreOn(grab.x(), grab.y());

    MoveTo(grab.x(), grab.y());
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, At(grab.x(), grab.y()));
    QVERIFY(MapOf(mission).Grid().Dragging);
    QCOMPARE(MapOf(mission).Grid().DragObject, store);
    QTest::mouseMove(Viewport(), At(grab.x() + 1, grab.y()));
    QTest::mouseMove(Viewport(), At(grab.x() + 3, grab.y() + 2));
    // The outline shows where the house lands; the screen follows through the repaints alone.
    const THouseInfo& house = Houses[uvbStorehouse];
    QCOMPARE(MapOf(mission).SelectionImage()->Bounds.topLeft(),
             QPoint((from.x() + 3) * TileSize + house.OutlineX,
                    (from.y() + 2) * TileSize + house.OutlineY));
    VerifyScreenShowsTheMap();
    QVERIFY(GrabPng(window, u"map_mouse_drag"_s));
    qInfo("a house dragged over the demo village: %s",
          qPrintable(QDir::current().filePath(u"map_mouse_drag.png"_s)));
    QCOMPARE(QPoint(store->X, store->Y), from);

    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, At(grab.x() + 3, grab.y() + 2));
    QVERIFY(!MapOf(mission).Grid().Dragging);
    QCOMPARE(QPoint(store->X, store->Y), from + QPoint(3, 2));
    QCOMPARE(MapOf(mission).Selected(), store);
    QVERIFY2(store->Node->Text().contains(u"%1,%2"_s.arg(from.x() + 3).arg(from.y() + 2)),
             qPrintable(store->Node->Text()));
    QVERIFY(!window.Document().State().FileHasSaved());
    QVERIFY(IsObjectOnTile(MapOf(mission).Grid(), store, grab.x() + 3, grab.y() + 2));
    VerifyScreenShowsTheMap();

    // The drop redrew only what the house changed; the file saved is the one saved after the
    // house is moved in the mission as it was and the whole grid is built.
    QString dropped;
    QVERIFY(SaveMission(mission, QString(), TMissionFileKind::Text, &dropped));
    QString before;
    {
        const QPoint now(store->X, store->Y);
        store->X = from.x();
        store->Y = from.y();
        QVERIFY(SaveMission(mission, QString(), TMissionFileKind::Text, &before));
        store->X = now.x();
        store->Y = now.y();
    }
    QVERIFY(before != dropped);
    int index = 0;
    while (window.Tree().Item(index)->Data() != store)
        ++index;
    TTestMission moved;
    QVERIFY(LoadMission(*moved, before, TMissionFileKind::Text).Ok());
    TGenericMissionObject* movedStore = moved->Tree().Item(index)->Data();
    QVERIFY(movedStore && movedStore->Kind == uvoBuilding);
    movedStore->X = from.x() + 3;
    movedStore->Y = from.y() + 2;
    MapOf(*moved).MarkDirty();
    MapOf(*moved).RefreshMap();
    QString built;
    QVERIFY(SaveMission(*moved, QString(), TMissionFileKind::Text, &built));
    QCOMPARE(dropped, built);
}

void TestAppMapMouse::escapeEndsADragWithoutMoving() {
    OpenDemo();
    TfrmUlvEd& window = Window();
    TMissionData& mission = Mission();
    TGenericMissionObject* store = FindHouse(uvbStorehouse);
    QVERIFY(store);
    const QPoint from(store->X, store->Y);
    const QPoint grab = FootprintTile(*store);
    SelectNode(MapOf(mission), store->Node);
    CentreOn(grab.x(), grab.y());
    MoveTo(grab.x(), grab.y());
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, At(grab.x(), grab.y()));
    QTest::mouseMove(Viewport(), At(grab.x() + 4, grab.y()));
    QVERIFY(MapOf(mission).Grid().Dragging);
    // The press gave the view the focus: Escape reaches it.
    QCOMPARE(window.focusWidget(), Control<TMapView>(window, "sbMap"));
    QTest::keyClick(window.focusWidget(), Qt::Key_Escape);
    QVERIFY(!MapOf(mission).Grid().Dragging);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, At(grab.x() + 4, grab.y()));
    QCOMPARE(QPoint(store->X, store->Y), from);
    QVERIFY(window.Document().State().FileHasSaved());
}

void TestAppMapMouse::cancelledDragLeavesTheMapAsPainted_data() {
    // How a drag of the gold mine ends without a drop, three tiles from where it was grabbed.
    QTest::addColumn<QString>("cancel");
    QTest::newRow("Escape") << u"escape"_s;
    QTest::newRow("a right press") << u"right press"_s;
}

void TestAppMapMouse::cancelledDragLeavesTheMapAsPainted() {
    // The drag's repaints moved the outline away from the mine; when it returns, the screen
    // shows the outline back on the mine and none where the drag ended, as a whole repaint does.
    QFETCH(QString, cancel);
    OpenDemo();
    TMissionData& mission = Mission();
    TGenericMissionObject* mine = FindHouse(uvbGoldMine);
    QVERIFY(mine);
    const QPoint from(mine->X, mine->Y);
    const QPoint grab = FootprintTile(*mine);
    QVERIFY(grab.x() >= 0);
    SelectNode(MapOf(mission), mine->Node);
    CentreOn(grab.x(), grab.y());
    MoveTo(grab.x(), grab.y());
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, At(grab.x(), grab.y()));
    QVERIFY(MapOf(mission).Grid().Dragging);
    const QPoint end = grab + QPoint(3, 0);
    for (int step = 1; step <= 3; ++step)
        QTest::mouseMove(Viewport(), At(grab.x() + step, grab.y()));
    VerifyScreenShowsTheMap();

    if (cancel == u"escape") {
        QTest::keyClick(Control<TMapView>(Window(), "sbMap"), Qt::Key_Escape);
    } else {
        QTest::mousePress(Viewport(), Qt::RightButton, {}, At(end.x(), end.y()));
        // A popup on the tile took the right button's release; it goes without a choice.
        if (Control<QMenu>(Window(), "pmMap")->isVisible())
            ClosePopup();
        else
            QTest::mouseRelease(Viewport(), Qt::RightButton, {}, At(end.x(), end.y()));
    }
    QVERIFY(!MapOf(mission).Grid().Dragging);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, At(end.x(), end.y()));
    QCOMPARE(QPoint(mine->X, mine->Y), from);
    QCOMPARE(MapOf(mission).Selected(), mine);
    QCOMPARE(MapOf(mission).SelectionImage()->Bounds.topLeft(),
             QPoint(from.x() * TileSize + Houses[uvbGoldMine].OutlineX,
                    from.y() * TileSize + Houses[uvbGoldMine].OutlineY));
    VerifyScreenShowsTheMap(cancel == u"escape" ? u"map_mouse_drag_escaped"_s
                                                : u"map_mouse_drag_right_pressed"_s);
}

void TestAppMapMouse::doubleClickEditsTheObjectUnderTheCursor() {
    OpenDemo();
    TMissionData& mission = Mission();
    TGenericMissionObject* store = FindHouse(uvbStorehouse);
    QVERIFY(store);
    // The demo's first road, with nothing else on its tile.
    TGenericMissionObject* road = ObjectAt(MapOf(mission), 19, 38);
    QVERIFY(road && road->Kind == uvoRoad);
    QVERIFY(!HasSeveralObjectsAt(MapOf(mission), 19, 38));
    SelectNode(MapOf(mission), store->Node);
    CentreOn(19, 38);
    MoveTo(19, 38);
    // The road's dialog opens with its tile, not the selected house's; Cancel keeps the road.
    QString shown;
    shell_->Prompts.ExpectModal([&](QDialog& form) {
        shown = u"%1 %2,%3"_s.arg(QLatin1StringView(form.metaObject()->className()))
                    .arg(Control<QSpinBox>(form, u"seX"_s)->value())
                    .arg(Control<QSpinBox>(form, u"seY"_s)->value());
        form.reject();
        return form.result();
    });
    // As the window system delivers it: press, release, the second press as the double click,
    // release.
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(19, 38));
    QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, At(19, 38));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, At(19, 38));
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QCOMPARE(shown, u"ulv::TUlvEditXYDlgForm 19,38"_s);
    QCOMPARE(MapOf(mission).Selected(), road);
    QCOMPARE(Window().Tree().Selected(), road->Node);
    QVERIFY(!MapOf(mission).Grid().Dragging);
    QCOMPARE(QPoint(road->X, road->Y), QPoint(19, 38));

    // OK stores what the dialog holds: the road moves a row up and the document is modified.
    Window().Document().MarkSaved();
    shell_->Prompts.ExpectModal([](QDialog& form) {
        Control<QSpinBox>(form, u"seY"_s)->setValue(37);
        return int(mrOK);
    });
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(19, 38));
    QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, At(19, 38));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, At(19, 38));
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QCOMPARE(QPoint(road->X, road->Y), QPoint(19, 37));
    QCOMPARE(MapOf(mission).Selected(), road);
    QVERIFY(!Window().Document().State().FileHasSaved());
}

void TestAppMapMouse::rightPressShowsThePopupOnlyOnObjects() {
    OpenDemo();
    TfrmUlvEd& window = Window();
    const QPoint empty = EmptyTile();
    QVERIFY(empty.x() >= 0);
    CentreOn(empty.x(), empty.y());
    QVERIFY(!RightPress(empty.x(), empty.y()));
    ClosePopup();

    TGenericMissionObject* store = FindHouse(uvbStorehouse);
    CentreOn(store->X, store->Y);
    QVERIFY(RightPress(store->X, store->Y));
    QCOMPARE(MapOf(Mission()).Selected(), store);
    QVERIFY(Control<QAction>(window, "mmiProperties")->isEnabled());
    QVERIFY(Control<QAction>(window, "mmiDelete")->isEnabled());
    // It opens where the button was pressed.
    QCOMPARE(Control<QMenu>(window, "pmMap")->pos(),
             Viewport()->mapToGlobal(At(store->X, store->Y)));
    // The menu did not wait for a choice: the press came back with it open. The window with the
    // menu drawn where it stands is kept for a person to look at.
    QCoreApplication::processEvents();
    QPixmap picture = window.grab();
    QPainter painter(&picture);
    painter.drawPixmap(window.mapFromGlobal(Control<QMenu>(window, "pmMap")->pos()),
                       Control<QMenu>(window, "pmMap")->grab());
    painter.end();
    QVERIFY(picture.save(u"map_mouse_popup.png"_s));
    qInfo("the map's popup: %s", qPrintable(QDir::current().filePath(u"map_mouse_popup.png"_s)));
    ClosePopup();
}

void TestAppMapMouse::popupPropertiesEditsAndDeleteRemoves() {
    OpenDemo();
    TfrmUlvEd& window = Window();
    TGenericMissionObject* store = FindHouse(uvbStorehouse);
    QVERIFY(store);
    const QPoint at(store->X, store->Y);
    CentreOn(at.x(), at.y());

    // Properties opens the house's dialog.
    QVERIFY(RightPress(at.x(), at.y()));
    QString shown;
    shell_->Prompts.ExpectModal([&](QDialog& form) {
        shown = QLatin1StringView(form.metaObject()->className());
        form.reject();
        return form.result();
    });
    Control<QAction>(window, "mmiProperties")->trigger();
    ClosePopup();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QCOMPARE(shown, u"ulv::TUlvEditBuildingForm"_s);
    QCOMPARE(FindHouse(uvbStorehouse), store);

    // Delete removes the house's node without asking; the tree selects its parent.
    window.Document().MarkSaved();
    const TTreeNode* parent = store->Node->Parent();
    const int nodes = window.Tree().Count();
    QVERIFY(RightPress(at.x(), at.y()));
    Control<QAction>(window, "mmiDelete")->trigger();
    ClosePopup();
    QCOMPARE(window.Tree().Count(), nodes - 1);
    for (int i = 0; i < window.Tree().Count(); ++i) {
        const TGenericMissionObject* object = window.Tree().Item(i)->Data();
        QVERIFY(!object || object->Kind != uvoBuilding || QPoint(object->X, object->Y) != at);
    }
    QCOMPARE(window.Tree().Selected(), parent);
    QVERIFY(!window.Document().State().FileHasSaved());
    VerifyScreenShowsTheMap();
}

void TestAppMapMouse::cycleOnlyWithSeveralObjects() {
    OpenDemo();
    TfrmUlvEd& window = Window();
    TMissionData& mission = Mission();
    // A unit standing on a road.
    QVERIFY(HasSeveralObjectsAt(MapOf(mission), 21, 38));
    QVERIFY(!HasSeveralObjectsAt(MapOf(mission), 19, 38));
    CentreOn(20, 38);

    QVERIFY(RightPress(19, 38));
    QVERIFY(!Control<QAction>(window, "mmiCycle")->isEnabled());
    ClosePopup();

    QVERIFY(RightPress(21, 38));
    QVERIFY(Control<QAction>(window, "mmiCycle")->isEnabled());
    TGenericMissionObject* before = MapOf(mission).Selected();
    QVERIFY(before && before->X == 21 && before->Y == 38);
    Control<QAction>(window, "mmiCycle")->trigger();
    ClosePopup();
    QVERIFY(MapOf(mission).Selected() != before);
    QVERIFY(MapOf(mission).Selected() && MapOf(mission).Selected()->X == 21 &&
            MapOf(mission).Selected()->Y == 38);
    QCOMPARE(window.Tree().Selected(), MapOf(mission).Selected()->Node);
}

void TestAppMapMouse::teamNodeIsNeverOfferedForDeleting() {
    OpenDemo();
    TfrmUlvEd& window = Window();
    TMissionData& mission = Mission();
    TGenericMissionObject* unit = FindUnitAt(21, 38);
    QVERIFY(unit && unit->Node);
    TTreeNode* team = mission.FindTeamNode(unit->Player);
    QVERIFY(team);
    const int nodes = window.Tree().Count();
    // The map shows the unit selected while the tree's selected node is its team (selecting the
    // team in the tree shows the team's object on the map: the unit is selected on the map
    // afterwards).
    window.Tree().SetSelected(team);
    MapOf(mission).SetSelected(unit);
    QCOMPARE(MapOf(mission).Selected(), unit);
    QCOMPARE(window.Tree().Selected(), team);
    CentreOn(21, 38);
    QVERIFY(RightPress(21, 38));
    const TTreeNode* target = window.Tree().Selected();
    QVERIFY(target != team);
    QVERIFY(Control<QAction>(window, "mmiDelete")->isEnabled());
    QVERIFY(target && target->Data());
    QCOMPARE(QPoint(target->Data()->X, target->Data()->Y), QPoint(21, 38));
    // Choosing Delete after the tree's selection went back to the team deletes nothing.
    window.Tree().SetSelected(team);
    Control<QAction>(window, "mmiDelete")->trigger();
    ClosePopup();
    QCOMPARE(window.Tree().Selected(), team);
    QCOMPARE(window.Tree().Count(), nodes);
}

void TestAppMapMouse::minimapPressAndDragScroll() {
    OpenDemo();
    TfrmUlvEd& window = Window();
    TMapView& view = *Control<TMapView>(window, "sbMap");
    const QSize size = view.viewport()->size();
    const TMapData& map = window.GameMap();
    QCOMPARE(view.ScrollPosition(), QPoint(0, 0));

    // A press centres the view on the tile.
    QTest::mousePress(Control<TMinimapView>(window, "imMiniMap"), Qt::LeftButton, {},
                      QPoint(30, 40));
    const QPoint centred =
        ClampScroll(map, QPoint(30 * 40 - size.width() / 2, 40 * 40 - size.height() / 2), size);
    QVERIFY(centred != QPoint(0, 0));
    QCOMPARE(view.ScrollPosition(), centred);
    QCOMPARE(Control<TMinimapView>(window, "imMiniMap")->ViewOutline(),
             MinimapViewRect(centred, size));
    // A move with the press held follows it; after the release moves scroll no more.
    QTest::mouseMove(Control<TMinimapView>(window, "imMiniMap"), QPoint(40, 45));
    const QPoint followed =
        ClampScroll(map, QPoint(40 * 40 - size.width() / 2, 45 * 40 - size.height() / 2), size);
    QCOMPARE(view.ScrollPosition(), followed);
    QTest::mouseRelease(Control<TMinimapView>(window, "imMiniMap"), Qt::LeftButton, {},
                        QPoint(40, 45));
    QVERIFY(!window.MapPage().MinimapDragging());
    QTest::mouseMove(Control<TMinimapView>(window, "imMiniMap"), QPoint(10, 10));
    QCOMPARE(view.ScrollPosition(), followed);
    // A press on the last column shows the map's end.
    QTest::mousePress(Control<TMinimapView>(window, "imMiniMap"), Qt::LeftButton, {},
                      QPoint(map.MapX - 1, 10));
    QCOMPARE(view.ScrollPosition().x(), ScrollRange(map, size).x());
    QTest::mouseRelease(Control<TMinimapView>(window, "imMiniMap"), Qt::LeftButton, {},
                        QPoint(map.MapX - 1, 10));
}

void TestAppMapMouse::edgeScrollingRunsTheTimer() {
    OpenDemo();
    TfrmUlvEd& window = Window();
    TMapView& view = *Control<TMapView>(window, "sbMap");
    const TMapData& map = window.GameMap();
    Control<QCheckBox>(window, "cbAutoScroll")->setChecked(true);
    QCOMPARE(Setting(*shell_, u"MapTab"_s, u"AutoScroll"_s), u"1"_s);
    CentreOn(40, 40);
    const QPoint start = view.ScrollPosition();
    const int middle = view.viewport()->height() / 2;

    // 40 pixels from the left edge lies in the auto-scroll band: the timer scrolls left.
    QTest::mouseMove(view.viewport(), QPoint(40, middle));
    QTRY_VERIFY(map.ScrollLeft);
    QVERIFY(Control<QTimer>(window, "tmrScroll")->isActive());
    QTRY_VERIFY(view.ScrollPosition().x() < start.x());
    QCOMPARE(view.ScrollPosition().y(), start.y());
    // The pointer on the left panel stops it.
    QTest::mouseMove(Control<QWidget>(window, "tsTreeView"), QPoint(20, 20));
    QTRY_VERIFY(!map.ScrollRequested());
    QVERIFY(!Control<QTimer>(window, "tmrScroll")->isActive());
    const QPoint stopped = view.ScrollPosition();
    QTest::qWait(60);
    QCOMPARE(view.ScrollPosition(), stopped);

    // Leaving the view for the status bar ends it as well.
    QTest::mouseMove(view.viewport(), QPoint(40, middle));
    QTRY_VERIFY(Control<QTimer>(window, "tmrScroll")->isActive());
    QTest::mouseMove(Control<TStatusPanels>(window, "stbGUI"), QPoint(300, 5));
    QTRY_VERIFY(!map.ScrollRequested());
    QVERIFY(!Control<QTimer>(window, "tmrScroll")->isActive());

    // Back in the band; unticking Auto Scroll ends it too.
    QTest::mouseMove(view.viewport(), QPoint(40, middle));
    QTRY_VERIFY(Control<QTimer>(window, "tmrScroll")->isActive());
    Control<QCheckBox>(window, "cbAutoScroll")->setChecked(false);
    QVERIFY(!map.ScrollRequested());
    QVERIFY(!Control<QTimer>(window, "tmrScroll")->isActive());
    QCOMPARE(Setting(*shell_, u"MapTab"_s, u"AutoScroll"_s), u"0"_s);

    // Without Auto Scroll the band asks for nothing.
    QTest::mouseMove(view.viewport(), QPoint(42, middle + 1));
    const QPoint pointer = view.ScrollPosition() + QPoint(42, middle + 1);
    QTRY_COMPARE(QPoint(map.CursorX, map.CursorY),
                 QPoint(pointer.x() / TileSize, pointer.y() / TileSize));
    QVERIFY(!Control<QTimer>(window, "tmrScroll")->isActive());
}

void TestAppMapMouse::dropAfterEdgeScrollingLandsUnderThePointer() {
    OpenDemo();
    TfrmUlvEd& window = Window();
    TMissionData& mission = Mission();
    TMapView& view = *Control<TMapView>(window, "sbMap");
    const TMapData& map = window.GameMap();
    TGenericMissionObject* store = FindHouse(uvbStorehouse);
    QVERIFY(store);
    const QPoint grab = FootprintTile(*store);
    const QPoint offset = QPoint(store->X, store->Y) - grab;
    SelectNode(MapOf(mission), store->Node);
    CentreOn(grab.x(), grab.y());
    MoveTo(grab.x(), grab.y());
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, At(grab.x(), grab.y()));
    QVERIFY(MapOf(mission).Grid().Dragging);

    // Into the band at the right edge; the pointer holds still there while the map scrolls by two
    // tiles and more.
    const QPoint band(Viewport()->width() - 15, At(grab.x(), grab.y()).y());
    QTest::mouseMove(Viewport(), band);
    const int start = view.ScrollPosition().x();
    QTRY_VERIFY(view.ScrollPosition().x() >= start + 2 * TileSize);
    // The cursor tile, its status text and the house's outline are under the pointer.
    const QPoint under = TileUnder(band);
    QCOMPARE(QPoint(map.CursorX, map.CursorY), under);
    QCOMPARE(Control<TStatusPanels>(window, "stbGUI")->PanelText(2), CursorStatusText(map));
    const THouseInfo& house = Houses[uvbStorehouse];
    QCOMPARE(MapOf(mission).SelectionImage()->Bounds.topLeft(),
             (under + offset) * TileSize + QPoint(house.OutlineX, house.OutlineY));
    QCOMPARE(QPoint(store->X, store->Y), grab + offset);

    // Released at the same point: the house lands under the pointer, and the scrolling stops
    // with the drag ("Auto Scroll" is off).
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, band);
    const QPoint dropped = TileUnder(band);
    QVERIFY(dropped.x() >= under.x());
    QCOMPARE(QPoint(map.CursorX, map.CursorY), dropped);
    QCOMPARE(QPoint(store->X, store->Y), dropped + offset);
    QVERIFY(IsObjectOnTile(MapOf(mission).Grid(), store, dropped.x(), dropped.y()));
    QCOMPARE(MapOf(mission).SelectionImage()->Bounds.topLeft(),
             (dropped + offset) * TileSize + QPoint(house.OutlineX, house.OutlineY));
    QVERIFY(!Control<QTimer>(window, "tmrScroll")->isActive());
    const QPoint after = view.ScrollPosition();
    QTest::qWait(80);
    QCOMPARE(view.ScrollPosition(), after);
    VerifyScreenShowsTheMap();
}

void TestAppMapMouse::cursorFollowsEveryScroll_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("scroll timer") << u"timer"_s;
    QTest::newRow("wheel") << u"wheel"_s;
    QTest::newRow("arrow keys") << u"keys"_s;
    QTest::newRow("centring") << u"centre"_s;
}

void TestAppMapMouse::cursorFollowsEveryScroll() {
    QFETCH(QString, how);
    OpenDemo();
    TfrmUlvEd& window = Window();
    TMapView& view = *Control<TMapView>(window, "sbMap");
    const TMapData& map = window.GameMap();
    CentreOn(50, 50);
    QPoint spot(200, 150);
    if (how == u"timer") {
        // In the auto-scroll band at the left edge.
        Control<QCheckBox>(window, "cbAutoScroll")->setChecked(true);
        spot.setX(40);
    }
    QTest::mouseMove(Viewport(), spot);
    QCOMPARE(QPoint(map.CursorX, map.CursorY), TileUnder(spot));
    const QPoint before = view.ScrollPosition();

    if (how == u"timer") {
        QTRY_VERIFY(view.ScrollPosition().x() <= before.x() - 2 * TileSize);
        Control<QCheckBox>(window, "cbAutoScroll")->setChecked(false);
    } else if (how == u"wheel") {
        QWheelEvent wheel(spot, Viewport()->mapToGlobal(spot), QPoint(), QPoint(0, -240),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Viewport(), &wheel);
    } else if (how == u"keys") {
        view.setFocus();
        QTest::keyClick(&view, Qt::Key_Right);
        QTest::keyClick(&view, Qt::Key_Down);
    } else {
        // The tree's Center Screen on.
        TGenericMissionObject* store = FindHouse(uvbStorehouse);
        SelectNode(MapOf(Mission()), store->Node);
        Control<QAction>(window, "MenuItem8")->trigger();
    }
    QVERIFY(view.ScrollPosition() != before);
    QCOMPARE(QPoint(map.CursorX, map.CursorY), TileUnder(spot));
    QCOMPARE(Control<TStatusPanels>(window, "stbGUI")->PanelText(2), CursorStatusText(map));
    VerifyScreenShowsTheMap();
}

void TestAppMapMouse::cursorLeavesWithThePointer_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("status bar") << u"stbGUI"_s;
    QTest::newRow("map file row") << u"edtMapFile"_s;
    QTest::newRow("minimap") << u"imMiniMap"_s;
    QTest::newRow("tree") << u"tsTreeView"_s;
}

void TestAppMapMouse::cursorLeavesWithThePointer() {
    QFETCH(QString, where);
    OpenDemo();
    TfrmUlvEd& window = Window();
    const TMapData& map = window.GameMap();
    QWidget* target = window.findChild<QWidget*>(where);
    QVERIFY(target);
    CentreOn(30, 40);
    MoveTo(30, 40);
    QVERIFY(map.CursorShown);
    VerifyScreenShowsTheMap();
    QTest::mouseMove(target, QPoint(target->width() / 2, target->height() / 2));
    QTRY_VERIFY(!map.CursorShown);
    // The highlight has gone from the screen too; the cursor tile is kept.
    VerifyScreenShowsTheMap();
    QCOMPARE(QPoint(map.CursorX, map.CursorY), QPoint(30, 40));
    // Back on the same tile, it shows again.
    MoveTo(30, 40);
    QVERIFY(map.CursorShown);
    VerifyScreenShowsTheMap();
}

void TestAppMapMouse::ctrlClickCyclesOnFromTheSelection() {
    // Three objects listed on one tile: two roads and a field.
    OpenScript(u"!SET_MAP \"data\\mission\\sMaps\\valley.map\"\r\n!SET_MAX_PLAYER 1\r\n"
               u"!SET_CURR_PLAYER 0\r\n!SET_HUMAN_PLAYER 0\r\n!ENABLE_PLAYER 0\r\n"
               u"!SET_STREET 10 8\r\n!SET_FIELD 10 8\r\n!SET_STREET 10 8\r\n"_s);
    TfrmUlvEd& window = Window();
    TMissionData& mission = Mission();
    const auto listed = MapOf(mission).Grid().Objects(10, 8);
    const std::vector<const TGenericMissionObject*> objects(listed.begin(), listed.end());
    QCOMPARE(objects.size(), std::size_t(3));
    // Each chosen in the tree, in an order that never starts where the last step ended; the first
    // Ctrl + click steps to the object after the chosen one.
    for (const std::size_t slot : {2, 1, 0}) {
        Control<QTreeView>(window, "TreeView")
            ->setCurrentIndex(window.TreePanel().Model().IndexOf(objects[slot]->Node));
        QCOMPARE(MapOf(mission).Selected(), objects[slot]);
        MoveTo(10, 8);
        QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::ControlModifier, At(10, 8));
        QCOMPARE(MapOf(mission).Selected(), objects[(slot + 1) % objects.size()]);
        QCOMPARE(window.Tree().Selected(), MapOf(mission).Selected()->Node);
    }
    // Nothing moved.
    QVERIFY(window.Document().State().FileHasSaved());
}

void TestAppMapMouse::autoCentre_data() {
    QTest::addColumn<QPoint>("tile");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("ticked");
    for (const bool ticked : {true, false}) {
        for (const char* how : {"tree", "map"}) {
            const QString suffix = u", "_s + QLatin1StringView(how) + (ticked ? u""_s : u", off"_s);
            QTest::newRow(qPrintable(u"near corner"_s + suffix))
                << QPoint(1, 1) << QString::fromLatin1(how) << ticked;
            QTest::newRow(qPrintable(u"middle"_s + suffix))
                << QPoint(64, 60) << QString::fromLatin1(how) << ticked;
            QTest::newRow(qPrintable(u"far corner"_s + suffix))
                << QPoint(124, 124) << QString::fromLatin1(how) << ticked;
        }
    }
}

void TestAppMapMouse::autoCentre() {
    QFETCH(QPoint, tile);
    QFETCH(QString, how);
    QFETCH(bool, ticked);
    // Roads near the top-left corner, in the middle and near the bottom-right corner of a map of
    // 128 x 128 tiles.
    OpenScript(u"!SET_MAP \"data\\mission\\sMaps\\valley.map\"\r\n!SET_MAX_PLAYER 1\r\n"
               u"!SET_CURR_PLAYER 0\r\n!SET_HUMAN_PLAYER 0\r\n!ENABLE_PLAYER 0\r\n"
               u"!SET_STREET 1 1\r\n!SET_STREET 64 60\r\n!SET_STREET 124 124\r\n"_s);
    TfrmUlvEd& window = Window();
    TMissionData& mission = Mission();
    TMapView& view = *Control<TMapView>(window, "sbMap");
    const TMapData& map = window.GameMap();
    Control<QCheckBox>(window, "cbAutoCenter")->setChecked(ticked);
    TGenericMissionObject* road = ObjectAt(MapOf(mission), tile.x(), tile.y());
    QVERIFY(road && road->Kind == uvoRoad && road->Node);

    // Where the road's tile is in the middle of the view, held within the scrollable area.
    const QSize size = Viewport()->size();
    const QPoint range = ScrollRange(map, size);
    const QPoint centred(std::clamp(tile.x() * TileSize - size.width() / 2, 0, range.x()),
                         std::clamp(tile.y() * TileSize - size.height() / 2, 0, range.y()));
    // A start from which the road is in sight, away from the middle.
    QPoint start;
    if (tile.x() < 10)
        start = QPoint(30, 30);
    else if (tile.x() > 100)
        start = range - QPoint(60, 60);
    else
        start = centred - QPoint(size.width() / 2 - 80, size.height() / 2 - 80);
    QVERIFY(start != centred);
    view.SetScrollPosition(start);
    QCOMPARE(view.ScrollPosition(), start);
    const int64_t rebuilds = MapOf(mission).Grid().Rebuilds();

    if (how == u"tree") {
        const QModelIndex row = window.TreePanel().Model().IndexOf(road->Node);
        Control<QTreeView>(window, "TreeView")->scrollTo(row);
        const QRect rect = Control<QTreeView>(window, "TreeView")->visualRect(row);
        QVERIFY(rect.isValid());
        QTest::mouseClick(Control<QTreeView>(window, "TreeView")->viewport(), Qt::LeftButton, {},
                          rect.center());
        QCOMPARE(MapOf(mission).Selected(), road);
        QCOMPARE(view.ScrollPosition(), ticked ? centred : start);
    } else {
        const QPoint at = At(tile.x(), tile.y());
        QVERIFY(Viewport()->rect().contains(at));
        QTest::mouseMove(Viewport(), at);
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(MapOf(mission).Selected(), road);
        if (ticked) {
            // Once the time for a double click has passed.
            QTRY_COMPARE(view.ScrollPosition(), centred);
            // The pointer stayed where it was; the cursor is on the tile under it now.
            QCOMPARE(QPoint(map.CursorX, map.CursorY), TileUnder(at));
        } else {
            QTest::qWait(QApplication::doubleClickInterval() + 100);
            QCOMPARE(view.ScrollPosition(), start);
        }
    }
    QCOMPARE(QPoint(road->X, road->Y), tile);
    QCOMPARE(window.Tree().Selected(), road->Node);
    // Selecting moved the selection marker; the grid was not rebuilt.
    QCOMPARE(MapOf(mission).Grid().Rebuilds(), rebuilds);
    QVERIFY(MapOf(mission).SelectionImage()->Visible);
    QCOMPARE(MapOf(mission).SelectionImage()->Bounds.topLeft(), tile * TileSize);
    QVERIFY(window.Document().State().FileHasSaved());
}

void TestAppMapMouse::cursorPanelFitsInEveryLanguage_data() {
    QTest::addColumn<QString>("language");
    for (const char* code : {"en", "de", "nl", "bs", "pl", "ru"})
        QTest::newRow(code) << QString::fromLatin1(code);
}

void TestAppMapMouse::cursorPanelFitsInEveryLanguage() {
    QFETCH(QString, language);
    const QString catalogs = qEnvironmentVariable("ULV_CATALOG_DIR");
    if (language != u"en" && !QFileInfo::exists(catalogs + u"/ulvedit."_s + language + u".mo"_s))
        QSKIP("the compiled catalogs are not there");
    // A window of its own in the language (its catalog is found in lang/ of the folder it starts
    // in).
    shell_ = std::make_unique<TShellHarness>();
    shell_->WriteSettings(TShellHarness::SettingsText(ExamplesDir() + u"/game"_s, language));
    const QString previous = QDir::currentPath();
    if (language != u"en")
        QVERIFY(QDir::setCurrent(QFileInfo(catalogs).absolutePath()));
    const bool started = shell_->Start();
    QDir::setCurrent(previous);
    const TEnglishOnExit english;
    QVERIFY(started);
    TfrmUlvEd& window = Window();
    window.resize(1000, 700);
    window.showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (language != u"en")
        QVERIFY(Rs(TRs::umain_rswidth) != u"Width"_s);

    // The largest cursor of a map of 220 tiles, as shown and with a blank after "Y:".
    TMapData& map = window.GameMap();
    map.CursorX = 204;
    map.CursorY = 213;
    QLabel* panel = Control<TStatusPanels>(window, "stbGUI")->Panel(2);
    for (const QString& text : {CursorStatusText(map), Rs(TRs::umap_rscursorx) + u": 204 "_s +
                                                           Rs(TRs::umap_rsy) + u": 213"_s}) {
        Control<TStatusPanels>(window, "stbGUI")->SetPanelText(2, text);
        QVERIFY2(
            panel->width() >= panel->sizeHint().width(),
            qPrintable(
                u"%1: %2 < %3"_s.arg(text).arg(panel->width()).arg(panel->sizeHint().width())));
    }
    QVERIFY(GrabPng(*Control<TStatusPanels>(window, "stbGUI"),
                    u"map_mouse_cursor_panel_"_s + language));
}

void TestAppMapMouse::scrollSpeedAndAutoCentreAreSaved() {
    OpenDemo();
    TfrmUlvEd& window = Window();
    TMapView& view = *Control<TMapView>(window, "sbMap");
    TMapData& map = window.GameMap();
    Control<QSpinBox>(window, "seScrollSpeed")->setValue(30);
    QCOMPARE(Setting(*shell_, u"MapTab"_s, u"ScrollSpeed"_s), u"30"_s);
    Control<QCheckBox>(window, "cbAutoCenter")
        ->setChecked(!Control<QCheckBox>(window, "cbAutoCenter")->isChecked());
    QCOMPARE(Setting(*shell_, u"MapTab"_s, u"AutoCenter"_s),
             Control<QCheckBox>(window, "cbAutoCenter")->isChecked() ? u"1"_s : u"0"_s);

    // A tick of the scroll timer moves by the scroll speed.
    CentreOn(40, 40);
    const QPoint start = view.ScrollPosition();
    map.ScrollRight = true;
    map.ScrollTimerEnabled = true;
    view.ScrollTimerTick();
    QCOMPARE(view.ScrollPosition(), start + QPoint(30, 0));
    ClearScrollRequests(map);
    view.UpdateScrollTimer();
    QVERIFY(!Control<QTimer>(window, "tmrScroll")->isActive());
}

void TestAppMapMouse::palettePlacesOncePerPress() {
    OpenDemo();
    TfrmUlvEd& window = Window();
    TMissionData& mission = Mission();
    QCOMPARE(MapOf(mission).Grid().PlacingMode, plNone);
    ShowVillagePage();
    QCOMPARE(MapOf(mission).Grid().PlacingMode, plRoad);
    QCOMPARE(Control<QLabel>(window, "imgPalleteSelection")->pos(),
             Control<TClickableLabel>(window, "imgVPRoad")->pos());
    // The pictures, drawn when the page was first shown, are the palette's own.
    for (const TVillagePictureEntry& entry : VillagePictureEntries()) {
        const TClickableLabel* picture = Control<TClickableLabel>(window, entry.Name);
        QVERIFY2(picture->pixmap().toImage() ==
                     WindowPicture(picture->objectName())
                         .convertToFormat(picture->pixmap().toImage().format()),
                 qPrintable(picture->objectName()));
    }

    // The school picture: its building, its mode, the frame over it.
    QCOMPARE(QLatin1String(VillagePictureEntries()[4].Name), "imgVPSchool");
    QTest::mouseClick(Control<TClickableLabel>(window, "imgVPSchool"), Qt::LeftButton);
    QCOMPARE(MapOf(mission).Grid().PlacingMode, plBuilding);
    QCOMPARE(MapOf(mission).Grid().PlacingHouseType, uvbSchoolHouse);
    QCOMPARE(Control<QLabel>(window, "imgPalleteSelection")->pos(),
             Control<TClickableLabel>(window, "imgVPSchool")->pos());
    QVERIFY(GrabPng(*Control<QWidget>(window, "pnlLeftTab"), u"map_mouse_palette"_s));
    qInfo("the Village page: %s", qPrintable(QDir::current().filePath(u"map_mouse_palette.png"_s)));

    const QPoint tile = EmptyTile();
    QVERIFY(tile.x() >= 0);
    CentreOn(tile.x(), tile.y());
    MoveTo(tile.x(), tile.y());
    // The preview stands where the house would go.
    QCOMPARE(MapOf(mission).Grid().PlacingImage.Bounds.topLeft(),
             PlacingPreview(plBuilding, uvbSchoolHouse, tile.x(), tile.y()).Pos);
    const int nodes = window.Tree().Count();
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(tile.x(), tile.y()));
    QCOMPARE(window.Tree().Count(), nodes + 1);
    TGenericMissionObject* school = MapOf(mission).Selected();
    QVERIFY(school && school->Kind == uvoBuilding);
    QCOMPARE(school->BuildingType, uvbSchoolHouse);
    QCOMPARE(QPoint(school->X, school->Y), tile + QPoint(Houses[uvbSchoolHouse].EntranceX, 0));
    QVERIFY(!window.Document().State().FileHasSaved());
    // Back on the road, the frame with it; the click after the press placed nothing more.
    QCOMPARE(MapOf(mission).Grid().PlacingMode, plRoad);
    QCOMPARE(Control<QLabel>(window, "imgPalleteSelection")->pos(),
             Control<TClickableLabel>(window, "imgVPRoad")->pos());

    // Another page: no placing mode, and a press places nothing.
    Control<QTabWidget>(window, "pcMapItems")
        ->setCurrentWidget(Control<QWidget>(window, "tsOptions"));
    QCOMPARE(MapOf(mission).Grid().PlacingMode, plNone);
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(tile.x() - 1, tile.y()));
    QCOMPARE(window.Tree().Count(), nodes + 1);
}

void TestAppMapMouse::placingsAndDeletesSaveWhatABuildSaves() {
    // Two roads side by side, a school and a field placed with the Village page's palette, then
    // the first road deleted with its delete: each redrawn in place. The file saved is the one
    // saved after the same clicks with the grid built from the tree before each.
    const auto edit = [&](bool build) -> QString {
        OpenDemo();
        TfrmUlvEd& window = Window();
        TMissionData& mission = Mission();
        ShowVillagePage();
        const QPoint tile = EmptyTile();
        if (tile.x() < 0)
            return QString();
        CentreOn(tile.x(), tile.y());
        const TMissionGrid& grid = MapOf(mission).Grid();
        const int64_t builds = grid.TreeBuilds();
        const int64_t updates = grid.Updates();
        const int nodes = window.Tree().Count();
        const auto click = [&](const char* picture, QPoint at) {
            QTest::mouseClick(Control<TClickableLabel>(window, picture), Qt::LeftButton);
            MoveTo(at.x(), at.y());
            if (build)
                MapOf(mission).MarkDirty();
            QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(at.x(), at.y()));
        };
        click("imgVPRoad", tile);
        click("imgVPRoad", tile + QPoint(1, 0));
        click("imgVPSchool", tile + QPoint(3, 3));
        click("imgVPPloughfield", tile + QPoint(0, 1));
        click("imgVPDelete", tile);
        if (window.Tree().Count() != nodes + 3)
            return u"nodes: %1 of %2"_s.arg(window.Tree().Count()).arg(nodes + 3);
        if (build ? grid.TreeBuilds() != builds + 5
                  : grid.TreeBuilds() != builds || grid.Updates() != updates + 5)
            return u"builds: %1, updates: %2"_s.arg(grid.TreeBuilds() - builds)
                .arg(grid.Updates() - updates);
        VerifyScreenShowsTheMap();
        if (!build && !GrabPng(window, u"map_mouse_placed"_s))
            return QString();
        QString text;
        if (!SaveMission(mission, QString(), TMissionFileKind::Text, &text))
            return QString();
        return text;
    };
    const QString placed = edit(false);
    QVERIFY2(placed.size() > 100, qPrintable(placed));
    qInfo("roads, a school and a field placed: %s",
          qPrintable(QDir::current().filePath(u"map_mouse_placed.png"_s)));
    // A window of its own for the same clicks.
    cleanup();
    init();
    const QString built = edit(true);
    QCOMPARE(placed, built);
}

void TestAppMapMouse::newMissionTakesThePaletteChoice() {
    OpenDemo();
    TfrmUlvEd& window = Window();
    ShowVillagePage();
    QTest::mouseClick(Control<TClickableLabel>(window, "imgVPDelete"), Qt::LeftButton); // delete
    QCOMPARE(MapOf(Mission()).Grid().PlacingMode, plDelete);

    TMissionTree tree;
    {
        TMissionData fresh(tree);
        QCOMPARE(MapOf(fresh).Grid().PlacingMode, plNone);
        window.MapPage().AttachMission(MapOf(fresh));
        QCOMPARE(MapOf(fresh).Grid().PlacingMode, plDelete);
        window.MapPage().AttachMission(window.Document().MissionMap());
        MapOf(fresh).SetHooks(nullptr);
    }
    // Not on the Village page: the new mission keeps none.
    Control<QTabWidget>(window, "pcMapItems")
        ->setCurrentWidget(Control<QWidget>(window, "tsTreeView"));
    TMissionData other(tree);
    window.MapPage().AttachMission(MapOf(other));
    QCOMPARE(MapOf(other).Grid().PlacingMode, plNone);
    window.MapPage().AttachMission(window.Document().MissionMap());
    MapOf(other).SetHooks(nullptr);
}

void TestAppMapMouse::placingOutlineOnlyOverTheMap_data() {
    QTest::addColumn<bool>("newMission"); // File > New rather than File > Load
    QTest::newRow("after an open") << false;
    QTest::newRow("after New") << true;
}

// The outline of the house to be placed shows only while its mode is chosen and the pointer is
// over the map: not where the cursor of the mission shown before stood, and not after the
// Village page has gone, also where the view only scrolls what it showed.
void TestAppMapMouse::placingOutlineOnlyOverTheMap() {
    QFETCH(bool, newMission);
    TfrmUlvEd& window = Window();
    const TMapData& map = window.GameMap();
    LoadDemoFile();
    ShowVillagePage();
    MoveTo(10, 10);
    QVERIFY(map.CursorShown);
    QTest::mouseMove(Control<TStatusPanels>(window, "stbGUI"), QPoint(5, 5));
    if (newMission)
        NewMissionOn(u"data\\mission\\sMaps\\valley.map"_s);
    else
        LoadDemoFile();
    QTabWidget* pages = Control<QTabWidget>(window, "pcMapItems");
    QCOMPARE(pages->currentWidget(), Control<QWidget>(window, "tsVillageMap"));
    const TMissionGrid& grid = MapOf(Mission()).Grid();

    // Chosen on the palette: no outline until the pointer comes to the map.
    QTest::mouseClick(Control<TClickableLabel>(window, "imgVPStorehouse"), Qt::LeftButton);
    QCOMPARE(grid.PlacingMode, plBuilding);
    QCOMPARE(grid.PlacingHouseType, int32_t(uvbStorehouse));
    QVERIFY(!map.CursorShown);
    QVERIFY(!PlacingPreviewShown(grid, map));
    VerifyScreenShowsNoOutline();
    MoveTo(8, 7);
    QVERIFY(PlacingPreviewShown(grid, map));
    QCOMPARE(grid.PlacingImage.Bounds.topLeft(),
             PlacingPreview(plBuilding, uvbStorehouse, 8, 7).Pos);
    VerifyScreenShowsTheMap(u"map_mouse_outline_over_the_map"_s);

    // Another page: the outline goes from the state and from the screen, also after a scroll.
    QTabBar* tabs = pages->tabBar();
    const QPoint treeTab =
        tabs->tabRect(pages->indexOf(Control<QWidget>(window, "tsTreeView"))).center();
    QTest::mouseMove(tabs, treeTab);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, treeTab);
    QCOMPARE(pages->currentWidget(), Control<QWidget>(window, "tsTreeView"));
    QCOMPARE(grid.PlacingMode, plNone);
    QVERIFY(!PlacingPreviewShown(grid, map));
    VerifyScreenShowsNoOutline();
    if (QTest::currentTestFailed())
        QVERIFY(GrabPng(window, u"map_mouse_outline_stale"_s));
    Control<TMapView>(window, "sbMap")->SetScrollPosition(QPoint(40, 80));
    VerifyScreenShowsNoOutline();
    // Back over the map: the cursor, no outline, and a click places nothing.
    const int nodes = window.Tree().Count();
    MoveTo(6, 6);
    QVERIFY(map.CursorShown);
    QVERIFY(!PlacingPreviewShown(grid, map));
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(6, 6));
    QCOMPARE(window.Tree().Count(), nodes);
    VerifyScreenShowsNoOutline();
    QVERIFY(GrabPng(window, u"map_mouse_outline_gone"_s));
}

// The view keeps what it shows in step with a palette choice, so that the next change repaints
// where the outline was: here the pointer leaving the map takes the house's outline away whole.
// A person's click on the palette takes the pointer off the map first; the choice is sent
// straight from the palette picture to find it while the outline is shown.
void TestAppMapMouse::paletteChoiceRepaintsLikeAMapChange() {
    OpenDemo();
    TfrmUlvEd& window = Window();
    ShowVillagePage();
    MoveTo(8, 7);
    const TMissionGrid& grid = MapOf(Mission()).Grid();
    QCOMPARE(grid.PlacingMode, plRoad);
    QVERIFY(PlacingPreviewShown(grid, window.GameMap()));
    emit Control<TClickableLabel>(window, "imgVPStorehouse")->clicked();
    QCOMPARE(grid.PlacingMode, plBuilding);
    VerifyScreenShowsTheMap();
    QTest::mouseMove(Control<TStatusPanels>(window, "stbGUI"), QPoint(5, 5));
    QVERIFY(!PlacingPreviewShown(grid, window.GameMap()));
    VerifyScreenShowsNoOutline();
}

void TestAppMapMouse::cursorTextGoesWithTheMap_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QPoint>("size"); // of the map shown afterwards
    QTest::newRow("New on a smaller map") << u"new"_s << QPoint(48, 40);
    QTest::newRow("an open on the same map") << u"open"_s << QPoint(128, 128);
    QTest::newRow("another map loaded") << u"map"_s << QPoint(96, 96);
}

// The status bar's cursor text names a tile of the map shown: a new mission or map clears it
// until the pointer moves over the map, also back onto the tile it names.
void TestAppMapMouse::cursorTextGoesWithTheMap() {
    QFETCH(QString, change);
    QFETCH(QPoint, size);
    TfrmUlvEd& window = Window();
    const TMapData& map = window.GameMap();
    auto* status = Control<TStatusPanels>(window, "stbGUI");
    // What the panel says before the pointer has been over a map.
    const QString noCursor = status->PanelText(2);
    LoadDemoFile();
    CentreOn(45, 46);
    MoveTo(45, 46);
    QCOMPARE(status->PanelText(2), u"Cursor X: 45 Y:46"_s);
    QTest::mouseMove(status, QPoint(5, 5));
    QCOMPARE(status->PanelText(2), u"Cursor X: 45 Y:46"_s);

    if (change == u"new") {
        NewMissionOn(u"data\\mission\\sMaps\\meadow.map"_s);
    } else if (change == u"open") {
        LoadDemoFile();
    } else {
        const std::optional<QString> crossing =
            ResolveGamePath(window.UlvDir(), u"data\\mission\\sMaps\\crossing.map"_s);
        QVERIFY(crossing);
        Control<QLineEdit>(window, "tsGUI/edtMapFile")->setText(*crossing);
        Control<QPushButton>(window, "btnLoadMap")->click();
    }
    QCOMPARE(QPoint(map.MapX, map.MapY), size);
    QCOMPARE(status->PanelText(2), noCursor);
    QVERIFY(!map.CursorShown);
    if (change == u"new")
        QVERIFY(GrabPng(window, u"map_mouse_cursor_text_cleared"_s));

    // The pointer over the map again: on the tile the text named before where the map has it.
    const QPoint back = map.OnMap(46, 47) ? QPoint(45, 46) : QPoint(20, 20);
    CentreOn(back.x(), back.y());
    MoveTo(back.x(), back.y());
    QVERIFY(map.CursorShown);
    QCOMPARE(status->PanelText(2), u"Cursor X: %1 Y:%2"_s.arg(back.x()).arg(back.y()));
    VerifyScreenShowsTheMap();
}

void TestAppMapMouse::browseStartsInTheShownMapsFolder() {
    TfrmUlvEd& window = Window();
    // No map shown: the game's map folder.
    shell_->Prompts.ExpectOpenFileName(std::nullopt);
    Control<QPushButton>(window, "tsGUI/btnBrowse")->click();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QCOMPARE(
        shell_->Prompts.LastFileRequest->InitialDir,
        QDir::toNativeSeparators(QDir::cleanPath(ExamplesDir() + u"/game/data/mission/sMaps"_s)));

    // A map elsewhere is shown: Browse starts there.
    const QString elsewhere = shell_->Dir.filePath(u"maps"_s);
    QVERIFY(QDir().mkpath(elsewhere));
    const QString small = elsewhere + u"/small.map"_s;
    WriteBytes(small, MapFileBytes(30, 20, [](int, int) { return TMapTile{5, 0, NoMapObject}; }));
    OpenDemo();
    const QString mapName = Mission().FindNode(u"Map File"_s)->Data()->MapFile;
    Control<QLineEdit>(window, "tsGUI/edtMapFile")->setText(small);
    Control<QPushButton>(window, "btnLoadMap")->click();
    QCOMPARE(window.GameMap().FileName, small);

    const QString chosen = ExamplesDir() + u"/game/data/mission/sMaps/crossing.map"_s;
    shell_->Prompts.ExpectOpenFileName(chosen);
    Control<QPushButton>(window, "tsGUI/btnBrowse")->click();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QCOMPARE(shell_->Prompts.LastFileRequest->InitialDir, QDir::toNativeSeparators(elsewhere));
    // The chosen map is shown; the mission still names its own.
    QCOMPARE(window.GameMap().FileName, chosen);
    QCOMPARE(Control<QLineEdit>(window, "tsGUI/edtMapFile")->text(), chosen);
    QCOMPARE(Mission().FindNode(u"Map File"_s)->Data()->MapFile, mapName);
    QVERIFY(window.Document().State().FileHasSaved());
}

void TestAppMapMouse::panelWidthNarrowsTheMap() {
    OpenDemo();
    TfrmUlvEd& window = Window();
    const int before = Viewport()->width();
    QCOMPARE(Control<QWidget>(window, "pnlLeftTab")->width(), 200);
    Control<QSpinBox>(window, "sePanelWidth")->setValue(250);
    QCOMPARE(Control<QWidget>(window, "pnlLeftTab")->width(), 250);
    QCOMPARE(Setting(*shell_, u"MapTab"_s, u"LeftPanelWidth"_s), u"250"_s);
    QTRY_COMPARE(Viewport()->width(), before - 50);
    QCOMPARE(
        Control<TMinimapView>(window, "imMiniMap")->ViewOutline(),
        MinimapViewRect(Control<TMapView>(window, "sbMap")->ScrollPosition(), Viewport()->size()));
}

// Counts the viewport's paint events and the area they cover.
class TPaintCounter : public QObject {
  public:
    explicit TPaintCounter(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    ~TPaintCounter() override { widget_->removeEventFilter(this); }
    QRegion Painted;
    int Paints = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Paint) {
            ++Paints;
            Painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }

  private:
    QWidget* widget_;
};

void TestAppMapMouse::clicksRepaintWhatChanged_data() {
    // Steps, each "<what> <x> <y>" on tiles relative to the storehouse's entrance row:
    // "click" a left click, "ctrl" a Ctrl + click, "tree" the tree's selection of the object
    // listed first on the tile (or none), "toggle" a click on the Buildings display box, "drop"
    // the storehouse dragged to the tile and dropped, "road" a road placed with the Village
    // page's palette, "delete" a press with its delete.
    QTest::addColumn<QStringList>("steps");
    // Whether the last step repaints the whole view (a redraw of the map) or only what changed.
    QTest::addColumn<bool>("wholeView");
    QTest::newRow("a house chosen") << QStringList{u"click 0 0"_s} << false;
    QTest::newRow("the same house again") << QStringList{u"click 0 0"_s, u"click 0 0"_s} << false;
    QTest::newRow("from a house to an empty tile")
        << QStringList{u"click 0 0"_s, u"click empty"_s} << false;
    QTest::newRow("from the tree, then the map")
        << QStringList{u"tree 0 0"_s, u"click empty"_s, u"tree 0 0"_s} << false;
    QTest::newRow("cycled with Ctrl") << QStringList{u"click 0 0"_s, u"ctrl 0 0"_s} << false;
    QTest::newRow("buildings hidden, then a click")
        << QStringList{u"click 0 0"_s, u"toggle"_s, u"click 0 0"_s} << false;
    QTest::newRow("buildings hidden") << QStringList{u"click 0 0"_s, u"toggle"_s} << true;
    // An edit on the map redraws what it changed, and only that is repainted.
    QTest::newRow("a house dropped") << QStringList{u"click 0 0"_s, u"drop 2 1"_s} << false;
    QTest::newRow("a road placed") << QStringList{u"road empty"_s} << false;
    QTest::newRow("a road placed, then deleted")
        << QStringList{u"road empty"_s, u"delete empty"_s} << false;
    QTest::newRow("a road placed beside the house's entrance")
        << QStringList{u"road 0 1"_s} << false;
}

void TestAppMapMouse::clicksRepaintWhatChanged() {
    // After each step the screen, as the repaints left it, shows what a whole repaint shows; a
    // click that redraws nothing repaints only part of the view.
    QFETCH(QStringList, steps);
    QFETCH(bool, wholeView);
    OpenDemo();
    TfrmUlvEd& window = Window();
    TMissionData& mission = Mission();
    TGenericMissionObject* store = FindHouse(uvbStorehouse);
    QVERIFY(store);
    const QPoint house = FootprintTile(*store);
    const QPoint empty = EmptyTile();
    QVERIFY(house.x() >= 0 && empty.x() >= 0);
    CentreOn(house.x(), house.y());
    VerifyScreenShowsTheMap();
    for (const QString& step : steps) {
        const QStringList words = step.split(u' ');
        const QPoint tile = words.value(1) == u"empty"
                                ? empty
                                : house + QPoint(words.value(1).toInt(), words.value(2).toInt());
        // Settled first: what the step repaints is counted on its own.
        QCoreApplication::processEvents();
        TPaintCounter counter(Viewport());
        if (words[0] == u"click" || words[0] == u"ctrl") {
            MoveTo(tile.x(), tile.y());
            QCoreApplication::processEvents();
            counter.Painted = QRegion();
            QTest::mouseClick(Viewport(), Qt::LeftButton,
                              words[0] == u"ctrl" ? Qt::ControlModifier : Qt::NoModifier,
                              At(tile.x(), tile.y()));
        } else if (words[0] == u"tree") {
            const auto listed = MapOf(mission).Grid().Objects(tile.x(), tile.y());
            QVERIFY(!listed.empty());
            Control<QTreeView>(window, "TreeView")
                ->setCurrentIndex(window.TreePanel().Model().IndexOf(listed.front()->Node));
        } else if (words[0] == u"toggle") {
            QCheckBox* box = Control<QCheckBox>(window, "cbBuildings");
            box->setChecked(!box->isChecked());
        } else if (words[0] == u"drop") {
            const QPoint was(store->X, store->Y);
            MoveTo(house.x(), house.y());
            QTest::mousePress(Viewport(), Qt::LeftButton, {}, At(house.x(), house.y()));
            QVERIFY(MapOf(mission).Grid().Dragging);
            QTest::mouseMove(Viewport(), At(tile.x(), tile.y()));
            QCoreApplication::processEvents();
            counter.Painted = QRegion();
            QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, At(tile.x(), tile.y()));
            QCOMPARE(QPoint(store->X, store->Y), was + (tile - house));
        } else if (words[0] == u"road" || words[0] == u"delete") {
            ShowVillagePage();
            QTest::mouseClick(
                Control<TClickableLabel>(window, words[0] == u"road" ? "imgVPRoad" : "imgVPDelete"),
                Qt::LeftButton);
            MoveTo(tile.x(), tile.y());
            QCoreApplication::processEvents();
            counter.Painted = QRegion();
            const int nodes = window.Tree().Count();
            QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(tile.x(), tile.y()));
            QCOMPARE(window.Tree().Count(), nodes + (words[0] == u"road" ? 1 : -1));
        } else {
            QFAIL(qPrintable(step));
        }
        QCoreApplication::processEvents();
        VerifyScreenShowsTheMap();
        if (QTest::currentTestFailed())
            return;
        if (&step == &steps.back()) {
            const QRegion view(Viewport()->rect());
            QVERIFY2(counter.Paints > 0 || !wholeView, qPrintable(step));
            QCOMPARE(view.subtracted(counter.Painted).isEmpty(), wholeView);
        }
    }
}

namespace {

// Counts the document's notifications and gathers what they told.
class TNotificationCounter final : public TDocumentListener {
  public:
    explicit TNotificationCounter(TMissionDocument& document) : document_(document) {
        document_.AddListener(this);
    }
    ~TNotificationCounter() override { document_.RemoveListener(this); }
    TNotificationCounter(const TNotificationCounter&) = delete;
    TNotificationCounter& operator=(const TNotificationCounter&) = delete;
    void DocumentChanged(TDocumentChanges what) override {
        ++Count;
        Told |= what;
    }
    int Count = 0;
    TDocumentChanges Told = 0;

  private:
    TMissionDocument& document_;
};

} // namespace

void TestAppMapMouse::mapEditIsOneNotification_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<unsigned>("told");
    // The release of a drop moves the house (its node's text follows) and marks the document.
    QTest::newRow("drop a house") << u"drop"_s << unsigned(dcTree | dcMapObjects | dcModified);
    // A press on the Village page adds the road's node, selects it and marks the document.
    QTest::newRow("place a road") << u"place"_s
                                  << unsigned(dcTree | dcSelection | dcMapObjects | dcModified);
}

// An edit made on the map with the mouse is one change of the document: its listeners hear of it
// once, with everything it changed.
void TestAppMapMouse::mapEditIsOneNotification() {
    QFETCH(QString, edit);
    QFETCH(unsigned, told);
    OpenDemo();
    TfrmUlvEd& window = Window();
    TMissionData& mission = Mission();
    std::optional<TNotificationCounter> counter;
    if (edit == u"drop") {
        TGenericMissionObject* store = FindHouse(uvbStorehouse);
        QVERIFY(store);
        const QPoint grab = FootprintTile(*store);
        QVERIFY(grab.x() >= 0);
        CentreOn(grab.x(), grab.y());
        MoveTo(grab.x(), grab.y());
        QTest::mousePress(Viewport(), Qt::LeftButton, {}, At(grab.x(), grab.y()));
        QCOMPARE(MapOf(mission).Grid().DragObject, store);
        QTest::mouseMove(Viewport(), At(grab.x() + 2, grab.y() + 1));
        counter.emplace(window.Document());
        QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, At(grab.x() + 2, grab.y() + 1));
        QCOMPARE(MapOf(mission).Selected(), store);
    } else {
        ShowVillagePage();
        QCOMPARE(MapOf(mission).Grid().PlacingMode, plRoad);
        const QPoint tile = EmptyTile();
        QVERIFY(tile.x() >= 0);
        CentreOn(tile.x(), tile.y());
        MoveTo(tile.x(), tile.y());
        const int nodes = window.Tree().Count();
        counter.emplace(window.Document());
        QTest::mousePress(Viewport(), Qt::LeftButton, {}, At(tile.x(), tile.y()));
        QCOMPARE(window.Tree().Count(), nodes + 1);
        QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, At(tile.x(), tile.y()));
    }
    QCOMPARE(counter->Count, 1);
    QCOMPARE(counter->Told, TDocumentChanges(told));
    QVERIFY(!window.Document().State().FileHasSaved());
    VerifyScreenShowsTheMap();
}

QTEST_MAIN(TestAppMapMouse)
#include "test_map_mouse.moc"
