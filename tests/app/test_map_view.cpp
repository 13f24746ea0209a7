// The map view in the window: the demo mission on its map, painted through the view at its
// scroll position (terrain, a house, the roads and the Roads check box), the minimap with its
// team pixels and the view's outline, loading and refusing maps from the file row, the Village
// palette's teams and the selection labels. The view on its own, without the window: what it
// presents comes out as signals, the window's choices go in through its inputs, the map's mouse
// asks through request signals, and it runs its own scroll timer. The window scrolled to the demo
// village is saved as map_view_village.png in the test's working directory for a person to look at.

#include "Control.h"
#include "ExampleGame.h"
#include "MapTestKit.h"
#include "ShellHarness.h"

#include "MinimapView.h"
#include "StatusPanels.h"
#include "art/ImageLists.h"
#include "map/MapFile.h"
#include "map/MapHooks.h"
#include "map/MapObjectTraits.h"
#include "map/MapPageActions.h"
#include "map/MapPictures.h"
#include "map/MapRenderer.h"
#include "map/MapTables.h"
#include "map/MissionGrid.h"
#include "map/MissionMap.h"
#include "map/TileQueries.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "platform/GamePath.h"
#include "script/Loader.h"
#include "vocabulary/Types.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <optional>

using namespace ulv;
using namespace ulv::test;
using namespace Qt::StringLiterals;

namespace {

QString ExamplesDir() {
    return QDir(qEnvironmentVariable("ULV_FIXTURES")).absoluteFilePath(u"../../examples"_s);
}

QRect ItemRect(const TDisplayItem& item) {
    const QImage& image = item.Set == TPictureSet::Trees ? MapPictures().Tree(item.Picture)
                                                         : MapPictures().MapObject(item.Picture);
    return QRect(item.Pos, image.size());
}

// The number of display items that overlap rect, from index `from` on.
int Overlapping(const TMissionGrid& grid, const QRect& rect, std::size_t from = 0) {
    const auto& list = grid.DisplayList();
    int count = 0;
    for (std::size_t i = from; i < list.size(); ++i)
        count += ItemRect(list[i]).intersects(rect);
    return count;
}

// The map view on its own, without the window: a plain 40 x 30 map with an inn of team 1 and a
// school of team 2, the view attached to the mission and the signals recorded.
struct TViewScene {
    TPlainMapPictures Pictures;
    TPicturesScope Scope{Pictures};
    QTemporaryDir Dir;
    TMapMission m;
    TMapView View{m.Map};
    TGenericMissionObject* Inn = nullptr;
    QSignalSpy Palettes{&View, &TMapView::TeamPaletteChanged};
    QSignalSpy Labels{&View, &TMapView::SelectionLabelsChanged};
    QSignalSpy Minimap{&View, &TMapView::MinimapChanged};
    QSignalSpy Cursor{&View, &TMapView::CursorTextChanged};

    TViewScene() {
        const QString path = Dir.filePath(u"plain.map"_s);
        WriteBytes(path, MapFileBytes(40, 30, [](int, int) {
                       return TMapTile{5, 0, NoMapObject};
                   }));
        m.Map.LoadMapFile(path, nullptr);
        Inn = &m.House(0, uvbInn, 10, 10);
        m.House(1, uvbSchoolHouse, 20, 10);
        MapOf(*m).SetHooks(&View);
        View.SetMission(&MapOf(*m));
        View.resize(400, 300);
        View.ShowMapFromStart();
    }
    ~TViewScene() {
        MapOf(*m).SetHooks(nullptr);
        View.SetMission(nullptr);
    }
    // A mouse move over the viewport to a viewport pixel.
    void MoveTo(QPoint inView) {
        QMouseEvent move(QEvent::MouseMove, inView, View.viewport()->mapToGlobal(inView),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(View.viewport(), &move);
    }
};

} // namespace

class TestMapView : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void viewPaintsTheMapAtItsScrollPosition();
    void terrainAndHouseArePainted();
    void minimapShowsTeamsAndTheView();
    void uncheckingRoadsRemovesRoadPixels();
    void missingOrRefusedMapKeepsTheMap();
    void paletteFollowsTheTeams();
    void paletteTeamAndSelectionLabels();
    void multiplayerShowsTheSection();
    void saveTheVillage();
    void viewPresentsThroughSignals();
    void viewPlacingTeam_data();
    void viewPlacingTeam();
    void viewRequestsOnlyForItsMission_data();
    void viewRequestsOnlyForItsMission();
    void viewMouseWaitsForTheStart();
    void wholePaintsKeptFollowWhatDecidesThem_data();
    void wholePaintsKeptFollowWhatDecidesThem();
    void viewRunsItsScrollTimer_data();
    void viewRunsItsScrollTimer();

  private:
    // Loads a demo mission straight into the window's mission and its map through the file row.
    void OpenDemo(const QString& name);
    // What the view shows now.
    QImage Shown() const;
    // rect (map pixels) painted by the core, with or without the mission.
    QImage Painted(const QRect& rect, bool withMission = true) const;
    // What the view shows of rect (map pixels); rect must lie in sight.
    QImage ShownPart(const QRect& rect) const;
    // Scrolls so that the point lies about in the middle of the view.
    void CentreOn(QPoint mapPixel);
    TGenericMissionObject* FindHouse(int building) const;
    TfrmUlvEd& Window() const { return *shell_->Window; }

    std::unique_ptr<TShellHarness> shell_;
};

void TestMapView::init() {
    shell_ = std::make_unique<TShellHarness>();
    shell_->WriteSettings(TShellHarness::SettingsText(ExamplesDir() + u"/game"_s));
    QVERIFY(shell_->Start());
    Window().resize(1000, 700);
    QVERIFY(QTest::qWaitForWindowExposed(&Window()));
}

void TestMapView::cleanup() {
    if (shell_)
        ULV_VERIFY_PROMPTS(shell_->Prompts);
    shell_.reset();
}

void TestMapView::OpenDemo(const QString& name) {
    TfrmUlvEd& window = Window();
    const TLoadResult result =
        LoadMission(window.Mission(), ExamplesDir() + u"/missions/"_s + name + u".dat"_s,
                    TMissionFileKind::Encoded);
    QVERIFY(result.Ok());
    // The loading labels are gone again: the map area takes their room back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QVERIFY(!Control<QWidget>(window, "pnlHint")->isVisible());
    const TTreeNode* mapNode = window.Mission().FindNode(u"Map File"_s);
    QVERIFY(mapNode && mapNode->Data());
    const std::optional<QString> map = ResolveGamePath(window.UlvDir(), mapNode->Data()->MapFile);
    QVERIFY(map);
    Control<QLineEdit>(window, "tsGUI/edtMapFile")->setText(*map);
    QTest::keyClick(Control<QLineEdit>(window, "tsGUI/edtMapFile"), Qt::Key_Return);
    QCOMPARE(window.GameMap().FileName, *map);
    QVERIFY(!MapOf(window.Mission()).GridDirty());
}

QImage TestMapView::Shown() const {
    return Control<TMapView>(Window(), "sbMap")
        ->viewport()
        ->grab()
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage TestMapView::Painted(const QRect& rect, bool withMission) const {
    QImage image(rect.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    painter.translate(-rect.topLeft());
    PaintMap(painter, rect, Window().GameMap(),
             withMission ? &Window().Document().MissionMap() : nullptr, MapPictures());
    painter.end();
    return image;
}

QImage TestMapView::ShownPart(const QRect& rect) const {
    const QPoint scroll = Control<TMapView>(Window(), "sbMap")->ScrollPosition();
    return Shown().copy(rect.translated(-scroll));
}

void TestMapView::CentreOn(QPoint mapPixel) {
    TMapView& view = *Control<TMapView>(Window(), "sbMap");
    const QSize size = view.viewport()->size();
    view.SetScrollPosition(mapPixel - QPoint(size.width() / 2, size.height() / 2));
}

TGenericMissionObject* TestMapView::FindHouse(int building) const {
    const TMissionTree& tree = Window().Tree();
    for (int i = 0; i < tree.Count(); ++i) {
        TGenericMissionObject* object = tree.Item(i)->Data();
        if (object && object->Kind == uvoBuilding && object->BuildingType == building)
            return object;
    }
    return nullptr;
}

void TestMapView::viewPaintsTheMapAtItsScrollPosition() {
    OpenDemo(u"demo_village"_s);
    TfrmUlvEd& window = Window();
    TMapView& view = *Control<TMapView>(window, "sbMap");
    const TMapData& map = window.GameMap();
    QCOMPARE(Control<TStatusPanels>(window, "stbGUI")->PanelText(0),
             u"Width: "_s + QString::number(map.MapX));
    QCOMPARE(Control<TStatusPanels>(window, "stbGUI")->PanelText(1),
             u"Height: "_s + QString::number(map.MapY));
    QCOMPARE(view.objectName(), u"sbMap"_s);
    QVERIFY(view.viewport()->hasMouseTracking());

    // The scrollable area is (MapX - 1) x 40 by (MapY - 1) x 40, in steps of 72 and 44.
    const QSize viewport = view.viewport()->size();
    QCOMPARE(view.horizontalScrollBar()->maximum(), (map.MapX - 1) * 40 - viewport.width());
    QCOMPARE(view.verticalScrollBar()->maximum(), (map.MapY - 1) * 40 - viewport.height());
    QCOMPARE(view.horizontalScrollBar()->singleStep(), 72);
    QCOMPARE(view.verticalScrollBar()->singleStep(), 44);
    QCOMPARE(view.ScrollPosition(), QPoint(0, 0));
    QCOMPARE(Shown(), Painted(QRect(QPoint(0, 0), viewport)));

    const QPoint far(1234, 987);
    view.SetScrollPosition(far);
    QCOMPARE(view.ScrollPosition(), far);
    QCOMPARE(window.MapPage().LastScrollPosition(), far);
    QCOMPARE(Shown(), Painted(QRect(far, viewport)));
    // Scrolling past the end stops at the last column and row of the scrollable area.
    view.SetScrollPosition(QPoint(100000, 100000));
    QCOMPARE(view.ScrollPosition(), QPoint((map.MapX - 1) * 40 - viewport.width(),
                                           (map.MapY - 1) * 40 - viewport.height()));

    // Loading the map again shows its top-left corner.
    Control<QPushButton>(window, "btnLoadMap")->click();
    QCOMPARE(view.ScrollPosition(), QPoint(0, 0));
    QCOMPARE(Shown(), Painted(QRect(QPoint(0, 0), viewport)));
}

void TestMapView::terrainAndHouseArePainted() {
    OpenDemo(u"demo_village"_s);
    TfrmUlvEd& window = Window();
    const TMapData& map = window.GameMap();
    const TMissionGrid& grid = MapOf(window.Mission()).Grid();

    // Terrain: tiles in sight that no picture overlaps show their tile picture.
    const TGenericMissionObject* hall = FindHouse(uvbTownHall);
    QVERIFY(hall);
    CentreOn(QPoint(hall->X * TileSize, hall->Y * TileSize));
    const QRect sight(Control<TMapView>(window, "sbMap")->ScrollPosition(),
                      Control<TMapView>(window, "sbMap")->viewport()->size());
    int tiles = 0;
    for (int y = sight.top() / 40 + 1; y < sight.bottom() / 40; ++y) {
        for (int x = sight.left() / 40 + 1; x < sight.right() / 40; ++x) {
            const QRect rect(x * TileSize, y * TileSize, TileSize, TileSize);
            if (Overlapping(grid, rect) > 0 || (x == map.CursorX && y == map.CursorY))
                continue;
            const TMapTile& tile = map.Tile(x + 1, y + 1);
            const QImage& picture =
                ImageList(TImageListId(int(TImageListId::Tiles0) + tile.Rotation))
                    .Image(tile.Terrain);
            QCOMPARE(ShownPart(rect), picture.convertToFormat(QImage::Format_RGB32));
            ++tiles;
        }
    }
    QVERIFY2(tiles > 20, qPrintable(QString::number(tiles)));

    // The town hall: the pixels of its picture that nothing drawn after it covers.
    const THouseInfo& info = Houses[uvbTownHall];
    const QPoint corner(hall->X * TileSize + info.SpriteX, hall->Y * TileSize + info.SpriteY);
    const auto& list = grid.DisplayList();
    const auto it = std::find(list.begin(), list.end(),
                              TDisplayItem{TPictureSet::MapObjects, info.SpritePicture, corner});
    QVERIFY(it != list.end());
    const QImage& picture = MapPictures().MapObject(info.SpritePicture);
    const QImage shown = ShownPart(QRect(corner, picture.size()));
    int pixels = 0;
    for (int y = 0; y < picture.height(); y += 3) {
        for (int x = 0; x < picture.width(); x += 3) {
            if (qAlpha(picture.pixel(x, y)) != 255 ||
                Overlapping(grid, QRect(corner + QPoint(x, y), QSize(1, 1)),
                            std::size_t(it - list.begin()) + 1) > 0)
                continue;
            QCOMPARE(shown.pixel(x, y), picture.pixel(x, y));
            ++pixels;
        }
    }
    QVERIFY2(pixels > 100, qPrintable(QString::number(pixels)));
}

void TestMapView::minimapShowsTeamsAndTheView() {
    OpenDemo(u"demo_village"_s);
    TfrmUlvEd& window = Window();
    QCOMPARE(Control<TMinimapView>(window, "imMiniMap")->size(), QSize(MinimapSize, MinimapSize));
    const TGenericMissionObject* store = FindHouse(uvbStorehouse);
    QVERIFY(store);
    QImage minimap = Control<TMinimapView>(window, "imMiniMap")
                         ->grab()
                         .toImage()
                         .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(minimap.pixel(store->X, store->Y), TeamColour(0));
    QVERIFY(window.GameMap().MinimapBitmap.pixel(store->X, store->Y) != TeamColour(0));

    // The white outline of the part in sight follows the scroll position and the view's size.
    const QSize viewport = Control<TMapView>(window, "sbMap")->viewport()->size();
    const QRect atStart = MinimapViewRect(QPoint(0, 0), viewport);
    QCOMPARE(Control<TMinimapView>(window, "imMiniMap")->ViewOutline(), atStart);
    QCOMPARE(atStart.size(), QSize(viewport.width() / 40 + 1, viewport.height() / 40));
    Control<TMapView>(window, "sbMap")->SetScrollPosition(QPoint(800, 400));
    QCOMPARE(Control<TMinimapView>(window, "imMiniMap")->ViewOutline().topLeft(), QPoint(20, 10));
    minimap = Control<TMinimapView>(window, "imMiniMap")
                  ->grab()
                  .toImage()
                  .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(minimap.pixel(20, 12), qRgb(255, 255, 255));
    QCOMPARE(minimap.pixel(10, 12), window.GameMap().MiniMap.pixel(10, 12));
    window.resize(700, 500);
    QTRY_COMPARE(
        Control<TMinimapView>(window, "imMiniMap")->ViewOutline(),
        MinimapViewRect(QPoint(800, 400), Control<TMapView>(window, "sbMap")->viewport()->size()));
}

void TestMapView::uncheckingRoadsRemovesRoadPixels() {
    OpenDemo(u"demo_village"_s);
    TfrmUlvEd& window = Window();
    const TMissionGrid& grid = MapOf(window.Mission()).Grid();
    // A road tile that no picture but its own road and team mark overlaps, away from the cursor.
    QRect tile;
    for (const TDisplayItem& item : grid.DisplayList()) {
        const QRect rect(item.Pos, QSize(TileSize, TileSize));
        if (item.Picture >= 28 && item.Picture <= 38 && Overlapping(grid, rect) == 2 &&
            rect.top() > 0) {
            tile = rect;
            break;
        }
    }
    QVERIFY(!tile.isNull());
    CentreOn(tile.center());
    const QImage shown = ShownPart(tile);
    QCOMPARE(shown, Painted(tile));
    Control<QCheckBox>(window, "cbRoads")->setChecked(false);
    QVERIFY(!window.GameMap().Filters.Roads);
    const QImage hidden = ShownPart(tile);
    QVERIFY(hidden != shown);
    QCOMPARE(hidden, Painted(tile, false));
    Control<QCheckBox>(window, "cbRoads")->setChecked(true);
    QCOMPARE(ShownPart(tile), shown);
}

void TestMapView::missingOrRefusedMapKeepsTheMap() {
    OpenDemo(u"demo_village"_s);
    TfrmUlvEd& window = Window();
    const TMapData& map = window.GameMap();
    const QString loaded = map.FileName;
    const QSize size(map.MapX, map.MapY);
    Control<TMapView>(window, "sbMap")->SetScrollPosition(QPoint(400, 400));
    const QImage before = Shown();
    const auto unchanged = [&] {
        QCOMPARE(map.FileName, loaded);
        QCOMPARE(QSize(map.MapX, map.MapY), size);
        QCOMPARE(Control<TStatusPanels>(window, "stbGUI")->PanelText(0),
                 u"Width: "_s + QString::number(size.width()));
        QCOMPARE(Control<TStatusPanels>(window, "stbGUI")->PanelText(1),
                 u"Height: "_s + QString::number(size.height()));
        QCOMPARE(Control<TMapView>(window, "sbMap")->ScrollPosition(), QPoint(400, 400));
        QCOMPARE(Shown(), before);
    };

    const QString missing = shell_->Dir.filePath(u"missing.map"_s);
    Control<QLineEdit>(window, "tsGUI/edtMapFile")->setText(missing);
    shell_->Prompts.ExpectMessageDlg(mrOK)
        .Text(u"Error: Map file does not exist: \""_s + missing + u"\""_s)
        .Type(TMsgDlgType::Error)
        .Buttons(mbOK);
    QTest::keyClick(Control<QLineEdit>(window, "tsGUI/edtMapFile"), Qt::Key_Return);
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    unchanged();

    // A file that is no map: the reader's message, and the map stays.
    const QString odd = shell_->Dir.filePath(u"odd.map"_s);
    WriteBytes(odd, QByteArray("\x00\x00", 2));
    Control<QLineEdit>(window, "tsGUI/edtMapFile")->setText(odd);
    shell_->Prompts.ExpectShowMessage().Containing(odd);
    Control<QPushButton>(window, "btnLoadMap")->click();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    unchanged();

    // Another map replaces it and shows its top-left corner.
    const QString other = shell_->Dir.filePath(u"small.map"_s);
    WriteBytes(other, MapFileBytes(30, 20, [](int, int) { return TMapTile{5, 0, NoMapObject}; }));
    Control<QLineEdit>(window, "tsGUI/edtMapFile")->setText(other);
    QTest::keyClick(Control<QLineEdit>(window, "tsGUI/edtMapFile"), Qt::Key_Enter);
    QCOMPARE(map.FileName, other);
    QCOMPARE(Control<TStatusPanels>(window, "stbGUI")->PanelText(0), u"Width: 30"_s);
    QCOMPARE(Control<TStatusPanels>(window, "stbGUI")->PanelText(1), u"Height: 20"_s);
    QCOMPARE(Control<TMapView>(window, "sbMap")->ScrollPosition(), QPoint(0, 0));
    const QSize viewport = Control<TMapView>(window, "sbMap")->viewport()->size();
    QCOMPARE(Control<TMapView>(window, "sbMap")->horizontalScrollBar()->maximum(),
             std::max(0, 29 * 40 - viewport.width()));
    QCOMPARE(Shown(), Painted(QRect(QPoint(0, 0), viewport)));
}

void TestMapView::paletteFollowsTheTeams() {
    TfrmUlvEd& window = Window();
    // No mission yet: no team to choose, every team's box disabled, no section.
    QCOMPARE(Control<QComboBox>(window, "cbTeam")->count(), 0);
    for (int team = 1; team <= 8; ++team)
        QVERIFY(!Control<QCheckBox>(window, u"cbTeam%1"_s.arg(team))
                     ->isEnabledTo(Control<QTabWidget>(window, "pcMapItems")));
    QVERIFY(Control<QLabel>(window, "lblMultiplayerSection")->isHidden());
    QVERIFY(Control<QComboBox>(window, "cbMultiplayerSection")->isHidden());

    OpenDemo(u"demo_village"_s);
    QStringList teams;
    for (int i = 0; i < Control<QComboBox>(window, "cbTeam")->count(); ++i)
        teams << Control<QComboBox>(window, "cbTeam")->itemText(i);
    QCOMPARE(teams, (QStringList{u"Team 1"_s, u"Team 2"_s, u"Team 3"_s}));
    QCOMPARE(Control<QComboBox>(window, "cbTeam")->currentText(), u"Team 1"_s);
    for (int team = 1; team <= 8; ++team)
        QCOMPARE(Control<QCheckBox>(window, u"cbTeam%1"_s.arg(team))
                     ->isEnabledTo(Control<QTabWidget>(window, "pcMapItems")),
                 team <= 3);
    QVERIFY(Control<QLabel>(window, "lblMultiplayerSection")->isHidden());
    QVERIFY(Control<QComboBox>(window, "cbMultiplayerSection")->isHidden());
    QVERIFY(!Control<QComboBox>(window, "cbMultiplayerSection")
                 ->isEnabledTo(Control<QTabWidget>(window, "pcMapItems")));
}

void TestMapView::paletteTeamAndSelectionLabels() {
    OpenDemo(u"demo_village"_s);
    TfrmUlvEd& window = Window();
    TMissionData& mission = window.Mission();

    // The chosen team is the placing team and outlives a redraw.
    const int64_t rebuilds = MapOf(mission).Grid().Rebuilds();
    Control<QComboBox>(window, "cbTeam")->setCurrentIndex(1);
    QCOMPARE(window.GameMap().PaletteTeam, u"Team 2"_s);
    QCOMPARE(MapOf(mission).Grid().Rebuilds(), rebuilds + 1);
    ApplyDisplayOptions(MapOf(mission));
    QCOMPARE(Control<QComboBox>(window, "cbTeam")->currentText(), u"Team 2"_s);
    QCOMPARE(Control<QComboBox>(window, "cbTeam")->count(), 3);

    // A team's box hides that team's pictures.
    const TGenericMissionObject* hall = FindHouse(uvbTownHall);
    QVERIFY(hall);
    CentreOn(QPoint(hall->X * TileSize, hall->Y * TileSize));
    const QRect around(hall->X * TileSize - 80, hall->Y * TileSize - 80, 120, 120);
    const QImage withTeam = ShownPart(around);
    Control<QCheckBox>(window, "cbTeam1")->setChecked(false);
    QVERIFY(!window.GameMap().Filters.Teams[0]);
    QVERIFY(ShownPart(around) != withTeam);
    QCOMPARE(ShownPart(around), Painted(around));
    Control<QCheckBox>(window, "cbTeam1")->setChecked(true);
    QCOMPARE(ShownPart(around), withTeam);

    // The selection labels show the selected object.
    TGenericMissionObject* store = FindHouse(uvbStorehouse);
    QVERIFY(store);
    window.Tree().SetSelected(store->Node);
    MapOf(mission).SetSelected(store);
    QCOMPARE(Control<QLabel>(window, "lblSelected")->text(), MapOf(mission).Grid().SelectedLabel());
    QVERIFY2(Control<QLabel>(window, "lblSelected")
                 ->text()
                 .startsWith(u"Selected: "_s + DisplayName(*store)),
             qPrintable(Control<QLabel>(window, "lblSelected")->text()));
    QCOMPARE(Control<QLabel>(window, "lblNumObjectsOnSqaure")->text(),
             MapOf(mission).Grid().ItemsOnTileLabel());
    QVERIFY(Control<QLabel>(window, "lblNumObjectsOnSqaure")->text().endsWith(u"items on tile"_s));
    // The selection's outline is in the view.
    CentreOn(QPoint(store->X * TileSize, store->Y * TileSize));
    const QRect& outline = MapOf(mission).SelectionImage()->Bounds;
    QCOMPARE(ShownPart(outline), Painted(outline));
}

void TestMapView::multiplayerShowsTheSection() {
    OpenDemo(u"demo_multiplayer"_s);
    TfrmUlvEd& window = Window();
    QVERIFY(!Control<QLabel>(window, "lblMultiplayerSection")->isHidden());
    QVERIFY(!Control<QComboBox>(window, "cbMultiplayerSection")->isHidden());
    QVERIFY(Control<QComboBox>(window, "cbMultiplayerSection")
                ->isEnabledTo(Control<QTabWidget>(window, "pcMapItems")));
    QVERIFY(Control<QComboBox>(window, "cbTeam")->count() >= 2);
    // Choosing a section redraws.
    const int64_t rebuilds = MapOf(window.Mission()).Grid().Rebuilds();
    Control<QComboBox>(window, "cbMultiplayerSection")->setCurrentIndex(1);
    QCOMPARE(MapOf(window.Mission()).Grid().Rebuilds(), rebuilds + 1);
}

void TestMapView::saveTheVillage() {
    OpenDemo(u"demo_village"_s);
    TfrmUlvEd& window = Window();
    const TClearing& home = ExampleMaps()[0].Clearings[0];
    CentreOn(QPoint(home.X * TileSize, home.Y * TileSize));
    QVERIFY(GrabPng(window, u"map_view_village"_s));
    qInfo("the window on the demo village: %s",
          qPrintable(QDir::current().filePath(u"map_view_village.png"_s)));
}

void TestMapView::viewPresentsThroughSignals() {
    TViewScene s;
    s.m.Rebuild();
    // A redraw: the palette of the two teams and the labels, as the grid has them.
    QVERIFY(!s.Palettes.isEmpty());
    const auto palette = s.Palettes.last().at(0).value<TTeamPalette>();
    QCOMPARE(palette, MapOf(*s.m).Grid().Palette());
    QCOMPARE(palette.Teams, (QStringList{u"Team 1"_s, u"Team 2"_s}));
    QCOMPARE(s.Labels.last().at(0).toString(), MapOf(*s.m).Grid().SelectedLabel());
    QCOMPARE(s.Labels.last().at(1).toString(), MapOf(*s.m).Grid().ItemsOnTileLabel());

    // A selection: the labels follow without a redraw.
    s.Palettes.clear();
    s.Labels.clear();
    MapOf(*s.m).SetSelected(s.Inn);
    QCOMPARE(s.Palettes.count(), 0);
    QCOMPARE(s.Labels.count(), 1);
    QCOMPARE(s.Labels.last().at(0).toString(), MapOf(*s.m).Grid().SelectedLabel());

    // A scroll: the minimap's outline of the part in sight.
    s.Minimap.clear();
    s.View.SetScrollPosition(QPoint(120, 80));
    QVERIFY(!s.Minimap.isEmpty());
    QCOMPARE(s.Minimap.last().at(0).toRect(), s.View.MinimapOutline());
    QCOMPARE(s.View.MinimapOutline().topLeft(), QPoint(3, 2));
}

void TestMapView::viewPlacingTeam_data() {
    // The Village palette's row and text as the window pushes them in; -1 is no team.
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("player");
    QTest::newRow("nothing pushed: the palette's choice") << false << 0 << QString() << 0;
    QTest::newRow("the second row") << true << 1 << u"Team 2"_s << 1;
    QTest::newRow("the first row") << true << 0 << u"Team 1"_s << 0;
    QTest::newRow("a row whose text is not the palette's") << true << 1 << u"Team 5"_s << -1;
    QTest::newRow("a row past the palette") << true << 2 << u"Team 3"_s << -1;
    QTest::newRow("no row chosen") << true << -1 << QString() << -1;
}

void TestMapView::viewPlacingTeam() {
    QFETCH(bool, chosen);
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(int, player);
    TViewScene s;
    s.m.Rebuild();
    if (chosen)
        s.View.SetPlacingTeamChoice(row, text);
    QCOMPARE(PlacingTeam(MapOf(*s.m), s.View), player);
}

void TestMapView::viewRequestsOnlyForItsMission_data() {
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("attached");
    for (const bool attached : {true, false})
        for (const QString& request : {u"popup"_s, u"placing"_s})
            QTest::addRow("%s %s", qPrintable(request), attached ? "attached" : "other mission")
                << request << attached;
}

void TestMapView::viewRequestsOnlyForItsMission() {
    QFETCH(QString, request);
    QFETCH(bool, attached);
    TViewScene s;
    TMapMission other;
    TMissionMap& asking = MapOf(attached ? *s.m : *other);
    QSignalSpy popups(&s.View, &TMapView::PopupRequested);
    QSignalSpy placing(&s.View, &TMapView::PlacingModeSwitched);
    TMapPopup popup;
    popup.X = 10;
    popup.Y = 11;
    if (request == u"popup")
        s.View.ShowMapPopup(asking, popup);
    else
        s.View.PlacingModeChanged(asking);
    const int expected = attached ? 1 : 0;
    QCOMPARE(popups.count(), request == u"popup" ? expected : 0);
    QCOMPARE(placing.count(), request == u"placing" ? expected : 0);
    if (!popups.isEmpty())
        QCOMPARE(QPoint(popups.last().at(0).value<TMapPopup>().X,
                        popups.last().at(0).value<TMapPopup>().Y),
                 QPoint(10, 11));
}

// Tiles of one colour of their own, for every terrain and turn.
class TOtherTiles : public TPlainMapPictures {
  public:
    const QImage& Tile(int32_t, int32_t) const override { return tile_; }

  private:
    QImage tile_ = [] {
        QImage tile(TileSize, TileSize, QImage::Format_ARGB32_Premultiplied);
        tile.fill(qRgb(200, 30, 90));
        return tile;
    }();
};

void TestMapView::wholePaintsKeptFollowWhatDecidesThem_data() {
    // What changes between two paints of the view shown again that came out the same (the
    // second is kept as its pixels) and the next one.
    QTest::addColumn<QString>("change");
    for (const char* change :
         {"nothing", "a tile's terrain", "a tile turned", "a smaller map", "a house added",
          "a house moved", "the selection shown", "the placing preview shown", "the cursor shown",
          "the cursor moved", "scrolled", "resized", "other tile pictures"})
        QTest::newRow(change) << QString::fromLatin1(change);
}

void TestMapView::wholePaintsKeptFollowWhatDecidesThem() {
    QFETCH(QString, change);
    TViewScene s;
    s.m.Rebuild();
    // The preview shows only with the cursor: the cursor is shown before the preview comes.
    s.m.Map.CursorShown = change == u"the cursor moved" || change == u"the placing preview shown";
    s.View.SetScrollPosition(QPoint(40, 40));
    // The view on a window of its own, away from its corner as on its page (the kept pixels
    // are found and put back where the view lies in the window's image).
    QWidget window;
    window.resize(500, 400);
    s.View.setParent(&window);
    s.View.move(30, 20);
    const struct TLeaveWindow {
        QWidget& View;
        ~TLeaveWindow() { View.setParent(nullptr); }
    } leave{s.View};
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget* viewport = s.View.viewport();
    const auto shownIsPainted = [&] {
        const QPoint corner = viewport->mapTo(&window, QPoint(0, 0));
        const QImage shown = window.screen()
                                 ->grabWindow(window.winId(), corner.x(), corner.y(),
                                              viewport->width(), viewport->height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QRect rect(s.View.ScrollPosition(), viewport->size());
        QImage painted(rect.size(), QImage::Format_RGB32);
        painted.fill(Qt::magenta);
        QPainter painter(&painted);
        painter.translate(-rect.topLeft());
        PaintMap(painter, rect, s.m.Map, &MapOf(*s.m), MapPictures());
        painter.end();
        return shown == painted;
    };
    // The view hidden (as its page is by a switch to the other page) and shown again.
    const auto showAgain = [&] {
        s.View.show();
        viewport->repaint();
    };
    s.View.hide();
    showAgain();
    s.View.hide();
    showAgain();
    QVERIFY(shownIsPainted());

    // The change made while the view is hidden.
    s.View.hide();
    const QString path = s.Dir.filePath(u"changed.map"_s);
    const auto loadMap = [&](int width, int height, TMapTile changed) {
        WriteBytes(path, MapFileBytes(width, height, [&](int x, int y) {
                       return x == 3 && y == 3 ? changed : TMapTile{5, 0, NoMapObject};
                   }));
        QVERIFY(s.m.Map.LoadMapFile(path, nullptr));
    };
    std::optional<TPicturesScope> otherPictures;
    TOtherTiles otherTiles;
    TMissionMap& missionMap = MapOf(*s.m);
    if (change == u"a tile's terrain") {
        loadMap(40, 30, TMapTile{9, 0, NoMapObject});
    } else if (change == u"a tile turned") {
        loadMap(40, 30, TMapTile{5, 2, NoMapObject});
    } else if (change == u"a smaller map") {
        loadMap(8, 6, TMapTile{5, 0, NoMapObject});
    } else if (change == u"a house added") {
        s.m.House(1, uvbInn, 6, 6);
        s.m.Rebuild();
    } else if (change == u"a house moved") {
        s.Inn->X = 7;
        s.m.Rebuild();
    } else if (change == u"the selection shown") {
        missionMap.SetSelected(s.Inn);
    } else if (change == u"the placing preview shown") {
        missionMap.Grid().PlacingMode = plBuilding;
        missionMap.Grid().PlacingImage.Visible = true;
        missionMap.Grid().PlacingImage.Picture = 3;
        missionMap.Grid().PlacingImage.Bounds = QRect(200, 160, 120, 100);
    } else if (change == u"the cursor shown" || change == u"the cursor moved") {
        s.m.Map.CursorShown = true;
        s.m.Map.CursorX = 4;
        s.m.Map.CursorY = 3;
    } else if (change == u"scrolled") {
        s.View.SetScrollPosition(QPoint(80, 40));
    } else if (change == u"resized") {
        s.View.resize(s.View.width() + 40, s.View.height());
        QCoreApplication::processEvents();
    } else if (change == u"other tile pictures") {
        otherPictures.emplace(otherTiles);
    }
    showAgain();
    QVERIFY(shownIsPainted());
}

void TestMapView::viewMouseWaitsForTheStart() {
    TViewScene s;
    // The mission and the map shown took the cursor's text away.
    QVERIFY(!s.Cursor.isEmpty());
    QCOMPARE(s.Cursor.last().at(0).toString(), QString());
    s.Cursor.clear();
    s.View.SetScrollPosition(QPoint(80, 40));
    // Before the start-up has ended the mouse does nothing.
    s.View.SetActive(false);
    s.MoveTo(QPoint(45, 85));
    QCOMPARE(s.Cursor.count(), 0);
    // Then the cursor tile follows the pointer, the scroll position included.
    s.View.SetActive(true);
    s.MoveTo(QPoint(45, 85));
    QCOMPARE(s.Cursor.count(), 1);
    QCOMPARE(s.Cursor.last().at(0).toString(), CursorStatusText(s.m.Map));
    QCOMPARE(QPoint(s.m.Map.CursorX, s.m.Map.CursorY), QPoint(3, 3));
    // A move within the same tile says nothing new.
    s.MoveTo(QPoint(50, 90));
    QCOMPARE(s.Cursor.count(), 1);
}

void TestMapView::viewRunsItsScrollTimer_data() {
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("scrolled"); // -1: as far right as the view scrolls
    QTest::newRow("the speed until one is set") << 0 << 1 << 12;
    QTest::newRow("7 pixels a tick") << 7 << 3 << 21;
    QTest::newRow("held at the map's right edge") << 100 << 20 << -1;
}

void TestMapView::viewRunsItsScrollTimer() {
    QFETCH(int, speed);
    QFETCH(int, ticks);
    QFETCH(int, scrolled);
    TViewScene s;
    if (speed > 0)
        s.View.SetScrollSpeed(speed);
    QTimer* timer = Control<QTimer>(s.View, "tmrScroll");
    s.m.Map.ScrollTimerEnabled = true;
    s.View.UpdateScrollTimer();
    QVERIFY(!timer->isActive());
    s.m.Map.ScrollRight = true;
    s.View.UpdateScrollTimer();
    QVERIFY(timer->isActive());
    for (int i = 0; i < ticks; ++i)
        s.View.ScrollTimerTick();
    QCOMPARE(s.View.ScrollPosition(),
             QPoint(scrolled < 0 ? s.View.horizontalScrollBar()->maximum() : scrolled, 0));
    // Nothing asked for any more: the next tick stops the timer.
    s.m.Map.ScrollRight = false;
    s.View.ScrollTimerTick();
    QVERIFY(!timer->isActive());
}

QTEST_MAIN(TestMapView)
#include "test_map_view.moc"
