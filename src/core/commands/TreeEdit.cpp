/*
 * Edits a mission tree item through the dialog of its kind. The item's kind selects a form, the
 * item's values fill a parameter object, and after the dialog is accepted the object's values go
 * back into the item. Choices enter the dialog as list positions but come back as codes, so
 * storing translates them again. Storing also looks at the item's kind to choose the fields, so a
 * request must go back into an item of the kind it was made from.
 */
#include "commands/TreeEdit.h"

#include "base/Failure.h"
#include "vocabulary/Codes.h"
#include "vocabulary/CommandKinds.h"
#include "vocabulary/DialogText.h"

#include <type_traits>
#include <variant>

namespace ulv {

namespace {

using F = TUlvDialogForm;

// Makes the form's parameter object for the item's kind, already in edit mode.
template <class T> T Edited(int32_t kind) {
    T object(static_cast<TUlvObjectType>(kind));
    object.SetMode(uvmEdit);
    return object;
}

// The list position of a code the dialog returned.
int32_t PositionOf(int32_t position, int32_t code) {
    // Throwing a ladder kind lets a guard report the unknown code, and NoPosition never reaches
    // the item, where it would later serve as a list index.
    if (position == NoPosition)
        throw TUlvError(TFailureKind::InvalidInteger,
                        QStringLiteral("Code %1 has no list position").arg(code));
    return position;
}

// Callers handle uvcUnknown first: such a colour takes its values from the item, not from a table
// row.
const TUlvColorInfo& ColourRow(int32_t row) {
    return ListAt(DialogText.ColorInfo, row);
}

} // namespace

// Empty for a kind whose items have no dialog.
std::optional<TUlvDialogForm> TreeEditForm(int32_t kind) {
    return CommandKind(kind).TreeForm;
}

// Builds the request from the item without changing it. Several kinds share a form, so within a
// case the kind decides which fields feed it. StoreTreeDialog mirrors these choices, and a change
// to one needs the same change in the other.
std::optional<TDialogRequest> TreeDialogRequest(const TGenericMissionObject& m) {
    const std::optional<TUlvDialogForm> form = TreeEditForm(m.Kind);
    if (!form)
        return std::nullopt;
    TDialogRequest request;
    switch (*form) {
    case F::XY: {
        auto o = Edited<TUlvEditXYObject>(m.Kind);
        // The two number fields carry the message number and its delay here, not a map position.
        if (m.Kind == uvoSendMessage) {
            o.X = m.MessageNumber;
            o.Y = m.MessageDelay;
        } else if (m.Kind == uvoDefenceFormation) {
            // Here the pair stands for rows and amount.
            o.X = m.Rows;
            o.Y = m.Amount;
            request.AllowDefault = true;
        } else {
            o.X = m.X;
            o.Y = m.Y;
        }
        request.Object = o;
        break;
    }
    case F::Building: {
        auto o = Edited<TUlvEditBuildingObject>(m.Kind);
        o.X = m.X;
        o.Y = m.Y;
        o.Item = m.BuildingType;
        o.Damage = m.Damage;
        request.Object = o;
        break;
    }
    case F::XYDropDown: {
        auto o = Edited<TUlvEditXYDropDownObject>(m.Kind);
        o.X = m.X;
        o.Y = m.Y;
        // Animals and units share this form but keep their choice in separate fields.
        o.Item = m.Kind == uvoAnimals ? m.AnimalType : m.UnitType;
        request.Object = o;
        break;
    }
    case F::DropDown: {
        auto o = Edited<TUlvEditDropDownObject>(m.Kind);
        o.Item = m.Kind == uvoUnitByStoreHouse ? m.UnitType : m.BuildingType;
        request.Object = o;
        break;
    }
    case F::NumDropDown: {
        auto o = Edited<TUlvEditNumDropDownObject>(m.Kind);
        if (m.Kind == uvoMiniMapColor) {
            o.Item = m.ColorIndex;
            // An unknown colour shows the palette value kept in the item; a listed one shows the
            // value of its table row.
            o.Num =
                m.ColorIndex == uvcUnknown ? m.CustomPalette : ColourRow(m.ColorIndex).PaletteIndex;
        } else {
            o.Item = m.Kind == uvoWeapon ? m.WeaponType : m.WareType;
            o.Num = m.Amount;
        }
        request.Object = o;
        break;
    }
    case F::NumDropDownDropDown: {
        auto o = Edited<TUlvEditNumDropDownDropDownObject>(m.Kind);
        o.Condition = m.GoalType;
        o.Status = m.GoalStatus;
        // The dialog counts players from 1.
        o.Player = m.Player + 1;
        request.Object = o;
        // Matches the shift above: player 0 of the item appears as 1 and is stored as 0 again.
        request.FirstPlayer = 1;
        break;
    }
    case F::XYNum: {
        auto o = Edited<TUlvEditXYNumObject>(m.Kind);
        o.X = m.X;
        o.Y = m.Y;
        o.Radius = m.Radius;
        request.Object = o;
        break;
    }
    case F::Num: {
        auto o = Edited<TUlvEditNumObject>(m.Kind);
        o.Num = m.Amount;
        request.Object = o;
        request.AllowDefault = true;
        break;
    }
    case F::Troup: {
        auto o = Edited<TUlvEditTroupObject>(m.Kind);
        o.TroupType = m.TroopType;
        o.X = m.X;
        o.Y = m.Y;
        o.Direction = m.Direction;
        o.Rows = m.Rows;
        // The item's general amount serves as the number of men.
        o.Men = m.Amount;
        o.MoveToX = m.MoveX;
        o.MoveToY = m.MoveY;
        o.AttackToX = m.AttackX;
        o.AttackToY = m.AttackY;
        o.FullCondition = m.FullCondition;
        o.DirectionAfterMove = m.DirectionAfterMove;
        request.Object = o;
        request.ShowExtra = true;
        break;
    }
    case F::AIDefence: {
        auto o = Edited<TUlvEditAIDefenceObject>(m.Kind);
        o.X = m.X;
        o.Y = m.Y;
        o.Direction = m.Direction;
        o.Group = m.AIGroupType;
        o.Radius = m.Radius;
        o.Line = m.AILine;
        request.Object = o;
        break;
    }
    case F::Color: {
        auto o = Edited<TUlvEditColorObject>(m.Kind);
        o.ColorIndex = m.ColorIndex;
        // Chosen as for the minimap colour: the item's own remap for an unknown colour, the
        // table's for a listed one.
        o.Remap = m.ColorIndex == uvcUnknown ? m.CustomRemap : ColourRow(m.ColorIndex).Remap;
        request.Object = o;
        break;
    }
    case F::AIAttack: {
        auto o = Edited<TUlvEditAIAttackObject>(m.Kind);
        o.AttackType = m.AttackType;
        o.X = m.X;
        o.Y = m.Y;
        o.Target = m.AttackTarget;
        // The general amount field holds the attack's total, while the four group sizes lie in the
        // array indexed by troop group.
        o.TotalAmount = m.Amount;
        o.Counter = m.AttackCounter;
        o.Melee = m.TroopAmounts[uatNormal];
        o.AntiHorse = m.TroopAmounts[uatLancePikeMen];
        o.Ranged = m.TroopAmounts[uatRanged];
        o.Mounted = m.TroopAmounts[uatMounted];
        request.Object = o;
        break;
    }
    case F::XYDir:
        // A move order has no tree item of its own.
        return std::nullopt;
    }
    return request;
}

// Writes the dialog's values into the item. The type of the parameter object selects the branch at
// compile time, and the item's kind selects the fields where kinds share a form.
void StoreTreeDialog(const TDialogRequest& request, TGenericMissionObject& m) {
    std::visit(
        [&m](const auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, TUlvEditXYObject>) {
                if (m.Kind == uvoSendMessage) {
                    m.MessageNumber = o.X;
                    m.MessageDelay = o.Y;
                } else if (m.Kind == uvoDefenceFormation) {
                    m.Rows = o.X;
                    m.Amount = o.Y;
                } else {
                    m.X = o.X;
                    m.Y = o.Y;
                }
            } else if constexpr (std::is_same_v<T, TUlvEditBuildingObject>) {
                // The code is translated before the first assignment, so an unknown one throws
                // while the item is still unchanged. The other branches that translate a code keep
                // the same order.
                const int32_t building = PositionOf(BuildingListIndex(o.Item), o.Item);
                m.X = o.X;
                m.Y = o.Y;
                m.BuildingType = building;
                m.Damage = o.Damage;
            } else if constexpr (std::is_same_v<T, TUlvEditXYDropDownObject>) {
                // The kind tells ListIndexOfCode which list the code belongs to, and the same test
                // then picks the field to fill.
                const int32_t item = PositionOf(ListIndexOfCode(o.Item, m.Kind), o.Item);
                m.X = o.X;
                m.Y = o.Y;
                (m.Kind == uvoAnimals ? m.AnimalType : m.UnitType) = item;
            } else if constexpr (std::is_same_v<T, TUlvEditDropDownObject>) {
                if (m.Kind == uvoUnitByStoreHouse)
                    m.UnitType = PositionOf(ListIndexOfCode(o.Item, m.Kind), o.Item);
                else
                    m.BuildingType = PositionOf(BuildingListIndex(o.Item), o.Item);
            } else if constexpr (std::is_same_v<T, TUlvEditNumDropDownObject>) {
                // The colour index is stored as it comes, without translation. The palette value
                // is kept for a listed colour too, but TreeDialogRequest reads it back only for an
                // unknown one.
                if (m.Kind == uvoMiniMapColor) {
                    m.ColorIndex = o.Item;
                    m.CustomPalette = o.Num;
                } else if (m.Kind == uvoWeapon) {
                    // Translated ahead of the amount, so a bad code does not leave a new amount
                    // beside the old weapon.
                    m.WeaponType = PositionOf(WeaponListIndex(o.Item), o.Item);
                    m.Amount = o.Num;
                } else {
                    m.WareType = PositionOf(WareListIndex(o.Item), o.Item);
                    m.Amount = o.Num;
                }
            } else if constexpr (std::is_same_v<T, TUlvEditNumDropDownDropDownObject>) {
                // The condition is a code and needs translating; the status is stored unchanged.
                m.GoalType = PositionOf(GoalListIndex(o.Condition), o.Condition);
                m.GoalStatus = o.Status;
                // Back from the dialog's count from 1 to the item's count from 0.
                m.Player = o.Player - 1;
            } else if constexpr (std::is_same_v<T, TUlvEditXYNumObject>) {
                m.X = o.X;
                m.Y = o.Y;
                m.Radius = o.Radius;
            } else if constexpr (std::is_same_v<T, TUlvEditNumObject>) {
                m.Amount = o.Num;
            } else if constexpr (std::is_same_v<T, TUlvEditTroupObject>) {
                // This lookup has to stay first: with eleven more fields behind it, a later throw
                // would leave the troop half changed.
                m.TroopType = PositionOf(TroupListIndex(o.TroupType), o.TroupType);
                m.X = o.X;
                m.Y = o.Y;
                m.Direction = o.Direction;
                m.Rows = o.Rows;
                m.Amount = o.Men;
                m.MoveX = o.MoveToX;
                m.MoveY = o.MoveToY;
                m.AttackX = o.AttackToX;
                m.AttackY = o.AttackToY;
                m.FullCondition = o.FullCondition;
                m.DirectionAfterMove = o.DirectionAfterMove;
            } else if constexpr (std::is_same_v<T, TUlvEditAIDefenceObject>) {
                // Only the group is a code here; the remaining values are copied as they are.
                m.AIGroupType = PositionOf(AITroupListIndex(o.Group), o.Group);
                m.X = o.X;
                m.Y = o.Y;
                m.Direction = o.Direction;
                m.Radius = o.Radius;
                m.AILine = o.Line;
            } else if constexpr (std::is_same_v<T, TUlvEditColorObject>) {
                m.ColorIndex = o.ColorIndex;
                // Stored for a listed colour as well, though the next dialog then takes the remap
                // from the table.
                m.CustomRemap = o.Remap;
            } else if constexpr (std::is_same_v<T, TUlvEditAIAttackObject>) {
                // Types and targets are their own codes.
                m.AttackType = o.AttackType;
                m.X = o.X;
                m.Y = o.Y;
                m.AttackTarget = o.Target;
                m.Amount = o.TotalAmount;
                m.AttackCounter = o.Counter;
                m.TroopAmounts[uatNormal] = o.Melee;
                m.TroopAmounts[uatLancePikeMen] = o.AntiHorse;
                m.TroopAmounts[uatRanged] = o.Ranged;
                m.TroopAmounts[uatMounted] = o.Mounted;
            }
        },
        request.Object);
    // Reached only when nothing above threw. The flag is set even if the accepted values equal the
    // old ones.
    m.Edited = true;
}

// Returns true once the item has been updated. Without a dialog for the kind, or when the dialog
// is not accepted, it returns false and the item stays as it was. A code without a list position
// leaves as an exception.
bool EditTreeObject(TGenericMissionObject& object, TDialogRunner& dialogs) {
    std::optional<TDialogRequest> request = TreeDialogRequest(object);
    // The order matters: an empty request must not be dereferenced. The dialog works on this same
    // request, which is then stored.
    if (!request || !dialogs.RunDialog(*request))
        return false;
    StoreTreeDialog(*request, object);
    return true;
}

} // namespace ulv
