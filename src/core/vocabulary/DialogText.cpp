/*
 * Supplies the display texts of the editor in two ways. TUlvDialogTextObject keeps lists of
 * finished strings: SetLanguage loads a catalogue, then LoadTexts resolves each text id through Rs
 * and stores the result by kind or by list position. WrittenName works without those lists and
 * builds a TWrittenText from the same constant id tables. Because both ways share the tables, a
 * position means the same thing in each. The positions are also those of the code tables, so the
 * order of a text table may only change together with its code table.
 */
#include "vocabulary/DialogText.h"

#include "i18n/Language.h"
#include "i18n/Strings.h"
#include "vocabulary/Codes.h"

#include <iterator>
#include <optional>

namespace ulv {

// The one shared set of loaded texts. It holds resolved strings and not ids, so after a change of
// catalogue they stay in the old language until LoadTexts runs again.
TUlvDialogTextObject DialogText;

namespace {

using enum TRs;

// One filled row of the command table; the texts are translatable.
struct TCommandRow {
    // Used as the index into ObjectInfo, so the order of the rows is free, unlike in
    // CommandKindRows.
    TUlvObjectType Type;
    // Written without the leading "!". It does not identify a kind by itself: uvoUnit and
    // uvoAnimals share SET_UNIT, uvoGoal and uvoSendMessage share ADD_GOAL, and uvoClearUp and
    // uvoClearAll share CLEAR_UP. For the AI values it includes the second word, after one blank.
    const char* Keyword;
    // Separate from TreeForm in the kind table, and the two may differ: uvoMiniMapColor has a
    // plain drop-down here and NumDropDown there.
    TUlvDlgLayout Layout;
    // Counts the parameters of the command, which need not match the fields of its layout:
    // uvoTeamColor has one drop-down but 8 parameters, as a remap is made of eight indexes.
    int32_t ParamCount;
    TRs Title;
    std::optional<TRs> Description; // nothing: the row has no help text
};

// Every row but uvoNull (fixed texts, filled apart) and uvoSetMap (never filled).
const TCommandRow CommandRows[] = {
    {uvoRoad, "SET_STREET", ulvEditXY, 2, udialogtext_rsroadtitle, udialogtext_rsroaddesc},
    {uvoWineField, "SET_WINEFIELD", ulvEditXY, 2, udialogtext_rswinefieldtitle,
     udialogtext_rswinefielddesc},
    {uvoPloughfield, "SET_FIELD", ulvEditXY, 2, udialogtext_rsploughfieldtitle,
     udialogtext_rsploughfielddesc},
    {uvoCenterScreen, "CENTER_SCREEN", ulvEditXY, 2, udialogtext_rscenterscreentitle,
     udialogtext_rscenterscreendesc},
    {uvoBuilding, "SET_HOUSE", ulvEditXYDropDown, 3, udialogtext_rsbuildingtitle,
     udialogtext_rsbuildingdesc},
    {uvoUnit, "SET_UNIT", ulvEditXYDropDown, 3, udialogtext_rsunittitle, udialogtext_rsunitdesc},
    {uvoAnimals, "SET_UNIT", ulvEditXYDropDown, 3, udialogtext_rsanimaltitle,
     udialogtext_rsanimaldesc},
    {uvoUnitByStoreHouse, "SET_UNIT_BY_STOCK", ulvEditDropDown, 1,
     udialogtext_rsunitatstorehousetitle, udialogtext_rsunitatstorehousedesc},
    {uvoBlockHouse, "BLOCK_HOUSE", ulvEditDropDown, 1, udialogtext_rsblockhousetitle,
     udialogtext_rsblockhousedesc},
    {uvoAllowHouse, "RELEASE_HOUSE", ulvEditDropDown, 1, udialogtext_rsallowhousetitle,
     udialogtext_rsallowhousedesc},
    {uvoWare, "ADD_WARE", ulvEditNumDropDown, 2, udialogtext_rswaretitle, udialogtext_rswaredesc},
    {uvoWeapon, "ADD_WEAPON", ulvEditNumDropDown, 2, udialogtext_rsweapontitle,
     udialogtext_rsweapondesc},
    {uvoAlly, "SET_ALLIANCE", ulvEditNumDropDown, 2, udialogtext_rsalliancetitle,
     udialogtext_rsalliancedesc},
    {uvoBuildingDamage, "SET_HOUSE_DAMAGE", ulvEditNum, 1, udialogtext_rsbuildingdamagetitle,
     udialogtext_rsbuildingdamagedesc},
    {uvoCurTeam, "SET_CURR_PLAYER", ulvEditNum, 1, udialogtext_rscurrentteamtitle,
     udialogtext_rscurrentteamdesc},
    {uvoEnableTeam, "ENABLE_PLAYER", ulvEditNum, 1, udialogtext_rsenableteamtitle,
     udialogtext_rsenableteamdesc},
    {uvoMaxTeams, "SET_MAX_PLAYER", ulvEditNum, 1, udialogtext_rsmaxteamstitle,
     udialogtext_rsmaxteamsdesc},
    {uvoAIStartPosition, "SET_AI_START_POSITION", ulvEditXY, 2, udialogtext_rsaistartpositiontitle,
     udialogtext_rsaistartpositiondesc},
    {uvoGoal, "ADD_GOAL", ulvEditNumDropDownDropDown, 4, udialogtext_rsgoaltitle,
     udialogtext_rsgoaldesc},
    {uvoLostGoal, "ADD_LOST_GOAL", ulvEditNumDropDownDropDown, 4, udialogtext_rslostgoaltitle,
     udialogtext_rslostgoaldesc},
    {uvoClearUp, "CLEAR_UP", ulvEditXYNum, 3, udialogtext_rsclearuptitle,
     udialogtext_rsclearupdesc},
    {uvoAITeam, "SET_AI_PLAYER", ulvEditNoDlg, 0, udialogtext_rsaiplayertitle, std::nullopt},
    {uvoHumanTeam, "SET_HUMAN_PLAYER", ulvEditNum, 1, udialogtext_rshumanplayertitle,
     udialogtext_rshumanplayerdesc},
    {uvoAIMaxRecruits, "SET_AI_CHARACTER RECRUTS", ulvEditNum, 1, udialogtext_rsairecrutstitle,
     udialogtext_rsairecrutsdesc},
    {uvoAIRecruitTimer, "SET_AI_CHARACTER RECRUT_COUNT", ulvEditNum, 1,
     udialogtext_rsrecruttimertitle, udialogtext_rsrecruttimerdesc},
    {uvoAIMaxSerfs, "SET_AI_CHARACTER WORKER_FACTOR", ulvEditNum, 1, udialogtext_rsmaxserfstitle,
     udialogtext_rsmaxserfsdesc},
    {uvoAIMaxLabours, "SET_AI_CHARACTER CONSTRUCTORS", ulvEditNum, 1,
     udialogtext_rsmaxlabourerstitle, udialogtext_rsmaxlabourersdesc},
    {uvoAIMaxTroops, "SET_AI_CHARACTER MAX_SOLDIER", ulvEditNum, 1, udialogtext_rsmaxtroopstitle,
     udialogtext_rsmaxtroopsdesc},
    {uvoAITownDefence, "SET_AI_CHARACTER TOWN_DEFENSE", ulvEditNum, 1,
     udialogtext_rstowndefencetitle, udialogtext_rstowndefencedesc},
    {uvoWareToSecond, "ADD_WARE_TO_SECOND", ulvEditNumDropDown, 2, udialogtext_rswaretosecondtitle,
     udialogtext_rswaretoseconddesc},
    {uvoMoveTroops, "SEND_GROUP", ulvEditXYDir, 3, udialogtext_rsmovetroopstitle,
     udialogtext_rsmovetroopsdesc},
    {uvoTroops, "SET_GROUP", ulvEditTroop, 6, udialogtext_rstroopstitle, udialogtext_rstroopsdesc},
    {uvoTroopAttack, "ATTACK_POSITION", ulvEditXY, 2, udialogtext_rsattackpostitle,
     udialogtext_rsattackposdesc},
    {uvoSendMessage, "ADD_GOAL", ulvEditXY, 4, udialogtext_rsdisplaymessagetitle,
     udialogtext_rsdisplaymessagedesc},
    {uvoAINoBuild, "SET_AI_NO_BUILD", ulvEditNoDlg, 0, udialogtext_rsnobuildtitle, std::nullopt},
    {uvoAllFighting, "SET_TACTIC", ulvEditNoDlg, 0, udialogtext_rsallfightingtitle, std::nullopt},
    {uvoTroopFood, "SET_GROUP_FOOD", ulvEditNoDlg, 0, udialogtext_rsfullconditiontitle,
     std::nullopt},
    {uvoAllowAllBuildings, "RELEASE_ALL_HOUSES", ulvEditNoDlg, 0,
     udialogtext_rsallowallbuildingstitle, std::nullopt},
    {uvoDefenceFormation, "SET_AI_CHARACTER TROUP_PARAM", ulvEditXYDropDown, 4,
     udialogtext_rstroopparamstitle, udialogtext_rstroopparamsdesc},
    {uvoAIDefence, "SET_AI_DEFENSE", ulvEditAIDefence, 6, udialogtext_rsdefencetitle,
     udialogtext_rsdefencedesc},
    {uvoSetStorehouse, "SET_STOCK", ulvEditXY, 2, udialogtext_rsstorehousetitle,
     udialogtext_rsstorehousedesc},
    {uvoMiniMapColor, "SET_MAP_COLOR", ulvEditDropDown, 1, udialogtext_rsminicolortitle,
     udialogtext_rsminicolordesc},
    {uvoTeamColor, "SET_NEW_REMAP", ulvEditDropDown, 8, udialogtext_rscolortitle,
     udialogtext_rscolordesc},
    {uvoWareToAll, "ADD_WARE_TO_ALL", ulvEditNumDropDown, 2, udialogtext_rswaretoalltitle,
     udialogtext_rswaretoalldesc},
    // The AI attack has no keyword of its own: its lines are "!SET_AI_ATTACK" and
    // "!COPY_AI_ATTACK".
    {uvoAIAttack, "", ulvEditAIAttack, 4, udialogtext_rsaiattacktitle, udialogtext_rsaiattackdesc},
    {uvoMultiplayer, "SET_MULTIPLAYER", ulvEditNull, 0, udialogtext_rssetmultiplayer, std::nullopt},
    {uvoClearAll, "CLEAR_UP", ulvEditNum, 3, udialogtext_rsclearall, std::nullopt},
};
// The 2 stands for uvoNull and uvoSetMap. The check is on the number of rows only, so each
// remaining kind must have exactly one row: with a kind listed twice, LoadTexts would keep the
// later row.
static_assert(std::size(CommandRows) == ObjectTypeCount - 2);

// Both arrays share N, so a list and a text table of different lengths do not compile. The strings
// are resolved now and stored, which is why a change of language needs a new call.
template <std::size_t N> void Fill(std::array<QString, N>& list, const std::array<TRs, N>& texts) {
    for (std::size_t i = 0; i < N; ++i)
        list[i] = Rs(texts[i]);
}

// Same order as BuildingCodes. Code 0 stands at position 4 there, and position 4 here is the
// sawmill. With too few entries the array would still compile, its tail filled with the text id of
// value 0, so a new building needs its entry here as well as a higher BuildingCount. The
// storehouse shares its text with the title of the uvoSetStorehouse command, so one translation
// serves both.
const std::array<TRs, BuildingCount> BuildingTexts = {
    udialogtext_rsschool,
    udialogtext_rsinn,
    udialogtext_rsquarry,
    udialogtext_rswoodcutters,
    udialogtext_rssawmill,
    udialogtext_rsfarm,
    udialogtext_rsmill,
    udialogtext_rsbakery,
    udialogtext_rsswinefarm,
    udialogtext_rsbutchers,
    udialogtext_rsvineyard,
    udialogtext_rsgoldmine,
    udialogtext_rscoalmine,
    udialogtext_rsmetallurgists,
    udialogtext_rsweaponsworkshop,
    udialogtext_rstannery,
    udialogtext_rsarmoryworkshop,
    udialogtext_rsstables,
    udialogtext_rsironmine,
    udialogtext_rsironsmithy,
    udialogtext_rsweaponsmithy,
    udialogtext_rsarmorsmithy,
    udialogtext_rsbarracks,
    udialogtext_rsstorehousetitle,
    udialogtext_rswatchtower,
    udialogtext_rsfishermanshut,
    udialogtext_rstownhall,
    udialogtext_rsvehiclesworkshop,
};

// Same order as UnitCodes, which is not the order of the codes: the labourer at position 1 has
// code 9, and code 1 belongs to the woodcutter at position 4.
const std::array<TRs, UnitCount> UnitTexts = {
    udialogtext_rsserf,       udialogtext_rslaborer,    udialogtext_rsstonemason,
    udialogtext_rsfisherman,  udialogtext_rswoodcutter, udialogtext_rscarpenter,
    udialogtext_rsfarmer,     udialogtext_rsbaker,      udialogtext_rsanimalbreeder,
    udialogtext_rsbutcher,    udialogtext_rsminer,      udialogtext_rsmetallurgist,
    udialogtext_rsblacksmith, udialogtext_rsrecruit,
};

// Same order as AnimalCodes: the crab at position 1 has code 28, the fish at position 2 has code
// 25. The fish text is also the last entry of WareTexts.
const std::array<TRs, AnimalCount> AnimalTexts = {
    udialogtext_rswolf,    udialogtext_rscrab,       udialogtext_rsfish,    udialogtext_rsseasnake,
    udialogtext_rsseastar, udialogtext_rsliliflower, udialogtext_rslilipad, udialogtext_rsduck,
};

// Repeats positions 16 to 26 of WareTexts in the same order. Code 16 is thus position 0 in this
// list but position 16 in the wares, and a position must not be carried from one list to the
// other.
const std::array<TRs, WeaponCount> WeaponTexts = {
    udialogtext_rswoodenshields, udialogtext_rslongshield, udialogtext_rsleatherarmor,
    udialogtext_rsironarmament,  udialogtext_rshandaxe,    udialogtext_rslongsword,
    udialogtext_rslance,         udialogtext_rspike,       udialogtext_rslongbow,
    udialogtext_rscrossbow,      udialogtext_rshorses,
};

// Here position and code are equal, since WareCodes counts from 0 to 27 without a gap.
const std::array<TRs, WareCount> WareTexts = {
    udialogtext_rstreetrunks,   udialogtext_rsstone,         udialogtext_rstimber,
    udialogtext_rsironore,      udialogtext_rsgoldore,       udialogtext_rscoal,
    udialogtext_rsiron,         udialogtext_rsgold,          udialogtext_rswine,
    udialogtext_rscorn,         udialogtext_rsloaves,        udialogtext_rsflour,
    udialogtext_rsleather,      udialogtext_rssausages,      udialogtext_rspigs,
    udialogtext_rsskins,        udialogtext_rswoodenshields, udialogtext_rslongshield,
    udialogtext_rsleatherarmor, udialogtext_rsironarmament,  udialogtext_rshandaxe,
    udialogtext_rslongsword,    udialogtext_rslance,         udialogtext_rspike,
    udialogtext_rslongbow,      udialogtext_rscrossbow,      udialogtext_rshorses,
    udialogtext_rsfish,
};

// The code is the position plus 14: the bowman at position 3 has code 17.
const std::array<TRs, TroopCount> TroopTexts = {
    udialogtext_rsmilitia,   udialogtext_rsaxefighter,  udialogtext_rsswordfighter,
    udialogtext_rsbowman,    udialogtext_rscrossbowman, udialogtext_rslancecarrier,
    udialogtext_rspikeman,   udialogtext_rsscout,       udialogtext_rsknight,
    udialogtext_rsbarbarian, udialogtext_rsrebel,       udialogtext_rsrogue,
    udialogtext_rswarrior,   udialogtext_rsvagabond,    udialogtext_rscatapult,
    udialogtext_rsballista,
};

// One name per row of ColourCodes, in the same order, ending with the custom colour at row 60. The
// default team rows point in here by number, so moving an entry would put a wrong name on a team's
// colour: row 21, the default of player 1, must stay light blue.
const std::array<TRs, ColorCount> ColourTexts = {
    udialogtext_rsred,
    udialogtext_rsredorange,
    udialogtext_rsdarkred,
    udialogtext_rsmoroon,
    udialogtext_rsorangered,
    udialogtext_rslightorange,
    udialogtext_rslightorangebrown,
    udialogtext_rslighterorangebrown,
    udialogtext_rsbrightorangebrown,
    udialogtext_rsorange,
    udialogtext_rsrichorange,
    udialogtext_rsdeeporange,
    udialogtext_rsharshyellow,
    udialogtext_rsblindingyellow,
    udialogtext_rsbrightyellow,
    udialogtext_rswhiteyellow,
    udialogtext_rsyellow,
    udialogtext_rsyelloworange,
    udialogtext_rsrichyellow,
    udialogtext_rsdeepyellow,
    udialogtext_rsdarkyellow,
    udialogtext_rslightblue,
    udialogtext_rsrichblue,
    udialogtext_rspulsingaquablue,
    udialogtext_rsdarkblue,
    udialogtext_rspaleviolet,
    udialogtext_rsviolet,
    udialogtext_rspurple,
    udialogtext_rslimegreen,
    udialogtext_rsblindinggreen,
    udialogtext_rsbrightgreen,
    udialogtext_rspalesoftgreen,
    udialogtext_rssoftgreen,
    udialogtext_rslightgreen,
    udialogtext_rsrichdarkgreen,
    udialogtext_rsdarkgreen,
    udialogtext_rsverydarkgreen,
    udialogtext_rsverypaleolivegreen,
    udialogtext_rspaleolivegreen,
    udialogtext_rsyellowolivegreen,
    udialogtext_rssoftolivegreen,
    udialogtext_rsolivegreen,
    udialogtext_rsdeepolivegreen,
    udialogtext_rsdarkolivegreen,
    udialogtext_rsorangebrown,
    udialogtext_rsrichorangebrown,
    udialogtext_rsrichbrown,
    udialogtext_rsdarkgreybrown,
    udialogtext_rsgreybrown,
    udialogtext_rsoffwhite,
    udialogtext_rscream,
    udialogtext_rsbrightwhite,
    udialogtext_rswhite,
    udialogtext_rssnowwhite,
    udialogtext_rsverypalegrey,
    udialogtext_rspalegrey,
    udialogtext_rsgrey,
    udialogtext_rsdeepgrey,
    udialogtext_rsdarkgrey,
    udialogtext_rsblack,
    udialogtext_rscustom,
};

// In this table and the three that follow, position and code are the same number, as their code
// tables simply count up from 0.
const std::array<TRs, GoalStatusCount> GoalStatusTexts = {udialogtext_rssave,
                                                          udialogtext_rsdestroy};
const std::array<TRs, AITroopCount> AITroopTexts = {udialogtext_rsmelee, udialogtext_rsantihorse,
                                                    udialogtext_rsranged, udialogtext_rsmounted};
const std::array<TRs, AIAttackTypeCount> AIAttackTypeTexts = {
    udialogtext_rsforever, udialogtext_rsonce, udialogtext_rsforevertakealltroops};
// Position 3 is the custom place, the one target for which an AI attack lies on a map tile
// (TPositional::IfCustomTarget).
const std::array<TRs, AIAttackTargetCount> AIAttackTargetTexts = {
    udialogtext_rsclosestunit, udialogtext_rsclosestbuildingfromarmy,
    udialogtext_rsclosestbuildingfromstartposition, udialogtext_rscustomxy};

// Goal conditions 2 to 4 are fixed English texts in every language.
constexpr QLatin1StringView EconomicGoalName("important economic buildings");
// Kept as constants because WrittenName and LoadTexts both use them and must give the same
// wording.
constexpr QLatin1StringView SchoolsGoalName("all schools");
constexpr QLatin1StringView MilitaryGoalName("military buildings");

} // namespace

namespace {

template <std::size_t N> TWrittenText NameOf(const std::array<TRs, N>& texts, int32_t position) {
    // A failed code lookup can be passed straight in: NoPosition is -1, which ends here with a
    // default TWrittenText and no read outside the table.
    if (position < 0 || std::size_t(position) >= N)
        return {};
    return TWrittenText(texts[std::size_t(position)]);
}

} // namespace

// Takes a list position, not a script code, so a code has to go through its ListIndex function
// first. For buildings, code 13 becomes position 0 and gives the school. It reads only the
// constant tables, so it does not depend on LoadTexts having run.
TWrittenText WrittenName(TWrittenNames list, int32_t position) {
    switch (list) {
    case TWrittenNames::Buildings:
        return NameOf(BuildingTexts, position);
    case TWrittenNames::Units:
        return NameOf(UnitTexts, position);
    case TWrittenNames::Wares:
        return NameOf(WareTexts, position);
    case TWrittenNames::Weapons:
        return NameOf(WeaponTexts, position);
    case TWrittenNames::GoalStatus:
        return NameOf(GoalStatusTexts, position);
    case TWrittenNames::AITroops:
        return NameOf(AITroopTexts, position);
    case TWrittenNames::AIAttackTypes:
        return NameOf(AIAttackTypeTexts, position);
    case TWrittenNames::AIAttackTargets:
        return NameOf(AIAttackTargetTexts, position);
    case TWrittenNames::Colours:
        return NameOf(ColourTexts, position);
    // Goals have no table because some of their names have no text id. They leave this switch for
    // the one below, and so would a list value that has no case here.
    case TWrittenNames::Goals:
        break;
    }
    // Goal conditions 2 to 4 are fixed English texts in every language.
    switch (position) {
    case uvgBuildings:
        return TWrittenText(udialogtext_rsimportantbuildings);
    case uvgTroops:
        return TWrittenText(udialogtext_rsalltroops);
    // With no text id to pass, the name starts as a default TWrittenText and the fixed text is
    // handed to Then.
    case uvgEconomic:
        return TWrittenText().Then(EconomicGoalName);
    case uvgSchools:
        return TWrittenText().Then(SchoolsGoalName);
    case uvgMilitary:
        return TWrittenText().Then(MilitaryGoalName);
    default:
        return {};
    }
}

void TUlvDialogTextObject::SetLanguage(const QString& code) {
    // The catalogue has to come first, since LoadTexts asks Rs for the texts and stores the
    // answers. In the reverse order the lists would be filled before the new catalogue was loaded.
    LoadLanguageCatalog(code);
    LoadTexts();
}

// Can be run again at any time: it assigns to fixed places and appends nothing, so a second run
// replaces the texts of the first. ObjectInfo[uvoSetMap] is not touched, and code that shows that
// kind must not expect a title from here.
void TUlvDialogTextObject::LoadTexts() {
    // Row 0 is fixed and never translated.
    TUlvObjectInfo& null = ObjectInfo[uvoNull];
    // CommandRows has no row for uvoNull, so the loop below leaves these values alone.
    null.Name = QStringLiteral("Null");
    null.Keyword = QStringLiteral("NULL");
    null.Layout = ulvEditNull;
    null.Description = QStringLiteral("This is a null type. You shouldn't be seeing this!");
    null.ParamCount = 0;

    for (const TCommandRow& row : CommandRows) {
        TUlvObjectInfo& info = ObjectInfo[row.Type];
        info.Name = Rs(row.Title);
        // For uvoAIAttack this gives an empty keyword, so a search by keyword has to treat that
        // kind separately.
        info.Keyword = QString::fromLatin1(row.Keyword);
        info.Layout = row.Layout;
        // Assigned even when there is no help text, so that the field ends up empty whatever it
        // held before.
        info.Description = row.Description ? Rs(*row.Description) : QString();
        info.ParamCount = row.ParamCount;
    }

    Fill(BuildingNames, BuildingTexts);
    Fill(UnitNames, UnitTexts);
    Fill(AnimalNames, AnimalTexts);
    Fill(WareNames, WareTexts);
    Fill(WeaponNames, WeaponTexts);
    Fill(TroopNames, TroopTexts);
    // The length of the inline array is deduced from its entries, so Fill rejects a missing one at
    // compile time. Position 0 is enemies and 1 is allied, matching AllyCodes.
    Fill(AllyNames, std::array{udialogtext_rsenemies, udialogtext_rsallied});
    Fill(GoalStatusNames, GoalStatusTexts);
    Fill(AITroopNames, AITroopTexts);
    Fill(AILineNames, std::array{udialogtext_rsfrontline, udialogtext_rsbackline});
    Fill(AIAttackTypeNames, AIAttackTypeTexts);
    Fill(AIAttackTargetNames, AIAttackTargetTexts);
    // The order forms two pairs, single player at 0 and 1 and multiplayer at 2 and 3, with the
    // all-fighting type second in each. A toggle of the mission type stays within its pair, so the
    // pairs must remain next to each other.
    Fill(MissionTypeNames,
         std::array{udialogtext_rsnormal, udialogtext_rsallfightingtitle, udialogtext_rsmultiplayer,
                    udialogtext_rsmultiplayerallfighting});

    // Goal conditions 2 to 4 are fixed English texts in every language.
    GoalNames[uvgBuildings] = Rs(udialogtext_rsimportantbuildings);
    // Stored under the uvg constants instead of by order of writing, so these lines can be moved
    // freely. The pairing of constant and text must stay the same as in WrittenName.
    GoalNames[uvgTroops] = Rs(udialogtext_rsalltroops);
    GoalNames[uvgEconomic] = EconomicGoalName;
    GoalNames[uvgSchools] = SchoolsGoalName;
    GoalNames[uvgMilitary] = MilitaryGoalName;

    // Joins the translated name with the two fixed values of the same row. Row 21 becomes light
    // blue with palette index 36 and the remap "32 33 34 35 36 37 38 39". The index is not checked
    // against the two source tables, so ColorInfo must not be longer than ColorCount.
    for (std::size_t row = 0; row < ColorInfo.size(); ++row) {
        ColorInfo[row].Name = Rs(ColourTexts[row]);
        // Rows 2 and 4 both get 43 here but keep names of their own. Going back from 43 through
        // ColourIndexOfPalette gives row 4, so a choice of row 2 does not survive being stored as
        // a palette index alone.
        ColorInfo[row].PaletteIndex = ColourCodes[row].PaletteIndex;
        ColorInfo[row].Remap = QString::fromLatin1(ColourCodes[row].Remap);
    }
}

} // namespace ulv
