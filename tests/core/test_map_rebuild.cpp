// The map redraw's rebuild: grid cells and lists, road shapes, entrances, damage, filters, team
// palette, minimap pixels, tree texts, the display list's order, and freeing objects.

#include "MapTestKit.h"
#include "TreeDump.h"

#include "i18n/Strings.h"
#include "map/MapPageActions.h"
#include "map/MapRenderer.h"
#include "map/MapTables.h"
#include "map/MissionGrid.h"
#include "map/MissionMap.h"
#include "map/Placing.h"
#include "map/TileQueries.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "vocabulary/Types.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <tuple>

using namespace ulv;

namespace {

// Counts changes of node texts and images.
class TNodeChangeCounter : public TTreeObserver {
  public:
    void NodeChanged(TTreeNode*) override { ++Changes; }
    int Changes = 0;
};

bool Shows(const TMissionGrid& grid, TPictureSet set, int32_t picture, QPoint pos) {
    const TDisplayItem wanted{set, picture, pos};
    const auto& list = grid.DisplayList();
    return std::find(list.begin(), list.end(), wanted) != list.end();
}

int CountPicture(const TMissionGrid& grid, int32_t picture) {
    const auto& list = grid.DisplayList();
    return int(std::count_if(list.begin(), list.end(), [&](const TDisplayItem& item) {
        return item.Set == TPictureSet::MapObjects && item.Picture == picture;
    }));
}

QPoint At(int x, int y) {
    return {x * TileSize, y * TileSize};
}

constexpr int Inn = 1;    // entrance X - 1; covers X - 2 .. X + 1
constexpr int School = 0; // entrance X - 1; covers X - 2 .. X, rows Y - 2 .. Y

// Display filters from the names of the boxes unticked: "buildings", "roads", "fields",
// "numbers", "trees" and "team1" .. "team8", joined by commas.
TDisplayFilters FiltersHiding(const QString& hidden) {
    TDisplayFilters filters;
    for (const QString& name : hidden.split(u',', Qt::SkipEmptyParts)) {
        if (name == u"buildings")
            filters.Buildings = false;
        else if (name == u"roads")
            filters.Roads = false;
        else if (name == u"fields")
            filters.Fields = false;
        else if (name == u"numbers")
            filters.PlayerNumbers = false;
        else if (name == u"trees")
            filters.MapObjects = false;
        else if (name.startsWith(u"team"))
            filters.Teams[std::size_t(name.mid(4).toInt() - 1)] = false;
        else
            qFatal("unknown filter %s", qPrintable(name));
    }
    return filters;
}

// Everything a redraw leaves behind that the user sees or a click reads: the map as painted (the
// steps of its paint, which give the same pixels where they are the same, and cost a fraction of
// painting and keeping a picture of the whole map), the minimap, the tile lists and cells, the
// display list, the tree (texts, pictures, selection), every marker, the selection marker and
// the labels.
struct TShownMap {
    TMapPaintSteps Map;
    QImage Minimap;
    QString Grid;
    QString Display;
    QString Tree;
    QString Markers;
    QString Selection;
};

QString DumpMarker(const TMapImage* marker) {
    if (!marker)
        return QStringLiteral("-");
    const QRect& r = marker->Bounds;
    return QStringLiteral("%1 %2 %3,%4,%5,%6")
        .arg(marker->Visible ? u'v' : u'h')
        .arg(marker->Picture)
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

TShownMap ShownMap(TMapMission& m) {
    TShownMap shown;
    shown.Map = MapPaintSteps(QRect(0, 0, m.Map.MapX * TileSize, m.Map.MapY * TileSize), m.Map,
                              &MapOf(*m), MapPictures());
    shown.Minimap = m.Map.MiniMap;
    shown.Grid = DumpGrid(MapOf(*m).Grid());
    shown.Display = DumpDisplayList(MapOf(*m).Grid());
    shown.Tree = DumpTree(m->Tree());
    for (TTreeNode* node = m->Tree().First(); node; node = node->GetNext())
        if (const TGenericMissionObject* object = node->Data(); object && object->Marker())
            shown.Markers += node->Text() + QStringLiteral(": ") + DumpMarker(object->Marker()) +
                             QStringLiteral(" | ") + DumpMarker(object->SecondMarker()) +
                             QStringLiteral(" | ") + DumpMarker(object->TeamFlagMarker()) + u'\n';
    const TTreeNode* selected = m->Tree().Selected();
    shown.Selection =
        (selected ? selected->Text() : QStringLiteral("(none)")) + u'\n' +
        (MapOf(*m).Selected() && MapOf(*m).Selected()->Node ? MapOf(*m).Selected()->Node->Text()
                                                            : QStringLiteral("(none)")) +
        u'\n' + DumpMarker(MapOf(*m).SelectionImage()) + u'\n' + MapOf(*m).Grid().SelectedLabel() +
        u'\n' + MapOf(*m).Grid().ItemsOnTileLabel() + u'\n' +
        MapOf(*m).Grid().Palette().Teams.join(u',') + u'\n' + MapOf(*m).Grid().Palette().Current;
    return shown;
}

void CompareShown(const TShownMap& actual, const TShownMap& expected, const QString& step) {
    const QByteArray where = step.toUtf8();
    QVERIFY2(actual.Map == expected.Map, where.constData());
    QVERIFY2(actual.Minimap == expected.Minimap, where.constData());
    QCOMPARE(actual.Grid, expected.Grid);
    QCOMPARE(actual.Display, expected.Display);
    QCOMPARE(actual.Tree, expected.Tree);
    QCOMPARE(actual.Markers, expected.Markers);
    QCOMPARE(actual.Selection, expected.Selection);
}

// The map the filter missions stand on: 30 x 30 tiles, a tree on every eleventh.
QString WriteFilterMap(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("f.map"));
    WriteBytes(path, MapFileBytes(30, 30, [](int x, int y) {
                   return TMapTile{0, 0, (x * 7 + y * 3) % 11 == 0 ? 1 : 255};
               }));
    return path;
}

// A grid built on the map at path and gone: the next grid built starts from the room it left.
void DropAnEmptyGrid(const QString& path) {
    TMapMission nothing;
    QVERIFY(nothing.Map.LoadMapFile(path, nullptr));
    nothing.Rebuild();
}

// What the map shows as built, after hiding what hides names, and after deleting the selected
// node (if any).
std::vector<TShownMap> ShownThroughSteps(TMapMission& m, const QString& hides) {
    std::vector<TShownMap> shown{ShownMap(m)};
    m.Map.Filters = FiltersHiding(hides);
    ApplyDisplayOptions(MapOf(*m));
    shown.push_back(ShownMap(m));
    if (m->Tree().Selected())
        m->Tree().Delete(m->Tree().Selected());
    shown.push_back(ShownMap(m));
    return shown;
}

void CompareSteps(const std::vector<TShownMap>& shown, const std::vector<TShownMap>& expected) {
    QCOMPARE(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        CompareShown(shown[i], expected[i], QStringLiteral("step %1").arg(i));
        if (QTest::currentTestFailed())
            return;
    }
}

// A map of 30 x 30 tiles with trees, and on it three teams' houses with roads at and beside
// their entrances (a road laid on an entrance before and after its house), fields beside a
// road, a damaged house, units, and team 2's road at a house entrance selected.
void BuildFilterMission(TMapMission& m, const QString& mapPath) {
    if (!m.Map.LoadMapFile(mapPath, nullptr))
        qFatal("the test map does not load");
    m.Map.DrawMinimap(MapPictures());
    m.House(0, Inn, 10, 10); // entrance at 9,10
    m.Road(0, 8, 10);
    m.Road(0, 9, 10); // on the entrance: never shown
    m.Road(1, 9, 11); // another team's road joins the entrance
    TGenericMissionObject& selected = m.Road(1, 18, 10);
    m.Road(1, 19, 10); // on the entrance of the house after it
    m.House(1, School, 20, 10, 2);
    m.Unit(1, 12, 12);
    m.PloughField(2, 3, 20);
    m.WineField(2, 4, 20);
    m.Road(2, 5, 20);
    m.Road(2, 5, 21);
    m.House(2, Inn, 8, 22, 1);
    m.Road(2, 6, 22); // team 3's entrance road across from team 1's
    m.Unit(3, 3, 3);
    m.Item(1, uvoAnimals, 14, 14);
    m->Tree().SetSelected(selected.Node);
    MapOf(*m).SetSelected(&selected);
}

// A 30 x 30 map and on it objects of three teams that share tiles: team 1's road on the entrance
// of its house drawn after it, team 2's road on that entrance after the house and team 3's wine
// field on it after both; roads joining the entrance; a field and a road of two teams on one
// tile with a unit; the house selected.
struct TSharedTiles {
    TGenericMissionObject* House = nullptr;
    TGenericMissionObject* Road = nullptr;
    TGenericMissionObject* Field = nullptr;
    TGenericMissionObject* Plough = nullptr; // under a road of another team (shared tiles)
};

TSharedTiles BuildSharedTilesMission(TMapMission& m, const QString& mapPath) {
    if (!m.Map.LoadMapFile(mapPath, nullptr))
        qFatal("the test map does not load");
    m.Map.DrawMinimap(MapPictures());
    TSharedTiles objects;
    m.Road(0, 9, 10);
    objects.House = &m.House(0, Inn, 10, 10, 2); // entrance at 9,10
    objects.Road = &m.Road(0, 8, 10);
    m.Road(1, 9, 10);
    m.Road(1, 9, 11);
    objects.Field = &m.WineField(2, 9, 10);
    objects.Plough = &m.PloughField(1, 12, 12);
    m.Road(2, 12, 12);
    m.Road(2, 12, 13);
    m.Unit(1, 12, 12);
    m->Tree().SetSelected(objects.House->Node);
    MapOf(*m).SetSelected(objects.House);
    return objects;
}

// A 30 x 30 map and on it houses of three teams whose footprints overlap, each with another
// team's road on its entrance (one drawn before the house, one after), a field and a unit inside
// both footprints, a house partly beyond the grid's top-left corner with a road at its entrance,
// one in the grid's far corner, and the first house selected.
TSharedTiles BuildOverlappingHousesMission(TMapMission& m, const QString& mapPath) {
    if (!m.Map.LoadMapFile(mapPath, nullptr))
        qFatal("the test map does not load");
    m.Map.DrawMinimap(MapPictures());
    TSharedTiles objects;
    m.Road(1, 9, 10);                            // on the entrance of the house after it
    objects.House = &m.House(0, Inn, 10, 10, 1); // entrance at 9,10
    m.House(1, School, 11, 9);                   // entrance at 10,9
    objects.Road = &m.Road(2, 10, 9);            // on that entrance, after its house
    m.Road(2, 10, 8);                            // joins it
    m.Road(0, 8, 10);                            // joins the first entrance
    objects.Field = &m.PloughField(1, 10, 8);    // inside both footprints
    m.House(2, School, 10, 8, 4);                // over the field's tile, entrance at 9,8
    m.WineField(2, 11, 10);
    m.Unit(2, 9, 9);
    m.House(2, Inn, 0, 0); // mostly beyond the grid
    m.Road(0, -1, 0);      // at its entrance
    m.House(1, School, TMissionGrid::Last, TMissionGrid::Last, 2);
    m->Tree().SetSelected(objects.House->Node);
    MapOf(*m).SetSelected(objects.House);
    return objects;
}

TSharedTiles BuildMission(const QString& mission, TMapMission& m, const QString& mapPath) {
    if (mission == u"shared tiles")
        return BuildSharedTilesMission(m, mapPath);
    if (mission == u"overlapping houses")
        return BuildOverlappingHousesMission(m, mapPath);
    qFatal("unknown mission %s", qPrintable(mission));
}

// A change between two redraws: through the tree (which tells the grid) or to an object alone.
void ChangeSharedTiles(TMapMission& m, TSharedTiles& objects, const QString& change) {
    TGenericMissionObject& house = *objects.House;
    if (change == u"edit") {
        house.Damage = 0;
        house.Node->SetText(QStringLiteral("edited"));
    } else if (change == u"replace") {
        auto object = std::make_unique<TGenericMissionObject>(uvoBuilding, house.Node);
        object->X = 13;
        object->Y = 11;
        object->BuildingType = School;
        objects.House = object.get();
        m->Tree().SetData(house.Node, std::move(object));
    } else if (change == u"damage") {
        house.Damage = 5;
    } else if (change == u"house rebuilt") {
        house.BuildingType = School;
    } else if (change == u"house moved") {
        house.X = 12;
        house.Y = 13;
    } else if (change == u"road moved") {
        objects.Road->X = 12;
        objects.Road->Y = 11;
    } else if (change == u"plough field far") {
        // Off the tile a road drawn after it takes, away from every road: what each object shows
        // stays the same, but not where.
        objects.Plough->X = 25;
        objects.Plough->Y = 3;
    } else if (change == u"field text") {
        objects.Field->Node->SetText(QStringLiteral("typed"));
    } else if (change == u"field moved") {
        objects.Field->X = 8;
        objects.Field->Y = 11;
    } else if (change == u"road to entrance") {
        objects.Road->X = 9;
        objects.Road->Y = 10;
    } else if (change == u"house gone") {
        m->Tree().Delete(house.Node);
        objects.House = nullptr;
    } else if (change == u"field gone") {
        m->Tree().Delete(objects.Field->Node);
        objects.Field = nullptr;
    } else {
        qFatal("unknown change %s", qPrintable(change));
    }
}

// Drags an object of the mission on the map with the mouse, from the tile it is listed on at its
// place to the tile x, y (a house to its place there), and drops it: "house", "road" or "field"
// of objects.
void DragAndDrop(TMapMission& m, const TSharedTiles& objects, const QString& which, int x, int y) {
    TGenericMissionObject* object = which == u"house"  ? objects.House
                                    : which == u"road" ? objects.Road
                                                       : objects.Field;
    QVERIFY(object);
    TMissionMap& map = MapOf(*m);
    m->Tree().SetSelected(object->Node);
    map.SetSelected(object);
    const auto pixel = [](int tileX, int tileY) {
        return QPoint(tileX * TileSize + 7, tileY * TileSize + 9);
    };
    QVERIFY(PressOnMap(map, TMouseButton::Left, false, pixel(object->X, object->Y)));
    QVERIFY2(map.Grid().Dragging && map.Grid().DragObject == object, "the drag did not start");
    MapMouseMove(map, pixel(x, y));
    QVERIFY(ReleaseOnMap(map, TMouseButton::Left));
    QCOMPARE(object->X, x);
    QCOMPARE(object->Y, y);
}

// Gives teams 1 to 3 the category nodes placing adds below ("Buildings", "Roads", ...).
void AddPlacingCategories(TMapMission& m) {
    for (int player = 0; player < 3; ++player)
        for (const TRs category :
             {TRs::umissionobjects_rsbuildings, TRs::umissionobjects_rsroads,
              TRs::umissionobjects_rsploughfields, TRs::umissionobjects_rswinefields})
            m->Tree().AddChild(m.Team(player), Rs(category));
}

// One edit on the map or in the tree: "<what>:<x>,<y>[:<team>]" places a road, "plough" or
// "wine" field, "inn" or "school" at the tile for team 1 (or the team given), "delete:<x>,<y>"
// deletes the first object of the tile as the map's delete mode does; "remove:<object>" deletes
// the node of the house, road or field of objects in the tree, "remove:selected" the selected
// node.
// The named mission built on the filter test map with the placing categories, its map given the
// window's hooks: what the edits in place are made on.
TSharedTiles BuildForEdits(const QString& mission, TMapMission& m, const QString& path,
                           TFakeMapWindow& window) {
    TSharedTiles objects = BuildMission(mission, m, path);
    AddPlacingCategories(m);
    MapOf(*m).SetHooks(&window);
    return objects;
}

void EditOnMap(TMapMission& m, TFakeMapWindow& window, TSharedTiles& objects, const QString& step) {
    const QString what = step.section(u':', 0, 0);
    TMissionMap& map = MapOf(*m);
    if (what == u"remove") {
        const QString which = step.section(u':', 1);
        TGenericMissionObject** object = which == u"house"   ? &objects.House
                                         : which == u"road"  ? &objects.Road
                                         : which == u"field" ? &objects.Field
                                                             : nullptr;
        TTreeNode* node = object ? (*object ? (*object)->Node : nullptr) : m->Tree().Selected();
        QVERIFY2(node, qPrintable(step));
        if (object)
            *object = nullptr;
        for (TGenericMissionObject** known :
             {&objects.House, &objects.Road, &objects.Field, &objects.Plough})
            if (*known && (*known)->Node == node)
                *known = nullptr;
        m->Tree().Delete(node);
        return;
    }
    const QString place = step.section(u':', 1, 1);
    m.Map.CursorX = place.section(u',', 0, 0).toInt();
    m.Map.CursorY = place.section(u',', 1).toInt();
    window.VillagePage = true;
    window.Team = step.section(u':', 2).isEmpty() ? 0 : step.section(u':', 2).toInt() - 1;
    TPlacingMode mode = plNone;
    if (what == u"road") {
        mode = plRoad;
    } else if (what == u"plough") {
        mode = plPloughField;
    } else if (what == u"wine") {
        mode = plWineField;
    } else if (what == u"delete") {
        mode = plDelete;
    } else {
        mode = plBuilding;
        map.Grid().PlacingHouseType = what == u"inn" ? Inn : School;
    }
    SetPlacingMode(map, mode);
    std::vector<std::pair<TGenericMissionObject**, const TTreeNode*>> nodes;
    for (TGenericMissionObject** known :
         {&objects.House, &objects.Road, &objects.Field, &objects.Plough})
        if (*known)
            nodes.emplace_back(known, (*known)->Node);
    const TPlaceResult result = PlaceAtCursor(map);
    QVERIFY2(result == (mode == plDelete ? TPlaceResult::Deleted : TPlaceResult::Placed),
             qPrintable(step));
    // A deleted object known to the test is gone with its node.
    std::set<const TTreeNode*> kept;
    for (const TTreeNode* node = m->Tree().First(); node; node = node->GetNext())
        kept.insert(node);
    for (const auto& [known, node] : nodes)
        if (!kept.contains(node))
            *known = nullptr;
    SetPlacingMode(map, plNone);
}

// The tiles an object lies on or covers ("L": one lies there), as the grid knows them.
QString KnownTiles(TMapMission& m) {
    const TMissionGrid& grid = MapOf(*m).Grid();
    QString tiles;
    for (int y = TMissionGrid::First; y <= TMissionGrid::Last; ++y)
        for (int x = TMissionGrid::First; x <= TMissionGrid::Last; ++x)
            if (grid.KnownObjectAt(*m, x, y).value_or(true))
                tiles += QStringLiteral("%1,%2%3 ")
                             .arg(x)
                             .arg(y)
                             .arg(grid.KnownLyingAt(*m, x, y).value_or(true) ? "L" : "");
    return tiles;
}

// Makes an edit on the map (step names it) that the grid redraws in place, without a build from
// the tree, and compares what the map shows and the tiles the tile queries know objects on with
// what a build shows.
// The display items that are in one list and not in the other (as many times as they are more
// often in it), each with the area it paints.
std::vector<QRect> ItemsChanged(const std::vector<TDisplayItem>& before,
                                const std::vector<TDisplayItem>& after) {
    std::map<std::tuple<int, int, int, int>, int> count;
    const auto key = [](const TDisplayItem& item) {
        return std::tuple(int(item.Set), item.Picture, item.Pos.x(), item.Pos.y());
    };
    for (const TDisplayItem& item : before)
        ++count[key(item)];
    for (const TDisplayItem& item : after)
        --count[key(item)];
    std::vector<QRect> changed;
    for (const auto& [item, more] : count) {
        if (more == 0)
            continue;
        const auto [set, picture, x, y] = item;
        const QSize size = TPictureSet(set) == TPictureSet::Trees
                               ? MapPictures().Tree(picture).size()
                               : MapPictures().MapObjectSize(picture);
        changed.emplace_back(QPoint(x, y), size);
    }
    return changed;
}

// Pictures of which the FailAt-th asked for cannot be drawn (as when memory runs out): a draw
// that asks for it is cut short, its lists half made.
class TFailingPictures : public TMapPictures {
  public:
    explicit TFailingPictures(const TMapPictures& pictures) : pictures_(pictures) {}
    const QImage& Tile(int32_t terrain, int32_t rotation) const override {
        return pictures_.Tile(terrain, rotation);
    }
    QRgb MinimapColour(int32_t terrain) const override { return pictures_.MinimapColour(terrain); }
    const QImage& MapObject(int32_t picture) const override {
        Ask();
        return pictures_.MapObject(picture);
    }
    const QImage& Tree(int32_t picture) const override { return pictures_.Tree(picture); }
    QSize MapObjectSize(int32_t picture) const override {
        Ask();
        return pictures_.MapObjectSize(picture);
    }
    QSize LargestPicture() const override { return pictures_.LargestPicture(); }

    // 0: none fails.
    int FailAt = 0;
    mutable int Asked = 0;

  private:
    void Ask() const {
        if (FailAt > 0 && ++Asked == FailAt)
            throw std::runtime_error("a picture could not be drawn");
    }
    const TMapPictures& pictures_;
};

template <class Edit> void RedrawnInPlaceAsABuild(TMapMission& m, const QString& step, Edit edit) {
    const int64_t builds = MapOf(*m).Grid().TreeBuilds();
    const int64_t updates = MapOf(*m).Grid().Updates();
    const std::vector<TDisplayItem> before = MapOf(*m).Grid().DisplayList();
    edit();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(MapOf(*m).Grid().TreeBuilds(), builds);
    QCOMPARE(MapOf(*m).Grid().Updates(), updates + 1);
    // The map view repaints only the area the redraw names: every picture that came or went
    // lies within it.
    const std::optional<QRect> area = MapOf(*m).Grid().UpdatedArea();
    QVERIFY2(area, qPrintable(step));
    for (const QRect& changed : ItemsChanged(before, MapOf(*m).Grid().DisplayList()))
        QVERIFY2(area->contains(changed),
                 qPrintable(QStringLiteral("%1: (%2,%3 %4x%5) outside the area repainted")
                                .arg(step)
                                .arg(changed.x())
                                .arg(changed.y())
                                .arg(changed.width())
                                .arg(changed.height())));
    const TShownMap edited = ShownMap(m);
    const QString known = KnownTiles(m);
    m.Rebuild();
    CompareShown(edited, ShownMap(m), step);
    QCOMPARE(known, KnownTiles(m));
}
} // namespace

class TestMapRebuild : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void roadShapes_data();
    void roadShapes();
    void roadJoinsHouseEntrance();
    void roadOnEntranceAfterHouse();
    void roadOnEntranceBeforeHouse();
    void laterObjectTakesTheTile();
    void damage_data();
    void damage();
    void filters_data();
    void filters();
    void teamPalette();
    void teamsOutsideTheTables();
    void unknownBuildingDrawsNothing();
    void placesBeyondTheGrid();
    void tilesEmptyBeforeFirstRebuild();
    void minimapPixels();
    void minimapRedrawnOverItself_data();
    void minimapRedrawnOverItself();
    void nodeTextsWrittenOnlyWhenChanged();
    void nodeTextsNearTheDrawnText_data();
    void teamOfEveryPlace_data();
    void teamOfEveryPlace();
    void nodeTextsNearTheDrawnText();
    void textsOfTheShapesShown_data();
    void textsOfTheShapesShown();
    void twoRebuildsAreEqual();
    void borderHouses();
    void manyObjectsOnOneTile();
    void tileListsFollowTheTreeOrder();
    void marksOfOneTileInTreeOrder_data();
    void marksOfOneTileInTreeOrder();
    void displayListGolden();
    void displayRowsHoldTheirItems_data();
    void displayRowsHoldTheirItems();
    void treesFollowTheMap_data();
    void treesFollowTheMap();
    void freeingBetweenRebuildAndQuery();
    void forgetAllBeforeAWholeMissionGoes();
    void deleteAllRedrawsOnce();
    void manyNodesRemovedAtOnceAreBuilt();
    void hiddenSelectionSelectsGeneric();
    void refreshWithoutChangeOnlyPresents();
    void treeChangesRebuildSelectionDoesNot();
    void filterTogglesShowWhatABuildShows_data();
    void filterTogglesShowWhatABuildShows();
    void treeChangesBeforeAToggle_data();
    void treeChangesBeforeAToggle();
    void changesBetweenToggles_data();
    void changesBetweenToggles();
    void freeingAfterToggles_data();
    void freeingAfterToggles();
    void aGridAfterAnotherWent_data();
    void aGridAfterAnotherWent();
    void aGridAfterOneOfTheSameShapes_data();
    void aGridAfterOneOfTheSameShapes();
    void dropsRedrawWhatABuildShows_data();
    void dropsRedrawWhatABuildShows();
    void placingsAndDeletesRedrawWhatABuildShows_data();
    void placingsAndDeletesRedrawWhatABuildShows();
    void freeingAfterAnEditInPlace_data();
    void freeingAfterAnEditInPlace();
    void togglesBetweenDrops_data();
    void togglesBetweenDrops();
    void toggledBackAfterAnUnseenMove();
    void markersLetGoAndMadeAgain_data();
    void markersLetGoAndMadeAgain();
    void editsInPlaceOneAfterAnother_data();
    void editsInPlaceOneAfterAnother();
    void editsInPlaceRenumbered_data();
    void editsInPlaceRenumbered();
    void editAfterADrawCutShort();

  private:
    TPlainMapPictures pictures_;
    std::unique_ptr<TPicturesScope> scope_;
};

void TestMapRebuild::initTestCase() {
    scope_ = std::make_unique<TPicturesScope>(pictures_);
}

void TestMapRebuild::roadShapes_data() {
    QTest::addColumn<int>("neighbours"); // bits: 1 left, 2 up, 4 right, 8 down
    QTest::addColumn<int>("picture");
    const int pictures[16] = {29, 30, 29, 33, 30, 30, 34, 35, 29, 31, 29, 37, 32, 36, 38, 28};
    for (int n = 0; n < 16; ++n)
        QTest::addRow("%d", n) << n << pictures[n];
}

void TestMapRebuild::roadShapes() {
    QFETCH(int, neighbours);
    QFETCH(int, picture);
    TMapMission m;
    TGenericMissionObject& road = m.Road(0, 10, 10);
    if (neighbours & 1)
        m.Road(0, 9, 10);
    if (neighbours & 2)
        m.Road(1, 10, 9); // another team's road joins too
    if (neighbours & 4)
        m.Road(0, 11, 10);
    if (neighbours & 8)
        m.Road(0, 10, 11);
    m.Road(0, 12, 12); // a diagonal neighbour does not count
    m.Rebuild();
    QCOMPARE(road.Marker()->Picture, picture);
    QVERIFY(Shows(MapOf(*m).Grid(), TPictureSet::MapObjects, picture, At(10, 10)));
}

void TestMapRebuild::roadJoinsHouseEntrance() {
    TMapMission m;
    m.House(0, Inn, 10, 10); // entrance (9, 10)
    TGenericMissionObject& below = m.Road(0, 9, 11);
    TGenericMissionObject& beside = m.Road(0, 8, 10);
    m.Rebuild();
    QCOMPARE(below.Marker()->Picture, 29);  // up
    QCOMPARE(beside.Marker()->Picture, 30); // right
}

void TestMapRebuild::roadOnEntranceAfterHouse() {
    TMapMission m;
    TGenericMissionObject& inn = m.House(0, Inn, 10, 10);
    TGenericMissionObject& road = m.Road(0, 9, 10);
    m.Rebuild();
    const TTileCell& cell = MapOf(*m).Grid().Cell(9, 10);
    QVERIFY(cell.Occupied && MapOf(*m).Grid().RoadLink(9, 10) && cell.HouseEntrance);
    QCOMPARE(cell.Overlay, &inn);
    QVERIFY(!IsObjectOnTile(MapOf(*m).Grid(), &road, 9, 10));
    QVERIFY(IsObjectOnTile(MapOf(*m).Grid(), &inn, 9, 10));
    QCOMPARE(CountPicture(MapOf(*m).Grid(), 29), 0);
    QCOMPARE(CountPicture(MapOf(*m).Grid(), TeamMarkPictures[0]), 0);
    QVERIFY(road.Marker()->Visible);
    QCOMPARE(road.Node->Text(), QStringLiteral("Road at 9,10"));
}

void TestMapRebuild::roadOnEntranceBeforeHouse() {
    TMapMission m;
    TGenericMissionObject& road = m.Road(0, 9, 10);
    TGenericMissionObject& inn = m.House(1, Inn, 10, 10);
    m.Rebuild();
    const TTileCell& cell = MapOf(*m).Grid().Cell(9, 10);
    QVERIFY(cell.Occupied && MapOf(*m).Grid().RoadLink(9, 10) && cell.HouseEntrance);
    QCOMPARE(cell.Overlay, &inn);
    // The road stays listed on its tile (before the house), but is never painted.
    const auto objects = MapOf(*m).Grid().Objects(9, 10);
    QCOMPARE(int(objects.size()), 2);
    QCOMPARE(objects[0], &road);
    QCOMPARE(objects[1], &inn);
    QCOMPARE(CountPicture(MapOf(*m).Grid(), 29), 0);
    QCOMPARE(CountPicture(MapOf(*m).Grid(), TeamMarkPictures[0]), 0);
    QCOMPARE(CountPicture(MapOf(*m).Grid(), HouseFlagPictures[1]), 1);
}

void TestMapRebuild::laterObjectTakesTheTile() {
    // A field drawn after a road takes the road link away (the road's neighbour no longer
    // joins it); the road keeps its place at the bottom, the field its own tile's place.
    TMapMission m;
    m.Road(0, 5, 5);
    TGenericMissionObject& field = m.PloughField(0, 5, 5);
    TGenericMissionObject& neighbour = m.Road(0, 6, 5);
    m.Rebuild();
    const TTileCell& cell = MapOf(*m).Grid().Cell(5, 5);
    QVERIFY(cell.Occupied && !MapOf(*m).Grid().RoadLink(5, 5) && !cell.HouseEntrance);
    QCOMPARE(cell.Overlay, &field);
    QCOMPARE(neighbour.Marker()->Picture, 29); // no linked neighbour
    QCOMPARE(DumpDisplayList(MapOf(*m).Grid()), QStringLiteral("obj 30 @200,200\n"
                                                               "obj 29 @240,200\n"
                                                               "obj 39 @200,200\n"
                                                               "obj 67 @200,200\n"
                                                               "obj 67 @200,200\n"
                                                               "obj 67 @240,200\n"));
}

void TestMapRebuild::damage_data() {
    QTest::addColumn<int>("damage");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << false << "Inn at 12,40 // old";
    QTest::newRow("5") << 5 << true << "Inn at 12,40 with damadge 5 // old";
    QTest::newRow("-3") << -3 << false << "Inn at 12,40 with damadge -3 // old";
}

void TestMapRebuild::damage() {
    QFETCH(int, damage);
    QFETCH(bool, mark);
    QFETCH(QString, text);
    TMapMission m;
    TGenericMissionObject& inn = m.House(0, Inn, 12, 40, damage);
    inn.Comment = QStringLiteral("old");
    m.Rebuild();
    QCOMPARE(inn.Node->Text(), text);
    QCOMPARE(inn.Node->ImageIndex(), 27 + 6);
    QCOMPARE(inn.Node->SelectedIndex(), 27 + 6);
    QCOMPARE(inn.SecondMarker()->Visible, mark);
    const QPoint markAt(12 * 40 - 33, 40 * 40 - 75);
    QCOMPARE(Shows(MapOf(*m).Grid(), TPictureSet::MapObjects, DamagePicture, markAt), mark);
    if (mark) {
        // The mark covers its house.
        const auto& list = MapOf(*m).Grid().DisplayList();
        QCOMPARE(list[0].Picture, Houses[Inn].SpritePicture);
        QCOMPARE(list[1].Picture, DamagePicture);
    }
}

void TestMapRebuild::filters_data() {
    QTest::addColumn<QString>("filter");
    // What stays in the display list, as the pictures' numbers (obj) with "t" for trees.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("team3Listed");
    QTest::newRow("all shown") << ""
                               << "29 29 t 13 77 26 75 69 67 39 67 40 67" << true;
    QTest::newRow("team 3") << "team3"
                            << "29 t 26 75 67 39 67 40 67" << false;
    QTest::newRow("buildings") << "buildings"
                               << "29 29 t 69 67 39 67 40 67" << false;
    QTest::newRow("roads") << "roads"
                           << "t 13 77 26 75 39 67 40 67" << true;
    QTest::newRow("fields") << "fields"
                            << "29 29 t 13 77 26 75 69 67" << true;
    QTest::newRow("player numbers") << "numbers"
                                    << "29 29 t 13 26 39 40" << true;
    QTest::newRow("map objects") << "trees"
                                 << "29 29 13 77 26 75 69 67 39 67 40 67" << true;
}

void TestMapRebuild::filters() {
    QFETCH(QString, filter);
    QFETCH(QString, shown);
    QFETCH(bool, team3Listed);
    TMapMission m;
    m.Map.MapX = m.Map.MapY = 0;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.map"));
    WriteBytes(path, MapFileBytes(30, 30, [](int x, int y) {
                   return TMapTile{0, 0, x == 1 && y == 1 ? 1 : 255}; // one tree at (0, 0)
               }));
    QVERIFY(m.Map.LoadMapFile(path, nullptr));
    m.Map.DrawMinimap(pictures_);

    m.Road(0, 2, 20);
    m.PloughField(0, 3, 20);
    m.WineField(0, 4, 20);
    m.House(2, School, 10, 10);
    m.House(0, Inn, 20, 10);
    m.Road(2, 9, 11);
    TDisplayFilters& f = m.Map.Filters;
    f.Teams[2] = filter != QLatin1String("team3");
    f.Buildings = filter != QLatin1String("buildings");
    f.Roads = filter != QLatin1String("roads");
    f.Fields = filter != QLatin1String("fields");
    f.PlayerNumbers = filter != QLatin1String("numbers");
    f.MapObjects = filter != QLatin1String("trees");
    m.Rebuild();

    QStringList pictures;
    for (const TDisplayItem& item : MapOf(*m).Grid().DisplayList())
        pictures << (item.Set == TPictureSet::Trees ? QStringLiteral("t")
                                                    : QString::number(item.Picture));
    QCOMPARE(pictures.join(u' '), shown);
    QCOMPARE(IsObjectOnTile(MapOf(*m).Grid(), ObjectAt(MapOf(*m), 10, 10), 10, 10), team3Listed);
    const QRgb team3 = TPlainMapPictures::MapObjectColour(MinimapColourPictures[2]);
    QCOMPARE(m.Map.MiniMap.pixel(10, 10) == team3, team3Listed);

    // Ticking the box again brings everything back.
    f = TDisplayFilters{};
    m.Rebuild();
    QCOMPARE(MapOf(*m).Grid().DisplayList().size(), std::size_t(13));
}

void TestMapRebuild::teamPalette() {
    TMapMission m;
    m.Team(0);
    m.Team(1);
    m.Team(3);
    m.Map.PaletteTeam = QStringLiteral("Team 4");
    m.Rebuild();
    const TTeamPalette& palette = MapOf(*m).Grid().Palette();
    QCOMPARE(palette.Teams, (QStringList{"Team 1", "Team 2", "Team 4"}));
    QCOMPARE(palette.TeamExists, (std::array<bool, 8>{true, true, false, true}));
    QCOMPARE(palette.Current, QStringLiteral("Team 4"));
    QVERIFY(!palette.MultiplayerSection);

    // A chosen team that went gives way to the first.
    m.Map.PaletteTeam = QStringLiteral("Team 3");
    m.Rebuild();
    QCOMPARE(MapOf(*m).Grid().Palette().Current, QStringLiteral("Team 1"));
    QCOMPARE(m.Map.PaletteTeam, QStringLiteral("Team 1"));

    // "Team 10" is not team 1.
    TMapMission other;
    other->Tree().Add(QStringLiteral("Team 10"));
    other.Rebuild();
    QVERIFY(MapOf(*other).Grid().Palette().Teams.isEmpty());
    QCOMPARE(MapOf(*other).Grid().Palette().Current, QString());
}

void TestMapRebuild::teamsOutsideTheTables() {
    TMapMission m;
    TGenericMissionObject& ninth = m.House(8, Inn, 10, 10);
    TGenericMissionObject& road = m.Road(8, 5, 5);
    // No team above: a category straight below a top-level node without a team object.
    TTreeNode* loose = m->Tree().AddChild(m->Tree().Add(QStringLiteral("Loose")), "road");
    auto object = std::make_unique<TGenericMissionObject>(uvoRoad, loose);
    object->X = 7;
    object->Y = 7;
    m->Tree().SetData(loose, std::move(object));
    m.Rebuild();
    QVERIFY(Shows(MapOf(*m).Grid(), TPictureSet::MapObjects, Houses[Inn].SpritePicture,
                  At(10, 10) + QPoint(Houses[Inn].SpriteX, Houses[Inn].SpriteY)));
    QCOMPARE(CountPicture(MapOf(*m).Grid(), 29), 2);
    for (int32_t flag : HouseFlagPictures)
        QCOMPARE(CountPicture(MapOf(*m).Grid(), flag), 0);
    for (int32_t mark : TeamMarkPictures)
        QCOMPARE(CountPicture(MapOf(*m).Grid(), mark), 0);
    QCOMPARE(ninth.TeamFlagMarker()->Picture, BlankPicture);
    QCOMPARE(road.TeamFlagMarker()->Picture, BlankPicture);
    QCOMPARE(m.Map.MiniMap.pixel(10, 10), qRgb(0, 0, 0));
    QCOMPARE(m.Map.MiniMap.pixel(7, 7), qRgb(0, 0, 0));
    QVERIFY(IsObjectOnTile(MapOf(*m).Grid(), &road, 5, 5));
}

void TestMapRebuild::unknownBuildingDrawsNothing() {
    TMapMission m;
    TGenericMissionObject& bad = m.House(0, 28, 10, 10);
    bad.Node->SetText(QStringLiteral("kept"));
    TGenericMissionObject& negative = m.House(0, -1, 20, 20);
    m.Rebuild();
    QVERIFY(MapOf(*m).Grid().DisplayList().empty());
    QCOMPARE(DumpGrid(MapOf(*m).Grid()), QString());
    QCOMPARE(bad.Marker()->Picture, BlankPicture);
    QCOMPARE(negative.Marker()->Picture, BlankPicture);
    QCOMPARE(bad.Node->Text(), QStringLiteral("kept"));
    QCOMPARE(ObjectAt(MapOf(*m), 9, 10), nullptr); // no box either
    QCOMPARE(ObjectAt(MapOf(*m), 10, 10), &bad);   // but it lies on its own tile
}

// A grid that was never rebuilt answers every tile as empty; the first rebuild fills it.
void TestMapRebuild::tilesEmptyBeforeFirstRebuild() {
    TMapMission m;
    TGenericMissionObject& road = m.Road(0, 4, 5);
    for (const QPoint tile : {QPoint(4, 5), QPoint(-1, -1), QPoint(220, 220), QPoint(221, 0)}) {
        QCOMPARE(MapOf(*m).Grid().Cell(tile.x(), tile.y()), TTileCell{});
        QVERIFY(MapOf(*m).Grid().Objects(tile.x(), tile.y()).empty());
    }
    m.Rebuild();
    QVERIFY(MapOf(*m).Grid().RoadLink(4, 5));
    QVERIFY(IsObjectOnTile(MapOf(*m).Grid(), &road, 4, 5));
    QCOMPARE(MapOf(*m).Grid().Cell(220, 220), TTileCell{});
}

void TestMapRebuild::placesBeyondTheGrid() {
    TMapMission m;
    m.Road(0, INT_MIN, INT_MAX);
    m.House(0, Inn, INT_MAX, 5);
    m.House(0, Inn, -1, 5); // entrance at -2: outside
    m.House(0, Inn, 221, 5);
    TGenericMissionObject& edge = m.House(0, 22, 220, 220); // barracks
    m.PloughField(0, -2, 0);
    m.Rebuild();
    // Only the barracks at the grid's last tile is drawn; its tiles beyond are skipped.
    QCOMPARE(CountPicture(MapOf(*m).Grid(), Houses[22].SpritePicture), 1);
    QVERIFY(IsObjectOnTile(MapOf(*m).Grid(), &edge, 220, 220));
    QVERIFY(IsObjectOnTile(MapOf(*m).Grid(), &edge, 219, 217));
    QVERIFY(MapOf(*m).Grid().Objects(221, 220).empty());
    QCOMPARE(CountVisibleOnTile(MapOf(*m).Grid(), 500, 500), 0);
    MapOf(*m).SetSelected(&edge);
    QVERIFY(MapOf(*m).SelectionImage()->Visible);
}

void TestMapRebuild::minimapPixels() {
    TMapMission m;
    m.House(1, Inn, 10, 12);
    m.Road(6, 3, 4);
    m.PloughField(7, 5, 6);
    m.Unit(0, 7, 8);
    m.Rebuild();
    const auto colour = [](int32_t team) {
        return TPlainMapPictures::MapObjectColour(MinimapColourPictures[std::size_t(team)]);
    };
    QCOMPARE(m.Map.MiniMap.pixel(10, 12), colour(1));
    QCOMPARE(m.Map.MiniMap.pixel(9, 12), qRgb(0, 0, 0)); // the house's own tile only
    QCOMPARE(m.Map.MiniMap.pixel(3, 4), colour(6));
    QCOMPARE(m.Map.MiniMap.pixel(5, 6), colour(6)); // team 8 has team 7's colour
    QCOMPARE(m.Map.MiniMap.pixel(7, 8), qRgb(0, 0, 0));
    QCOMPARE(m.Map.MinimapBitmap.pixel(10, 12), qRgb(0, 0, 0)); // the terrain copy stays
}

void TestMapRebuild::minimapRedrawnOverItself_data() {
    QTest::addColumn<QString>("held");
    QTest::newRow("alone") << QString();
    QTest::newRow("a copy held") << QStringLiteral("copy");
    QTest::newRow("terrain shared") << QStringLiteral("terrain");
}

// Each redraw starts from the terrain: a pixel of the last one goes, and a copy of the minimap
// held elsewhere (a picture taken of it, or the terrain itself) keeps what it showed.
void TestMapRebuild::minimapRedrawnOverItself() {
    QFETCH(QString, held);
    TMapMission m;
    TGenericMissionObject& road = m.Road(6, 3, 4);
    m.PloughField(2, 5, 6);
    m.Rebuild();
    const auto colour = [](int32_t team) {
        return TPlainMapPictures::MapObjectColour(MinimapColourPictures[std::size_t(team)]);
    };
    const QImage terrain = m.Map.MinimapBitmap.copy();
    QImage copy;
    if (held == u"copy")
        copy = m.Map.MiniMap;
    else if (held == u"terrain")
        m.Map.MiniMap = m.Map.MinimapBitmap;
    const QImage before = m.Map.MiniMap.copy();
    road.X = 8;
    road.Y = 9;
    m.Rebuild();
    QCOMPARE(m.Map.MiniMap.pixel(3, 4), qRgb(0, 0, 0));
    QCOMPARE(m.Map.MiniMap.pixel(8, 9), colour(6));
    QCOMPARE(m.Map.MiniMap.pixel(5, 6), colour(2));
    QCOMPARE(m.Map.MinimapBitmap, terrain);
    if (held == u"copy")
        QCOMPARE(copy, before);
}

void TestMapRebuild::nodeTextsWrittenOnlyWhenChanged() {
    TMapMission m;
    m.House(0, Inn, 12, 40);
    m.Road(0, 5, 7);
    m.PloughField(0, 6, 7);
    TGenericMissionObject& wine = m.WineField(0, 7, 7);
    m.Rebuild();
    QCOMPARE(m->FindNode(QStringLiteral("Road at"))->Text(), QStringLiteral("Road at 5,7"));
    QCOMPARE(m->FindNode(QStringLiteral("Plough"))->Text(), QStringLiteral("Ploughfield at 6,7"));
    QCOMPARE(wine.Node->Text(), QStringLiteral("Wine Field at 7,7"));
    TNodeChangeCounter counter;
    m->Tree().AddObserver(&counter);
    m.Rebuild();
    QCOMPARE(counter.Changes, 0);
    wine.X = 8;
    m.Rebuild();
    QCOMPARE(counter.Changes, 1);
    m->Tree().RemoveObserver(&counter);
}

void TestMapRebuild::nodeTextsNearTheDrawnText_data() {
    // A node's text is read in place against the text the draw gives it: whatever differs in any
    // part (name, numbers, damage, comment, length) is rewritten, an equal text is left alone.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("damage");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("drawn");
    const QString road = QStringLiteral("Road at 5,7");
    QTest::newRow("road equal") << "road" << 5 << 0 << "" << road << road;
    QTest::newRow("road empty") << "road" << 5 << 0 << ""
                                << "" << road;
    QTest::newRow("road cut short") << "road" << 5 << 0 << ""
                                    << "Road at 5," << road;
    QTest::newRow("road longer number") << "road" << 5 << 0 << ""
                                        << "Road at 5,70" << road;
    QTest::newRow("road trailing space") << "road" << 5 << 0 << ""
                                         << "Road at 5,7 " << road;
    QTest::newRow("road leading zero") << "road" << 5 << 0 << ""
                                       << "Road at 05,7" << road;
    QTest::newRow("road first number longer") << "road" << 5 << 0 << ""
                                              << "Road at 57,7" << road;
    QTest::newRow("road other digit") << "road" << 5 << 0 << ""
                                      << "Road at 6,7" << road;
    QTest::newRow("road other second digit") << "road" << 5 << 0 << ""
                                             << "Road at 5,8" << road;
    QTest::newRow("road lower case") << "road" << 5 << 0 << ""
                                     << "road at 5,7" << road;
    QTest::newRow("road negative") << "road" << -1 << 0 << ""
                                   << "Road at -1,7"
                                   << "Road at -1,7";
    QTest::newRow("road sign lost") << "road" << -1 << 0 << ""
                                    << "Road at 1,7"
                                    << "Road at -1,7";
    QTest::newRow("field as the script names it") << "plough" << 5 << 0 << ""
                                                  << "Plough Field at 5,7"
                                                  << "Ploughfield at 5,7";
    QTest::newRow("wine field equal") << "wine" << 5 << 0 << ""
                                      << "Wine Field at 5,7"
                                      << "Wine Field at 5,7";
    QTest::newRow("house equal, no damage") << "house" << 12 << 0 << ""
                                            << "Inn at 12,7 // "
                                            << "Inn at 12,7 // ";
    QTest::newRow("house without its comment mark") << "house" << 12 << 0 << ""
                                                    << "Inn at 12,7"
                                                    << "Inn at 12,7 // ";
    QTest::newRow("house equal with damage") << "house" << 12 << 5 << "old"
                                             << "Inn at 12,7 with damadge 5 // old"
                                             << "Inn at 12,7 with damadge 5 // old";
    QTest::newRow("house damage missing") << "house" << 12 << 5 << "old"
                                          << "Inn at 12,7 // old"
                                          << "Inn at 12,7 with damadge 5 // old";
    QTest::newRow("house damage of another value") << "house" << 12 << 5 << "old"
                                                   << "Inn at 12,7 with damadge 50 // old"
                                                   << "Inn at 12,7 with damadge 5 // old";
    QTest::newRow("house other comment mark") << "house" << 12 << 5 << "old"
                                              << "Inn at 12,7 with damadge 5 /: old"
                                              << "Inn at 12,7 with damadge 5 // old";
    QTest::newRow("house comment cut short") << "house" << 12 << 5 << "old"
                                             << "Inn at 12,7 with damadge 5 // ol"
                                             << "Inn at 12,7 with damadge 5 // old";
    QTest::newRow("house comment longer") << "house" << 12 << 5 << "old"
                                          << "Inn at 12,7 with damadge 5 // old!"
                                          << "Inn at 12,7 with damadge 5 // old";
    const QString word = QString::fromUtf16(u"Stra\u00dfe \u2713");
    QTest::newRow("house comment beyond Latin-1")
        << "house" << 12 << 0 << word << QStringLiteral("Inn at 12,7 // ") + word
        << QStringLiteral("Inn at 12,7 // ") + word;
}

void TestMapRebuild::nodeTextsNearTheDrawnText() {
    QFETCH(QString, kind);
    QFETCH(int, x);
    QFETCH(int, damage);
    QFETCH(QString, comment);
    QFETCH(QString, given);
    QFETCH(QString, drawn);
    TMapMission m;
    TGenericMissionObject& object = kind == u"house"    ? m.House(0, Inn, x, 7, damage)
                                    : kind == u"road"   ? m.Road(0, x, 7)
                                    : kind == u"plough" ? m.PloughField(0, x, 7)
                                                        : m.WineField(0, x, 7);
    object.Comment = comment;
    object.Node->SetText(given);
    if (kind == u"house") {
        object.Node->SetImageIndex(27 + 6);
        object.Node->SetSelectedIndex(27 + 6);
    }
    TNodeChangeCounter counter;
    m->Tree().AddObserver(&counter);
    m.Rebuild();
    m->Tree().RemoveObserver(&counter);
    QCOMPARE(object.Node->Text(), drawn);
    QCOMPARE(counter.Changes, given == drawn ? 0 : 1);
}

void TestMapRebuild::textsOfTheShapesShown_data() {
    // A build gives its tree text to every house, road and field it shows (a road on a house's
    // entrance too) and to no other: one a filter hides gets it when a later redraw shows it; one
    // drawn nowhere (an unknown building, a place beyond the grid) keeps its own.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("building");
    QTest::addColumn<QString>("hidden"); // FiltersHiding at the build
    QTest::addColumn<QString>("built");  // the text after the build ("" = as given)
    QTest::addColumn<QString>("shown");  // after a redraw with every filter ticked
    const QString road = QStringLiteral("Road at 5,7");
    const QString field = QStringLiteral("Ploughfield at 5,7");
    const QString wine = QStringLiteral("Wine Field at 5,7");
    const QString inn = QStringLiteral("Inn at 12,7 // ");
    QTest::newRow("road shown") << "road" << 5 << 0 << "" << road << road;
    QTest::newRow("road, roads hidden") << "road" << 5 << 0 << "roads"
                                        << "" << road;
    QTest::newRow("road, its team hidden") << "road" << 5 << 0 << "team1"
                                           << "" << road;
    QTest::newRow("road, another team hidden") << "road" << 5 << 0 << "team2" << road << road;
    QTest::newRow("road, numbers and trees hidden")
        << "road" << 5 << 0 << "numbers,trees" << road << road;
    QTest::newRow("road on the entrance") << "entrance road" << 11 << 0 << "" << QString() << "";
    QTest::newRow("road beyond the grid") << "road" << 221 << 0 << ""
                                          << ""
                                          << "";
    QTest::newRow("road left of the grid") << "road" << -2 << 0 << ""
                                           << ""
                                           << "";
    QTest::newRow("field shown") << "plough" << 5 << 0 << "" << field << field;
    QTest::newRow("field, fields hidden") << "plough" << 5 << 0 << "fields"
                                          << "" << field;
    QTest::newRow("field, roads and buildings hidden")
        << "plough" << 5 << 0 << "roads,buildings" << field << field;
    QTest::newRow("wine field shown") << "wine" << 5 << 0 << "" << wine << wine;
    QTest::newRow("wine field, its team hidden") << "wine" << 5 << 0 << "team1"
                                                 << "" << wine;
    QTest::newRow("house shown") << "house" << 12 << Inn << "" << inn << inn;
    QTest::newRow("house, buildings hidden") << "house" << 12 << Inn << "buildings"
                                             << "" << inn;
    QTest::newRow("house, fields hidden") << "house" << 12 << Inn << "fields" << inn << inn;
    QTest::newRow("house with its entrance beyond the grid") << "house" << -1 << Inn << ""
                                                             << ""
                                                             << "";
    QTest::newRow("unknown building") << "house" << 12 << 999 << ""
                                      << ""
                                      << "";
}

void TestMapRebuild::textsOfTheShapesShown() {
    QFETCH(QString, kind);
    QFETCH(int, x);
    QFETCH(int, building);
    QFETCH(QString, hidden);
    QFETCH(QString, built);
    QFETCH(QString, shown);
    const QString given = QStringLiteral("as the script named it");
    TMapMission m;
    TGenericMissionObject* object = nullptr;
    if (kind == u"entrance road") {
        // The house drawn first takes its entrance (11, 7): the road on it is not shown, yet
        // listed as drawn there.
        m.House(0, Inn, 12, 7);
        object = &m.Road(0, x, 7);
        built = shown = QStringLiteral("Road at 11,7");
    } else {
        object = kind == u"house"    ? &m.House(0, building, x, 7)
                 : kind == u"road"   ? &m.Road(0, x, 7)
                 : kind == u"plough" ? &m.PloughField(0, x, 7)
                                     : &m.WineField(0, x, 7);
    }
    object->Node->SetText(given);
    m.Map.Filters = FiltersHiding(hidden);
    m.Rebuild();
    QCOMPARE(object->Node->Text(), built.isEmpty() ? given : built);
    m.Map.Filters = TDisplayFilters{};
    MapOf(*m).Grid().FiltersChanged();
    MapOf(*m).RefreshMap();
    QCOMPARE(object->Node->Text(), shown.isEmpty() ? given : shown);
}

void TestMapRebuild::teamOfEveryPlace_data() {
    // Where a road lies in the tree decides its team (the nearest team object above it), and so
    // its team mark. The roads follow each other in tree order, their parents changing between
    // them.
    QTest::addColumn<int>("road"); // which road of the fixture
    QTest::addColumn<int>("team"); // -1: no team, no mark
    QTest::newRow("in a team's category") << 0 << 0;
    QTest::newRow("in a group without object in that category") << 1 << 0;
    QTest::newRow("in the category again after the group") << 2 << 0;
    QTest::newRow("in another team's category") << 3 << 2;
    QTest::newRow("right below a team") << 4 << 1;
    QTest::newRow("in a category of no team") << 5 << -1;
    QTest::newRow("at the top level") << 6 << -1;
}

void TestMapRebuild::teamOfEveryPlace() {
    QFETCH(int, road);
    QFETCH(int, team);
    TMapMission m;
    TMissionTree& tree = m->Tree();
    std::vector<QPoint> tiles;
    const auto add = [&](TTreeNode* parent) {
        TTreeNode* node = tree.AddChild(parent, QStringLiteral("new item"));
        auto object = std::make_unique<TGenericMissionObject>(uvoRoad, node);
        object->X = 3 * int(tiles.size()) + 2;
        object->Y = 5;
        tiles.emplace_back(object->X, object->Y);
        tree.SetData(node, std::move(object));
    };
    const auto category = [&](TTreeNode* parent) {
        TTreeNode* node = tree.AddChild(parent, QStringLiteral(" Roads"));
        tree.SetData(node, std::make_unique<TGenericMissionObject>(0, node));
        return node;
    };
    TTreeNode* roads = category(m.Team(0));
    add(roads);
    add(tree.AddChild(roads, QStringLiteral("group")));
    add(roads);
    add(category(m.Team(2)));
    add(m.Team(1));
    add(category(tree.First()));
    add(nullptr);
    m.Rebuild();
    const QPoint at = At(tiles[std::size_t(road)].x(), tiles[std::size_t(road)].y());
    for (int t = 0; t < 8; ++t)
        QCOMPARE(
            Shows(MapOf(*m).Grid(), TPictureSet::MapObjects, TeamMarkPictures[std::size_t(t)], at),
            t == team);
}

void TestMapRebuild::twoRebuildsAreEqual() {
    TMapMission m;
    m.House(0, Inn, 10, 10, 3);
    m.House(1, School, 11, 12);
    m.Road(0, 9, 10);
    m.Road(0, 9, 11);
    m.PloughField(1, 9, 11);
    m.WineField(2, 9, 12);
    m.Rebuild();
    const QString grid = DumpGrid(MapOf(*m).Grid());
    const QString list = DumpDisplayList(MapOf(*m).Grid());
    const QImage minimap = m.Map.MiniMap;
    m.Rebuild();
    QCOMPARE(DumpGrid(MapOf(*m).Grid()), grid);
    QCOMPARE(DumpDisplayList(MapOf(*m).Grid()), list);
    QCOMPARE(m.Map.MiniMap, minimap);
    QCOMPARE(MapOf(*m).Grid().Rebuilds(), int64_t(2));
}

void TestMapRebuild::borderHouses() {
    TMapMission m;
    TGenericMissionObject& barracks = m.House(0, 22, 0, 1); // covers -2..1 x -2..1
    m.Rebuild();
    QVERIFY(IsObjectOnTile(MapOf(*m).Grid(), &barracks, -1, -1));
    QVERIFY(IsObjectOnTile(MapOf(*m).Grid(), &barracks, -1, 1));
    QVERIFY(IsObjectOnTile(MapOf(*m).Grid(), &barracks, 1, -1));
    QVERIFY(MapOf(*m).Grid().Cell(-1, 1).HouseEntrance); // entrance X - 1
    barracks.X = 10;
    barracks.Y = 10;
    m.Rebuild();
    for (int i = -1; i <= 2; ++i) {
        QVERIFY(MapOf(*m).Grid().Objects(-1, i).empty());
        QVERIFY(MapOf(*m).Grid().Objects(i, -1).empty());
        QCOMPARE(MapOf(*m).Grid().Cell(-1, i), TTileCell{});
    }
}

void TestMapRebuild::manyObjectsOnOneTile() {
    TMapMission m;
    std::vector<TGenericMissionObject*> roads;
    for (int i = 0; i < 300; ++i)
        roads.push_back(&m.Road(0, 4, 4));
    m.Rebuild();
    const auto objects = MapOf(*m).Grid().Objects(4, 4);
    QCOMPARE(int(objects.size()), 300);
    for (int i = 0; i < 300; ++i)
        QCOMPARE(objects[std::size_t(i)], roads[std::size_t(i)]);
    QCOMPARE(CountVisibleOnTile(MapOf(*m).Grid(), 4, 4), 299);
    QCOMPARE(MapOf(*m).Grid().Cell(4, 4).Overlay, roads.back());
    // Every road and every mark shows once.
    QCOMPARE(int(MapOf(*m).Grid().DisplayList().size()), 600);
}

void TestMapRebuild::tileListsFollowTheTreeOrder() {
    // Many siblings, moved about so that their blocks are split and no longer in the order they
    // were made, under several teams: a tile lists them in tree order (GetNext's).
    TMapMission m;
    std::vector<TGenericMissionObject*> roads;
    for (int i = 0; i < 400; ++i)
        roads.push_back(&m.Road(i % 3, 4, 4));
    for (int i = 0; i < 400; i += 3)
        m->Tree().Move(roads[std::size_t(i)]->Node, (i * 7) % 50);
    m.Rebuild();
    std::vector<const TGenericMissionObject*> inTreeOrder;
    for (TTreeNode* node = m->Tree().First(); node; node = node->GetNext())
        if (node->Data() && node->Data()->Kind == uvoRoad)
            inTreeOrder.push_back(node->Data());
    QCOMPARE(int(inTreeOrder.size()), 400);
    const auto objects = MapOf(*m).Grid().Objects(4, 4);
    QVERIFY(std::equal(objects.begin(), objects.end(), inTreeOrder.begin(), inTreeOrder.end()));
    QVERIFY(inTreeOrder.front() != roads.front() || inTreeOrder.back() != roads.back());
}

void TestMapRebuild::marksOfOneTileInTreeOrder_data() {
    // The same pattern once, and so many times that the tile's items are more than a few.
    QTest::addColumn<int>("repeats");
    QTest::newRow("a few items") << 1;
    QTest::newRow("a pile of items") << 40;
}

void TestMapRebuild::marksOfOneTileInTreeOrder() {
    // Roads and a field of four teams on one tile, the teams' nodes made in another order than
    // their numbers: the roads' pictures first, then the fields and the marks, each kind in tree
    // order.
    QFETCH(int, repeats);
    TMapMission m;
    for (int i = 0; i < repeats; ++i) {
        m.Road(2, 4, 4);
        m.Road(0, 4, 4);
        m.PloughField(3, 4, 4);
        m.Road(1, 4, 4);
        m.Road(2, 4, 4);
        m.Road(0, 4, 4);
    }
    m.Rebuild();
    QStringList pictures;
    for (const TDisplayItem& item : MapOf(*m).Grid().DisplayList())
        pictures << QString::number(item.Picture);
    // Team nodes in the order made: team 3, team 1, team 4, team 2.
    QStringList expected;
    for (const auto& [picture, count] :
         {std::pair{29, 5}, {39, 1}, {69, 2}, {67, 2}, {70, 1}, {68, 1}})
        for (int i = 0; i < count * repeats; ++i)
            expected << QString::number(picture);
    QCOMPARE(pictures.join(u' '), expected.join(u' '));
}

void TestMapRebuild::displayListGolden() {
    // A small village on a map with trees: roads at the bottom, then tile by tile a house at its
    // entrance, its damage mark, fields, the map's trees and the marks and flags of the last
    // tile that lists each object.
    TMapMission m;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("g.map"));
    WriteBytes(path, MapFileBytes(20, 20, [](int x, int y) {
                   const bool tree = (x == 5 && y == 9) || (x == 12 && y == 12);
                   return TMapTile{0, 0, tree ? 0 : 255}; // code 0: picture 33 at -16, -16
               }));
    QVERIFY(m.Map.LoadMapFile(path, nullptr));
    m.House(0, School, 6, 8, 2); // covers 4..6 x 6..8, entrance (5, 8)
    m.Road(0, 5, 9);
    m.Road(0, 6, 9);
    m.Road(1, 4, 9);
    m.PloughField(1, 11, 11);
    m.WineField(1, 12, 11);
    m.Rebuild();
    QCOMPARE(DumpDisplayList(MapOf(*m).Grid()),
             QStringLiteral("obj 30 @160,360\n"  // roads: (4, 9)
                            "obj 35 @200,360\n"  // (5, 9) joins the door
                            "obj 30 @240,360\n"  // (6, 9)
                            "tree 33 @144,304\n" // tile (4, 8)
                            "obj 13 @151,213\n"  // (5, 8): the house
                            "obj 63 @207,245\n"  // its damage mark
                            "obj 75 @200,320\n"  // (6, 8): its flag
                            "obj 68 @160,360\n"  // road marks, row 9
                            "obj 67 @200,360\n"
                            "obj 67 @240,360\n"
                            "obj 39 @440,440\n"  // (11, 11): field,
                            "tree 33 @424,424\n" // tree,
                            "obj 68 @440,440\n"  // mark
                            "obj 40 @480,440\n"  // (12, 11)
                            "obj 68 @480,440\n"));
}

void TestMapRebuild::displayRowsHoldTheirItems_data() {
    QTest::addColumn<QString>("hidden");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    const int tile = TileSize;
    const QStringList filters = {QString(), QStringLiteral("trees"),
                                 QStringLiteral("buildings,roads")};
    // Bands above the map, on its first rows, at and across the tops of rows, through the rows'
    // trees (whose corners lie 18 pixels below their rows' tops), at its end and over all of it.
    const QList<std::pair<int, int>> bands = {
        {-10 * tile, -tile},
        {-tile, -1},
        {0, 0},
        {0, tile - 1},
        {10 * tile, 10 * tile},
        {10 * tile - 1, 10 * tile},
        {10 * tile + 1, 11 * tile},
        {10 * tile + 18, 10 * tile + 18},
        {5 * tile + 10, 7 * tile + 20},
        {20 * tile + tile / 2, 22 * tile + tile / 2},
        {29 * tile, 31 * tile},
        {-tile, 31 * tile},
    };
    for (const QString& hidden : filters)
        for (const auto& [top, bottom] : bands)
            QTest::addRow("%s %d..%d", hidden.isEmpty() ? "all" : qPrintable(hidden), top, bottom)
                << hidden << top << bottom;
}

// The rows of the display list that DisplayRows gives, and the parts of them that DisplayRowPart
// gives, hold every item whose corner lies in the pixels asked for, the trees' and the objects'
// alike: in rows of pixels as the row asks for, in columns as the bands of the table do (a
// house's picture lies left of its entrance's tile, a tree's right of and below its tile's
// corner).
void TestMapRebuild::displayRowsHoldTheirItems() {
    QFETCH(QString, hidden);
    QFETCH(int, top);
    QFETCH(int, bottom);
    QTemporaryDir dir;
    TMapMission m;
    BuildFilterMission(m, WriteFilterMap(dir));
    m.Map.Filters = FiltersHiding(hidden);
    m.Rebuild();
    const TMissionGrid& grid = MapOf(*m).Grid();
    const std::vector<TDisplayItem>& list = grid.DisplayList();
    // Where each display row begins in the list.
    std::vector<std::size_t> rowBegin{0};
    for (std::size_t row = 0; row < TMissionGrid::DisplayRowCount; ++row)
        rowBegin.push_back(rowBegin.back() + grid.DisplayRow(row).size());
    QCOMPARE(rowBegin.back(), list.size());
    const int tile = TileSize;
    QList<std::pair<int, int>> columns = {
        {INT_MIN / 2, INT_MAX / 2}, {-10 * tile, -tile},        {0, tile - 1},
        {10 * tile - 1, 10 * tile}, {10 * tile + 1, 11 * tile}, {4 * tile + 15, 4 * tile + 16},
        {7 * tile + 10, 9 * tile},  {29 * tile, 31 * tile},
    };
    // And the one column of each item's corner: the items lying furthest right of their tiles
    // are then found in the first tile a part holds.
    for (const TDisplayItem& item : list)
        columns.append({item.Pos.x(), item.Pos.x()});
    for (const auto& [left, right] : columns) {
        std::vector<bool> given(list.size(), false);
        for (const auto& [begin, end] : grid.DisplayRows(top, bottom)) {
            QVERIFY(begin <= end && end <= TMissionGrid::DisplayRowCount);
            for (std::size_t row = begin; row < end; ++row) {
                const std::span<const TDisplayItem> items = grid.DisplayRow(row);
                const std::span<const TDisplayItem> part = grid.DisplayRowPart(row, left, right);
                if (part.empty())
                    continue;
                // A run of the row's own items, in its order.
                QVERIFY(part.data() >= items.data() &&
                        part.data() + part.size() <= items.data() + items.size());
                const std::size_t at = rowBegin[row] + std::size_t(part.data() - items.data());
                for (std::size_t i = at; i < at + part.size(); ++i)
                    given[i] = true;
            }
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const QPoint pos = list[i].Pos;
            if (pos.y() < top || pos.y() > bottom || pos.x() < left || pos.x() > right)
                continue;
            QVERIFY2(given[i], qPrintable(QStringLiteral("item %1 at %2,%3 in columns %4..%5")
                                              .arg(i)
                                              .arg(pos.x())
                                              .arg(pos.y())
                                              .arg(left)
                                              .arg(right)));
        }
    }
}

void TestMapRebuild::treesFollowTheMap_data() {
    // Whatever changed the game map since a draw (another file read into it, its size, an unload,
    // another map drawn between), the next draw shows its trees as they are now: as a mission
    // drawn on that map for the first time shows them.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("treesChange");
    QTest::newRow("another file read") << "other" << true;
    QTest::newRow("the same file read again") << "same" << false;
    QTest::newRow("a smaller size") << "size" << true;
    QTest::newRow("unloaded") << "unload" << true;
    QTest::newRow("another map drawn between") << "between" << false;
}

void TestMapRebuild::treesFollowTheMap() {
    QFETCH(QString, change);
    QFETCH(bool, treesChange);
    QTemporaryDir dir;
    const auto writeMap = [&](const char* name, int spacing) {
        const QString path = dir.filePath(QLatin1String(name));
        WriteBytes(path, MapFileBytes(20, 20, [spacing](int x, int y) {
                       return TMapTile{0, 0, (x * 3 + y) % spacing == 0 ? 0 : 255};
                   }));
        return path;
    };
    const QString first = writeMap("a.map", 5);
    const QString second = writeMap("b.map", 7);
    const auto village = [](TMapMission& mission) {
        mission.House(0, School, 6, 8);
        mission.Road(0, 5, 9);
        mission.PloughField(1, 11, 11);
    };
    const auto changeMap = [&](TMapData& map) {
        if (change == u"other")
            QVERIFY(map.LoadMapFile(second, nullptr));
        else if (change == u"same")
            QVERIFY(map.LoadMapFile(first, nullptr));
        else if (change == u"size")
            map.MapX = map.MapY = 12;
        else if (change == u"unload")
            map.Unload();
    };
    TMapMission m;
    village(m);
    QVERIFY(m.Map.LoadMapFile(first, nullptr));
    m.Rebuild();
    const QString before = DumpDisplayList(MapOf(*m).Grid());
    QVERIFY(before.contains(QStringLiteral("tree")));
    changeMap(m.Map);
    if (change == u"between") {
        TMapMission other;
        village(other);
        QVERIFY(other.Map.LoadMapFile(second, nullptr));
        other.Rebuild();
        QVERIFY(DumpDisplayList(MapOf(*other).Grid()) != before);
    }
    m.Rebuild();

    TMapMission fresh;
    village(fresh);
    QVERIFY(fresh.Map.LoadMapFile(first, nullptr));
    changeMap(fresh.Map);
    fresh.Rebuild();
    QCOMPARE(DumpDisplayList(MapOf(*m).Grid()), DumpDisplayList(MapOf(*fresh).Grid()));
    QCOMPARE(DumpDisplayList(MapOf(*m).Grid()) != before, treesChange);
}

void TestMapRebuild::freeingBetweenRebuildAndQuery() {
    TMapMission m;
    m.Map.CursorX = 9;
    m.Map.CursorY = 10;
    m.House(0, Inn, 10, 10);
    m.Road(0, 9, 11);
    TGenericMissionObject& field = m.PloughField(0, 9, 10); // takes the entrance tile
    m.Rebuild();
    QCOMPARE(int(MapOf(*m).Grid().Objects(9, 10).size()), 2);
    QCOMPARE(MapOf(*m).Grid().Cell(9, 10).Overlay, &field);

    // Freed while the map is quiet: no rebuild, yet the grid no longer lists it.
    MapOf(*m).SetQuiet(true);
    const TGenericMissionObject* gone = &field;
    m->Tree().Delete(field.Node);
    const auto objects = MapOf(*m).Grid().Objects(9, 10);
    QCOMPARE(int(objects.size()), 2);
    QCOMPARE(objects[1], nullptr);
    QCOMPARE(MapOf(*m).Grid().Cell(9, 10).Overlay, nullptr);
    QVERIFY(!IsObjectOnTile(MapOf(*m).Grid(), gone, 9, 10));
    QCOMPARE(CountVisibleOnTile(MapOf(*m).Grid(), 9, 10), 0);
    MapOf(*m).Grid().CycleIndex = 0;
    SelectNextOnTile(MapOf(*m)); // steps over the freed slot to the house
    QCOMPARE(m->Tree().Selected(), ObjectAt(MapOf(*m), 10, 10)->Node);
    QCOMPARE(MapOf(*m).Grid().CycleIndex, 0);
    MapOf(*m).SetQuiet(false);
    MapOf(*m).RefreshMap();
    QCOMPARE(int(MapOf(*m).Grid().Objects(9, 10).size()), 1);
}

// Before a whole mission goes, the grid lets go of every object at once: no tile lists one, no
// drag goes on, the display list shows the last build until the next; each object freed then
// finds nothing to do, and the next rebuild is the one a fresh grid makes of the tree.
void TestMapRebuild::forgetAllBeforeAWholeMissionGoes() {
    TMapMission m;
    m.House(0, Inn, 10, 10);
    m.Road(0, 9, 11);
    TGenericMissionObject& field = m.PloughField(0, 9, 10);
    m.Rebuild();
    TMissionGrid& grid = MapOf(*m).Grid();
    const std::vector<TDisplayItem> built = grid.DisplayList();
    QVERIFY(CountVisibleOnTile(grid, 9, 10) > 0);
    grid.DragObject = &field;
    grid.Dragging = true;

    grid.ForgetAll();
    for (const auto& [x, y] : {std::pair{9, 10}, std::pair{10, 10}, std::pair{9, 11}}) {
        for (const TGenericMissionObject* object : grid.Objects(x, y))
            QCOMPARE(object, nullptr);
        QCOMPARE(grid.Cell(x, y).Overlay, nullptr);
        QCOMPARE(CountVisibleOnTile(grid, x, y), 0);
    }
    QCOMPARE(grid.DragObject, nullptr);
    QVERIFY(!grid.Dragging);
    QVERIFY(grid.DisplayList() == built);

    MapOf(*m).SetQuiet(true);
    m->Tree().Delete(field.Node);
    MapOf(*m).SetQuiet(false);
    MapOf(*m).RefreshMap();
    TMapMission fresh;
    fresh.House(0, Inn, 10, 10);
    fresh.Road(0, 9, 11);
    fresh.Rebuild();
    QVERIFY(grid.DisplayList() == MapOf(*fresh).Grid().DisplayList());
    QCOMPARE(DumpGrid(grid), DumpGrid(MapOf(*fresh).Grid()));
    QCOMPARE(int(grid.Objects(10, 10).size()), int(MapOf(*fresh).Grid().Objects(10, 10).size()));
    QCOMPARE(CountVisibleOnTile(grid, 9, 10), CountVisibleOnTile(MapOf(*fresh).Grid(), 9, 10));
}

void TestMapRebuild::deleteAllRedrawsOnce() {
    TMapMission m;
    for (int i = 0; i < 50; ++i)
        m.Road(0, i, 3);
    m.Rebuild();
    const int refreshes = m.Hooks.Refreshes;
    const int64_t rebuilds = MapOf(*m).Grid().Rebuilds();
    m->DeleteAllBelow(m.Team(0));
    QCOMPARE(m.Hooks.Refreshes, refreshes + 1);
    QCOMPARE(MapOf(*m).Grid().Rebuilds(), rebuilds + 1);
    QVERIFY(MapOf(*m).Grid().DisplayList().empty());
    QVERIFY(!MapOf(*m).Quiet());

    // Deleting a team with its subtree: one redraw too.
    for (int i = 0; i < 50; ++i)
        m.Road(1, i, 5);
    m.Rebuild();
    m->Tree().Delete(m.Team(1));
    QCOMPARE(m.Hooks.Refreshes, refreshes + 3);
    QCOMPARE(MapOf(*m).Grid().Rebuilds(), rebuilds + 3);
    QVERIFY(MapOf(*m).Grid().DisplayList().empty());
    QVERIFY(!MapOf(*m).Quiet());

    // While the map is quiet nothing is redrawn, before or after.
    m.Road(2, 1, 1);
    MapOf(*m).SetQuiet(true);
    m->Tree().Delete(m.Team(2));
    QCOMPARE(m.Hooks.Refreshes, refreshes + 3);
    QVERIFY(MapOf(*m).Quiet());
    QVERIFY(MapOf(*m).GridDirty());
}

void TestMapRebuild::manyNodesRemovedAtOnceAreBuilt() {
    // A few nodes are followed and redrawn in place; a category emptied at once is redrawn by a
    // build (following each would look every shape up among all the others).
    TMapMission m;
    TTreeNode* roads = nullptr;
    for (int i = 0; i < 200; ++i)
        roads = m.Road(0, i % 100, 3 + i / 100).Node->Parent();
    TGenericMissionObject& lone = m.Road(1, 5, 7);
    m.Rebuild();
    const int64_t builds = MapOf(*m).Grid().TreeBuilds();
    m->Tree().Delete(lone.Node);
    MapOf(*m).RefreshMap();
    QCOMPARE(MapOf(*m).Grid().TreeBuilds(), builds);
    m->DeleteAllBelow(roads);
    MapOf(*m).RefreshMap();
    QCOMPARE(MapOf(*m).Grid().TreeBuilds(), builds + 1);
    QVERIFY(MapOf(*m).Grid().DisplayList().empty());
}

void TestMapRebuild::hiddenSelectionSelectsGeneric() {
    TMapMission m;
    TGenericMissionObject& road = m.Road(0, 3, 3);
    m->Tree().SetSelected(road.Node);
    m.Rebuild();
    QCOMPARE(MapOf(*m).Selected(), &road);
    road.Marker()->Visible = false;
    MapOf(*m).RefreshMap();
    QCOMPARE(m->Tree().Selected(), m->FindNode(QStringLiteral("Generic")));
}

void TestMapRebuild::refreshWithoutChangeOnlyPresents() {
    TMapMission m;
    // A new mission starts dirty: its first redraw builds the grid (and the team palette).
    m.Team(0);
    QVERIFY(MapOf(*m).GridDirty());
    MapOf(*m).RefreshMap();
    QCOMPARE(MapOf(*m).Grid().Rebuilds(), int64_t(1));
    QCOMPARE(MapOf(*m).Grid().Palette().Teams, QStringList{QStringLiteral("Team 1")});

    m.Road(0, 3, 3);
    m.Rebuild();
    const int64_t rebuilds = MapOf(*m).Grid().Rebuilds();
    const int refreshes = m.Hooks.Refreshes;
    MapOf(*m).RefreshMap();
    QCOMPARE(MapOf(*m).Grid().Rebuilds(), rebuilds);
    QCOMPARE(m.Hooks.Refreshes, refreshes + 1);
    MapOf(*m).SetQuiet(true);
    MapOf(*m).MarkDirty();
    MapOf(*m).RefreshMap();
    QCOMPARE(m.Hooks.Refreshes, refreshes + 1);
    QCOMPARE(MapOf(*m).Grid().Rebuilds(), rebuilds);
}

void TestMapRebuild::treeChangesRebuildSelectionDoesNot() {
    TMapMission m;
    TGenericMissionObject& first = m.Road(0, 3, 3);
    TGenericMissionObject& second = m.Road(0, 4, 3);
    m.Rebuild();
    const int64_t rebuilds = MapOf(*m).Grid().Rebuilds();

    // Selecting shows the selection and keeps the grid.
    for (TGenericMissionObject* road : {&first, &second}) {
        m->Tree().SetSelected(road->Node);
        MapOf(*m).SetSelected(road);
        MapOf(*m).RefreshMap();
        QCOMPARE(MapOf(*m).Grid().Rebuilds(), rebuilds);
        QCOMPARE(MapOf(*m).SelectionImage()->Bounds.topLeft(), QPoint(road->X, road->Y) * TileSize);
    }

    // A node added (as a duplicate is) is followed, and drawn by the next redraw.
    TGenericMissionObject& added = m.Road(0, 5, 3);
    QVERIFY(MapOf(*m).Grid().HasKnownEdits());
    MapOf(*m).RefreshMap();
    QCOMPARE(MapOf(*m).Grid().Rebuilds(), rebuilds + 1);
    QVERIFY(IsObjectOnTile(MapOf(*m).Grid(), &added, 5, 3));

    // A node moved changes the order things are drawn in: rebuilt as well.
    m->Tree().Move(second.Node, first.Node->Index());
    QVERIFY(MapOf(*m).GridDirty());
    MapOf(*m).RefreshMap();
    QCOMPARE(MapOf(*m).Grid().Rebuilds(), rebuilds + 2);
}

void TestMapRebuild::filterTogglesShowWhatABuildShows_data() {
    // The filters of the first build, then of each toggle in turn ("-" shows everything).
    QTest::addColumn<QStringList>("steps");
    const auto steps = [](const char* text) {
        QStringList list = QString::fromLatin1(text).split(u' ');
        for (QString& step : list)
            if (step == u"-")
                step.clear();
        return list;
    };
    QTest::newRow("buildings off and on") << steps("- buildings - buildings -");
    QTest::newRow("roads beside houses") << steps("- roads roads,buildings buildings -");
    QTest::newRow("teams, the selected one too")
        << steps("- team2 team2,team3 team3 team1,team2,team3,team4 -");
    QTest::newRow("team with its kinds") << steps("- team3,fields fields roads,fields team3 -");
    QTest::newRow("numbers and trees") << steps("- numbers numbers,trees trees,fields -");
    QTest::newRow("built hidden, shown later")
        << steps("buildings,team2,roads - buildings team2 -");
    QTest::newRow("everything off and on")
        << steps("- buildings,roads,fields,numbers,trees,team1,team2,team3,team4,team5,team6,"
                 "team7,team8 -");
    QTest::newRow("same filters again") << steps("- - team2 team2");
}

void TestMapRebuild::filterTogglesShowWhatABuildShows() {
    QFETCH(QStringList, steps);
    QTemporaryDir dir;
    const QString path = WriteFilterMap(dir);

    // What a build from the tree shows at each step...
    std::vector<TShownMap> built;
    {
        TMapMission m;
        BuildFilterMission(m, path);
        for (const QString& step : steps) {
            m.Map.Filters = FiltersHiding(step);
            m.Rebuild();
            built.push_back(ShownMap(m));
        }
    }
    // ... is what the toggles show, redrawn without walking the tree.
    TMapMission m;
    BuildFilterMission(m, path);
    m.Map.Filters = FiltersHiding(steps.front());
    m.Rebuild();
    const int64_t builds = MapOf(*m).Grid().TreeBuilds();
    CompareShown(ShownMap(m), built.front(), steps.front());
    for (qsizetype i = 1; i < steps.size(); ++i) {
        m.Map.Filters = FiltersHiding(steps[i]);
        const int64_t rebuilds = MapOf(*m).Grid().Rebuilds();
        ApplyDisplayOptions(MapOf(*m));
        QCOMPARE(MapOf(*m).Grid().Rebuilds(), rebuilds + 1);
        CompareShown(ShownMap(m), built[std::size_t(i)], steps[i]);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(MapOf(*m).Grid().TreeBuilds(), builds);
}

void TestMapRebuild::treeChangesBeforeAToggle_data() {
    QTest::addColumn<QString>("change");
    // Whether the toggle walks the tree: a deletion redraws at once, from the tree as it is left.
    QTest::addColumn<bool>("walks");
    // The toggles after the change: roads on, off, on ...
    QTest::addColumn<int>("toggles");
    const std::pair<const char*, bool> changes[] = {
        {"text", true},
        {"picture", true},
        {"object", true},
        {"add", true},
        {"move", true},
        {"delete", false},
        {"clear", false},
        // A road given another tile with no word to the tree: drawn where it stands now, in the
        // stacking order of its new tile.
        {"unseen", false}};
    for (const int toggles : {1, 3})
        for (const auto& [change, walks] : changes)
            QTest::addRow("%s, %d toggles", change, toggles)
                << QString::fromLatin1(change) << walks << toggles;
}

void TestMapRebuild::treeChangesBeforeAToggle() {
    // After a change of the tree the next toggle draws from the tree, as a build does: the
    // grid's texts come back, new and moved objects are drawn, deleted ones are gone; the
    // toggles after it keep showing what a build shows.
    QFETCH(QString, change);
    QFETCH(bool, walks);
    QFETCH(int, toggles);
    TMapMission m;
    TGenericMissionObject& house = m.House(0, Inn, 10, 10);
    m.Road(0, 9, 11);
    TGenericMissionObject& road = m.Road(0, 8, 10);
    m.Road(1, 12, 12);
    m.Map.Filters.Roads = false;
    m.Rebuild();
    if (change == u"text") {
        house.Node->SetText(QStringLiteral("typed"));
    } else if (change == u"picture") {
        house.Node->SetImageIndex(0);
    } else if (change == u"object") {
        auto object = std::make_unique<TGenericMissionObject>(uvoRoad, road.Node);
        object->X = 3;
        object->Y = 4;
        m->Tree().SetData(road.Node, std::move(object));
    } else if (change == u"add") {
        m.Road(0, 7, 12);
    } else if (change == u"move") {
        m->Tree().Move(road.Node, 0);
    } else if (change == u"delete") {
        m->Tree().Delete(road.Node);
    } else if (change == u"clear") {
        m->Tree().Clear();
    } else if (change == u"unseen") {
        road.X = 11;
        road.Y = 11;
    }
    const int64_t builds = MapOf(*m).Grid().TreeBuilds();
    for (int i = 0; i < toggles; ++i) {
        m.Map.Filters.Roads = i % 2 == 0;
        ApplyDisplayOptions(MapOf(*m));
    }
    QCOMPARE(MapOf(*m).Grid().TreeBuilds(), builds + (walks ? 1 : 0));
    const TShownMap toggled = ShownMap(m);
    m.Rebuild();
    CompareShown(toggled, ShownMap(m), change);
}

void TestMapRebuild::changesBetweenToggles_data() {
    // Steps: the filters hiding what is named ("-" shows everything), or "!" and a change. The
    // first step is a build; every later filter step a toggle.
    QTest::addColumn<QString>("mission");
    QTest::addColumn<QStringList>("steps");
    const auto steps = [](const char* text) {
        QStringList list = QString::fromLatin1(text).split(u' ');
        for (QString& step : list) {
            if (step == u"-")
                step.clear();
            step.replace(u'_', u' ');
        }
        return list;
    };
    for (const char* mission : {"shared tiles", "overlapping houses"}) {
        QTest::addRow("%s: one tile through every filter", mission)
            << QString::fromLatin1(mission)
            << steps("- buildings roads fields team1 team2,fields buildings,roads team3 numbers -");
        QTest::addRow("%s: hidden house edited in the tree, shown", mission)
            << QString::fromLatin1(mission) << steps("- buildings !edit - -");
        QTest::addRow("%s: hidden house replaced in the tree, shown", mission)
            << QString::fromLatin1(mission) << steps("- buildings !replace - buildings -");
        QTest::addRow("%s: hidden house damaged unseen, shown", mission)
            << QString::fromLatin1(mission) << steps("- buildings !damage - buildings -");
        QTest::addRow("%s: hidden house moved unseen, shown", mission)
            << QString::fromLatin1(mission) << steps("- buildings !house_moved - roads");
        QTest::addRow("%s: shown house moved unseen", mission)
            << QString::fromLatin1(mission) << steps("- roads !house_moved - buildings -");
        QTest::addRow("%s: hidden road moved unseen, shown", mission)
            << QString::fromLatin1(mission) << steps("- roads !road_moved - -");
        QTest::addRow("%s: hidden team's field edited, shown", mission)
            << QString::fromLatin1(mission) << steps("- team3 !field_text - team3 -");
        QTest::addRow("%s: hidden field deleted, shown", mission)
            << QString::fromLatin1(mission) << steps("- fields !field_gone - buildings -");
        QTest::addRow("%s: selected house hidden and shown", mission)
            << QString::fromLatin1(mission)
            << steps("- buildings - team1 - buildings,numbers numbers");
        QTest::addRow("%s: houses toggled with teams hidden", mission)
            << QString::fromLatin1(mission)
            << steps("- team2 buildings,team2 buildings,team2,team3 team3 buildings,team1 -");
        QTest::addRow("%s: road moved unseen onto an entrance", mission)
            << QString::fromLatin1(mission) << steps("- buildings !road_to_entrance - buildings -");
        QTest::addRow("%s: shown house deleted", mission)
            << QString::fromLatin1(mission) << steps("- roads !house_gone - buildings -");
        // A change found late in the draw (the field comes after the house and the roads it
        // shares tiles with), then one early, between toggles of every class.
        QTest::addRow("%s: field moved unseen, then road, every class toggled", mission)
            << QString::fromLatin1(mission)
            << steps("- buildings !field_moved roads fields !road_moved - buildings numbers -");
        QTest::addRow("%s: field and house moved unseen before one toggle", mission)
            << QString::fromLatin1(mission) << steps("- fields !field_moved !house_moved - -");
    }
}

void TestMapRebuild::changesBetweenToggles() {
    // A toggle keeps what it wrote (markers, tree texts, what each object showed) and writes again
    // only what changed: whatever changed in between, it shows what a build shows.
    QFETCH(QString, mission);
    QFETCH(QStringList, steps);
    QTemporaryDir dir;
    const QString path = WriteFilterMap(dir);

    std::vector<TShownMap> built;
    {
        TMapMission m;
        TSharedTiles objects = BuildMission(mission, m, path);
        for (const QString& step : steps) {
            if (step.startsWith(u'!')) {
                ChangeSharedTiles(m, objects, step.mid(1));
                continue;
            }
            m.Map.Filters = FiltersHiding(step);
            m.Rebuild();
            built.push_back(ShownMap(m));
        }
    }
    TMapMission m;
    TSharedTiles objects = BuildMission(mission, m, path);
    m.Map.Filters = FiltersHiding(steps.front());
    m.Rebuild();
    CompareShown(ShownMap(m), built.front(), steps.front());
    std::size_t shown = 1;
    for (qsizetype i = 1; i < steps.size(); ++i) {
        if (steps[i].startsWith(u'!')) {
            ChangeSharedTiles(m, objects, steps[i].mid(1));
            continue;
        }
        m.Map.Filters = FiltersHiding(steps[i]);
        ApplyDisplayOptions(MapOf(*m));
        CompareShown(ShownMap(m), built[shown++], QStringLiteral("step %1: ").arg(i) + steps[i]);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestMapRebuild::freeingAfterToggles_data() {
    // The filters of the build, then of each toggle ("-" shows everything); then one object is
    // freed while the map is quiet.
    QTest::addColumn<QString>("mission");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("freed");
    for (const char* mission : {"shared tiles", "overlapping houses"}) {
        for (const char* freed : {"house", "road", "field"}) {
            QTest::addRow("%s, %s: houses hidden and shown", mission, freed)
                << QString::fromLatin1(mission) << QStringList{"", "buildings", ""}
                << QString::fromLatin1(freed);
            QTest::addRow("%s, %s: built hidden, shown", mission, freed)
                << QString::fromLatin1(mission) << QStringList{"buildings,team2", "team3", "roads"}
                << QString::fromLatin1(freed);
        }
    }
}

void TestMapRebuild::freeingAfterToggles() {
    // An object freed after toggles leaves the tile lists as it leaves a build's: its slots empty,
    // every other object where it was.
    QFETCH(QString, mission);
    QFETCH(QStringList, steps);
    QFETCH(QString, freed);
    QTemporaryDir dir;
    const QString path = WriteFilterMap(dir);
    const auto freeOne = [&](TMapMission& m, const TSharedTiles& objects) {
        TGenericMissionObject* object = freed == u"house"  ? objects.House
                                        : freed == u"road" ? objects.Road
                                                           : objects.Field;
        MapOf(*m).SetQuiet(true);
        m->Tree().Delete(object->Node);
        const QString grid = DumpGrid(MapOf(*m).Grid());
        MapOf(*m).SetQuiet(false);
        return grid;
    };
    QString built;
    {
        TMapMission m;
        const TSharedTiles objects = BuildMission(mission, m, path);
        m.Map.Filters = FiltersHiding(steps.back());
        m.Rebuild();
        built = freeOne(m, objects);
    }
    TMapMission m;
    const TSharedTiles objects = BuildMission(mission, m, path);
    m.Map.Filters = FiltersHiding(steps.front());
    m.Rebuild();
    for (qsizetype i = 1; i < steps.size(); ++i) {
        m.Map.Filters = FiltersHiding(steps[i]);
        ApplyDisplayOptions(MapOf(*m));
    }
    QCOMPARE(freeOne(m, objects), built);
}

void TestMapRebuild::aGridAfterAnotherWent_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("replaced");
    const QStringList missions = {QStringLiteral("filters"), QStringLiteral("shared tiles"),
                                  QStringLiteral("overlapping houses")};
    // The mission before goes with its tree, or is emptied first as a mission replaced by
    // another is (its grid lets go of all its objects at once before it goes).
    for (const bool replaced : {false, true}) {
        const QString how = replaced ? QStringLiteral(" (replaced)") : QString();
        for (const QString& before : missions)
            for (const QString& after : missions)
                if (before != after)
                    QTest::newRow(qPrintable(before + how + QStringLiteral(", then ") + after))
                        << before << after << replaced;
        // A grid of thousands of roads leaves far more room than the next one needs.
        for (const QString& after : missions)
            QTest::newRow(qPrintable(QStringLiteral("thousands of roads") + how +
                                     QStringLiteral(", then ") + after))
                << QStringLiteral("thousands of roads") << after << replaced;
    }
}

// A grid built after another grid went (the room that one left is handed on) shows what it shows
// after a grid that drew nothing went: built, a toggle, and its selected object deleted.
void TestMapRebuild::aGridAfterAnotherWent() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, replaced);
    QTemporaryDir dir;
    const QString path = WriteFilterMap(dir);
    const auto build = [&](const QString& mission, TMapMission& m) {
        if (mission == u"filters") {
            BuildFilterMission(m, path);
        } else if (mission == u"thousands of roads") {
            QVERIFY(m.Map.LoadMapFile(path, nullptr));
            for (int i = 0; i < 5000; ++i)
                m.Road(i % 8, i % 30, i / 30 % 30);
        } else {
            BuildMission(mission, m, path);
        }
        m.Rebuild();
    };
    const auto steps = [](TMapMission& m) {
        return ShownThroughSteps(m, QStringLiteral("buildings,team3"));
    };
    // What each mission shows after an empty grid went: made once, for every row that builds
    // that mission after another.
    static std::map<QString, std::vector<TShownMap>> shownAfterAnEmptyGrid;
    std::vector<TShownMap>& expected = shownAfterAnEmptyGrid[after];
    if (expected.empty()) {
        DropAnEmptyGrid(path);
        TMapMission m;
        build(after, m);
        expected = steps(m);
    }
    {
        TMapMission m;
        // Plain markers, as the window's: the emptied tree lets go of its objects all at once.
        if (replaced)
            MapOf(*m).SetMarkerFactory(nullptr);
        build(before, m);
        if (replaced)
            m->ClearMission(false);
    }
    TMapMission m;
    build(after, m);
    CompareSteps(steps(m), expected);
}

void TestMapRebuild::aGridAfterOneOfTheSameShapes_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("beforeHides");
    QTest::addColumn<QString>("afterHides");
    const QString shared = QStringLiteral("shared tiles");
    const QString overlapping = QStringLiteral("overlapping houses");
    const QString none;
    const QString trees = QStringLiteral("trees");
    // The same shapes, the game map's trees shown (each mission has a map of its own) or hidden.
    QTest::newRow("the same") << shared << shared << none << none << none;
    QTest::newRow("the same, houses overlapping")
        << overlapping << overlapping << none << none << none;
    QTest::newRow("the same, no trees") << shared << shared << none << trees << trees;
    QTest::newRow("the same, no trees, houses overlapping")
        << overlapping << overlapping << none << trees << trees;
    // The same shapes showing other items: by their fields, by the filters.
    QTest::newRow("damage, no trees")
        << shared << shared << QStringLiteral("damage") << trees << trees;
    QTest::newRow("edit, no trees") << shared << shared << QStringLiteral("edit") << trees << trees;
    QTest::newRow("field text, no trees")
        << shared << shared << QStringLiteral("field text") << trees << trees;
    QTest::newRow("numbers hidden after")
        << overlapping << overlapping << none << trees << QStringLiteral("trees,numbers");
    QTest::newRow("buildings hidden before")
        << overlapping << overlapping << none << QStringLiteral("trees,buildings") << trees;
    QTest::newRow("team hidden after")
        << shared << shared << none << trees << QStringLiteral("trees,team2");
    QTest::newRow("trees shown after") << shared << shared << none << trees << none;
    // Shapes of other places, kinds, buildings, teams or numbers.
    for (const char* change : {"house rebuilt", "house moved", "road moved", "field moved",
                               "road to entrance", "replace", "house gone", "field gone"}) {
        for (const QString& mission : {shared, overlapping})
            QTest::newRow(qPrintable(mission + QStringLiteral(", ") + QLatin1String(change) +
                                     QStringLiteral(", no trees")))
                << mission << mission << QString::fromLatin1(change) << trees << trees;
    }
    QTest::newRow("road of another team")
        << QStringLiteral("road of team 2") << QStringLiteral("road of team 3") << none << trees
        << trees;
    QTest::newRow("house of another team")
        << QStringLiteral("house of team 2") << QStringLiteral("house of team 3") << none << trees
        << trees;
    QTest::newRow("road of a team beyond the tables")
        << QStringLiteral("road of team 2") << QStringLiteral("road of team 12") << none << trees
        << trees;
}

// A grid built after a grid of the same shapes went (a mission read anew from its own script)
// shows what it shows after a grid that drew nothing went, also when the shapes differ in one
// place, kind, building, team or number, or show other items: built, a toggle, and its selected
// object deleted.
void TestMapRebuild::aGridAfterOneOfTheSameShapes() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, change);
    QFETCH(QString, beforeHides);
    QFETCH(QString, afterHides);
    QTemporaryDir dir;
    const QString path = WriteFilterMap(dir);
    const auto build = [&](const QString& mission, const QString& hides, const QString& edit,
                           TMapMission& m) {
        if (mission.startsWith(u"road of team ") || mission.startsWith(u"house of team ")) {
            QVERIFY(m.Map.LoadMapFile(path, nullptr));
            const int team = mission.section(u' ', -1).toInt() - 1;
            // Team 1's shapes first, so that the one of the other team is the last in both.
            m.Road(0, 4, 4);
            m.WineField(0, 5, 6);
            TGenericMissionObject& object =
                mission.startsWith(u"road") ? m.Road(team, 5, 5) : m.House(team, Inn, 8, 8, 1);
            m->Tree().SetSelected(object.Node);
            MapOf(*m).SetSelected(&object);
        } else {
            TSharedTiles objects = BuildMission(mission, m, path);
            if (!edit.isEmpty())
                ChangeSharedTiles(m, objects, edit);
        }
        m.Map.Filters = FiltersHiding(hides);
    };
    const auto steps = [](TMapMission& m) {
        return ShownThroughSteps(m, QStringLiteral("roads,team3"));
    };
    DropAnEmptyGrid(path);
    std::vector<TShownMap> expected;
    {
        TMapMission m;
        build(after, afterHides, change, m);
        m.Rebuild();
        expected = steps(m);
    }
    DropAnEmptyGrid(path);
    auto first = std::make_unique<TMapMission>();
    build(before, beforeHides, QString(), *first);
    first->Rebuild();
    // Its objects made while the first's are still there, so that none takes the place of one.
    TMapMission m;
    build(after, afterHides, change, m);
    first.reset();
    m.Rebuild();
    // The tiles list this mission's objects, none of the first's.
    std::set<const TGenericMissionObject*> objects;
    for (TTreeNode* node = m->Tree().First(); node; node = node->GetNext())
        objects.insert(node->Data());
    for (int y = TMissionGrid::First; y <= TMissionGrid::Last; ++y)
        for (int x = TMissionGrid::First; x <= TMissionGrid::Last; ++x)
            for (const TGenericMissionObject* object : MapOf(*m).Grid().Objects(x, y))
                QVERIFY2(objects.count(object) == 1,
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    CompareSteps(steps(m), expected);
}

QTEST_GUILESS_MAIN(TestMapRebuild)
void TestMapRebuild::dropsRedrawWhatABuildShows_data() {
    // The mission, the filters hiding what is named, and the drops: "<object>:<x>,<y>", each
    // redrawn before the next.
    QTest::addColumn<QString>("mission");
    QTest::addColumn<QString>("hides");
    QTest::addColumn<QStringList>("drops");
    const auto drops = [](const char* text) { return QString::fromLatin1(text).split(u' '); };
    for (const char* mission : {"shared tiles", "overlapping houses"}) {
        const QString name = QString::fromLatin1(mission);
        QTest::addRow("%s: house away from every road", mission)
            << name << "" << drops("house:20,20");
        QTest::addRow("%s: house beside the roads it joined", mission)
            << name << "" << drops("house:10,12");
        QTest::addRow("%s: house onto a field and a road", mission)
            << name << "" << drops("house:13,12");
        QTest::addRow("%s: house to the map's corner", mission) << name << "" << drops("house:0,0");
        QTest::addRow("%s: house to the map's far edge", mission)
            << name << "" << drops("house:29,29");
        QTest::addRow("%s: house one tile over", mission) << name << "" << drops("house:11,10");
        QTest::addRow("%s: field away", mission) << name << "" << drops("field:15,15");
        QTest::addRow("%s: field onto a road", mission) << name << "" << drops("field:12,13");
        QTest::addRow("%s: house away and back", mission)
            << name << "" << drops("house:20,20 house:10,10");
        QTest::addRow("%s: house dropped with the roads hidden", mission)
            << name << "roads" << drops("house:12,12");
        QTest::addRow("%s: field and house, one after the other", mission)
            << name << "" << drops("field:11,11 house:12,13 field:8,11");
        QTest::addRow("%s: field dropped with team 1 and the numbers hidden", mission)
            << name << "team1,numbers" << drops("field:9,11 field:12,12");
        QTest::addRow("%s: house dropped without the map's trees", mission)
            << name << "trees" << drops("house:5,5");
    }
    {
        const char* mission = "shared tiles";
        const QString name = QString::fromLatin1(mission);
        QTest::addRow("%s: road beside roads", mission) << name << "" << drops("road:12,14");
        QTest::addRow("%s: road off the roads", mission) << name << "" << drops("road:25,3");
        QTest::addRow("%s: road onto a field", mission) << name << "" << drops("road:12,12");
        QTest::addRow("%s: road onto a house entrance", mission)
            << name << "" << drops("road:9,10");
        QTest::addRow("%s: road and house, one after the other", mission)
            << name << "" << drops("road:11,11 house:12,13 road:8,11");
        QTest::addRow("%s: road dropped with the houses hidden", mission)
            << name << "buildings" << drops("road:9,11");
        QTest::addRow("%s: road dropped with team 2 hidden", mission)
            << name << "team2,numbers" << drops("road:9,11 road:12,12");
    }
}

void TestMapRebuild::dropsRedrawWhatABuildShows() {
    // A drop redraws only what the moved object changes (the tiles it left and took, the roads
    // beside them, its tile lists, display items, markers and minimap pixels, its tree text),
    // and shows what a build from the tree shows.
    QFETCH(QString, mission);
    QFETCH(QString, hides);
    QFETCH(QStringList, drops);
    QTemporaryDir dir;
    const QString path = WriteFilterMap(dir);
    TMapMission m;
    TSharedTiles objects = BuildMission(mission, m, path);
    TFakeMapWindow window;
    MapOf(*m).SetHooks(&window);
    m.Map.Filters = FiltersHiding(hides);
    m.Rebuild();
    for (const QString& drop : drops) {
        const QString which = drop.section(u':', 0, 0);
        const int x = drop.section(u':', 1).section(u',', 0, 0).toInt();
        const int y = drop.section(u',', 1).toInt();
        RedrawnInPlaceAsABuild(m, drop, [&] { DragAndDrop(m, objects, which, x, y); });
        if (QTest::currentTestFailed())
            return;
    }
}

void TestMapRebuild::placingsAndDeletesRedrawWhatABuildShows_data() {
    // The mission, the filters hiding what is named, and the edits (EditOnMap), each redrawn
    // before the next.
    QTest::addColumn<QString>("mission");
    QTest::addColumn<QString>("hides");
    QTest::addColumn<QStringList>("edits");
    const auto edits = [](const char* text) { return QString::fromLatin1(text).split(u' '); };
    for (const char* mission : {"shared tiles", "overlapping houses"}) {
        const QString name = QString::fromLatin1(mission);
        QTest::addRow("%s: house away from every road", mission)
            << name << "" << edits("inn:20,20");
        QTest::addRow("%s: house beside roads", mission) << name << "" << edits("school:11,12:2");
        QTest::addRow("%s: house onto a field and a road", mission)
            << name << "" << edits("inn:13,12:3");
        QTest::addRow("%s: house at the map's far edge", mission)
            << name << "" << edits("inn:29,29");
        QTest::addRow("%s: road next to roads", mission) << name << "" << edits("road:8,11");
        QTest::addRow("%s: road between two roads", mission)
            << name << "" << edits("road:12,14 road:12,15:2 road:11,14");
        QTest::addRow("%s: fields onto a road and away", mission)
            << name << "" << edits("plough:12,13 wine:15,15:3");
        QTest::addRow("%s: field at the map's edge", mission) << name << "" << edits("wine:0,29");
        QTest::addRow("%s: several in a row", mission)
            << name << "" << edits("road:20,20 road:21,20 inn:23,22:2 plough:20,21 road:22,22");
        QTest::addRow("%s: placed, then deleted", mission)
            << name << "" << edits("road:20,20 road:21,20 delete:20,20 delete:21,20");
        QTest::addRow("%s: house placed, then deleted", mission)
            << name << "" << edits("school:15,15 delete:15,15");
        QTest::addRow("%s: deleted on the house entrance", mission)
            << name << "" << edits("delete:9,10");
        QTest::addRow("%s: deleted in a house's footprint", mission)
            << name << "" << edits("delete:10,10 delete:9,10");
        QTest::addRow("%s: the selected house removed in the tree", mission)
            << name << "" << edits("remove:selected");
        QTest::addRow("%s: field removed in the tree, then placed there", mission)
            << name << "" << edits("remove:field plough:10,8:2");
        QTest::addRow("%s: placed with the roads hidden", mission)
            << name << "roads" << edits("road:8,11 inn:20,20 delete:20,20");
        QTest::addRow("%s: placed with team 1 and the numbers hidden", mission)
            << name << "team1,numbers" << edits("road:8,11 plough:14,14:2 remove:house");
        QTest::addRow("%s: placed without the map's trees", mission)
            << name << "trees" << edits("inn:5,5 road:4,5");
    }
    {
        const char* mission = "shared tiles";
        const QString name = QString::fromLatin1(mission);
        QTest::addRow("%s: road onto a field", mission)
            << name << "" << edits("wine:14,14 road:14,14:3");
        QTest::addRow("%s: house at the map's corner", mission)
            << name << "" << edits("school:0,0");
        QTest::addRow("%s: removed in the tree, then placed there", mission)
            << name << "" << edits("remove:road road:8,10 remove:field wine:9,10");
        QTest::addRow("%s: delete the road under another team's", mission)
            << name << "" << edits("delete:12,12 delete:12,12");
        QTest::addRow("%s: house onto a road's tile, then removed", mission)
            << name << "" << edits("inn:13,13 remove:selected");
        QTest::addRow("%s: the road beside the entrance removed", mission)
            << name << "buildings" << edits("remove:road road:8,10:2");
        QTest::addRow("%s: deleted, placed again, deleted", mission)
            << name << ""
            << edits("delete:12,12 delete:12,12 road:12,12 delete:12,12 road:12,12:2");
        QTest::addRow("%s: placed on both sides of a row's edge, a house over them", mission)
            << name << "" << edits("road:20,19 road:20,20 inn:21,20:2 delete:20,19 road:20,21");
    }
}

void TestMapRebuild::placingsAndDeletesRedrawWhatABuildShows() {
    // A placing or a delete (on the map or in the tree) redraws only what the object added or
    // taken away changes (its tiles with the roads beside them, tile lists, display items,
    // markers and minimap pixels, tree texts), and shows what a build from the tree shows.
    QFETCH(QString, mission);
    QFETCH(QString, hides);
    QFETCH(QStringList, edits);
    QTemporaryDir dir;
    const QString path = WriteFilterMap(dir);
    TMapMission m;
    TFakeMapWindow window;
    TSharedTiles objects = BuildForEdits(mission, m, path, window);
    m.Map.Filters = FiltersHiding(hides);
    m.Rebuild();
    for (const QString& edit : edits) {
        RedrawnInPlaceAsABuild(m, edit, [&] { EditOnMap(m, window, objects, edit); });
        if (QTest::currentTestFailed())
            return;
    }
}

void TestMapRebuild::freeingAfterAnEditInPlace_data() {
    // An edit redrawn in place (EditOnMap; "none": the map as built), then, with the map quiet, a
    // removal: "house" or "road" deletes that node (a node without children, whose removal the
    // grid follows), "team" the second team's node with all below it, "replaced" gives the
    // house's node a new object.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("removal");
    for (const char* edit : {"none", "road:20,20", "inn:20,20:2", "school:11,12:2", "delete:12,13"})
        for (const char* removal : {"house", "road", "team", "replaced"})
            QTest::addRow("%s, %s", edit, removal) << edit << removal;
}

void TestMapRebuild::freeingAfterAnEditInPlace() {
    // Until the next redraw the tiles list the slots of the objects freed as empty, and only
    // those: an edit in place moves the tile entries of the shapes after the one it changed, and
    // each freed object's entries must still be found.
    QFETCH(QString, edit);
    QFETCH(QString, removal);
    QTemporaryDir dir;
    const QString path = WriteFilterMap(dir);
    TMapMission m;
    TFakeMapWindow window;
    TSharedTiles objects = BuildForEdits(QStringLiteral("shared tiles"), m, path, window);
    m.Rebuild();
    if (edit != u"none")
        EditOnMap(m, window, objects, edit);
    if (QTest::currentTestFailed())
        return;
    TTreeNode* const removed = removal == u"house"  ? objects.House->Node
                               : removal == u"road" ? objects.Road->Node
                               : removal == u"team" ? m.Team(1)
                                                    : nullptr;
    std::set<const TGenericMissionObject*> freed;
    if (removed) {
        for (const TTreeNode* node = removed;
             node && (node == removed || node->IsDescendantOf(removed)); node = node->GetNext())
            if (node->Data())
                freed.insert(node->Data());
    } else {
        freed.insert(objects.House);
    }
    // Every tile's list and overlay; the objects freed shown as gone before the removal, and
    // named apart (not read) should one still be listed after it.
    const auto lists = [&](bool beforeRemoval) {
        const TMissionGrid& grid = MapOf(*m).Grid();
        const auto seen = [&](const TGenericMissionObject* object) {
            return beforeRemoval && freed.contains(object) ? nullptr : object;
        };
        const auto name = [&](const TGenericMissionObject* object) {
            if (!object)
                return QStringLiteral("-");
            if (freed.contains(object))
                return QStringLiteral("(freed)");
            return object->Node ? object->Node->Text() : QStringLiteral("?");
        };
        QString text;
        for (int y = TMissionGrid::First; y <= TMissionGrid::Last; ++y) {
            for (int x = TMissionGrid::First; x <= TMissionGrid::Last; ++x) {
                const auto listed = grid.Objects(x, y);
                const TGenericMissionObject* overlay = seen(grid.Cell(x, y).Overlay);
                if (listed.empty() && !overlay)
                    continue;
                text += QStringLiteral("%1,%2:").arg(x).arg(y);
                for (const TGenericMissionObject* object : listed)
                    text += u' ' + name(seen(object));
                if (overlay)
                    text += QStringLiteral(" @") + name(overlay);
                text += u'\n';
            }
        }
        return text;
    };
    const QString expected = lists(true);
    QVERIFY2(!freed.empty() && expected.contains(QStringLiteral(" -")),
             "the removal frees no listed object");
    MapOf(*m).SetQuiet(true);
    if (removed) {
        m->Tree().Delete(removed);
    } else {
        auto object = std::make_unique<TGenericMissionObject>(uvoBuilding, objects.House->Node);
        object->X = 13;
        object->Y = 11;
        object->BuildingType = School;
        m->Tree().SetData(objects.House->Node, std::move(object));
    }
    const QString after = lists(false);
    MapOf(*m).SetQuiet(false);
    MapOf(*m).SetHooks(nullptr);
    QCOMPARE(after, expected);
}

void TestMapRebuild::togglesBetweenDrops_data() {
    // Steps: the filters hiding what is named ("-" shows everything), or "@" and a drop
    // ("<object>:<x>,<y>"). The first step is a build; every later filter step a toggle, most of
    // them back to filters shown before a drop.
    QTest::addColumn<QString>("mission");
    QTest::addColumn<QStringList>("steps");
    const auto steps = [](const char* text) {
        QStringList list = QString::fromLatin1(text).split(u' ');
        for (QString& step : list)
            if (step == u"-")
                step.clear();
        return list;
    };
    for (const char* mission : {"shared tiles", "overlapping houses"}) {
        const QString name = QString::fromLatin1(mission);
        QTest::addRow("%s: houses toggled around a house's drop", mission)
            << name << steps("- buildings - @house:20,20 buildings - buildings");
        QTest::addRow("%s: drop while hidden, toggled back", mission)
            << name << steps("- buildings - @house:11,10 buildings -");
        QTest::addRow("%s: field dropped between every class toggled", mission)
            << name << steps("- roads - @field:15,15 roads fields - @field:12,13 fields -");
        // Team 8 has no objects: hiding it shows what showing every team shows.
        QTest::addRow("%s: a box that hides nothing, toggled around drops", mission)
            << name << steps("- team8 @house:20,20 - team8 @house:10,10 - team8");
        QTest::addRow("%s: numbers and teams around drops", mission)
            << name << steps("numbers team1 numbers @house:12,13 team1 numbers @house:10,10 -");
    }
    QTest::addRow("shared tiles: road onto an entrance between toggles")
        << QStringLiteral("shared tiles") << steps("- buildings - @road:9,10 buildings - roads");
    QTest::addRow("shared tiles: road dropped with the houses hidden, toggled back")
        << QStringLiteral("shared tiles")
        << steps("- buildings - buildings @road:12,14 - buildings");
}

void TestMapRebuild::togglesBetweenDrops() {
    // A toggle after drops (each redrawn in place) shows what a build from the tree shows with
    // the same filters, also when it returns to filters shown before the drop.
    QFETCH(QString, mission);
    QFETCH(QStringList, steps);
    QTemporaryDir dir;
    const QString path = WriteFilterMap(dir);
    const auto isDrop = [](const QString& step) { return step.startsWith(u'@'); };
    const auto drop = [&](TMapMission& m, const TSharedTiles& objects, const QString& step) {
        const QString which = step.mid(1).section(u':', 0, 0);
        const int x = step.section(u':', 1).section(u',', 0, 0).toInt();
        const int y = step.section(u',', 1).toInt();
        DragAndDrop(m, objects, which, x, y);
    };
    TMapMission m;
    TSharedTiles objects = BuildMission(mission, m, path);
    TFakeMapWindow window;
    MapOf(*m).SetHooks(&window);
    m.Map.Filters = FiltersHiding(steps.front());
    m.Rebuild();
    for (qsizetype i = 1; i < steps.size(); ++i) {
        if (isDrop(steps[i])) {
            drop(m, objects, steps[i]);
            if (QTest::currentTestFailed())
                return;
            continue;
        }
        m.Map.Filters = FiltersHiding(steps[i]);
        ApplyDisplayOptions(MapOf(*m));
        const TShownMap toggled = ShownMap(m);
        // A mission of its own, the same steps made, each filter step a build from the tree.
        TMapMission built;
        TSharedTiles builtObjects = BuildMission(mission, built, path);
        TFakeMapWindow builtWindow;
        MapOf(*built).SetHooks(&builtWindow);
        for (qsizetype j = 0; j <= i; ++j) {
            if (isDrop(steps[j])) {
                drop(built, builtObjects, steps[j]);
                continue;
            }
            built.Map.Filters = FiltersHiding(steps[j]);
            built.Rebuild();
        }
        CompareShown(toggled, ShownMap(built), QStringLiteral("step %1: ").arg(i) + steps[i]);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestMapRebuild::toggledBackAfterAnUnseenMove() {
    // A field moved without word to the tree, to where it shows as it did (the same pictures, no
    // road beside it), then the filters of the draw before again: the display list holds the
    // field where it is now, as a first build of the mission as it is does.
    QTemporaryDir dir;
    const QString path = WriteFilterMap(dir);
    TMapMission m;
    TSharedTiles objects = BuildSharedTilesMission(m, path);
    m.Rebuild();
    m.Map.Filters = FiltersHiding(QStringLiteral("buildings"));
    ApplyDisplayOptions(MapOf(*m));
    ChangeSharedTiles(m, objects, QStringLiteral("plough field far"));
    m.Map.Filters = FiltersHiding(QString());
    ApplyDisplayOptions(MapOf(*m));

    TMapMission built;
    TSharedTiles builtObjects = BuildSharedTilesMission(built, path);
    ChangeSharedTiles(built, builtObjects, QStringLiteral("plough field far"));
    built.Rebuild();
    QCOMPARE(DumpDisplayList(MapOf(*m).Grid()), DumpDisplayList(MapOf(*built).Grid()));
}

void TestMapRebuild::markersLetGoAndMadeAgain_data() {
    // The filters of the build ("-" shows everything), then the changes made while the map has
    // let go of the markers (as the tree and the item dialogs change the mission on the Script
    // page after a refused re-read), "-" for none.
    QTest::addColumn<QString>("mission");
    QTest::addColumn<QString>("hides");
    QTest::addColumn<QStringList>("changes");
    for (const char* mission : {"shared tiles", "overlapping houses"}) {
        const QString name = QString::fromLatin1(mission);
        QTest::addRow("%s: nothing changed", mission) << name << QString() << QStringList();
        QTest::addRow("%s: nothing changed, buildings hidden", mission)
            << name << QStringLiteral("buildings") << QStringList();
        QTest::addRow("%s: house edited", mission)
            << name << QString() << QStringList{QStringLiteral("edit")};
        QTest::addRow("%s: house replaced", mission)
            << name << QString() << QStringList{QStringLiteral("replace")};
        QTest::addRow("%s: house moved and field deleted", mission)
            << name << QString()
            << QStringList{QStringLiteral("house moved"), QStringLiteral("field gone")};
        QTest::addRow("%s: selected house deleted", mission)
            << name << QStringLiteral("roads") << QStringList{QStringLiteral("house gone")};
    }
}

void TestMapRebuild::markersLetGoAndMadeAgain() {
    // Markers let go while the map is not used: the map paints what it painted, nothing names a
    // freed marker, and the next redraw shows what a build of the mission as it then stands shows.
    QFETCH(QString, mission);
    QFETCH(QString, hides);
    QFETCH(QStringList, changes);
    QTemporaryDir dir;
    const QString path = WriteFilterMap(dir);

    TShownMap expected;
    QString expectedTiles;
    {
        TMapMission m;
        TSharedTiles objects = BuildMission(mission, m, path);
        m.Map.Filters = FiltersHiding(hides);
        for (const QString& change : changes)
            ChangeSharedTiles(m, objects, change);
        m.Rebuild();
        expected = ShownMap(m);
        expectedTiles = KnownTiles(m);
    }
    TMapMission m;
    TSharedTiles objects = BuildMission(mission, m, path);
    m.Map.Filters = FiltersHiding(hides);
    m.Rebuild();
    const TShownMap before = ShownMap(m);
    const std::size_t blocksBefore = TObjectMarkers::PooledBlocks();
    std::size_t marked = 0;
    for (TTreeNode* node = m->Tree().First(); node; node = node->GetNext())
        marked += node->Data() && node->Data()->Marker() ? 1 : 0;
    QVERIFY(marked > 5);
    // A drag going on ends with it.
    TMissionGrid& grid = MapOf(*m).Grid();
    grid.DragObject = objects.House;
    grid.Dragging = true;
    MapOf(*m).ReleaseMarkers();
    for (TTreeNode* node = m->Tree().First(); node; node = node->GetNext())
        QVERIFY(!node->Data() || !node->Data()->Marker());
    QVERIFY(!grid.DragObject && !grid.Dragging);
    // No tile names an object until the next build.
    int named = 0;
    for (int y = TMissionGrid::First; y <= TMissionGrid::Last; ++y)
        for (int x = TMissionGrid::First; x <= TMissionGrid::Last; ++x) {
            named += grid.Cell(x, y).Overlay ? 1 : 0;
            for (const TGenericMissionObject* object : grid.Objects(x, y))
                named += object ? 1 : 0;
        }
    QCOMPARE(named, 0);
    // Their room goes back to the pool (where the pools are on: a build with AddressSanitizer
    // counts none).
    QCOMPARE(TObjectMarkers::PooledBlocks(), blocksBefore == 0 ? 0 : blocksBefore - marked);
    QCOMPARE(ShownMap(m).Map, before.Map);
    for (const QString& change : changes)
        ChangeSharedTiles(m, objects, change);
    MapOf(*m).RefreshMap();
    CompareShown(ShownMap(m), expected, QStringLiteral("after the markers were made again"));
    // The tile queries know what a build knows, or leave it to the tree (an object replaced in
    // the tree leaves the grid's counts unknown until the next build).
    if (MapOf(*m).Grid().KnownObjectAt(*m, 0, 0))
        QCOMPARE(KnownTiles(m), expectedTiles);
}

void TestMapRebuild::editsInPlaceOneAfterAnother_data() {
    // Edits (EditOnMap; "drag:<object>:<x>,<y>" drops the house, road or field there), each
    // redrawn in place with no build between them, on the shared tiles; then the filters hiding
    // what is named and shown again (filters whose markers a redraw writes back as a build
    // leaves them).
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("hides");
    const auto edits = [](const char* text) { return QString::fromLatin1(text).split(u' '); };
    QTest::addRow("both teams' roads placed on one tile in turn")
        << edits("road:12,14 road:12,15:2 road:11,14 delete:12,14 road:12,14:2 delete:12,15 "
                 "road:12,15")
        << "numbers";
    QTest::addRow("deleted and placed again under another team's")
        << edits("delete:12,12 delete:12,12 road:12,12:2 plough:12,14 delete:12,12 road:12,12 "
                 "inn:13,12 drag:house:15,15")
        << "numbers,trees";
    QTest::addRow("a field placed before another team's road on its tile")
        << edits("delete:12,12 plough:12,12 wine:12,14:2 road:12,14") << "numbers";
    QTest::addRow("a row drawn, broken and drawn again")
        << edits("road:20,20 road:21,20 road:22,20 delete:21,20 road:21,20:2 plough:20,21 "
                 "delete:20,20 drag:road:21,21")
        << "trees";
    QTest::addRow("a house over placed roads, the roads deleted under it")
        << edits("road:13,13 road:14,13:2 inn:14,13 delete:13,13 delete:14,13 wine:13,13:2")
        << "fields,numbers";
}

void TestMapRebuild::editsInPlaceOneAfterAnother() {
    // The shapes put in and taken out by edits in place keep the other shapes' numbers, the tree
    // order kept apart; a redraw for new filters takes them in tree order. After any number of
    // edits the map shows what a build shows, before and after such a redraw.
    QFETCH(QStringList, edits);
    QFETCH(QString, hides);
    QTemporaryDir dir;
    const QString path = WriteFilterMap(dir);
    TMapMission m;
    TFakeMapWindow window;
    TSharedTiles objects = BuildForEdits(QStringLiteral("shared tiles"), m, path, window);
    m.Rebuild();
    const int64_t builds = MapOf(*m).Grid().TreeBuilds();
    for (const QString& edit : edits) {
        if (edit.startsWith(u"drag:")) {
            const QString place = edit.section(u':', 2);
            DragAndDrop(m, objects, edit.section(u':', 1, 1), place.section(u',', 0, 0).toInt(),
                        place.section(u',', 1).toInt());
        } else {
            EditOnMap(m, window, objects, edit);
        }
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(MapOf(*m).Grid().TreeBuilds(), builds);
    const TShownMap edited = ShownMap(m);
    const QString known = KnownTiles(m);
    const auto refilter = [&](const QString& hidden) {
        m.Map.Filters = FiltersHiding(hidden);
        MapOf(*m).Grid().FiltersChanged();
        MapOf(*m).RefreshMap();
    };
    refilter(hides);
    QCOMPARE(MapOf(*m).Grid().TreeBuilds(), builds);
    const TShownMap hidden = ShownMap(m);
    refilter(QString());
    CompareShown(ShownMap(m), edited, QStringLiteral("filters shown again"));
    m.Rebuild();
    CompareShown(edited, ShownMap(m), QStringLiteral("a build"));
    QCOMPARE(KnownTiles(m), known);
    m.Map.Filters = FiltersHiding(hides);
    m.Rebuild();
    CompareShown(hidden, ShownMap(m), QStringLiteral("a build with the filters"));
}

void TestMapRebuild::editsInPlaceRenumbered_data() {
    // Edits as in editsInPlaceOneAfterAnother ("check" compares what the map shows and the tiles
    // the tile queries know with a build, which numbers the shapes anew), with the grid set to
    // number the shapes in tree order again after settleAfter shapes put in or taken out, and
    // with 1 << orderBits of room between the order keys of two neighbours (so that placing one
    // after the other at one place in the tree uses up the keys between the same two shapes).
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<int>("settleAfter");
    QTest::addColumn<int>("orderBits");
    const auto edits = [](const char* text) { return QString::fromLatin1(text).split(u' '); };
    QTest::addRow("past the limit of edits in place, and past it again")
        << edits("plough:12,13 wine:20,20:2 road:20,20 road:21,20:2 delete:12,12 plough:20,21 "
                 "road:22,20 drag:field:12,13 check road:12,14 delete:20,20 road:20,20:2 "
                 "wine:13,13 delete:12,14 drag:house:15,15 road:12,14:2 delete:21,20 road:21,20 "
                 "plough:12,15 check")
        << 2 << 32;
    QTest::addRow("keys run out between the same two shapes")
        << edits("plough:12,13 wine:20,20:2 wine:21,20:2 road:20,20 road:21,20 road:22,20 "
                 "drag:field:12,13 check road:23,20 road:24,20 road:25,20 road:26,20 "
                 "delete:25,20 road:25,21 road:26,21 wine:12,14 check")
        << 1024 << 2;
    QTest::addRow("keys run out by turns between placings and deletes")
        << edits("plough:12,13 wine:21,20:2 road:20,20 delete:20,20 road:20,20 delete:20,20 "
                 "road:20,20 road:21,20 road:20,21:2 road:21,21:2 road:22,21:2 delete:21,20 "
                 "check road:22,20 road:23,20 drag:road:23,21 drag:field:12,13 check")
        << 1024 << 1;
    QTest::addRow("past the limit, then keys run out")
        << edits("plough:12,13 wine:20,20:2 wine:21,20:2 road:20,20 road:21,20 road:22,20 "
                 "road:23,20:2 delete:12,12 road:24,20 road:25,20 road:20,21:2 road:21,21:2 "
                 "inn:14,13 road:22,21:2 delete:21,20 road:26,20 drag:field:12,13 check "
                 "road:20,22 road:21,22 delete:20,22 road:22,22 plough:12,14 road:23,22 check")
        << 3 << 3;
}

void TestMapRebuild::editsInPlaceRenumbered() {
    // Edits in place number the shapes in tree order again when many were put in or taken out,
    // or when no order key is left between two shapes for one put in there: after either, and
    // after more edits in place, the map shows what a build shows.
    QFETCH(QStringList, edits);
    QFETCH(int, settleAfter);
    QFETCH(int, orderBits);
    QTemporaryDir dir;
    const QString path = WriteFilterMap(dir);
    TMapMission m;
    TFakeMapWindow window;
    TSharedTiles objects = BuildForEdits(QStringLiteral("shared tiles"), m, path, window);
    MapOf(*m).Grid().SetSettlingForTests(std::size_t(settleAfter), orderBits);
    m.Rebuild();
    int64_t builds = MapOf(*m).Grid().TreeBuilds();
    for (const QString& edit : edits) {
        if (edit == u"check") {
            QCOMPARE(MapOf(*m).Grid().TreeBuilds(), builds);
            const TShownMap edited = ShownMap(m);
            const QString known = KnownTiles(m);
            m.Rebuild();
            CompareShown(edited, ShownMap(m), edit);
            QCOMPARE(known, KnownTiles(m));
            builds = MapOf(*m).Grid().TreeBuilds();
        } else if (edit.startsWith(u"drag:")) {
            const QString place = edit.section(u':', 2);
            DragAndDrop(m, objects, edit.section(u':', 1, 1), place.section(u',', 0, 0).toInt(),
                        place.section(u',', 1).toInt());
        } else {
            EditOnMap(m, window, objects, edit);
        }
        if (QTest::currentTestFailed())
            return;
    }
}

// A redraw cut short (a picture that could not be drawn) leaves the grid's lists half made: the
// edit that follows must not be patched into them, and shows what a build shows. The redraw for a
// filter is cut at each picture it asks for in turn (while it places the shapes, while it writes
// their markers, and after it), until one runs to its end.
void TestMapRebuild::editAfterADrawCutShort() {
    QTemporaryDir dir;
    const QString path = WriteFilterMap(dir);
    TFailingPictures failing(pictures_);
    SetMapPictures(&failing);
    const auto restore = qScopeGuard([this] { SetMapPictures(&pictures_); });
    int cuts = 0;
    for (int failAt = 1; failAt <= 100; ++failAt) {
        TMapMission m;
        TFakeMapWindow window;
        TSharedTiles objects = BuildForEdits(QStringLiteral("shared tiles"), m, path, window);
        m.Rebuild();
        m.Map.Filters = FiltersHiding(QStringLiteral("buildings"));
        MapOf(*m).Grid().FiltersChanged();
        failing.FailAt = failAt;
        failing.Asked = 0;
        bool cutShort = false;
        try {
            MapOf(*m).RefreshMap();
        } catch (const std::runtime_error&) {
            cutShort = true;
        }
        failing.FailAt = 0;
        if (!cutShort)
            break;
        ++cuts;
        EditOnMap(m, window, objects, QStringLiteral("road:25,3"));
        const TShownMap edited = ShownMap(m);
        m.Rebuild();
        CompareShown(edited, ShownMap(m),
                     QStringLiteral("the edit after the cut at picture %1").arg(failAt));
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY2(cuts >= 3, qPrintable(QString::number(cuts)));
}

#include "test_map_rebuild.moc"
