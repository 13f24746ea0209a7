/*
 * Works on a parameter object of any layout through std::visit, so callers need not know which one
 * the variant holds. The command, mode and script line are plain reads. ConfirmUnchanged instead
 * rewrites the object in place: it asks VariantList which list a control shows for the command,
 * then CodeOfRow or ColourRemapOfRow for the value behind the chosen row.
 */
#include "editing/DialogRequest.h"

#include "editing/DialogVariants.h"

#include <stdexcept>
#include <type_traits>

namespace ulv {

TUlvObjectType CommandOf(const TParameterObject& object) {
    return std::visit([](const TUlvBaseObject& o) { return o.Command; }, object);
}

TUlvObjectMode ModeOf(const TParameterObject& object) {
    return std::visit([](const TUlvBaseObject& o) { return o.Mode; }, object);
}

QString CommandLineOf(const TParameterObject& object) {
    return std::visit(
        [](const auto& o) -> QString {
            using T = std::decay_t<decltype(o)>;
            // The test is made at compile time, so these three layouts need no GetText that
            // converts to QString.
            if constexpr (std::is_same_v<T, TUlvEditAIAttackObject> ||
                          std::is_same_v<T, TUlvEditBuildingObject> ||
                          std::is_same_v<T, TUlvEditColorObject>)
                throw std::logic_error("this parameter object has no one-line text");
            else
                return o.GetText();
        },
        object);
}

namespace {

using F = TUlvDialogForm;

// The row turned into its stored value when the control has a list for the command.
void Store(int32_t& value, F form, const char* control, int32_t command) {
    // A control without a list for this command holds no row, so its value stays as it is.
    const TListVariant variant = VariantList(form, QString::fromLatin1(control), command);
    if (variant.List != TNameList::None)
        value = CodeOfRow(variant.Codes, value);
}

} // namespace

// Run this once per request: rows are overwritten by their codes, and a second run would take a
// code for a row.
void ConfirmUnchanged(TDialogRequest& request) {
    std::visit(
        [&request](auto& o) {
            using T = std::decay_t<decltype(o)>;
            const int32_t c = o.Command;
            if constexpr (std::is_same_v<T, TUlvEditXYDropDownObject>) {
                Store(o.Item, F::XYDropDown, "cbType", c);
            } else if constexpr (std::is_same_v<T, TUlvEditBuildingObject>) {
                Store(o.Item, F::Building, "cbType", c);
            } else if constexpr (std::is_same_v<T, TUlvEditDropDownObject>) {
                const TListVariant variant = VariantList(F::DropDown, u"cbType", c);
                const bool customKept = o.Item == uvcUnknown;
                // Remaps are handled ahead of Store because CodeOfRow throws for them; a kept
                // custom colour leaves Text alone.
                if (variant.Codes == TCodeTable::ColourRemap) {
                    if (!customKept)
                        o.Text = ColourRemapOfRow(o.Item);
                } else if (variant.Codes == TCodeTable::ColourPalette && customKept) {
                    // uvcUnknown is no row to look up, so the number is read back from Text; toInt
                    // gives 0 when Text is no number.
                    o.Item = o.Text.toInt();
                } else {
                    Store(o.Item, F::DropDown, "cbType", c);
                }
            } else if constexpr (std::is_same_v<T, TUlvEditNumDropDownObject>) {
                Store(o.Item, F::NumDropDown, "cbItem", c);
            } else if constexpr (std::is_same_v<T, TUlvEditColorObject>) {
                if (o.ColorIndex != uvcUnknown)
                    o.Remap = ColourRemapOfRow(o.ColorIndex);
            } else if constexpr (std::is_same_v<T, TUlvEditNumDropDownDropDownObject>) {
                Store(o.Condition, F::NumDropDownDropDown, "cbCondition", c);
                Store(o.Status, F::NumDropDownDropDown, "cbStatus", c);
            } else if constexpr (std::is_same_v<T, TUlvEditTroopObject>) {
                Store(o.TroopType, F::Troop, "cbTroupType", c);
                // X alone decides: MoveToX -1 with MoveToY 40 becomes -1 and -1.
                if (!request.ShowExtra || o.MoveToX == -1)
                    o.MoveToX = o.MoveToY = -1;
                if (!request.ShowExtra || o.AttackToX == -1)
                    o.AttackToX = o.AttackToY = -1;
                if (!request.ShowExtra)
                    o.FullCondition = false;
            } else if constexpr (std::is_same_v<T, TUlvEditAIDefenceObject>) {
                Store(o.Group, F::AIDefence, "cbGroup", c);
                Store(o.Line, F::AIDefence, "cbLine", c);
            } else if constexpr (std::is_same_v<T, TUlvEditAIAttackObject>) {
                Store(o.AttackType, F::AIAttack, "cbAttackType", c);
                Store(o.Target, F::AIAttack, "cbTarget", c);
            }
        },
        request.Object);
}

} // namespace ulv
