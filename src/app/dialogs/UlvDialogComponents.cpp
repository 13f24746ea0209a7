/*
 * Moves values between the parameter objects and the controls of each command dialog. LoadForm
 * copies Obj into Form before the dialog runs, and StoreForm copies it back after OK. List choices
 * change their meaning on the way: they come in as row positions and, where a code table applies,
 * leave as game codes, so a stored object cannot simply be loaded again. Fill and VariantOf look
 * up the same variant, by form kind, the list's object name and Command, so loading and storing
 * agree on the table.
 */
#include "dialogs/UlvDialogComponents.h"

#include "dialogs/FacingRing.h"
#include "vocabulary/Types.h"

#include <QCheckBox>
#include <QComboBox>

namespace ulv {

namespace {

using F = TUlvDialogForm;

// Fills a list with the name list of the command's variant and chooses the given row; returns
// the variant, whose code table turns the row chosen at OK into the stored value.
TListVariant Fill(TUlvBaseDlgForm& form, QComboBox& list, F kind, int32_t command, int32_t chosen) {
    // The object name selects the entry, so two lists on one form can have different names and
    // code tables.
    const TListVariant variant = VariantList(kind, list.objectName(), command);
    // The incoming row also goes to NameListTexts, so the texts offered can depend on it. FillList
    // leaves nothing chosen, so the row is set afterwards; one outside the list stays unchosen
    // and, on a watched list, keeps OK disabled.
    form.FillList(list, NameListTexts(variant.List, chosen));
    SetListRow(list, chosen);
    return variant;
}

// Finds the variant again without touching the list's rows, since the LoadForm methods do not keep
// what Fill returns.
TListVariant VariantOf(F kind, const QComboBox& list, int32_t command) {
    return VariantList(kind, list.objectName(), command);
}

// Tells whether the command has a name list at all. Where it has none, there is no row to turn
// into a code, and most callers skip the conversion.
bool Filled(const TListVariant& variant) {
    return variant.List != TNameList::None;
}

} // namespace

// ---- Position ----------------------------------------------------------------------------------

void TUlvEditXYDlg::LoadForm() {
    // The flag counts only for uvoDefenceFormation; for other commands it changes nothing here.
    if (AllowDefault && Command == uvoDefenceFormation)
        Form->AllowDefault();
    Form->SetX(Obj->X);
    Form->SetY(Obj->Y);
}

void TUlvEditXYDlg::StoreForm() {
    Obj->X = Form->X();
    Obj->Y = Form->Y();
}

// ---- Position and a list choice ----------------------------------------------------------------

void TUlvEditXYDropDownDlg::LoadForm() {
    Form->SetX(Obj->X);
    Form->SetY(Obj->Y);
    Fill(*Form, Form->TypeList(), F::XYDropDown, Command, Obj->Item);
}

void TUlvEditXYDropDownDlg::StoreForm() {
    Obj->X = Form->X();
    Obj->Y = Form->Y();
    const TListVariant variant = VariantOf(F::XYDropDown, Form->TypeList(), Command);
    // Without a name list Item keeps the value it came with, while the position is stored in
    // either case.
    if (Filled(variant))
        Obj->Item = CodeOfRow(variant.Codes, Form->Item());
}

// ---- House from the tree -----------------------------------------------------------------------

void TUlvEditBuildingDlg::LoadForm() {
    Form->SetX(Obj->X);
    Form->SetY(Obj->Y);
    Form->SetHealthLost(Obj->Damage);
    Fill(*Form, Form->TypeList(), F::Building, Command, Obj->Item);
}

void TUlvEditBuildingDlg::StoreForm() {
    Obj->X = Form->X();
    Obj->Y = Form->Y();
    Obj->Damage = Form->HealthLost();
    // Position and damage are plain numbers; only Item passes through a code table.
    Obj->Item = CodeOfRow(VariantOf(F::Building, Form->TypeList(), Command).Codes, Form->Item());
}

// ---- One list choice ---------------------------------------------------------------------------

void TUlvEditDropDownDlg::LoadForm() {
    Fill(*Form, Form->TypeList(), F::DropDown, Command, Obj->Item);
}

// The code table decides where the choice goes: a colour remap is written to Text, and other
// tables write Item. Without a name list the object stays untouched.
void TUlvEditDropDownDlg::StoreForm() {
    const TListVariant variant = VariantOf(F::DropDown, Form->TypeList(), Command);
    if (!Filled(variant))
        return;
    const int32_t row = Form->Item();
    // The row uvcUnknown stands for a custom colour that came in and was left chosen.
    const bool customKept = row == uvcUnknown;
    switch (variant.Codes) {
    // Item is not written for a remap, whichever row is chosen.
    case TCodeTable::ColourRemap:
        // A custom remap is the line's own: Text already holds it.
        if (!customKept)
            Obj->Text = ColourRemapOfRow(row);
        return;
    case TCodeTable::ColourPalette:
        if (customKept) {
            // A kept custom palette is read from Text as a decimal number: "12" gives Item 12.
            // Text that is not a decimal number, such as "0x1F", falls back to the code table's
            // answer for the unknown row.
            bool ok = false;
            const int palette = Obj->Text.toInt(&ok, 10);
            Obj->Item = ok ? palette : CodeOfRow(variant.Codes, row);
            return;
        }
        // An ordinary palette row is converted below like any other choice.
        break;
    default:
        break;
    }
    Obj->Item = CodeOfRow(variant.Codes, row);
}

// ---- A number and a list choice ----------------------------------------------------------------

void TUlvEditNumDropDownDlg::LoadForm() {
    // Without a name list the number is not loaded either. StoreForm makes the same test, so the
    // form's unloaded start values never reach the object.
    if (!Filled(VariantOf(F::NumDropDown, Form->ItemList(), Command)))
        return;
    Fill(*Form, Form->ItemList(), F::NumDropDown, Command, Obj->Item);
    Form->SetNum(Obj->Num);
}

void TUlvEditNumDropDownDlg::StoreForm() {
    const TListVariant variant = VariantOf(F::NumDropDown, Form->ItemList(), Command);
    if (!Filled(variant))
        return;
    Obj->Item = CodeOfRow(variant.Codes, Form->Item());
    Obj->Num = Form->Num();
}

// ---- Team colour -------------------------------------------------------------------------------

void TUlvEditColorDlg::LoadForm() {
    // The list is filled without the object's colour; SetColorIndex below chooses it once the
    // remap text is in place.
    Fill(*Form, Form->ColorList(), F::Color, Command, NoPosition);
    Form->SetRemapText(Obj->Remap);
    Form->SetColorIndex(Obj->ColorIndex);
}

void TUlvEditColorDlg::BeforeShow() {
    Form->ApplyColorRemap();
    Form->ApplyColorRemap();
    // Marking comes last, so that changes made while applying the remap belong to the loaded
    // state. Otherwise ChangedSinceLoad could take them for the user's edits, and StoreForm would
    // overwrite an untouched custom remap.
    Form->MarkLoaded();
}

void TUlvEditColorDlg::StoreForm() {
    // A custom remap that was not touched goes back as it came, even where the spins could not
    // show it exactly (fewer than eight values, leading zeros).
    const bool customKept = Form->ColorIndex() == uvcUnknown && !Form->ChangedSinceLoad();
    // The index is stored as it stands, without a code table, even when the remap is kept.
    Obj->ColorIndex = Form->ColorIndex();
    // The remap is read from the form for a listed colour, touched or not, and for a custom one
    // that was edited. Only an untouched custom remap is left alone.
    if (!customKept)
        Obj->Remap = Form->GetRemapText();
}

// ---- One number --------------------------------------------------------------------------------

void TUlvEditNumDlg::LoadForm() {
    // Both the flag and a command with a default amount are needed before the number may be
    // "Default".
    if (AllowDefault && HasDefaultAmount(Command))
        Form->AllowDefault();
    Form->SetNum(Obj->Num);
}

void TUlvEditNumDlg::StoreForm() {
    Obj->Num = Form->Num();
}

// ---- Goal --------------------------------------------------------------------------------------

void TUlvEditNumDropDownDropDownDlg::LoadForm() {
    // The condition list answers for the whole form: without it neither the status nor the player
    // is loaded, and StoreForm leaves all three fields alone.
    if (!Filled(VariantOf(F::NumDropDownDropDown, Form->ConditionList(), Command)))
        return;
    Fill(*Form, Form->ConditionList(), F::NumDropDownDropDown, Command, Obj->Condition);
    Fill(*Form, Form->StatusList(), F::NumDropDownDropDown, Command, Obj->Status);
    // The first player goes in before the player, because the teams offered are counted from it.
    Form->SetFirstPlayer(FirstPlayer);
    Form->SetPlayer(Obj->Player);
}

void TUlvEditNumDropDownDropDownDlg::StoreForm() {
    const TListVariant condition =
        VariantOf(F::NumDropDownDropDown, Form->ConditionList(), Command);
    if (!Filled(condition))
        return;
    // Status has its own lookup, since its rows may use another code table than the condition's.
    const TListVariant status = VariantOf(F::NumDropDownDropDown, Form->StatusList(), Command);
    Obj->Condition = CodeOfRow(condition.Codes, Form->Condition());
    Obj->Status = CodeOfRow(status.Codes, Form->Status());
    Obj->Player = Form->Player();
}

// ---- Position and radius -----------------------------------------------------------------------

void TUlvEditXYNumDlg::LoadForm() {
    // All three values are plain numbers, so neither direction needs a code table.
    Form->SetRadius(Obj->Radius);
    Form->SetX(Obj->X);
    Form->SetY(Obj->Y);
}

void TUlvEditXYNumDlg::StoreForm() {
    Obj->Radius = Form->Radius();
    Obj->X = Form->X();
    Obj->Y = Form->Y();
}

// ---- Position and facing -----------------------------------------------------------------------

void TUlvEditXYDirDlg::LoadForm() {
    // The facing is passed in and out unconverted, like the position.
    Form->SetDirection(Obj->Direction);
    Form->SetX(Obj->X);
    Form->SetY(Obj->Y);
}

void TUlvEditXYDirDlg::StoreForm() {
    Obj->Direction = Form->GetDirection();
    Obj->X = Form->X();
    Obj->Y = Form->Y();
}

// ---- Troop group -------------------------------------------------------------------------------

void TUlvEditTroopDlg::LoadForm() {
    Form->SetDirection(Obj->Direction);
    Form->SetDirectionAfterMove(Obj->DirectionAfterMove);
    Form->SetX(Obj->X);
    Form->SetY(Obj->Y);
    Form->SetMen(Obj->Men);
    Form->SetRows(Obj->Rows);
    // X alone decides whether there is a target; Y is not tested. MoveToX 12 with MoveToY 7 ticks
    // the choice and fills both, while MoveToX -1 leaves the form's start state. The attack target
    // follows the same rule.
    if (Obj->MoveToX != -1) {
        Form->SetMovingTo(true);
        Form->SetMoveToX(Obj->MoveToX);
        Form->SetMoveToY(Obj->MoveToY);
    }
    if (Obj->AttackToX != -1) {
        Form->SetAttackingTo(true);
        Form->SetAttackToX(Obj->AttackToX);
        Form->SetAttackToY(Obj->AttackToY);
    }
    Form->SetFullCondition(Obj->FullCondition);
    if (Filled(VariantOf(F::Troop, Form->TroopTypeList(), Command)))
        Fill(*Form, Form->TroopTypeList(), F::Troop, Command, Obj->TroopType);
}

void TUlvEditTroopDlg::BeforeShow() {
    // ShowExtra only reaches the form here. LoadForm and StoreForm handle the targets and the full
    // condition whether or not it is set, so values that came in pass through the controls even
    // when the extras are not offered.
    Form->ShowExtras(ShowExtra);
}

void TUlvEditTroopDlg::StoreForm() {
    Obj->Direction = Form->GetDirection();
    Obj->DirectionAfterMove = Form->GetDirectionAfterMove();
    Obj->X = Form->X();
    Obj->Y = Form->Y();
    Obj->Men = Form->Men();
    Obj->Rows = Form->Rows();
    // This first value is the form's own answer and stands for commands without a troop list; with
    // a list, the code at the end replaces it.
    Obj->TroopType = Form->TroopType();
    const bool moving = Form->MovingTo();
    // Both coordinates become -1 when the choice is off, so that a later load, which tests X,
    // finds no target and no stale Y remains.
    Obj->MoveToX = moving ? Form->MoveToX() : -1;
    Obj->MoveToY = moving ? Form->MoveToY() : -1;
    const bool attacking = Form->AttackingTo();
    Obj->AttackToX = attacking ? Form->AttackToX() : -1;
    Obj->AttackToY = attacking ? Form->AttackToY() : -1;
    Obj->FullCondition = Form->FullCondition();
    const TListVariant variant = VariantOf(F::Troop, Form->TroopTypeList(), Command);
    if (Filled(variant))
        Obj->TroopType = CodeOfRow(variant.Codes, Form->TroopType());
}

// ---- AI defence position -----------------------------------------------------------------------

void TUlvEditAIDefenceDlg::LoadForm() {
    Form->SetDirection(Obj->Direction);
    Form->SetX(Obj->X);
    Form->SetY(Obj->Y);
    Form->SetRadius(Obj->Radius);
    // The group list answers for both lists: either both are filled or neither is.
    if (Filled(VariantOf(F::AIDefence, Form->GroupList(), Command))) {
        Fill(*Form, Form->GroupList(), F::AIDefence, Command, Obj->Group);
        Fill(*Form, Form->LineList(), F::AIDefence, Command, Obj->Line);
    }
}

void TUlvEditAIDefenceDlg::StoreForm() {
    Obj->Direction = Form->GetDirection();
    Obj->X = Form->X();
    Obj->Y = Form->Y();
    Obj->Radius = Form->Radius();
    // Line and Group are stored as the form gives them first. Where there are name lists, the
    // codes below replace both, each from its own list's table.
    Obj->Line = Form->Line();
    Obj->Group = Form->Group();
    const TListVariant group = VariantOf(F::AIDefence, Form->GroupList(), Command);
    if (Filled(group)) {
        Obj->Group = CodeOfRow(group.Codes, Form->Group());
        Obj->Line =
            CodeOfRow(VariantOf(F::AIDefence, Form->LineList(), Command).Codes, Form->Line());
    }
}

// ---- AI attack ---------------------------------------------------------------------------------

void TUlvEditAIAttackDlg::LoadForm() {
    Form->SetX(Obj->X);
    Form->SetY(Obj->Y);
    Form->SetMenNeeded(Obj->TotalAmount);
    Form->SetTimeBeforeAttack(Obj->Counter);
    Form->SetMelee(Obj->Melee);
    Form->SetRanged(Obj->Ranged);
    Form->SetMounted(Obj->Mounted);
    Form->SetAntiHorse(Obj->AntiHorse);
    if (Filled(VariantOf(F::AIAttack, Form->AttackTypeList(), Command))) {
        Fill(*Form, Form->AttackTypeList(), F::AIAttack, Command, Obj->AttackType);
        Fill(*Form, Form->TargetList(), F::AIAttack, Command, Obj->Target);
    }
    // These run after both lists are filled, so they can work from the chosen rows. They are
    // called outright because a list left at -1 sends no change signal, and without a name list
    // nothing is filled at all.
    Form->EnableForAttackType();
    Form->EnableCustomTarget();
}

void TUlvEditAIAttackDlg::StoreForm() {
    // The fields are stored whatever the attack type, even if their controls are disabled for it.
    Obj->AttackType = Form->AttackType();
    Obj->X = Form->X();
    Obj->Y = Form->Y();
    Obj->Target = Form->Target();
    Obj->TotalAmount = Form->MenNeeded();
    Obj->Counter = Form->TimeBeforeAttack();
    Obj->Melee = Form->Melee();
    Obj->Ranged = Form->Ranged();
    Obj->Mounted = Form->Mounted();
    Obj->AntiHorse = Form->AntiHorse();
    const TListVariant type = VariantOf(F::AIAttack, Form->AttackTypeList(), Command);
    // The attack type's list answers for the target's as well. With lists present, both rows
    // stored above are replaced by codes; without them the form's own values stand.
    if (Filled(type)) {
        Obj->AttackType = CodeOfRow(type.Codes, Form->AttackType());
        Obj->Target =
            CodeOfRow(VariantOf(F::AIAttack, Form->TargetList(), Command).Codes, Form->Target());
    }
}

} // namespace ulv
