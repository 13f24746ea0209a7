#include "editing/TreeEdit.h"

#include "base/Failure.h"
#include "vocabulary/Codes.h"
#include "vocabulary/CommandKinds.h"
#include "vocabulary/DialogText.h"

#include <cstddef>
#include <span>
#include <type_traits>
#include <variant>

namespace ulv {

namespace {

using F = TUlvDialogForm;

template <class T> T Edited(int32_t kind) {
    T object(static_cast<TUlvObjectType>(kind));
    object.SetMode(uvmEdit);
    return object;
}

// The list position of a code the dialog returned.
int32_t PositionOf(int32_t position, int32_t code) {
    if (position == NoPosition)
        throw TUlvError(TFailureKind::InvalidInteger,
                        QStringLiteral("Code %1 has no list position").arg(code));
    return position;
}

const TUlvColorInfo& ColourRow(int32_t row) {
    return ListAt(DialogText.ColorInfo, row);
}

} // namespace

std::optional<TUlvDialogForm> TreeEditForm(int32_t kind) {
    return CommandKind(kind).TreeForm;
}

namespace {

using M = TGenericMissionObject;

// One dialog field of a layout: how the object fills it, and how its value goes back into the
// object after OK. A way back may refuse (a code without a list position); such fields come
// first in their layout, so that a refusal leaves the object as it was.
template <class O> struct TFieldBinding {
    void (*ToDialog)(const M& m, O& o);
    void (*ToObject)(const O& o, M& m);
};

// A dialog member that holds an object member as it is, both ways.
template <class O, auto DialogMember, auto ObjectMember> constexpr TFieldBinding<O> Same() {
    return {[](const M& m, O& o) { o.*DialogMember = m.*ObjectMember; },
            [](const O& o, M& m) { m.*ObjectMember = o.*DialogMember; }};
}

// A list position of the object shown as its code; the code comes back as its position.
template <class O, auto DialogMember, auto ObjectMember, int32_t (*Position)(int32_t)>
constexpr TFieldBinding<O> Listed() {
    return {[](const M& m, O& o) { o.*DialogMember = m.*ObjectMember; },
            [](const O& o, M& m) {
                m.*ObjectMember = PositionOf(Position(o.*DialogMember), o.*DialogMember);
            }};
}

int32_t ListPositionOfKind(const M& m, int32_t code) {
    return PositionOf(ListIndexOfCode(code, m.Kind), code);
}

constexpr int32_t AnyKind = -1;

// The binding of a layout for one kind (or for every kind of the form that has none of its own).
template <class O> struct TLayoutBinding {
    int32_t Only;
    std::span<const TFieldBinding<O>> Fields;
    bool AllowDefault = false;
    bool ShowExtra = false;
    int32_t FirstPlayer = 0;
};

// ---- XY -----------------------------------------------------------------------------------------
using TXY = TUlvEditXYObject;
constexpr TFieldBinding<TXY> XYFields[] = {Same<TXY, &TXY::X, &M::X>(),
                                           Same<TXY, &TXY::Y, &M::Y>()};
// A message: its number and delay.
constexpr TFieldBinding<TXY> MessageFields[] = {Same<TXY, &TXY::X, &M::MessageNumber>(),
                                                Same<TXY, &TXY::Y, &M::MessageDelay>()};
// A defence formation: its rows and men, which may be "Default".
constexpr TFieldBinding<TXY> FormationFields[] = {Same<TXY, &TXY::X, &M::Rows>(),
                                                  Same<TXY, &TXY::Y, &M::Amount>()};
constexpr TLayoutBinding<TXY> XYLayouts[] = {
    {uvoSendMessage, MessageFields},
    {uvoDefenceFormation, FormationFields, true},
    {AnyKind, XYFields},
};

// ---- Building -----------------------------------------------------------------------------------
using TBuilding = TUlvEditBuildingObject;
constexpr TFieldBinding<TBuilding> BuildingFields[] = {
    Listed<TBuilding, &TBuilding::Item, &M::BuildingType, &BuildingListIndex>(),
    Same<TBuilding, &TBuilding::X, &M::X>(),
    Same<TBuilding, &TBuilding::Y, &M::Y>(),
    Same<TBuilding, &TBuilding::Damage, &M::Damage>(),
};
constexpr TLayoutBinding<TBuilding> BuildingLayouts[] = {{AnyKind, BuildingFields}};

// ---- XYDropDown: a citizen or an animal ---------------------------------------------------------
using TXYDropDown = TUlvEditXYDropDownObject;
template <auto ObjectMember> constexpr TFieldBinding<TXYDropDown> KindListed() {
    return {[](const M& m, TXYDropDown& o) { o.Item = m.*ObjectMember; },
            [](const TXYDropDown& o, M& m) { m.*ObjectMember = ListPositionOfKind(m, o.Item); }};
}
constexpr TFieldBinding<TXYDropDown> UnitFields[] = {
    KindListed<&M::UnitType>(),
    Same<TXYDropDown, &TXYDropDown::X, &M::X>(),
    Same<TXYDropDown, &TXYDropDown::Y, &M::Y>(),
};
constexpr TFieldBinding<TXYDropDown> AnimalFields[] = {
    KindListed<&M::AnimalType>(),
    Same<TXYDropDown, &TXYDropDown::X, &M::X>(),
    Same<TXYDropDown, &TXYDropDown::Y, &M::Y>(),
};
constexpr TLayoutBinding<TXYDropDown> XYDropDownLayouts[] = {
    {uvoAnimals, AnimalFields},
    {AnyKind, UnitFields},
};

// ---- DropDown: a unit at the storehouse, or a house ---------------------------------------------
using TDropDown = TUlvEditDropDownObject;
constexpr TFieldBinding<TDropDown> StoreUnitFields[] = {
    {[](const M& m, TDropDown& o) { o.Item = m.UnitType; },
     [](const TDropDown& o, M& m) { m.UnitType = ListPositionOfKind(m, o.Item); }}};
constexpr TFieldBinding<TDropDown> HouseFields[] = {
    Listed<TDropDown, &TDropDown::Item, &M::BuildingType, &BuildingListIndex>()};
constexpr TLayoutBinding<TDropDown> DropDownLayouts[] = {
    {uvoUnitByStoreHouse, StoreUnitFields},
    {AnyKind, HouseFields},
};

// ---- NumDropDown: wares, weapons, or the minimap colour -----------------------------------------
using TNumDropDown = TUlvEditNumDropDownObject;
constexpr TFieldBinding<TNumDropDown> WareFields[] = {
    Listed<TNumDropDown, &TNumDropDown::Item, &M::WareType, &WareListIndex>(),
    Same<TNumDropDown, &TNumDropDown::Num, &M::Amount>(),
};
constexpr TFieldBinding<TNumDropDown> WeaponFields[] = {
    Listed<TNumDropDown, &TNumDropDown::Item, &M::WeaponType, &WeaponListIndex>(),
    Same<TNumDropDown, &TNumDropDown::Num, &M::Amount>(),
};
// The colour row, and beside it its palette index (a custom colour's own one); the palette
// index that comes back is kept as the custom one.
constexpr TFieldBinding<TNumDropDown> MiniMapColourFields[] = {
    Same<TNumDropDown, &TNumDropDown::Item, &M::ColorIndex>(),
    {[](const M& m, TNumDropDown& o) {
         o.Num =
             m.ColorIndex == uvcUnknown ? m.CustomPalette : ColourRow(m.ColorIndex).PaletteIndex;
     },
     [](const TNumDropDown& o, M& m) { m.CustomPalette = o.Num; }},
};
constexpr TLayoutBinding<TNumDropDown> NumDropDownLayouts[] = {
    {uvoMiniMapColor, MiniMapColourFields},
    {uvoWeapon, WeaponFields},
    {AnyKind, WareFields},
};

// ---- NumDropDownDropDown: a goal; the dialog counts players from 1 ------------------------------
using TGoal = TUlvEditNumDropDownDropDownObject;
constexpr TFieldBinding<TGoal> GoalFields[] = {
    Listed<TGoal, &TGoal::Condition, &M::GoalType, &GoalListIndex>(),
    Same<TGoal, &TGoal::Status, &M::GoalStatus>(),
    {[](const M& m, TGoal& o) { o.Player = m.Player + 1; },
     [](const TGoal& o, M& m) { m.Player = o.Player - 1; }},
};
constexpr TLayoutBinding<TGoal> GoalLayouts[] = {{AnyKind, GoalFields, false, false, 1}};

// ---- XYNum: a clear-up --------------------------------------------------------------------------
using TXYNum = TUlvEditXYNumObject;
constexpr TFieldBinding<TXYNum> XYNumFields[] = {
    Same<TXYNum, &TXYNum::X, &M::X>(),
    Same<TXYNum, &TXYNum::Y, &M::Y>(),
    Same<TXYNum, &TXYNum::Radius, &M::Radius>(),
};
constexpr TLayoutBinding<TXYNum> XYNumLayouts[] = {{AnyKind, XYNumFields}};

// ---- Num: an AI value, which may be "Default" ---------------------------------------------------
using TNum = TUlvEditNumObject;
constexpr TFieldBinding<TNum> NumFields[] = {Same<TNum, &TNum::Num, &M::Amount>()};
constexpr TLayoutBinding<TNum> NumLayouts[] = {{AnyKind, NumFields, true}};

// ---- Troop: a troop group with its targets ------------------------------------------------------
using TTroop = TUlvEditTroopObject;
constexpr TFieldBinding<TTroop> TroopFields[] = {
    Listed<TTroop, &TTroop::TroopType, &M::TroopType, &TroopListIndex>(),
    Same<TTroop, &TTroop::X, &M::X>(),
    Same<TTroop, &TTroop::Y, &M::Y>(),
    Same<TTroop, &TTroop::Direction, &M::Direction>(),
    Same<TTroop, &TTroop::Rows, &M::Rows>(),
    Same<TTroop, &TTroop::Men, &M::Amount>(),
    Same<TTroop, &TTroop::MoveToX, &M::MoveX>(),
    Same<TTroop, &TTroop::MoveToY, &M::MoveY>(),
    Same<TTroop, &TTroop::AttackToX, &M::AttackX>(),
    Same<TTroop, &TTroop::AttackToY, &M::AttackY>(),
    Same<TTroop, &TTroop::FullCondition, &M::FullCondition>(),
    Same<TTroop, &TTroop::DirectionAfterMove, &M::DirectionAfterMove>(),
};
constexpr TLayoutBinding<TTroop> TroopLayouts[] = {{AnyKind, TroopFields, false, true}};

// ---- AIDefence ----------------------------------------------------------------------------------
using TAIDefence = TUlvEditAIDefenceObject;
constexpr TFieldBinding<TAIDefence> AIDefenceFields[] = {
    Listed<TAIDefence, &TAIDefence::Group, &M::AIGroupType, &AITroopListIndex>(),
    Same<TAIDefence, &TAIDefence::X, &M::X>(),
    Same<TAIDefence, &TAIDefence::Y, &M::Y>(),
    Same<TAIDefence, &TAIDefence::Direction, &M::Direction>(),
    Same<TAIDefence, &TAIDefence::Radius, &M::Radius>(),
    Same<TAIDefence, &TAIDefence::Line, &M::AILine>(),
};
constexpr TLayoutBinding<TAIDefence> AIDefenceLayouts[] = {{AnyKind, AIDefenceFields}};

// ---- Color: the team colour row, and beside it its remap (a custom colour's own one) ------------
using TColour = TUlvEditColorObject;
constexpr TFieldBinding<TColour> ColourFields[] = {
    Same<TColour, &TColour::ColorIndex, &M::ColorIndex>(),
    {[](const M& m, TColour& o) {
         o.Remap = m.ColorIndex == uvcUnknown ? m.CustomRemap : ColourRow(m.ColorIndex).Remap;
     },
     [](const TColour& o, M& m) { m.CustomRemap = o.Remap; }},
};
constexpr TLayoutBinding<TColour> ColourLayouts[] = {{AnyKind, ColourFields}};

// ---- AIAttack: types and targets are their own codes --------------------------------------------
using TAIAttack = TUlvEditAIAttackObject;
template <auto DialogMember, std::size_t Troop> constexpr TFieldBinding<TAIAttack> TroopAmount() {
    return {[](const M& m, TAIAttack& o) { o.*DialogMember = m.TroopAmounts[Troop]; },
            [](const TAIAttack& o, M& m) { m.TroopAmounts[Troop] = o.*DialogMember; }};
}
constexpr TFieldBinding<TAIAttack> AIAttackFields[] = {
    Same<TAIAttack, &TAIAttack::AttackType, &M::AttackType>(),
    Same<TAIAttack, &TAIAttack::X, &M::X>(),
    Same<TAIAttack, &TAIAttack::Y, &M::Y>(),
    Same<TAIAttack, &TAIAttack::Target, &M::AttackTarget>(),
    Same<TAIAttack, &TAIAttack::TotalAmount, &M::Amount>(),
    Same<TAIAttack, &TAIAttack::Counter, &M::AttackCounter>(),
    TroopAmount<&TAIAttack::Melee, uatNormal>(),
    TroopAmount<&TAIAttack::AntiHorse, uatLancePikeMen>(),
    TroopAmount<&TAIAttack::Ranged, uatRanged>(),
    TroopAmount<&TAIAttack::Mounted, uatMounted>(),
};
constexpr TLayoutBinding<TAIAttack> AIAttackLayouts[] = {{AnyKind, AIAttackFields}};

// The bindings of each dialog object type; a type without any (a move order) has no tree item.
template <class O> std::span<const TLayoutBinding<O>> Layouts() {
    return {};
}
template <> std::span<const TLayoutBinding<TXY>> Layouts() {
    return XYLayouts;
}
template <> std::span<const TLayoutBinding<TBuilding>> Layouts() {
    return BuildingLayouts;
}
template <> std::span<const TLayoutBinding<TXYDropDown>> Layouts() {
    return XYDropDownLayouts;
}
template <> std::span<const TLayoutBinding<TDropDown>> Layouts() {
    return DropDownLayouts;
}
template <> std::span<const TLayoutBinding<TNumDropDown>> Layouts() {
    return NumDropDownLayouts;
}
template <> std::span<const TLayoutBinding<TGoal>> Layouts() {
    return GoalLayouts;
}
template <> std::span<const TLayoutBinding<TXYNum>> Layouts() {
    return XYNumLayouts;
}
template <> std::span<const TLayoutBinding<TNum>> Layouts() {
    return NumLayouts;
}
template <> std::span<const TLayoutBinding<TTroop>> Layouts() {
    return TroopLayouts;
}
template <> std::span<const TLayoutBinding<TAIDefence>> Layouts() {
    return AIDefenceLayouts;
}
template <> std::span<const TLayoutBinding<TColour>> Layouts() {
    return ColourLayouts;
}
template <> std::span<const TLayoutBinding<TAIAttack>> Layouts() {
    return AIAttackLayouts;
}

// The binding of the layout for the kind: its own, else the form's general one.
template <class O> const TLayoutBinding<O>* BindingFor(int32_t kind) {
    for (const TLayoutBinding<O>& layout : Layouts<O>()) {
        if (layout.Only == kind || layout.Only == AnyKind)
            return &layout;
    }
    return nullptr;
}

template <class O> std::optional<TDialogRequest> Request(const M& m) {
    const TLayoutBinding<O>* layout = BindingFor<O>(m.Kind);
    if (layout == nullptr)
        return std::nullopt;
    auto o = Edited<O>(m.Kind);
    for (const TFieldBinding<O>& field : layout->Fields)
        field.ToDialog(m, o);
    TDialogRequest request;
    request.Object = o;
    request.AllowDefault = layout->AllowDefault;
    request.ShowExtra = layout->ShowExtra;
    request.FirstPlayer = layout->FirstPlayer;
    return request;
}

} // namespace

std::optional<TDialogRequest> TreeDialogRequest(const TGenericMissionObject& m) {
    const std::optional<TUlvDialogForm> form = TreeEditForm(m.Kind);
    if (!form)
        return std::nullopt;
    switch (*form) {
    case F::XY:
        return Request<TXY>(m);
    case F::Building:
        return Request<TBuilding>(m);
    case F::XYDropDown:
        return Request<TXYDropDown>(m);
    case F::DropDown:
        return Request<TDropDown>(m);
    case F::NumDropDown:
        return Request<TNumDropDown>(m);
    case F::NumDropDownDropDown:
        return Request<TGoal>(m);
    case F::XYNum:
        return Request<TXYNum>(m);
    case F::Num:
        return Request<TNum>(m);
    case F::Troop:
        return Request<TTroop>(m);
    case F::AIDefence:
        return Request<TAIDefence>(m);
    case F::Color:
        return Request<TColour>(m);
    case F::AIAttack:
        return Request<TAIAttack>(m);
    case F::XYDir:
        // A move order has no tree item of its own.
        break;
    }
    return std::nullopt;
}

void StoreTreeDialog(const TDialogRequest& request, TGenericMissionObject& m) {
    std::visit(
        [&m](const auto& o) {
            using T = std::decay_t<decltype(o)>;
            if (const TLayoutBinding<T>* layout = BindingFor<T>(m.Kind)) {
                for (const TFieldBinding<T>& field : layout->Fields)
                    field.ToObject(o, m);
            }
        },
        request.Object);
    m.Edited = true;
}

bool EditTreeObject(TGenericMissionObject& object, TDialogRunner& dialogs) {
    std::optional<TDialogRequest> request = TreeDialogRequest(object);
    if (!request || !dialogs.RunDialog(*request))
        return false;
    StoreTreeDialog(*request, object);
    return true;
}

} // namespace ulv
