#include "map/MapMouse.h"

#include "i18n/Strings.h"
#include "map/MapData.h"
#include "map/MapHooks.h"
#include "map/MapObjectTraits.h"
#include "map/MapScroll.h"
#include "map/MapTables.h"
#include "map/MissionMap.h"
#include "map/Placing.h"
#include "map/TileQueries.h"
#include "mission/Errors.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "vocabulary/ListAccess.h"
#include "vocabulary/Types.h"

#include <algorithm>

namespace ulv {

using enum TRs;

namespace {

// The cursor picture over a tile.
QRect CursorRect(int32_t x, int32_t y) {
    return {x * TileSize, y * TileSize, TileSize, TileSize};
}

// Adds the area a picture covers, unless it shows nothing.
void AddDirty(TMapMouseMove& result, const TMapImage& image) {
    if (image.Visible && image.Picture != BlankPicture && !image.Bounds.isEmpty())
        result.Dirty.push_back(image.Bounds);
}

// Moves a picture's top-left corner, recording where it was and where it is now.
void MovePicture(TMapMouseMove& result, TMapImage& image, QPoint pos) {
    if (image.Bounds.topLeft() == pos)
        return;
    AddDirty(result, image);
    image.Bounds.moveTopLeft(pos);
    AddDirty(result, image);
}

// True when the object lies on the tile in any sense the map knows: listed there by the grid,
// standing there, or a house whose box covers it.
bool LiesOnTile(const TMissionData& mission, const TGenericMissionObject* object, int32_t x,
                int32_t y) {
    return object && (IsObjectOnTile(MapOf(mission).Grid, object, x, y) || LiesOn(*object, x, y) ||
                      HouseBoxContains(*object, x, y));
}

// The object of the tree's selected node.
TGenericMissionObject* SelectedNodeObject(const TMissionData& mission) {
    const TTreeNode* node = mission.Tree().Selected();
    return node ? node->Data() : nullptr;
}

// The selection step of the popup and the double click: unless the tree's selected node is an
// object lying on the tile, the object that ObjectAt finds there is selected.
void SelectObjectAt(TMissionData& mission, int32_t x, int32_t y) {
    if (LiesOnTile(mission, SelectedNodeObject(mission), x, y))
        return;
    if (TGenericMissionObject* object = ObjectAt(mission, x, y); object && object->Node)
        SelectNode(mission, object->Node);
}

// Cycling on the cursor tile, with the map's selection following the tree's.
void SelectNextAtCursor(TMissionData& mission) {
    SelectNextOnTile(mission);
    SelectNode(mission, mission.Tree().Selected());
}

// Ends a drag; the outline that followed the mouse returns to the selection.
void EndDrag(TMissionData& mission) {
    TMissionGrid& grid = MapOf(mission).Grid;
    const bool wasDragging = grid.Dragging;
    grid.Dragging = false;
    grid.DragObject = nullptr;
    if (wasDragging)
        MapOf(mission).SetSelected(MapOf(mission).Selected);
}

// The steps of MapMouseMove, each announced in section first.
void FollowMouse(TMissionData& mission, TMapData& map, TMapHooks& hooks, QPoint pointer,
                 QString& section, TMapMouseMove& result) {
    TMissionGrid& grid = MapOf(mission).Grid;
    // The pointer always comes from the view: there is no sender to miss.
    section = QStringLiteral("Initial sender test");
    section = QStringLiteral("Coordinate change test");
    const int32_t tx = pointer.x() / TileSize; // truncated toward zero: -39..-1 is column 0
    const int32_t ty = pointer.y() / TileSize;
    // Back over the map on the tile it left from: the cursor shows again.
    if (!map.CursorShown && tx == map.CursorX && ty == map.CursorY && tx >= 0 && ty >= 0) {
        map.CursorShown = true;
        result.Dirty.push_back(CursorRect(tx, ty));
    }
    if (tx != map.CursorX || ty != map.CursorY) {
        section = QStringLiteral("Out of range test");
        if (tx >= 0 && ty >= 0) {
            section = QStringLiteral("Updating values");
            if (map.CursorShown)
                result.Dirty.push_back(CursorRect(map.CursorX, map.CursorY));
            map.CursorX = tx;
            map.CursorY = ty;
            map.CursorShown = true;
            result.Dirty.push_back(CursorRect(tx, ty));
            result.CursorMoved = true;

            section = QStringLiteral("Drag placing");
            if (grid.DragPlacing)
                PlaceAtCursor(mission);

            section = QStringLiteral("Drag outline update");
            if (grid.Dragging && MapOf(mission).SelectionImage) {
                QPoint pos(tx * TileSize, ty * TileSize);
                if (const TGenericMissionObject* selected = MapOf(mission).Selected;
                    selected && selected->Kind == uvoBuilding) {
                    const THouseInfo& house = ListAt(Houses, selected->BuildingType);
                    pos += QPoint(grid.DragOffsetX * TileSize + house.OutlineX,
                                  grid.DragOffsetY * TileSize + house.OutlineY);
                }
                MovePicture(result, *MapOf(mission).SelectionImage, pos);
            }
        }
        section = QStringLiteral("Placing outline");
        if (grid.PlacingMode != plNone)
            MovePicture(
                result, grid.PlacingImage,
                PlacingPreview(grid.PlacingMode, grid.PlacingHouseType, map.CursorX, map.CursorY)
                    .Pos);
    }

    section = QStringLiteral("Drag drop scrolling");
    const QPoint scroll = hooks.ScrollPosition();
    const QPoint inView(pointer.x() - scroll.x(), pointer.y() - scroll.y());
    if (grid.Dragging) {
        SetDragScrollRequests(map, inView, hooks.ViewSize());
    } else {
        section = QStringLiteral("Autoscrolling");
        if (hooks.AutoScroll())
            SetAutoScrollRequests(map, inView, hooks.ViewSize());
        else
            map.ScrollTimerEnabled = false;
    }
    section = QStringLiteral("end");
}

// The drop of a left release while dragging.
void Drop(TMissionData& mission, TMapHooks& hooks, const TMapData& map) {
    TMissionGrid& grid = MapOf(mission).Grid;
    TGenericMissionObject* object = grid.DragObject;
    if (!object)
        return;
    int64_t x = map.CursorX;
    int64_t y = map.CursorY;
    if (object->Kind == uvoBuilding) {
        x += grid.DragOffsetX;
        y += grid.DragOffsetY;
    }
    // Dropped objects stay on the map's tiles (on the largest map's without a map).
    const int32_t lastX = map.Loaded() ? map.MapX - 1 : MaxMapSize - 1;
    const int32_t lastY = map.Loaded() ? map.MapY - 1 : MaxMapSize - 1;
    const auto newX = int32_t(std::clamp<int64_t>(x, 0, lastX));
    const auto newY = int32_t(std::clamp<int64_t>(y, 0, lastY));
    const bool moved = newX != object->X || newY != object->Y;
    object->X = newX;
    object->Y = newY;
    SelectNode(mission, object->Node);
    if (moved) {
        MapOf(mission).GridDirty = true;
        hooks.MarkModified();
    }
}

void MouseUp(TMissionData& mission, TMouseButton button) {
    {
        TQuietMap busy(MapOf(mission));
        TMissionGrid& grid = MapOf(mission).Grid;
        grid.DragPlacing = false;
        if (grid.PlacingMode == plNone) {
            if (button == TMouseButton::Left && grid.Dragging && MapData)
                Drop(mission, MapHooksOf(mission), *MapData);
            grid.Dragging = false;
            grid.DragObject = nullptr;
        }
    }
    MapOf(mission).RefreshMap();
}

bool Guarded(TMissionData& mission, const QString& function, const std::function<void()>& work) {
    static const QString NoSection;
    return RunGuarded(TMissionReporter(mission), function, NoSection, QString(), QString(), work);
}

} // namespace

QString CursorStatusText(const TMapData& map) {
    return Rs(umap_rscursorx) + QLatin1String(": ") + QString::number(map.CursorX) +
           QLatin1Char(' ') + Rs(umap_rsy) + QLatin1Char(':') + QString::number(map.CursorY);
}

QRect MapMouseLeave(TMapData& map) {
    if (!map.CursorShown)
        return {};
    map.CursorShown = false;
    return CursorRect(map.CursorX, map.CursorY);
}

QString WidestCursorStatusText() {
    // Three wide digits each, and a blank more than the text has.
    return Rs(umap_rscursorx) + QLatin1String(": 888 ") + Rs(umap_rsy) + QLatin1String(": 888");
}

TMapMouseMove MapMouseMove(TMissionData& mission, QPoint pointer) {
    TMapMouseMove result;
    TMapData* map = MapData;
    TMapHooks& hooks = MapHooksOf(mission);
    if (!map || !hooks.StartupDone())
        return result;
    QString section;
    RunGuarded(TMissionReporter(mission), QStringLiteral("Mouse Move Update"), section, QString(),
               QString(), [&] { FollowMouse(mission, *map, hooks, pointer, section, result); });
    return result;
}

bool MarkerMouseDown(TMissionData& mission, TMouseButton button, bool ctrl, QPoint pointer) {
    return Guarded(mission, QStringLiteral("MarkerMouseDown"), [&] {
        TMapHooks& hooks = MapHooksOf(mission);
        TMissionGrid& grid = MapOf(mission).Grid;
        bool popup = false;
        {
            TQuietMap busy(MapOf(mission));
            grid.DragPlacing = false;
            if (grid.PlacingMode == plNone) {
                MapMouseMove(mission, pointer);
                const int32_t x = MapData ? MapData->CursorX : 0;
                const int32_t y = MapData ? MapData->CursorY : 0;
                const bool objectThere = MapData && HasObjectAt(mission, x, y);
                if (button == TMouseButton::Right && objectThere) {
                    SelectObjectAt(mission, x, y);
                    popup = true;
                }
                EndDrag(mission);
                if (button == TMouseButton::Left && objectThere) {
                    if (!IsObjectOnTile(grid, MapOf(mission).Selected, x, y) || ctrl)
                        SelectNextAtCursor(mission);
                    if (TGenericMissionObject* selected = MapOf(mission).Selected;
                        selected && IsObjectOnTile(grid, selected, x, y)) {
                        grid.Dragging = true;
                        grid.DragObject = selected;
                        const bool house = selected->Kind == uvoBuilding;
                        grid.DragOffsetX = house ? selected->X - x : 0;
                        grid.DragOffsetY = house ? selected->Y - y : 0;
                    }
                }
            } else if (hooks.VillagePageActive()) {
                grid.DragPlacing = true;
                PlaceAtCursor(mission);
            }
        }
        // The popup does not wait for a choice; its items act later, outside this handler.
        if (popup && MapData)
            hooks.ShowMapPopup(mission, MapPopupState(mission, MapData->CursorX, MapData->CursorY));
    });
}

bool MarkerMouseUp(TMissionData& mission, TMouseButton button) {
    return Guarded(mission, QStringLiteral("MarkerMouseUp"), [&] { MouseUp(mission, button); });
}

bool MarkerClick(TMissionData& mission) {
    return Guarded(mission, QStringLiteral("MarkerClick"), [&] {
        TQuietMap busy(MapOf(mission));
        if (MapOf(mission).Grid.PlacingMode != plNone || !MapData)
            return;
        if (!IsObjectOnTile(MapOf(mission).Grid, MapOf(mission).Selected, MapData->CursorX,
                            MapData->CursorY))
            SelectNextAtCursor(mission);
    });
}

bool MarkerDblClick(TMissionData& mission) {
    return Guarded(mission, QStringLiteral("MarkerDblClick"), [&] {
        if (MapOf(mission).Grid.PlacingMode != plNone)
            return;
        MouseUp(mission, TMouseButton::Left);
        if (MapOf(mission).Grid.Dragging || !MapData)
            return;
        const int32_t x = MapData->CursorX;
        const int32_t y = MapData->CursorY;
        if (!ObjectAt(mission, x, y))
            return;
        SelectObjectAt(mission, x, y);
        MapHooksOf(mission).EditSelectedNode(mission);
    });
}

void CancelDrag(TMissionData& mission) {
    EndDrag(mission);
}

TMapPopup MapPopupState(const TMissionData& mission, int32_t x, int32_t y) {
    TMapPopup popup;
    popup.X = x;
    popup.Y = y;
    const TTreeNode* node = mission.Tree().Selected();
    const bool item = node && node->Parent() && LiesOnTile(mission, node->Data(), x, y);
    popup.Properties = item;
    popup.Delete = item;
    popup.Cycle = HasSeveralObjectsAt(mission, x, y);
    return popup;
}

bool PopupProperties(TMissionData& mission, const TMapPopup& popup) {
    if (!MapPopupState(mission, popup.X, popup.Y).Properties)
        return false;
    MapHooksOf(mission).EditSelectedNode(mission);
    return true;
}

bool PopupDelete(TMissionData& mission, const TMapPopup& popup) {
    if (!MapPopupState(mission, popup.X, popup.Y).Delete)
        return false;
    MapHooksOf(mission).DeleteSelectedNode(mission);
    return true;
}

bool PopupCycle(TMissionData& mission, const TMapPopup& popup) {
    if (!MapData || MapData->CursorX != popup.X || MapData->CursorY != popup.Y ||
        !MapPopupState(mission, popup.X, popup.Y).Cycle)
        return false;
    SelectNextAtCursor(mission);
    return true;
}

} // namespace ulv
