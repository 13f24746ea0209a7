/*
 * Turns a mission object's fields into the text and picture of its tree node, and makes the small
 * changes to the object that an edit needs. EditTreeItem asks ItemEditAction what to do, runs
 * PrepareItemForDialog before a dialog or ToggleItemValue for a toggle, and then takes the new
 * look from ItemLookAfterEdit and sets it on the node. Making the look is not purely a read: troop
 * groups and defence formations have their fields settled on the way.
 */
#include "mission/TreeItemText.h"

#include "i18n/Strings.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "mission/TeamText.h"
#include "vocabulary/Codes.h"
#include "vocabulary/CommandKinds.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/ListAccess.h"
#include "vocabulary/Types.h"

#include <QStringBuilder>

namespace ulv {

using enum TRs;

namespace {

// Texts are joined with QStringBuilder so that each is made at its exact size: the node keeps
// it. Two QStrings alone are joined by appending, which leaves spare room: one side is passed
// as a view then.

QString Num(int64_t value) {
    return QString::number(value);
}

// " at X,Y"
QString AtText(const TGenericMissionObject& object) {
    return u' ' % Rs(umissionobjects_rsat) % u' ' % Num(object.X) % u',' % Num(object.Y);
}

QString YesNo(bool yes) {
    return Rs(yes ? umissionobjects_rsyesreal : umissionobjects_rsnoreal);
}

// The value of an AI setting: its Amount, or "Default" for -1.
QString AIValueText(int32_t amount) {
    // Only -1 means the default; 0 is shown as a number.
    return amount == -1 ? Rs(umissionobjects_rsdefault) : Num(amount);
}

// An AI setting keeps its text up to and including the last colon and shows the new value after
// it; a text without a colon stays whole and gains the value at its end.
QString AISettingText(const QString& text, int32_t amount) {
    // Cutting at the last colon replaces the old value instead of adding to it: "Serfs: 10" with
    // amount -1 becomes "Serfs: " and the word for default.
    const qsizetype colon = text.lastIndexOf(u':');
    const QString head = colon < 0 ? text : text.left(colon + 1);
    return head % u' ' % AIValueText(amount);
}

QString ColourText(TRs title, const TGenericMissionObject& object, const QString& custom) {
    // The index is looked up before it is compared, so uvcUnknown needs a row in the colour list
    // too. The custom value shows only for that index.
    QString text = TitledText(title, ListAt(DialogText.ColorInfo, object.ColorIndex).Name);
    if (object.ColorIndex == uvcUnknown)
        text += QLatin1String(" (") % custom % u')';
    return text;
}

// The troop group's text; its flags and targets are settled only after every list look-up
// succeeded.
TTreeItemLook TroopGroupLook(TGenericMissionObject& object) {
    TTreeItemLook look;
    // Both look-ups stand before the first write to the object, so a failing one leaves its flags
    // and targets as they were.
    look.Image = CodeAt(TroopCodes, object.TroopType) + 86;
    look.Text = Num(object.Amount) % u' ' % ListAt(DialogText.TroopNames, object.TroopType) %
                AtText(object);
    // Both flags are derived again from the targets, so at most one of them is set afterwards.
    object.Attacking = false;
    object.Moving = false;
    // A move wins over an attack: with MoveX 10 and AttackX 20 the text names the move, and the
    // attack target is reset to -1. Only the X values decide whether a target is set.
    if (object.MoveX != -1) {
        look.Text += u' ' % Rs(umissionobjects_rsmovingto) % u' ' % Num(object.MoveX) % u',' %
                     Num(object.MoveY);
        object.AttackX = -1;
        object.AttackY = -1;
        object.Moving = true;
    } else if (object.AttackX != -1) {
        look.Text += u' ' % Rs(umissionobjects_rsattacking) % u' ' % Num(object.AttackX) % u',' %
                     Num(object.AttackY);
        object.Attacking = true;
    }
    if (object.FullCondition)
        look.Text += u' ' % Rs(umissionobjects_rsonfullhealth);
    look.Text += CommentSuffix(object.Comment);
    // The appends above can leave spare room, and the node keeps this string.
    look.Text.squeeze();
    return look;
}

QString FormationText(TGenericMissionObject& object) {
    const QString& name = ListAt(DialogText.AITroopNames, object.AIGroupType);
    // The two values count only as a pair: Rows 3 with Amount -1 sets both to -1 and shows the
    // default. The name is looked up first, so a bad group type fails before either is changed.
    if (object.Rows == -1 || object.Amount == -1) {
        object.Rows = -1;
        object.Amount = -1;
        return name % QLatin1String(": ") % Rs(umissionobjects_rsdefault);
    }
    return name % QLatin1String(": ") % Num(object.Rows) % u' ' % Rs(umissionobjects_rsrows) %
           QLatin1String(", ") % Num(object.Amount) % u' ' % Rs(umissionobjects_rsmen);
}

} // namespace

// The answer depends on the kind alone, not on the state of the object.
TItemEditAction ItemEditAction(int32_t kind) {
    return CommandKind(kind).EditAction;
}

bool KeepsComment(int32_t kind) {
    return CommandKind(kind).KeepsComment;
}

void PrepareItemForDialog(TGenericMissionObject& object) {
    if (object.Kind != uvoTroops)
        return;
    // Before the dialog the flags decide and clear the targets; afterwards TroopGroupLook does the
    // reverse and derives the flags from the targets. Without this step, an old AttackX of 20 with
    // Attacking off would come back as an attack once the look is rebuilt.
    if (!object.Attacking) {
        object.AttackX = -1;
        object.AttackY = -1;
    }
    if (!object.Moving) {
        object.MoveX = -1;
        object.MoveY = -1;
    }
}

int32_t MissionTypeImage(TMissionType missionType) {
    switch (missionType) {
    case TMissionType::AllFighting:
        return 4;
    case TMissionType::Multiplayer:
        return 145;
    case TMissionType::MultiplayerAllFighting:
        return 151;
    case TMissionType::Normal:
        // Normal shares the final return with values outside the enumerators.
        break;
    }
    return 121;
}

std::optional<TTreeItemLook> ItemLookAfterEdit(TGenericMissionObject& object,
                                               const TTreeNode& node) {
    // Reading through a const alias makes the cases that change the object stand out: they are the
    // ones that pass on object itself, the troop group and the defence formation.
    const TGenericMissionObject& o = object;
    // Returned by the kinds whose picture does not follow from their fields, so that the caller
    // sets the same picture again.
    const int32_t keep = node.ImageIndex();
    switch (o.Kind) {
    case uvoRoad:
        return TTreeItemLook{Rs(umain_rsroad) % QStringView(AtText(o)), 35};
    case uvoWineField:
        return TTreeItemLook{Rs(umain_rswinefield) % QStringView(AtText(o)), 37};
    case uvoPloughfield:
        return TTreeItemLook{Rs(umain_rsploughfield) % QStringView(AtText(o)), 36};
    case uvoCenterScreen:
        return TTreeItemLook{
            Rs(umissionobjects_rscenterscreenat) % u' ' % Num(o.X) % u',' % Num(o.Y), 38};
    case uvoBuilding: {
        QString text = ListAt(DialogText.BuildingNames, o.BuildingType) % AtText(o);
        // Damage 0 leaves the phrase out. The comment suffix follows in either case, so a building
        // without a comment still ends in " // ".
        if (o.Damage != 0)
            text += u' ' % Rs(umissionobjects_rswithdamage) % u' ' % Num(o.Damage);
        return TTreeItemLook{text % QStringView(CommentSuffix(o.Comment)),
                             CodeAt(BuildingCodes, o.BuildingType) + 6};
    }
    case uvoUnit:
        return TTreeItemLook{ListAt(DialogText.UnitNames, o.UnitType) % AtText(o) %
                                 CommentSuffix(o.Comment),
                             CodeAt(UnitCodes, o.UnitType) + 40};
    case uvoAnimals:
        return TTreeItemLook{ListAt(DialogText.AnimalNames, o.AnimalType) % AtText(o) %
                                 CommentSuffix(o.Comment),
                             CodeAt(AnimalCodes, o.AnimalType) + 31};
    case uvoUnitByStoreHouse:
        // Units at the storehouse show neither position nor comment, unlike the units placed on
        // the map above.
        return TTreeItemLook{ListAt(DialogText.UnitNames, o.UnitType),
                             CodeAt(UnitCodes, o.UnitType) + 40};
    case uvoBlockHouse:
    case uvoAllowHouse:
        return TTreeItemLook{ListAt(DialogText.BuildingNames, o.BuildingType),
                             CodeAt(BuildingCodes, o.BuildingType) + 6};
    // Wares and weapons have separate code tables but the same picture offset: code 5 gives
    // picture 72 in either case.
    case uvoWare:
    case uvoWareToSecond:
    case uvoWareToAll:
        return TTreeItemLook{Num(o.Amount) % u' ' % ListAt(DialogText.WareNames, o.WareType),
                             CodeAt(WareCodes, o.WareType) + 67};
    case uvoWeapon:
        return TTreeItemLook{Num(o.Amount) % u' ' % ListAt(DialogText.WeaponNames, o.WeaponType),
                             CodeAt(WeaponCodes, o.WeaponType) + 67};
    case uvoAlly:
        // Player is 0-based and the text 1-based, so player 2 reads " Team 3: ...". Widening
        // before the addition keeps the largest int32_t from overflowing.
        return TTreeItemLook{AllianceEntryText(int64_t(o.Player) + 1, o.AllianceType),
                             o.AllianceType == uvalEnemy ? 118 : 117};
    case uvoAIStartPosition:
        return TTreeItemLook{
            TitledText(umissionobjects_rsaistartposition, Num(o.X) % u',' % Num(o.Y)), 130};
    // Both goal kinds share one wording; only the picture tells them apart.
    case uvoGoal:
    case uvoLostGoal:
        return TTreeItemLook{ListAt(DialogText.GoalStatusNames, o.GoalStatus) % u' ' %
                                 ListAt(DialogText.GoalNames, o.GoalType) % u' ' %
                                 Rs(umissionobjects_rsofplayer) % u' ' % Num(int64_t(o.Player) + 1),
                             o.Kind == uvoGoal ? 124 : 123};
    case uvoClearUp:
        return TTreeItemLook{Rs(umissionobjects_rsradius) % u' ' % Num(o.Radius) % AtText(o) %
                                 CommentSuffix(o.Comment),
                             98};
    // The title is taken from the node's present text, which lets these kinds share one case. The
    // node must therefore still carry its old text when this runs.
    case uvoAIMaxRecruits:
    case uvoAIRecruitTimer:
    case uvoAIMaxSerfs:
    case uvoAIMaxLabours:
    case uvoAIMaxTroops:
    case uvoAITownDefence:
        return TTreeItemLook{AISettingText(node.Text(), o.Amount), keep};
    case uvoTroops:
        return TroopGroupLook(object);
    case uvoSendMessage:
        return TTreeItemLook{Rs(umissionobjects_rsmessage) % u' ' % Num(o.MessageNumber) % u' ' %
                                 Rs(umissionobjects_rsafter) % u' ' % Num(o.MessageDelay) % u' ' %
                                 Rs(umissionobjects_rsseconds) % CommentSuffix(o.Comment),
                             125};
    case uvoAINoBuild:
        // A set flag means the AI does not build by itself: the answer shown is the opposite.
        return TTreeItemLook{TitledText(umissionobjects_rsaiautobuild, YesNo(!o.Flag)),
                             o.Flag ? 128 : 129};
    case uvoAllFighting:
        return TTreeItemLook{
            TitledText(umissionobjects_rsmissiontype,
                       ListAt(DialogText.MissionTypeNames, int32_t(o.MissionType))),
            MissionTypeImage(o.MissionType)};
    case uvoAllowAllBuildings:
        return TTreeItemLook{TitledText(umissionobjects_rsallowallbuildings, YesNo(o.Flag)),
                             o.Flag ? 127 : 126};
    case uvoDefenceFormation:
        return TTreeItemLook{FormationText(object), keep};
    case uvoAIDefence:
        return TTreeItemLook{ListAt(DialogText.AITroopNames, o.AIGroupType) % AtText(o) %
                                 CommentSuffix(o.Comment),
                             AIGroupImage(o.AIGroupType)};
    // The custom value is a palette number here, but a text for the team colour below.
    case uvoMiniMapColor:
        return TTreeItemLook{ColourText(umissionobjects_rsminimapcolor, o, Num(o.CustomPalette)),
                             120};
    case uvoTeamColor:
        return TTreeItemLook{ColourText(umissionobjects_rscolor, o, o.CustomRemap), 119};
    case uvoAIAttack:
        return TTreeItemLook{
            TitledText(umissionobjects_rstype, ListAt(DialogText.AIAttackTypeNames, o.AttackType)) %
                u' ' %
                TitledText(umissionobjects_rstarget,
                           ListAt(DialogText.AIAttackTargetNames, o.AttackTarget)) %
                CommentSuffix(o.Comment),
            138};
    case uvoSetMap:
        return TTreeItemLook{MapFileText(o.MapFile), keep};
    case uvoClearAll:
        return TTreeItemLook{TitledText(umissionobjects_rsclearentiremap, YesNo(o.Flag)),
                             o.Flag ? 150 : 149};
    default:
        // Without a look, EditTreeItem leaves the node's text and picture alone.
        return std::nullopt;
    }
}

// True means the value changed. On false the object is untouched and EditTreeItem skips rebuilding
// the node.
bool ToggleItemValue(TGenericMissionObject& object, bool multiplayer) {
    switch (CommandKind(object.Kind).Toggle) {
    case TToggle::Alliance:
        // The swap below works only for 0 and 1; a value of 2 would turn into -1, so others are
        // refused.
        if (object.AllianceType != 0 && object.AllianceType != 1)
            return false;
        object.AllianceType = 1 - object.AllianceType;
        return true;
    case TToggle::Flag:
        object.Flag = !object.Flag;
        return true;
    case TToggle::MissionType: {
        // The mission's mode picks the pair to switch between. In a single-player mission, Normal
        // and AllFighting swap, while an object holding Multiplayer belongs to neither value and
        // is left as it is.
        const TMissionType plain = multiplayer ? TMissionType::Multiplayer : TMissionType::Normal;
        const TMissionType fighting =
            multiplayer ? TMissionType::MultiplayerAllFighting : TMissionType::AllFighting;
        if (object.MissionType != plain && object.MissionType != fighting)
            return false;
        object.MissionType = object.MissionType == plain ? fighting : plain;
        return true;
    }
    case TToggle::None:
        break;
    }
    return false;
}

} // namespace ulv
