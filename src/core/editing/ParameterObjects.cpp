/*
 * Turns the parameter objects that the dialogs fill into script lines. Each GetText starts with
 * Head, appends the numbers in the order the command expects and, where the command has a named
 * value, ends with a " //" comment holding the readable name. Items are kept as script codes and
 * written as they are; they are converted to list positions just to look up that name. The attack
 * object differs: it holds list positions, converts them to codes and returns a block of several
 * lines.
 */
#include "editing/ParameterObjects.h"

#include "i18n/Strings.h"
#include "vocabulary/Codes.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/ListAccess.h"

namespace ulv {

using enum TRs;

namespace {

QString Dec(int32_t value) {
    return QString::number(value);
}

// "!" and the keyword of the object's command.
QString Head(const TUlvBaseObject& object) {
    return u'!' + CommandKeyword(object.Command);
}

// " //" and the name at a list position; nothing for a code without a position.
template <std::size_t N> QString Tail(const std::array<QString, N>& names, int32_t position) {
    // Tested before the lookup, so an unknown code still gives a complete line with its numbers,
    // only without a comment.
    if (position == NoPosition)
        return {};
    return " //" + ListAt(names, position);
}

// Colours need their own version because their list holds records, of which the name is one field.
QString ColourTail(int32_t row) {
    return " //" + ListAt(DialogText.ColorInfo, row).Name;
}

// " <item> <x> <y> //<name>"
QString ItemXY(int32_t item, int32_t x, int32_t y, const QString& tail) {
    return u' ' + Dec(item) + u' ' + Dec(x) + u' ' + Dec(y) + tail;
}

} // namespace

// The command's number is used directly as the row in ObjectInfo, so the order of that table and
// the command values must agree.
QString CommandKeyword(int32_t command) {
    return ListAt(DialogText.ObjectInfo, command).Keyword;
}

QString TUlvEditXYObject::GetText() const {
    // This command takes two fixed numbers before the position: X 5 and Y 7 give " 2 0 5 7" behind
    // the keyword.
    if (Command == uvoSendMessage)
        return Head(*this) + " 2 0 " + Dec(X) + u' ' + Dec(Y);
    return Head(*this) + u' ' + Dec(X) + u' ' + Dec(Y);
}

// The four commands share the order item, X, Y and differ in the list that names the item. Item 13
// at 3, 4 gives " 13 3 4" and then the name. A command not handled here gives its keyword alone.
QString TUlvEditXYDropDownObject::GetText() const {
    switch (Command) {
    case uvoBuilding:
        return Head(*this) +
               ItemXY(Item, X, Y, Tail(DialogText.BuildingNames, BuildingListIndex(Item)));
    case uvoUnit:
        return Head(*this) +
               ItemXY(Item, X, Y, Tail(DialogText.UnitNames, ListIndexOfCode(Item, uvoUnit)));
    case uvoAnimals:
        return Head(*this) +
               ItemXY(Item, X, Y, Tail(DialogText.AnimalNames, ListIndexOfCode(Item, uvoAnimals)));
    case uvoDefenceFormation:
        return Head(*this) +
               ItemXY(Item, X, Y, Tail(DialogText.AITroopNames, AITroopListIndex(Item)));
    default:
        return Head(*this);
    }
}

QString TUlvEditDropDownObject::GetText() const {
    switch (Command) {
    case uvoUnitByStoreHouse:
        return Head(*this) + u' ' + Dec(Item) +
               Tail(DialogText.UnitNames, ListIndexOfCode(Item, uvoUnitByStoreHouse));
    case uvoBlockHouse:
    case uvoAllowHouse:
        return Head(*this) + u' ' + Dec(Item) +
               Tail(DialogText.BuildingNames, BuildingListIndex(Item));
    case uvoMiniMapColor:
        return Head(*this) + u' ' + Dec(Item) + ColourTail(ColourIndexOfPalette(Item));
    case uvoTeamColor:
        // The team colour is identified by Text, not by Item, both in the value written and in the
        // search for its name.
        return Head(*this) + u' ' + Text + ColourTail(ColourIndexOfRemap(Text));
    default:
        return Head(*this);
    }
}

QString TUlvEditNumDropDownObject::GetText() const {
    switch (Command) {
    case uvoWare:
    case uvoWareToSecond:
    case uvoWareToAll:
        return Head(*this) + u' ' + Dec(Item) + u' ' + Dec(Num) +
               Tail(DialogText.WareNames, WareListIndex(Item));
    case uvoWeapon:
        return Head(*this) + u' ' + Dec(Item) + u' ' + Dec(Num) +
               Tail(DialogText.WeaponNames, WeaponListIndex(Item));
    case uvoAlly:
        // The order is turned round here: wares and weapons write the item before the number, an
        // alliance the number before the item. With Num 2 and Item 1 the values read " 2 1".
        return Head(*this) + u' ' + Dec(Num) + u' ' + Dec(Item) +
               Tail(DialogText.AllyNames, AllyListIndex(Item));
    default:
        return Head(*this);
    }
}

QString TUlvEditColorObject::GetText() const {
    return Head(*this);
}

QString TUlvEditNumObject::GetText() const {
    return Head(*this) + u' ' + Dec(Num);
}

QString TUlvEditNumDropDownDropDownObject::GetText() const {
    if (Command != uvoGoal && Command != uvoLostGoal)
        return Head(*this);
    // The status indexes its list directly; the condition is a code.
    const QString status = ListAt(DialogText.GoalStatusNames, Status);
    const int32_t condition = GoalListIndex(Condition);
    // The third number is a constant 0. Condition 3, status 1 and player 2 give " 3 1 0 2".
    QString line = Head(*this) + u' ' + Dec(Condition) + u' ' + Dec(Status) + " 0 " + Dec(Player);
    // A condition that is not in the list drops the whole comment, status and player included, but
    // the four numbers stay.
    if (condition != NoPosition)
        line += " //" + status + u' ' + ListAt(DialogText.GoalNames, condition) + u' ' +
                Rs(uUlvObjectDialogs_rsofplayer) + u' ' + Dec(Player);
    return line;
}

QString TUlvEditXYNumObject::GetText() const {
    if (Command != uvoClearUp)
        return Head(*this);
    return Head(*this) + u' ' + Dec(X) + u' ' + Dec(Y) + u' ' + Dec(Radius);
}

QString TUlvEditXYDirObject::GetText() const {
    return Head(*this) + u' ' + Dec(X) + u' ' + Dec(Y) + u' ' + Dec(Direction);
}

QString TUlvEditTroopObject::GetText() const {
    // Rows come before men.
    return Head(*this) + u' ' + Dec(TroopType) + u' ' + Dec(X) + u' ' + Dec(Y) + u' ' +
           Dec(Direction) + u' ' + Dec(Rows) + u' ' + Dec(Men) +
           Tail(DialogText.TroopNames, TroopListIndex(TroopType));
}

// Line is a number of this object, written last; it is not the script line.
QString TUlvEditAIDefenceObject::GetText() const {
    // The group comes before the radius.
    return Head(*this) + u' ' + Dec(X) + u' ' + Dec(Y) + u' ' + Dec(Direction) + u' ' + Dec(Group) +
           u' ' + Dec(Radius) + u' ' + Dec(Line) +
           Tail(DialogText.AITroopNames, AITroopListIndex(Group));
}

// Gives the complete block for one attack, from TYPE to the closing copy command with the slot
// number. Which lines appear depends on AttackType and Target, so the number of lines varies.
QStringList TUlvEditAIAttackObject::GetText(int32_t slot) const {
    const QString head = QStringLiteral("!SET_AI_ATTACK ");
    // Both lists are read first: a type or target outside them gives no lines at all.
    const QString typeName = ListAt(DialogText.AIAttackTypeNames, AttackType);
    const QString targetName = ListAt(DialogText.AIAttackTargetNames, Target);

    QStringList lines;
    lines << head + "TYPE " + Dec(CodeAt(AIAttackCodes, AttackType)) + " //" + typeName;
    lines << head + "TOTAL_AMOUNT " + Dec(TotalAmount);
    // The counter has a line only for an attack that happens once; for other types the field is
    // ignored.
    if (AttackType == uaaOnce)
        lines << head + "COUNTER " + Dec(Counter);
    // Taking everything replaces the amounts per group, so the block has either TAKEALL or the
    // TROUP_AMOUNT lines, not both.
    if (AttackType == uaaForeverTakeAll) {
        lines << head + "TAKEALL";
    } else {
        // In the order of the AI group list, not of the fields.
        const int32_t counts[AITroopCount] = {Melee, AntiHorse, Ranged, Mounted};
        for (int32_t group = 0; group < AITroopCount; ++group)
            lines << head + "TROUP_AMOUNT " + Dec(group) + u' ' + Dec(counts[group]) + " //" +
                         ListAt(DialogText.AITroopNames, group);
    }
    lines << head + "TARGET " + Dec(CodeAt(AIAttackTargetCodes, Target)) + " //" + targetName;
    // The position is written just for a custom target; with another target X and Y have no effect
    // on the block.
    if (Target == uaatCustomXY)
        lines << head + "POSITION " + Dec(X) + u' ' + Dec(Y);
    // Has to come last: it closes the block that the lines above fill.
    lines << "!COPY_AI_ATTACK " + Dec(slot);
    return lines;
}

} // namespace ulv
