// Editing a tree item's mission object through its dialog: which dialog, what goes in, what
// comes back after OK, and that Cancel changes nothing.

#include "FakeDialogRunner.h"
#include "TreeDump.h"
#include "WrittenLines.h"

#include "base/Failure.h"
#include "editing/Palette.h"
#include "editing/TreeEdit.h"
#include "mission/TreeOps.h"
#include "vocabulary/DialogText.h"

#include <QtTest>

#include <functional>

using namespace ulv;
using namespace ulv::test;

namespace {

// Each row pairs one mission object with the dialog expected for it. Fill runs on a freshly built
// object of Kind, Shown is the DumpParameters text of the object handed to the dialog, and Name
// labels failures. unchangedRoundTrip checks the whole row; cancelChangesNothing takes Name, Kind
// and Fill from it.
struct TTreeRow {
    const char* Name;
    int32_t Kind;
    std::function<void(TGenericMissionObject&)> Fill;
    // The dialog's object as the item fills it; then its switches.
    QString Shown;
    // These three are compared with the dialog request even for rows that leave them out, so the
    // defaults are expectations too. Rows are initialised by position: the goal rows have to spell
    // out both bools before they can give FirstPlayer 1.
    bool ShowExtra = false;
    bool AllowDefault = false;
    int32_t FirstPlayer = 0;
};

std::vector<TTreeRow> Rows() {
    using M = TGenericMissionObject;
    // List values go into the dialog as the stored position, so BuildingType 10 gives Item=10.
    // Players are shifted by FirstPlayer: the goal's Player 2 appears as Player=3. Kinds that
    // borrow the XY layout carry other fields in it, so message number 5 and delay 30 arrive as
    // X=5 Y=30.
    return {
        {"road", uvoRoad, [](M& m) { m.X = 10, m.Y = 12; }, "XY 1 edit X=10 Y=12"},
        {"wine field", uvoWineField, [](M& m) { m.X = 3, m.Y = 4; }, "XY 2 edit X=3 Y=4"},
        {"plough field", uvoPloughfield, [](M& m) { m.X = 5, m.Y = 6; }, "XY 3 edit X=5 Y=6"},
        {"centre screen", uvoCenterScreen, [](M& m) { m.X = 7, m.Y = 8; }, "XY 4 edit X=7 Y=8"},
        {"AI start", uvoAIStartPosition, [](M& m) { m.X = 9, m.Y = 1; }, "XY 18 edit X=9 Y=1"},
        {"message", uvoSendMessage, [](M& m) { m.MessageNumber = 5, m.MessageDelay = 30; },
         "XY 34 edit X=5 Y=30"},
        {"defence formation", uvoDefenceFormation, [](M& m) { m.Rows = 3, m.Amount = 12; },
         "XY 39 edit X=3 Y=12", false, true},
        {"house", uvoBuilding, [](M& m) { m.X = 7, m.Y = 8, m.BuildingType = 10, m.Damage = 40; },
         "Building 5 edit X=7 Y=8 Item=10 Damage=40"},
        {"citizen", uvoUnit, [](M& m) { m.X = 2, m.Y = 3, m.UnitType = 8; },
         "XYDropDown 6 edit X=2 Y=3 Item=8"},
        {"animal", uvoAnimals, [](M& m) { m.X = 2, m.Y = 3, m.AnimalType = 2; },
         "XYDropDown 7 edit X=2 Y=3 Item=2"},
        {"unit at storehouse", uvoUnitByStoreHouse, [](M& m) { m.UnitType = 4; },
         "DropDown 8 edit Item=4 Text=\"\""},
        {"blocked house", uvoBlockHouse, [](M& m) { m.BuildingType = 3; },
         "DropDown 9 edit Item=3 Text=\"\""},
        {"allowed house", uvoAllowHouse, [](M& m) { m.BuildingType = 27; },
         "DropDown 10 edit Item=27 Text=\"\""},
        {"wares", uvoWare, [](M& m) { m.WareType = 5, m.Amount = 100; },
         "NumDropDown 11 edit Item=5 Num=100"},
        {"weapons", uvoWeapon, [](M& m) { m.WeaponType = 4, m.Amount = 6; },
         "NumDropDown 12 edit Item=4 Num=6"},
        {"wares to second", uvoWareToSecond, [](M& m) { m.WareType = 27, m.Amount = 1; },
         "NumDropDown 30 edit Item=27 Num=1"},
        {"wares to all", uvoWareToAll, [](M& m) { m.WareType = 0, m.Amount = -1; },
         "NumDropDown 44 edit Item=0 Num=-1"},
        // A named colour keeps its row's palette index beside it.
        {"minimap colour", uvoMiniMapColor, [](M& m) { m.ColorIndex = 4, m.CustomPalette = 43; },
         "NumDropDown 42 edit Item=4 Num=43"},
        {"minimap colour custom", uvoMiniMapColor,
         [](M& m) { m.ColorIndex = uvcUnknown, m.CustomPalette = 9; },
         "NumDropDown 42 edit Item=60 Num=9"},
        {"goal", uvoGoal, [](M& m) { m.GoalType = 1, m.GoalStatus = 1, m.Player = 2; },
         "NumDropDownDropDown 19 edit Condition=1 Status=1 Player=3", false, false, 1},
        {"lost goal", uvoLostGoal, [](M& m) { m.GoalType = 4, m.GoalStatus = 0, m.Player = 0; },
         "NumDropDownDropDown 20 edit Condition=4 Status=0 Player=1", false, false, 1},
        {"clear-up", uvoClearUp, [](M& m) { m.X = 10, m.Y = 12, m.Radius = 5; },
         "XYNum 21 edit X=10 Y=12 Radius=5"},
        {"max recruits", uvoAIMaxRecruits, [](M& m) { m.Amount = -1; }, "Num 24 edit Num=-1", false,
         true},
        {"recruit timer", uvoAIRecruitTimer, [](M& m) { m.Amount = 50; }, "Num 25 edit Num=50",
         false, true},
        {"max serfs", uvoAIMaxSerfs, [](M& m) { m.Amount = 2; }, "Num 26 edit Num=2", false, true},
        {"max labourers", uvoAIMaxLabours, [](M& m) { m.Amount = 3; }, "Num 27 edit Num=3", false,
         true},
        {"max troops", uvoAIMaxTroops, [](M& m) { m.Amount = 4; }, "Num 28 edit Num=4", false,
         true},
        {"town defence", uvoAITownDefence, [](M& m) { m.Amount = 5; }, "Num 29 edit Num=5", false,
         true},
        {"troop group", uvoTroops,
         [](M& m) {
             m.TroopType = 7, m.X = 5, m.Y = 6, m.Direction = 2, m.Rows = 3, m.Amount = 12;
             m.MoveX = 20, m.MoveY = 21, m.AttackX = -1, m.AttackY = -1;
             m.FullCondition = true, m.DirectionAfterMove = 6;
             // Moving and Attacking do not appear in the dialog's dump, but the object's own dump
             // has them. They agree here with the targets, 20,21 for the move and -1,-1 for no
             // attack, so an unchanged OK has to give the same flags back.
             m.Moving = true, m.Attacking = false;
         },
         "Troup 32 edit X=5 Y=6 Direction=2 TroupType=7 Rows=3 Men=12 DirectionAfterMove=6 "
         "MoveTo=20,21 AttackTo=-1,-1 FullCondition=true",
         true},
        {"AI defence", uvoAIDefence,
         [](M& m) {
             m.X = 5, m.Y = 6, m.Direction = 1, m.AIGroupType = 2, m.Radius = 7, m.AILine = 1;
         },
         "AIDefence 40 edit X=5 Y=6 Radius=7 Direction=1 Group=2 Line=1"},
        // A named colour keeps its row's remap beside it.
        {"team colour", uvoTeamColor,
         [](M& m) { m.ColorIndex = 0, m.CustomRemap = "24 25 27 28 29 30 30 31"; },
         "Color 43 edit ColorIndex=0 Remap=\"24 25 27 28 29 30 30 31\""},
        {"team colour custom", uvoTeamColor,
         [](M& m) { m.ColorIndex = uvcUnknown, m.CustomRemap = "1 2 3 4 5 6 7 8"; },
         "Color 43 edit ColorIndex=60 Remap=\"1 2 3 4 5 6 7 8\""},
        {"AI attack", uvoAIAttack,
         [](M& m) {
             // The four TroopAmounts map by index to Melee, AntiHorse, Ranged and Mounted. Four
             // different numbers make a swapped pair show up in the dump.
             m.AttackType = 1, m.X = 40, m.Y = 50, m.AttackTarget = 3, m.Amount = 12;
             m.AttackCounter = 300, m.TroopAmounts = {1, 2, 3, 4};
         },
         "AIAttack 45 edit X=40 Y=50 AttackType=1 Target=3 TotalAmount=12 Counter=300 Melee=1 "
         "AntiHorse=2 Ranged=3 Mounted=4"},
    };
}

} // namespace

// QtTest runs each private slot below as a test, apart from initTestCase. Every test builds its
// own objects and its own fake runner, so an answer prepared for one object cannot reach the next.
class TestTreeDialogs : public QObject {
    Q_OBJECT

  private slots:
    // QtTest calls this once, before the first test. The tests don't name DialogText themselves;
    // the loaded texts are there for the code they call.
    void initTestCase() { DialogText.LoadTexts(); }

    void unchangedRoundTrip();
    void cancelChangesNothing();
    void changedValuesComeBackAsPositions();
    void kindsWithoutDialog();
    void newItemsStartAsFromThePalette();
    void codeWithoutPositionWritesNothing();
};

// OK without a change gives every field back as it was, and sets Edited.
void TestTreeDialogs::unchangedRoundTrip() {
    for (const TTreeRow& row : Rows()) {
        TGenericMissionObject object(row.Kind);
        row.Fill(object);
        // The dump is taken after Fill and before the edit, while Edited is still false. That is
        // why the flag is cleared again before the second dump is compared.
        const QString before = DumpObject(&object);
        TFakeDialogRunner dialogs;
        dialogs.AnswerOK();
        QVERIFY2(EditTreeObject(object, dialogs), row.Name);
        QCOMPARE(dialogs.Shown.size(), 1);
        // Shown[0] may be indexed because the size check above leaves the test when the runner was
        // not asked exactly once.
        QCOMPARE(DumpParameters(dialogs.Shown[0].Object), row.Shown);
        QCOMPARE(dialogs.Shown[0].ShowExtra, row.ShowExtra);
        QCOMPARE(dialogs.Shown[0].AllowDefault, row.AllowDefault);
        QCOMPARE(dialogs.Shown[0].FirstPlayer, row.FirstPlayer);
        QVERIFY2(object.Edited, row.Name);
        // The edit has just set Edited, and the dump prints it as "Edited=1". Without this reset
        // the comparison would fail on the flag although all the other fields came back.
        object.Edited = false;
        QCOMPARE(DumpObject(&object), before);
        // TreeEditForm must agree with EditTreeObject on which kinds have a dialog;
        // kindsWithoutDialog checks the opposite case.
        QVERIFY(TreeEditForm(row.Kind).has_value());
    }
}

void TestTreeDialogs::cancelChangesNothing() {
    for (const TTreeRow& row : Rows()) {
        // Both starting states are needed: false catches a cancel that sets the flag, true catches
        // one that clears it.
        for (const bool edited : {false, true}) {
            TGenericMissionObject object(row.Kind);
            row.Fill(object);
            object.Edited = edited;
            const QString before = DumpObject(&object);
            TFakeDialogRunner dialogs;
            dialogs.AnswerCancel();
            QVERIFY2(!EditTreeObject(object, dialogs), row.Name);
            QCOMPARE(DumpObject(&object), before);
        }
    }
}

// After OK a list value comes back as a code, not as the position that went in, and the edit has
// to translate it. An animal's code 31 becomes AnimalType 7 and an allowed house's code 2 becomes
// BuildingType 20, while a position 27 went in as 27.
void TestTreeDialogs::changedValuesComeBackAsPositions() {
    using R = TDialogRequest;
    // Change receives the whole request and picks its layout with std::get, which throws if the
    // kind was given another layout. After is the complete dump of the object, so a field written
    // by mistake fails the comparison as well.
    struct TChange {
        int32_t Kind;
        std::function<void(R&)> Change;
        QString After;
    };
    const TChange changes[] = {
        {uvoBuilding,
         [](R& r) {
             auto& o = std::get<TUlvEditBuildingObject>(r.Object);
             // After has no BuildingType although Item is set: code 13 leads to the value a new
             // object already has, and the dump leaves out fields at their initial value.
             o.Item = 13, o.X = 1, o.Y = 2, o.Damage = 7;
         },
         "Kind=5 X=1 Y=2 Damage=7 Edited=1"},
        {uvoAnimals, [](R& r) { std::get<TUlvEditXYDropDownObject>(r.Object).Item = 31; },
         "Kind=7 AnimalType=7 Edited=1"},
        {uvoUnit, [](R& r) { std::get<TUlvEditXYDropDownObject>(r.Object).Item = 13; },
         "Kind=6 UnitType=13 Edited=1"},
        {uvoUnitByStoreHouse, [](R& r) { std::get<TUlvEditDropDownObject>(r.Object).Item = 9; },
         "Kind=8 UnitType=1 Edited=1"},
        {uvoWeapon, [](R& r) { std::get<TUlvEditNumDropDownObject>(r.Object).Item = 26; },
         "Kind=12 WeaponType=10 Edited=1"},
        {uvoMiniMapColor,
         [](R& r) {
             auto& o = std::get<TUlvEditNumDropDownObject>(r.Object);
             // uvcUnknown marks a custom colour and is stored unchanged as ColorIndex 60; Num then
             // becomes CustomPalette.
             o.Item = uvcUnknown, o.Num = 77;
         },
         "Kind=42 ColorIndex=60 CustomPalette=77 Edited=1"},
        {uvoGoal,
         [](R& r) {
             auto& o = std::get<TUlvEditNumDropDownDropDownObject>(r.Object);
             // Condition is a code and Player counts from 1 here, so 8 turns into GoalType 4 and
             // player 4 into the stored Player 3.
             o.Condition = 8, o.Status = 1, o.Player = 4;
         },
         "Kind=19 Player=3 GoalType=4 GoalStatus=1 Edited=1"},
        {uvoTroops, [](R& r) { std::get<TUlvEditTroopObject>(r.Object).TroopType = 29; },
         "Kind=32 TroopType=15 Edited=1"},
        {uvoAIDefence, [](R& r) { std::get<TUlvEditAIDefenceObject>(r.Object).Group = 3; },
         "Kind=40 AIGroupType=3 Edited=1"},
        {uvoTeamColor,
         [](R& r) {
             auto& o = std::get<TUlvEditColorObject>(r.Object);
             o.ColorIndex = uvcUnknown, o.Remap = "5 5 5 5 5 5 5 5";
         },
         "Kind=43 ColorIndex=60 CustomRemap=\"5 5 5 5 5 5 5 5\" Edited=1"},
        // Kinds that share a layout each keep their own fields.
        {uvoRoad,
         [](R& r) {
             auto& o = std::get<TUlvEditXYObject>(r.Object);
             o.X = 4, o.Y = 5;
         },
         "Kind=1 X=4 Y=5 Edited=1"},
        {uvoSendMessage,
         [](R& r) {
             auto& o = std::get<TUlvEditXYObject>(r.Object);
             o.X = 7, o.Y = 90;
         },
         "Kind=34 MessageNumber=7 MessageDelay=90 Edited=1"},
        {uvoDefenceFormation,
         [](R& r) {
             auto& o = std::get<TUlvEditXYObject>(r.Object);
             // The formation's rows travel in X and its men in Y, so 3 and 12 have to end up in
             // Rows and Amount and leave the object's own X and Y alone.
             o.X = 3, o.Y = 12;
         },
         "Kind=39 Amount=12 Rows=3 Edited=1"},
        {uvoBlockHouse, [](R& r) { std::get<TUlvEditDropDownObject>(r.Object).Item = 9; },
         "Kind=9 BuildingType=3 Edited=1"},
        {uvoAllowHouse, [](R& r) { std::get<TUlvEditDropDownObject>(r.Object).Item = 2; },
         "Kind=10 BuildingType=20 Edited=1"},
        {uvoWare,
         [](R& r) {
             auto& o = std::get<TUlvEditNumDropDownObject>(r.Object);
             o.Item = 5, o.Num = 40;
         },
         "Kind=11 WareType=5 Amount=40 Edited=1"},
        {uvoWareToAll,
         [](R& r) {
             auto& o = std::get<TUlvEditNumDropDownObject>(r.Object);
             o.Item = 27, o.Num = 3;
         },
         "Kind=44 WareType=27 Amount=3 Edited=1"},
        {uvoLostGoal,
         [](R& r) {
             auto& o = std::get<TUlvEditNumDropDownDropDownObject>(r.Object);
             // Player 1 is stored as 0 and Status stays 0. Both are initial values, which leaves
             // GoalType as the one changed field in the dump besides Edited.
             o.Condition = 8, o.Status = 0, o.Player = 1;
         },
         "Kind=20 GoalType=4 Edited=1"},
        {uvoClearUp,
         [](R& r) {
             auto& o = std::get<TUlvEditXYNumObject>(r.Object);
             o.X = 8, o.Y = 9, o.Radius = 15;
         },
         "Kind=21 X=8 Y=9 Radius=15 Edited=1"},
        {uvoAITownDefence, [](R& r) { std::get<TUlvEditNumObject>(r.Object).Num = -1; },
         "Kind=29 Amount=-1 Edited=1"},
        {uvoAIAttack,
         [](R& r) {
             auto& o = std::get<TUlvEditAIAttackObject>(r.Object);
             o.AttackType = 2, o.X = 3, o.Y = 4, o.Target = 1, o.TotalAmount = 30;
             o.Counter = 600, o.Melee = 5, o.AntiHorse = 6, o.Ranged = 7, o.Mounted = 8;
         },
         "Kind=45 X=3 Y=4 Amount=30 AttackType=2 AttackTarget=1 AttackCounter=600 "
         "TroopAmounts=5,6,7,8 Edited=1"},
    };
    for (const TChange& change : changes) {
        // The object is left unfilled on purpose: whatever the dump shows afterwards was written
        // by the edit.
        TGenericMissionObject object(change.Kind);
        TFakeDialogRunner dialogs;
        dialogs.AnswerOK(change.Change);
        QVERIFY(EditTreeObject(object, dialogs));
        QCOMPARE(DumpObject(&object), change.After);
    }
}

// EditTreeObject returns false here just as it does after Cancel, so the empty Shown list is what
// proves that no dialog was opened. Some of these kinds are still edited in the tree by other
// means: test_tree_ops.cpp toggles uvoAlly, uvoAINoBuild, uvoAllowAllBuildings and uvoClearAll,
// and chooses a file for uvoSetMap.
void TestTreeDialogs::kindsWithoutDialog() {
    for (const int32_t kind :
         {uvoNull, uvoAlly, uvoBuildingDamage, uvoCurTeam, uvoEnableTeam, uvoMaxTeams, uvoAITeam,
          uvoHumanTeam, uvoMoveTroops, uvoTroopAttack, uvoAINoBuild, uvoAllFighting, uvoTroopFood,
          uvoAllowAllBuildings, uvoSetStorehouse, uvoSetMap, uvoMultiplayer, uvoClearAll}) {
        TGenericMissionObject object(kind);
        TFakeDialogRunner dialogs;
        QVERIFY(!TreeEditForm(kind));
        QVERIFY(!EditTreeObject(object, dialogs));
        QVERIFY(dialogs.Shown.isEmpty());
        QVERIFY(!object.Edited);
    }
}

// An item added below a category starts its dialog where the palette starts the same command:
// confirmed unchanged, both write the same values.
void TestTreeDialogs::newItemsStartAsFromThePalette() {
    for (const int32_t kind :
         {uvoRoad,     uvoWineField,    uvoPloughfield,      uvoCenterScreen, uvoBuilding,
          uvoUnit,     uvoAnimals,      uvoUnitByStoreHouse, uvoBlockHouse,   uvoAllowHouse,
          uvoWare,     uvoWareToSecond, uvoWareToAll,        uvoWeapon,       uvoGoal,
          uvoLostGoal, uvoSendMessage,  uvoClearUp,          uvoTroops,       uvoAIDefence,
          uvoAIAttack}) {
        const TPaletteButton* button = nullptr;
        // There is no break, so the last button with this command is used. The pointer is kept
        // after the loop, so the list behind PaletteButtons() has to outlive it.
        for (const TPaletteButton& b : PaletteButtons())
            if (b.Command == kind)
                button = &b;
        QVERIFY(button);
        TDialogRequest palette = PaletteDialogRequest(button->Routine, button->Command);
        // The palette request is confirmed without a runner. It has to go through the same
        // unchanged OK as the tree item below, or positions would be compared with codes.
        ConfirmUnchanged(palette);
        QStringList fromPalette;
        // An AI attack is written as several script lines and needs GetText; the other layouts
        // give a single command line.
        if (const auto* attack = std::get_if<TUlvEditAIAttackObject>(&palette.Object))
            fromPalette = WithoutComments(attack->GetText(0));
        else
            fromPalette = WithoutComments({CommandLineOf(palette.Object)});

        TGenericMissionObject item(kind);
        // The defaults have to be set before the dialog opens, since the dialog is filled from the
        // item's fields.
        SetNewItemDefaults(item);
        TFakeDialogRunner dialogs;
        dialogs.AnswerOK();
        QVERIFY(EditTreeObject(item, dialogs));
        // Comments are stripped on both sides, so just the commands and their values are compared.
        QCOMPARE(WithoutComments(WrittenLines(item)), fromPalette);
    }
    // A new troop group has no targets (the tree's dialog would show 0,0 ones otherwise).
    TGenericMissionObject troop(uvoTroops);
    SetNewItemDefaults(troop);
    const auto request = TreeDialogRequest(troop);
    QCOMPARE(
        DumpParameters(request->Object),
        QStringLiteral("Troup 32 edit X=1 Y=1 Direction=0 TroupType=0 Rows=1 Men=1 "
                       "DirectionAfterMove=0 MoveTo=-1,-1 AttackTo=-1,-1 FullCondition=false"));
}

// A code that has no list position fails before any field is written.
// A code without a list position is refused before anything is written, whichever field of
// the layout holds it.
void TestTreeDialogs::codeWithoutPositionWritesNothing() {
    using R = TDialogRequest;
    // There is no expected text here, because the object must stay as it was. Most changes set
    // good fields next to the bad code, so that a write made before the code is checked would
    // show.
    struct TRefused {
        int32_t Kind;
        std::function<void(R&)> Change;
    };
    const TRefused refusals[] = {
        {uvoBuilding,
         [](R& r) {
             auto& o = std::get<TUlvEditBuildingObject>(r.Object);
             // Codes are checked against the field's own list: 26 is refused for a building but
             // accepted for a weapon, where it gives WeaponType 10.
             o.X = 9, o.Damage = 5, o.Item = 26;
         }},
        {uvoUnit,
         [](R& r) {
             auto& o = std::get<TUlvEditXYDropDownObject>(r.Object);
             o.X = 9, o.Item = 99;
         }},
        {uvoAnimals,
         [](R& r) {
             auto& o = std::get<TUlvEditXYDropDownObject>(r.Object);
             o.Y = 9, o.Item = 5;
         }},
        {uvoUnitByStoreHouse, [](R& r) { std::get<TUlvEditDropDownObject>(r.Object).Item = 99; }},
        {uvoBlockHouse, [](R& r) { std::get<TUlvEditDropDownObject>(r.Object).Item = 26; }},
        {uvoWare,
         [](R& r) {
             auto& o = std::get<TUlvEditNumDropDownObject>(r.Object);
             o.Num = 9, o.Item = 99;
         }},
        {uvoWeapon,
         [](R& r) {
             auto& o = std::get<TUlvEditNumDropDownObject>(r.Object);
             o.Num = 9, o.Item = 0;
         }},
        {uvoGoal,
         [](R& r) {
             auto& o = std::get<TUlvEditNumDropDownDropDownObject>(r.Object);
             // Status and Player are acceptable and only the condition has no position, so this
             // catches an edit that stores the first two before it looks up the third.
             o.Status = 1, o.Player = 5, o.Condition = 99;
         }},
        {uvoTroops,
         [](R& r) {
             auto& o = std::get<TUlvEditTroopObject>(r.Object);
             o.X = 9, o.Men = 40, o.TroopType = 99;
         }},
        {uvoAIDefence,
         [](R& r) {
             auto& o = std::get<TUlvEditAIDefenceObject>(r.Object);
             o.X = 9, o.Radius = 3, o.Group = 99;
         }},
    };
    for (const TRefused& refused : refusals) {
        TGenericMissionObject object(refused.Kind);
        // A value other than the initial one shows both kinds of damage: X overwritten with the
        // dialog's 9, or X reset.
        object.X = 3;
        const QString before = DumpObject(&object);
        TFakeDialogRunner dialogs;
        dialogs.AnswerOK(refused.Change);
        try {
            EditTreeObject(object, dialogs);
            // QFAIL leaves the test, so reaching it means the edit accepted the code. A failure of
            // another type than TUlvError is not caught below and ends the test as an unexpected
            // exception.
            QFAIL(qPrintable(
                QStringLiteral("kind %1: expected the range failure").arg(refused.Kind)));
        } catch (const TUlvError& error) {
            QCOMPARE(error.Kind(), TFailureKind::InvalidInteger);
        }
        // The dump includes Edited, so a refused edit must not have set the flag either.
        QCOMPARE(DumpObject(&object), before);
    }
}

// The dialogs are faked, so a main without a GUI application is enough. The .moc include below is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestTreeDialogs)
#include "test_tree_dialogs.moc"
