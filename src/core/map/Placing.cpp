/*
 * Keeps the placing mode with its preview picture in the mission map's grid, and turns the mode
 * into one edit of the mission tree at the game map's cursor tile. A choice passes from
 * ChoosePlacing through ChoosePalettePicture to SetPlacingMode, which stores what PlacingPreview
 * works out. PlaceAtCursor later reads that stored mode and house type and goes to AddItem or
 * DeleteFirst. Both select a node through SelectNode on the way, so a successful edit also moves
 * the map's selection.
 */
#include "map/Placing.h"

#include "i18n/Strings.h"
#include "map/MapData.h"
#include "map/MapHooks.h"
#include "map/MapPictures.h"
#include "map/MapTables.h"
#include "map/MissionMap.h"
#include "map/TileQueries.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "mission/TeamText.h"
#include "vocabulary/Codes.h"
#include "vocabulary/ListAccess.h"
#include "vocabulary/Types.h"

#include <memory>

namespace ulv {

using enum TRs;

namespace {

// Tree pictures of placed items.
constexpr int32_t RoadIcon = 35;
constexpr int32_t PloughFieldIcon = 36;
constexpr int32_t WineFieldIcon = 37;
// A house's tree picture is its building code plus this.
constexpr int32_t BuildingIconBase = 6;

// The node that placed items of a category go below: the category node of the chosen team, in a
// multiplayer mission of the team's chosen starting-supplies node. None when one of them is
// missing.
TTreeNode* PlacingCategory(TMissionMap& missionMap, const TMapHooks& hooks, TRs category) {
    // A negative team number means no team, and the search ends without a node.
    const int32_t player = PlacingTeam(missionMap, hooks);
    TTreeNode* parent = player >= 0 ? missionMap.Mission().FindTeamNode(player) : nullptr;
    if (parent && missionMap.Mission().IsMultiplayer()) {
        const int32_t section = hooks.MultiplayerSection();
        // Sections other than 1 and 2 are looked up as group 0.
        parent = missionMap.Mission().FindNode(
            SupplyGroupText(section == 1 || section == 2 ? section : 0), parent);
    }
    if (!parent)
        return nullptr;
    return missionMap.Mission().FindNode(Rs(category), parent);
}

// True when a house listed on the tile has its entrance there.
bool IsHouseEntrance(const TMissionGrid& grid, int32_t x, int32_t y) {
    // The grid lists a house on all tiles of its footprint, so being listed is not enough: the row
    // must be the house's own and the column must match its entrance.
    for (const TGenericMissionObject* object : grid.Objects(x, y)) {
        if (!object || object->Kind != uvoBuilding || object->Y != y)
            continue;
        // The entrance lies EntranceX columns left of the stored X: a house with X 12 and
        // EntranceX 2 has it in column 10. The 64-bit subtraction cannot overflow.
        if (const THouseInfo* house = HouseInfo(object->BuildingType);
            house && int64_t(object->X) - house->EntranceX == x)
            return true;
    }
    return false;
}

struct TNewItem {
    TRs Category;
    TRs Title;
    int32_t Kind;
    int32_t Icon;
    int32_t X; // the object's X; its Y is the cursor row
    int32_t Building = 0;
};

// Adds the item below the team's category unless ObjectAt finds one of its kind on the tile,
// selects it and marks the document modified. True when it was added.
bool AddItem(TMissionMap& missionMap, TMapHooks& hooks, const TNewItem& item, int32_t x,
             int32_t y) {
    TTreeNode* category = PlacingCategory(missionMap, hooks, item.Category);
    if (!category)
        return false;
    // The test uses the cursor tile, not item.X, which differs for a house. Only an object of the
    // same kind refuses the item, so a road may go where ObjectAt finds a field.
    if (IsObjectOfKindAt(missionMap, x, y, item.Kind))
        return false;
    // Created only after both refusals, so a refused item leaves the tree, the selection and the
    // modified mark untouched.
    auto object = std::make_unique<TGenericMissionObject>(item.Kind);
    object->X = item.X;
    object->Y = y;
    object->BuildingType = item.Building;
    TMissionTree& tree = missionMap.Mission().Tree();
    // The text names the cursor tile even for a house: placed at 10,7 with EntranceX 2, it reads
    // 10,7 while the object's X is 12.
    const QString text = Rs(item.Title) + QLatin1Char(' ') + Rs(umissionobjects_rsat) +
                         QLatin1Char(' ') + QString::number(x) + QLatin1Char(',') +
                         QString::number(y);
    TTreeNode* node = tree.AddChild(category, text);
    node->SetImageIndex(item.Icon);
    node->SetSelectedIndex(item.Icon);
    tree.SetData(node, std::move(object));
    SelectNode(missionMap, node);
    missionMap.MarkEdited();
    return true;
}

// Has the map's document delete the first road, field or house listed on the tile, as the tree
// editor's Delete does.
bool DeleteFirst(TMissionMap& missionMap, int32_t x, int32_t y) {
    for (const TGenericMissionObject* object : missionMap.Grid().Objects(x, y)) {
        if (!object || !object->Marker() || !object->Marker()->Visible || !object->Node)
            continue;
        const int32_t kind = object->Kind;
        if (kind != uvoRoad && kind != uvoPloughfield && kind != uvoWineField &&
            kind != uvoBuilding)
            continue;
        // The selection must come first, because DeleteSelectedNode works on the selected node.
        // The loop ends right after it, since the deletion can change the list being walked.
        SelectNode(missionMap, object->Node);
        missionMap.DeleteSelectedNode();
        return true;
    }
    return false;
}

} // namespace

TPlacingPreview PlacingPreview(TPlacingMode mode, int32_t houseType, int32_t x, int32_t y) {
    const QPoint corner(x * TileSize, y * TileSize);
    switch (mode) {
    case plRoad:
        return {RoadOutlinePicture, corner};
    case plPloughField:
        return {PloughFieldOutlinePicture, corner};
    case plWineField:
        return {WineFieldOutlinePicture, corner};
    case plDelete:
        return {DeletePicture, corner};
    case plBuilding: {
        const THouseInfo& house = ListAt(Houses, houseType);
        // With 40-pixel tiles, tile (10, 7), EntranceX 2, OutlineX 3 and OutlineY -20, the corner
        // (400, 280) becomes (483, 260).
        return {house.OutlinePicture,
                corner + QPoint(house.OutlineX + house.EntranceX * TileSize, house.OutlineY)};
    }
    case plNone:
        break;
    }
    return {BlankPicture, corner};
}

bool PlacingPreviewShown(const TMissionGrid& grid, const TMapData& map) {
    const TMapImage& image = grid.PlacingImage;
    return grid.PlacingMode != plNone && map.CursorShown && image.Visible &&
           image.Picture != BlankPicture;
}

void SetPlacingMode(TMissionMap& missionMap, TPlacingMode mode) {
    TMissionGrid& grid = missionMap.Grid();
    TMapImage& image = grid.PlacingImage;
    // The preview keeps its top left corner and shrinks to one pixel. Neither the cursor nor the
    // house type is read, so this branch works without a game map and with any PlacingHouseType.
    if (mode == plNone) {
        grid.PlacingMode = plNone;
        image.Picture = BlankPicture;
        image.Bounds.setSize(QSize(1, 1));
        return;
    }
    const int32_t x = missionMap.GameMap() ? missionMap.GameMap()->CursorX : 0;
    const int32_t y = missionMap.GameMap() ? missionMap.GameMap()->CursorY : 0;
    // Worked out before the grid is written: a house type out of range fails here with the old
    // mode and picture still in place.
    const TPlacingPreview preview = PlacingPreview(mode, grid.PlacingHouseType, x, y);
    grid.PlacingMode = mode;
    image.Visible = true;
    image.Picture = preview.Picture;
    image.Bounds = QRect(preview.Pos, MapPictures().MapObject(preview.Picture).size());
}

void ChoosePalettePicture(TMissionMap& missionMap, const TVillagePalettePicture& picture) {
    // Placing is switched off first, so if the new building is out of range, the failure leaves no
    // earlier mode active with the new house type.
    SetPlacingMode(missionMap, plNone);
    // The house type must be stored before the mode is set, as SetPlacingMode reads it. Other
    // pictures carry -1, which is kept out of the grid.
    if (picture.Mode == plBuilding)
        missionMap.Grid().PlacingHouseType = picture.Building;
    SetPlacingMode(missionMap, picture.Mode);
}

void ChoosePlacing(TMissionMap& missionMap, const TVillagePalettePicture* picture) {
    const TMissionMap::TOperation operation(missionMap);
    if (picture)
        ChoosePalettePicture(missionMap, *picture);
    else
        SetPlacingMode(missionMap, plNone);
    operation.ShownChanged();
}

const TVillagePalettePicture& ChosenPalettePicture(const TMissionMap& missionMap) {
    const TMissionGrid& grid = missionMap.Grid();
    for (const TVillagePalettePicture& picture : VillagePalette)
        if (picture.Mode == grid.PlacingMode &&
            (picture.Mode != plBuilding || picture.Building == grid.PlacingHouseType))
            return picture;
    // Reached for plNone and for a house type that no palette picture has.
    return VillagePalette[0];
}

TPlaceResult PlaceAtCursor(TMissionMap& missionMap) {
    const TMissionMap::TOperation operation(missionMap);
    // Declared after the operation, so it is destroyed before it.
    TQuietMap quiet(missionMap);
    TMapHooks& hooks = MapHooksOf(missionMap);
    TMissionGrid& grid = missionMap.Grid();
    const TMapData* map = missionMap.GameMap();
    TPlaceResult result = TPlaceResult::Nothing;
    // OnMap gets coordinates one higher than the cursor's: tile (0, 0) is asked as (1, 1).
    if (grid.PlacingMode != plNone && hooks.VillagePageActive() && map && map->Loaded() &&
        map->OnMap(map->CursorX + 1, map->CursorY + 1)) {
        const int32_t x = map->CursorX;
        const int32_t y = map->CursorY;
        // The grid follows the nodes added and removed (TMissionGrid::HasKnownEdits) and redraws
        // what they change.
        const auto add = [&](const TNewItem& item) {
            return AddItem(missionMap, hooks, item, x, y) ? TPlaceResult::Placed
                                                          : TPlaceResult::Nothing;
        };
        switch (grid.PlacingMode) {
        case plRoad:
            if (!IsHouseEntrance(grid, x, y))
                result =
                    add({umissionobjects_rsroads, udialogtext_rsroadtitle, uvoRoad, RoadIcon, x});
            break;
        case plPloughField:
            result = add({umissionobjects_rsploughfields, udialogtext_rsploughfieldtitle,
                          uvoPloughfield, PloughFieldIcon, x});
            break;
        case plWineField:
            result = add({umissionobjects_rswinefields, udialogtext_rswinefieldtitle, uvoWineField,
                          WineFieldIcon, x});
            break;
        case plDelete:
            if (DeleteFirst(missionMap, x, y))
                result = TPlaceResult::Deleted;
            break;
        case plBuilding: {
            const int32_t building = grid.PlacingHouseType;
            const THouseInfo& house = ListAt(Houses, building);
            // The building position picks the house and its code, and the code gives the icon:
            // code 4 would give picture 10. Adding EntranceX here is the reverse of the
            // subtraction in IsHouseEntrance.
            result = add({umissionobjects_rsbuildings, udialogtext_rsbuildingtitle, uvoBuilding,
                          CodeAt(BuildingCodes, building) + BuildingIconBase, x + house.EntranceX,
                          building});
            // A refused house keeps its mode, so another tile can be tried at once. The hook runs
            // after the switch to road and so finds the new mode in the grid.
            if (result == TPlaceResult::Placed) {
                ChoosePalettePicture(missionMap, VillagePalette[0]);
                hooks.PlacingModeChanged(missionMap);
            }
            break;
        }
        case plNone:
            break;
        }
    }
    // One redraw for everything that changed, when the outermost operation ends.
    operation.ShownChanged();
    return result;
}

} // namespace ulv
