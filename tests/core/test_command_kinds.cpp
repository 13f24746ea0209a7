// The table of command-kind facts: every row against the expected facts (written below once
// each, as the kinds that have each of a fact's values) and against what the code that reads the
// table answers: the tree's dialog form, edit action, toggles, comments, markers, map position,
// map name, item code table and AI value line.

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

#include <cstddef>
#include <initializer_list>
#include <optional>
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

// The facts about the kinds, each stated once: a fact's value and the kinds that have it. A kind
// named under none of a fact's values has the fact's default (no form, no toggle, no shape, ...).
template <class V> struct TFact {
    V Value;
    std::initializer_list<int32_t> Kinds;
};

template <class V, std::size_t N>
std::optional<V> ValueOf(int32_t kind, const TFact<V> (&facts)[N]) {
    for (const TFact<V>& fact : facts)
        if (In(kind, fact.Kinds))
            return fact.Value;
    return std::nullopt;
}

const TFact<F> TreeForms[] = {
    {F::XY,
     {uvoRoad, uvoWineField, uvoPloughfield, uvoCenterScreen, uvoAIStartPosition, uvoSendMessage,
      uvoDefenceFormation}},
    {F::Building, {uvoBuilding}},
    {F::XYDropDown, {uvoUnit, uvoAnimals}},
    {F::DropDown, {uvoUnitByStoreHouse, uvoBlockHouse, uvoAllowHouse}},
    {F::NumDropDown, {uvoWare, uvoWeapon, uvoWareToSecond, uvoMiniMapColor, uvoWareToAll}},
    {F::NumDropDownDropDown, {uvoGoal, uvoLostGoal}},
    {F::XYNum, {uvoClearUp}},
    {F::Num,
     {uvoAIMaxRecruits, uvoAIRecruitTimer, uvoAIMaxSerfs, uvoAIMaxLabours, uvoAIMaxTroops,
      uvoAITownDefence}},
    {F::Troop, {uvoTroops}},
    {F::AIDefence, {uvoAIDefence}},
    {F::Color, {uvoTeamColor}},
    {F::AIAttack, {uvoAIAttack}},
};
const TFact<TToggle> Toggles[] = {
    {TToggle::Alliance, {uvoAlly}},
    {TToggle::Flag, {uvoAINoBuild, uvoAllowAllBuildings, uvoClearAll}},
    {TToggle::MissionType, {uvoAllFighting}},
};
// The edit actions that neither a form (a dialog) nor a toggle gives.
const TFact<TItemEditAction> OtherEdits[] = {{TItemEditAction::MapFile, {uvoSetMap}}};
const TFact<bool> KeepsComments[] = {{true,
                                      {uvoBuilding, uvoUnit, uvoAnimals, uvoClearUp, uvoTroops,
                                       uvoSendMessage, uvoAIDefence, uvoAIAttack}}};
const TFact<bool> Settings[] = {
    {true,
     {uvoCenterScreen, uvoAlly, uvoAIStartPosition, uvoAIMaxRecruits, uvoAIRecruitTimer,
      uvoAIMaxSerfs, uvoAIMaxLabours, uvoAIMaxTroops, uvoAITownDefence, uvoAINoBuild,
      uvoAllFighting, uvoAllowAllBuildings, uvoDefenceFormation, uvoMiniMapColor, uvoTeamColor,
      uvoSetMap, uvoClearAll}}};
const TFact<bool> Centrables[] = {
    {true,
     {uvoRoad, uvoWineField, uvoPloughfield, uvoCenterScreen, uvoBuilding, uvoUnit, uvoAnimals,
      uvoBuildingDamage, uvoClearUp, uvoMoveTroops, uvoTroops, uvoTroopAttack, uvoTroopFood,
      uvoAIDefence, uvoAIAttack}}};
const TFact<bool> Markers[] = {
    {true,
     {uvoRoad, uvoWineField, uvoPloughfield, uvoCenterScreen, uvoBuilding, uvoUnit, uvoAnimals,
      uvoAIStartPosition, uvoClearUp, uvoMoveTroops, uvoTroops, uvoTroopAttack, uvoTroopFood,
      uvoAIDefence, uvoAIAttack}}};
const TFact<TPositional> Positionals[] = {
    {TPositional::Yes,
     {uvoRoad, uvoWineField, uvoPloughfield, uvoCenterScreen, uvoBuilding, uvoUnit, uvoAnimals,
      uvoAIStartPosition, uvoClearUp, uvoMoveTroops, uvoTroops, uvoTroopAttack, uvoAIDefence,
      uvoSetStorehouse}},
    {TPositional::IfCustomTarget, {uvoAIAttack}},
};
const TFact<TMapShape> Shapes[] = {
    {TMapShape::Road, {uvoRoad}},
    {TMapShape::Ploughfield, {uvoPloughfield}},
    {TMapShape::WineField, {uvoWineField}},
    {TMapShape::House, {uvoBuilding}},
};
const TFact<TItemCodes> ItemCodes[] = {
    {TItemCodes::Units, {uvoUnit, uvoUnitByStoreHouse}},
    {TItemCodes::Animals, {uvoAnimals}},
    {TItemCodes::Buildings, {uvoBuilding}},
};
const TFact<TAIValue> AIValues[] = {
    {{TRs::umissionobjects_rsaimaxrecruits, 131, "RECRUTS"}, {uvoAIMaxRecruits}},
    {{TRs::umissionobjects_rsairecruittimer, 132, "RECRUT_COUNT"}, {uvoAIRecruitTimer}},
    {{TRs::umissionobjects_rsaiserffactor, 134, "WORKER_FACTOR"}, {uvoAIMaxSerfs}},
    {{TRs::umissionobjects_rsaimaxlabours, 133, "CONSTRUCTORS"}, {uvoAIMaxLabours}},
    {{TRs::umissionobjects_rsmaxtroops, 135, "MAX_SOLDIER"}, {uvoAIMaxTroops}},
    {{TRs::umissionobjects_rsaitowndefence, 139, nullptr}, {uvoAITownDefence}},
};

// How the tree edits a kind: through its form, its toggle, or the action named for it.
TItemEditAction ExpectedEdit(int32_t kind) {
    if (const std::optional<TItemEditAction> other = ValueOf(kind, OtherEdits))
        return *other;
    if (ValueOf(kind, Toggles))
        return TItemEditAction::Toggle;
    if (ValueOf(kind, TreeForms))
        return TItemEditAction::Dialog;
    return TItemEditAction::None;
}

// Every fact names each kind at most once: a kind under two values would hide one of them.
template <class V, std::size_t N> bool NamedOnce(const TFact<V> (&facts)[N]) {
    for (int32_t kind = 0; kind < ObjectTypeCount; ++kind) {
        int named = 0;
        for (const TFact<V>& fact : facts)
            for (const int32_t k : fact.Kinds)
                named += k == kind ? 1 : 0;
        if (named > 1)
            return false;
    }
    return true;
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

    void factsNameEachKindOnce();
    void rows_data();
    void rows();
};

void TestCommandKinds::factsNameEachKindOnce() {
    QVERIFY(NamedOnce(TreeForms));
    QVERIFY(NamedOnce(Toggles));
    QVERIFY(NamedOnce(Positionals));
    QVERIFY(NamedOnce(Shapes));
    QVERIFY(NamedOnce(ItemCodes));
    QVERIFY(NamedOnce(AIValues));
}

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
    QCOMPARE(row.TreeForm, ValueOf(kind, TreeForms));
    QCOMPARE(row.EditAction, ExpectedEdit(kind));
    QCOMPARE(row.Toggle, ValueOf(kind, Toggles).value_or(TToggle::None));
    QCOMPARE(row.KeepsComment, ValueOf(kind, KeepsComments).value_or(false));
    QCOMPARE(row.IsSetting, ValueOf(kind, Settings).value_or(false));
    QCOMPARE(row.Centrable, ValueOf(kind, Centrables).value_or(false));
    QCOMPARE(row.HasMarkers, ValueOf(kind, Markers).value_or(false));
    QCOMPARE(row.Positional, ValueOf(kind, Positionals).value_or(TPositional::No));
    QCOMPARE(row.MapShape, ValueOf(kind, Shapes).value_or(TMapShape::None));
    QCOMPARE(row.ItemCodes, ValueOf(kind, ItemCodes).value_or(TItemCodes::None));
    const std::optional<TAIValue> ai = ValueOf(kind, AIValues);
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
