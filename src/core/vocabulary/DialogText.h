#pragma once

// The command vocabulary: the command table (one row per command index), the
// name lists of the game's things in display order, and the team colour table,
// all in the running language.
//
// DialogText is the one process-wide instance. It starts empty (every text
// empty, every number 0); the start-up sequence calls SetLanguage once, which
// loads the language's catalog and fills everything through LoadTexts. Tests
// and tools call DialogText.LoadTexts() (English unless a catalog was loaded).
//
// Read positions that come from data through ListAt (ListAccess.h), never with [].

#include "i18n/WrittenText.h"
#include "vocabulary/ListAccess.h"
#include "vocabulary/Types.h"

#include <QString>

#include <array>
#include <cstdint>

namespace ulv {

// One row of the command table.
struct TUlvObjectInfo {
    QString Name;    // display title (dialog captions, palette hints, tree texts)
    QString Keyword; // script keyword without "!"; two words for the AI character rows
    TUlvDlgLayout Layout = ulvEditXY;
    QString Description; // help text of the edit dialog
    int32_t ParamCount = 0;
};

// One team colour.
struct TUlvColorInfo {
    QString Name;
    int32_t PaletteIndex = 0; // minimap colour, as "!SET_MAP_COLOR" carries it
    QString Remap;            // eight palette indexes, as "!SET_NEW_REMAP" carries them
};

class TUlvDialogTextObject {
  public:
    std::array<TUlvObjectInfo, ObjectTypeCount> ObjectInfo;
    std::array<QString, BuildingCount> BuildingNames;
    std::array<QString, AIAttackTargetCount> AIAttackTargetNames;
    std::array<QString, AIAttackTypeCount> AIAttackTypeNames;
    std::array<QString, AILineCount> AILineNames;
    std::array<QString, AITroopCount> AITroopNames;
    std::array<QString, TroopCount> TroopNames;
    std::array<QString, GoalStatusCount> GoalStatusNames;
    std::array<QString, GoalCount> GoalNames;
    std::array<QString, AnimalCount> AnimalNames;
    std::array<QString, AllyCount> AllyNames;
    std::array<QString, WeaponCount> WeaponNames;
    std::array<QString, WareCount> WareNames;
    std::array<QString, UnitCount> UnitNames;
    std::array<TUlvColorInfo, ColorCount> ColorInfo;
    std::array<QString, MissionTypeCount> MissionTypeNames;

    // Loads the catalog of the language (only an offered code is used; lang/
    // below the current directory first, then beside the program; a missing or
    // unusable catalog leaves the texts as they are), then calls LoadTexts.
    void SetLanguage(const QString& code);

    // Fills every row and list from the current translatable texts, replacing
    // what they held. Row uvoSetMap is left as it is: it has no table entry.
    void LoadTexts();
};

extern TUlvDialogTextObject DialogText;

// The name lists whose names the writer writes as a line's comment.
enum class TWrittenNames {
    Buildings,
    Units,
    Wares,
    Weapons,
    GoalStatus,
    Goals,
    AITroops,
    AIAttackTypes,
    AIAttackTargets,
    Colours
};

// How the name at a list position is written, in any language (i18n/WrittenText.h): the text
// of DialogText's list at that position. Empty for a position outside the list.
TWrittenText WrittenName(TWrittenNames list, int32_t position);

} // namespace ulv
