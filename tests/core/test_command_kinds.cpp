// The table of command-kind facts: every row against the expected facts (written below as the
// sets of kinds that have each fact) and against what the code that reads the table answers:
// the tree's dialog form, edit action, toggles, comments, markers, map position, map name, item
// code table and AI value line.

#include "Fakes.h"

#include "editing/TreeEdit.h"
#include "i18n/Strings.h"
#include "map/MapData.h"
#include "map/MapObjectTraits.h"
#include "mission/MissionObject.h"
#include "mission/TreeItemText.h"
#include "script/LineFormats.h"
#include "vocabulary/Codes.h"
#include "vocabulary/CommandKinds.h"
#include "vocabulary/DialogText.h"

#include <QtTest>

#include <initializer_list>
#include <stdexcept>

using namespace ulv;

namespace {

using F = TUlvDialogForm;

bool In(int32_t kind, std::initializer_list<int32_t> kinds) {
    for (const int32_t k : kinds)
        if (k == kind)
            return true;
    return false;
}

// The expected facts, one set of kinds per fact.
const std::initializer_list<int32_t> KeepsCommentKinds = {uvoBuilding,  uvoUnit,    uvoAnimals,
                                                          uvoClearUp,   uvoTroops,  uvoSendMessage,
                                                          uvoAIDefence, uvoAIAttack};
const std::initializer_list<int32_t> SettingKinds = {
    uvoCenterScreen,     uvoAlly,         uvoAIStartPosition, uvoAIMaxRecruits,
    uvoAIRecruitTimer,   uvoAIMaxSerfs,   uvoAIMaxLabours,    uvoAIMaxTroops,
    uvoAITownDefence,    uvoAINoBuild,    uvoAllFighting,     uvoAllowAllBuildings,
    uvoDefenceFormation, uvoMiniMapColor, uvoTeamColor,       uvoSetMap,
    uvoClearAll};
const std::initializer_list<int32_t> CentrableKinds = {
    uvoRoad,   uvoWineField,   uvoPloughfield,    uvoCenterScreen, uvoBuilding,
    uvoUnit,   uvoAnimals,     uvoBuildingDamage, uvoClearUp,      uvoMoveTroops,
    uvoTroops, uvoTroopAttack, uvoTroopFood,      uvoAIDefence,    uvoAIAttack};
const std::initializer_list<int32_t> MarkerKinds = {
    uvoRoad,   uvoWineField,   uvoPloughfield,     uvoCenterScreen, uvoBuilding,
    uvoUnit,   uvoAnimals,     uvoAIStartPosition, uvoClearUp,      uvoMoveTroops,
    uvoTroops, uvoTroopAttack, uvoTroopFood,       uvoAIDefence,    uvoAIAttack};
const std::initializer_list<int32_t> PositionalKinds = {
    uvoRoad,   uvoWineField,   uvoPloughfield,     uvoCenterScreen, uvoBuilding,
    uvoUnit,   uvoAnimals,     uvoAIStartPosition, uvoClearUp,      uvoMoveTroops,
    uvoTroops, uvoTroopAttack, uvoAIDefence,       uvoSetStorehouse};
const std::initializer_list<int32_t> NoEditKinds = {
    uvoNull,        uvoBuildingDamage, uvoCurTeam,       uvoEnableTeam,
    uvoMaxTeams,    uvoAITeam,         uvoHumanTeam,     uvoMoveTroops,
    uvoTroopAttack, uvoTroopFood,      uvoSetStorehouse, uvoMultiplayer};

std::optional<F> ExpectedForm(int32_t kind) {
    if (In(kind, {uvoRoad, uvoWineField, uvoPloughfield, uvoCenterScreen, uvoAIStartPosition,
                  uvoSendMessage, uvoDefenceFormation}))
        return F::XY;
    if (kind == uvoBuilding)
        return F::Building;
    if (In(kind, {uvoUnit, uvoAnimals}))
        return F::XYDropDown;
    if (In(kind, {uvoUnitByStoreHouse, uvoBlockHouse, uvoAllowHouse}))
        return F::DropDown;
    if (In(kind, {uvoWare, uvoWeapon, uvoWareToSecond, uvoMiniMapColor, uvoWareToAll}))
        return F::NumDropDown;
    if (In(kind, {uvoGoal, uvoLostGoal}))
        return F::NumDropDownDropDown;
    if (kind == uvoClearUp)
        return F::XYNum;
    if (kind >= uvoAIMaxRecruits && kind <= uvoAITownDefence)
        return F::Num;
    if (kind == uvoTroops)
        return F::Troop;
    if (kind == uvoAIDefence)
        return F::AIDefence;
    if (kind == uvoTeamColor)
        return F::Color;
    if (kind == uvoAIAttack)
        return F::AIAttack;
    return std::nullopt;
}

TToggle ExpectedToggle(int32_t kind) {
    if (kind == uvoAlly)
        return TToggle::Alliance;
    if (In(kind, {uvoAINoBuild, uvoAllowAllBuildings, uvoClearAll}))
        return TToggle::Flag;
    if (kind == uvoAllFighting)
        return TToggle::MissionType;
    return TToggle::None;
}

TItemEditAction ExpectedEdit(int32_t kind) {
    if (kind < 0 || kind >= ObjectTypeCount || In(kind, NoEditKinds))
        return TItemEditAction::None;
    if (kind == uvoSetMap)
        return TItemEditAction::MapFile;
    if (ExpectedToggle(kind) != TToggle::None)
        return TItemEditAction::Toggle;
    return TItemEditAction::Dialog;
}

TMapShape ExpectedShape(int32_t kind) {
    switch (kind) {
    case uvoRoad:
        return TMapShape::Road;
    case uvoPloughfield:
        return TMapShape::Ploughfield;
    case uvoWineField:
        return TMapShape::WineField;
    case uvoBuilding:
        return TMapShape::House;
    default:
        return TMapShape::None;
    }
}

TItemCodes ExpectedCodes(int32_t kind) {
    if (In(kind, {uvoUnit, uvoUnitByStoreHouse}))
        return TItemCodes::Units;
    if (kind == uvoAnimals)
        return TItemCodes::Animals;
    if (kind == uvoBuilding)
        return TItemCodes::Buildings;
    return TItemCodes::None;
}

struct TExpectedAI {
    TRs Title;
    int32_t Image;
    const char* Word;
};

std::optional<TExpectedAI> ExpectedAI(int32_t kind) {
    using enum TRs;
    switch (kind) {
    case uvoAIMaxRecruits:
        return TExpectedAI{umissionobjects_rsaimaxrecruits, 131, "RECRUTS"};
    case uvoAIRecruitTimer:
        return TExpectedAI{umissionobjects_rsairecruittimer, 132, "RECRUT_COUNT"};
    case uvoAIMaxSerfs:
        return TExpectedAI{umissionobjects_rsaiserffactor, 134, "WORKER_FACTOR"};
    case uvoAIMaxLabours:
        return TExpectedAI{umissionobjects_rsaimaxlabours, 133, "CONSTRUCTORS"};
    case uvoAIMaxTroops:
        return TExpectedAI{umissionobjects_rsmaxtroops, 135, "MAX_SOLDIER"};
    case uvoAITownDefence:
        return TExpectedAI{umissionobjects_rsaitowndefence, 139, nullptr};
    default:
        return std::nullopt;
    }
}

QString ExpectedMapName(TMapShape shape) {
    using enum TRs;
    switch (shape) {
    case TMapShape::Road:
        return Rs(umain_rsroad);
    case TMapShape::Ploughfield:
        return Rs(umain_rsploughfield);
    case TMapShape::WineField:
        return Rs(umain_rswinefield);
    case TMapShape::House:
        return DialogText.BuildingNames[0];
    case TMapShape::None:
        break;
    }
    return Rs(umissionobjects_rsunknown);
}

} // namespace

class TestCommandKinds : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { DialogText.LoadTexts(); }

    void rows_data();
    void rows();
};

void TestCommandKinds::rows_data() {
    QTest::addColumn<int32_t>("kind");
    for (int32_t kind = 0; kind < ObjectTypeCount; ++kind)
        QTest::addRow("kind %d", kind) << kind;
    // Outside the table: the answers of uvoNull.
    for (const int32_t kind : {-1, int32_t(ObjectTypeCount), 1000})
        QTest::addRow("outside %d", kind) << kind;
}

void TestCommandKinds::rows() {
    QFETCH(int32_t, kind);
    const bool inside = kind >= 0 && kind < ObjectTypeCount;
    const TCommandKind& row = CommandKind(kind);

    // The row against the expected facts.
    QCOMPARE(int32_t(row.Kind), inside ? kind : int32_t(uvoNull));
    QCOMPARE(row.TreeForm, ExpectedForm(kind));
    QCOMPARE(row.EditAction, ExpectedEdit(kind));
    QCOMPARE(row.Toggle, ExpectedToggle(kind));
    QCOMPARE(row.KeepsComment, In(kind, KeepsCommentKinds));
    QCOMPARE(row.IsSetting, In(kind, SettingKinds));
    QCOMPARE(row.Centrable, In(kind, CentrableKinds));
    QCOMPARE(row.HasMarkers, In(kind, MarkerKinds));
    const TPositional positional = kind == uvoAIAttack         ? TPositional::IfCustomTarget
                                   : In(kind, PositionalKinds) ? TPositional::Yes
                                                               : TPositional::No;
    QCOMPARE(row.Positional, positional);
    QCOMPARE(row.MapShape, ExpectedShape(kind));
    QCOMPARE(row.ItemCodes, ExpectedCodes(kind));
    const std::optional<TExpectedAI> ai = ExpectedAI(kind);
    QCOMPARE(row.AIValue.has_value(), ai.has_value());
    if (ai) {
        QCOMPARE(row.AIValue->Title, ai->Title);
        QCOMPARE(row.AIValue->Image, ai->Image);
        QCOMPARE(QByteArray(row.AIValue->Word), QByteArray(ai->Word));
    }

    // What the code that reads the table answers for the kind.
    QCOMPARE(TreeEditForm(kind), row.TreeForm);
    QCOMPARE(ItemEditAction(kind), row.EditAction);
    QCOMPARE(KeepsComment(kind), row.KeepsComment);
    QCOMPARE(TGenericMissionObject::HasMarkers(kind), row.HasMarkers);

    TTestMission mission;
    TGenericMissionObject object(kind);
    object.AttackTarget = 0;
    QCOMPARE(IsPositional(object), row.Positional == TPositional::Yes);
    object.AttackTarget = 3; // the custom position
    QCOMPARE(IsPositional(object), row.Positional != TPositional::No);
    QCOMPARE(DisplayName(object), ExpectedMapName(row.MapShape));

    // A display filter hides the objects of its shape that are marked on the map.
    object.EnsureMarkers();
    QCOMPARE(object.Marker() != nullptr, row.HasMarkers);
    const auto hiddenWithout = [&object](bool TDisplayFilters::*box) {
        TDisplayFilters filters;
        filters.*box = false;
        return IsFilteredOut(object, filters);
    };
    QVERIFY(!IsFilteredOut(object, TDisplayFilters{}));
    QCOMPARE(hiddenWithout(&TDisplayFilters::Buildings),
             row.HasMarkers && row.MapShape == TMapShape::House);
    QCOMPARE(hiddenWithout(&TDisplayFilters::Roads),
             row.HasMarkers && row.MapShape == TMapShape::Road);
    QCOMPARE(hiddenWithout(&TDisplayFilters::Fields),
             row.HasMarkers &&
                 (row.MapShape == TMapShape::Ploughfield || row.MapShape == TMapShape::WineField));

    // A toggle flips its value within its pair; any other kind is left alone.
    object.Flag = false;
    object.AllianceType = 0;
    object.MissionType = TMissionType::Normal;
    QCOMPARE(ToggleItemValue(object, false), row.Toggle != TToggle::None);
    QCOMPARE(object.Flag, row.Toggle == TToggle::Flag);
    QCOMPARE(object.AllianceType, row.Toggle == TToggle::Alliance ? 1 : 0);
    QCOMPARE(object.MissionType,
             row.Toggle == TToggle::MissionType ? TMissionType::AllFighting : TMissionType::Normal);

    for (const int32_t code : {0, 5, 13, 25, 27}) {
        int32_t position = NoPosition;
        switch (row.ItemCodes) {
        case TItemCodes::Units:
            position = UnitListIndex(code);
            break;
        case TItemCodes::Animals:
            position = AnimalListIndex(code);
            break;
        case TItemCodes::Buildings:
            position = BuildingListIndex(code);
            break;
        case TItemCodes::None:
            break;
        }
        QCOMPARE(ListIndexOfCode(code, kind), position);
    }

    // The AI values with a word of their own are written as "!SET_AI_CHARACTER <word>".
    if (row.AIValue && row.AIValue->Word) {
        QCOMPARE(AIValueLine(kind, nullptr).Keyword,
                 QStringLiteral("!SET_AI_CHARACTER ") + QLatin1String(row.AIValue->Word));
    } else {
        QVERIFY_THROWS_EXCEPTION(std::logic_error, AIValueLine(kind, nullptr));
    }
}

QTEST_GUILESS_MAIN(TestCommandKinds)
#include "test_command_kinds.moc"
