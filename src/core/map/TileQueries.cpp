#include "map/TileQueries.h"

#include "map/MapData.h"
#include "map/MapObjectTraits.h"
#include "map/MapTables.h"
#include "map/MissionGrid.h"
#include "map/MissionMap.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "vocabulary/Types.h"

#include <algorithm>

namespace ulv {

namespace {

// Calls f with every object of the tree from its second node on, in tree order.
template <class F> void ForEachObject(const TMissionMap& missionMap, F&& f) {
    const TMissionTree& tree = missionMap.Mission().Tree();
    if (tree.Count() == 0)
        return;
    for (const TTreeNode* node = tree.First()->GetNext(); node; node = node->GetNext())
        if (TGenericMissionObject* object = node->Data())
            f(*object);
}

bool ShownMarker(const TGenericMissionObject* object) {
    return object && object->Marker() && object->Marker()->Visible;
}

} // namespace

TGenericMissionObject* ObjectAt(const TMissionMap& missionMap, int32_t x, int32_t y) {
    // The grid knows when no object lies on the tile or covers it (as the walk would find).
    if (const std::optional<bool> known =
            missionMap.Grid().KnownObjectAt(missionMap.Mission(), x, y);
        known && !*known)
        return nullptr;
    TGenericMissionObject* lying = nullptr;
    TGenericMissionObject* covering = nullptr;
    ForEachObject(missionMap, [&](TGenericMissionObject& object) {
        if (LiesOn(object, x, y))
            lying = &object;
        else if (HouseBoxContains(object, x, y))
            covering = &object;
    });
    return lying ? lying : covering;
}

bool HasObjectAt(const TMissionMap& missionMap, int32_t x, int32_t y) {
    // The grid knows the answer while the tree is as its last build found it.
    if (const std::optional<bool> known =
            missionMap.Grid().KnownObjectAt(missionMap.Mission(), x, y))
        return *known;
    // The walk ends at the first object found: which one ObjectAt would give does not matter.
    const TMissionTree& tree = missionMap.Mission().Tree();
    if (tree.Count() == 0)
        return false;
    for (const TTreeNode* node = tree.First()->GetNext(); node; node = node->GetNext())
        if (const TGenericMissionObject* object = node->Data();
            object && (LiesOn(*object, x, y) || HouseBoxContains(*object, x, y)))
            return true;
    return false;
}

bool IsObjectOfKindAt(const TMissionMap& missionMap, int32_t x, int32_t y, int32_t kind) {
    const TMissionGrid& grid = missionMap.Grid();
    const TMissionData& mission = missionMap.Mission();
    // Only houses cover a tile with their box: with nothing lying on the tile, ObjectAt finds one
    // where one covers it, and nothing else.
    if (const std::optional<bool> lying = grid.KnownLyingAt(mission, x, y); lying && !*lying)
        return kind == uvoBuilding && grid.KnownObjectAt(mission, x, y).value_or(false);
    const TGenericMissionObject* there = ObjectAt(missionMap, x, y);
    return there && there->Kind == kind;
}

bool HasSeveralObjectsAt(const TMissionMap& missionMap, int32_t x, int32_t y) {
    int finds = 0;
    ForEachObject(missionMap, [&](TGenericMissionObject& object) {
        if (LiesOn(object, x, y))
            ++finds;
        else if (HouseBoxContains(object, x, y))
            ++finds; // a house's own tile is found as lying on it
    });
    return finds >= 2;
}

int32_t CountVisibleOnTile(const TMissionGrid& grid, int32_t x, int32_t y) {
    const auto objects = grid.Objects(x, y);
    if (objects.empty())
        return 0;
    return int32_t(std::count_if(objects.begin() + 1, objects.end(), ShownMarker));
}

bool IsObjectOnTile(const TMissionGrid& grid, const TGenericMissionObject* object, int32_t x,
                    int32_t y) {
    if (!object)
        return false;
    const auto objects = grid.Objects(x, y);
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

void SelectNextOnTile(TMissionMap& missionMap) {
    if (!missionMap.GameMap())
        return;
    TMissionGrid& grid = missionMap.Grid();
    const int32_t x = missionMap.GameMap()->CursorX;
    const int32_t y = missionMap.GameMap()->CursorY;
    const auto objects = grid.Objects(x, y);
    if (objects.empty() || !objects[0] || std::none_of(objects.begin(), objects.end(), ShownMarker))
        return;
    const auto count = int64_t(objects.size());
    // The step goes on from the selected object when the tile lists it, else from the slot the
    // last step reached.
    int64_t index = grid.CycleIndex;
    if (const auto selected = std::find(objects.begin(), objects.end(), missionMap.Selected());
        missionMap.Selected() && selected != objects.end())
        index = selected - objects.begin();
    for (int64_t visited = 0; visited < count; ++visited) {
        const int64_t candidate = index + 1;
        const bool step =
            count > 1 && candidate >= 0 && candidate < count && objects[std::size_t(candidate)];
        const int64_t next = step ? candidate : 0;
        const TGenericMissionObject* object = objects[std::size_t(next)];
        grid.CycleIndex = int32_t(next);
        grid.CycleX = x;
        grid.CycleY = y;
        if (object->Node)
            missionMap.Mission().Tree().SetSelected(object->Node);
        if (ShownMarker(object))
            return;
        index = next;
    }
}

void SelectNode(TMissionMap& missionMap, TTreeNode* node) {
    missionMap.Mission().Tree().SetSelected(node);
    TGenericMissionObject* object = node ? node->Data() : nullptr;
    if (missionMap.Selected() != object)
        missionMap.SetSelected(object);
}

QPoint CenteredScrollPosition(const TGenericMissionObject& object, QSize viewport,
                              QSize scrollMax) {
    const auto centre = [](int32_t tile, int view, int max) {
        const int64_t pos = int64_t(tile) * TileSize - view / 2;
        return int(std::clamp<int64_t>(pos, 0, std::max(max, 0)));
    };
    return {centre(object.X, viewport.width(), scrollMax.width()),
            centre(object.Y, viewport.height(), scrollMax.height())};
}

} // namespace ulv
