#pragma once

// The map view's model of the open mission, held by its map (map/MissionMap.h) as its Grid: for
// every tile, which mission objects stand on it and what ground they make there (road, field, house
// entrance); the display list that says which pictures the map shows, where and in which order;
// the state of the Village palette's team choice; the selection labels and the cycling position;
// the placing mode with its preview picture and the state of dragging an object (map/MapMouse.h,
// map/Placing.h).
//
// TMissionMap::RefreshMap calls Refresh, which rebuilds all of it from the mission tree when
// GridDirty is set (and clears it), then calls the map hooks, which only present the result.
//
// The grid covers the tiles -1..220 in both directions (a border around every map of up to
// 220 x 220 tiles); any number of objects may stand on one tile. Tiles outside it are skipped.
//
// Drawing (one object, in tree order from the second node on):
//   house (kind 5)        its picture; its entrance tile becomes a house entrance (which roads
//                         join); every tile of its footprint lists it; a damage mark when Damage
//                         is 1 or more; the team's entrance flag on the entrance tile
//   road (kind 1)         its tile becomes a road tile and lists it, with the team mark; a road
//                         on the entrance of a house drawn before it is not shown nor listed
//   plough / wine field   its tile becomes a field tile (no road link) and lists it, with the
//   (kinds 3 / 2)         team mark
// A display filter (team, kind) hides an object and keeps it out of the grid; "Player Numbers"
// hides marks and flags; "Map Objects" hides the game map's trees. A change of the filters alone
// (FiltersChanged) redraws from what the last build kept of each drawable object in plain arrays
// (its team, tree order, the fields it is drawn from, its markers and display items), without
// walking the tree or making markers, and writes only the markers whose state changed; an object
// whose fields changed without word to the tree is stacked again and gets its tree text again.
// The display list made before the last one is kept while the stacking stands, so that filters
// toggled back show it again. The result is the same as a build's. A
// team outside 1..8 gets no mark, flag or minimap pixel; a building position outside the house
// table draws nothing. Drawn houses, roads and fields get their tree text rewritten (only when it
// changed).
//
// Stacking (the display list's order, bottom first): the roads, tile by tile in rows from the
// top, each row from the left, each road shaped by which of its four neighbours carry a road
// link; then again tile by tile: a house whose entrance is there (then its damage mark), a field,
// the game map's tree, and the marks and flags of the objects listed there whose last listed
// tile it is. Every shown picture appears once.
//
// A freed mission object leaves the grid at once (Forget), so the tile queries never meet it;
// the display list holds plain values and keeps showing the last rebuild until the next one. A
// freed object that was being dragged ends the drag.

#include "base/LargePages.h"
#include "map/MapTables.h"
#include "mission/MapImage.h"
#include "mission/MissionTree.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace ulv {

class TGenericMissionObject;
class TMapData;
class TMissionData;
class TMissionMap;
class TMapPictures;
struct TDisplayFilters;

struct TTileCell {
    bool Occupied = false;      // something stands here
    bool HouseEntrance = false; // a house's entrance
    // The object whose picture is drawn for the tile: the road, the field, or on an entrance
    // the house.
    const TGenericMissionObject* Overlay = nullptr;
    bool operator==(const TTileCell&) const = default;
};

// What a press on the map places: nothing (select and drag instead), a road, a field, a house of
// PlacingHouseType, or deletes the first road, field or house of the tile.
enum TPlacingMode : int32_t {
    plNone = 0,
    plRoad = 1,
    plPloughField = 2,
    plWineField = 3,
    plDelete = 4,
    plBuilding = 5,
};

// Which list of pictures a display item shows.
enum class TPictureSet : uint8_t {
    MapObjects, // houses, roads, fields, marks and flags (0..88)
    Trees,      // the game map's own objects (0..258)
};

// One picture of the display list: which picture and where its top-left corner lies, in map
// pixels.
struct TDisplayItem {
    TPictureSet Set = TPictureSet::MapObjects;
    int32_t Picture = 0;
    QPoint Pos;
    bool operator==(const TDisplayItem&) const = default;
};

// The Village palette's team choice and the team check boxes, as the last rebuild left them.
struct TTeamPalette {
    // Whether team 1..8 exists (its display check box is enabled).
    std::array<bool, 8> TeamExists{};
    // The teams to choose from, "Team 1" ... in team order, and their 0-based players.
    QStringList Teams;
    std::vector<int32_t> Players;
    // The chosen team: the one chosen before when it still exists, else the first; empty
    // without teams. CurrentPlayer is its 0-based player, -1 without teams.
    QString Current;
    int32_t CurrentPlayer = -1;
    // The multiplayer section choice is shown (multiplayer missions only).
    bool MultiplayerSection = false;
    bool operator==(const TTeamPalette&) const = default;
};

class TMissionGrid : private TTreeObserver {
    // The lists kept per shape or tile entry, which every draw reads: on large pages.
    template <class T> using TLargeVector = std::vector<T, TLargePageAllocator<T>>;

  public:
    static constexpr int32_t First = -1;
    static constexpr int32_t Last = 220;
    static constexpr int32_t Span = Last - First + 1;

    TMissionGrid();
    ~TMissionGrid() override;
    TMissionGrid(const TMissionGrid&) = delete;
    TMissionGrid& operator=(const TMissionGrid&) = delete;

    // Follows the tree of the map's mission: nodes without children added below a node and
    // removed from one are kept track of (HasKnownEdits), other added and moved nodes mark the
    // grid for rebuilding (GridDirty); while nodes are deleted (any number, with their subtrees)
    // the map is quiet, so freed objects do not redraw one by one; afterwards, when objects were
    // freed (GridDirty) and the map was not quiet before, the map is redrawn once.
    void Attach(TMissionMap& map);

    static bool Contains(int32_t x, int32_t y) {
        return x >= First && x <= Last && y >= First && y <= Last;
    }
    // The tile's cell; an empty cell outside the grid.
    TTileCell Cell(int32_t x, int32_t y) const;
    // Whether a road or a house entrance stands on the tile, which neighbouring roads join.
    bool RoadLink(int32_t x, int32_t y) const;
    // The objects listed on the tile, in the order they were entered. The slot of an object
    // freed since the last rebuild holds nullptr. Empty outside the grid.
    std::span<const TGenericMissionObject* const> Objects(int32_t x, int32_t y) const;

    // Whether an object from the tree's second node on lies on the tile or, as a house, covers it
    // with its box (TileQueries' HasObjectAt), as the last build from the tree found the objects;
    // nothing when that may have changed since (the grid is dirty or the tree changed) or the
    // tile lies outside the grid.
    std::optional<bool> KnownObjectAt(const TMissionData& mission, int32_t x, int32_t y) const;
    // The same for the objects that lie on the tile (not the houses that only cover it).
    std::optional<bool> KnownLyingAt(const TMissionData& mission, int32_t x, int32_t y) const;

    // The pictures of the mission and of the game map's trees, bottom first: the display rows
    // one after the other (made from them when asked for after a change).
    const std::vector<TDisplayItem>& DisplayList() const;
    // The display list is kept in rows, so that an edit changes only the rows it touches: the
    // roads of each row of tiles (rows 0 .. Span - 1), then the rest of each row (Span ..
    // 2 Span - 1); the list is row 0's items, then row 1's, and so on.
    static constexpr std::size_t DisplayRowCount = 2 * std::size_t(Span);
    std::span<const TDisplayItem> DisplayRow(std::size_t row) const {
        return row < displayRows_.size() ? std::span<const TDisplayItem>(displayRows_[row])
                                         : std::span<const TDisplayItem>();
    }
    // The display rows, as ranges [begin, end) of rows (the roads', then the rest's), that hold
    // every item whose top-left corner lies in the rows of map pixels top .. bottom (with more
    // items around them).
    std::array<std::pair<std::size_t, std::size_t>, 2> DisplayRows(int32_t top,
                                                                   int32_t bottom) const;
    // The items of a display row whose top-left corner may lie in the columns of map pixels
    // left .. right (with more around them): those of the row's tiles that reach them.
    std::span<const TDisplayItem> DisplayRowPart(std::size_t row, int32_t left,
                                                 int32_t right) const;
    // A row holds the items of each of its tiles one after the other: the run of items of
    // display row `row` from `index` on that stand on the tile of the item at `index`, as its
    // end, and the tile (with the row's phase, roads or the rest), a number no other run has.
    struct TTileRun {
        std::size_t End = 0;
        uint32_t Tile = 0;
    };
    TTileRun DisplayTileRun(std::size_t row, std::size_t index) const;
    const TTeamPalette& Palette() const { return palette_; }
    // The two labels above the map: "Selected: ..." and "<n> items on tile".
    const QString& SelectedLabel() const { return selectedLabel_; }
    const QString& ItemsOnTileLabel() const { return itemsLabel_; }
    // How many times the grid was rebuilt (built from the tree, or redrawn for new filters).
    int64_t Rebuilds() const { return rebuilds_; }
    // How many of those were built from the tree.
    int64_t TreeBuilds() const { return treeBuilds_; }
    // How many of those redrew only what objects the map moved (MovedObjects of the map) and the
    // nodes added and removed (HasKnownEdits) changed.
    int64_t Updates() const { return updates_; }
    // The part of the map, in map pixels, whose pictures the last redraw changed, when it redrew
    // only what the edits changed (one of Updates); nothing after any other redraw, which may
    // change all of it. The map view repaints only that part.
    std::optional<QRect> UpdatedArea() const {
        return updatedIn_ == rebuilds_ ? std::optional<QRect>(updatedArea_) : std::nullopt;
    }

    // For tests only: how many shapes may be put in or taken out in place (besides a sixteenth of
    // all) before they are numbered in tree order again, and the bits of room a numbering leaves
    // between the order keys of two neighbours. Small values let a test reach both renumberings
    // with a few edits; takes effect from the next build (users keep the defaults).
    void SetSettlingForTests(std::size_t settleAfter, int orderBits);

    // The tile of the last cycling step and the slot it reached (Cycle* of SelectNextOnTile).
    int32_t CycleX = 1;
    int32_t CycleY = 1;
    int32_t CycleIndex = 0;

    // Placing (map/Placing.h): the palette's mode, the building position placed in plBuilding,
    // and the preview of what a press would place, drawn over the cursor tile (blank in plNone).
    TPlacingMode PlacingMode = plNone;
    int32_t PlacingHouseType = 0;
    TMapImage PlacingImage;
    // Dragging (map/MapMouse.h): an object is being dragged, with the tiles from the cursor
    // tile at the press to a dragged house's position; a press in a placing mode is held, so
    // every new cursor tile is placed as well.
    bool Dragging = false;
    bool DragPlacing = false;
    TGenericMissionObject* DragObject = nullptr;
    int32_t DragOffsetX = 0;
    int32_t DragOffsetY = 0;

    // RefreshMap's work: when the selected object's marker is hidden, selects the Generic node;
    // when map.GridDirty() is set (or the grid was never built), clears it and rebuilds grid,
    // display list, minimap, tree texts, selection and team palette; else, after FiltersChanged,
    // redraws them for the game map's filters; else, when nodes were added or removed as
    // HasKnownEdits says (a placing, a delete), puts their shapes in and takes them out, and when
    // the map moved objects (a drop), redraws what their moves change: the tiles they left and took
    // with the roads beside them, their tile lists, display items, markers, minimap pixels and tree
    // texts (the result is a rebuild's), or rebuilds where that cannot be done. Throws nothing of
    // its own.
    void Refresh(TMissionMap& map);
    // The display filters or the palette's team changed: the next Refresh redraws.
    void FiltersChanged() { refilter_ = true; }
    // SetSelected's work: places the selection marker (map.SelectionImage()) on object, or hides
    // it, and rewrites the labels.
    void ShowSelected(TMissionMap& map, const TGenericMissionObject* object);
    // Rewrites the two labels from map.Selected() and the tree's selected node.
    void UpdateSelectionLabels(const TMissionMap& map);
    // Takes a freed object out of every tile it is listed on, and ends its drag when it was being
    // dragged. Unknown objects are ignored. True when its node's removal was followed already
    // (the next Refresh takes its shape out in place); false when the grid must be rebuilt.
    bool Forget(const TGenericMissionObject* object) noexcept;
    // Since the last draw from the tree the tree changed only by nodes added without children
    // (a placing) and nodes without children removed (a delete), each followed as it came: the
    // next Refresh puts the added shapes in and takes the removed ones out in place, as a drop's
    // redraw does, unless the grid is dirty.
    bool HasKnownEdits() const { return treeState_ == TTreeState::Followed; }
    // The same for every object at once, before a whole mission goes: the tiles list no object
    // and no drag goes on; the next Refresh rebuilds from the tree. The Forget of each object that
    // follows finds nothing to do.
    void ForgetAll() noexcept;

  private:
    // Added, removed and moved nodes change what the map shows and in which order: the next
    // redraw puts in and takes out the shapes of the nodes it kept track of, and rebuilds the grid
    // for anything else. (A change of the selection does not.)
    void AfterInsert(TTreeNode* parent, int first, int last) override;
    void AfterMove(TTreeNode* parent, int from, int to) override;
    void BeforeRemove(TTreeNode* parent, int first, int last) override;
    void AfterRemove(TTreeNode* parent, int first, int last) override;
    void BeforeReset() override;
    void AfterReset() override;
    void NodeChanged(TTreeNode* node) override;
    void TreeDestroyed(TMissionTree* tree) override;
    void BeginRemoval();
    void EndRemoval();
    // Whether the last draw can be patched for edits: the shapes are the tree's (treeState_),
    // every list made from them holds (made_), each house is listed on its own tiles, and the map
    // asks for no build.
    bool Patchable() const;
    // An edit the grid does not follow: what it followed is dropped, and the next redraw builds
    // from the tree.
    void DropEdits() noexcept;
    // What was followed, forgotten (DropEdits without the rebuild it asks for).
    void ClearEdits() noexcept;
    // Whether the counts of the objects on the tile are those of the tree as it stands.
    bool KnowsObjectsAt(const TMissionData& mission, int32_t x, int32_t y) const;
    // Whether `nodes` more nodes added or removed can be followed (a few at a time).
    bool FollowsMore(int nodes) const;
    // The index of the shape of the object; the number of shapes when none.
    std::size_t ShapeOf(const TGenericMissionObject* object) const;

    struct TTexts;
    struct TMapTrees;
    // A drawable object (house, road or field with markers) as the last build found it: the node
    // that carries it and its team.
    struct TShape {
        TGenericMissionObject* Object = nullptr;
        TTreeNode* Node = nullptr;
        int32_t Team = -1;
    };
    struct TPictureCache;
    struct TShapeRecord;
    struct TShapeState;
    void Rebuild(TMissionMap& map);
    // The moved objects' redraw (Refresh); false, having changed nothing, where the last draw
    // cannot be patched (an object that is not a house, road or field, a value other than its
    // place changed unseen, the grid not drawn from the tree as it is): then the caller rebuilds.
    bool UpdateMoved(TMissionMap& map);
    // Moves a shape from where old puts it to where its object lies now: its tile counts (unless
    // added), display items, tile entries, the tiles it left and took with the roads beside them,
    // its markers and minimap pixels. added: the shape was just put in, with old placing it
    // nowhere.
    void MoveShape(std::size_t shape, const TShapeRecord& old, bool added, TMapData* map,
                   TPictureCache& pictures);
    // Draws the tiles cells again, each from the shapes whose own tile it is, in tree order; the
    // roads on them and beside them get their pictures again, the shapes touched (and own, when
    // given) their markers and tree texts, and the minimap its pixels at pixels.
    void RedrawTiles(const std::vector<int32_t>& cells, std::vector<std::size_t> touched,
                     std::vector<std::pair<int32_t, int32_t>> pixels,
                     std::optional<std::size_t> own, TMapData* map, TPictureCache& pictures);
    // Calls f(cell) for each tile the shape is listed on when drawn, as it was stacked
    // (stackedFrom_), in the order of their cells.
    template <class F> void EachShapeTile(std::size_t shape, F f);
    // Every list that names shapes (the stacking's rows, the tiles' entries) given the shapes'
    // new numbers: index[s] for shape s, -1 for a shape taken out.
    void RenumberShapes(const std::vector<int32_t>& index);
    // Numbers the shapes in tree order again: the shapes put in since the last build (numbered
    // after all others) go to their places and those taken out leave every list.
    void SettleShapes();
    // The order key of a shape put in right after the shape before (none: the first of all);
    // nothing when no key is left between it and the next.
    std::optional<uint64_t> OrderAfter(std::optional<std::size_t> before) const;
    // The shape's display items and tile entries as the record places them put into the stacking
    // (in) or taken out of it (and noted to be taken out of their display rows); their tiles
    // noted to be listed again, their places added to the updated area.
    void StackItems(std::size_t shape, const TShapeRecord& record, bool in,
                    TPictureCache& pictures);
    // The shape of the object: the number kept with its markers where that is this grid's, else
    // looked up in objectIndex_ (made first where it is not); the number of shapes when it is
    // none. Allocates nothing when the index's room is made.
    std::size_t IndexedShapeOf(const TGenericMissionObject* object) noexcept;
    // Room for objectIndex_ to index every shape.
    void ReserveIndex();
    // Before objects are freed that the grid did not follow (Forget looks up each, which may be
    // every object): the index made, where it is not.
    void IndexBeforeFreeing() noexcept;
    // The tile's list of objects made again from its entries and what the shapes' draw decided.
    void ListCell(std::size_t cell) const;
    // The display row made again from its part of the stacking, the shapes' shown items and the
    // trees.
    void MakeDisplayRow(std::size_t row, const TMapTrees* trees);
    // The shape's display items as its record places them, to be taken out of their rows
    // (displayOut_); their places added to the updated area.
    void TakeOutShownItems(std::size_t shape, TPictureCache& pictures);
    // The display items noted to be taken out, out of their rows, then the shown items of the
    // shapes whose items are made again (patchShapes_) put in where their keys place them.
    void PatchDisplayRows();
    // Whether the added nodes can be put in (UpdateMoved): none holds an object the grid keeps
    // other than as a shape. Gives the added objects their markers.
    bool CanApplyEdits(TMissionMap& map) const;
    // Takes the removed shapes out of every list, and draws the tiles they took again.
    void RemoveShapes(TMapData* map, TPictureCache& pictures);
    // Puts the added node's shape in at its place in tree order, and draws its tile again.
    void InsertShape(TTreeNode* node, TMapData* map, TPictureCache& pictures);
    // Places one shape on its own tile as the draw's first pass does, in tree order after the
    // shapes before it on that tile: its outcome, the tile's cell and road link.
    void PlaceOnTile(std::size_t shape, bool hidden, const TDisplayFilters& filters,
                     TShapeState& state);
    // The display items and tiles of a shape as the stacking makes them: add(item) for each item,
    // tile(cell) for each tile it is listed on, in the order of their cells.
    template <class Add, class Tile>
    void ShapeItems(std::size_t shape, const TShapeRecord& record, int32_t team, Add add,
                    Tile tile);
    // A draw from the shapes the last build found, stacked again when one has moved.
    void Redraw();
    void Clear();
    // Draws the shapes as they were last stacked; with checkRecords, stacked again first when
    // one has changed since.
    void Draw(TMapData* map, const TMapPictures& pictures, bool checkRecords);
    // The draw's first pass, in tree order, on cleared tiles and minimap: what each shape shows,
    // the tiles it takes and lists it on, its minimap pixel. With checkRecords it stops, and gives
    // false, at the first shape whose record differs from its object.
    bool PlaceShapes(const TDisplayFilters& filters, TMapData* map, TPictureCache& pictures,
                     bool checkRecords);
    // The roads' pictures, then the shapes' markers given what the draw decided (all of them, else
    // those whose state changed since they were written) and the tree texts not written since the
    // last build.
    void WriteMarkers(bool all, TPictureCache& pictures);
    // A drawn shape's road picture (and whether a house drawn after it took its tile), given the
    // tiles as the draw left them; which of its display items are shown (shown_).
    uint8_t FinishState(std::size_t shape, TShapeState& state) const;
    void WriteMarkers(std::size_t shape, const TShapeState& state, TPictureCache& pictures);
    void WriteText(std::size_t shape);
    void ForgetShapes() noexcept;
    // Counts the object on the tiles HasObjectAt finds it on, as it lies at x, y (delta 1), or
    // takes it off them (delta -1).
    void MarkObjectAt(const TGenericMissionObject& object, int32_t x, int32_t y, int32_t delta);
    void BuildLists();
    void BuildDisplayList(const TMapData* map);
    // A shape found by the build's walk: listed with its record and markers.
    void AddShape(TGenericMissionObject& object, TTreeNode* node, int32_t team);
    // Written in place, every field (a record made aside and copied in is read back in pieces
    // other than those it was written in, which waits for every write before it), its tile too.
    static void RecordOf(const TGenericMissionObject& object, int32_t team, TShapeRecord& record);
    // The own tile of a house, road or field as the stacking takes it (a house: its entrance
    // tile); -1 where it draws nothing (an unknown building, a place beyond every map).
    static int32_t PlacedCell(const TShapeRecord& record);
    // Main, second and team flag marker (nullptr where it has none).
    static void MarkersOf(const TGenericMissionObject& object, std::array<TMapImage*, 3>& markers);
    // The records and markers made again from the shapes' objects, for shapes that may have
    // changed since the build.
    void RecordShapes();
    // The display items the shapes may show, from their records, in stacking order.
    void StackShapes();
    // Whether the stacking made last was made from the shapes as the records and teams give them
    // now (their places, kinds, building positions and teams, in that order; sameSources: the
    // build's walk found each shape's the same as the stacking's of that shape): then it stands as
    // it is, and the draw's tile lists give its tile entries the objects of now.
    bool KeepStacking(bool sameSources);
    void UpdatePalette(const TMissionData& mission);
    static int32_t CellIndex(int32_t x, int32_t y) { return (y - First) * Span + (x - First); }
    // The top-left corner of a cell's tile, in map pixels.
    static QPoint CellCorner(int32_t cell) {
        return {(cell % Span + First) * TileSize, (cell / Span + First) * TileSize};
    }
    // The room of the large arrays below is handed from a grid that goes to the next grid built
    // on the same thread (a mission read anew comes with a grid of its own): the room is not
    // asked for and filled with zeros again, and every cell is empty already. The stacking and
    // the display list go with it as they are: a mission read anew from an unchanged script (a
    // switch to the Script page and back) has the same shapes, and keeps them.
    struct TTileObjects {
        int32_t Lying = 0;
        int32_t Covering = 0;
    };
    struct TSpareArrays;
    static TSpareArrays* Spare();
    // Calls f(this grid's list, the spare's) for every list the spare holds emptied (all but the
    // cells and the kept lists).
    template <class F> void EachList(TSpareArrays& spare, F f);
    // The same for the lists handed on as they are, with what they were made from: the stacking
    // and the display list (the next grid keeps them when its shapes are the same).
    template <class F> void EachKeptList(TSpareArrays& spare, F f);
    void ExchangeArrays(TSpareArrays& spare) noexcept;
    // Takes the spare room, at the first build of a tree of that many nodes; leaves this grid's,
    // emptied, when it goes.
    void TakeArrays(std::size_t nodes) noexcept;
    void LeaveArrays() noexcept;

    std::unique_ptr<TTexts> texts_;
    // One cell per tile; made by the first rebuild, so a mission that is never shown on a map
    // does not hold them. Only the cells named in usedCells_ (the own tiles of the shapes the last
    // draw drew, some more than once) may differ from an empty one: they are all a draw has to
    // empty, also the first draw of the grid they are handed to.
    std::vector<TTileCell> cells_;
    // Per cell, whether a road or a house entrance stands there (RoadLink) and which, made and
    // emptied with the cells; a byte each, apart from the cells: the roads' pictures read those
    // of their neighbours, whose cells lie far apart, and each road whether a house took its own.
    std::vector<uint8_t> roadLinks_;
    std::vector<int32_t> usedCells_;
    // The objects listed per cell, in the order they were entered: cellSlots_[c]. Valid while
    // made_.TileLists, for a cell whose list was made in this listing round (cellRound_[c] ==
    // listRound_): a draw begins a new round and lists a cell when it is first asked for (few
    // are, between draws); an edit lists the cells it changes at once. A cell's list is made
    // from its entries and which shapes the draw listed (listed_).
    mutable std::vector<std::vector<const TGenericMissionObject*>> cellSlots_;
    mutable std::vector<uint32_t> cellRound_;
    uint32_t listRound_ = 0;
    // The shapes listed on each tile when drawn, made with the stacking (a shape's tiles do not
    // change with the filters, and follow from what it was stacked from): cellEntries_[c], in
    // tree order. A draw lists the entries of the shapes it draws (listed_) in that order; an
    // edit takes a moved shape's entries out of the tiles it left and puts them into those it
    // took.
    struct TTileEntry {
        const TGenericMissionObject* Object = nullptr;
        int32_t Shape = 0;
    };
    std::vector<std::vector<TTileEntry>> cellEntries_;
    TLargeVector<uint8_t> listed_;
    // An object's shape is found by the number the grid keeps with its markers (MapShape); for an
    // object whose number is not this grid's, the shapes sorted by their objects' addresses: made
    // when first asked for after the shapes were numbered anew (made_.ObjectIndex), its room made
    // by each draw, as Forget may not fail.
    std::vector<std::pair<const TGenericMissionObject*, int32_t>> objectIndex_;
    // What an edit in place changed (UpdateMoved): the tiles whose lists are made again, the
    // display items taken out (each by its row, key and shape) and the shapes whose shown items
    // are put in again.
    std::vector<int32_t> patchCells_;
    struct TDisplayOut {
        std::size_t Row = 0;
        uint32_t Key = 0;
        int32_t Shape = 0;
    };
    std::vector<TDisplayOut> displayOut_;
    std::vector<std::size_t> patchShapes_;
    // The pictures of those shapes, where they were and are (UpdatedArea), and the redraw that
    // made it (-1: none).
    QRect updatedArea_;
    int64_t updatedIn_ = -1;
    // The display items the shapes may show, in stacking order, as though every shape were shown
    // (made once per build from the tree, so a redraw for new filters sorts nothing): which shape,
    // which of its items and the item itself (a road's picture is chosen by each draw). They are
    // sorted by keys that order the items of one tile by shape, which is the order of their tile
    // lists as well, and kept by display row (stackRows_[r] for DisplayRow(r)), so that an edit
    // changes only the rows of the items it moves. A shape moved since they were made (its
    // record differs from its object) makes them again.
    struct TStacked;
    // The display item a stacked entry shows, given what its shape shows (none: not shown).
    static std::optional<TDisplayItem> ShownItem(const TStacked& entry, uint8_t shown);
    void AddToUpdatedArea(const TStacked& item, TPictureCache& pictures);
    std::vector<TLargeVector<TStacked>> stackRows_;
    // What the stacking was made from, per shape (valid while made_.Stacking): KeepStacking.
    struct TStackSource;
    TLargeVector<TStackSource> stackedFrom_;
    TLargeVector<TStacked> unstacked_; // scratch: as the stacking makes them, in shape order
    // Per shape, in tree order: what the stacking and the draws read instead of the object (made
    // with the stacking); what this draw decided it shows; what its markers were last given
    // (valid while made_.Markers), so that a redraw for new filters writes only the markers of
    // shapes whose state changed; and which of its display items are shown.
    TLargeVector<TShapeRecord> records_;
    // Per shape, its three markers (main, second, team flag; nullptr where it has none), so
    // that writing one reads neither the object nor its marker holder.
    TLargeVector<std::array<TMapImage*, 3>> shapeMarkers_;
    TLargeVector<TShapeState> states_;
    TLargeVector<TShapeState> written_;
    TLargeVector<int32_t> changed_; // scratch: the shapes whose markers a draw writes
    TLargeVector<uint8_t> shown_;
    // The display rows (DisplayRow), and the list made from them (DisplayList: valid while
    // made_.FlatList), and how far above and below its row's top an item's corner lies at most.
    std::vector<std::vector<TDisplayItem>> displayRows_;
    // Beside each row's items, where each comes from: its place key and its shape (-1: a tree of
    // the game map). A row is in the order of (key, the shape's order key), so that an edit finds
    // a shape's items and the place of new ones without making the row again.
    struct TDisplaySource {
        uint32_t Key = 0;
        int32_t Shape = -1;
    };
    std::vector<std::vector<TDisplaySource>> displaySources_;
    mutable std::vector<TDisplayItem> flat_;
    // How far an item's corner lies at most from its tile's corner: above, below, left and right
    // of it (pixels), so that a paint looks only at the items of the tiles that may reach it.
    struct TReach {
        int32_t Up = 0;
        int32_t Down = 0;
        int32_t Left = 0;
        int32_t Right = 0;
        void Take(QPoint tileCorner, QPoint pos) {
            Up = std::max(Up, tileCorner.y() - pos.y());
            Down = std::max(Down, pos.y() - tileCorner.y());
            Left = std::max(Left, tileCorner.x() - pos.x());
            Right = std::max(Right, pos.x() - tileCorner.x());
        }
        void Take(const TReach& other) {
            Up = std::max(Up, other.Up);
            Down = std::max(Down, other.Down);
            Left = std::max(Left, other.Left);
            Right = std::max(Right, other.Right);
        }
    };
    // That of the display list, and that of what the shapes may show.
    TReach reach_;
    TReach shapeReach_;
    // What the display list was made from besides the stacking (valid while made_.Display): what
    // each shape showed and the game map's trees it holds (nullptr: none). The same again, it
    // stands as it is.
    TLargeVector<uint8_t> displayedShown_;
    std::shared_ptr<const TMapTrees> displayedTrees_;
    // The display list made before the last one, with what it was made from (valid while the
    // stacking stays as it is): a filter toggled back shows it again instead of making it anew.
    // It stays with this grid (a grid made after this one went begins without it).
    struct TEarlierDisplay {
        std::vector<std::vector<TDisplayItem>> Rows;
        std::vector<std::vector<TDisplaySource>> Sources;
        TLargeVector<uint8_t> Shown;
        std::shared_ptr<const TMapTrees> Trees;
        TReach Reach;
        bool Valid = false;
    };
    TEarlierDisplay earlier_;
    void SwapEarlierDisplay() noexcept;
    // The pixels of the minimap being drawn: straight into its bits in the 32-bit formats (else
    // Bits is null).
    struct TMinimapBits {
        uchar* Bits = nullptr;
        qsizetype Stride = 0;
        int32_t Width = 0;
        int32_t Height = 0;
    };
    TMinimapBits minimap_;
    // What the last build found in the tree, kept while the tree stays as it was (treeState_):
    // for a redraw for new filters the drawable objects in tree order and the other objects with
    // markers by team (1..8; a hidden team's blank their markers); for the tile queries the
    // tiles that an object lies on or a house's box covers.
    TLargeVector<TShape> shapes_;
    // Shapes keep their numbers while edits are made in place: a shape put in is numbered after
    // all others, a shape taken out stays as a gap (no object, no node, no items or entries).
    // Tree order is given by order keys (the build's shapes: (number + 1) << 32; one put in: a
    // key between those of the shapes before and after it), which the items of one tile and a
    // tile's entries follow. The shapes numbered from baseCount_ on were put in since; gaps_
    // shapes were taken out. shapesInOrder_: there are none of either, numbers are tree order
    // (as full draws and the stacking take them: a full draw settles the shapes first).
    TLargeVector<uint64_t> order_;
    std::size_t baseCount_ = 0;
    std::size_t gaps_ = 0;
    bool shapesInOrder_ = true;
    // How many shapes may be put in or taken out in place (besides a sixteenth of all) before
    // they are numbered in tree order again; the bits of room between the keys of two shapes
    // numbered in order (SetSettlingForTests makes both small).
    std::size_t settleAfter_ = 1024;
    int orderBits_ = 32;
    // How many shapes objectIndex_ was made from: those numbered after are looked up one by one.
    std::size_t indexedCount_ = 0;
    // Per shape: whether its tree text was written since the build (apart from the shapes, as
    // every draw reads them all).
    TLargeVector<uint8_t> textWritten_;
    std::array<std::vector<TGenericMissionObject*>, 8> teamOthers_;
    // Per tile, how many objects HasObjectAt finds there: those lying on it, and the houses whose
    // box covers it (a house counts in both on its own tile).
    std::vector<TTileObjects> objectAt_;
    // The display items of the game map's trees, made once for the map's tiles as they are and
    // shared by the grids shown on it (a mission read anew comes with a grid of its own).
    static std::shared_ptr<const TMapTrees> MapTreesOf(const TMapData& map);
    // Which of the lists made from the shapes hold for them as they stand. Each is made by one
    // step and spoiled by the others named; a list that does not hold is made again before it is
    // read, and an edit is drawn in place only while all of them hold (Patchable).
    struct TMade {
        // The stacking (stackRows_, cellEntries_, stackedFrom_): made by StackShapes; kept for a
        // build of the same shapes (KeepStacking); handed to the next grid only in tree order.
        bool Stacking = false;
        // The tile entries name the objects of now: false from a kept stacking (whose entries
        // name the objects it was made from) until BuildLists gives them those of now.
        bool EntryObjects = true;
        // The tile lists (cellSlots_): made by BuildLists; spoiled by Clear, each draw's start.
        bool TileLists = false;
        // written_ is what the markers were given: made by a WriteMarkers that ran to its end;
        // spoiled by its start, a new stacking, a renumbering that lost it and the shapes being
        // forgotten.
        bool Markers = false;
        // The display rows, made from the stacking, displayedShown_ and displayedTrees_: made by
        // BuildDisplayList, kept by an edit's patch and handed to the next grid with the
        // stacking; spoiled by a new stacking, a renumbering and new trees.
        bool Display = false;
        // The cells' overlays name this grid's objects: made by Clear; spoiled by ForgetAll and by
        // cells taken from a grid that went (Cell then names no object; the cells themselves are
        // left for the next draw to empty, often to take the same tiles again).
        bool Overlays = true;
        // objectIndex_: made when first asked for; spoiled by any numbering of the shapes and by
        // their being forgotten. (An edit needs it only for an object whose number is not this
        // grid's.)
        bool ObjectIndex = false;
        // The display list made from the display rows (flat_): made when first asked for
        // (DisplayList); spoiled by any change of the rows.
        mutable bool FlatList = false;
        // Every list the last draw made, and drew from, holds.
        bool DrawComplete() const {
            return Stacking && EntryObjects && TileLists && Markers && Display && Overlays;
        }
    };
    TMade made_;
    // How the shapes stand to the tree:
    //   Unknown   never walked, or the tree changed in a way the grid does not follow (a move, a
    //             node with children, an object changed or freed unseen): the next redraw walks
    //             the tree (Rebuild). Left by a build only.
    //   Current   the shapes are the tree's as it stands (after a build, or a redraw that put in
    //             the edits followed); a redraw for new filters draws from them.
    //   Followed  the tree changed only by nodes without children added and removed, each
    //             followed as it came (placedNodes_, removedShapes_): the next redraw puts them
    //             in and out in place (UpdateMoved) and is Current again.
    // Current -> Followed on a followed edit; Current or Followed -> Unknown on any other change
    // (DropEdits; from Followed the map is marked dirty, as the shapes removed so far are still in
    // the lists without their objects).
    enum class TTreeState : uint8_t { Unknown, Current, Followed };
    TTreeState treeState_ = TTreeState::Unknown;
    bool refilter_ = false;
    bool writingTexts_ = false;
    TTeamPalette palette_;
    QString selectedLabel_;
    QString itemsLabel_;
    int64_t rebuilds_ = 0;
    int64_t treeBuilds_ = 0;
    int64_t updates_ = 0;
    TMissionMap* map_ = nullptr;
    TMissionTree* tree_ = nullptr;
    int removing_ = 0;
    bool wasQuiet_ = false;
    // The edits followed since the last draw (HasKnownEdits): the nodes added, in the order they
    // came; the shapes removed (their entries in shapes_ hold no object and no node until the
    // next draw takes them out); the objects of removed nodes, whose Forget finds them gone.
    std::vector<TTreeNode*> placedNodes_;
    std::vector<std::size_t> removedShapes_;
    std::vector<const TGenericMissionObject*> forgotten_;
};

} // namespace ulv
