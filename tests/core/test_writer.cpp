// The script writer on whole mission trees: both layouts against golden scripts, the layouts'
// rules (headings, blank lines, indentation, team kinds, supply blocks), saving encoded, plain
// and as text only, making the bytes and writing the file apart, and the failures of a save.
//
// The trees are built here in the shape the parser gives them, so these tests do not depend on
// the parser; test_writer_roundtrip reads the same golden scripts back through the loader.

#include "Fakes.h"
#include "FileSizeLimit.h"
#include "ScriptFixtures.h"
#include "TreeDump.h"

#include "base/Failure.h"
#include "i18n/Strings.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "mission/TeamSkeleton.h"
#include "script/Codec.h"
#include "script/Loader.h"
#include "script/Writer.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <optional>

#include <unistd.h>

using namespace ulv;
using enum TRs;

// Makes the save kind known to Qt's meta-type system, so madeBytesAreTheSavedFile_data can use it
// as a column type and QFETCH can read it back. The macro has to stand outside any namespace,
// which is why the type is named in full here.
Q_DECLARE_METATYPE(ulv::TMissionFileKind)

namespace {

// Shorthand for the resource texts. The tree's node texts and the look-up keys in the tests are
// both built from it, so the two agree whatever wording the string table holds.
QString R(TRs id) {
    return Rs(id);
}

// The plain message of a file the writer could not write.
QString WriteFailure(const QString& path, const QString& reason) {
    // Two lines: the "not saved" text with the path in quotes and in the platform's own
    // separators, then the reason. With an empty reason the result is just the start of such a
    // message, and failedWriteOverSystemFileLeavesItUnchanged uses it that way with startsWith.
    return R(ufiles_rsfilenotsaved) + u'"' + QDir::toNativeSeparators(path) +
           QStringLiteral("\"\n") + R(ufiles_rsreason) + reason;
}

// Builds mission trees with the node texts, kinds and defaults that the parser gives them.
class TTreeBuilder {
  public:
    // Keeps references to the mission and its tree, so the mission must outlive the builder. A
    // builder holds no other state: a test may make a second one on a finished example and go on
    // adding items, as positionOutsideItsListStopsTheSave does.
    explicit TTreeBuilder(TMissionData& mission) : mission_(mission), tree_(mission.Tree()) {}

    // A bare heading node with no mission object behind it. Setting refuses such a node because
    // its Data() is null; use Category or Item where the node must carry data.
    TTreeNode* Group(TTreeNode* parent, const QString& text) {
        return tree_.AddChild(parent, text);
    }

    // A category has kind uvoNull itself and keeps the kind of the items that belong below it in
    // SubKind. The node is returned, not the object, because callers go on to hang items below it.
    TTreeNode* Category(TTreeNode* parent, const QString& text, int32_t subKind) {
        TGenericMissionObject& object = Item(parent, text, uvoNull);
        object.SubKind = subKind;
        return object.Node;
    }

    // The object needs its node and the node needs its object, so the node is added first, then
    // the object is made with a pointer to it and handed over to the tree by unique_ptr. The
    // returned reference is good for as long as the tree keeps that object, so it must not be used
    // after the node is deleted.
    TGenericMissionObject& Item(TTreeNode* parent, const QString& text, int32_t kind) {
        TTreeNode* node = tree_.AddChild(parent, text);
        tree_.SetData(node, std::make_unique<TGenericMissionObject>(kind, node));
        return *node->Data();
    }

    // The item below the category found by key below parent.
    TGenericMissionObject& ItemIn(TTreeNode* parent, const QString& key, int32_t kind,
                                  const std::function<void(TGenericMissionObject&)>& set = {}) {
        // The search is limited to the nodes below parent. That matters because the same category
        // titles occur below several teams, and in a multiplayer tree below each of the three
        // supply groups of a team.
        TTreeNode* category = mission_.FindNode(key, parent);
        if (category == nullptr) {
            // The function has to return a reference and there is no object to refer to, so a
            // wrong key ends the whole test program with the key in the message instead of failing
            // a single test.
            qFatal("no category %s", qPrintable(key));
        }
        // The number is the child count before the new node is added: the first item is "item 0",
        // the second "item 1". The text is only a label. The scripts expected in these tests are
        // made from the object's fields, and "item 0" appears in none of the expected lists.
        TGenericMissionObject& object =
            Item(category, QStringLiteral("item %1").arg(category->ChildCount()), kind);
        // An omitted callback is an empty std::function, and calling one would throw
        // std::bad_function_call. Without a callback the item keeps the defaults of a new object,
        // as the attacks in attackNumbersStayBelowOneThousand do.
        if (set) {
            set(object);
        }
        return object;
    }

    // Finds an item that the builder has already made, by its title without the value: "AI Start
    // Position"-style nodes are created as title plus ": 1,1" and looked up by the title alone.
    // The search goes deeper than the direct children, since AI settings are found from the team
    // although they hang below its AI group.
    TGenericMissionObject& Setting(TTreeNode* parent, const QString& key) {
        TTreeNode* node = mission_.FindNode(key, parent);
        if (node == nullptr || node->Data() == nullptr) {
            qFatal("no setting %s", qPrintable(key));
        }
        return *node->Data();
    }

    // The Generic part of a single-player mission: map, mission type, the mission-wide lists and
    // the opening screen position. The node must exist for a save to go ahead at all;
    // missionWithoutGenericSaysSo covers its absence. The lists start empty and the tests fill
    // them through ItemIn.
    TTreeNode* SinglePlayerGeneric(const QString& mapFile, int32_t missionType = 0) {
        TTreeNode* generic = tree_.Add(R(umissionobjects_rsgeneric));
        Item(generic, R(umissionobjects_rsmapfile) + ": \"" + mapFile + '"', uvoSetMap).MapFile =
            mapFile;
        // The node's text says "Normal" for any missionType passed in. The mission type in the
        // script comes from the field: singlePlayerMissionType passes 1 and expects !SET_TACTIC
        // even though the text is unchanged.
        Item(generic, R(umissionobjects_rsmissiontype) + ": Normal", uvoAllFighting).MissionType =
            TMissionType(missionType);
        Category(generic, R(umissionobjects_rsanimals), uvoAnimals);
        Category(generic, R(umissionobjects_rswarestoall), uvoWareToAll);
        Category(generic, R(umissionobjects_rsclearups), uvoClearUp);
        Item(generic, R(umissionobjects_rsclearentiremap) + ": No", uvoClearAll);
        Category(generic, R(umissionobjects_rsgoals), uvoGoal);
        Category(generic, R(umissionobjects_rslostgoals), uvoLostGoal);
        Category(generic, R(umissionobjects_rsmessages), uvoSendMessage);
        // The position is held in the object's X and Y as well as in the node text. Tests that
        // move the centre change only the fields, so text and fields may differ afterwards, and
        // the fields are what the expected scripts show.
        TGenericMissionObject& centre =
            Item(generic, R(umissionobjects_rscenterscreenat) + " 1,1", uvoCenterScreen);
        centre.SubKind = uvoCenterScreen;
        centre.X = 1;
        centre.Y = 1;
        return generic;
    }

    // Team number (from 1) of teamCount, with its default colours.
    TTreeNode* SinglePlayerTeam(int32_t number, int32_t teamCount, int32_t teamKind,
                                const QString& comment = QString()) {
        // Teams are numbered from 1 in the node text and from 0 in the data and in the script, so
        // "Team 2" is player 1. The same shift applies wherever a test calls FindTeamNode, which
        // takes the number from 0.
        TTreeNode* team = tree_.Add(R(umissionobjects_rsteam) + ' ' + QString::number(number));
        mission_.AddCurrPlayerObject(team, number - 1);
        // In these tests 0 is a human team, 1 an AI team and 3 a team whose kind was never set.
        // Only 1 gets an AI group further down, so a team of kind 3 has the same nodes as a human
        // one.
        team->Data()->TeamKind = TTeamKind(teamKind);
        team->Data()->Comment = comment;
        team->Data()->Flag = true;

        TTreeNode* options = Group(team, R(umissionobjects_rsplayeroptions));
        // One entry for each other team, leaving out the team itself, so a child's position is not
        // its player number. For team 1 of 3 the children are players 1 and 2, and Child(1) is
        // team 3. With a teamCount of 1 the category stays empty.
        TTreeNode* alliances = Category(options, R(umissionobjects_rsalliances), uvoAlly);
        for (int32_t j = 0; j < teamCount; ++j) {
            if (j != number - 1) {
                Item(alliances,
                     ' ' + R(umissionobjects_rsteam) + ' ' + QString::number(j + 1) + ": Enemies",
                     uvoAlly)
                    .Player = j;
            }
        }
        // Team 1 is red, team 2 light blue, and every later team shares lime green. The same index
        // goes into both colour items, though the script gives them different values: red becomes
        // a !SET_NEW_REMAP line with eight numbers and a !SET_MAP_COLOR line with one.
        const int32_t colour = number == 1 ? uvcRed : number == 2 ? uvcLightBlue : uvcLimeGreen;
        Item(options, R(umissionobjects_rscolor) + ": x", uvoTeamColor).ColorIndex = colour;
        Item(options, R(umissionobjects_rsminimapcolor) + ": x", uvoMiniMapColor).ColorIndex =
            colour;

        // The Village group is made here and passed in as the first group; SupplyCategories then
        // adds the remaining groups directly below the team. The AI group follows last, and only
        // for an AI team.
        TTreeNode* village = Group(team, R(umissionobjects_rsvillage));
        SupplyCategories(village, team, false);
        if (teamKind == 1) {
            AddAI(team);
        }
        return team;
    }

    // The AI settings as they are before anyone changes them. For the defence formations -1 means
    // "Default", and such an entry gives no line in the script: singlePlayerAIPart changes one
    // formation and expects a single !SET_AI_CHARACTER TROUP_PARAM line.
    void AddAI(TTreeNode* team) {
        TTreeNode* ai = Group(team, R(umissionobjects_rsai));
        Item(ai, R(umissionobjects_rsaiautobuild) + ": Yes", uvoAINoBuild);
        TTreeNode* formations = Group(ai, R(umissionobjects_rsaidefenceformations));
        for (int32_t g = 0; g < AITroopCount; ++g) {
            TGenericMissionObject& f =
                Item(formations, DialogText.AITroopNames[std::size_t(g)] + ": Default",
                     uvoDefenceFormation);
            // AIGroupType is the position in DialogText.AITroopNames, and it is the first number
            // of the script line: position 2 with amount 9 and 3 rows becomes "TROUP_PARAM 2 9 3
            // // Ranged". The names must have been loaded before this runs, which initTestCase
            // sees to.
            f.AIGroupType = g;
            f.Amount = -1;
            f.Rows = -1;
        }
        Category(ai, R(umissionobjects_rsaidefencepositions), uvoAIDefence);
        Category(ai, R(umissionobjects_rsaiattacks), uvoAIAttack);
        TGenericMissionObject& start =
            Item(ai, R(umissionobjects_rsaistartposition) + ": 1,1", uvoAIStartPosition);
        start.X = 1;
        start.Y = 1;
        // Zero is a real value for the recruit timer and is written as "RECRUT_COUNT 0";
        // singlePlayerAIPart sets -1 instead and gets no such line.
        Item(ai, R(umissionobjects_rsairecruittimer) + ": 0", uvoAIRecruitTimer).Amount = 0;
        Item(ai, R(umissionobjects_rsaimaxrecruits) + ": Default", uvoAIMaxRecruits).Amount = -1;
        Item(ai, R(umissionobjects_rsaimaxlabours) + ": Default", uvoAIMaxLabours).Amount = -1;
        Item(ai, R(umissionobjects_rsaiserffactor) + ": Default", uvoAIMaxSerfs).Amount = -1;
        Item(ai, R(umissionobjects_rsaitowndefence) + ": 100", uvoAITownDefence).Amount = 100;
        Item(ai, R(umissionobjects_rsmaxtroops) + ": Default", uvoAIMaxTroops).Amount = -1;
    }

    // The multiplayer Generic part has no goals, lost goals, messages, clear-ups or screen
    // position. Clear-ups and the screen position belong to the teams instead. A missionType of 2
    // gives a script without !SET_TACTIC, 3 gives one with it.
    TTreeNode* MultiplayerGeneric(const QString& mapFile, int32_t missionType = 2) {
        TTreeNode* generic = tree_.Add(R(umissionobjects_rsgeneric));
        Item(generic, R(umissionobjects_rsmapfile) + ": \"" + mapFile + '"', uvoSetMap).MapFile =
            mapFile;
        Item(generic, R(umissionobjects_rsmissiontype) + ": Multiplayer", uvoAllFighting)
            .MissionType = TMissionType(missionType);
        Category(generic, R(umissionobjects_rsanimals), uvoAnimals);
        // Unlike in single-player, this is a plain group with three categories below it, one for
        // each level of starting supplies. An item therefore has to go into one of the three,
        // found by its SupplyText, and not straight below this node.
        TTreeNode* wares = Group(generic, R(umissionobjects_rswarestoall));
        for (TRs variant :
             {umissionobjects_rsnone, umissionobjects_rssstroops, umissionobjects_rssstab}) {
            Category(wares, SupplyText(variant), uvoWareToAll);
        }
        return generic;
    }

    TTreeNode* MultiplayerTeam(int32_t number, const QString& comment = QString()) {
        // The text carries " //" after the number, so a look-up of a team has to accept something
        // behind the number and still tell 1 from 11. The team's comment is kept in the data and
        // is not repeated in the text.
        TTreeNode* team =
            tree_.Add(R(umissionobjects_rsteam) + ' ' + QString::number(number) + " //");
        tree_.SetData(team, std::make_unique<TGenericMissionObject>(uvoCurTeam, team));
        team->Data()->TeamKind = TTeamKind::Multiplayer;
        team->Data()->Player = number - 1;
        team->Data()->Comment = comment;

        // Each multiplayer team has its own screen position. When it is missing the save stops in
        // that team's section, which the "centre item" row of missingNodeStopsTheSave_data checks.
        TGenericMissionObject& centre =
            Item(team, R(umissionobjects_rscenterscreenat) + " 1,1", uvoCenterScreen);
        centre.SubKind = uvoCenterScreen;
        centre.X = 1;
        centre.Y = 1;
        for (TRs variant :
             {umissionobjects_rsnone, umissionobjects_rssstroops, umissionobjects_rssstab}) {
            // Each supply level holds a complete set of categories of its own. The group is passed
            // both as the first group and as the team, and with multiplayer set everything goes
            // directly below it, with no Village, People or Supplies level between.
            TTreeNode* group = Group(team, SupplyText(variant));
            SupplyCategories(group, group, true);
        }
        return team;
    }

    // The one place that spells a supply group's title. The builder names the nodes with it and
    // the tests look them up with it, both below a team and below the multiplayer "Wares to All".
    static QString SupplyText(TRs variant) {
        return R(umissionobjects_rsstartingsupplies) + ": " + R(variant);
    }

  private:
    // The categories of a single-player team (below its Village, People and Supplies groups) or
    // of a multiplayer supply group (all below the group, the clear-ups first), from the team
    // skeleton that the parser builds teams with.
    void SupplyCategories(TTreeNode* first, TTreeNode* team, bool multiplayer) {
        for (const TSkeletonGroupInfo& info : SinglePlayerGroups) {
            // Single-player teams reuse the Village group that the caller made and get a new group
            // below the team for each other title. In multiplayer each round puts its categories
            // into the same supply group.
            TTreeNode* group = multiplayer || info.Group == TSkeletonGroup::Village
                                   ? first
                                   : Group(team, R(info.Title));
            for (const TTeamSkeletonEntry& entry : TeamSkeleton) {
                // The entries marked MultiplayerOnly are taken along in the Village round. Tied to
                // that single round they are made once; without the test for Village they would be
                // added again in every round and a supply group would hold duplicates.
                const bool here = entry.Group == info.Group ||
                                  (multiplayer && info.Group == TSkeletonGroup::Village &&
                                   entry.Group == TSkeletonGroup::MultiplayerOnly);
                if (!here)
                    continue;
                // A category can take items and gets their kind as its SubKind. Any other entry is
                // a yes/no setting, made as an ordinary item whose text ends in ": No"; its Flag
                // is what tests such as FillSupplyGroup switch on.
                if (entry.NodeKind == TSkeletonNodeKind::Category)
                    Category(group, SkeletonText(entry), entry.Kind);
                else
                    Item(group, R(entry.Title) + ": No", entry.Kind);
            }
        }
    }

    TMissionData& mission_;
    TMissionTree& tree_;
};

// The single-player worked example: a human team 1 and an AI team 2 as the parser makes them.
void BuildSinglePlayerExample(TMissionData& mission) {
    // Nothing beyond the defaults is set: the item lists are empty and the two teams are enemies.
    // Many failure tests start from this tree and spoil a single node or value, so a change here
    // also moves the "last command" that those tests expect.
    TTreeBuilder b(mission);
    b.SinglePlayerGeneric(QStringLiteral("maps\\valley.map"));
    b.SinglePlayerTeam(1, 2, 0, QStringLiteral("home"));
    b.SinglePlayerTeam(2, 2, 1, QStringLiteral("north"));
}

// One item in every category of every supply group of a team, with values that tell the team
// and the group apart (ti = team from 0, g = supply variant).
void FillSupplyGroup(TTreeBuilder& b, TTreeNode* group, int32_t ti, int32_t g) {
    // Gives each of the six supply groups its own number: 0, 1, 2 for the first team and 10, 11,
    // 12 for the second. For team 1, variant 2, k is 12, so the storehouse stands at 32,42 and the
    // clear-up comment is "look12". Something written into the wrong block therefore shows up as a
    // wrong number.
    const int32_t k = 10 * ti + g;
    const int32_t x = 20 + k;
    const int32_t y = 30 + k;
    b.ItemIn(group, R(umissionobjects_rsclearups), uvoClearUp, [&](auto& o) {
        o.X = 5 + k;
        o.Y = 6 + k;
        o.Radius = 4;
        o.Comment = QStringLiteral("look%1%2").arg(ti).arg(g);
    });
    b.Setting(group, R(umissionobjects_rsclearentiremap)).Flag = true;
    b.ItemIn(group, R(umissionobjects_rsblockedbuildings), uvoBlockHouse,
             [](auto& o) { o.BuildingType = uvbBarracks; });
    b.ItemIn(group, R(umissionobjects_rsallowedbuildings), uvoAllowHouse,
             [](auto& o) { o.BuildingType = uvbSchoolHouse; });
    b.Setting(group, R(umissionobjects_rsallowallbuildings)).Flag = true;
    b.ItemIn(group, R(umissionobjects_rsbuildings), uvoBuilding, [&](auto& o) {
        o.BuildingType = uvbStorehouse;
        o.X = x;
        o.Y = y;
        o.Comment = QStringLiteral("store");
    });
    // Roads, fields, units and troops are each moved one step further from the storehouse at x,y.
    // No two of them share a position within a group, so exchanged sections or exchanged
    // coordinates are visible in the golden script.
    b.ItemIn(group, R(umissionobjects_rsroads), uvoRoad, [&](auto& o) {
        o.X = x;
        o.Y = y + 1;
    });
    b.ItemIn(group, R(umissionobjects_rsploughfields), uvoPloughfield, [&](auto& o) {
        o.X = x + 1;
        o.Y = y + 2;
    });
    b.ItemIn(group, R(umissionobjects_rswinefields), uvoWineField, [&](auto& o) {
        o.X = x + 2;
        o.Y = y + 3;
    });
    b.ItemIn(group, R(umissionobjects_rsunits), uvoUnit, [&](auto& o) {
        o.UnitType = uvuSerf;
        o.X = x + 3;
        o.Y = y + 4;
        o.Comment = QStringLiteral("serf");
    });
    b.ItemIn(group, R(umissionobjects_rsunitsatstorehouse), uvoUnitByStoreHouse,
             [](auto& o) { o.UnitType = uvuLaborer; });
    b.ItemIn(group, R(umissionobjects_rswares), uvoWare, [&](auto& o) {
        o.WareType = uvwStone;
        o.Amount = 30 + k;
    });
    b.ItemIn(group, R(umissionobjects_rswarestosecond), uvoWareToSecond, [&](auto& o) {
        o.WareType = uvwCoal;
        o.Amount = 10 + k;
    });
    // The key for weapons starts with a space, here and in singlePlayerCommonPart, while the other
    // categories are found by their bare title. ItemIn ends the program when a key finds nothing,
    // so the two must be kept in step with the category's text.
    b.ItemIn(group, ' ' + R(umissionobjects_rsweapons), uvoWeapon, [&](auto& o) {
        o.WeaponType = uvweWoodenShield;
        o.Amount = 5 + k;
    });
    // The troop item sets position, direction, rows and amount to different values, so that a
    // change in the order of the !SET_GROUP numbers cannot go unnoticed. Movement and attack are
    // left unset; multiplayerHouseDamageAndTroopOrders covers those.
    b.ItemIn(group, R(umissionobjects_rstroops), uvoTroops, [&](auto& o) {
        o.TroopType = uvtMilitia;
        o.X = x + 4;
        o.Y = y + 5;
        o.Direction = 2;
        o.Rows = 3;
        o.Amount = 12 + k;
        o.Comment = QStringLiteral("guards");
    });
}

// The multiplayer worked example: two teams, one item in every category and list, "Clear
// Entire Map" and "Allow All Buildings" set, no house damage and no troop orders.
void BuildMultiplayerExample(TMissionData& mission) {
    TTreeBuilder b(mission);
    TTreeNode* generic = b.MultiplayerGeneric(QStringLiteral("maps\\duel.map"));
    // The second team has no comment on purpose of coverage: its header line must end in a bare
    // "//" while the first one carries "west".
    const QString comments[] = {QStringLiteral("west"), QString()};
    for (int32_t ti = 0; ti < 2; ++ti) {
        TTreeNode* team = b.MultiplayerTeam(ti + 1, comments[ti]);
        TGenericMissionObject& centre = b.Setting(team, R(umissionobjects_rscenterscreenat));
        // The first team looks at 10,12 and the second at 50,52, replacing the 1,1 that the
        // builder gave both.
        centre.X = 10 + 40 * ti;
        centre.Y = 12 + 40 * ti;
        const TRs variants[] = {umissionobjects_rsnone, umissionobjects_rssstroops,
                                umissionobjects_rssstab};
        // The index g is both the place in variants and the number that FillSupplyGroup works into
        // its values. The order none, troops, both must match in the two variants lists of this
        // function, or the wares to all would land under another level than the team items with
        // the same g.
        for (int32_t g = 0; g < 3; ++g) {
            FillSupplyGroup(b, mission.FindNode(TTreeBuilder::SupplyText(variants[g]), team), ti,
                            g);
        }
    }
    TTreeNode* wares = mission.FindNode(R(umissionobjects_rswarestoall), generic);
    const int32_t wareTypes[] = {uvwCorn, uvwLoaves, uvwSausages};
    const TRs variants[] = {umissionobjects_rsnone, umissionobjects_rssstroops,
                            umissionobjects_rssstab};
    for (int32_t g = 0; g < 3; ++g) {
        // The look-up starts at the "Wares to All" node because the teams have groups with exactly
        // the same supply texts. Each level gets a different ware and amount: 40, 41 and 42.
        b.ItemIn(wares, TTreeBuilder::SupplyText(variants[g]), uvoWareToAll, [&](auto& o) {
            o.WareType = wareTypes[g];
            o.Amount = 40 + g;
        });
    }
    b.ItemIn(generic, R(umissionobjects_rsanimals), uvoAnimals, [](auto& o) {
        o.AnimalType = uvaWolf;
        o.X = 5;
        o.Y = 6;
        o.Comment = QStringLiteral("pack");
    });
}

// Splits at CR LF, the line end of the scripts. A script that ends with a line end yields one
// more, empty, entry: "a\r\n" gives "a" and "". The expected lists that run to the end of a script
// have to count that entry as well as any real blank line.
QStringList Lines(const QString& script) {
    return script.split(QStringLiteral("\r\n"));
}

// The report lines of a message: "Function: ...", "Type: ...", "Section: ...", "Last ...".
QString ReportLine(const QString& message, const QString& label) {
    // Returns what follows the label on the first line that starts with it. A missing line gives
    // "<no ...>" and not an empty string, so a test cannot confuse a report without that line with
    // one whose value is empty.
    for (const QString& line : message.split(QStringLiteral("\r\n"))) {
        if (line.startsWith(label)) {
            return line.mid(label.size());
        }
    }
    return QStringLiteral("<no %1>").arg(label);
}

// Stands in for an error display that fails itself. The exception then leaves SaveMission, which
// lets loadingDisplayRestoredWhenFailurePassesOn check what happens on that way out.
class TThrowingErrorSink : public TErrorSink {
  public:
    void ShowError(const QString&) override { throw std::logic_error("report failed"); }
};

} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data fills the rows for
// the slot of the same name without it. Each test makes its own TTestMission, with its own error
// list and progress events, so the tests do not depend on each other's order.
class TestWriter : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before the first test. The builder takes the AI troop names from DialogText when
    // it makes an AI team, so the texts must be loaded before any tree is built.
    void initTestCase() { DialogText.LoadTexts(); }

    void singlePlayerWorkedExample();
    void multiplayerWorkedExample();
    void generatingLeavesTheTreeAsItWas();

    void singlePlayerMissionType_data();
    void singlePlayerMissionType();
    void singlePlayerWithoutTeams();
    void singlePlayerHumanPartCarriesTheGenericItems();
    void singlePlayerMissionWideItemsOnce_data();
    void singlePlayerMissionWideItemsOnce();
    void singlePlayerAIPart();
    void singlePlayerCommonPart();
    void singlePlayerTeamsMatchedByWholeNumber();
    void singlePlayerMissingMaxTroopsItem();
    void missingNodeStopsTheSave_data();
    void missingNodeStopsTheSave();
    void positionOutsideItsListStopsTheSave();

    void multiplayerMissionType();
    void multiplayerWithoutTeams();
    void multiplayerHouseDamageAndTroopOrders();

    void encodedSaveIsPlainSaveScrambled();
    void textOnlyEqualsPlainFileAndWritesNothing();
    void saveIntoMissingFolderReports();
    void saveOntoFolderReports();
    void failedGenerationLeavesExistingFileUnchanged();
    void failedWriteLeavesExistingFileUnchanged();
    void failedWriteOverSystemFileLeavesItUnchanged();
    void failedWriteMidwayLeavesExistingFileUnchanged_data();
    void failedWriteMidwayLeavesExistingFileUnchanged();
    void fileInLockedFolderIsNotWritten_data();
    void fileInLockedFolderIsNotWritten();
    void longFileNameIsUsedWhole();
    void textOnlyFailureYieldsNoText();
    void missionWithoutGenericSaysSo_data();
    void missionWithoutGenericSaysSo();
    void attackNumbersStayBelowOneThousand_data();
    void attackNumbersStayBelowOneThousand();
    void loadingDisplayShownAndRestored();
    void loadingDisplayRestoredWhenFailurePassesOn();

    void madeBytesAreTheSavedFile_data();
    void madeBytesAreTheSavedFile();
    void failedMakingHandsBackNothing_data();
    void failedMakingHandsBackNothing();
    void writeMissionFileFailures_data();
    void writeMissionFileFailures();
};

void TestWriter::singlePlayerWorkedExample() {
    TTestMission mission;
    BuildSinglePlayerExample(*mission);
    const QByteArray expected =
        ReadFileBytes(FixturePath(QStringLiteral("writer/sp_worked_example.txt")));
    // Stops here when the golden script gave no bytes, so that trouble with the fixture is not
    // reported as a difference in the whole script.
    QVERIFY(!expected.isEmpty());
    const QString script = GeneratedScript(*mission);
    QCOMPARE(Lines(script), Lines(DecodeMissionText(expected))); // readable difference first
    // The comparison of lines above names the first line that differs but works on decoded text.
    // This one is the exact check, on the bytes a plain file would hold.
    QCOMPARE(EncodeMissionText(script), expected);
    QVERIFY(mission.Errors.Messages.isEmpty());
}

void TestWriter::multiplayerWorkedExample() {
    TTestMission mission;
    BuildMultiplayerExample(*mission);
    const QByteArray expected =
        ReadFileBytes(FixturePath(QStringLiteral("writer/mp_worked_example.txt")));
    QVERIFY(!expected.isEmpty());
    const QString script = GeneratedScript(*mission);
    QCOMPARE(Lines(script), Lines(DecodeMissionText(expected)));
    QCOMPARE(EncodeMissionText(script), expected);
    QVERIFY(mission.Errors.Messages.isEmpty());
}

void TestWriter::generatingLeavesTheTreeAsItWas() {
    TTestMission mission;
    BuildMultiplayerExample(*mission);
    const QString before = DumpTree(mission->Tree());
    // The script itself is thrown away; only the effect on the tree matters. The dump before and
    // after must be the same, so that saving a mission does not change what the user is editing.
    GeneratedScript(*mission);
    QCOMPARE(DumpTree(mission->Tree()), before);
}

void TestWriter::singlePlayerMissionType_data() {
    QTest::addColumn<int>("missionType");
    QTest::addColumn<bool>("tactic");
    QTest::newRow("normal") << 0 << false;
    QTest::newRow("all fighting") << 1 << true;
}

void TestWriter::singlePlayerMissionType() {
    QFETCH(int, missionType);
    QFETCH(bool, tactic);
    TTestMission mission;
    TTreeBuilder b(*mission);
    b.SinglePlayerGeneric(QStringLiteral("m.map"), missionType);
    const QStringList lines = Lines(GeneratedScript(*mission));
    QCOMPARE(lines.value(0), QStringLiteral("!SET_MAP \"m.map\""));
    // Compares two yes/no answers, so it checks both directions: type 1 must have !SET_TACTIC as
    // its second line and type 0 must not. value() gives an empty string past the end of the list,
    // so a script that is too short fails the test without an out-of-range access.
    QCOMPARE(lines.value(1) == QStringLiteral("!SET_TACTIC"), tactic);
}

void TestWriter::singlePlayerWithoutTeams() {
    TTestMission mission;
    TTreeBuilder b(*mission);
    b.SinglePlayerGeneric(QStringLiteral("m.map"));
    // The whole script is compared. The mission-wide items such as animals and goals are written
    // inside a team's part, so with no team there is no place for them and not even their headings
    // appear.
    QCOMPARE(GeneratedScript(*mission),
             QStringLiteral("!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 0\r\n"));
}

void TestWriter::singlePlayerHumanPartCarriesTheGenericItems() {
    TTestMission mission;
    TTreeBuilder b(*mission);
    TTreeNode* generic = b.SinglePlayerGeneric(QStringLiteral("m.map"));
    b.SinglePlayerTeam(1, 1, 0);
    b.Setting(generic, R(umissionobjects_rscenterscreenat)).X = 33;
    // Two clear-ups at 0,0 and 1,0 with radius 7 show that the items come out in list order. The
    // "clear entire map" flag adds "!CLEAR_UP 255" after them, in the same section, and does not
    // replace them.
    for (int i = 0; i < 2; ++i) {
        b.ItemIn(generic, R(umissionobjects_rsclearups), uvoClearUp, [&](auto& o) {
            o.X = i;
            o.Radius = 7;
        });
    }
    b.Setting(generic, R(umissionobjects_rsclearentiremap)).Flag = true;
    // The type fields are positions in lists and not the script's own numbers: GoalType 4 is
    // written as "!ADD_GOAL 8", AnimalType 7 as "!SET_UNIT 31". The message shares the goal
    // command and carries its number, 9, as the third value.
    b.ItemIn(generic, R(umissionobjects_rsgoals), uvoGoal, [](auto& o) { o.GoalType = 4; });
    b.ItemIn(generic, R(umissionobjects_rslostgoals), uvoLostGoal, [](auto& o) { o.Player = 1; });
    b.ItemIn(generic, R(umissionobjects_rsmessages), uvoSendMessage,
             [](auto& o) { o.MessageNumber = 9; });
    b.ItemIn(generic, R(umissionobjects_rsanimals), uvoAnimals, [](auto& o) { o.AnimalType = 7; });
    b.ItemIn(generic, R(umissionobjects_rswarestoall), uvoWareToAll, [](auto& o) { o.Amount = 3; });

    const QStringList lines = Lines(GeneratedScript(*mission));
    const QStringList expected = {
        "!SET_CURR_PLAYER 0 //",
        "!SET_HUMAN_PLAYER 0",
        "!ENABLE_PLAYER 0",
        "",
        "!CENTER_SCREEN 33 1",
        "",
        "// Reveal Maps",
        "!CLEAR_UP 0 0 7 //",
        "!CLEAR_UP 1 0 7 //",
        "!CLEAR_UP 255",
        "",
        "// Goals",
        "!ADD_GOAL 8 0 0 0 //Retain military buildings of player 0",
        "",
        "// Lost Goals",
        "!ADD_LOST_GOAL 3 0 0 1 //Retain important buildings of player 1",
        "",
        "// Messages",
        "!ADD_GOAL 2 0 9 0 //",
        "",
        "// Animals",
        "!SET_UNIT 31 0 0 //",
        "",
        "// Wares to All",
        "!ADD_WARE_TO_ALL 0 3 // Tree Trunks",
        "",
        "",
        "// Color",
    };
    // Skips the script's first three lines, which come before the team's part, and stops at the
    // "// Color" heading where the common part starts. The two blank lines before that heading are
    // part of the check, against one blank line between the sections above.
    QCOMPARE(lines.mid(3, expected.size()), expected);
}

void TestWriter::singlePlayerMissionWideItemsOnce_data() {
    QTest::addColumn<QList<int>>("kinds"); // team kinds, team 1 first
    QTest::addColumn<int>("writtenIn");    // the 0-based team whose part holds them
    // The rows pin down which team carries the mission-wide items: the first human team, even when
    // an AI team stands before it, or the first team when there is no human one.
    QTest::newRow("human, AI, human") << QList<int>{0, 1, 0} << 0;
    QTest::newRow("AI, human, human") << QList<int>{1, 0, 0} << 1;
    QTest::newRow("no human team") << QList<int>{1, 1} << 0;
    QTest::newRow("kind never set") << QList<int>{3} << 0;
}

void TestWriter::singlePlayerMissionWideItemsOnce() {
    QFETCH(QList<int>, kinds);
    QFETCH(int, writtenIn);
    TTestMission mission;
    TTreeBuilder b(*mission);
    b.SinglePlayerGeneric(QStringLiteral("m.map"));
    for (int i = 0; i < kinds.size(); ++i)
        b.SinglePlayerTeam(i + 1, int(kinds.size()), kinds[i]);
    const QString script = GeneratedScript(*mission);
    // Written once: a second copy would double the goals, clear-ups and wares on the next load.
    QCOMPARE(script.count(QStringLiteral("\r\n// Reveal Maps\r\n")), 1);
    QCOMPARE(script.count(QStringLiteral("!CENTER_SCREEN 1 1\r\n")), 1);
    // In the part of that team, right after its header.
    const qsizetype header = script.indexOf(QStringLiteral("!ENABLE_PLAYER %1").arg(writtenIn));
    const qsizetype centre = script.indexOf(QStringLiteral("!CENTER_SCREEN"));
    // The screen position must come after the header of the chosen team and before the header of
    // the next one. For "AI, human, human" that is between "!ENABLE_PLAYER 1" and
    // "!SET_CURR_PLAYER 2". When the chosen team is the last, there is no next header, and the
    // first half of the condition lets that pass.
    QVERIFY(header >= 0 && centre > header);
    QVERIFY(script.indexOf(QStringLiteral("!SET_CURR_PLAYER %1").arg(writtenIn + 1)) < 0 ||
            centre < script.indexOf(QStringLiteral("!SET_CURR_PLAYER %1").arg(writtenIn + 1)));
    // A team whose kind was never set is written as neither human nor AI, so the next open
    // reads it as it was (an "!SET_AI_PLAYER" would give it an AI part, and the next save more
    // lines).
    if (kinds == QList<int>{3}) {
        QVERIFY(script.contains(QStringLiteral("!ENABLE_PLAYER 0\r\n\r\n!CENTER_SCREEN 1 1")));
        QVERIFY(!script.contains(QStringLiteral("!SET_AI_PLAYER")));
        QVERIFY(!script.contains(QStringLiteral("!SET_AI_START_POSITION")));
    }
}

void TestWriter::singlePlayerAIPart() {
    TTestMission mission;
    TTreeBuilder b(*mission);
    b.SinglePlayerGeneric(QStringLiteral("m.map"));
    b.SinglePlayerTeam(1, 2, 0); // the human team takes the mission-wide items
    TTreeNode* team = b.SinglePlayerTeam(2, 2, 1, QStringLiteral("north"));
    // Every setting gets a different number, so a value written with the wrong command is noticed:
    // serf factor 5, labourers 6, recruits 7, troops 80. The order of the expected lines is that
    // of the script and not that of the nodes in the tree.
    b.Setting(team, R(umissionobjects_rsaistartposition)).X = 40;
    b.Setting(team, R(umissionobjects_rsaiserffactor)).Amount = 5;
    b.Setting(team, R(umissionobjects_rsaimaxlabours)).Amount = 6;
    // With -1 the recruit timer gives no line, so the expected list has no RECRUT_COUNT in it.
    b.Setting(team, R(umissionobjects_rsairecruittimer)).Amount = -1;
    b.Setting(team, R(umissionobjects_rsaimaxrecruits)).Amount = 7;
    b.Setting(team, R(umissionobjects_rsmaxtroops)).Amount = 80;
    TTreeNode* formations = mission->FindNode(R(umissionobjects_rsaidefenceformations), team);
    TGenericMissionObject& ranged = b.Setting(formations, DialogText.AITroopNames[2]);
    ranged.Amount = 9;
    ranged.Rows = 3;
    b.ItemIn(team, R(umissionobjects_rsaidefencepositions), uvoAIDefence,
             [](auto& o) { o.Comment = QStringLiteral("gate"); });
    for (int i = 0; i < 2; ++i) {
        // Two attacks of the same type, told apart by amounts 10 and 11. Each becomes a block of
        // its own that ends in "!COPY_AI_ATTACK" with its place in the list, 0 and then 1,
        // followed by a blank line.
        b.ItemIn(team, R(umissionobjects_rsaiattacks), uvoAIAttack, [&](auto& o) {
            o.AttackType = uaaForeverTakeAll;
            o.Amount = 10 + i;
        });
    }
    // Here -1 is written out, as "TOWN_DEFENSE -1", unlike the -1 of the recruit timer or of a
    // formation, which drops the line.
    b.Setting(team, R(umissionobjects_rsaitowndefence)).Amount = -1;
    // The item's title speaks of building automatically, but its kind is uvoAINoBuild and a set
    // Flag adds the "!SET_AI_NO_BUILD" line. The space at the end of that line belongs to the
    // expected output.
    b.Setting(team, R(umissionobjects_rsaiautobuild)).Flag = true;

    const QStringList lines = Lines(GeneratedScript(*mission));
    const QStringList expected = {
        "!SET_CURR_PLAYER 1 //north",
        "!ENABLE_PLAYER 1",
        "!SET_AI_PLAYER",
        "",
        "!SET_AI_START_POSITION 40 1",
        "!SET_AI_CHARACTER WORKER_FACTOR 5",
        "!SET_AI_CHARACTER CONSTRUCTORS 6",
        "!SET_AI_CHARACTER RECRUTS 7",
        "!SET_AI_CHARACTER MAX_SOLDIER 80",
        "// AI Defence Formations",
        "!SET_AI_CHARACTER TROUP_PARAM 2 9 3 // Ranged",
        "",
        "// AI Defence Positions",
        "!SET_AI_DEFENSE 0 0 0 0 0 0 //gate",
        "",
        "// AI Attacks",
        "!SET_AI_ATTACK TYPE 2 //Forever - Take all troops",
        "!SET_AI_ATTACK TOTAL_AMOUNT 10",
        "!SET_AI_ATTACK TAKEALL",
        "!SET_AI_ATTACK TARGET 0 //Closest Unit",
        "!COPY_AI_ATTACK 0 //",
        "",
        "!SET_AI_ATTACK TYPE 2 //Forever - Take all troops",
        "!SET_AI_ATTACK TOTAL_AMOUNT 11",
        "!SET_AI_ATTACK TAKEALL",
        "!SET_AI_ATTACK TARGET 0 //Closest Unit",
        "!COPY_AI_ATTACK 1 //",
        "",
        "!SET_AI_CHARACTER TOWN_DEFENSE -1",
        "!SET_AI_NO_BUILD ",
        "",
        "// Color",
    };
    QCOMPARE(lines.mid(lines.indexOf(expected.first()), expected.size()), expected);
}

void TestWriter::singlePlayerCommonPart() {
    TTestMission mission;
    TTreeBuilder b(*mission);
    b.SinglePlayerGeneric(QStringLiteral("m.map"));
    TTreeNode* team = b.SinglePlayerTeam(1, 3, 0);
    TTreeNode* alliances = mission->FindNode(R(umissionobjects_rsalliances), team);
    // Changes one of the two alliances. Only the allied team gets a line, "!SET_ALLIANCE 2 1",
    // with 2 as the player number of team 3; the team left as an enemy gets none.
    alliances->Child(1)->Data()->AllianceType = uvalAllied; // team 3 allied, team 2 enemies
    b.ItemIn(team, R(umissionobjects_rsblockedbuildings), uvoBlockHouse,
             [](auto& o) { o.BuildingType = uvbInn; });
    b.ItemIn(team, R(umissionobjects_rsallowedbuildings), uvoAllowHouse,
             [](auto& o) { o.BuildingType = uvbQuarry; });
    b.Setting(team, R(umissionobjects_rsallowallbuildings)).Flag = true;
    // Two buildings, one damaged and one not: the damage is a line of its own right after its
    // building, and an undamaged building has no such line. Both keep the default type, which is
    // written as 13.
    b.ItemIn(team, R(umissionobjects_rsbuildings), uvoBuilding, [](auto& o) { o.Damage = 40; });
    b.ItemIn(team, R(umissionobjects_rsbuildings), uvoBuilding, [](auto& o) { o.X = 2; });
    b.ItemIn(team, R(umissionobjects_rsunits), uvoUnit, [](auto& o) { o.UnitType = uvuMiner; });
    b.ItemIn(team, R(umissionobjects_rsunitsatstorehouse), uvoUnitByStoreHouse,
             [](auto& o) { o.UnitType = uvuBaker; });
    b.ItemIn(team, R(umissionobjects_rswares), uvoWare, [](auto& o) { o.WareType = uvwGold; });
    b.ItemIn(team, R(umissionobjects_rswarestosecond), uvoWareToSecond,
             [](auto& o) { o.WareType = uvwIron; });
    b.ItemIn(team, ' ' + R(umissionobjects_rsweapons), uvoWeapon,
             [](auto& o) { o.WeaponType = uvweLance; });
    // A troop with an attack order and full condition adds two lines after its !SET_GROUP. The
    // order needs Attacking alone here, as Moving is left unset.
    b.ItemIn(team, R(umissionobjects_rstroops), uvoTroops, [](auto& o) {
        o.Attacking = true;
        o.FullCondition = true;
    });

    const QString script = GeneratedScript(*mission);
    const qsizetype start = script.indexOf(QStringLiteral("\r\n\r\n// Color"));
    QVERIFY(start >= 0);
    // The search text starts with the end of the line before the blank one. Skipping those two
    // characters makes the slice begin with the blank line itself, so the first expected entry is
    // an empty string and the second is "// Color".
    const QStringList lines = Lines(script.mid(start + 2));
    const QStringList expected = {
        "",
        "// Color",
        "!SET_NEW_REMAP 24 25 27 28 29 30 30 31 // Red",
        "!SET_MAP_COLOR 229 // Red",
        "",
        "",
        "// Alliances",
        "!SET_ALLIANCE 2 1",
        "",
        "",
        "// Blocked Buildings",
        "!BLOCK_HOUSE 27 // Inn",
        "",
        "",
        "// Pre-Allowed Buildings",
        "!RELEASE_HOUSE 14 // Quarry",
        "",
        "!RELEASE_ALL_HOUSES",
        "",
        "",
        "// Buildings",
        "!SET_HOUSE 13 0 0 //",
        "!SET_HOUSE_DAMAGE 40",
        "!SET_HOUSE 13 2 0 //",
        "",
        "",
        "// Roads",
        "",
        "",
        "// Ploughfields",
        "",
        "",
        "// Wine Fields",
        "",
        "",
        "// Units",
        "!SET_UNIT 2 0 0 //",
        "",
        "",
        "// Units at storehouse",
        "!SET_UNIT_BY_STOCK 6 // Baker",
        "",
        "",
        "// Wares",
        "!ADD_WARE 7 0 // Gold",
        "",
        "",
        "// Wares to Second",
        "!ADD_WARE_TO_SECOND 6 0 // Iron",
        "",
        "",
        "// Weapons",
        "!ADD_WEAPON 22 0 // Lance",
        "",
        "",
        "// Troops",
        "!SET_GROUP 14 0 0 0 0 0 //",
        "!ATTACK_POSITION 0 0",
        "!SET_GROUP_FOOD",
        "",
        "",
    };
    // The roads, ploughfields and wine fields have no items, yet their headings are expected: an
    // empty list still writes its heading. Of the two empty entries at the end, one is the blank
    // line after the troops and the other is what Lines makes of the final line end.
    QCOMPARE(lines, expected);
}

void TestWriter::singlePlayerTeamsMatchedByWholeNumber() {
    // Eleven teams, added from the highest number down: a prefix look-up for "Team 1" would
    // find "Team 11" or "Team 10" first.
    TTestMission mission;
    TTreeBuilder b(*mission);
    b.SinglePlayerGeneric(QStringLiteral("m.map"));
    for (int32_t n = 11; n >= 1; --n) {
        b.SinglePlayerTeam(n, 11, 1, QStringLiteral("t%1").arg(n));
    }
    const QString script = GeneratedScript(*mission);
    QVERIFY(mission.Errors.Messages.isEmpty());
    for (int32_t n = 1; n <= 11; ++n) {
        // The line end in the searched text closes the comment, so "t1" cannot be satisfied by
        // "t10" or "t11". For n = 11 the line is "!SET_CURR_PLAYER 10 //t11": number and comment
        // must come from the same team.
        QVERIFY2(script.contains(QStringLiteral("!SET_CURR_PLAYER %1 //t%2\r\n").arg(n - 1).arg(n)),
                 qPrintable(QString::number(n)));
    }
}

void TestWriter::singlePlayerMissingMaxTroopsItem() {
    TTestMission mission;
    TTreeBuilder b(*mission);
    b.SinglePlayerGeneric(QStringLiteral("m.map"));
    TTreeNode* team = b.SinglePlayerTeam(1, 1, 1);
    // This is the one missing item in these tests that the save accepts: the line is left out and
    // no error is reported. The missingNodeStopsTheSave rows show the rule for other nodes, where
    // the save stops.
    mission->Tree().Delete(mission->FindNode(R(umissionobjects_rsmaxtroops), team));
    const QString script = GeneratedScript(*mission);
    QVERIFY(mission.Errors.Messages.isEmpty());
    QVERIFY(!script.contains(QStringLiteral("MAX_SOLDIER")));
    QVERIFY(script.contains(QStringLiteral("!SET_AI_CHARACTER RECRUT_COUNT 0\r\n"
                                           "// AI Defence Formations\r\n")));
}

void TestWriter::missingNodeStopsTheSave_data() {
    QTest::addColumn<bool>("multiplayer");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("below");
    QTest::addColumn<QString>("section");
    // The expected last command is the last one the writer reached, which need not be in the
    // script. In "team node" it is "!SET_ALLIANCE" although the teams are enemies and no such line
    // is written, and in "AI item" it is "TROUP_PARAM 3" although that formation is at its
    // default.
    QTest::addColumn<QString>("lastCommand");
    QTest::newRow("map file") << false << "Map File:"
                              << ""
                              << "01: Headers"
                              << "";
    // Shows that the teams are written one after another. The headers of team 2 are looked for
    // when team 1 is complete, so the last command still comes from team 1's common part.
    QTest::newRow("team node") << false << "Team 2"
                               << ""
                               << "02: Player 2 Headers"
                               << "!SET_ALLIANCE";
    QTest::newRow("generic item") << false << "Messages"
                                  << "Generic"
                                  << "03: Player 1 Human Specific Code"
                                  << "!CENTER_SCREEN";
    QTest::newRow("AI item") << false << "AI Town Defence"
                             << "Team 2"
                             << "04: Player 2 AI Specific Code"
                             << "!SET_AI_CHARACTER TROUP_PARAM 3";
    QTest::newRow("category") << false << "Roads"
                              << "Team 1"
                              << "05: Player 1 Common Code"
                              << "!SET_ALLIANCE";
    QTest::newRow("multiplayer map file") << true << "Map File:"
                                          << ""
                                          << "01: Headers"
                                          << "!SET_MULTIPLAYER";
    QTest::newRow("multiplayer team node") << true << "Team 2"
                                           << ""
                                           << "02: Player 2 Headers"
                                           << "!ENDIF";
    QTest::newRow("supply group") << true << "Starting Supplies: Troops and"
                                  << "Team 2"
                                  << "05: Player 2 Common Code"
                                  << "!IF MANY_WARES";
    QTest::newRow("centre item") << true << "Center Screen"
                                 << "Team 1"
                                 << "05: Player 1 Common Code"
                                 << "!IF VALID_PLAYER";
    // The shared wares come after the teams and have no section name of their own, so the report
    // still names the common code of the last team, player 2.
    QTest::newRow("wares to all") << true << "Wares to All"
                                  << "Generic"
                                  << "05: Player 2 Common Code"
                                  << "!ENDIF";
}

void TestWriter::missingNodeStopsTheSave() {
    QFETCH(bool, multiplayer);
    QFETCH(QString, key);
    QFETCH(QString, below);
    QFETCH(QString, section);
    QFETCH(QString, lastCommand);
    TTestMission mission;
    if (multiplayer) {
        BuildMultiplayerExample(*mission);
    } else {
        BuildSinglePlayerExample(*mission);
    }
    if (key.startsWith(QStringLiteral("Team"))) {
        // Renumber instead of deleting, so the team count stays 2.
        mission->FindNode(key)->SetText(QStringLiteral("Team 3"));
    } else {
        // An empty "below" searches the whole tree. The other rows name the team or the Generic
        // part, since titles such as "Center Screen" or "Roads" occur in more than one place and
        // the expected section depends on which one is removed.
        TTreeNode* parent = below.isEmpty() ? nullptr : mission->FindNode(below);
        TTreeNode* node = mission->FindNode(key, parent);
        QVERIFY(node != nullptr);
        mission->Tree().Delete(node);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.dat"));
    QVERIFY(!SaveMission(*mission, path, TMissionFileKind::Encoded));
    // The path is new, so this also shows that a save that stops while making the script leaves no
    // partial file behind.
    QVERIFY(!QFile::exists(path));
    QCOMPARE(mission.Errors.Messages.size(), 1);
    const QString message = mission.Errors.Messages.first();
    QCOMPARE(ReportLine(message, QStringLiteral("Function: ")), QStringLiteral("Save Function"));
    QCOMPARE(ReportLine(message, QStringLiteral("Type: ")), QStringLiteral("Access Violation"));
    QCOMPARE(ReportLine(message, QStringLiteral("Section: ")), section);
    QCOMPARE(ReportLine(message, QStringLiteral("Last command proccessed: ")),
             lastCommand.isEmpty() ? QStringLiteral("N/A") : lastCommand);
}

void TestWriter::positionOutsideItsListStopsTheSave() {
    TTestMission mission;
    BuildSinglePlayerExample(*mission);
    TTreeBuilder b(*mission);
    // FindTeamNode counts from 0, so this is the AI team "north", which the report calls Player 2.
    TTreeNode* team = mission->FindTeamNode(1);
    b.ItemIn(team, R(umissionobjects_rsbuildings), uvoBuilding, [](auto& o) { o.X = 1; });
    // The first building is valid and the second has a type that no list holds. The expected last
    // command is the damage step of the first building, reached although that building is
    // undamaged. So the type is looked up, and fails, before the second building's own !SET_HOUSE
    // counts as reached.
    b.ItemIn(team, R(umissionobjects_rsbuildings), uvoBuilding,
             [](auto& o) { o.BuildingType = 99; });
    QString text = QStringLiteral("kept");
    QVERIFY(!SaveMission(*mission, QString(), TMissionFileKind::Text, &text));
    QCOMPARE(text, QStringLiteral("kept"));
    QCOMPARE(mission.Errors.Messages.size(), 1);
    const QString message = mission.Errors.Messages.first();
    QCOMPARE(ReportLine(message, QStringLiteral("Type: ")), QStringLiteral("Invalid integer"));
    QCOMPARE(ReportLine(message, QStringLiteral("Section: ")),
             QStringLiteral("05: Player 2 Common Code"));
    QCOMPARE(ReportLine(message, QStringLiteral("Last command proccessed: ")),
             QStringLiteral("!SET_HOUSE_DAMAGE"));
}

void TestWriter::multiplayerMissionType() {
    TTestMission mission;
    TTreeBuilder b(*mission);
    b.MultiplayerGeneric(QStringLiteral("m.map"), 3);
    const QStringList lines = Lines(GeneratedScript(*mission));
    // Fixes the order of the headers: the multiplayer mark comes first, before the map, and the
    // tactic line sits between the map and the player count.
    QCOMPARE(lines.mid(0, 4), QStringList({"!SET_MULTIPLAYER", "!SET_MAP \"m.map\"", "!SET_TACTIC",
                                           "!SET_MAX_PLAYER 0"}));
}

void TestWriter::multiplayerWithoutTeams() {
    TTestMission mission;
    TTreeBuilder b(*mission);
    b.MultiplayerGeneric(QStringLiteral("m.map"));
    // Unlike in single-player, the wares to all and the animals are written after the teams and do
    // not need one. The lowest supply level has no condition around it; the other two get their
    // "!IF" and "!ENDIF" even when empty.
    QCOMPARE(GeneratedScript(*mission),
             QStringLiteral("!SET_MULTIPLAYER\r\n!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 0\r\n\r\n"
                            "!DISTRIBUTE_MULTIPLAYER_POSITIONS\r\n\r\n"
                            "\r\n// Wares to All\r\n\r\n"
                            "!IF MEDIUM_WARES\r\n!ENDIF\r\n\r\n"
                            "!IF MANY_WARES\r\n!ENDIF\r\n\r\n"
                            "\r\n// Animals\r\n\r\n"));
}

void TestWriter::multiplayerHouseDamageAndTroopOrders() {
    TTestMission mission;
    TTreeBuilder b(*mission);
    b.MultiplayerGeneric(QStringLiteral("m.map"));
    TTreeNode* team = b.MultiplayerTeam(1);
    TTreeNode* medium =
        mission->FindNode(TTreeBuilder::SupplyText(umissionobjects_rssstroops), team);
    // Negative damage is written just like positive damage. The damage line stands at the start of
    // the line, while the lines around it have two tabs, and the expected text fixes that
    // difference.
    b.ItemIn(medium, R(umissionobjects_rsbuildings), uvoBuilding, [](auto& o) { o.Damage = -3; });
    // Both orders are set. The expected block has "!SEND_GROUP" and no "!ATTACK_POSITION", so a
    // move takes the place of an attack. Troops are the last section of a supply block, which is
    // why the "!ENDIF" and the next "!IF" follow.
    b.ItemIn(medium, R(umissionobjects_rstroops), uvoTroops, [](auto& o) {
        o.Moving = true;
        o.MoveX = 4;
        o.Attacking = true;
        o.FullCondition = true;
    });
    const QString script = GeneratedScript(*mission);
    QVERIFY(script.contains(QStringLiteral("\t\t// Buildings\r\n"
                                           "\t\t!SET_HOUSE 13 0 0 //\r\n"
                                           "!SET_HOUSE_DAMAGE -3\r\n"
                                           "\r\n")));
    QVERIFY(script.contains(QStringLiteral("\t\t// Troops\r\n"
                                           "\t\t!SET_GROUP 14 0 0 0 0 0 //\r\n"
                                           "\t\t!SEND_GROUP 4 0 0\r\n"
                                           "\t\t!SET_GROUP_FOOD\r\n"
                                           "\r\n"
                                           "\t!ENDIF\r\n"
                                           "\t!IF MANY_WARES\r\n")));
    QCOMPARE(script.count(QStringLiteral("!SET_HOUSE ")), 1); // only in its own block
}

void TestWriter::encodedSaveIsPlainSaveScrambled() {
    TTestMission mission;
    BuildMultiplayerExample(*mission);
    QTemporaryDir dir;
    const QString plainPath = dir.filePath(QStringLiteral("plain.txt"));
    const QString encodedPath = dir.filePath(QStringLiteral("encoded.dat"));
    QVERIFY(SaveMission(*mission, plainPath, TMissionFileKind::Plain));
    QVERIFY(SaveMission(*mission, encodedPath, TMissionFileKind::Encoded));
    const QByteArray plain = ReadFileBytes(plainPath);
    const QByteArray encoded = ReadFileBytes(encodedPath);
    QCOMPARE(plain, ReadFileBytes(FixturePath(QStringLiteral("writer/mp_worked_example.txt"))));
    // Scrambling works byte for byte and adds nothing, so the sizes must agree. Checking that
    // first also keeps the loop below from reading past the end of the encoded bytes.
    QCOMPARE(encoded.size(), plain.size());
    for (qsizetype i = 0; i < plain.size(); ++i) {
        // Each byte is combined with 239 by exclusive or: the "!" that starts the script, 33,
        // becomes 206. Doing it twice gives the byte back. The casts matter because char may be
        // signed, and a negative value would then be compared with a number from 0 to 255.
        if (quint8(encoded[i]) != (quint8(plain[i]) ^ 239)) {
            QFAIL(qPrintable(QStringLiteral("byte %1 differs").arg(i)));
        }
    }
    QVERIFY(mission.Errors.Messages.isEmpty());
}

void TestWriter::textOnlyEqualsPlainFileAndWritesNothing() {
    TTestMission mission;
    BuildSinglePlayerExample(*mission);
    // Text that the code page holds as one byte each.
    mission->FindTeamNode(0)->Data()->Comment = QStringLiteral("caf\u00e9 \u00fcber");
    QTemporaryDir dir;
    const QString plainPath = dir.filePath(QStringLiteral("plain.txt"));
    QVERIFY(SaveMission(*mission, plainPath, TMissionFileKind::Plain));
    // A path is passed although the kind is Text, to show that this kind makes no file even when
    // it is given a name.
    const QString ignored = dir.filePath(QStringLiteral("never.txt"));
    QString text;
    QVERIFY(SaveMission(*mission, ignored, TMissionFileKind::Text, &text));
    QVERIFY(!QFile::exists(ignored));
    QCOMPARE(EncodeMissionText(text), ReadFileBytes(plainPath));
    QVERIFY(text.contains(QStringLiteral("!SET_CURR_PLAYER 0 //caf\u00e9 \u00fcber\r\n")));
    // One byte for each character: the accented letters take a single byte in the code page, where
    // UTF-8 would take two and make the file longer than the text.
    QCOMPARE(ReadFileBytes(plainPath).size(), text.size());
    QVERIFY(text.endsWith(QStringLiteral("\r\n")));
}

void TestWriter::saveIntoMissingFolderReports() {
    TTestMission mission;
    BuildSinglePlayerExample(*mission);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/m.dat"));
    QVERIFY(!SaveMission(*mission, path, TMissionFileKind::Encoded));
    // The missing folder is not made for the file. The message gives that as the reason, with the
    // full path of the file.
    QVERIFY(!QFile::exists(path));
    QCOMPARE(mission.Errors.Messages, QStringList({WriteFailure(path, R(ufiles_rsfoldermissing))}));
}

void TestWriter::saveOntoFolderReports() {
    TTestMission mission;
    BuildSinglePlayerExample(*mission);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkdir(path));
    QVERIFY(!SaveMission(*mission, path, TMissionFileKind::Plain));
    // The folder must still be a folder after the refused save, neither replaced nor removed.
    QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(mission.Errors.Messages, QStringList({WriteFailure(path, R(ufiles_rsnameisfolder))}));
}

void TestWriter::failedGenerationLeavesExistingFileUnchanged() {
    TTestMission mission;
    BuildSinglePlayerExample(*mission);
    TTreeNode* team = mission->FindTeamNode(1);
    TTreeNode* colour = mission->FindNode(R(umissionobjects_rscolor), team);
    // A colour index that the list does not hold, so the failure comes while the script is being
    // made, in the second team's part, after a good deal of it has already been generated.
    colour->Data()->ColorIndex = 61;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.dat"));
    {
        // The inner block closes the file before the save begins, so the old contents are on disk
        // and no handle of the test's own is open on it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old contents");
    }
    QVERIFY(!SaveMission(*mission, path, TMissionFileKind::Encoded));
    QCOMPARE(ReadFileBytes(path), QByteArray("old contents"));
    QCOMPARE(mission.Errors.Messages.size(), 1);
    QCOMPARE(ReportLine(mission.Errors.Messages.first(), QStringLiteral("Type: ")),
             QStringLiteral("Invalid integer"));
}

void TestWriter::failedWriteLeavesExistingFileUnchanged() {
    if (geteuid() == 0) {
        QSKIP("file permissions do not bind the superuser");
    }
    TTestMission mission;
    BuildSinglePlayerExample(*mission);
    QTemporaryDir dir;
    const QString sub = dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkdir(sub));
    const QString path = sub + QStringLiteral("/m.dat");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old contents");
    }
    // Both the file and its folder lose their write permission. The folder keeps read and execute,
    // without which the path could not be reached and a different failure would be tested.
    QFile::setPermissions(path, QFile::ReadOwner);
    QFile::setPermissions(sub, QFile::ReadOwner | QFile::ExeOwner);
    const bool saved = SaveMission(*mission, path, TMissionFileKind::Encoded);
    // The permissions are given back before any check. A failed QVERIFY leaves the function at
    // once, and the temporary folder could then not be removed.
    QFile::setPermissions(sub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(!saved);
    QCOMPARE(ReadFileBytes(path), QByteArray("old contents"));
    QCOMPARE(mission.Errors.Messages,
             QStringList({WriteFailure(path, R(ufiles_rspermissiondenied))}));
}

void TestWriter::failedWriteOverSystemFileLeavesItUnchanged() {
    // A file in a folder where no file can be created, not even by the superuser.
    const QString path = QStringLiteral("/proc/version");
    const QByteArray before = ReadFileBytes(path);
    if (before.isEmpty()) {
        QSKIP("no /proc/version here");
    }
    TTestMission mission;
    BuildSinglePlayerExample(*mission);
    QVERIFY(!SaveMission(*mission, path, TMissionFileKind::Plain));
    QCOMPARE(ReadFileBytes(path), before);
    QCOMPARE(mission.Errors.Messages.size(), 1);
    // Only the beginning of the message is compared, up to the path and the word before the
    // reason, because the reason depends on how the system refuses the file.
    QVERIFY(mission.Errors.Messages.first().startsWith(WriteFailure(path, QString())));
}

void TestWriter::failedWriteMidwayLeavesExistingFileUnchanged_data() {
    QTest::addColumn<int>("roads");
    // A small script stays in the file's write buffer until the save is completed; a large one
    // goes to the system at once.
    QTest::newRow("small script") << 0;
    QTest::newRow("large script") << 2000;
}

void TestWriter::failedWriteMidwayLeavesExistingFileUnchanged() {
    // The system refuses the bytes past the first 512 of any file this process writes (as a
    // full disk would), which binds the superuser too: the script is larger, so the write fails
    // part of the way through, after the old file could already have been emptied.
    QFETCH(int, roads);
    TTestMission mission;
    BuildSinglePlayerExample(*mission);
    // The extra roads go to the first team and serve only to make the script long. Their X values
    // count up, so the lines are not identical.
    TTreeBuilder b(*mission);
    for (int i = 0; i < roads; ++i) {
        b.ItemIn(mission->FindTeamNode(0), R(umissionobjects_rsroads), uvoRoad,
                 [&](auto& o) { o.X = i; });
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.dat"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old contents");
    }
    bool done = false;
    {
        // The limit lasts as long as this object. It ends with the block, so the comparisons and
        // the test program's own output below are no longer held to 512 bytes; the result is
        // carried out in "done" for that reason.
        const test::TFileSizeLimit full(512);
        QVERIFY(full.Ok());
        done = SaveMission(*mission, path, TMissionFileKind::Encoded);
    }

    QVERIFY(!done);
    QCOMPARE(ReadFileBytes(path), QByteArray("old contents"));
    // Hidden files are listed too, so a temporary file left over from the failed save would be
    // found, whatever its name starts with.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"m.dat"}));
    QCOMPARE(mission.Errors.Messages, QStringList({WriteFailure(path, R(ufiles_rsdiskfull))}));
}

void TestWriter::fileInLockedFolderIsNotWritten_data() {
    QTest::addColumn<bool>("fileLocked");
    QTest::addColumn<bool>("namesFolder");
    // The folder refuses new files (and so the save file's temporary file). A file in it that may
    // be written is not written in place either (a crash in the middle would leave it half old,
    // half new): the message names the folder that stops the save.
    QTest::newRow("file may be written") << false << true;
    // With the file itself locked, its own permissions are the reason given and the folder is not
    // named.
    QTest::newRow("file locked too") << true << false;
}

void TestWriter::fileInLockedFolderIsNotWritten() {
    QFETCH(bool, fileLocked);
    QFETCH(bool, namesFolder);
    TTestMission mission;
    BuildSinglePlayerExample(*mission);
    QTemporaryDir dir;
    const QString sub = dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkdir(sub));
    const QString path = sub + QStringLiteral("/m.dat");
    // Longer than the script on one row, shorter on the other: either would show as a mix.
    const QByteArray old = QByteArray("old contents ").repeated(fileLocked ? 400 : 40);
    {
        // "old contents " has 13 characters, which makes 5200 bytes for the locked file and 520
        // for the other.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    // The superuser is held back only by the immutable attribute; anyone else by permissions.
    const bool root = geteuid() == 0;
    // Locks or unlocks one file or folder and says whether that worked. The superuser needs
    // chattr, which may be absent or refused, so its exit code counts as the answer. For others
    // the write permission is taken out of the "unlocked" set, or that set is restored; the
    // superuser's branch does not use it.
    const auto lock = [&](const QString& name, bool on, QFile::Permissions unlocked) {
        if (root)
            return QProcess::execute(QStringLiteral("chattr"),
                                     {on ? QStringLiteral("+i") : QStringLiteral("-i"), name}) == 0;
        return QFile::setPermissions(name, on ? unlocked & ~QFile::Permissions(QFile::WriteOwner)
                                              : unlocked);
    };
    const QFile::Permissions folderBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions fileBits = QFile::ReadOwner | QFile::WriteOwner;
    const auto unlockAll = [&] {
        return lock(path, false, fileBits) && lock(sub, false, folderBits);
    };
    // The file is locked while its folder is still open, then the folder. Creating a probe file
    // afterwards shows whether the lock really holds: if it can be opened for writing, the file
    // system ignores the lock and the test would prove nothing.
    if ((fileLocked && !lock(path, true, fileBits)) || !lock(sub, true, folderBits) ||
        QFile(sub + QStringLiteral("/probe")).open(QIODevice::WriteOnly)) {
        // Undone before skipping, since QSKIP leaves the function and the temporary folder has to
        // be removable.
        unlockAll();
        QSKIP("this file system cannot lock a folder");
    }
    const bool saved = SaveMission(*mission, path, TMissionFileKind::Encoded);
    // Unlocked before the other checks for the same reason as in
    // failedWriteLeavesExistingFileUnchanged, and checked itself, because an attribute left on
    // would keep the folder from being deleted.
    QVERIFY(unlockAll());

    QVERIFY(!saved);
    QCOMPARE(ReadFileBytes(path), old);
    QCOMPARE(QDir(sub).entryList(QDir::Files | QDir::Hidden), QStringList({"m.dat"}));
    const QString reason =
        namesFolder ? R(ufiles_rsfoldertakesnonewfiles)
                          .arg(QDir::toNativeSeparators(QFileInfo(sub).absoluteFilePath()))
                    : R(ufiles_rspermissiondenied);
    QCOMPARE(mission.Errors.Messages, QStringList({WriteFailure(path, reason)}));
}

void TestWriter::longFileNameIsUsedWhole() {
    TTestMission mission;
    BuildSinglePlayerExample(*mission);
    QTemporaryDir dir;
    QString folder = dir.path();
    // Three folders of 90 letters with their separators make 273 characters, and the file name
    // adds 125 more with its separator. Each name on its own stays below the 255 that common file
    // systems allow, so only the path as a whole is long.
    for (int i = 0; i < 3; ++i) {
        folder += u'/' + QString(90, QChar(u'a' + i));
    }
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + u'/' + QString(120, u'm') + QStringLiteral(".dat");
    QVERIFY(path.size() > 300);
    QVERIFY(SaveMission(*mission, path, TMissionFileKind::Plain));
    QCOMPARE(ReadFileBytes(path),
             ReadFileBytes(FixturePath(QStringLiteral("writer/sp_worked_example.txt"))));
    // A single file in the folder: the long name was neither cut short nor joined by a second
    // file.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1);
}

void TestWriter::textOnlyFailureYieldsNoText() {
    TTestMission mission;
    BuildSinglePlayerExample(*mission);
    // The search has no parent, so it takes the first "Wine Fields" in the tree, that of team 1.
    // This is why the section expected below is Player 1's.
    mission->Tree().Delete(mission->FindNode(QStringLiteral("Wine Fields")));
    QString text = QStringLiteral("the text the caller had");
    QVERIFY(!SaveMission(*mission, QString(), TMissionFileKind::Text, &text));
    QCOMPARE(text, QStringLiteral("the text the caller had"));
    QCOMPARE(mission.Errors.Messages.size(), 1);
    QCOMPARE(ReportLine(mission.Errors.Messages.first(), QStringLiteral("Section: ")),
             QStringLiteral("05: Player 1 Common Code"));
}

void TestWriter::missionWithoutGenericSaysSo_data() {
    QTest::addColumn<QString>("script");
    // Nothing read at all, and teams without the "!SET_MAP" that makes the Generic part.
    QTest::newRow("empty") << QString();
    // These teams load without a "!SET_MAP", so there are team nodes but no Generic node. The save
    // must refuse this the same way as an empty mission.
    QTest::newRow("teams without map")
        << QStringLiteral("!SET_MAX_PLAYER 2\r\n!SET_CURR_PLAYER 0\r\n!SET_HUMAN_PLAYER 0\r\n");
}

void TestWriter::missionWithoutGenericSaysSo() {
    // No error report: the message says plainly why nothing is saved, and no file is written.
    QFETCH(QString, script);
    TTestMission mission;
    if (!script.isEmpty())
        LoadMission(*mission, script, TMissionFileKind::Text);
    // Whatever loading such a script reported is dropped, so the list compared at the end holds
    // just the messages of the two saves.
    mission.Errors.Messages.clear();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.dat"));
    QVERIFY(!SaveMission(*mission, path, TMissionFileKind::Encoded));
    QString text = QStringLiteral("kept");
    QVERIFY(!SaveMission(*mission, QString(), TMissionFileKind::Text, &text));
    QCOMPARE(text, QStringLiteral("kept"));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(mission.Errors.Messages,
             QStringList({R(ufiles_rsmissionempty), R(ufiles_rsmissionempty)}));
}

void TestWriter::attackNumbersStayBelowOneThousand_data() {
    // The AI attacks of teams 2 to 4 (team 1 is human); each is numbered by its place among its
    // team's attacks, 0 to 999.
    QTest::addColumn<QList<int>>("attacks");
    // An empty refusal means that the mission must be saved; otherwise it is the whole expected
    // message.
    QTest::addColumn<QString>("refusal");
    const QString refusal = R(ufiles_rstoomanyattacks);
    // Exactly 1000 attacks are still allowed, since they use the numbers 0 to 999. One more would
    // need 1000.
    QTest::newRow("1000 in a team") << QList<int>{1000, 2, 0} << QString();
    QTest::newRow("1001 in a team") << QList<int>{1000, 1001, 0} << refusal.arg("Team 3: 1001");
    // Two teams are over the limit and both are named in one message, in team order; team 3 with
    // its 3 attacks is not mentioned.
    QTest::newRow("more in two teams")
        << QList<int>{1200, 3, 1001} << refusal.arg("Team 2: 1200, Team 4: 1001");
}

void TestWriter::attackNumbersStayBelowOneThousand() {
    // A mission that holds more attacks than a team's numbers allow (as a file may) is not
    // written, with a plain message naming the teams: no number beyond 999, no attack merged
    // with another or left out.
    QFETCH(QList<int>, attacks);
    QFETCH(QString, refusal);
    TTestMission mission;
    TTreeBuilder b(*mission);
    b.SinglePlayerGeneric(QStringLiteral("m.map"));
    b.SinglePlayerTeam(1, 4, 0);
    for (int team = 2; team <= 4; ++team) {
        TTreeNode* node = b.SinglePlayerTeam(team, 4, 1);
        // The list starts with team 2, so team 2 reads entry 0 and team 4 reads entry 2.
        for (int i = 0; i < attacks[team - 2]; ++i)
            b.ItemIn(node, R(umissionobjects_rsaiattacks), uvoAIAttack);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.txt"));
    QString text = QStringLiteral("kept");
    if (!refusal.isEmpty()) {
        QVERIFY(!SaveMission(*mission, path, TMissionFileKind::Plain));
        QVERIFY(!SaveMission(*mission, QString(), TMissionFileKind::Text, &text));
        QCOMPARE(text, QStringLiteral("kept"));
        QVERIFY(!QFile::exists(path));
        // One message for each of the two refused saves, and the same one for a file as for text
        // only.
        QCOMPARE(mission.Errors.Messages, QStringList({refusal, refusal}));
        return;
    }
    // Saves to the file and takes the text in the same call; the attack numbers are then read from
    // that text.
    QVERIFY(SaveMission(*mission, path, TMissionFileKind::Plain, &text));
    QVERIFY(mission.Errors.Messages.isEmpty());
    static const QRegularExpression endLine(QStringLiteral("^!COPY_AI_ATTACK (\\d+) //"));
    QList<int> numbers;
    for (const QString& line : Lines(text)) {
        if (const QRegularExpressionMatch match = endLine.match(line); match.hasMatch())
            numbers << match.captured(1).toInt();
    }
    // Team 2 gives 1000 numbers and team 3 gives 2. The last number of team 2 is 999, and team 3
    // starts again at 0, so the count runs for each team and not for the whole mission.
    QCOMPARE(numbers.size(), 1002);
    QCOMPARE(numbers[999], 999);
    QCOMPARE(numbers.mid(1000), QList<int>({0, 1}));
}

void TestWriter::loadingDisplayShownAndRestored() {
    // The display is switched on, events are processed once so that it can appear, and it is
    // switched off in the same order. A save that succeeds and one that reports a failure must
    // both give exactly this sequence.
    const QStringList expected = {"ShowLoading 1", "ShowHint 1", "ProcessEvents", "ShowLoading 0",
                                  "ShowHint 0"};
    {
        TTestMission mission;
        BuildSinglePlayerExample(*mission);
        QString text;
        QVERIFY(SaveMission(*mission, QString(), TMissionFileKind::Text, &text));
        QCOMPARE(mission.Progress.Events, expected);
    }
    {
        TTestMission mission;
        BuildSinglePlayerExample(*mission);
        QVERIFY(
            !SaveMission(*mission, QString(), TMissionFileKind::Plain)); // no file name: reported
        QCOMPARE(mission.Errors.Messages.size(), 1);
        QCOMPARE(mission.Progress.Events, expected);
    }
    {
        // A hint panel already shown keeps its hint: no new one is chosen; it is hidden after.
        TTestMission mission;
        BuildSinglePlayerExample(*mission);
        mission.Progress.HintVisible = true;
        QString text;
        QVERIFY(SaveMission(*mission, QString(), TMissionFileKind::Text, &text));
        QCOMPARE(mission.Progress.Events,
                 QStringList({"ShowLoading 1", "ProcessEvents", "ShowLoading 0", "ShowHint 0"}));
    }
}

void TestWriter::loadingDisplayRestoredWhenFailurePassesOn() {
    TTestMission mission;
    BuildSinglePlayerExample(*mission);
    // A missing category makes the generation fail, and reporting that failure throws in turn, so
    // the save ends by an exception and not by returning false.
    mission->Tree().Delete(mission->FindNode(QStringLiteral("Roads")));
    TThrowingErrorSink throwing;
    mission->ErrorSink = &throwing;
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
                             SaveMission(*mission, QString(), TMissionFileKind::Text));
    // Only the last two events are compared: however far the save came, the display and the hint
    // must be hidden before the exception reaches the caller.
    QCOMPARE(mission.Progress.Events.mid(mission.Progress.Events.size() - 2),
             QStringList({"ShowLoading 0", "ShowHint 0"}));
    // The throwing sink is declared after the mission and so destroyed before it. Putting the
    // mission's own sink back keeps it from holding a pointer to an object that is gone.
    mission->ErrorSink = &mission.Errors;
}

// Making the bytes and writing them apart gives exactly the file that a save writes, and the same
// text back; making them writes nothing.
void TestWriter::madeBytesAreTheSavedFile_data() {
    QTest::addColumn<bool>("multiplayer");
    QTest::addColumn<TMissionFileKind>("kind");
    QTest::newRow("single-player encoded") << false << TMissionFileKind::Encoded;
    QTest::newRow("single-player plain") << false << TMissionFileKind::Plain;
    QTest::newRow("multiplayer encoded") << true << TMissionFileKind::Encoded;
    QTest::newRow("multiplayer plain") << true << TMissionFileKind::Plain;
}

void TestWriter::madeBytesAreTheSavedFile() {
    QFETCH(bool, multiplayer);
    QFETCH(TMissionFileKind, kind);
    TTestMission mission;
    if (multiplayer)
        BuildMultiplayerExample(*mission);
    else
        BuildSinglePlayerExample(*mission);
    // A character the code page lacks: the text handed back is the one a load reads back.
    mission->FindTeamNode(0)->Data()->Comment = QStringLiteral("caf\u00e9 \u4e2d");
    QTemporaryDir dir;

    QString madeText;
    const std::optional<QByteArray> bytes = MissionFileBytes(*mission, kind, &madeText);
    QVERIFY(bytes.has_value());
    // Nothing has been saved yet, so an empty folder shows that making the bytes leaves no file
    // there.
    QVERIFY(QDir(dir.path()).isEmpty());

    const QString path = dir.filePath(QStringLiteral("saved"));
    QString savedText;
    QVERIFY(SaveMission(*mission, path, kind, &savedText));
    QCOMPARE(*bytes, ReadFileBytes(path));
    QCOMPARE(madeText, savedText);
    // The code page has the accented letter but not the Chinese character, which becomes "?". The
    // text handed back shows that loss already, so the caller sees what a later load would give.
    QVERIFY(madeText.contains(QStringLiteral("//caf\u00e9 ?\r\n")));

    const std::optional<QString> script = MissionScriptText(*mission);
    QVERIFY(script.has_value());
    // Scrambling the encoded bytes once more gives the plain ones. It is done on a copy, because
    // the original bytes are still needed for the WriteMissionFile check below.
    const QByteArray plain =
        kind == TMissionFileKind::Encoded ? Scramble(QByteArray(*bytes)) : *bytes;
    QCOMPARE(EncodeMissionText(*script), plain);
    // The script in UTF-8 is the same text, the characters the code page lacks included.
    const std::optional<QByteArray> utf8 = MissionScriptUtf8(*mission);
    QVERIFY(utf8.has_value());
    QCOMPARE(*utf8, script->toUtf8());
    // The same character that became "?" in the file is complete here, as its three UTF-8 bytes.
    // MissionScriptText therefore returns the script before the code page is applied.
    QVERIFY(utf8->contains("//caf\xc3\xa9 \xe4\xb8\xad\r\n"));

    const QString written = dir.filePath(QStringLiteral("written"));
    // Takes finished bytes and writes them unchanged, with no encoding of its own; this holds for
    // scrambled bytes as well as plain ones.
    WriteMissionFile(written, *bytes);
    QCOMPARE(ReadFileBytes(written), *bytes);
    QCOMPARE(mission.Errors.Messages, QStringList());
}

// A mission that cannot be made into a script hands back nothing, leaves the caller's text as it
// was and says why, the way a save does.
void TestWriter::failedMakingHandsBackNothing_data() {
    QTest::addColumn<QString>("removed");
    // Holds the whole message for a mission without its Generic part, and just the section name
    // for a missing node, whose report has more lines than are compared here.
    QTest::addColumn<QString>("message");
    QTest::newRow("no Generic part") << QStringLiteral("Generic") << R(ufiles_rsmissionempty);
    QTest::newRow("missing node") << QStringLiteral("Wine Fields")
                                  << QStringLiteral("05: Player 1 Common Code");
}

void TestWriter::failedMakingHandsBackNothing() {
    QFETCH(QString, removed);
    QFETCH(QString, message);
    TTestMission mission;
    BuildSinglePlayerExample(*mission);
    mission->Tree().Delete(mission->FindNode(removed));
    // The report names the section where the generation stopped; the plain message is whole.
    const auto said = [&](const QString& shown) {
        return shown == message || ReportLine(shown, QStringLiteral("Section: ")) == message;
    };

    QVERIFY(!MissionScriptText(*mission).has_value());
    QVERIFY(!MissionScriptUtf8(*mission).has_value());
    QString text = QStringLiteral("kept");
    for (const TMissionFileKind kind : {TMissionFileKind::Encoded, TMissionFileKind::Plain})
        QVERIFY(!MissionFileBytes(*mission, kind, &text).has_value());
    QCOMPARE(text, QStringLiteral("kept"));
    // Two script calls and two calls for bytes, each reporting the failure once.
    QCOMPARE(mission.Errors.Messages.size(), 4);
    for (const QString& shown : mission.Errors.Messages)
        QVERIFY2(said(shown), qPrintable(shown));
}

// Writing a file on its own: what cannot be written throws with the file and the reason, and an
// existing file is left as it was.
void TestWriter::writeMissionFileFailures_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason"); // empty: written; "-": no name at all
    QTest::newRow("existing file replaced") << QStringLiteral("old.dat") << QString();
    QTest::newRow("new file") << QStringLiteral("new.dat") << QString();
    QTest::newRow("folder") << QStringLiteral("folder") << R(ufiles_rsnameisfolder);
    QTest::newRow("missing folder") << QStringLiteral("missing/m.dat") << R(ufiles_rsfoldermissing);
    QTest::newRow("no name") << QString() << QStringLiteral("-");
}

void TestWriter::writeMissionFileFailures() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString old = dir.filePath(QStringLiteral("old.dat"));
    {
        QFile file(old);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old contents");
    }
    // The empty name must stay empty. Joined with the folder it would turn into a path again, and
    // the case of having no name would not be tested.
    const QString path = name.isEmpty() ? QString() : dir.filePath(name);
    const QByteArray bytes("!SET_MAP \"a.map\"\r\n");
    if (reason.isEmpty()) {
        WriteMissionFile(path, bytes);
        QCOMPARE(ReadFileBytes(path), bytes);
    } else if (reason == QLatin1String("-")) {
        QVERIFY_THROWS_EXCEPTION(TUlvError, WriteMissionFile(path, bytes));
    } else {
        // Caught by hand and not with the macro used above, because the file and the reason
        // carried by the exception are to be compared. Reaching the line after the call means that
        // nothing was thrown, which is a failure too.
        try {
            WriteMissionFile(path, bytes);
            QFAIL("the file was written");
        } catch (const TFileWriteFailure& failure) {
            QCOMPARE(failure.File, path);
            QCOMPARE(failure.Reason, reason);
        }
        // Asks for a file and not for mere existence, since in the "folder" row something does
        // exist at that path.
        QVERIFY(!QFileInfo(path).isFile());
    }
    // Each row but the one that replaces it must leave old.dat alone, the failing rows included.
    if (path != old)
        QCOMPARE(ReadFileBytes(old), QByteArray("old contents"));
}

// Starts the tests with a core application and no window system, so they run on a machine without
// a display.
QTEST_GUILESS_MAIN(TestWriter)
#include "test_writer.moc"
