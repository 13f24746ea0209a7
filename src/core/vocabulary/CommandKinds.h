#pragma once

// The facts about each command kind (TUlvObjectType) in one row: how the tree edits an item of
// the kind, whether it is a single setting, whether it has a place and markers on the map, which
// code table its item codes come from, and the AI value it sets. The command table of
// DialogText holds the kind's texts; this table holds what never depends on the language.
//
// Behaviour per kind (the text an item shows, the line it writes) stays in its own layer; what
// it needs to know about a kind it reads here.

#include "i18n/Strings.h"
#include "vocabulary/Types.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace ulv {

// The dialog forms that take variants.
enum class TUlvDialogForm : uint8_t {
    XY,
    XYDropDown,
    Building,
    DropDown,
    NumDropDownDropDown,
    Num,
    NumDropDown,
    XYNum,
    XYDir,
    Color,
    Troop,
    AIDefence,
    AIAttack,
};

// What an edit of an item of a kind does.
enum class TItemEditAction : uint8_t {
    None,    // nothing: categories (kind 0) and the kinds without a dialog
    Dialog,  // the dialog of the kind on the tree path
    Toggle,  // flips a yes/no value in place
    MapFile, // the map-file form
};

// Which value a toggle flips.
enum class TToggle : uint8_t {
    None,
    Alliance,    // an alliance entry's AllianceType, 0 <-> 1
    Flag,        // the object's Flag
    MissionType, // the mission type within its pair (single player or multiplayer)
};

// Whether objects of the kind lie on a tile of the map.
enum class TPositional : uint8_t {
    No,
    Yes,
    IfCustomTarget, // only when the AI attack's target is the custom position
};

// What an object of the kind is on the map: its name in the selection label, its selection
// outline and the display filter that hides it. None: a plain highlight, no filter of its own.
enum class TMapShape : uint8_t {
    None,
    Road,
    Ploughfield,
    WineField,
    House,
};

// The code table that an item code of the kind is looked up in (ListIndexOfCode).
enum class TItemCodes : uint8_t {
    None,
    Units,
    Animals,
    Buildings,
};

// A single AI value: the title and picture of its tree node and the word after
// "!SET_AI_CHARACTER" that the writer puts out (null: the writer has a line of its own).
struct TAIValue {
    TRs Title;
    int32_t Image;
    const char* Word;
};

struct TCommandKind {
    TUlvObjectType Kind = uvoNull;
    // The dialog the tree opens for an item; nothing: none.
    std::optional<TUlvDialogForm> TreeForm = std::nullopt;
    TItemEditAction EditAction = TItemEditAction::None;
    TToggle Toggle = TToggle::None;
    bool KeepsComment = false; // the item text ends in " // " and the comment
    bool IsSetting = false;    // a single setting: edited in place, never moved or copied
    bool Centrable = false;    // the tree offers "Center Screen on"
    bool HasMarkers = false;   // objects own map markers
    TPositional Positional = TPositional::No;
    TMapShape MapShape = TMapShape::None;
    TItemCodes ItemCodes = TItemCodes::None;
    std::optional<TAIValue> AIValue = std::nullopt;
};

// One row per kind, in the order of TUlvObjectType. Read it through CommandKind.
extern const std::array<TCommandKind, ObjectTypeCount> CommandKindRows;

// The row of a kind; a kind outside the table gets the row of uvoNull. Inline: the map asks
// it for every object on each rebuild.
inline const TCommandKind& CommandKind(int32_t kind) {
    if (kind < 0 || kind >= ObjectTypeCount)
        return CommandKindRows[uvoNull];
    return CommandKindRows[static_cast<std::size_t>(kind)];
}

} // namespace ulv
