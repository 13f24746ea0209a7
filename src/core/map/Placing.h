#pragma once

// Placing from the Village palette: the palette's mode with its preview on the cursor tile, and
// placing a road, field or house on the cursor tile (or deleting one) by adding its item to the
// mission tree.
//
// The state lives in mission.Grid (PlacingMode, PlacingHouseType, PlacingImage); the cursor tile
// is MapData's CursorX, CursorY; what the window decides (the Village page shown, the chosen
// team and multiplayer section, the tree editor's delete, the modified mark, the palette frame)
// goes through mission.MapHooks.

#include "map/MissionGrid.h"

#include <QRect>

#include <cstdint>

namespace ulv {

class TMissionData;

// Sets the mode and its preview: plNone shows the blank picture where the preview stood; any
// other mode puts it on the cursor tile (PlacingPreviewBounds) with the outline of a road, a
// plough field, a wine field, the delete mark, or the outline of the house of PlacingHouseType.
// A building position outside the house table is the range failure (TUlvError InvalidInteger).
void SetPlacingMode(TMissionData& mission, TPlacingMode mode);

// The picture and place of the preview for the mode over the cursor tile (x, y), in map pixels:
// a house's outline stands so that the cursor tile is its entrance. The picture is BlankPicture
// and the place (x * 40, y * 40) for plNone.
struct TPlacingPreview {
    int32_t Picture;
    QPoint Pos;
};
TPlacingPreview PlacingPreview(TPlacingMode mode, int32_t houseType, int32_t x, int32_t y);

// What PlaceAtCursor did.
enum class TPlaceResult {
    Nothing, // refused, or nothing to delete
    Placed,  // a new item was added and selected
    Deleted, // the tree editor's delete ran on the tile's first road, field or house
};

// Places or deletes on the cursor tile according to PlacingMode, then redraws the map once
// (with Busy cleared for the redraw and restored afterwards). Nothing happens unless a mode is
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
TPlaceResult PlaceAtCursor(TMissionData& mission);

} // namespace ulv
