/*
 * Turns script codes back into list positions, and palette indexes, remaps and players into colour
 * rows, by searching constant tables. No state is kept, so the calls may come in any order.
 * ListIndexOfCode first asks CommandKind which table a kind uses, then hands over to the lookup of
 * that table. The default palette index and remap of a player both go through
 * DefaultTeamColourRow, so they come from the same row.
 */
#include "vocabulary/Codes.h"

#include "vocabulary/CommandKinds.h"

namespace ulv {

namespace {

template <std::size_t N> int32_t LastPositionOf(const std::array<int32_t, N>& codes, int32_t code) {
    int32_t result = NoPosition;
    for (std::size_t pos = 0; pos < N; ++pos) {
        // The scan does not stop at a match, so a repeated code gives its last position.
        // UnitListIndex(9) matches at position 1 only and returns 1.
        if (codes[pos] == code)
            result = static_cast<int32_t>(pos);
    }
    return result;
}

constexpr std::array<int32_t, 9> DefaultColourRows = {uvcRed,    uvcLightBlue, uvcLimeGreen,
                                                      uvcPurple, uvcYellow,    uvcGreyBrown,
                                                      uvcBlack,  uvcBlack,     uvcBlack};

} // namespace

void ThrowListRangeError(int32_t pos, std::size_t size) {
    // The size is made signed before 1 is taken off, so an empty list reports -1 as its upper end
    // and not a huge wrapped number.
    throw TUlvError(TFailureKind::InvalidInteger,
                    QStringLiteral("List position %1 is outside 0 to %2")
                        .arg(pos)
                        .arg(static_cast<qlonglong>(size) - 1));
}

int32_t BuildingListIndex(int32_t code) {
    return LastPositionOf(BuildingCodes, code);
}
int32_t UnitListIndex(int32_t code) {
    return LastPositionOf(UnitCodes, code);
}
int32_t AnimalListIndex(int32_t code) {
    return LastPositionOf(AnimalCodes, code);
}
int32_t WareListIndex(int32_t code) {
    return LastPositionOf(WareCodes, code);
}
int32_t GoalListIndex(int32_t code) {
    return LastPositionOf(GoalCodes, code);
}
int32_t WeaponListIndex(int32_t code) {
    return LastPositionOf(WeaponCodes, code);
}
int32_t TroopListIndex(int32_t code) {
    return LastPositionOf(TroopCodes, code);
}

int32_t AllyListIndex(int32_t code) {
    return LastPositionOf(AllyCodes, code);
}
int32_t AITroopListIndex(int32_t code) {
    return LastPositionOf(AITroopCodes, code);
}

int32_t ListIndexOfCode(int32_t code, int32_t kind) {
    // A kind outside the table gets the row of uvoNull, whose ItemCodes is None, and so ends at
    // NoPosition.
    switch (CommandKind(kind).ItemCodes) {
    case TItemCodes::Units:
        return UnitListIndex(code);
    case TItemCodes::Animals:
        return AnimalListIndex(code);
    case TItemCodes::Buildings:
        return BuildingListIndex(code);
    case TItemCodes::None:
        break;
    }
    return NoPosition;
}

int32_t ColourIndexOfPalette(int32_t paletteIndex) {
    // Unlike NoPosition, this fallback is itself a row of ColourCodes, the custom colour, so the
    // result can be used as an index without a check.
    int32_t result = uvcUnknown;
    for (int32_t row = 0; row < ColorCount; ++row) {
        if (ColourCodes[static_cast<std::size_t>(row)].PaletteIndex == paletteIndex)
            result = row;
    }
    return result;
}

int32_t ColourIndexOfRemap(const QString& remap) {
    int32_t result = uvcUnknown;
    for (int32_t row = 0; row < ColorCount; ++row) {
        if (remap == QLatin1String(ColourCodes[static_cast<std::size_t>(row)].Remap))
            result = row;
    }
    return result;
}

int32_t DefaultTeamColourRow(int32_t player) {
    if (player < 0 || static_cast<std::size_t>(player) >= DefaultColourRows.size())
        return uvcRed;
    return DefaultColourRows[static_cast<std::size_t>(player)];
}

int32_t DefaultTeamPaletteIndex(int32_t player) {
    // Player 1 has row 21 and so palette index 36; player 6 has row 59 and so palette index 3.
    return ColourCodes[static_cast<std::size_t>(DefaultTeamColourRow(player))].PaletteIndex;
}

QString DefaultTeamRemap(int32_t player) {
    return QString::fromLatin1(
        ColourCodes[static_cast<std::size_t>(DefaultTeamColourRow(player))].Remap);
}

} // namespace ulv
