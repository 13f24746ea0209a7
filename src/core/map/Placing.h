#pragma once

// Placing from the Village palette: the palette's mode with its preview on the cursor tile, and
// placing a road, field or house on the cursor tile (or deleting one) by adding its item to the
// mission tree.
//
// The state lives in the mission map's Grid (PlacingMode, PlacingHouseType, PlacingImage); the
// cursor tile is the game map's CursorX, CursorY; what the window decides (the Village page shown,
// the chosen team and multiplayer section, the palette frame) goes through the map's MapHooks,
// and the delete and the modified mark through the map's document (TMissionMap::
// DeleteSelectedNode, MarkEdited).

#include "map/MissionGrid.h"

#include <QPoint>
#include <QRect>

#include <array>
#include <cstdint>
#include <string_view>

namespace ulv {

class TMapData;
class TMissionMap;

// One picture of the Village palette: its name, what choosing it places, and its place on the
// Village page (left, top).
struct TVillagePalettePicture {
    std::string_view Name;
    TPlacingMode Mode;
    int32_t Building; // the building list position for plBuilding, else -1
    QPoint Pos;
};

// clang-format off
inline constexpr std::array<TVillagePalettePicture, 32> VillagePalette = {{
    {"imgVPRoad", plRoad, -1, {2, 71}},
    {"imgVPPloughfield", plPloughField, -1, {40, 71}},
    {"imgVPWineField", plWineField, -1, {78, 71}},
    {"imgVPDelete", plDelete, -1, {154, 71}},
    {"imgVPSchool", plBuilding, 0, {2, 116}},
    {"imgVPInn", plBuilding, 1, {40, 116}},
    {"imgVPStonemason", plBuilding, 2, {78, 116}},
    {"imgVPWoodcutter", plBuilding, 3, {116, 116}},
    {"imgVPSawmill", plBuilding, 4, {154, 116}},
    {"imgVPFarm", plBuilding, 5, {2, 156}},
    {"imgVPMill", plBuilding, 6, {40, 156}},
    {"imgVPBakery", plBuilding, 7, {78, 156}},
    {"imgVPSwineFarm", plBuilding, 8, {116, 156}},
    {"imgVPButchery", plBuilding, 9, {154, 156}},
    {"imgVPFisher", plBuilding, 25, {2, 196}},
    {"imgVPWine", plBuilding, 10, {40, 196}},
    {"imgVPGold", plBuilding, 11, {78, 196}},
    {"imgVPCoal", plBuilding, 12, {116, 196}},
    {"imgVPMetelurgist", plBuilding, 13, {154, 196}},
    {"imgVPWeaponsWorkshop", plBuilding, 14, {2, 236}},
    {"imgVPTanery", plBuilding, 15, {40, 236}},
    {"imgVPArmorWorkshop", plBuilding, 16, {78, 236}},
    {"imgVPStables", plBuilding, 17, {116, 236}},
    {"imgVPIronMine", plBuilding, 18, {154, 236}},
    {"imgVPIronSmithy", plBuilding, 19, {2, 276}},
    {"imgVPWeaponsSmithy", plBuilding, 20, {40, 276}},
    {"imgVPArmorSmithy", plBuilding, 21, {78, 276}},
    {"imgVPBaracks", plBuilding, 22, {116, 276}},
    {"imgVPTownHall", plBuilding, 26, {154, 276}},
    {"imgVPStorehouse", plBuilding, 23, {2, 316}},
    {"imgVPWatchtower", plBuilding, 24, {40, 316}},
    {"imgVPVehicles", plBuilding, 27, {78, 316}},
}};
// clang-format on

// A palette picture was chosen (a click on imgVPRoad or another): its building becomes the one
// placed, then its mode is set. The selection frame goes over the picture.
void ChoosePalettePicture(TMissionMap& missionMap, const TVillagePalettePicture& picture);
// The Village page's choice as one operation of the map (TMissionMap::TOperation): a palette
// picture (ChoosePalettePicture), or none for placing nothing (another page of the left panel
// shown). The map is shown anew when the operation ends, so that the view repaints where the
// preview was and is.
void ChoosePlacing(TMissionMap& missionMap, const TVillagePalettePicture* picture);
// The palette picture that shows the mission's placing mode and building: the road's for
// plNone (where the frame rests between choices).
const TVillagePalettePicture& ChosenPalettePicture(const TMissionMap& missionMap);

// Sets the mode and its preview: plNone shows the blank picture where the preview stood; any
// other mode puts it on the cursor tile (PlacingPreview) with the outline of a road, a
// plough field, a wine field, the delete mark, or the outline of the house of PlacingHouseType.
// A building position outside the house table is the range failure (TUlvError InvalidInteger).
void SetPlacingMode(TMissionMap& missionMap, TPlacingMode mode);

// The picture and place of the preview for the mode over the cursor tile (x, y), in map pixels:
// a house's outline stands so that the cursor tile is its entrance. The picture is BlankPicture
// and the place (x * 40, y * 40) for plNone.
struct TPlacingPreview {
    int32_t Picture;
    QPoint Pos;
};
TPlacingPreview PlacingPreview(TPlacingMode mode, int32_t houseType, int32_t x, int32_t y);

// Whether the preview is shown: while a mode is set, and only while the cursor is, that is while
// the pointer is over the map. A mode chosen on the palette shows its outline once the pointer
// comes to the map; a new mission or map, and the pointer leaving the map, take it away with the
// cursor.
bool PlacingPreviewShown(const TMissionGrid& grid, const TMapData& map);

// What PlaceAtCursor did.
enum class TPlaceResult {
    Nothing, // refused, or nothing to delete
    Placed,  // a new item was added and selected
    Deleted, // the tree editor's delete ran on the tile's first road, field or house
};

// Places or deletes on the cursor tile according to PlacingMode, then redraws the map once
// (with Quiet cleared for the redraw and restored afterwards). Nothing happens unless a mode is
// set, the Village page is shown, a game map is loaded and the cursor tile lies on it.
//
// Placing adds an item below the category node ("Roads", "Ploughfields", "Wine Fields",
// "Buildings") of the chosen team (found by its number), in a multiplayer mission below the
// team's chosen starting-supplies node. A missing team, section or category places nothing.
// Refused as well: a road on a house's entrance tile (a house listed on the tile whose entrance
// it is), and an object of the kind that ObjectAt already finds on the tile. The new item reads
// "<title> at X,Y" (the cursor tile), is selected, and the document is marked modified. A house
// gets X = cursor X + its EntranceX, so the cursor tile is its entrance; after it the palette
// returns to road placing.
//
// Deleting selects the first object listed on the tile (lowest slot) that is a road, field or
// house with a visible marker and a node, and lets the tree editor delete it: at most one per
// call.
TPlaceResult PlaceAtCursor(TMissionMap& missionMap);

} // namespace ulv
