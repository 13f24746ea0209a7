// Mission objects, the mission tree and the TMissionData helpers around it.

#include "Fakes.h"
#include "MapOf.h"
#include "TreeDump.h"
#include "base/AsciiText.h"
#include "base/BlockPool.h"
#include "map/MissionMap.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "mission/ReleaseThread.h"
#include "vocabulary/Types.h"

#include <QDir>
#include <QSet>
#include <QThread>
#include <QtTest>

#include <functional>
#include <optional>
#include <random>
#include <utility>

using namespace ulv;
using namespace Qt::StringLiterals;

namespace {

// Records the order in which objects are freed.
class TTracedObject : public TGenericMissionObject {
  public:
    TTracedObject(int32_t kind, QString name, QStringList& log)
        : TGenericMissionObject(kind), name_(std::move(name)), log_(log) {}
    ~TTracedObject() override { log_ << name_; }

  private:
    QString name_;
    QStringList& log_;
};

class TRecordingObserver : public TTreeObserver {
  public:
    static QString Name(const TTreeNode* n) { return n ? n->Text() : QStringLiteral("-"); }
    void BeforeInsert(TTreeNode* p, int f, int l) override { Add("BeforeInsert", p, f, l); }
    void AfterInsert(TTreeNode* p, int f, int l) override { Add("AfterInsert", p, f, l); }
    void BeforeRemove(TTreeNode* p, int f, int l) override { Add("BeforeRemove", p, f, l); }
    void AfterRemove(TTreeNode* p, int f, int l) override { Add("AfterRemove", p, f, l); }
    void BeforeMove(TTreeNode* p, int f, int t) override { AddMove("BeforeMove", p, f, t); }
    void AfterMove(TTreeNode* p, int f, int t) override { AddMove("AfterMove", p, f, t); }
    void NodeChanged(TTreeNode* n) override { Events << "Changed " + Name(n); }
    void SelectionChanged(TTreeNode* n) override { Events << "Selected " + Name(n); }
    void BeforeReset() override { Events << "BeforeReset"; }
    void AfterReset() override { Events << "AfterReset"; }
    void TreeDestroyed(TMissionTree*) override { Events << "Destroyed"; }
    QStringList Events;

  private:
    void Add(const char* what, TTreeNode* p, int f, int l) {
        Events << QStringLiteral("%1 %2 %3..%4").arg(what, Name(p)).arg(f).arg(l);
    }
    void AddMove(const char* what, TTreeNode* p, int f, int t) {
        Events << QStringLiteral("%1 %2 %3->%4").arg(what, Name(p)).arg(f).arg(t);
    }
};

// The plain depth-first scan that FindNode must always agree with.
TTreeNode* ReferenceFind(const TMissionTree& tree, const QString& prefix, const TTreeNode* parent,
                         bool wholeNumber) {
    for (TTreeNode* n = tree.First(); n; n = n->GetNext()) {
        if (parent && !n->IsDescendantOf(parent))
            continue;
        if (!AsciiStartsWithCI(n->Text(), prefix))
            continue;
        if (wholeNumber && n->Text().size() > prefix.size() && n->Text()[prefix.size()].isDigit())
            continue;
        return n;
    }
    return nullptr;
}

// Blocks the markers of objects hold in the pools: plain markers and their holders, a factory's
// holders, and plain markers made alone.
std::size_t MarkerBlocks() {
    return TPooled<TMapImage>::Pool().Live() + TObjectMarkers::PooledBlocks();
}

TTreeNode* AddItem(TMissionTree& tree, TTreeNode* parent, const QString& text, int32_t kind) {
    TTreeNode* node = tree.AddChild(parent, text);
    tree.SetData(node, std::make_unique<TGenericMissionObject>(kind, node));
    return node;
}

// A small mission: Generic with settings, two teams with categories and items.
struct TSampleMission {
    TTreeNode* Generic;
    TTreeNode* Team1;
    TTreeNode* Team10;
    TTreeNode* Team1Buildings;
    TTreeNode* Team1Roads;
    TTreeNode* Team10Buildings;
};

TSampleMission BuildSample(TMissionData& mission) {
    TMissionTree& tree = mission.Tree();
    TSampleMission s{};
    s.Generic = tree.Add("Generic");
    AddItem(tree, s.Generic, "Map File: a.map", uvoSetMap);
    AddItem(tree, s.Generic, "Mission Type: Normal", 0);
    s.Team1 = tree.Add("Team 1 (Human)");
    mission.AddCurrPlayerObject(s.Team1, 0);
    s.Team1Buildings = AddItem(tree, s.Team1, " Buildings", 0);
    s.Team1Buildings->Data()->SubKind = uvoBuilding;
    AddItem(tree, s.Team1Buildings, "School House at 3,4", uvoBuilding);
    AddItem(tree, s.Team1Buildings, "Inn at 9,4", uvoBuilding);
    s.Team1Roads = AddItem(tree, s.Team1, " Roads", 0);
    s.Team10 = tree.Add("Team 10 (AI)");
    mission.AddCurrPlayerObject(s.Team10, 9);
    s.Team10Buildings = AddItem(tree, s.Team10, " Buildings", 0);
    AddItem(tree, s.Team10Buildings, "Quarry at 1,1", uvoBuilding);
    AddItem(tree, s.Team10, " Roads", 0); // empty category at the end
    return s;
}

} // namespace

class TestMissionData : public QObject {
    Q_OBJECT

  private slots:
    // mission object
    void objectStartsAtInitialValues();
    void rareTextsAreCopiedWhole();
    void markersPerKind_data();
    void markersPerKind();
    void markersWithoutFactory();
    void markersMadeWhenAMapViewAsks();
    void markersMadeWhenTheGridBuilds();
    void markersGoWithTheirObject_data();
    void markersGoWithTheirObject();
    void factoryMarkersGoOneAtATime();
    void freeingSelectedObjectClearsSelection();
    void freeingWhileQuietDoesNotRedraw();
    void objectsTalkToTheMapOfTheirMission();
    void sharedTreeFollowsTheMissionUsingIt();
    void mapAndMissionGoInEitherOrder();
    void failedAttachFreesMarkers();

    // tree
    void addingNodes();
    void navigation();
    void childIndexIsBoundsChecked();
    void setDataReplacesAndFrees();
    void deleteFreesChildrenFirst();
    void deleteClearsSelectionInside();
    void observerSeesEveryChange();
    void destroyingTreeTellsObservers();
    void swapContentsExchangesNodesAndLookups();
    void observersLeavingOrJoiningDuringARound();
    void moveAmongSiblings();
    void longAppendsKeepPositions();
    void positionsStayConsistentRandomly();

    // look-ups
    void findNode_data();
    void findNode();
    void findNodeFollowsTextChanges();
    void removalLeavesTheIndex_data();
    void removalLeavesTheIndex();
    void findNodeScopedToSubtree();
    void findTeamNodeMatchesNumberWhole();
    void findNodeMatchesScanRandomly();
    void lookupVersionTellsWhenResultsMayChange();
    void teamCount();
    void isMultiplayer();
    void addCurrPlayerObject();

    // clearing
    void clearMissionLeavesSelectedPlaceholder();
    void clearMissionWithoutGeneric();
    void clearMissionAgainAndEmpty();
    void clearMissionPlaceholderStaysOnTop();
    void clearMissionReplacesLeftoverPlaceholder();
    void clearMissionFreesEveryObjectChildrenFirst_data();
    void clearMissionFreesEveryObjectChildrenFirst();
    void clearMissionDetachesWhatItDeletes_data();
    void clearMissionDetachesWhatItDeletes();
    void detachedNodesFreeInSteps();
    void releaseThreadFreesBeside_data();
    void releaseThreadFreesBeside();
    void releaseThreadServesEveryRelease();
    void removeLoadingNode();
    void procesDeleteAll();
    void destroyingMissionFreesObjectsQuietly();

    // dump
    void dumpShowsNonDefaultFields();
};

// ---- Mission object ---------------------------------------------------------------------------

void TestMissionData::objectStartsAtInitialValues() {
    const int before = TGenericMissionObject::InstanceCount();
    {
        TMissionTree tree;
        TTreeNode* node = tree.Add("x");
        const TGenericMissionObject o(uvoTroops, node);
        QCOMPARE(TGenericMissionObject::InstanceCount(), before + 1);
        QCOMPARE(o.Index, -1);
        QCOMPARE(o.Kind, int32_t(uvoTroops));
        QCOMPARE(o.Node, node);
        QCOMPARE(o.SubKind, 0);
        QCOMPARE(o.MoveX, 0);
        QCOMPARE(o.MoveY, 0);
        QCOMPARE(o.AttackX, 0);
        QCOMPARE(o.AttackY, 0);
        QCOMPARE(o.Amount, 0);
        QCOMPARE(o.BuildingType + o.UnitType + o.AnimalType + o.WareType + o.WeaponType +
                     o.TroopType + o.GoalType + o.GoalStatus + o.AIGroupType + o.AILine +
                     o.AttackType + o.AttackTarget + int(o.MissionType) + o.ColorIndex,
                 0);
        QVERIFY(!o.Moving && !o.Attacking && !o.FullCondition && !o.Flag && !o.Edited);
        QCOMPARE(o.TroopAmounts, (std::array<int32_t, 4>{0, 0, 0, 0}));
        QVERIFY(o.MapFile.isEmpty() && o.CustomRemap.isEmpty() && o.Comment.isEmpty());
    }
    QCOMPARE(TGenericMissionObject::InstanceCount(), before);
}

// The map file and custom colour row are kept only when set; copies never share them.
void TestMissionData::rareTextsAreCopiedWhole() {
    TGenericMissionObject a(uvoSetMap);
    TGenericMissionObject b(uvoSetMap);
    a.MapFile = QStringLiteral("maps\\a.map");
    b.MapFile = a.MapFile;
    a.MapFile = QStringLiteral("maps\\b.map");
    QCOMPARE(b.MapFile.Text(), QStringLiteral("maps\\a.map"));
    QCOMPARE(a.MapFile.Text(), QStringLiteral("maps\\b.map"));
    b.MapFile = b.MapFile; // itself
    QCOMPARE(b.MapFile.Text(), QStringLiteral("maps\\a.map"));
    a.MapFile = QString();
    QVERIFY(a.MapFile.isEmpty());
    const QString& read = a.MapFile;
    QVERIFY(read.isEmpty());
    b.CustomRemap = a.CustomRemap; // an unset text copies as unset
    QVERIFY(b.CustomRemap.isEmpty());
}

void TestMissionData::markersPerKind_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("markers");
    const QSet<int> withMarkers = {1, 2, 3, 4, 5, 6, 7, 18, 21, 31, 32, 33, 37, 40, 45};
    for (int kind = 0; kind < ObjectTypeCount; ++kind) {
        const int markers = kind == 5 ? 3 : withMarkers.contains(kind) ? 2 : 0;
        QTest::newRow(qPrintable(QString::number(kind))) << kind << markers;
    }
}

// An object gets its markers when it is attached to a node of a mission whose map wants them, not
// before, and loses them with its node.
void TestMissionData::markersPerKind() {
    QFETCH(int, kind);
    QFETCH(int, markers);
    TTestMission mission;
    {
        TMissionTree& tree = mission->Tree();
        auto made = std::make_unique<TGenericMissionObject>(kind);
        QVERIFY(!made->Marker() && !made->TeamFlagMarker() && !made->SecondMarker());
        QCOMPARE(mission.Markers.CreatedTotal(), 0);
        TTreeNode* node = tree.Add("Item");
        tree.SetData(node, std::move(made));
        const TGenericMissionObject& o = *node->Data();
        QCOMPARE(mission.Markers.CreatedTotal(), markers);
        QCOMPARE(mission.Markers.Live(), markers);
        QCOMPARE(TGenericMissionObject::HasMarkers(kind), markers > 0);
        if (markers > 0) {
            QVERIFY(o.Marker() && o.TeamFlagMarker());
            QCOMPARE(o.Marker()->MissionObject, &o);
            QCOMPARE(o.TeamFlagMarker()->MissionObject, &o);
            QVERIFY(o.Marker()->Visible);
            QVERIFY(!o.TeamFlagMarker()->Visible);
            QCOMPARE(mission.Markers.Created(TMarkerRole::Main), 1);
            QCOMPARE(mission.Markers.Created(TMarkerRole::TeamFlag), 1);
        } else {
            QVERIFY(!o.Marker() && !o.TeamFlagMarker());
        }
        QCOMPARE(bool(o.SecondMarker()), markers == 3);
        if (o.SecondMarker()) {
            QVERIFY(o.SecondMarker()->Visible);
            QCOMPARE(o.SecondMarker()->MissionObject, &o);
        }
        tree.Delete(node);
    }
    QCOMPARE(mission.Markers.Live(), 0);
}

// Without a map view (an object of no mission, or of one without a marker factory) an object gets
// no markers until they are asked for; then plain data markers. A mission with a factory beside
// it changes nothing.
void TestMissionData::markersWithoutFactory() {
    TTestMission other;
    {
        TGenericMissionObject house(uvoBuilding);
        QVERIFY(!house.Marker() && !house.SecondMarker() && !house.TeamFlagMarker());
        house.EnsureMarkers();
        QVERIFY(house.Marker() && house.SecondMarker() && house.TeamFlagMarker());
        QCOMPARE(house.Marker()->MissionObject, &house);
        QVERIFY(!house.TeamFlagMarker()->Visible);
        TMapImage* marker = house.Marker();
        house.EnsureMarkers(); // made once
        QCOMPARE(house.Marker(), marker);
        TGenericMissionObject ware(uvoWare);
        ware.EnsureMarkers(); // a kind the map does not show
        QVERIFY(!ware.Marker() && !ware.TeamFlagMarker());
    }
    QCOMPARE(other.Markers.CreatedTotal(), 0);
}

// A mission built without a map view has no markers; when one comes, EnsureMarkers makes them
// through its factory, once, and failing half-way keeps none of an object's markers.
void TestMissionData::markersMadeWhenAMapViewAsks() {
    TTestMission mission;
    MapOf(*mission).SetMarkerFactory(nullptr);
    BuildSample(*mission);
    QCOMPARE(mission.Markers.CreatedTotal(), 0);
    TGenericMissionObject* school = mission->FindNode("School")->Data();
    QVERIFY(!school->Marker());

    MapOf(*mission).SetMarkerFactory(&mission.Markers);
    MapOf(*mission).EnsureMarkers();
    QCOMPARE(mission.Markers.Created(TMarkerRole::Main), 3); // three houses
    QCOMPARE(mission.Markers.Created(TMarkerRole::Second), 3);
    QCOMPARE(mission.Markers.Live(), 9);
    QCOMPARE(school->SecondMarker()->MissionObject, school);
    MapOf(*mission).EnsureMarkers();
    QCOMPARE(mission.Markers.CreatedTotal(), 9);

    struct TFailingFactory : TRecordingMarkerFactory {
        std::unique_ptr<TMapImage> CreateMarker(TGenericMissionObject& o,
                                                TMarkerRole role) override {
            if (role == TMarkerRole::Second)
                throw std::bad_alloc();
            return TRecordingMarkerFactory::CreateMarker(o, role);
        }
    } failing;
    // Once asked, the objects attached to the mission's tree get their markers at once; an
    // object that belongs to no mission gets none.
    MapOf(*mission).SetMarkerFactory(nullptr);
    TTreeNode* road = AddItem(mission->Tree(), nullptr, "Road at 1,1", uvoRoad);
    QVERIFY(road->Data()->Marker() && road->Data()->TeamFlagMarker());
    TGenericMissionObject house(uvoBuilding);
    QVERIFY(!house.Marker());
    MapOf(*mission).SetMarkerFactory(&failing);
    QVERIFY_THROWS_EXCEPTION(std::bad_alloc, MapOf(*mission).EnsureMarkers(house));
    QVERIFY(!house.Marker() && !house.TeamFlagMarker() && !house.SecondMarker());
    QCOMPARE(failing.Live(), 0);
}

// The map grid asks for the markers of a mission loaded without a map when it first builds.
void TestMissionData::markersMadeWhenTheGridBuilds() {
    TTestMission mission;
    MapOf(*mission).SetMarkerFactory(nullptr);
    BuildSample(*mission);
    TGenericMissionObject* school = mission->FindNode("School")->Data();
    QVERIFY(!school->Marker());
    QVERIFY(!MapOf(*mission).WantsMarkers());
    MapOf(*mission).RefreshMap();
    QVERIFY(school->Marker() && school->SecondMarker() && school->TeamFlagMarker());
    QVERIFY(MapOf(*mission).WantsMarkers());
}

void TestMissionData::markersGoWithTheirObject_data() {
    QTest::addColumn<bool>("factory"); // the map has a marker factory of its own
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("laterKind"); // the object's kind when it goes
    QTest::addColumn<QString>("way");   // how it goes: delete, replace, take, clear
    for (const bool factory : {false, true}) {
        const QString maker = factory ? u"factory"_s : u"plain"_s;
        const auto row = [&](const char* name, int kind, int laterKind, const QString& way) {
            QTest::addRow("%s, %s", qPrintable(maker), name) << factory << kind << laterKind << way;
        };
        row("road deleted", uvoRoad, uvoRoad, u"delete"_s);
        row("house deleted", uvoBuilding, uvoBuilding, u"delete"_s);
        row("unit replaced by a house", uvoUnit, uvoUnit, u"replace"_s);
        row("house replaced by a road", uvoBuilding, uvoBuilding, u"replace"_s);
        row("house taken off its node", uvoBuilding, uvoBuilding, u"take"_s);
        row("field cleared with the mission", uvoPloughfield, uvoPloughfield, u"clear"_s);
        row("road become a house", uvoRoad, uvoBuilding, u"delete"_s);
        row("house become a road", uvoBuilding, uvoRoad, u"clear"_s);
        row("house become a ware", uvoBuilding, uvoWare, u"take"_s);
        row("ware become a house", uvoWare, uvoBuilding, u"delete"_s);
    }
}

// An object's markers, plain or a factory's, are made for the kind it has when attached, drawn
// by the map, and freed with the object however it goes, also when its kind changed meanwhile;
// an object put in its place gets markers of its own.
void TestMissionData::markersGoWithTheirObject() {
    QFETCH(bool, factory);
    QFETCH(int, kind);
    QFETCH(int, laterKind);
    QFETCH(QString, way);
    const int objectsBefore = TGenericMissionObject::InstanceCount();
    const std::size_t blocksBefore = MarkerBlocks();
    // Main and team flag, the second of a house; all the object's own. Fresh ones as made: the
    // team flag hidden (the map shows it once it has drawn the object).
    const auto check = [](const TGenericMissionObject& o, int madeAs, bool fresh) {
        const int count = madeAs == uvoBuilding                       ? 3
                          : TGenericMissionObject::HasMarkers(madeAs) ? 2
                                                                      : 0;
        std::vector<TMapImage*> markers;
        for (TMapImage* m : {o.Marker(), o.SecondMarker(), o.TeamFlagMarker()}) {
            if (m)
                markers.push_back(m);
        }
        QCOMPARE(int(markers.size()), count);
        if (count == 0)
            return;
        QVERIFY(o.Marker() && o.TeamFlagMarker());
        if (fresh) {
            QVERIFY(o.Marker()->Visible);
            QVERIFY(!o.TeamFlagMarker()->Visible);
            QVERIFY(!o.SecondMarker() || o.SecondMarker()->Visible);
        }
        for (const TMapImage* m : markers) {
            QCOMPARE(m->MissionObject, &o);
            QCOMPARE(std::count(markers.begin(), markers.end(), m), 1);
        }
    };
    {
        TTestMission mission;
        TMissionMap& map = MapOf(*mission);
        if (!factory)
            map.SetMarkerFactory(nullptr);
        TMissionTree& tree = mission->Tree();
        const TSampleMission s = BuildSample(*mission);
        map.RefreshMap(); // the map wants markers from now on
        const int others = mission.Markers.Live();
        TTreeNode* node = AddItem(tree, s.Team1Roads, u"Item at 5,5"_s, kind);
        TGenericMissionObject* object = node->Data();
        check(*object, kind, true);
        object->X = 5;
        object->Y = 5;
        map.RefreshMap();
        object->Kind = laterKind;
        map.RefreshMap();
        if (way == u"delete"_s) {
            tree.Delete(node);
        } else if (way == u"replace"_s) {
            const int nextKind = kind == uvoBuilding ? uvoRoad : uvoBuilding;
            tree.SetData(node, std::make_unique<TGenericMissionObject>(nextKind, node));
            // Drawn at once, as the map redraws for the object that went.
            check(*node->Data(), nextKind, false);
            map.RefreshMap();
            QCOMPARE(mission.Markers.Live(),
                     others + (factory ? (nextKind == uvoBuilding ? 3 : 2) : 0));
            tree.Delete(node);
        } else if (way == u"take"_s) {
            std::unique_ptr<TGenericMissionObject> taken = tree.TakeData(node);
            QVERIFY(!taken->Marker() && !taken->SecondMarker() && !taken->TeamFlagMarker());
            taken.reset();
        } else {
            mission->ClearMission(false).Free();
        }
        map.RefreshMap();
        QCOMPARE(mission.Markers.Live(), way == u"clear"_s ? 0 : others);
    }
    QCOMPARE(TGenericMissionObject::InstanceCount(), objectsBefore);
    QCOMPARE(MarkerBlocks(), blocksBefore);
}

// A factory's markers go one at a time, main, second, then team flag, each taken from its object
// while the others are still in place (a marker may look at them as it goes).
void TestMissionData::factoryMarkersGoOneAtATime() {
    struct TWatchingFactory : TMarkerFactory {
        struct TWatching : TMapImage {
            TWatching(TMarkerRole role, QStringList& log) : Role(role), Log(log) {}
            ~TWatching() override {
                const TGenericMissionObject& o = *MissionObject;
                Log << u"%1: %2%3%4"_s.arg(int(Role))
                           .arg(o.Marker() ? u"M"_s : u"-"_s)
                           .arg(o.SecondMarker() ? u"S"_s : u"-"_s)
                           .arg(o.TeamFlagMarker() ? u"F"_s : u"-"_s);
            }
            TMarkerRole Role;
            QStringList& Log;
        };
        std::unique_ptr<TMapImage> CreateMarker(TGenericMissionObject&, TMarkerRole role) override {
            return std::make_unique<TWatching>(role, Log);
        }
        QStringList Log;
    } factory;
    const auto main = QString::number(int(TMarkerRole::Main));
    const auto second = QString::number(int(TMarkerRole::Second));
    const auto flag = QString::number(int(TMarkerRole::TeamFlag));
    {
        TGenericMissionObject house(uvoBuilding);
        house.EnsureMarkers(&factory);
    }
    QCOMPARE(factory.Log, (QStringList{main + u": -SF"_s, second + u": --F"_s, flag + u": ---"_s}));
    factory.Log.clear();
    {
        TGenericMissionObject road(uvoRoad);
        road.EnsureMarkers(&factory);
    }
    QCOMPARE(factory.Log, (QStringList{main + u": --F"_s, flag + u": ---"_s}));
}

void TestMissionData::freeingSelectedObjectClearsSelection() {
    TTestMission mission;
    TMissionTree& tree = mission->Tree();
    TTreeNode* generic = tree.Add("Generic");
    TTreeNode* selectedNode = AddItem(tree, generic, "Unit a", uvoUnit);
    TTreeNode* otherNode = AddItem(tree, generic, "Unit b", uvoUnit);
    TGenericMissionObject* selected = selectedNode->Data();
    tree.SetSelected(selectedNode);
    MapOf(*mission).SetSelected(selected);
    mission.Hooks.Selections.clear();

    // The redraw rebuilds the grid and shows the tree's selection again.
    tree.Delete(otherNode);
    QCOMPARE(MapOf(*mission).Selected(), selected);
    QCOMPARE(mission.Hooks.Selections, (std::vector<TGenericMissionObject*>{selected}));
    QCOMPARE(mission.Hooks.Refreshes, 1);
    QCOMPARE(mission.Hooks.GridRebuilds, 1);

    // Freed: the selection goes at once; the redraw after the delete shows the tree's (none).
    mission.Hooks.Selections.clear();
    tree.Delete(selectedNode);
    QCOMPARE(MapOf(*mission).Selected(), nullptr);
    QCOMPARE(mission.Hooks.Selections, (std::vector<TGenericMissionObject*>{nullptr, nullptr}));
    QCOMPARE(mission.Hooks.Refreshes, 2);
}

void TestMissionData::freeingWhileQuietDoesNotRedraw() {
    TTestMission mission;
    TTreeNode* road = AddItem(mission->Tree(), nullptr, "Road at 1,1", uvoRoad);
    MapOf(*mission).ClearDirty();
    MapOf(*mission).SetQuiet(true);
    mission->Tree().Delete(road);
    QCOMPARE(mission.Hooks.Refreshes, 0);
    QVERIFY(MapOf(*mission).GridDirty()); // the next refresh rebuilds the grid
    MapOf(*mission).SetQuiet(false);
    MapOf(*mission).RefreshMap();
    QCOMPARE(mission.Hooks.GridRebuilds, 1);
}

// Every map hears of the objects of its own mission only, whichever missions exist beside it:
// markers come from the factory of the object's mission, and freeing one redraws its map alone.
void TestMissionData::objectsTalkToTheMapOfTheirMission() {
    TTestMission first;
    TTestMission second;
    TTreeNode* firstHouse = AddItem(first->Tree(), nullptr, "Inn at 1,1", uvoBuilding);
    TTreeNode* secondHouse = AddItem(second->Tree(), nullptr, "Inn at 2,2", uvoBuilding);
    QCOMPARE(first.Markers.Live(), 3);
    QCOMPARE(second.Markers.Live(), 3);
    MapOf(*second).SetSelected(secondHouse->Data());
    MapOf(*first).ClearDirty();
    MapOf(*second).ClearDirty();
    second.Hooks.Selections.clear();

    first->Tree().Delete(firstHouse);
    QCOMPARE(first.Hooks.Refreshes, 1);
    QCOMPARE(first.Markers.Live(), 0);
    QCOMPARE(second.Hooks.Refreshes, 0);
    QVERIFY(!MapOf(*second).GridDirty());
    QCOMPARE(MapOf(*second).Selected(), secondHouse->Data());

    // A free object was never any map's: freeing it tells none.
    auto loose = std::make_unique<TGenericMissionObject>(uvoBuilding);
    loose.reset();
    QCOMPARE(first.Hooks.Refreshes + second.Hooks.Refreshes, 1);
    QVERIFY(second.Hooks.Selections.empty());
}

// A tree that outlives its missions (the window's) tells the map of the mission that uses it now:
// a mission that takes the tree detaches the earlier map, attaching its own map links it, and a
// mission that goes unlinks its map unless a later one has linked its own.
// A map is owned beside its mission (by the document), not by it: either may go first, and a
// second map takes the mission over from the first. Under the sanitizer a map or a mission that
// touches the other after it went fails here.
void TestMissionData::mapAndMissionGoInEitherOrder() {
    TRecordingMarkerFactory markers;
    {
        // The map first: the mission and its tree forget it; freeing objects later tells nothing.
        TMissionData mission;
        auto map = std::make_unique<TMissionMap>(mission);
        map->SetMarkerFactory(&markers);
        QCOMPARE(mission.AttachedMap(), map.get());
        QCOMPARE(mission.Tree().AttachedMap(), map.get());
        AddItem(mission.Tree(), nullptr, "Inn at 1,1", uvoBuilding);
        QCOMPARE(markers.Live(), 3);
        map.reset();
        QCOMPARE(mission.AttachedMap(), nullptr);
        QCOMPARE(mission.Tree().AttachedMap(), nullptr);
        QVERIFY(!mission.MapLink().WantsMarkers());
        AddItem(mission.Tree(), nullptr, "School at 2,2", uvoBuilding);
        QCOMPARE(markers.Live(), 3);
    }
    QCOMPARE(markers.Live(), 0);
    {
        // The mission first: its map hears that it closes, and goes later without touching it.
        auto mission = std::make_unique<TMissionData>();
        TMissionMap map(*mission);
        map.SetMarkerFactory(&markers);
        AddItem(mission->Tree(), nullptr, "Inn at 1,1", uvoBuilding);
        map.SetSelected(mission->Tree().First()->Data());
        QVERIFY(!map.MissionGone());
        mission.reset();
        QVERIFY(map.MissionGone());
        QVERIFY(map.Quiet());
        QCOMPARE(map.Selected(), nullptr);
        QCOMPARE(markers.Live(), 0);
    }
    {
        // A second map takes the mission over; the first leaves it alone from then on.
        TMissionData mission;
        auto first = std::make_unique<TMissionMap>(mission);
        TMissionMap second(mission);
        QVERIFY(first->MissionGone());
        QVERIFY(!second.MissionGone());
        QCOMPARE(mission.AttachedMap(), &second);
        QCOMPARE(mission.Tree().AttachedMap(), &second);
        first.reset();
        QCOMPARE(mission.AttachedMap(), &second);
        TTreeNode* road = AddItem(mission.Tree(), nullptr, "Road at 2,2", uvoRoad);
        second.SetSelected(road->Data());
        mission.Tree().Delete(road);
        QCOMPARE(second.Selected(), nullptr);
    }
}

void TestMissionData::sharedTreeFollowsTheMissionUsingIt() {
    TMissionTree tree;
    TRecordingMarkerFactory markers;
    TRecordingMapHooks earlierHooks;
    TRecordingMapHooks laterHooks;
    auto earlier = std::make_unique<TMissionData>(tree);
    QCOMPARE(tree.AttachedMap(), nullptr);
    MapOf(*earlier).SetMarkerFactory(&markers);
    MapOf(*earlier).SetHooks(&earlierHooks);
    QCOMPARE(tree.AttachedMap(), &MapOf(*earlier));
    TTreeNode* inn = AddItem(tree, nullptr, "Inn at 1,1", uvoBuilding);
    QCOMPARE(markers.Live(), 3);
    MapOf(*earlier).RefreshMap();
    QCOMPARE(earlierHooks.GridRebuilds, 1);

    // Taken over: the earlier map hears nothing more and makes no more markers.
    auto later = std::make_unique<TMissionData>(tree);
    QCOMPARE(tree.AttachedMap(), nullptr);
    tree.Delete(inn);
    QCOMPARE(markers.Live(), 0); // freed with the object all the same
    QCOMPARE(earlierHooks.GridRebuilds, 1);
    TTreeNode* school = AddItem(tree, nullptr, "School at 2,2", uvoBuilding);
    QVERIFY(!school->Data()->Marker());
    QCOMPARE(markers.CreatedTotal(), 3);
    MapOf(*later).SetHooks(&laterHooks);
    QCOMPARE(tree.AttachedMap(), &MapOf(*later));
    earlier.reset(); // leaves the later mission's link alone
    QCOMPARE(tree.AttachedMap(), &MapOf(*later));

    TTreeNode* road = AddItem(tree, nullptr, "Road at 2,2", uvoRoad);
    QVERIFY(!road->Data()->Marker()); // the later map wants none yet
    MapOf(*later).RefreshMap();
    QVERIFY(road->Data()->Marker() && school->Data()->Marker());
    const int rebuilds = laterHooks.GridRebuilds;
    MapOf(*later).SetSelected(road->Data());
    tree.Delete(road);
    QCOMPARE(MapOf(*later).Selected(), nullptr);
    QCOMPARE(laterHooks.GridRebuilds, rebuilds + 1);

    // The tree and its objects live on, linked to no map: freeing them tells no map that is gone.
    AddItem(tree, nullptr, "Road at 3,3", uvoRoad);
    later.reset();
    QCOMPARE(tree.AttachedMap(), nullptr);
    tree.Clear();
    QCOMPARE(tree.Count(), 0);
}

// Attaching an object whose markers cannot all be made frees it with those made; the node keeps
// the object it had.
void TestMissionData::failedAttachFreesMarkers() {
    struct TFailingFactory : TRecordingMarkerFactory {
        std::unique_ptr<TMapImage> CreateMarker(TGenericMissionObject& o,
                                                TMarkerRole role) override {
            if (role == TMarkerRole::Second)
                throw std::bad_alloc();
            return TRecordingMarkerFactory::CreateMarker(o, role);
        }
    } factory;
    TTestMission mission;
    MapOf(*mission).SetMarkerFactory(&factory);
    TTreeNode* node = AddItem(mission->Tree(), nullptr, "Stock", uvoWare);
    TGenericMissionObject* had = node->Data();
    const int before = TGenericMissionObject::InstanceCount();
    QVERIFY_THROWS_EXCEPTION(
        std::bad_alloc,
        mission->Tree().SetData(node, std::make_unique<TGenericMissionObject>(uvoBuilding)));
    QCOMPARE(factory.CreatedTotal(), 2);
    QCOMPARE(factory.Live(), 0);
    QCOMPARE(TGenericMissionObject::InstanceCount(), before);
    QCOMPARE(node->Data(), had);
    QCOMPARE(had->Node, node);
}

// ---- Tree -------------------------------------------------------------------------------------

void TestMissionData::addingNodes() {
    TMissionTree tree;
    TTreeNode* b = tree.Add("B");
    TTreeNode* a = tree.AddFirst("A");
    TTreeNode* c = tree.AddSibling(a, "C"); // last sibling of a top-level node
    TTreeNode* d = tree.AddSibling(nullptr, "D");
    TTreeNode* b1 = tree.AddChild(b, "B1");
    TTreeNode* b2 = tree.AddSibling(b1, "B2");
    TTreeNode* e = tree.AddChild(nullptr, "E");
    QCOMPARE(tree.TopLevelCount(), 5);
    QCOMPARE(tree.Count(), 7);
    const std::vector<TTreeNode*> order = {a, b, b1, b2, c, d, e};
    for (int i = 0; i < tree.Count(); ++i)
        QCOMPARE(tree.Item(i), order[std::size_t(i)]);
    QCOMPARE(a->ImageIndex(), 0);
    QCOMPARE(a->SelectedIndex(), 0);
    b->SetImageIndex(12);
    QCOMPARE(b->ImageIndex(), 12);
    QCOMPARE(b->SelectedIndex(), 12);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, tree.Item(7));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, tree.Item(-1));
    tree.Delete(b);
    QCOMPARE(tree.Count(), 4);
    QCOMPARE(tree.Item(1), c);
    QCOMPARE(c->Index(), 1);
}

void TestMissionData::navigation() {
    TMissionTree tree;
    TTreeNode* g = tree.Add("G");
    TTreeNode* g1 = tree.AddChild(g, "G1");
    TTreeNode* g1a = tree.AddChild(g1, "G1a");
    TTreeNode* g2 = tree.AddChild(g, "G2");
    TTreeNode* t = tree.Add("T");
    QCOMPARE(tree.First(), g);
    QCOMPARE(g->FirstChild(), g1);
    QCOMPARE(g1->NextSibling(), g2);
    QCOMPARE(g2->NextSibling(), nullptr);
    QCOMPARE(g->NextSibling(), t);
    QCOMPARE(g1a->GetNext(), g2);
    QCOMPARE(g2->GetNext(), t);
    QCOMPARE(t->GetNext(), nullptr);
    QCOMPARE(g->Parent(), nullptr);
    QCOMPARE(g1a->Parent(), g1);
    QCOMPARE(g1a->Level(), 2);
    QCOMPARE(g->Level(), 0);
    QCOMPARE(g2->Index(), 1);
    QCOMPARE(t->Index(), 1);
    QCOMPARE(g->DescendantCount(), 3);
    QVERIFY(g1a->IsDescendantOf(g));
    QVERIFY(!g->IsDescendantOf(g));
    QVERIFY(TMissionTree::Precedes(g1a, g2));
    QVERIFY(TMissionTree::Precedes(g, g1a));
    QVERIFY(!TMissionTree::Precedes(g1a, g1));
    QVERIFY(TMissionTree::Precedes(g2, t));
}

void TestMissionData::childIndexIsBoundsChecked() {
    TMissionTree tree;
    TTreeNode* g = tree.Add("G");
    tree.AddChild(g, "G1");
    QCOMPARE(g->Child(0)->Text(), QStringLiteral("G1"));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, g->Child(1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, g->Child(-1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, tree.TopLevel(1));
}

void TestMissionData::setDataReplacesAndFrees() {
    TTestMission mission;
    TMissionTree& tree = mission->Tree();
    TTreeNode* node = tree.Add("House");
    const int before = TGenericMissionObject::InstanceCount();
    tree.SetData(node, std::make_unique<TGenericMissionObject>(uvoBuilding));
    QCOMPARE(node->Data()->Node, node);
    QCOMPARE(mission.Markers.Live(), 3);
    MapOf(*mission).SetSelected(node->Data());
    tree.SetData(node, std::make_unique<TGenericMissionObject>(uvoWare));
    QCOMPARE(mission.Markers.Live(), 0);           // the old object went with its markers
    QCOMPARE(MapOf(*mission).Selected(), nullptr); // and the map let it go
    QCOMPARE(node->Data()->Kind, int32_t(uvoWare));
    QCOMPARE(TGenericMissionObject::InstanceCount(), before + 1);

    std::unique_ptr<TGenericMissionObject> taken = tree.TakeData(node);
    QCOMPARE(node->Data(), nullptr);
    QCOMPARE(taken->Node, nullptr);
    QCOMPARE(TGenericMissionObject::InstanceCount(), before + 1);
    taken.reset();
    QCOMPARE(TGenericMissionObject::InstanceCount(), before);

    // Taken away, an object leaves the map as a freed one does: markers, selection, a redraw.
    TTreeNode* house = AddItem(tree, nullptr, "Inn at 1,1", uvoBuilding);
    MapOf(*mission).SetSelected(house->Data());
    const int refreshes = mission.Hooks.Refreshes;
    taken = tree.TakeData(house);
    QVERIFY(!taken->Marker() && !taken->SecondMarker() && !taken->TeamFlagMarker());
    QCOMPARE(mission.Markers.Live(), 0);
    QCOMPARE(MapOf(*mission).Selected(), nullptr);
    QCOMPARE(mission.Hooks.Refreshes, refreshes + 1);
}

void TestMissionData::deleteFreesChildrenFirst() {
    TTestMission mission;
    TMissionTree& tree = mission->Tree();
    QStringList log;
    TTreeNode* team = tree.Add("Team 1");
    TTreeNode* cat = tree.AddChild(team, " Buildings");
    TTreeNode* item1 = tree.AddChild(cat, "a");
    TTreeNode* item2 = tree.AddChild(cat, "b");
    TTreeNode* other = tree.AddChild(team, " Roads");
    tree.SetData(team, std::make_unique<TTracedObject>(uvoCurTeam, "team", log));
    tree.SetData(cat, std::make_unique<TTracedObject>(0, "cat", log));
    tree.SetData(item1, std::make_unique<TTracedObject>(uvoBuilding, "a", log));
    tree.SetData(item2, std::make_unique<TTracedObject>(uvoBuilding, "b", log));
    tree.SetData(other, std::make_unique<TTracedObject>(0, "roads", log));
    tree.Add("Team 2");
    tree.Delete(team);
    QCOMPARE(log, (QStringList{"a", "b", "cat", "roads", "team"}));
    QCOMPARE(tree.Count(), 1);
    QCOMPARE(mission.Markers.Live(), 0);
    QCOMPARE(tree.FindNode("Team 1"), nullptr);
    QCOMPARE(tree.FindNode("a"), nullptr);
    tree.Delete(nullptr); // nothing
    QCOMPARE(tree.Count(), 1);
}

void TestMissionData::deleteClearsSelectionInside() {
    TMissionTree tree;
    TTreeNode* g = tree.Add("G");
    TTreeNode* g1 = tree.AddChild(g, "G1");
    TTreeNode* t = tree.Add("T");
    tree.SetSelected(t);
    tree.Delete(g1);
    QCOMPARE(tree.Selected(), t);
    g1 = tree.AddChild(g, "G1");
    tree.SetSelected(g1);
    tree.Delete(g);
    QCOMPARE(tree.Selected(), nullptr);
}

void TestMissionData::observerSeesEveryChange() {
    TMissionTree tree;
    TRecordingObserver observer;
    tree.AddObserver(&observer);
    TTreeNode* g = tree.Add("G");
    TTreeNode* g1 = tree.AddChild(g, "G1");
    tree.AddChild(g, "G2");
    g1->SetText("G1x");
    g1->SetImageIndex(3);
    tree.SetSelected(g1);
    tree.DeleteChildren(g);
    tree.Add("T");
    tree.Delete(g);
    tree.Clear();
    QCOMPARE(observer.Events,
             (QStringList{"BeforeInsert - 0..0", "AfterInsert - 0..0", "BeforeInsert G 0..0",
                          "AfterInsert G 0..0", "BeforeInsert G 1..1", "AfterInsert G 1..1",
                          "Changed G1x", "Changed G1x", "Selected G1x", "Selected -",
                          "BeforeRemove G 0..1", "AfterRemove G 0..1", "BeforeInsert - 1..1",
                          "AfterInsert - 1..1", "BeforeRemove - 0..0", "AfterRemove - 0..0",
                          "BeforeReset", "AfterReset"}));
    tree.RemoveObserver(&observer);
    tree.Add("X");
    QCOMPARE(observer.Events.size(), 18);
}

void TestMissionData::destroyingTreeTellsObservers() {
    TRecordingObserver observer;
    {
        TMissionTree tree;
        tree.AddObserver(&observer);
        tree.Add("G");
    }
    QCOMPARE(observer.Events.last(), QStringLiteral("Destroyed"));
}

// Two trees exchange their nodes with the objects on them: every node then belongs to the tree it
// went to, look-ups (indexed ones included) find each tree's own nodes, observers see a reset,
// and a look-up key kept from before cannot pass for a current one.
void TestMissionData::swapContentsExchangesNodesAndLookups() {
    TTestMission mission;
    TMissionTree first;
    TMissionTree second;
    first.SetScanLimit(0);
    second.SetScanLimit(0);
    TTreeNode* team = first.Add("Team 1");
    TTreeNode* roads = first.AddChild(team, "Roads");
    first.SetData(first.AddChild(roads, "Road at 1,1"),
                  std::make_unique<TGenericMissionObject>(uvoRoad, nullptr));
    TTreeNode* generic = second.Add("Generic");
    second.AddChild(generic, "Map File");
    int32_t keptKey = TLookupIndex::NoKey;
    QCOMPARE(first.FindNode("roads", team, TLookupIndex::NoKey, keptKey), roads);
    QVERIFY(keptKey != TLookupIndex::NoKey);
    const uint64_t keptVersion = first.KeyVersion(keptKey);
    const QString firstDump = DumpTree(first);
    const QString secondDump = DumpTree(second);
    first.SetSelected(roads);

    TRecordingObserver firstObserver;
    TRecordingObserver secondObserver;
    first.AddObserver(&firstObserver);
    second.AddObserver(&secondObserver);
    first.SwapContents(second);

    QCOMPARE(DumpTree(first), secondDump);
    QCOMPARE(DumpTree(second), firstDump);
    QCOMPARE(first.Count(), 2);
    QCOMPARE(second.Count(), 3);
    QCOMPARE(&team->Tree(), &second);
    QCOMPARE(&roads->FirstChild()->Tree(), &second);
    QCOMPARE(&generic->Tree(), &first);
    QCOMPARE(roads->FirstChild()->Data()->Node, roads->FirstChild());
    QCOMPARE(first.Selected(), nullptr);
    QCOMPARE(second.Selected(), nullptr);
    QCOMPARE(firstObserver.Events, (QStringList{"Selected -", "BeforeReset", "AfterReset"}));
    QCOMPARE(secondObserver.Events, (QStringList{"BeforeReset", "AfterReset"}));
    QCOMPARE(second.FindNode("roads", team), roads);
    QCOMPARE(first.FindNode("roads"), nullptr);
    QCOMPARE(first.FindNode("map"), generic->FirstChild());
    // The index went with the nodes; the key kept from the first tree is void in both (the
    // look-ups above registered the same prefix in the first tree again).
    QVERIFY(first.IsIndexed("Roads"));
    QVERIFY(first.KeyVersion(keptKey) != keptVersion);
    QVERIFY(second.KeyVersion(keptKey) != keptVersion);
    // The trees go on as usual.
    TTreeNode* fields = second.AddChild(team, "Fields");
    QCOMPARE(second.FindNode("fields", team), fields);
    first.Delete(generic);
    QCOMPARE(first.Count(), 0);
    first.RemoveObserver(&firstObserver);
    second.RemoveObserver(&secondObserver);
}

// An observer may leave (or bring another in) while it is being told of a change: one that left
// is not called again, not even later in the same round; one that joined hears the next change.
void TestMissionData::observersLeavingOrJoiningDuringARound() {
    struct TActingObserver : TRecordingObserver {
        std::function<void()> OnChange;
        void NodeChanged(TTreeNode* n) override {
            TRecordingObserver::NodeChanged(n);
            if (OnChange)
                std::exchange(OnChange, nullptr)();
        }
    };
    TMissionTree tree;
    TTreeNode* g = tree.Add("G");
    TActingObserver first;
    TRecordingObserver second;
    TRecordingObserver third;
    tree.AddObserver(&first);
    tree.AddObserver(&second);
    first.OnChange = [&] {
        tree.RemoveObserver(&second);
        tree.RemoveObserver(&first);
        tree.AddObserver(&third);
    };
    g->SetText("H");
    QCOMPARE(first.Events, QStringList{"Changed H"});
    QVERIFY(second.Events.isEmpty());
    QVERIFY(third.Events.isEmpty());

    g->SetText("I");
    QCOMPARE(first.Events.size(), 1);
    QVERIFY(second.Events.isEmpty());
    QCOMPARE(third.Events, QStringList{"Changed I"});

    // Leaving and coming back within one round counts once.
    TActingObserver fourth;
    tree.RemoveObserver(&third);
    tree.AddObserver(&fourth);
    tree.AddObserver(&third);
    fourth.OnChange = [&] {
        tree.RemoveObserver(&third);
        tree.AddObserver(&third);
    };
    g->SetText("J");
    g->SetText("K");
    QCOMPARE(third.Events, (QStringList{"Changed I", "Changed K"}));
    QCOMPARE(fourth.Events, (QStringList{"Changed J", "Changed K"}));
    tree.RemoveObserver(&third);
    tree.RemoveObserver(&fourth);
}

void TestMissionData::moveAmongSiblings() {
    TMissionTree tree;
    TTreeNode* g = tree.Add("G");
    std::vector<TTreeNode*> kids;
    for (const char* text : {"a", "b", "c", "d"})
        kids.push_back(tree.AddChild(g, text));
    TTreeNode* b1 = tree.AddChild(kids[1], "b1");
    TTreeNode* t = tree.Add("T");
    TRecordingObserver observer;
    tree.AddObserver(&observer);
    const auto order = [&] {
        QStringList texts;
        for (TTreeNode* n = tree.First(); n; n = n->GetNext())
            texts << n->Text();
        return texts.join(u' ');
    };

    tree.Move(kids[0], 3); // first to last
    QCOMPARE(order(), QStringLiteral("G b b1 c d a T"));
    tree.Move(kids[1], 2); // with its child
    QCOMPARE(order(), QStringLiteral("G c d b b1 a T"));
    tree.Move(t, 0);
    QCOMPARE(order(), QStringLiteral("T G c d b b1 a"));
    tree.Move(kids[2], 0); // already first: nothing
    QCOMPARE(observer.Events,
             (QStringList{"BeforeMove G 0->3", "AfterMove G 0->3", "BeforeMove G 0->2",
                          "AfterMove G 0->2", "BeforeMove - 1->0", "AfterMove - 1->0"}));
    QCOMPARE(kids[1]->Index(), 2);
    QCOMPARE(g->Child(2), kids[1]);
    QCOMPARE(g->LastChild(), kids[0]);
    QCOMPARE(kids[0]->PrevSibling(), kids[1]);
    QCOMPARE(b1->Parent(), kids[1]);
    QCOMPARE(tree.Item(5), b1);
    QCOMPARE(tree.Count(), 7);
    QCOMPARE(g->DescendantCount(), 5);
    QVERIFY(TMissionTree::Precedes(kids[3], kids[1]));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, tree.Move(kids[0], 4));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, tree.Move(kids[0], -1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, tree.Move(b1, 1));
    tree.Move(nullptr, 0); // nothing
    QCOMPARE(observer.Events.size(), 6);
    tree.RemoveObserver(&observer);
}

// Appending children (the way a load builds the tree) through enough blocks that the blocks
// above them fill and get blocks above them in turn; then edits at the front, in the middle and at
// the end of what was appended. Positions, neighbours and counts follow a plain list.
void TestMissionData::longAppendsKeepPositions() {
    TMissionTree tree;
    TTreeNode* parent = tree.Add("P");
    std::vector<TTreeNode*> shadow;
    const auto check = [&] {
        QCOMPARE(parent->ChildCount(), int(shadow.size()));
        QCOMPARE(parent->DescendantCount(), int(shadow.size()));
        QCOMPARE(tree.Count(), int(shadow.size()) + 1);
        for (int i = 0; i < int(shadow.size()); ++i) {
            TTreeNode* node = shadow[std::size_t(i)];
            QCOMPARE(parent->Child(i), node);
            QCOMPARE(node->Index(), i);
            QCOMPARE(tree.Item(i + 1), node);
            QCOMPARE(node->NextSibling(),
                     i + 1 < int(shadow.size()) ? shadow[std::size_t(i + 1)] : nullptr);
            QCOMPARE(node->PrevSibling(), i > 0 ? shadow[std::size_t(i - 1)] : nullptr);
        }
    };
    // 64 children to a block: more than 64 * 64 take three levels of blocks.
    for (int i = 0; i < 64 * 64 * 2 + 5; ++i)
        shadow.push_back(tree.AddChild(parent, QString::number(i)));
    check();
    for (const int at : {0, 64, 2000, 4096, int(shadow.size()) - 1}) {
        shadow.insert(shadow.begin() + at, tree.Insert(parent, at, QStringLiteral("x")));
        tree.Move(shadow[std::size_t(at + 1)], 0);
        std::rotate(shadow.begin(), shadow.begin() + at + 1, shadow.begin() + at + 2);
    }
    for (const int at : {int(shadow.size()) - 1, 5000, 100, 0}) {
        tree.Delete(shadow[std::size_t(at)]);
        shadow.erase(shadow.begin() + at);
    }
    shadow.push_back(tree.AddChild(parent, QStringLiteral("last")));
    check();
    // Emptied from the front and filled again by appending.
    while (!shadow.empty()) {
        tree.Delete(shadow.front());
        shadow.erase(shadow.begin());
    }
    for (int i = 0; i < 64 * 64 + 1; ++i)
        shadow.push_back(tree.AddChild(parent, QString::number(i)));
    check();
}

// Random inserts, deletes and moves in large sibling lists (thousands of children, so that
// their blocks split into several levels and empty again): positions, neighbours, counts and
// depth-first positions agree with what a plain walk over the tree finds.
void TestMissionData::positionsStayConsistentRandomly() {
    std::mt19937 random(7);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    TMissionTree tree;
    std::vector<TTreeNode*> parents = {nullptr, tree.Add("A"), tree.Add("B")};
    parents.push_back(tree.AddChild(parents[1], "A1"));
    // The children of parents[1] as a plain list, changed alongside the tree.
    std::vector<TTreeNode*> shadow = {parents[3]};
    // The nodes of a subtree, checking the descendant counts on the way.
    std::function<int(const TTreeNode*)> subtree = [&](const TTreeNode* node) {
        int below = 0;
        for (const TTreeNode* c = node->FirstChild(); c; c = c->NextSibling())
            below += subtree(c);
        if (node->DescendantCount() != below)
            QTest::qFail("wrong descendant count", __FILE__, __LINE__);
        return 1 + below;
    };
    for (int op = 0; op < 40000; ++op) {
        // Most edits go to the first node below the top level, which grows large; later on the
        // deletes win and it empties again.
        TTreeNode* parent = parents[std::size_t(pick(5) == 0 ? pick(int(parents.size())) : 1)];
        const int count = parent ? parent->ChildCount() : tree.TopLevelCount();
        const int what = pick(10);
        const int inserts = op < 25000 ? 6 : 2;
        const bool shadowed = parent == parents[1];
        if (what < inserts || count == 0) {
            const int at = what == 0 ? count : pick(count + 1); // appends, as a load makes
            TTreeNode* node = tree.Insert(parent, at, QString::number(op));
            if (shadowed)
                shadow.insert(shadow.begin() + at, node);
        } else if (what < inserts + 2) {
            const int from = pick(count);
            const int to = pick(count);
            TTreeNode* node = parent ? parent->Child(from) : tree.TopLevel(from);
            tree.Move(node, to);
            if (shadowed) {
                shadow.erase(shadow.begin() + from);
                shadow.insert(shadow.begin() + to, node);
            }
        } else {
            const int at = pick(count);
            TTreeNode* node = parent ? parent->Child(at) : tree.TopLevel(at);
            if (std::find(parents.begin(), parents.end(), node) == parents.end()) {
                tree.Delete(node);
                if (shadowed)
                    shadow.erase(shadow.begin() + at);
            }
        }
        if (op % 4000 != 3999)
            continue;
        // The order of the large node's children is that of the plain list.
        QCOMPARE(parents[1]->ChildCount(), int(shadow.size()));
        for (int i = 0; i < int(shadow.size()); ++i)
            QCOMPARE(parents[1]->Child(i), shadow[std::size_t(i)]);
        int position = 0;
        for (TTreeNode* n = tree.First(); n; n = n->GetNext(), ++position) {
            QCOMPARE(tree.Item(position), n);
            TTreeNode* container = n->Parent();
            QCOMPARE(container ? container->Child(n->Index()) : tree.TopLevel(n->Index()), n);
            if (TTreeNode* next = n->NextSibling()) {
                QCOMPARE(next->Index(), n->Index() + 1);
                QCOMPARE(next->PrevSibling(), n);
            } else {
                QCOMPARE(n->Index(),
                         (container ? container->ChildCount() : tree.TopLevelCount()) - 1);
            }
        }
        QCOMPARE(position, tree.Count());
        for (const TTreeNode* listed : parents) {
            if (!listed)
                continue;
            TChildCursor cursor(*listed);
            for (TTreeNode* child = listed->FirstChild(); child; child = child->NextSibling())
                QCOMPARE(cursor.Next(), child);
            QCOMPARE(cursor.Next(), nullptr);
        }
        int total = 0;
        for (const TTreeNode* n = tree.First(); n; n = n->NextSibling())
            total += subtree(n);
        QCOMPARE(total, tree.Count());
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(parents[1]->ChildCount() < 12000);
}

// ---- Look-ups ---------------------------------------------------------------------------------

void TestMissionData::findNode_data() {
    QTest::addColumn<QStringList>("tree"); // depth by leading '>' characters
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("parent"); // text of the parent node, empty for none
    QTest::addColumn<QString>("found");  // empty for none
    const QStringList teams = {"Generic",         ">Map File: a.map", "Team 2 (AI) // north",
                               "> Buildings",     "Team 1",           "> Buildings",
                               ">>School at 1,1", "Team 10",          "> Buildings"};
    QTest::newRow("case folded") << teams << "team 2"
                                 << ""
                                 << "Team 2 (AI) // north";
    QTest::newRow("upper prefix") << teams << "TEAM 2 (ai)"
                                  << ""
                                  << "Team 2 (AI) // north";
    QTest::newRow("Team 1 before Team 10") << teams << "Team 1"
                                           << ""
                                           << "Team 1";
    QTest::newRow("Team 10 when first") << QStringList{"Team 10", "Team 1"} << "Team 1"
                                        << ""
                                        << "Team 10";
    QTest::newRow("empty prefix") << teams << ""
                                  << ""
                                  << "Generic";
    QTest::newRow("empty prefix below parent") << teams << ""
                                               << "Team 1"
                                               << " Buildings";
    QTest::newRow("text shorter than prefix") << teams << "Generic node"
                                              << ""
                                              << "";
    QTest::newRow("nothing") << teams << "Zebra"
                             << ""
                             << "";
    QTest::newRow("empty tree") << QStringList{} << "Team"
                                << ""
                                << "";
    QTest::newRow("below parent") << teams << "school"
                                  << "Team 1"
                                  << "School at 1,1";
    QTest::newRow("parent itself not examined") << teams << "Team 1"
                                                << "Team 1"
                                                << "";
    QTest::newRow("parent without children") << teams << ""
                                             << "Map File: a.map"
                                             << "";
    QTest::newRow("non-ASCII not folded") << QStringList{"Äpfel", "äpfel"} << "äp"
                                          << ""
                                          << "äpfel";
    QTest::newRow("blank matters") << teams << "Buildings"
                                   << ""
                                   << "";
}

QHash<QString, TTreeNode*> BuildFromLines(TMissionTree& tree, const QStringList& lines) {
    QHash<QString, TTreeNode*> first;
    std::vector<TTreeNode*> stack;
    for (QString line : lines) {
        int depth = 0;
        while (line.startsWith('>')) {
            ++depth;
            line.remove(0, 1);
        }
        stack.resize(std::size_t(depth));
        TTreeNode* node = tree.AddChild(depth ? stack.back() : nullptr, line);
        stack.push_back(node);
        if (!first.contains(line))
            first.insert(line, node);
    }
    return first;
}

void TestMissionData::findNode() {
    QFETCH(QStringList, tree);
    QFETCH(QString, prefix);
    QFETCH(QString, parent);
    QFETCH(QString, found);
    TMissionData mission;
    const QHash<QString, TTreeNode*> nodes = BuildFromLines(mission.Tree(), tree);
    const TTreeNode* parentNode = parent.isEmpty() ? nullptr : nodes.value(parent);
    const TTreeNode* result = mission.FindNode(prefix, parentNode);
    QCOMPARE(result ? result->Text() : QString(), found);
    QCOMPARE(result, ReferenceFind(mission.Tree(), prefix, parentNode, false));
    mission.Tree().SetScanLimit(0); // the same through the look-up index
    QCOMPARE(mission.FindNode(prefix, parentNode), result);
    QCOMPARE(mission.FindNode(prefix, parentNode), result);
}

void TestMissionData::findNodeFollowsTextChanges() {
    TMissionTree tree;
    TTreeNode* a = tree.Add("Unknown Troop");
    TTreeNode* b = tree.Add("Unknown Troop");
    QCOMPARE(tree.FindNode("unknown"), a);
    a->SetText("5 Archers at 3,3");
    QCOMPARE(tree.FindNode("unknown"), b);
    QCOMPARE(tree.FindNode("5 arch"), a);
    tree.Delete(b);
    QCOMPARE(tree.FindNode("Unknown"), nullptr);
}

void TestMissionData::removalLeavesTheIndex_data() {
    // A subtree of more nodes than the index has entries leaves the index in one pass over its
    // entries; a smaller one node by node. Either way the look-ups answer as a scan would.
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("how");
    QTest::newRow("large subtree deleted") << u"Team 1"_s << u"delete"_s;
    QTest::newRow("small subtree deleted") << u"Buildings"_s << u"delete"_s;
    QTest::newRow("one node deleted") << u"Road at 1,7"_s << u"delete"_s;
    QTest::newRow("children, large and small") << u"Team 1"_s << u"children"_s;
    QTest::newRow("children of a category") << u"Roads"_s << u"children"_s;
    QTest::newRow("whole tree") << QString() << u"clear"_s;
    // Top-level nodes taken out but the one named: whole, when it has no children.
    QTest::newRow("detached but a childless node") << u"Generic"_s << u"detach"_s;
    QTest::newRow("detached but a team") << u"Team 2"_s << u"detach"_s;
}

void TestMissionData::removalLeavesTheIndex() {
    QFETCH(QString, node);
    QFETCH(QString, how);
    QStringList lines = {u"Team 1"_s, u">Roads"_s};
    for (int i = 1; i <= 30; ++i)
        lines << u">>Road at 1,%1"_s.arg(i);
    // Woods: more nodes than the index has entries (40), one of them filed.
    lines << u">Buildings"_s << u">>Quarry at 2,2"_s << u">Woods"_s;
    for (int i = 1; i <= 40; ++i)
        lines << u">>Wood at 4,%1"_s.arg(i);
    lines << u">>Tree at 4,41"_s;
    lines << u"Team 2"_s << u">Roads"_s << u">>Road at 3,3"_s << u">Buildings"_s
          << u">>Quarry at 5,5"_s << u"Generic"_s;
    TMissionTree tree;
    const QHash<QString, TTreeNode*> nodes = BuildFromLines(tree, lines);
    tree.SetScanLimit(0);
    const QStringList prefixes = {u"Team"_s,  u"Quarry"_s, u"Road"_s,
                                  u"Roads"_s, u"Tree"_s,   u"Generic"_s};
    tree.RegisterPrefixes(std::vector<QString>(prefixes.begin(), prefixes.end()));
    if (how == u"delete") {
        tree.Delete(nodes.value(node));
    } else if (how == u"children") {
        tree.DeleteChildren(nodes.value(node));
    } else if (how == u"detach") {
        const TTreeNode* stays = nodes.value(node);
        // Freed before the look-ups: one that found a node gone would read freed memory.
        tree.DetachTopLevel([stays](const TTreeNode& n) { return &n != stays; }).Free();
        QCOMPARE(tree.TopLevelCount(), 1);
    } else {
        tree.Clear();
    }
    const auto compareAll = [&] {
        std::vector<const TTreeNode*> parents = {nullptr};
        for (const TTreeNode* n = tree.Count() > 0 ? tree.First() : nullptr; n; n = n->GetNext())
            parents.push_back(n);
        for (const QString& prefix : prefixes) {
            for (const TTreeNode* parent : parents) {
                QCOMPARE(tree.FindNode(prefix, parent), ReferenceFind(tree, prefix, parent, false));
                QCOMPARE(tree.FindNumberedNode(prefix, parent),
                         ReferenceFind(tree, prefix, parent, true));
            }
        }
    };
    compareAll();
    // The index goes on following the tree.
    TTreeNode* added = tree.Add(u"Quarry at 9,9"_s);
    tree.AddChild(added, u"Tree at 9,9"_s);
    if (TTreeNode* team = tree.FindNode(u"Team"_s))
        team->SetText(u"Trees of team"_s);
    compareAll();
}

void TestMissionData::findNodeScopedToSubtree() {
    TTestMission mission;
    const TSampleMission s = BuildSample(*mission);
    // Below the first team's last (empty) category: nothing, never the next team's nodes.
    QCOMPARE(mission->FindNode(" Buildings", s.Team1Roads), nullptr);
    QCOMPARE(mission->FindNode("", s.Team1Roads), nullptr);
    QCOMPARE(mission->FindNode(" buildings", s.Team10), s.Team10Buildings);
    QCOMPARE(mission->FindNode(" Buildings", s.Team1), s.Team1Buildings);
    QCOMPARE(mission->FindNode("quarry", s.Team1), nullptr);
    QCOMPARE(mission->FindNode("quarry")->Parent(), s.Team10Buildings);
}

void TestMissionData::findTeamNodeMatchesNumberWhole() {
    TTestMission mission;
    TMissionTree& tree = mission->Tree();
    TTreeNode* team10 = tree.Add("Team 10 (AI)");
    QCOMPARE(mission->FindTeamNode(0), nullptr);
    QCOMPARE(mission->FindTeamNode(9), team10);
    TTreeNode* team1 = tree.Add("Team 1");
    TTreeNode* allies = tree.AddChild(team1, " Alliances");
    tree.AddChild(allies, " Team 12: Enemy");
    TTreeNode* ally1 = tree.AddChild(allies, " Team 1: Enemy");
    QCOMPARE(mission->FindTeamNode(0), team1);
    QCOMPARE(mission->FindNode("Team 1"), team10); // the plain look-up keeps its meaning
    QCOMPARE(tree.FindNumberedNode(" team 1", allies), ally1);
    QCOMPARE(tree.FindNumberedNode("Team 2"), nullptr);
    QCOMPARE(mission->FindTeamNode(-1), nullptr); // "Team 0"
}

// Random trees with colliding texts, item texts among them, and random inserts, renames,
// deletes and moves: the look-ups agree with a plain depth-first scan every time, through the
// look-up index (every prefix registered as soon as it is asked for, or some ahead of time in
// one batch) and with the default limit below which small parts of the tree are scanned.
void TestMissionData::findNodeMatchesScanRandomly() {
    std::mt19937 random(20240611);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const QStringList words = {"Team 1",
                               "Team 10",
                               "team 2",
                               " Buildings",
                               " Roads",
                               "Roads",
                               "Road at 19,21",
                               "Ab",
                               "AB",
                               "abc",
                               "a",
                               "",
                               "Team 1 (AI)",
                               "Äb",
                               "5 Stone",
                               "30 Stone // team 1",
                               "Unknown",
                               "Unknown Item",
                               "School House at 3,4 // a",
                               " Team 2: Allied",
                               " Team 12: Enemy",
                               "Mission Type: Normal",
                               "AI Max Recruits: 5",
                               "AI"};
    const QStringList prefixes = {"",
                                  "t",
                                  "TEAM 1",
                                  "team 10",
                                  " b",
                                  "a",
                                  "AB",
                                  "Ä",
                                  "ä",
                                  "5",
                                  "x",
                                  "Team 1 (ai) x",
                                  " ",
                                  "Road",
                                  "roads",
                                  "unknown",
                                  " team 2:",
                                  " Team 1",
                                  "Mission Type",
                                  "ai",
                                  "AI Max",
                                  "School"};
    for (int round = 0; round < 60; ++round) {
        TMissionTree tree;
        if (round % 2 == 0)
            tree.SetScanLimit(0);
        std::vector<TTreeNode*> nodes;
        const auto probe = [&](int probes) {
            for (int i = 0; i < probes; ++i) {
                const TTreeNode* parent = nodes.empty() || pick(3) == 0
                                              ? nullptr
                                              : nodes[std::size_t(pick(int(nodes.size())))];
                const QString prefix = prefixes[pick(int(prefixes.size()))];
                QCOMPARE(tree.FindNode(prefix, parent), ReferenceFind(tree, prefix, parent, false));
                QCOMPARE(tree.FindNumberedNode(prefix, parent),
                         ReferenceFind(tree, prefix, parent, true));
            }
        };
        // The table of a prefix's first matches answers as FindNode would below every node.
        const auto probeTable = [&](const QString& prefix, int parents) {
            const std::optional<TFirstMatches> table = tree.FirstMatches(prefix);
            QCOMPARE(table.has_value(), tree.IsIndexed(prefix));
            if (!table)
                return;
            QCOMPARE(table->Below(nullptr), ReferenceFind(tree, prefix, nullptr, false));
            for (int i = 0; i < parents && !nodes.empty(); ++i) {
                const TTreeNode* parent = nodes[std::size_t(pick(int(nodes.size())))];
                QCOMPARE(table->Below(parent), ReferenceFind(tree, prefix, parent, false));
            }
        };
        const int operations = 50 + pick(450);
        for (int op = 0; op < operations; ++op) {
            const int what = pick(12);
            if (what < 6 || nodes.empty()) {
                TTreeNode* parent = nodes.empty() || pick(5) == 0
                                        ? nullptr
                                        : nodes[std::size_t(pick(int(nodes.size())))];
                const QString text = words[pick(int(words.size()))] +
                                     (pick(3) == 0 ? QString::number(pick(20)) : QString());
                TTreeNode* node = pick(4) == 0 && parent
                                      ? tree.Insert(parent, pick(parent->ChildCount() + 1), text)
                                      : tree.AddChild(parent, text);
                nodes.push_back(node);
            } else if (what < 8) {
                nodes[std::size_t(pick(int(nodes.size())))]->SetText(
                    words[pick(int(words.size()))]);
            } else if (what < 10) {
                TTreeNode* node = nodes[std::size_t(pick(int(nodes.size())))];
                const TTreeNode* parent = node->Parent();
                tree.Move(node, pick(parent ? parent->ChildCount() : tree.TopLevelCount()));
            } else {
                TTreeNode* victim = nodes[std::size_t(pick(int(nodes.size())))];
                if (pick(2) == 0)
                    tree.Delete(victim);
                else
                    tree.DeleteChildren(victim);
                nodes.clear();
                for (TTreeNode* n = tree.First(); n; n = n->GetNext())
                    nodes.push_back(n);
            }
            if (pick(25) == 0) {
                // Prefixes indexed ahead of their look-ups, in one walk of the nodes there are.
                std::vector<QString> batch;
                for (int i = pick(6); i >= 0; --i)
                    batch.push_back(prefixes[pick(int(prefixes.size()))]);
                tree.RegisterPrefixes(batch);
                for (const QString& prefix : batch)
                    QCOMPARE(tree.IsIndexed(prefix), !prefix.isEmpty());
            }
            if (pick(8) == 0)
                probe(5);
            if (pick(40) == 0)
                probeTable(prefixes[pick(int(prefixes.size()))], 10);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(tree.Count(), int(nodes.size()));
        probe(200);
        tree.RegisterPrefixes(std::vector<QString>(prefixes.begin(), prefixes.end()));
        for (const QString& prefix : prefixes)
            probeTable(prefix, 40);
        if (QTest::currentTestFailed())
            return;
    }
}

// A kept look-up result of an indexed prefix stays right while LookupVersion stays: adding or
// renaming items that do not begin with the prefix leaves it, everything that may change a
// result changes it.
void TestMissionData::lookupVersionTellsWhenResultsMayChange() {
    TMissionTree tree;
    tree.SetScanLimit(0);
    TTreeNode* team = tree.Add("Team 1");
    TTreeNode* roads = tree.AddChild(team, "Roads");
    QCOMPARE(tree.FindNode("roads", team), roads);
    QVERIFY(tree.IsIndexed("ROADS"));
    QVERIFY(!tree.IsIndexed("Road"));
    const uint64_t topLevel = tree.TopLevelVersion();
    uint64_t version = tree.LookupVersion();

    TTreeNode* road = tree.AddChild(roads, "Unknown Road");
    road->SetText("Road at 1,1");
    tree.Insert(roads, 0, "Road at 2,2");
    QCOMPARE(tree.LookupVersion(), version); // no text begins with an indexed prefix
    QCOMPARE(tree.TopLevelVersion(), topLevel);

    const auto changes = [&](auto&& edit) {
        edit();
        const bool changed = tree.LookupVersion() != version;
        version = tree.LookupVersion();
        return changed;
    };
    QVERIFY(changes([&] { tree.Insert(team, 0, "Roads too"); }));
    QCOMPARE(tree.FindNode("roads", team)->Text(), QStringLiteral("Roads too"));
    QVERIFY(changes([&] { tree.First()->FirstChild()->SetText("Fields"); }));
    QVERIFY(changes([&] { tree.Delete(road); }));
    QVERIFY(changes([&] { tree.Move(roads, 0); }));
    QVERIFY(changes([&] { tree.Clear(); }));
    QVERIFY(tree.TopLevelVersion() != topLevel);
    const uint64_t cleared = tree.TopLevelVersion();
    tree.Add("Team 2")->SetText("Team 2 (AI)");
    QCOMPARE(tree.TopLevelVersion(), cleared + 2);
}

void TestMissionData::teamCount() {
    TTestMission mission;
    TMissionTree& tree = mission->Tree();
    QCOMPARE(mission->TeamCount(), 0);
    TTreeNode* t1 = tree.Add("Team 1 (Human)");
    tree.Add("Team 2");
    TTreeNode* allies = tree.AddChild(t1, " Alliances");
    tree.AddChild(allies, " Team 2: Allied"); // begins with a blank
    tree.Add("team 3");                       // lower case
    tree.Add("Team");                         // no blank after the word
    tree.AddChild(allies, "Team 4 nested");   // only top-level nodes are teams
    QCOMPARE(mission->TeamCount(), 2);
}

void TestMissionData::isMultiplayer() {
    TTestMission mission;
    TMissionTree& tree = mission->Tree();
    QVERIFY(!mission->IsMultiplayer());
    TTreeNode* generic = tree.Add("Generic");
    TTreeNode* type = tree.AddChild(generic, "Mission Type: Normal");
    QVERIFY(!mission->IsMultiplayer()); // no object
    tree.SetData(type, std::make_unique<TGenericMissionObject>(0));
    for (int value = 0; value < 5; ++value) {
        type->Data()->MissionType = TMissionType(value);
        QCOMPARE(mission->IsMultiplayer(), value == 2 || value == 3);
    }
}

void TestMissionData::addCurrPlayerObject() {
    TTestMission mission;
    TTreeNode* team = mission->Tree().Add("Team 3");
    const int before = TGenericMissionObject::InstanceCount();
    mission->AddCurrPlayerObject(team, 2);
    mission->AddCurrPlayerObject(team, 2); // replaces, freeing the first
    QCOMPARE(TGenericMissionObject::InstanceCount(), before + 1);
    const TGenericMissionObject* o = team->Data();
    QCOMPARE(o->Kind, int32_t(uvoCurTeam));
    QCOMPARE(o->TeamKind, TTeamKind::NotSet);
    QCOMPARE(o->Player, 2);
    QVERIFY(!o->Flag);
    QCOMPARE(o->Node, team);
    QCOMPARE(team->Text(), QStringLiteral("Team 3"));
    mission->AddCurrPlayerObject(nullptr, 1); // nothing
}

// ---- Clearing ---------------------------------------------------------------------------------

void TestMissionData::clearMissionLeavesSelectedPlaceholder() {
    const int before = TGenericMissionObject::InstanceCount();
    TTestMission mission;
    const TSampleMission s = BuildSample(*mission);
    TTreeNode* house = mission->FindNode("School");
    MapOf(*mission).SetSelected(house->Data());
    MapOf(*mission).SelectionMarker();
    mission->Tree().SetSelected(s.Team1);
    QVERIFY(TGenericMissionObject::InstanceCount() > before);
    QVERIFY(mission.Markers.Live() > 0);
    const int refreshes = mission.Hooks.Refreshes;

    mission->ClearMission(false);

    QCOMPARE(DumpTree(mission->Tree()), QStringLiteral("\"Loading... Please wait\" [0] *\n"));
    QCOMPARE(TGenericMissionObject::InstanceCount(), before);
    QCOMPARE(mission.Markers.Live(), 0);
    QCOMPARE(mission.Hooks.Refreshes, refreshes); // quiet: no redraw while clearing
    QCOMPARE(MapOf(*mission).Selected(), nullptr);
    QCOMPARE(MapOf(*mission).SelectionImage(), nullptr);
    QVERIFY(!MapOf(*mission).Quiet());
    QCOMPARE(mission->Tree().Count(), 1);
}

void TestMissionData::clearMissionWithoutGeneric() {
    TTestMission mission;
    TMissionTree& tree = mission->Tree();
    TTreeNode* team = tree.Add("Team 1");
    AddItem(tree, AddItem(tree, team, " Roads", 0), "Road at 1,1", uvoRoad);
    AddItem(tree, team, " Units", 0); // empty category last
    mission->ClearMission(false);
    QCOMPARE(DumpTree(tree), QStringLiteral("\"Loading... Please wait\" [0] *\n"));
    QCOMPARE(mission.Markers.Live(), 0);
}

void TestMissionData::clearMissionAgainAndEmpty() {
    TTestMission mission;
    TMissionTree& tree = mission->Tree();
    mission->ClearMission(false); // empty tree: no placeholder
    QCOMPARE(tree.Count(), 0);
    QVERIFY(!MapOf(*mission).Quiet());

    BuildSample(*mission);
    mission->ClearMission(true); // again: no new placeholder
    QCOMPARE(tree.Count(), 0);

    BuildSample(*mission);
    mission->ClearMission(false);
    BuildSample(*mission);
    mission->ClearMission(true); // keeps the placeholder that is there
    QCOMPARE(DumpTree(tree), QStringLiteral("\"Loading... Please wait\" [0] *\n"));
}

// A node deeper down whose text begins with "Generic" must not take the placeholder into a
// subtree that is deleted: the tree would end up empty and without a selection.
void TestMissionData::clearMissionPlaceholderStaysOnTop() {
    TTestMission mission;
    TMissionTree& tree = mission->Tree();
    TTreeNode* team = tree.Add("Team 1 (Human)");
    TTreeNode* roads = AddItem(tree, team, " Roads", 0);
    AddItem(tree, roads, "generic road at 1,1", uvoRoad);
    tree.Add("Team 2 (AI)");
    mission->ClearMission(false);
    QCOMPARE(DumpTree(tree), QStringLiteral("\"Loading... Please wait\" [0] *\n"));
    QCOMPARE(mission.Markers.Live(), 0);
}

// A load that never reached its Generic node leaves its placeholder in the tree. Clearing for the
// next load must not keep it beside the new one: RemoveLoadingNode removes only one, and the
// other would stay in the loaded mission.
void TestMissionData::clearMissionReplacesLeftoverPlaceholder() {
    TTestMission mission;
    TMissionTree& tree = mission->Tree();
    TTreeNode* leftover = tree.Add("Loading... Please wait");
    TTreeNode* team = tree.Add("Team 1");
    AddItem(tree, AddItem(tree, team, " Buildings", 0), "Inn at 9,4", uvoBuilding);
    tree.SetSelected(leftover);
    mission->ClearMission(false);
    QCOMPARE(DumpTree(tree), QStringLiteral("\"Loading... Please wait\" [0] *\n"));

    TTreeNode* generic = tree.Add("Generic");
    mission->RemoveLoadingNode();
    QCOMPARE(DumpTree(tree), QStringLiteral("\"Generic\" [0] *\n"));
    QCOMPARE(tree.Selected(), generic);
}

// Markers that write their object's node text into a log when they go (main markers only): the
// order in which the objects of a tree were let go.
class TFreeLogFactory : public TMarkerFactory {
  public:
    std::unique_ptr<TMapImage> CreateMarker(TGenericMissionObject&, TMarkerRole role) override {
        if (role != TMarkerRole::Main)
            return std::make_unique<TMapImage>();
        return std::make_unique<TLogged>(Log);
    }
    QStringList Log;

  private:
    struct TLogged : TMapImage {
        explicit TLogged(QStringList& log) : Log(log) {}
        ~TLogged() override {
            Log << (MissionObject && MissionObject->Node ? MissionObject->Node->Text()
                                                         : QStringLiteral("?"));
        }
        QStringList& Log;
    };
};

void TestMissionData::clearMissionFreesEveryObjectChildrenFirst_data() {
    // A category of many items (the children of a node are read ahead of their release, and lie
    // in blocks of 64), with a group of three items of its own among them.
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("groupAt"); // -1: no group
    QTest::newRow("none") << 0 << -1;
    QTest::newRow("one") << 1 << -1;
    QTest::newRow("a group alone") << 0 << 0;
    QTest::newRow("fewer than read ahead") << 7 << 3;
    QTest::newRow("as many as read ahead") << 12 << -1;
    QTest::newRow("one more") << 13 << 12;
    QTest::newRow("a full block") << 64 << 63;
    QTest::newRow("past a block") << 65 << 0;
    QTest::newRow("many blocks") << 300 << 150;
}

void TestMissionData::clearMissionFreesEveryObjectChildrenFirst() {
    QFETCH(int, items);
    QFETCH(int, groupAt);
    const int before = TGenericMissionObject::InstanceCount();
    TTestMission mission;
    TFreeLogFactory factory;
    MapOf(*mission).SetMarkerFactory(&factory);
    TMissionTree& tree = mission->Tree();
    tree.SetScanLimit(0); // the look-up index answers
    TTreeNode* team = tree.Add("Team 1");
    TTreeNode* roads = AddItem(tree, team, " Roads", uvoRoad);
    // Children first, each subtree in tree order.
    QStringList expected;
    for (int i = 0; i <= items; ++i) {
        if (i == groupAt) {
            TTreeNode* group = AddItem(tree, roads, "Road group", uvoRoad);
            for (int k = 0; k < 3; ++k) {
                const QString text = QStringLiteral("Road at %1,1").arg(1000 + k);
                AddItem(tree, group, text, uvoRoad);
                expected << text;
            }
            expected << QStringLiteral("Road group");
        }
        if (i < items) {
            const QString text = QStringLiteral("Road at %1,2").arg(i);
            AddItem(tree, roads, text, uvoRoad);
            expected << text;
        }
    }
    expected << QStringLiteral(" Roads");
    QVERIFY(tree.FindNode(QStringLiteral("Road")) != nullptr || expected.size() == 1);
    QVERIFY(tree.IsIndexed(QStringLiteral("Road")));

    mission->ClearMission(false);

    QCOMPARE(factory.Log, expected);
    QCOMPARE(TGenericMissionObject::InstanceCount(), before);
    // The old mission's nodes are gone from the look-up index: a look-up finds only what is
    // added afterwards.
    QCOMPARE(tree.FindNode(QStringLiteral("Road")), nullptr);
    TTreeNode* later = tree.AddChild(tree.First(), QStringLiteral("Road at 7,7"));
    QCOMPARE(tree.FindNode(QStringLiteral("Road")), later);
    MapOf(*mission).SetMarkerFactory(nullptr);
}

void TestMissionData::clearMissionDetachesWhatItDeletes_data() {
    QTest::addColumn<QString>("selected");    // tree selection ("": none)
    QTest::addColumn<QString>("mapSelected"); // the map's selected object's node ("": none)
    QTest::addColumn<bool>("leftover");       // a placeholder left over, with a road below it
    QTest::addColumn<bool>("again");
    QTest::addColumn<int>(
        "woods"); // items of a category of Team 10: many go from the index at once
    QTest::newRow("selections in a team")
        << u"Inn at 9,4"_s << u"School House at 3,4"_s << false << false << 0;
    QTest::newRow("nothing selected") << QString() << QString() << false << false << 0;
    QTest::newRow("placeholder left over")
        << u"Loading... Please wait"_s << u"Road at 5,5"_s << true << false << 3;
    QTest::newRow("placeholder left over, again")
        << u"Quarry at 1,1"_s << u"Quarry at 1,1"_s << true << true << 0;
    QTest::newRow("a large category")
        << u"Wood at 4,50"_s << u"Wood at 4,7"_s << false << false << 80;
}

// A mission whose map makes no markers of its own gives its old nodes to the caller whole,
// to be freed later: the observers, the selections, the look-ups and the map see then what they
// see when the nodes are deleted at once (the map making the markers).
void TestMissionData::clearMissionDetachesWhatItDeletes() {
    QFETCH(QString, selected);
    QFETCH(QString, mapSelected);
    QFETCH(bool, leftover);
    QFETCH(bool, again);
    QFETCH(int, woods);
    const QStringList prefixes = {u"Team"_s, u"Quarry"_s, u"Road"_s, u"Wood"_s, u"Loading"_s};
    const int objectsBefore = TGenericMissionObject::InstanceCount();
    const std::size_t markersBefore = MarkerBlocks();
    const std::size_t nodesBefore = TPooled<TTreeNode>::Pool().Live();
    const auto clear = [&](bool ownMarkers, QStringList& seen) {
        TTestMission mission;
        TMissionMap& map = MapOf(*mission);
        if (!ownMarkers) {
            map.SetMarkerFactory(nullptr);
            map.EnsureMarkers(); // plain markers
        }
        TMissionTree& tree = mission->Tree();
        tree.SetScanLimit(0);
        if (leftover)
            AddItem(tree, tree.Add(u"Loading... Please wait"_s), u"Road at 5,5"_s, uvoRoad);
        const TSampleMission s = BuildSample(*mission);
        TTreeNode* category = AddItem(tree, s.Team10, u" Woods"_s, 0);
        for (int i = 1; i <= woods; ++i)
            AddItem(tree, category, u"Wood at 4,%1"_s.arg(i), uvoUnit);
        tree.RegisterPrefixes(std::vector<QString>(prefixes.begin(), prefixes.end()));
        if (!selected.isEmpty())
            tree.SetSelected(tree.FindNode(selected));
        if (!mapSelected.isEmpty())
            map.SetSelected(tree.FindNode(mapSelected)->Data());
        QVERIFY(!ownMarkers || mission.Markers.Live() > 0);
        mission.Hooks.Selections.clear();
        TRecordingObserver observer;
        tree.AddObserver(&observer);
        const int nodes = tree.Count();

        TDetachedNodes gone = mission->ClearMission(again);

        tree.RemoveObserver(&observer);
        seen << observer.Events << DumpTree(tree);
        for (const TGenericMissionObject* shown : mission.Hooks.Selections)
            seen << u"map shows %1"_s.arg(shown ? u"an object"_s : u"none"_s);
        seen << u"map selected %1, quiet %2, refreshes %3"_s.arg(map.Selected() != nullptr)
                    .arg(map.Quiet())
                    .arg(mission.Hooks.Refreshes);
        for (const QString& prefix : prefixes) {
            const TTreeNode* found = tree.FindNode(prefix);
            seen << prefix + u": "_s + (found ? found->Text() : u"-"_s);
        }
        // A placeholder that stays has its road deleted at once, not taken out.
        const int placed = (again ? 0 : 1) - (again && leftover ? 1 : 0);
        QCOMPARE(gone.Count(), ownMarkers ? 0 : nodes + placed - tree.Count());
        QCOMPARE(gone.Empty(), ownMarkers);
        // The objects live until the nodes are freed; the pools get every block back.
        QCOMPARE(TGenericMissionObject::InstanceCount() > objectsBefore, !ownMarkers);
        gone.Free();
        QCOMPARE(TGenericMissionObject::InstanceCount(), objectsBefore);
        QCOMPARE(MarkerBlocks(), markersBefore);
        QCOMPARE(mission.Markers.Live(), 0);
        // The index follows the tree on.
        TTreeNode* road =
            tree.AddChild(tree.Count() > 0 ? tree.First() : nullptr, u"Road at 7,7"_s);
        QCOMPARE(tree.FindNode(u"Road"_s), road);
    };
    QStringList deleted;
    QStringList detached;
    clear(true, deleted);
    clear(false, detached);
    QCOMPARE(detached, deleted);
    QCOMPARE(TPooled<TTreeNode>::Pool().Live(), nodesBefore);
}

// Freeing that stops whenever it looks (with subtrees large and small, several levels deep) goes
// on where it stopped, call after call, until every node and object is freed.
void TestMissionData::detachedNodesFreeInSteps() {
    const int objectsBefore = TGenericMissionObject::InstanceCount();
    const std::size_t nodesBefore = TPooled<TTreeNode>::Pool().Live();
    {
        TMissionData mission;
        TMissionTree& tree = mission.Tree();
        const TSampleMission s = BuildSample(mission);
        for (int group = 0; group < 5; ++group) {
            TTreeNode* node = AddItem(tree, s.Team1Roads, u"Road group %1"_s.arg(group), uvoRoad);
            for (int i = 0; i < group * 40; ++i) {
                TTreeNode* road =
                    AddItem(tree, node, u"Road at %1,%2"_s.arg(group).arg(i), uvoRoad);
                if (i % 50 == 0) {
                    for (int k = 0; k < 70; ++k)
                        AddItem(tree, road, u"Road at %1,%2"_s.arg(i).arg(k), uvoRoad);
                }
            }
        }
        const int nodes = tree.Count();
        TDetachedNodes gone = mission.ClearMission(false);
        QCOMPARE(gone.Count(), nodes);
        const std::atomic<bool> stop{true};
        int calls = 1;
        for (int left = gone.Count(); !gone.FreeUntil(&stop); left = gone.Count(), ++calls) {
            QVERIFY(gone.Count() < left);
            QVERIFY(gone.Count() > 0);
            QVERIFY(TGenericMissionObject::InstanceCount() > objectsBefore);
        }
        QVERIFY(calls > 3);
        QVERIFY(gone.Empty());
        QCOMPARE(TGenericMissionObject::InstanceCount(), objectsBefore);
    }
    QCOMPARE(TPooled<TTreeNode>::Pool().Live(), nodesBefore);
}

namespace {
// How a release's nodes are handed over.
constexpr int Released = 0;
constexpr int KeptThenStarted = 1;
constexpr int KeptOnly = 2;
} // namespace

void TestMissionData::releaseThreadFreesBeside_data() {
    QTest::addColumn<int>("items");     // of the category each mission has
    QTest::addColumn<int>("releases");  // of a mission each, one after the other
    QTest::addColumn<bool>("finish");   // Finish before the release goes (else it just goes)
    QTest::addColumn<bool>("onThread"); // a thread frees them
    QTest::addColumn<int>("how");       // Release, or Keep and then Start, or Keep only
    const int many = TReleaseThread::MinNodes;
    QTest::newRow("few: at once") << 10 << 1 << true << false << Released;
    QTest::newRow("many: beside") << many << 1 << true << true << Released;
    QTest::newRow("a release while one runs") << many << 3 << true << true << Released;
    QTest::newRow("gone while it frees") << many << 2 << false << true << Released;
    QTest::newRow("kept, started later") << many << 1 << true << true << KeptThenStarted;
    QTest::newRow("few kept, started later") << 10 << 1 << true << false << KeptThenStarted;
    QTest::newRow("kept, never started") << many << 1 << true << false << KeptOnly;
    QTest::newRow("kept after kept") << many << 3 << true << false << KeptOnly;
    QTest::newRow("gone with kept ones") << many << 2 << false << false << KeptOnly;
}

// Missions cleared and their nodes released one after the other: every object is freed, and the
// pools have every block back once the release is finished or gone.
void TestMissionData::releaseThreadFreesBeside() {
    QFETCH(int, items);
    QFETCH(int, releases);
    QFETCH(bool, finish);
    QFETCH(bool, onThread);
    QFETCH(int, how);
    // A process with one processor frees at once.
    onThread = onThread && QThread::idealThreadCount() > 1;
    const int objectsBefore = TGenericMissionObject::InstanceCount();
    const std::size_t nodesBefore = TPooled<TTreeNode>::Pool().Live();
    const std::size_t objectPoolBefore = TPooled<TGenericMissionObject>::Pool().Live();
    const std::size_t markersBefore = MarkerBlocks();
    {
        std::vector<std::unique_ptr<TMissionData>> missions;
        TReleaseThread release;
        for (int r = 0; r < releases; ++r) {
            auto& mission = missions.emplace_back(std::make_unique<TMissionData>());
            MapOf(*mission).EnsureMarkers();
            TMissionTree& tree = mission->Tree();
            const TSampleMission s = BuildSample(*mission);
            TTreeNode* roads = s.Team1Roads;
            for (int i = 0; i < items; ++i)
                AddItem(tree, roads, u"Road at %1,%2"_s.arg(i % 100).arg(i / 100), uvoRoad);
            if (how == Released) {
                release.Release(mission->ClearMission(false));
            } else {
                // Kept nodes wait, their objects alive, until they are started.
                release.Keep(mission->ClearMission(false));
                QVERIFY(!release.Running());
                QVERIFY(TGenericMissionObject::InstanceCount() > objectsBefore);
                if (how == KeptThenStarted)
                    release.Start();
            }
            QCOMPARE(release.Running(), onThread);
            // Kept, the objects live until they are started; freed at once, none is left. Freed on
            // the thread, they go while this one goes on: how many are left now is up to the
            // machine (a busy one may have let the thread through already).
            if (!onThread)
                QCOMPARE(TGenericMissionObject::InstanceCount() > objectsBefore, how == KeptOnly);
            QCOMPARE(tree.Count(), 1);
        }
        if (finish) {
            release.Finish();
            QVERIFY(!release.Running());
            QCOMPARE(TGenericMissionObject::InstanceCount(), objectsBefore);
            QCOMPARE(TPooled<TGenericMissionObject>::Pool().Live(), objectPoolBefore);
            QCOMPARE(MarkerBlocks(), markersBefore);
        }
    }
    QCOMPARE(TGenericMissionObject::InstanceCount(), objectsBefore);
    QCOMPARE(TPooled<TTreeNode>::Pool().Live(), nodesBefore);
    QCOMPARE(TPooled<TGenericMissionObject>::Pool().Live(), objectPoolBefore);
    QCOMPARE(MarkerBlocks(), markersBefore);
}

// One thread serves every release on a thread, and it ends with the release thread: none is
// made per release.
void TestMissionData::releaseThreadServesEveryRelease() {
#ifndef Q_OS_LINUX
    QSKIP("counts the process's threads in /proc/self/task");
#endif
    if (QThread::idealThreadCount() < 2)
        QSKIP("one processor: the nodes are freed at once");
    // The process's threads by their ids: another thread that ends meanwhile (a pool's, idle)
    // takes nothing from the count of those added.
    const auto threads = [] {
        const QStringList ids =
            QDir(u"/proc/self/task"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        return QSet<QString>(ids.begin(), ids.end());
    };
    const QSet<QString> before = threads();
    const int objectsBefore = TGenericMissionObject::InstanceCount();
    QSet<QString> releasing; // the release thread
    {
        TReleaseThread release;
        for (int r = 0; r < 3; ++r) {
            TMissionData mission;
            const TSampleMission s = BuildSample(mission);
            for (int i = 0; i < TReleaseThread::MinNodes; ++i)
                AddItem(mission.Tree(), s.Team1Roads, u"Road at %1,%2"_s.arg(i % 100).arg(i / 100),
                        uvoRoad);
            release.Release(mission.ClearMission(false));
            QVERIFY(release.Running());
            const QSet<QString> added = threads() - before;
            if (r == 0)
                releasing = added;
            QCOMPARE(releasing.size(), 1);
            QCOMPARE(added, releasing);
            release.Finish();
            QCOMPARE(TGenericMissionObject::InstanceCount(), objectsBefore);
            QCOMPARE(threads() - before, releasing);
        }
    }
    QVERIFY(!threads().contains(*releasing.begin()));
}

void TestMissionData::removeLoadingNode() {
    TTestMission mission;
    TMissionTree& tree = mission->Tree();
    tree.Add("Loading... Please wait");
    mission->RemoveLoadingNode(); // one node: nothing
    QCOMPARE(tree.Count(), 1);
    tree.Add("Team 1");
    mission->RemoveLoadingNode(); // no Generic node: nothing
    QCOMPARE(tree.Count(), 2);
    TTreeNode* generic = tree.Add("Generic");
    mission->RemoveLoadingNode();
    QCOMPARE(DumpTree(tree), QStringLiteral("\"Team 1\" [0]\n\"Generic\" [0] *\n"));
    QCOMPARE(tree.Selected(), generic);
    mission->RemoveLoadingNode(); // no placeholder: only the selection
    QCOMPARE(tree.Count(), 2);
}

void TestMissionData::procesDeleteAll() {
    TTestMission mission;
    const TSampleMission s = BuildSample(*mission);
    const int objects = TGenericMissionObject::InstanceCount();
    mission->DeleteAllBelow(s.Team1);
    QCOMPARE(s.Team1->ChildCount(), 0);
    QVERIFY(s.Team1->Data() != nullptr);
    QCOMPARE(TGenericMissionObject::InstanceCount(), objects - 4);
    QCOMPARE(mission.Markers.Live(), 3); // the Quarry's
    const QString before = DumpTree(mission->Tree());
    mission->DeleteAllBelow(s.Team1); // no children: unchanged
    mission->DeleteAllBelow(nullptr);
    QCOMPARE(DumpTree(mission->Tree()), before);
}

// A mission that goes frees its objects without redrawing or selecting anything, and another
// mission alive beside it hears nothing of them.
void TestMissionData::destroyingMissionFreesObjectsQuietly() {
    const int before = TGenericMissionObject::InstanceCount();
    TRecordingMapHooks hooks;
    TRecordingMarkerFactory markers;
    {
        auto mission = std::make_unique<TMissionData>();
        MapOf(*mission).SetHooks(&hooks);
        MapOf(*mission).SetMarkerFactory(&markers);
        BuildSample(*mission);
        MapOf(*mission).SetSelected(mission->FindNode("Inn")->Data());
        hooks.Selections.clear();
        hooks.Refreshes = 0;
        TMissionData other;
        BuildSample(other);
        MapOf(other).ClearDirty();
        mission.reset();
        QCOMPARE(MapOf(other).GridDirty(), false);
    }
    QCOMPARE(TGenericMissionObject::InstanceCount(), before);
    QCOMPARE(markers.Live(), 0);
    QCOMPARE(hooks.Refreshes, 0);
    QVERIFY(hooks.Selections.empty());
}

// ---- Dump -------------------------------------------------------------------------------------

void TestMissionData::dumpShowsNonDefaultFields() {
    TTestMission mission;
    TMissionTree& tree = mission->Tree();
    TTreeNode* generic = tree.Add("Generic");
    generic->SetImageIndex(1);
    TTreeNode* map = AddItem(tree, generic, "Map File: a.map", uvoSetMap);
    map->Data()->MapFile = "data\\a.map";
    TTreeNode* team = tree.Add("Team 2 (AI)");
    mission->AddCurrPlayerObject(team, 1);
    team->Data()->TeamKind = TTeamKind::AI;
    team->Data()->Flag = true;
    TTreeNode* group = tree.AddChild(team, "Starting Supplies: None");
    group->SetImageIndex(5);
    group->SetSelectedIndex(6);
    TTreeNode* troop = AddItem(tree, group, "5 \"Archers\" // x", uvoTroops);
    troop->Data()->X = 3;
    troop->Data()->MoveX = -1;
    troop->Data()->TroopAmounts = {1, 2, 0, 0};
    troop->Data()->Comment = "line1\r\n";
    tree.SetSelected(team);
    QCOMPARE(DumpTree(tree),
             QStringLiteral("\"Generic\" [1]\n"
                            "  \"Map File: a.map\" [0] Kind=46 MapFile=\"data\\\\a.map\"\n"
                            "\"Team 2 (AI)\" [0] Kind=15 Player=1 TeamKind=1 Flag=1 *\n"
                            "  \"Starting Supplies: None\" [5] sel=6\n"
                            "    \"5 \\\"Archers\\\" // x\" [0] Kind=32 X=3 MoveX=-1 "
                            "TroopAmounts=1,2,0,0 Comment=\"line1\\r\\n\"\n"));
    QCOMPARE(DumpObject(nullptr), QString());
}

QTEST_GUILESS_MAIN(TestMissionData)
#include "test_mission_data.moc"
