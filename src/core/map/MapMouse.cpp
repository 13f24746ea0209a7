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
#include "mission/TreeOps.h"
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
bool LiesOnTile(const TMissionMap& missionMap, const TGenericMissionObject* object, int32_t x,
                int32_t y) {
    return object && (IsObjectOnTile(missionMap.Grid(), object, x, y) || LiesOn(*object, x, y) ||
                      HouseBoxContains(*object, x, y));
}

// The object of the tree's selected node.
TGenericMissionObject* SelectedNodeObject(const TMissionMap& missionMap) {
    const TTreeNode* node = missionMap.Mission().Tree().Selected();
    return node ? node->Data() : nullptr;
}

// The selection step of the popup and the double click: unless the tree's selected node is an
// object lying on the tile, the object that ObjectAt finds there is selected.
void SelectObjectAt(TMissionMap& missionMap, int32_t x, int32_t y) {
    if (LiesOnTile(missionMap, SelectedNodeObject(missionMap), x, y))
        return;
    if (TGenericMissionObject* object = ObjectAt(missionMap, x, y); object && object->Node)
        SelectNode(missionMap, object->Node);
}

// Cycling on the cursor tile, with the map's selection following the tree's.
void SelectNextAtCursor(TMissionMap& missionMap) {
    SelectNextOnTile(missionMap);
    SelectNode(missionMap, missionMap.Mission().Tree().Selected());
}

// Ends a drag; the outline that followed the mouse returns to the selection.
void EndDrag(TMissionMap& missionMap) {
    TMissionGrid& grid = missionMap.Grid();
    const bool wasDragging = grid.Dragging;
    grid.Dragging = false;
    grid.DragObject = nullptr;
    if (wasDragging)
        missionMap.SetSelected(missionMap.Selected());
}

// The steps of MapMouseMove, each announced in section first.
void FollowMouse(TMissionMap& missionMap, TMapData& map, TMapHooks& hooks, QPoint pointer,
                 QString& section, TMapMouseMove& result) {
    TMissionGrid& grid = missionMap.Grid();
    // The pointer always comes from the view: there is no sender to miss.
    section = QStringLiteral("Initial sender test");
    section = QStringLiteral("Coordinate change test");
    const int32_t tx = pointer.x() / TileSize; // truncated toward zero: -39..-1 is column 0
    const int32_t ty = pointer.y() / TileSize;
    // Back over the map on the tile it left from: the cursor shows again, with the preview.
    if (!map.CursorShown && tx == map.CursorX && ty == map.CursorY && tx >= 0 && ty >= 0) {
        map.CursorShown = true;
        result.Dirty.push_back(CursorRect(tx, ty));
        if (grid.PlacingMode != plNone)
            AddDirty(result, grid.PlacingImage);
        result.CursorReturned = true;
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
                PlaceAtCursor(missionMap);

            section = QStringLiteral("Drag outline update");
            if (grid.Dragging && missionMap.SelectionImage()) {
                QPoint pos(tx * TileSize, ty * TileSize);
                if (const TGenericMissionObject* selected = missionMap.Selected();
                    selected && selected->Kind == uvoBuilding) {
                    const THouseInfo& house = ListAt(Houses, selected->BuildingType);
                    pos += QPoint(grid.DragOffsetX * TileSize + house.OutlineX,
                                  grid.DragOffsetY * TileSize + house.OutlineY);
                }
                MovePicture(result, *missionMap.SelectionImage(), pos);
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
void Drop(TMissionMap& missionMap, const TMapData& map) {
    TMissionGrid& grid = missionMap.Grid();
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
    SelectNode(missionMap, object->Node);
    if (moved) {
        missionMap.ObjectMoved(*object);
        missionMap.MarkEdited();
    }
}

// A release: the drop, and the map shown anew (the drag outline back on the selection) when the
// operation it belongs to ends.
void MouseUp(TMissionMap& missionMap, TMouseButton button) {
    const TMissionMap::TOperation operation(missionMap);
    TQuietMap quiet(missionMap);
    TMissionGrid& grid = missionMap.Grid();
    grid.DragPlacing = false;
    if (grid.PlacingMode == plNone) {
        if (button == TMouseButton::Left && grid.Dragging && missionMap.GameMap())
            Drop(missionMap, *missionMap.GameMap());
        grid.Dragging = false;
        grid.DragObject = nullptr;
    }
    operation.ShownChanged();
}

bool Guarded(TMissionMap& missionMap, const QString& function, const std::function<void()>& work) {
    static const QString NoSection;
    return RunGuarded(TMissionReporter(missionMap.Mission()), function, NoSection, QString(),
                      QString(), work);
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

TMapMouseMove MapMouseMove(TMissionMap& missionMap, QPoint pointer) {
    TMapMouseMove result;
    TMapData* map = missionMap.GameMap();
    TMapHooks& hooks = MapHooksOf(missionMap);
    if (!map || !hooks.StartupDone())
        return result;
    QString section;
    RunGuarded(TMissionReporter(missionMap.Mission()), QStringLiteral("Mouse Move Update"), section,
               QString(), QString(),
               [&] { FollowMouse(missionMap, *map, hooks, pointer, section, result); });
    return result;
}

bool PressOnMap(TMissionMap& missionMap, TMouseButton button, bool ctrl, QPoint pointer) {
    return Guarded(missionMap, QStringLiteral("MarkerMouseDown"), [&] {
        TMapHooks& hooks = MapHooksOf(missionMap);
        TMissionGrid& grid = missionMap.Grid();
        bool popup = false;
        {
            // The press is one change of the document: a new selection, a placed item.
            const TMissionMap::TOperation operation(missionMap);
            TQuietMap quiet(missionMap);
            grid.DragPlacing = false;
            if (grid.PlacingMode == plNone) {
                MapMouseMove(missionMap, pointer);
                const int32_t x = missionMap.GameMap() ? missionMap.GameMap()->CursorX : 0;
                const int32_t y = missionMap.GameMap() ? missionMap.GameMap()->CursorY : 0;
                const bool objectThere = missionMap.GameMap() && HasObjectAt(missionMap, x, y);
                if (button == TMouseButton::Right && objectThere) {
                    SelectObjectAt(missionMap, x, y);
                    popup = true;
                }
                EndDrag(missionMap);
                if (button == TMouseButton::Left && objectThere) {
                    if (!IsObjectOnTile(grid, missionMap.Selected(), x, y) || ctrl)
                        SelectNextAtCursor(missionMap);
                    if (TGenericMissionObject* selected = missionMap.Selected();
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
                PlaceAtCursor(missionMap);
            }
        }
        // The popup does not wait for a choice; its items act later, outside this handler.
        if (popup && missionMap.GameMap())
            hooks.ShowMapPopup(missionMap, MapPopupState(missionMap, missionMap.GameMap()->CursorX,
                                                         missionMap.GameMap()->CursorY));
    });
}

bool ReleaseOnMap(TMissionMap& missionMap, TMouseButton button) {
    return Guarded(missionMap, QStringLiteral("MarkerMouseUp"), [&] {
        // A drop is one change of the document: the object moved, its node, its selection.
        const TMissionMap::TOperation operation(missionMap);
        MouseUp(missionMap, button);
    });
}

bool ClickOnMap(TMissionMap& missionMap) {
    return Guarded(missionMap, QStringLiteral("MarkerClick"), [&] {
        const TMissionMap::TOperation operation(missionMap);
        TQuietMap quiet(missionMap);
        if (missionMap.Grid().PlacingMode != plNone || !missionMap.GameMap())
            return;
        if (!IsObjectOnTile(missionMap.Grid(), missionMap.Selected(), missionMap.GameMap()->CursorX,
                            missionMap.GameMap()->CursorY))
            SelectNextAtCursor(missionMap);
    });
}

bool DoubleClickOnMap(TMissionMap& missionMap) {
    return Guarded(missionMap, QStringLiteral("MarkerDblClick"), [&] {
        if (missionMap.Grid().PlacingMode != plNone)
            return;
        // The drop, the selection and the edit are one change of the document.
        const TMissionMap::TOperation operation(missionMap);
        MouseUp(missionMap, TMouseButton::Left);
        if (missionMap.Grid().Dragging || !missionMap.GameMap())
            return;
        const int32_t x = missionMap.GameMap()->CursorX;
        const int32_t y = missionMap.GameMap()->CursorY;
        if (!ObjectAt(missionMap, x, y))
            return;
        SelectObjectAt(missionMap, x, y);
        missionMap.EditSelectedNode();
    });
}

void CancelDrag(TMissionMap& missionMap) {
    EndDrag(missionMap);
}

TMapPopup MapPopupState(const TMissionMap& missionMap, int32_t x, int32_t y) {
    TMapPopup popup;
    popup.X = x;
    popup.Y = y;
    const TTreeNode* node = missionMap.Mission().Tree().Selected();
    const bool item = node && node->Parent() && LiesOnTile(missionMap, node->Data(), x, y);
    popup.Properties = item;
    // What the tree's own Delete removes: no setting such as a screen centre.
    popup.Delete = item && IsDeletableItem(node);
    popup.Cycle = HasSeveralObjectsAt(missionMap, x, y);
    return popup;
}

bool PopupProperties(TMissionMap& missionMap, const TMapPopup& popup) {
    if (!MapPopupState(missionMap, popup.X, popup.Y).Properties)
        return false;
    missionMap.EditSelectedNode();
    return true;
}

bool PopupDelete(TMissionMap& missionMap, const TMapPopup& popup) {
    if (!MapPopupState(missionMap, popup.X, popup.Y).Delete)
        return false;
    missionMap.DeleteSelectedNode();
    return true;
}

bool PopupCycle(TMissionMap& missionMap, const TMapPopup& popup) {
    if (!missionMap.GameMap() || missionMap.GameMap()->CursorX != popup.X ||
        missionMap.GameMap()->CursorY != popup.Y ||
        !MapPopupState(missionMap, popup.X, popup.Y).Cycle)
        return false;
    SelectNextAtCursor(missionMap);
    return true;
}

} // namespace ulv
