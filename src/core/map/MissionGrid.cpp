#include "map/MissionGrid.h"

#include "i18n/Strings.h"
#include "map/MapData.h"
#include "map/MapObjectTraits.h"
#include "map/MapPictures.h"
#include "map/MapTables.h"
#include "map/TileQueries.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "vocabulary/Codes.h"
#include "vocabulary/CommandKinds.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

#include <algorithm>
#include <charconv>

namespace ulv {

using enum TRs;

namespace {

const TTileCell EmptyCell{};
const TDisplayFilters AllShown{};

// Display list order: roads first (phase 0), then tile by tile (phase 1) with, on one tile, the
// house at its entrance, its damage mark, the field, the tree and the marks and flags.
enum TStackPlace : uint64_t {
    stHouse = 0,
    stDamage = 1,
    stField = 2,
    stTree = 3,
    stFlag = 4,
};

// Houses, roads and fields: what the grid draws, and what the kind filters hide.
bool IsShape(const TGenericMissionObject& object) {
    const int32_t kind = object.Kind;
    return kind == uvoBuilding || kind == uvoRoad || kind == uvoPloughfield ||
           kind == uvoWineField || CommandKind(kind).MapShape != TMapShape::None;
}

uint64_t StackKey(bool roads, int32_t cell, TStackPlace place, uint32_t order) {
    return (roads ? 0 : uint64_t(1) << 63) | (uint64_t(uint32_t(cell)) << 40) |
           (uint64_t(place) << 32) | order;
}

QSize PictureSize(const TMapPictures& pictures, int32_t picture) {
    return pictures.MapObject(picture).size();
}

void ShowPicture(TMapImage* marker, const TMapPictures& pictures, int32_t picture, QPoint pos) {
    if (!marker)
        return;
    marker->Visible = true;
    marker->Picture = picture;
    marker->Bounds = QRect(pos, PictureSize(pictures, picture));
}

void ShowPicture(TMapImage* marker, int32_t picture, QPoint pos, QSize size) {
    if (!marker)
        return;
    marker->Visible = true;
    marker->Picture = picture;
    marker->Bounds = QRect(pos, size);
}

void ShowBlank(TMapImage* marker) {
    if (marker)
        marker->Picture = BlankPicture;
}

// Appends a decimal number without a temporary string.
void AppendNumber(QString& text, int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(QLatin1StringView(digits, end - digits));
}

} // namespace

// The sizes and first pixels of the map-object pictures, each looked up once in a draw.
struct TMissionGrid::TPictureCache {
    explicit TPictureCache(const TMapPictures& pictures) : Pictures(pictures) {}
    QSize Size(int32_t picture) { return Entry(picture).Size; }
    // Null for a null picture.
    std::optional<QRgb> FirstPixel(int32_t picture) {
        const TEntry& entry = Entry(picture);
        if (!entry.HasPixel)
            return std::nullopt;
        return entry.Pixel;
    }

  private:
    struct TEntry {
        bool Known = false;
        bool HasPixel = false;
        QRgb Pixel = 0;
        QSize Size;
    };
    const TEntry& Entry(int32_t picture) {
        TEntry& entry = picture >= 0 && picture < MapObjectPictureCount
                            ? entries_[std::size_t(picture)]
                            : other_;
        if (!entry.Known || &entry == &other_) {
            const QImage& image = Pictures.MapObject(picture);
            entry.Known = true;
            entry.Size = image.size();
            entry.HasPixel = !image.isNull();
            entry.Pixel = entry.HasPixel ? image.pixel(0, 0) : 0;
        }
        return entry;
    }
    const TMapPictures& Pictures;
    std::array<TEntry, MapObjectPictureCount> entries_{};
    TEntry other_;
};

// What one drawn object showed and entered.
struct TMissionGrid::TDrawn {
    TGenericMissionObject* Object = nullptr; // nullptr once forgotten
    int32_t Cell = -1;                       // its own tile (a house: its entrance tile)
    int32_t OverlayCell = -1;                // the tile whose Overlay it became
    int32_t RegBegin = 0;                    // its registrations
    int32_t RegEnd = 0;
    bool ShowMain = false;   // house, road or field picture
    bool ShowDamage = false; // house damage mark
    bool ShowFlag = false;   // team mark or entrance flag
    // What its markers were given, kept here so that the display list reads no marker again.
    int32_t Kind = 0;
    QPoint Tile;
    TDisplayItem Main;
    TDisplayItem Damage;
    TDisplayItem Flag;
};

struct TMissionGrid::TKeyedItem {
    uint64_t Key;
    TDisplayItem Item;
};

// The words of the tree texts of drawn items, in the running language, and the text being made.
struct TMissionGrid::TTexts {
    QString At;     // " at "
    QString Damage; // " with damadge "
    QString Road;
    QString PloughField;
    QString WineField;
    QString Scratch;

    void Load() {
        At = QLatin1Char(' ') + Rs(umissionobjects_rsat) + QLatin1Char(' ');
        Damage = QLatin1Char(' ') + Rs(umissionobjects_rswithdamage) + QLatin1Char(' ');
        Road = Rs(umain_rsroad);
        PloughField = Rs(umain_rsploughfield);
        WineField = Rs(umain_rswinefield);
    }
    // Starts a text: the name and " at X,Y".
    void Begin(const QString& name, const TGenericMissionObject& object) {
        Scratch.resize(0);
        Scratch += name;
        Scratch += At;
        AppendNumber(Scratch, object.X);
        Scratch += QLatin1Char(',');
        AppendNumber(Scratch, object.Y);
    }
    // Gives the node the text made, when it differs: a copy of its exact size, as the node
    // keeps it for long and the scratch text has spare room from its appends.
    void Write(TTreeNode* node) const {
        if (node && node->Text() != Scratch)
            node->SetText(QString(Scratch.constData(), Scratch.size()));
    }
};

TMissionGrid::TMissionGrid()
    : texts_(std::make_unique<TTexts>()),
      selectedLabel_(Rs(umissionobjects_rsselected) + QLatin1String(": ") +
                     Rs(umissionobjects_rsnone)),
      itemsLabel_(QLatin1String("0 ") + Rs(umissionobjects_rsitemsontile)) {
    PlacingImage.Picture = BlankPicture;
}

TMissionGrid::~TMissionGrid() {
    if (tree_)
        tree_->RemoveObserver(this);
}

void TMissionGrid::Attach(TMissionData& mission) {
    if (tree_)
        tree_->RemoveObserver(this);
    mission_ = &mission;
    tree_ = &mission.Tree();
    tree_->AddObserver(this);
}

void TMissionGrid::AfterInsert(TTreeNode*, int, int) {
    shapesCurrent_ = false;
    if (mission_)
        mission_->GridDirty = true;
}

void TMissionGrid::AfterMove(TTreeNode*, int, int) {
    shapesCurrent_ = false;
    if (mission_)
        mission_->GridDirty = true;
}

void TMissionGrid::BeforeRemove(TTreeNode*, int, int) {
    shapesCurrent_ = false;
    BeginRemoval();
}

void TMissionGrid::AfterRemove(TTreeNode*, int, int) {
    EndRemoval();
}

void TMissionGrid::BeforeReset() {
    shapesCurrent_ = false;
    BeginRemoval();
}

void TMissionGrid::AfterReset() {
    EndRemoval();
}

void TMissionGrid::NodeChanged(TTreeNode*) {
    // A text, picture or object changed by anyone but the grid itself: the next redraw walks the
    // tree again.
    if (!writingTexts_)
        shapesCurrent_ = false;
}

void TMissionGrid::TreeDestroyed(TMissionTree* tree) {
    shapesCurrent_ = false;
    if (tree == tree_)
        tree_ = nullptr;
}

void TMissionGrid::BeginRemoval() {
    if (!mission_ || removing_++ > 0)
        return;
    wasBusy_ = mission_->Busy;
    mission_->Busy = true;
}

void TMissionGrid::EndRemoval() {
    if (!mission_ || removing_ == 0 || --removing_ > 0)
        return;
    mission_->Busy = wasBusy_;
    if (!wasBusy_ && mission_->GridDirty)
        mission_->RefreshMap();
}

const TTileCell& TMissionGrid::Cell(int32_t x, int32_t y) const {
    // Before the first rebuild the tables are not made yet: every tile is empty.
    if (!Contains(x, y) || cells_.empty())
        return EmptyCell;
    return cells_[std::size_t(CellIndex(x, y))];
}

std::span<const TGenericMissionObject* const> TMissionGrid::Objects(int32_t x, int32_t y) const {
    if (!Contains(x, y) || start_.empty())
        return {};
    const auto cell = std::size_t(CellIndex(x, y));
    return std::span<const TGenericMissionObject* const>(
        slots_.data() + start_[cell], std::size_t(start_[cell + 1] - start_[cell]));
}

void TMissionGrid::Refresh(TMissionData& mission) {
    if (const TGenericMissionObject* selected = mission.Selected;
        selected && selected->Marker() && !selected->Marker()->Visible) {
        if (TTreeNode* generic = mission.FindNode(Rs(umissionobjects_rsgeneric)))
            mission.Tree().SetSelected(generic);
    }
    // A new mission's first redraw always builds the grid.
    if (!mission.GridDirty && rebuilds_ > 0 && !refilter_)
        return;
    const bool fromTree = mission.GridDirty || treeBuilds_ == 0 || !shapesCurrent_;
    mission.GridDirty = false;
    refilter_ = false;
    if (fromTree)
        Rebuild(mission);
    else
        Redraw();
    TTreeNode* node = mission.Tree().Selected();
    mission.SetSelected(node ? node->Data() : nullptr);
    UpdatePalette(mission);
    UpdateSelectionLabels(mission);
}

void TMissionGrid::Clear() {
    cells_.assign(std::size_t(Span) * Span, TTileCell{});
    registrations_.clear();
    registrationSlot_.clear();
    slots_.clear();
    start_.assign(std::size_t(Span) * Span + 1, 0);
    drawn_.clear();
    drawnIndex_.clear();
    keyed_.clear();
    display_.clear();
}

void TMissionGrid::Rebuild(TMissionData& mission) {
    ++treeBuilds_;
    ForgetShapes();
    mapTreesKept_ = false;
    // The objects of a mission loaded without a map have no markers yet: every object gets them
    // in the one walk that finds the objects to draw from the second node on.
    TMissionTree& tree = mission.Tree();
    if (tree.Count() == 0)
        mission.EnsureMarkers();
    objectAt_.assign(std::size_t(Span) * Span, 0);
    for (TTreeNode* node = tree.Count() > 0 ? tree.First() : nullptr; node;
         node = node->GetNext()) {
        TGenericMissionObject* object = node->Data();
        if (!object)
            continue;
        mission.EnsureMarkers(*object);
        if (node == tree.First())
            continue;
        MarkObjectAt(*object);
        if (!object->Marker())
            continue;
        const int32_t team = TeamIndex(*object);
        if (IsShape(*object))
            shapes_.push_back({object, team, false});
        else if (team >= 0 && team < int32_t(teamOthers_.size()))
            teamOthers_[std::size_t(team)].push_back(object);
    }
    shapesCurrent_ = true;
    Draw(MapData, MapPictures());
}

void TMissionGrid::MarkObjectAt(const TGenericMissionObject& object) {
    if (IsPositional(object) && Contains(object.X, object.Y))
        objectAt_[std::size_t(CellIndex(object.X, object.Y))] = 1;
    if (object.Kind != uvoBuilding || !HouseInfo(object.BuildingType))
        return;
    // The box lies within four tiles of the house's own.
    for (int64_t dy = -4; dy <= 4; ++dy) {
        for (int64_t dx = -4; dx <= 4; ++dx) {
            const int64_t x = int64_t(object.X) + dx;
            const int64_t y = int64_t(object.Y) + dy;
            if (x >= First && x <= Last && y >= First && y <= Last &&
                HouseBoxContains(object, int32_t(x), int32_t(y)))
                objectAt_[std::size_t(CellIndex(int32_t(x), int32_t(y)))] = 1;
        }
    }
}

std::optional<bool> TMissionGrid::KnownObjectAt(const TMissionData& mission, int32_t x,
                                                int32_t y) const {
    if (!shapesCurrent_ || mission.GridDirty || &mission != mission_ || !Contains(x, y) ||
        objectAt_.empty())
        return std::nullopt;
    return objectAt_[std::size_t(CellIndex(x, y))] != 0;
}

void TMissionGrid::Redraw() {
    Draw(MapData, MapPictures());
}

void TMissionGrid::ForgetShapes() noexcept {
    shapesCurrent_ = false;
    shapes_.clear();
    for (auto& others : teamOthers_)
        others.clear();
}

void TMissionGrid::Draw(TMapData* map, const TMapPictures& pictures) {
    ++rebuilds_;
    Clear();
    texts_->Load();
    if (map)
        map->MiniMap = map->MinimapBitmap.copy();
    const TDisplayFilters& filters = map ? map->Filters : AllShown;
    // The other objects of a hidden team show nothing; a team's box hides no object else.
    for (std::size_t team = 0; team < teamOthers_.size(); ++team) {
        if (filters.Teams[team])
            continue;
        for (TGenericMissionObject* object : teamOthers_[team]) {
            ShowBlank(object->Marker());
            ShowBlank(object->SecondMarker());
            ShowBlank(object->TeamFlagMarker());
        }
    }
    // The grid's own tree texts leave what it kept as it is.
    writingTexts_ = true;
    struct TEndWriting {
        bool& Writing;
        ~TEndWriting() { Writing = false; }
    } endWriting{writingTexts_};
    TPictureCache cache(pictures);
    for (TShape& shape : shapes_)
        DrawOnMap(shape, filters, map, cache);
    BuildLists();
    BuildDisplayList(map);
}

void TMissionGrid::Register(const TGenericMissionObject* object, int32_t x, int32_t y) {
    if (Contains(x, y))
        registrations_.emplace_back(CellIndex(x, y), object);
}

void TMissionGrid::DrawOnMap(TShape& shape, const TDisplayFilters& filters, TMapData* map,
                             TPictureCache& pictures) {
    TGenericMissionObject& object = *shape.Object;
    if (IsFilteredOut(object, shape.Team, filters)) {
        ShowBlank(object.Marker());
        ShowBlank(object.SecondMarker());
        ShowBlank(object.TeamFlagMarker());
        return;
    }
    const int32_t kind = object.Kind;
    if (kind != uvoBuilding && kind != uvoRoad && kind != uvoPloughfield && kind != uvoWineField)
        return;
    if (!object.Marker())
        return;

    const int32_t x = object.X;
    const int32_t y = object.Y;
    const THouseInfo* house = kind == uvoBuilding ? HouseInfo(object.BuildingType) : nullptr;
    const bool placed = Contains(x, y) && (kind != uvoBuilding || house);
    const int32_t entranceX = placed && house ? x - house->EntranceX : x;
    if (!placed || !Contains(entranceX, y)) {
        // Nothing to draw: an unknown building, or a place beyond every map.
        ShowBlank(object.Marker());
        if (object.SecondMarker())
            object.SecondMarker()->Visible = false;
        ShowBlank(object.TeamFlagMarker());
        return;
    }

    const int32_t team = shape.Team;
    // A tree text, once written, stays until the tree changes (and the next build writes it).
    const bool writeText = !shape.TextWritten;
    shape.TextWritten = true;
    TDrawn drawn;
    drawn.Object = &object;
    drawn.Kind = kind;
    drawn.Tile = QPoint(x, y);
    drawn.Cell = CellIndex(entranceX, y);
    drawn.RegBegin = int32_t(registrations_.size());
    TTileCell& cell = cells_[std::size_t(drawn.Cell)];
    const QPoint corner(x * TileSize, y * TileSize);
    std::optional<int32_t> flag;
    QPoint flagPos = corner;

    if (kind == uvoBuilding) {
        drawn.Main = {TPictureSet::MapObjects, house->SpritePicture,
                      corner + QPoint(house->SpriteX, house->SpriteY)};
        ShowPicture(object.Marker(), drawn.Main.Picture, drawn.Main.Pos,
                    pictures.Size(drawn.Main.Picture));
        drawn.ShowMain = true;
        cell.Occupied = true;
        cell.RoadLink = true;
        cell.HouseEntrance = true;
        cell.Overlay = &object;
        drawn.OverlayCell = drawn.Cell;
        for (int32_t dy = -3; dy <= 0; ++dy)
            for (int32_t dx = -3; dx <= 1; ++dx)
                if (house->FootprintCovers(dx, dy))
                    Register(&object, x + dx, y + dy);
        if (object.Damage >= 1) {
            drawn.Damage = {TPictureSet::MapObjects, DamagePicture,
                            corner + QPoint(DamageOffsetX, DamageOffsetY)};
            ShowPicture(object.SecondMarker(), DamagePicture, drawn.Damage.Pos,
                        pictures.Size(DamagePicture));
            drawn.ShowDamage = object.SecondMarker() != nullptr;
        } else if (object.SecondMarker()) {
            object.SecondMarker()->Visible = false;
        }
        flag = TeamPicture(HouseFlagPictures, team);
        flagPos = QPoint(entranceX * TileSize, y * TileSize);
        TTexts& texts = *texts_;
        if (writeText) {
            texts.Begin(DialogText.BuildingNames[std::size_t(object.BuildingType)], object);
            if (object.Damage != 0) {
                texts.Scratch += texts.Damage;
                AppendNumber(texts.Scratch, object.Damage);
            }
            texts.Scratch += QLatin1String(" // ");
            texts.Scratch += object.Comment;
            texts.Write(object.Node);
        }
        if (TTreeNode* node = object.Node; node && writeText) {
            const int image = CodeAt(BuildingCodes, object.BuildingType) + 6;
            if (node->ImageIndex() != image)
                node->SetImageIndex(image);
            if (node->SelectedIndex() != image)
                node->SetSelectedIndex(image);
        }
    } else if (kind == uvoRoad) {
        object.Marker()->Visible = true;
        object.Marker()->Bounds = QRect(corner, QSize(TileSize, TileSize));
        drawn.Main.Pos = corner;
        if (writeText) {
            texts_->Begin(texts_->Road, object);
            texts_->Write(object.Node);
        }
        if (cell.HouseEntrance) {
            // A road on the entrance of a house drawn before it is never shown.
            ShowBlank(object.TeamFlagMarker());
            return;
        }
        drawn.ShowMain = true;
        cell.Occupied = true;
        cell.RoadLink = true;
        cell.HouseEntrance = false;
        cell.Overlay = &object;
        drawn.OverlayCell = drawn.Cell;
        Register(&object, x, y);
        flag = TeamPicture(TeamMarkPictures, team);
    } else {
        const bool plough = kind == uvoPloughfield;
        const int32_t picture = plough ? PloughFieldPicture : WineFieldPicture;
        drawn.Main = {TPictureSet::MapObjects, picture, corner};
        ShowPicture(object.Marker(), picture, corner, pictures.Size(picture));
        drawn.ShowMain = true;
        cell.Occupied = true;
        cell.RoadLink = false;
        cell.HouseEntrance = false;
        cell.Overlay = &object;
        drawn.OverlayCell = drawn.Cell;
        Register(&object, x, y);
        flag = TeamPicture(TeamMarkPictures, team);
        if (writeText) {
            texts_->Begin(plough ? texts_->PloughField : texts_->WineField, object);
            texts_->Write(object.Node);
        }
    }

    if (flag && filters.PlayerNumbers) {
        drawn.Flag = {TPictureSet::MapObjects, *flag, flagPos};
        ShowPicture(object.TeamFlagMarker(), *flag, flagPos, pictures.Size(*flag));
        drawn.ShowFlag = object.TeamFlagMarker() != nullptr;
    } else {
        ShowBlank(object.TeamFlagMarker());
    }
    if (map && team >= 0 && team < TeamTableSize && x >= 0 && y >= 0 && x < map->MiniMap.width() &&
        y < map->MiniMap.height()) {
        if (const std::optional<QRgb> colour =
                pictures.FirstPixel(MinimapColourPictures[std::size_t(team)])) {
            QImage& minimap = map->MiniMap;
            const QImage::Format format = minimap.format();
            // An opaque colour is stored as it is in the 32-bit formats.
            if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                format == QImage::Format_ARGB32_Premultiplied)
                reinterpret_cast<QRgb*>(minimap.scanLine(y))[x] = *colour | 0xff000000u;
            else
                minimap.setPixel(x, y, *colour | 0xff000000u);
        }
    }
    drawn.RegEnd = int32_t(registrations_.size());
    drawn_.push_back(drawn);
}

void TMissionGrid::BuildLists() {
    // Counting sort of the registrations by cell keeps each cell's entry order.
    for (const auto& [cell, object] : registrations_)
        ++start_[std::size_t(cell) + 1];
    for (std::size_t c = 1; c < start_.size(); ++c)
        start_[c] += start_[c - 1];
    slots_.resize(registrations_.size());
    registrationSlot_.resize(registrations_.size());
    next_.assign(start_.begin(), start_.end() - 1);
    for (std::size_t r = 0; r < registrations_.size(); ++r) {
        const auto& [cell, object] = registrations_[r];
        const int32_t slot = next_[std::size_t(cell)]++;
        slots_[std::size_t(slot)] = object;
        registrationSlot_[r] = slot;
    }
    // Sorted by the first Forget; the room is made here, as Forget may not fail.
    drawnIndex_.reserve(drawn_.size());
}

void TMissionGrid::BuildDisplayList(const TMapData* map) {
    const auto linked = [&](int32_t x, int32_t y) {
        return Contains(x, y) && cells_[std::size_t(CellIndex(x, y))].RoadLink;
    };
    keyed_.reserve(drawn_.size() * 2);
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
        TDrawn& drawn = drawn_[i];
        const auto order = uint32_t(i);
        if (drawn.Kind == uvoRoad && cells_[std::size_t(drawn.Cell)].HouseEntrance) {
            // A house drawn later took the tile for its entrance: the road is never shown.
            drawn.ShowMain = false;
            drawn.ShowFlag = false;
            ShowBlank(drawn.Object->TeamFlagMarker());
        }
        if (drawn.ShowMain) {
            switch (drawn.Kind) {
            case uvoRoad: {
                const int32_t x = drawn.Tile.x();
                const int32_t y = drawn.Tile.y();
                drawn.Main.Picture = RoadPictures[std::size_t(RoadSlot(
                    linked(x - 1, y), linked(x, y - 1), linked(x + 1, y), linked(x, y + 1)))];
                drawn.Object->Marker()->Picture = drawn.Main.Picture;
                keyed_.push_back({StackKey(true, drawn.Cell, stHouse, order), drawn.Main});
                break;
            }
            case uvoBuilding:
                keyed_.push_back({StackKey(false, drawn.Cell, stHouse, order), drawn.Main});
                break;
            default:
                keyed_.push_back({StackKey(false, drawn.Cell, stField, order), drawn.Main});
                break;
            }
        }
        if (drawn.ShowDamage)
            keyed_.push_back({StackKey(false, drawn.Cell, stDamage, order), drawn.Damage});
        if (drawn.ShowFlag && drawn.RegEnd > drawn.RegBegin) {
            // The flag goes with the last tile in stacking order that lists the object.
            int32_t last = drawn.RegBegin;
            for (int32_t r = drawn.RegBegin + 1; r < drawn.RegEnd; ++r)
                if (registrations_[std::size_t(r)].first > registrations_[std::size_t(last)].first)
                    last = r;
            const int32_t cell = registrations_[std::size_t(last)].first;
            const auto slot =
                uint32_t(registrationSlot_[std::size_t(last)] - start_[std::size_t(cell)]);
            keyed_.push_back({StackKey(false, cell, stFlag, slot), drawn.Flag});
        }
    }
    const bool trees = map && map->Filters.MapObjects;
    if (trees) {
        // The game map's trees change only with the map, which a build from the tree follows.
        // They are made row by row, so in the order of their keys.
        if (!mapTreesKept_ || mapTreesOf_ != map) {
            mapTrees_.clear();
            const auto& table = MapObjects();
            for (int32_t y = 1; y <= map->MapY; ++y) {
                for (int32_t x = 1; x <= map->MapX; ++x) {
                    const int32_t code = map->Tile(x, y).MapObject;
                    if (code < 0 || code >= int32_t(table.size()) || code == NoMapObject)
                        continue;
                    const TMapObjectInfo& info = table[std::size_t(code)];
                    if (!TreePictureShows(info.Picture))
                        continue;
                    mapTrees_.push_back({StackKey(false, CellIndex(x - 1, y - 1), stTree, 0),
                                         {TPictureSet::Trees, info.Picture,
                                          QPoint((x - 1) * TileSize + info.OffsetX,
                                                 (y - 1) * TileSize + info.OffsetY)}});
                }
            }
            mapTreesOf_ = map;
            mapTreesKept_ = true;
        }
    }
    // Sorted by key: a counting sort by phase and tile, then each tile's few items by key.
    const auto bucketOf = [](uint64_t key) {
        return std::size_t(key >> 63) * std::size_t(Span) * Span +
               std::size_t((key >> 40) & 0x7fffffu);
    };
    const std::size_t buckets = 2 * std::size_t(Span) * Span;
    next_.assign(buckets + 1, 0);
    for (const TKeyedItem& keyed : keyed_)
        ++next_[bucketOf(keyed.Key) + 1];
    for (std::size_t b = 1; b <= buckets; ++b)
        next_[b] += next_[b - 1];
    sorted_.resize(keyed_.size());
    for (const TKeyedItem& keyed : keyed_)
        sorted_[std::size_t(next_[bucketOf(keyed.Key)]++)] = keyed;
    const auto byKey = [](const TKeyedItem& a, const TKeyedItem& b) { return a.Key < b.Key; };
    for (std::size_t i = 0; i < sorted_.size();) {
        std::size_t end = i + 1;
        while (end < sorted_.size() && bucketOf(sorted_[end].Key) == bucketOf(sorted_[i].Key))
            ++end;
        if (end - i > 1)
            std::sort(sorted_.begin() + std::ptrdiff_t(i), sorted_.begin() + std::ptrdiff_t(end),
                      byKey);
        i = end;
    }
    // The trees merged in (no key is both a tree's and an object's).
    const std::size_t treeCount = trees ? mapTrees_.size() : 0;
    display_.reserve(sorted_.size() + treeCount);
    std::size_t tree = 0;
    for (const TKeyedItem& keyed : sorted_) {
        while (tree < treeCount && mapTrees_[tree].Key < keyed.Key)
            display_.push_back(mapTrees_[tree++].Item);
        display_.push_back(keyed.Item);
    }
    while (tree < treeCount)
        display_.push_back(mapTrees_[tree++].Item);
}

void TMissionGrid::UpdatePalette(TMissionData& mission) {
    TMapData* map = MapData;
    const QString remembered = map ? map->PaletteTeam : palette_.Current;
    TTeamPalette palette;
    for (int32_t n = 1; n <= 8; ++n) {
        if (!mission.FindTeamNode(n - 1))
            continue;
        palette.TeamExists[std::size_t(n - 1)] = true;
        palette.Teams << Rs(umissionobjects_rsteam) + QLatin1Char(' ') + QString::number(n);
        palette.Players.push_back(n - 1);
    }
    const qsizetype chosen = palette.Teams.indexOf(remembered);
    if (chosen >= 0 || !palette.Teams.isEmpty()) {
        const std::size_t i = chosen >= 0 ? std::size_t(chosen) : 0;
        palette.Current = palette.Teams[qsizetype(i)];
        palette.CurrentPlayer = palette.Players[i];
    }
    palette.MultiplayerSection = mission.IsMultiplayer();
    palette_ = std::move(palette);
    if (map)
        map->PaletteTeam = palette_.Current;
}

void TMissionGrid::ShowSelected(TMissionData& mission, const TGenericMissionObject* object) {
    if (!mission.SelectionImage)
        mission.SelectionImage = std::make_unique<TMapImage>();
    TMapImage& image = *mission.SelectionImage;
    image.MissionObject = nullptr;
    if (object && object->Marker() && object->Kind != 0 && Contains(object->X, object->Y)) {
        int32_t picture = HighlightPicture;
        QPoint pos(object->X * TileSize, object->Y * TileSize);
        switch (CommandKind(object->Kind).MapShape) {
        case TMapShape::Road:
            picture = RoadOutlinePicture;
            break;
        case TMapShape::Ploughfield:
            picture = PloughFieldOutlinePicture;
            break;
        case TMapShape::WineField:
            picture = WineFieldOutlinePicture;
            break;
        case TMapShape::House:
            if (const THouseInfo* house = HouseInfo(object->BuildingType)) {
                picture = house->OutlinePicture;
                pos += QPoint(house->OutlineX, house->OutlineY);
            }
            break;
        case TMapShape::None:
            break;
        }
        ShowPicture(&image, MapPictures(), picture, pos);
    } else {
        image.Visible = false;
    }
    UpdateSelectionLabels(mission);
}

void TMissionGrid::UpdateSelectionLabels(const TMissionData& mission) {
    const TGenericMissionObject* selected = mission.Selected;
    const TTreeNode* node = mission.Tree().Selected();
    const QString selectedText = Rs(umissionobjects_rsselected) + QLatin1String(": ");
    const QString onTile = Rs(umissionobjects_rsitemsontile);
    if (selected && node && node->Data() && node->Data()->Marker()) {
        const QString gap = QStringLiteral("    ");
        selectedLabel_ = selectedText + DisplayName(*selected) + gap + Rs(umissionobjects_rsteam) +
                         QLatin1String(": ") + QString::number(int64_t(TeamIndex(*selected)) + 1) +
                         gap + Rs(umissionobjects_rsx) + QLatin1String(": ") +
                         QString::number(selected->X) + QLatin1Char(' ') + Rs(umissionobjects_rsy) +
                         QLatin1String(": ") + QString::number(selected->Y);
        itemsLabel_ =
            QString::number(int64_t(CountVisibleOnTile(*this, selected->X, selected->Y)) + 1) +
            QLatin1Char(' ') + onTile;
    } else {
        selectedLabel_ = selectedText + Rs(umissionobjects_rsnone);
        itemsLabel_ = QLatin1String("0 ") + onTile;
    }
}

void TMissionGrid::Forget(const TGenericMissionObject* object) noexcept {
    shapesCurrent_ = false;
    if (object && object == DragObject) {
        DragObject = nullptr;
        Dragging = false;
    }
    if (drawnIndex_.size() != drawn_.size()) {
        drawnIndex_.clear();
        for (std::size_t i = 0; i < drawn_.size(); ++i)
            drawnIndex_.emplace_back(drawn_[i].Object, int32_t(i));
        std::sort(drawnIndex_.begin(), drawnIndex_.end());
    }
    const auto it =
        std::lower_bound(drawnIndex_.begin(), drawnIndex_.end(),
                         std::pair<const TGenericMissionObject*, int32_t>(object, INT32_MIN));
    if (it == drawnIndex_.end() || it->first != object)
        return;
    TDrawn& drawn = drawn_[std::size_t(it->second)];
    if (drawn.Object != object)
        return;
    for (int32_t r = drawn.RegBegin; r < drawn.RegEnd; ++r)
        slots_[std::size_t(registrationSlot_[std::size_t(r)])] = nullptr;
    if (drawn.OverlayCell >= 0 && cells_[std::size_t(drawn.OverlayCell)].Overlay == object)
        cells_[std::size_t(drawn.OverlayCell)].Overlay = nullptr;
    drawn.Object = nullptr;
}

} // namespace ulv
