#include "map/MissionGrid.h"

#include "i18n/Strings.h"
#include "map/MapData.h"
#include "map/MapObjectTraits.h"
#include "map/MapPictures.h"
#include "map/MapTables.h"
#include "map/MissionMap.h"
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
#include <cstring>
#include <new>

namespace ulv {

using enum TRs;

namespace {

// Ends the writing of node texts (the flag the tree's change handler reads) when a draw or an
// update leaves, also through a failure.
struct TEndWriting {
    bool& Writing;
    ~TEndWriting() { Writing = false; }
};

const TTileCell EmptyCell{};
const TDisplayFilters AllShown{};

// What listed_ holds for a shape besides 0 (not listed): listed on its tiles, or listed with
// its slots empty, as its object was freed since.
constexpr uint8_t Listed = 1;
constexpr uint8_t ListedFreed = 2;

// What roadLinks_ holds for a tile that roads join: a road, or a house's entrance (which a road
// on the tile after the house does not take).
constexpr uint8_t RoadTile = 1;
constexpr uint8_t EntranceTile = 2;

// Display list order: roads first (phase 0), then tile by tile (phase 1) with, on one tile, the
// house at its entrance, its damage mark, the field, the tree and the marks and flags.
enum TStackPlace : uint64_t {
    stHouse = 0,
    stDamage = 1,
    stField = 2,
    stTree = 3,
    stFlag = 4,
};

// The room asked for lists per shape (or per display item, tile entry) before they are filled:
// a little more than they hold, so that the shapes put in by placings move no list to new room
// (fresh pages to be cleared) until many have been placed.
std::size_t WithRoom(std::size_t size) {
    return size + size / 64 + 64;
}

// Houses, roads and fields: what the grid draws, and what the kind filters hide.
bool IsShape(const TGenericMissionObject& object) {
    const int32_t kind = object.Kind;
    return kind == uvoBuilding || kind == uvoRoad || kind == uvoPloughfield ||
           kind == uvoWineField || CommandKind(kind).MapShape != TMapShape::None;
}

// Whether every house lies on the tiles it is listed on with its entrance and its own place (the
// tile of its minimap pixel): then the tile entries of a tile name every shape drawn there.
bool HousesListedOnTheirTiles() {
    static const bool listed = [] {
        for (const THouseInfo& house : Houses)
            if (!house.FootprintCovers(0, 0) || !house.FootprintCovers(-house.EntranceX, 0))
                return false;
        return true;
    }();
    return listed;
}

uint64_t StackKey(bool roads, int32_t cell, TStackPlace place, uint32_t order) {
    return (roads ? 0 : uint64_t(1) << 63) | (uint64_t(uint32_t(cell)) << 40) |
           (uint64_t(place) << 32) | order;
}

// A stack key without its order: phase, tile and place, which order the items of the shapes
// (sorted already) among the game map's trees (no two of them have the same), in 32 bits.
static_assert(std::size_t(TMissionGrid::Span) * TMissionGrid::Span <= std::size_t(1) << 16);
uint32_t PlaceKey(uint64_t key) {
    return uint32_t(key >> 63) << 31 | uint32_t((key >> 40) & 0xffffu) << 3 |
           uint32_t((key >> 32) & 7u);
}

// The phase and tile of an item with that place key (without its place on the tile).
uint32_t PlaceKeyTile(uint32_t key) {
    return key >> 3;
}

// The tile whose pixels hold the pixel, along either axis (tile 0 holds pixels 0 .. TileSize - 1).
int64_t TileOfPixel(int64_t pixel) {
    return pixel >= 0 ? pixel / TileSize : (pixel - TileSize + 1) / TileSize;
}

// The display row of an item with that place key: its phase and its tile's row.
std::size_t PlaceKeyRow(uint32_t key) {
    return std::size_t(key >> 31) * TMissionGrid::Span +
           std::size_t((key >> 3) & 0xffffu) / TMissionGrid::Span;
}

QSize PictureSize(const TMapPictures& pictures, int32_t picture) {
    return pictures.MapObjectSize(picture);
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

// A decimal number's characters, made without a temporary string.
class TDecimal {
  public:
    explicit TDecimal(int64_t value)
        : end_(std::to_chars(digits_, digits_ + sizeof digits_, value).ptr) {}
    QLatin1StringView View() const { return QLatin1StringView(digits_, end_ - digits_); }

  private:
    char digits_[24];
    const char* end_;
};

void AppendNumber(QString& text, int64_t value) {
    text.append(TDecimal(value).View());
}

// to becomes a copy of from: into the room it holds when it has the same size and format and
// holds it alone (a copy of it elsewhere keeps its pixels), else a new one.
void CopyMinimap(const QImage& from, QImage& to) {
    const bool same = !from.isNull() && !to.isNull() && to.isDetached() &&
                      to.size() == from.size() && to.format() == from.format() &&
                      to.bytesPerLine() == from.bytesPerLine() && from.colorCount() == 0 &&
                      to.colorCount() == 0 && to.dotsPerMeterX() == from.dotsPerMeterX() &&
                      to.dotsPerMeterY() == from.dotsPerMeterY() &&
                      to.devicePixelRatio() == from.devicePixelRatio() &&
                      to.offset() == from.offset() && to.textKeys() == from.textKeys();
    if (!same) {
        to = from.copy();
        return;
    }
    std::memcpy(to.bits(), from.constBits(), std::size_t(from.sizeInBytes()));
}

} // namespace

// The sizes and first pixels of the map-object pictures, each looked up once in a draw. A size
// is asked of the pictures (which may know it without drawing); only a first pixel draws one.
struct TMissionGrid::TPictureCache {
    explicit TPictureCache(const TMapPictures& pictures) : Pictures(pictures) {}
    QSize Size(int32_t picture) {
        TEntry& entry = Entry(picture);
        if (!entry.SizeKnown) {
            entry.SizeKnown = true;
            entry.Size = Pictures.MapObjectSize(picture);
        }
        return entry.Size;
    }
    // Null for a null picture.
    std::optional<QRgb> FirstPixel(int32_t picture) {
        TEntry& entry = Entry(picture);
        if (!entry.PixelKnown) {
            const QImage& image = Pictures.MapObject(picture);
            entry.PixelKnown = true;
            entry.HasPixel = !image.isNull();
            entry.Pixel = entry.HasPixel ? image.pixel(0, 0) : 0;
        }
        if (!entry.HasPixel)
            return std::nullopt;
        return entry.Pixel;
    }

  private:
    struct TEntry {
        bool SizeKnown = false;
        bool PixelKnown = false;
        bool HasPixel = false;
        QRgb Pixel = 0;
        QSize Size;
    };
    // A number outside the pictures' is looked up afresh every time.
    TEntry& Entry(int32_t picture) {
        if (picture >= 0 && picture < MapObjectPictureCount)
            return entries_[std::size_t(picture)];
        other_ = TEntry();
        return other_;
    }
    const TMapPictures& Pictures;
    std::array<TEntry, MapObjectPictureCount> entries_{};
    TEntry other_;
};

// Which of a shape's display items a stacked entry stands for (a road's picture follows its
// neighbours, so it is chosen by each draw).
enum class TShapeItem : uint8_t { Main, RoadMain, Damage, Flag };

// A display item a shape may show, as kept in the stacking (small, as a draw reads them all): its
// place key, its shape, which of its items, and the map-object picture and its place.
struct TMissionGrid::TStacked {
    uint32_t Key;
    int32_t Shape;
    TShapeItem Which;
    int32_t Picture;
    QPoint Pos;
};

namespace {

// The filter classes of the shapes: map shape (none, house, road, field) by team slot (the eight
// teams, then any other team).
constexpr int32_t TeamSlots = 9;
constexpr int32_t ShapeClasses = 4 * TeamSlots;
static_assert(std::tuple_size_v<decltype(TDisplayFilters::Teams)> == TeamSlots - 1);

uint8_t FilterClass(const TGenericMissionObject& object, int32_t team) {
    int32_t shape = 0;
    switch (CommandKind(object.Kind).MapShape) {
    case TMapShape::House:
        shape = 1;
        break;
    case TMapShape::Road:
        shape = 2;
        break;
    case TMapShape::Ploughfield:
    case TMapShape::WineField:
        shape = 3;
        break;
    case TMapShape::None:
        break;
    }
    const int32_t slot = team >= 0 && team < TeamSlots - 1 ? team : TeamSlots - 1;
    return uint8_t(shape * TeamSlots + slot);
}

// Which classes the filters hide, as IsFilteredOut decides for an object with markers.
std::array<bool, ShapeClasses> HiddenClasses(const TDisplayFilters& filters) {
    std::array<bool, ShapeClasses> hidden{};
    const std::array<bool, 4> shapeHidden = {false, !filters.Buildings, !filters.Roads,
                                             !filters.Fields};
    for (int32_t shape = 0; shape < 4; ++shape)
        for (int32_t slot = 0; slot < TeamSlots; ++slot)
            hidden[std::size_t(shape * TeamSlots + slot)] =
                shapeHidden[std::size_t(shape)] ||
                (slot < TeamSlots - 1 && slot < int32_t(filters.Teams.size()) &&
                 !filters.Teams[std::size_t(slot)]);
    return hidden;
}

bool IsPictureKind(int32_t kind) {
    return kind == uvoBuilding || kind == uvoRoad || kind == uvoPloughfield || kind == uvoWineField;
}

} // namespace

// What the stacking found of a shape: the fields of its object that its drawing reads (each
// redraw checks them against the object, so that a change the tree was not told of is drawn as a
// build would), and what follows from them.
struct TMissionGrid::TShapeRecord {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Kind = 0;
    int32_t BuildingType = 0;
    int32_t Damage = 0;
    // Its own tile (a house: its entrance tile); -1 where a house, road or field draws nothing
    // (an unknown building, a place beyond every map).
    int32_t Cell = -1;
    uint8_t Class = 0; // FilterClass
    bool HasSecond = false;
    bool HasFlag = false;
    bool Same(const TGenericMissionObject& object) const {
        return X == object.X && Y == object.Y && Kind == object.Kind &&
               BuildingType == object.BuildingType && Damage == object.Damage;
    }
};

// What the stacking of a shape was made from: the fields of its record that StackShapes reads
// (its tile follows from them) and its team.
struct TMissionGrid::TStackSource {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Kind = 0;
    int32_t BuildingType = 0;
    int32_t Team = 0;
    bool operator==(const TStackSource&) const = default;
    static TStackSource Of(const TShapeRecord& record, int32_t team) {
        return {record.X, record.Y, record.Kind, record.BuildingType, team};
    }
};

// What a draw decided for a shape; its markers are written from it alone.
enum class TShapeOutcome : uint8_t {
    None,       // not drawn yet
    Hidden,     // a display filter hides it
    NoPicture,  // a map shape drawn by no picture
    Unplaced,   // an unknown building or a place beyond every map
    Drawn,      // its pictures shown, its tiles taken and listed
    OnEntrance, // a road on the entrance of a house drawn before it
};

struct TMissionGrid::TShapeState {
    TShapeOutcome Outcome = TShapeOutcome::None;
    bool Flag = false;       // its team mark or entrance flag is shown
    bool TakenLater = false; // a road whose tile a house drawn after it took
    int32_t RoadPicture = -1;
    bool operator==(const TShapeState&) const = default;
};

// Bits of shown_: which display items of a shape are shown, and above them a shown road's slot
// of RoadPictures (so that the display list reads its picture from there).
constexpr uint8_t ShowsMain = 1;
constexpr uint8_t ShowsDamage = 2;
constexpr uint8_t ShowsFlag = 4;
constexpr int RoadSlotShift = 3;
static_assert(RoadPictures.size() <= std::size_t(1) << (8 - RoadSlotShift));

namespace {

// Sorts display items by their place keys, those of equal keys in the order given: items in,
// sorted out (items is left in some other order). Given in shape order, they come out in the
// order of their full stack keys. A place key orders by its 20 bits of phase, tile and place,
// taken here ten at a time (a stable counting sort by the lower ten, then by the upper ten), so
// that a tile with many items costs no more than one with a few.
template <typename Items> void SortByPlace(Items& items, Items& sorted) {
    static_assert(std::size_t(TMissionGrid::Span) * TMissionGrid::Span <= std::size_t(1) << 16);
    constexpr int digitBits = 10;
    constexpr std::size_t digits = std::size_t(1) << digitBits;
    const auto packed = [](uint32_t key) {
        return (key >> 31) << 19 | ((key >> 3) & 0xffffu) << 3 | (key & 7u);
    };
    std::array<uint32_t, digits> low{};
    std::array<uint32_t, digits> high{};
    for (const auto& item : items) {
        const uint32_t key = packed(item.Key);
        ++low[key & (digits - 1)];
        ++high[key >> digitBits];
    }
    const auto starts = [](std::array<uint32_t, digits>& counts) {
        uint32_t sum = 0;
        for (uint32_t& count : counts)
            sum += std::exchange(count, sum);
    };
    starts(low);
    starts(high);
    sorted.resize(items.size());
    for (const auto& item : items)
        sorted[low[packed(item.Key) & (digits - 1)]++] = item;
    for (const auto& item : sorted)
        items[high[packed(item.Key) >> digitBits]++] = item;
    std::swap(items, sorted);
}

} // namespace

namespace {

// Asks for the whole of a node: a node spans two cache lines as a rule, and the walk reads both
// (its children in the first, its object in the second as often as not).
void PrefetchNode(const TTreeNode* node) {
    const auto* bytes = reinterpret_cast<const char*>(node);
    __builtin_prefetch(bytes);
    __builtin_prefetch(bytes + sizeof(TTreeNode) - 1);
}

// Gives the nodes from first on in depth-first order (as GetNext), each node's successor read
// from its parent's blocks of children (TChildCursor) rather than from the node, and asks for
// the node a few siblings ahead: a walk along many siblings (the items of a category) need not
// wait for each node before it can find the next. The tree must not change while it walks.
class TNodeWalk {
  public:
    explicit TNodeWalk(TTreeNode* first) : top_(first) { levels_.reserve(16); }

    TTreeNode* Next() {
        while (!levels_.empty()) {
            TLevel& level = levels_.back();
            if (TTreeNode* node = level.Cursor.Next()) {
                if (const TTreeNode* ahead = level.Scout.Next())
                    PrefetchNode(ahead);
                Enter(node);
                return node;
            }
            levels_.pop_back();
        }
        TTreeNode* node = top_;
        if (node) {
            top_ = node->NextSibling();
            Enter(node);
        }
        return node;
    }

  private:
    static constexpr int scoutAhead = 16;
    struct TLevel {
        TChildCursor Cursor;
        TChildCursor Scout; // scoutAhead children further on
    };
    // Its children come next.
    void Enter(const TTreeNode* node) {
        if (!node->HasChildren())
            return;
        TLevel level{TChildCursor(*node), TChildCursor(*node)};
        for (int i = 0; i < scoutAhead; ++i)
            if (const TTreeNode* child = level.Scout.Next())
                PrefetchNode(child);
        levels_.push_back(level);
    }

    TTreeNode* top_;
    std::vector<TLevel> levels_;
};

} // namespace

// The words of the tree texts of drawn items, in the running language.
struct TMissionGrid::TTexts {
    QString At;     // " at "
    QString Damage; // " with damadge "
    QString Road;
    QString PloughField;
    QString WineField;
    QString Scratch; // the text being made

    void Load() {
        At = QLatin1Char(' ') + Rs(umissionobjects_rsat) + QLatin1Char(' ');
        Damage = QLatin1Char(' ') + Rs(umissionobjects_rswithdamage) + QLatin1Char(' ');
        Road = Rs(umain_rsroad);
        PloughField = Rs(umain_rsploughfield);
        WineField = Rs(umain_rswinefield);
    }
};

namespace {

// Gives a tree text as its parts (the same parts for TTextMaker and TTextMatcher): the name, " at
// X,Y", for a house its damage unless 0 and its comment.
struct TTextParts {
    const QString& Name;
    const QString& At;
    int32_t X = 0;
    int32_t Y = 0;
    // Houses only: the damage words and the comment.
    const QString* Damage = nullptr;
    int32_t DamageValue = 0;
    const QString* Comment = nullptr;

    template <typename Sink> void Give(Sink& sink) const {
        sink.Text(Name);
        sink.Text(At);
        sink.Number(X);
        sink.Text(u',');
        sink.Number(Y);
        if (!Comment)
            return;
        if (DamageValue != 0) {
            sink.Text(*Damage);
            sink.Number(DamageValue);
        }
        sink.Text(QLatin1StringView(" // "));
        sink.Text(*Comment);
    }
};

// Makes the text into a scratch string.
struct TTextMaker {
    QString& Out;
    void Text(const QString& part) { Out += part; }
    void Text(QLatin1StringView part) { Out += part; }
    void Text(char16_t c) { Out += QChar(c); }
    void Number(int64_t value) { AppendNumber(Out, value); }
};

// Reads a text part by part: whether it is the text the parts make, without making it. The
// parts are few and short: each is compared here unit by unit.
struct TTextMatcher {
    const char16_t* At;
    const char16_t* End;
    bool Same = true;

    explicit TTextMatcher(QStringView text) : At(text.utf16()), End(text.utf16() + text.size()) {}
    bool Whole() const { return Same && At == End; }

    void Text(QStringView part) {
        const auto size = std::size_t(part.size());
        if (Same && std::size_t(End - At) >= size &&
            std::equal(At, At + size, part.utf16(), part.utf16() + size))
            At += size;
        else
            Same = false;
    }
    void Text(QLatin1StringView part) {
        const auto size = std::size_t(part.size());
        if (!Same || std::size_t(End - At) < size) {
            Same = false;
            return;
        }
        for (std::size_t i = 0; i < size; ++i)
            if (At[i] != char16_t(uchar(part.data()[i]))) {
                Same = false;
                return;
            }
        At += size;
    }
    void Text(char16_t c) {
        if (Same && At != End && *At == c)
            ++At;
        else
            Same = false;
    }
    void Number(int64_t value) { Text(TDecimal(value).View()); }
};

// Gives the node the text of the parts unless it has it already (read in place, part by part): a
// new string of its exact size, as the node keeps it for long.
void WriteNodeText(TTreeNode* node, const TTextParts& parts, QString& scratch) {
    if (!node)
        return;
    TTextMatcher matcher(node->Text());
    parts.Give(matcher);
    if (matcher.Whole())
        return;
    scratch.resize(0);
    TTextMaker maker{scratch};
    parts.Give(maker);
    node->SetText(QString(scratch.constData(), scratch.size()));
}

} // namespace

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
    LeaveArrays();
}

namespace {
// Set when this thread's spare room is gone (the thread ends): grids that go later keep theirs.
thread_local bool spareGone = false;
} // namespace

// The room a grid that went left, all of it empty but the cells and their road links (empty but
// for those UsedCells names, which the next draw empties) and the cells' lists of objects (which
// every draw writes whole).
struct TMissionGrid::TSpareArrays {
    std::vector<TTileCell> Cells;
    std::vector<uint8_t> RoadLinks;
    std::vector<int32_t> UsedCells;
    std::vector<std::vector<const TGenericMissionObject*>> CellSlots;
    TLargeVector<uint8_t> Listed;
    std::vector<std::pair<const TGenericMissionObject*, int32_t>> ObjectIndex;
    TLargeVector<TStacked> Unstacked;
    TLargeVector<TShapeRecord> Records;
    TLargeVector<std::array<TMapImage*, 3>> ShapeMarkers;
    TLargeVector<TShapeState> States;
    TLargeVector<TShapeState> Written;
    TLargeVector<int32_t> Changed;
    TLargeVector<uint8_t> Shown;
    TLargeVector<TShape> Shapes;
    TLargeVector<uint64_t> Order;
    TLargeVector<uint8_t> TextWritten;
    std::array<std::vector<TGenericMissionObject*>, 8> TeamOthers;
    std::vector<TTileObjects> ObjectAt;
    // Kept as they are (EachKeptList), with what they were made from.
    std::vector<std::vector<TTileEntry>> CellEntries;
    std::vector<TLargeVector<TStacked>> StackRows;
    TLargeVector<TStackSource> StackedFrom;
    bool Stacked = false;
    TReach ShapeReach;
    std::vector<std::vector<TDisplayItem>> DisplayRows;
    std::vector<std::vector<TDisplaySource>> DisplaySources;
    TLargeVector<uint8_t> DisplayedShown;
    std::shared_ptr<const TMapTrees> DisplayedTrees;
    bool Displayed = false;
    TReach Reach;
};

TMissionGrid::TSpareArrays* TMissionGrid::Spare() {
    if (spareGone)
        return nullptr;
    // Grids are built and go on the window's thread as a rule; each thread keeps its own.
    struct THolder {
        TSpareArrays Arrays;
        ~THolder() { spareGone = true; }
    };
    static thread_local THolder holder;
    return &holder.Arrays;
}

template <class F> void TMissionGrid::EachList(TSpareArrays& spare, F f) {
    f(listed_, spare.Listed);
    f(objectIndex_, spare.ObjectIndex);
    f(unstacked_, spare.Unstacked);
    f(records_, spare.Records);
    f(shapeMarkers_, spare.ShapeMarkers);
    f(states_, spare.States);
    f(written_, spare.Written);
    f(changed_, spare.Changed);
    f(shown_, spare.Shown);
    f(shapes_, spare.Shapes);
    f(order_, spare.Order);
    f(textWritten_, spare.TextWritten);
    for (std::size_t team = 0; team < teamOthers_.size(); ++team)
        f(teamOthers_[team], spare.TeamOthers[team]);
    f(objectAt_, spare.ObjectAt);
}

template <class F> void TMissionGrid::EachKeptList(TSpareArrays& spare, F f) {
    f(cellEntries_, spare.CellEntries);
    f(stackRows_, spare.StackRows);
    f(stackedFrom_, spare.StackedFrom);
    f(made_.Stacking, spare.Stacked);
    f(shapeReach_, spare.ShapeReach);
    f(displayRows_, spare.DisplayRows);
    f(displaySources_, spare.DisplaySources);
    f(displayedShown_, spare.DisplayedShown);
    f(displayedTrees_, spare.DisplayedTrees);
    f(made_.Display, spare.Displayed);
    f(reach_, spare.Reach);
}

void TMissionGrid::ExchangeArrays(TSpareArrays& spare) noexcept {
    const auto exchange = [](auto& mine, auto& kept) {
        using std::swap;
        swap(mine, kept);
    };
    cells_.swap(spare.Cells);
    roadLinks_.swap(spare.RoadLinks);
    usedCells_.swap(spare.UsedCells);
    cellSlots_.swap(spare.CellSlots);
    EachList(spare, exchange);
    EachKeptList(spare, exchange);
    made_.FlatList = false;
}

void TMissionGrid::TakeArrays(std::size_t nodes) noexcept {
    // Only a grid that holds nothing yet: the spare room is all empty, as this grid's is.
    if (!cells_.empty() || !shapes_.empty() || rebuilds_ > 0)
        return;
    TSpareArrays* spare = Spare();
    if (!spare || spare->Cells.empty())
        return;
    // The cells may name objects of the grid that went, until this grid's first draw empties them.
    made_.Overlays = false;
    // Room made for a far larger tree is let go rather than kept by this grid (the cells, the
    // same for every grid, are taken).
    if (spare->Shapes.capacity() > 2 * nodes + 4096) {
        using std::swap;
        swap(cells_, spare->Cells);
        swap(roadLinks_, spare->RoadLinks);
        swap(usedCells_, spare->UsedCells);
        swap(cellSlots_, spare->CellSlots);
        *spare = TSpareArrays();
        return;
    }
    ExchangeArrays(*spare);
}

void TMissionGrid::LeaveArrays() noexcept {
    if (cells_.empty())
        return;
    TSpareArrays* spare = Spare();
    if (!spare)
        return;
    // Left as a grid that was never drawn holds them: every list empty but the kept ones and the
    // cells, which the next grid's first draw empties (their objects may be gone by then, but
    // nothing reads them before). (The tile entries name objects that may be gone too: a kept
    // stacking's tile lists give them the objects of now before anything reads them.)
    EachList(*spare, [](auto& mine, auto&) { mine.clear(); });
    // A stacking whose shapes are not numbered in tree order is not handed on.
    if (!shapesInOrder_)
        made_.Stacking = false;
    ExchangeArrays(*spare);
}

void TMissionGrid::Attach(TMissionMap& map) {
    if (tree_)
        tree_->RemoveObserver(this);
    map_ = &map;
    tree_ = &map.Mission().Tree();
    tree_->AddObserver(this);
}

void TMissionGrid::AfterInsert(TTreeNode* parent, int first, int last) {
    // Nodes without children added below a node (a placing) are followed: the next redraw puts
    // their shapes in. Anything else rebuilds.
    bool followed = parent && Patchable() && FollowsMore(last - first + 1);
    for (int i = first; followed && i <= last; ++i)
        followed = !parent->Child(i)->HasChildren();
    if (followed) {
        for (int i = first; i <= last; ++i)
            placedNodes_.push_back(parent->Child(i));
        treeState_ = TTreeState::Followed;
        return;
    }
    DropEdits();
    if (map_)
        map_->MarkDirty();
}

void TMissionGrid::AfterMove(TTreeNode*, int, int) {
    DropEdits();
    if (map_)
        map_->MarkDirty();
}

void TMissionGrid::BeforeRemove(TTreeNode* parent, int first, int last) {
    // Nodes without children taken from below a node (a delete) are followed: a node added since
    // the last draw leaves the nodes to put in; a drawn shape is taken off its tiles now, left in
    // the lists without its object and taken out by the next redraw. A node with another object,
    // or one whose shape changed unseen, rebuilds.
    bool followed = parent && Patchable() && FollowsMore(last - first + 1);
    const TTreeNode* firstNode = tree_ && tree_->Count() > 0 ? tree_->First() : nullptr;
    std::vector<std::size_t> shapes;
    for (int i = first; followed && i <= last; ++i) {
        const TTreeNode* node = parent->Child(i);
        followed = !node->HasChildren() && node != firstNode;
        const TGenericMissionObject* object = node->Data();
        if (!followed ||
            std::find(placedNodes_.begin(), placedNodes_.end(), node) != placedNodes_.end())
            continue;
        if (!object)
            continue;
        const std::size_t s = IndexedShapeOf(object);
        followed = s < shapes_.size() && shapes_[s].Node == node && records_[s].Same(*object);
        if (followed)
            shapes.push_back(s);
    }
    if (followed) {
        for (int i = first; i <= last; ++i) {
            const TTreeNode* node = parent->Child(i);
            std::erase(placedNodes_, node);
            if (const TGenericMissionObject* object = node->Data())
                forgotten_.push_back(object);
        }
        for (const std::size_t s : shapes) {
            const TGenericMissionObject& object = *shapes_[s].Object;
            const TShapeRecord& record = records_[s];
            MarkObjectAt(object, record.X, record.Y, -1);
            // Off the tiles it is listed on, as Forget takes it.
            if (listed_[s]) {
                EachShapeTile(s, [&](int32_t cell) {
                    std::ranges::replace(cellSlots_[std::size_t(cell)], &object, nullptr);
                });
                listed_[s] = ListedFreed;
            }
            if (record.Cell >= 0 && cells_[std::size_t(record.Cell)].Overlay == &object)
                cells_[std::size_t(record.Cell)].Overlay = nullptr;
            shapes_[s].Object = nullptr;
            shapes_[s].Node = nullptr;
            removedShapes_.push_back(s);
        }
        treeState_ = TTreeState::Followed;
    } else {
        DropEdits();
        IndexBeforeFreeing();
    }
    BeginRemoval();
}

void TMissionGrid::AfterRemove(TTreeNode*, int, int) {
    EndRemoval();
}

void TMissionGrid::BeforeReset() {
    DropEdits();
    IndexBeforeFreeing();
    BeginRemoval();
}

void TMissionGrid::AfterReset() {
    EndRemoval();
}

void TMissionGrid::NodeChanged(TTreeNode* node) {
    // A text, picture or object changed by anyone but the grid itself: the next redraw walks the
    // tree again. A node added since the last draw may still get its text, picture and object.
    if (writingTexts_ || (HasKnownEdits() && std::find(placedNodes_.begin(), placedNodes_.end(),
                                                       node) != placedNodes_.end()))
        return;
    DropEdits();
}

void TMissionGrid::TreeDestroyed(TMissionTree* tree) {
    DropEdits();
    if (tree == tree_)
        tree_ = nullptr;
}

bool TMissionGrid::Patchable() const {
    // The shapes known from the tree were built from it (with the tiles' counts of objects); the
    // tile lists were made by a draw (with the cells).
    return treeState_ != TTreeState::Unknown && made_.DrawComplete() &&
           HousesListedOnTheirTiles() && map_ && !map_->GridDirty() && tree_;
}

void TMissionGrid::ClearEdits() noexcept {
    if (HasKnownEdits())
        treeState_ = TTreeState::Unknown;
    placedNodes_.clear();
    removedShapes_.clear();
    forgotten_.clear();
}

bool TMissionGrid::FollowsMore(int nodes) const {
    // Every edit followed looks its shape up among all of them, and the added ones among each
    // other: many nodes at once (a category emptied) are redrawn by a build instead.
    constexpr std::size_t MaxFollowed = 64;
    return placedNodes_.size() + removedShapes_.size() + std::size_t(nodes) <= MaxFollowed;
}

std::size_t TMissionGrid::ShapeOf(const TGenericMissionObject* object) const {
    return std::size_t(std::find_if(shapes_.begin(), shapes_.end(),
                                    [&](const TShape& shape) { return shape.Object == object; }) -
                       shapes_.begin());
}

void TMissionGrid::DropEdits() noexcept {
    // The shapes removed so far stay in the lists without their objects: only a build from the
    // tree (which the map's dirt asks for) may draw again.
    if (treeState_ == TTreeState::Followed && map_)
        map_->MarkDirty();
    ClearEdits();
    treeState_ = TTreeState::Unknown;
}

void TMissionGrid::BeginRemoval() {
    if (!map_ || removing_++ > 0)
        return;
    wasQuiet_ = map_->Quiet();
    map_->SetQuiet(true);
}

void TMissionGrid::EndRemoval() {
    if (!map_ || removing_ == 0 || --removing_ > 0)
        return;
    map_->SetQuiet(wasQuiet_);
    if (!wasQuiet_ && (map_->GridDirty() || HasKnownEdits()))
        map_->ObjectsRemoved();
}

TTileCell TMissionGrid::Cell(int32_t x, int32_t y) const {
    // Before the first rebuild the tables are not made yet: every tile is empty.
    if (!Contains(x, y) || cells_.empty())
        return EmptyCell;
    TTileCell cell = cells_[std::size_t(CellIndex(x, y))];
    if (!made_.Overlays)
        cell.Overlay = nullptr;
    return cell;
}

bool TMissionGrid::RoadLink(int32_t x, int32_t y) const {
    return Contains(x, y) && !roadLinks_.empty() && roadLinks_[std::size_t(CellIndex(x, y))] != 0;
}

std::span<const TGenericMissionObject* const> TMissionGrid::Objects(int32_t x, int32_t y) const {
    if (!Contains(x, y) || !made_.TileLists)
        return {};
    const auto cell = std::size_t(CellIndex(x, y));
    if (cellRound_[cell] != listRound_)
        ListCell(cell);
    return cellSlots_[cell];
}

void TMissionGrid::Refresh(TMissionMap& map) {
    TMissionData& mission = map.Mission();
    if (const TGenericMissionObject* selected = map.Selected();
        selected && selected->Marker() && !selected->Marker()->Visible) {
        if (TTreeNode* generic = mission.FindNode(Rs(umissionobjects_rsgeneric)))
            mission.Tree().SetSelected(generic);
    }
    // A new mission's first redraw always builds the grid.
    const bool moved = map.HasMovedObjects() || HasKnownEdits();
    if (!map.GridDirty() && rebuilds_ > 0 && !refilter_ && !moved)
        return;
    // Objects the map moved, nodes added and removed (and nothing else) redraw what they change;
    // where that cannot be done, the grid is built from the tree, as the objects' tiles and boxes
    // are only known from there.
    const bool updated = moved && !map.GridDirty() && !refilter_ && UpdateMoved(map);
    const bool fromTree = !updated && (map.GridDirty() || moved || treeBuilds_ == 0 ||
                                       treeState_ != TTreeState::Current);
    map.ClearDirty();
    refilter_ = false;
    if (fromTree)
        Rebuild(map);
    else if (!updated)
        Redraw();
    TTreeNode* node = mission.Tree().Selected();
    map.SetSelected(node ? node->Data() : nullptr);
    UpdatePalette(mission);
    UpdateSelectionLabels(map);
}

void TMissionGrid::Clear() {
    if (cells_.empty()) {
        cells_.resize(std::size_t(Span) * Span);
        roadLinks_.assign(std::size_t(Span) * Span, 0);
    } else {
        // The cells lie far apart (and after another mission's grid went, far from the cache):
        // each is asked for a few cells ahead, so that the writes overlap.
        constexpr std::size_t ahead = 16;
        const std::size_t used = usedCells_.size();
        for (std::size_t i = 0; i < used; ++i) {
            if (i + ahead < used) {
                const auto next = std::size_t(usedCells_[i + ahead]);
                __builtin_prefetch(&cells_[next], 1);
                __builtin_prefetch(&roadLinks_[next], 1);
            }
            const auto cell = std::size_t(usedCells_[i]);
            cells_[cell] = TTileCell{};
            roadLinks_[cell] = 0;
        }
    }
    usedCells_.clear();
    made_.Overlays = true;
    // Written whole when the objects are listed (BuildLists).
    made_.TileLists = false;
    cellSlots_.resize(std::size_t(Span) * Span);
    cellRound_.resize(std::size_t(Span) * Span);
}

void TMissionGrid::Rebuild(TMissionMap& map) {
    TMissionTree& tree = map.Mission().Tree();
    TakeArrays(std::size_t(tree.Count()));
    ++treeBuilds_;
    ForgetShapes();
    // The objects of a mission loaded without a map have no markers yet: every object gets them
    // in the one walk that finds the objects to draw from the second node on.
    if (tree.Count() == 0)
        map.EnsureMarkers();
    objectAt_.assign(std::size_t(Span) * Span, TTileObjects{});
    // Room for as many shapes as there are nodes, so that the lists are never moved while they
    // grow.
    const auto nodes = std::size_t(tree.Count());
    shapes_.reserve(nodes);
    textWritten_.reserve(nodes);
    records_.reserve(nodes);
    shapeMarkers_.reserve(nodes);
    TTreeNode* const first = nodes > 0 ? tree.First() : nullptr;
    // The tree texts of the shapes the draw that follows shows are written in this walk, while
    // their nodes are at hand (the draw writes those of the shapes it shows that have none yet):
    // the filters decide it, and where the shape lies.
    TMapData* const gameMap = map_ ? map_->GameMap() : nullptr;
    const std::array<bool, ShapeClasses> hidden =
        HiddenClasses(gameMap ? gameMap->Filters : AllShown);
    texts_->Load();
    writingTexts_ = true;
    const TEndWriting endWriting{writingTexts_};
    // The nodes, their objects and texts lie far apart: the walk runs ahead of the nodes it
    // handles, keeping those in between in a ring, and asks for each node's object (from its
    // start, with its markers, to Damage: one cache line for most objects) when it enters the
    // ring and for a shape's texts a few nodes later, so that the reads overlap.
    constexpr std::size_t ahead = 8;
    constexpr std::size_t textAhead = 4;
    std::array<TTreeNode*, ahead> ring{};
    TNodeWalk walk(first);
    const auto enter = [&](std::size_t slot) {
        TTreeNode* const lead = walk.Next();
        ring[slot] = lead;
        if (!lead)
            return;
        if (const TGenericMissionObject* next = lead->Data()) {
            __builtin_prefetch(next);
            __builtin_prefetch(&next->Damage);
        }
    };
    for (std::size_t slot = 0; slot < ahead; ++slot)
        enter(slot);
    // The items of a category follow each other: their parent's team is found once for them all
    // (TeamIndex: the nearest team object at or above the node).
    const TTreeNode* teamOf = nullptr;
    bool teamKnown = false;
    int32_t parentTeam = -1;
    // Whether every shape so far is the one the last stacking was made from (KeepStacking).
    bool sameSources = made_.Stacking && shapesInOrder_;
    for (std::size_t i = 0;; ++i) {
        TTreeNode* const node = ring[i % ahead];
        if (!node)
            break;
        enter(i % ahead);
        if (const TTreeNode* soon = ring[(i + textAhead) % ahead]) {
            if (const TGenericMissionObject* object = soon->Data();
                object && IsPictureKind(object->Kind)) {
                __builtin_prefetch(soon->Text().constData());
                if (object->Kind == uvoBuilding)
                    __builtin_prefetch(object->Comment.constData());
            }
        }
        TGenericMissionObject* object = node->Data();
        if (!object)
            continue;
        map.EnsureMarkers(*object);
        if (node == first)
            continue;
        MarkObjectAt(*object, object->X, object->Y, 1);
        if (!object->Marker())
            continue;
        if (const TTreeNode* parent = node->Parent(); !teamKnown || parent != teamOf) {
            teamOf = parent;
            teamKnown = true;
            parentTeam = TeamIndex(parent);
        }
        const int32_t team = object->Kind == uvoCurTeam ? object->Player : parentTeam;
        if (IsShape(*object)) {
            AddShape(*object, node, team);
            const std::size_t shape = shapes_.size() - 1;
            const TShapeRecord& record = records_[shape];
            sameSources = sameSources && shape < stackedFrom_.size() &&
                          stackedFrom_[shape] == TStackSource::Of(record, team);
            if (!hidden[record.Class] && IsPictureKind(record.Kind) && record.Cell >= 0) {
                textWritten_[shape] = 1;
                WriteText(shape);
            }
        } else if (team >= 0 && team < int32_t(teamOthers_.size())) {
            teamOthers_[std::size_t(team)].push_back(object);
        }
    }
    treeState_ = TTreeState::Current;
    baseCount_ = shapes_.size();
    if (!KeepStacking(sameSources))
        StackShapes();
    Draw(map_ ? map_->GameMap() : nullptr, MapPictures(), false);
}

bool TMissionGrid::KeepStacking(bool sameSources) {
    if (!made_.Stacking || !sameSources || stackedFrom_.size() != shapes_.size())
        return false;
    // The records have their tiles already; the entries name the objects the stacking was made
    // from.
    made_.EntryObjects = false;
    return true;
}

void TMissionGrid::AddShape(TGenericMissionObject& object, TTreeNode* node, int32_t team) {
    object.SetMapShape(int32_t(shapes_.size()));
    shapes_.push_back({&object, node, team});
    order_.push_back(uint64_t(shapes_.size()) << orderBits_);
    textWritten_.push_back(0);
    // Recorded while the walk has the object and its markers at hand: the stacking and the draws
    // read the record instead.
    RecordOf(object, team, records_.emplace_back());
    MarkersOf(object, shapeMarkers_.emplace_back());
}

void TMissionGrid::MarkersOf(const TGenericMissionObject& object,
                             std::array<TMapImage*, 3>& markers) {
    markers[0] = object.Marker();
    markers[1] = object.SecondMarker();
    markers[2] = object.TeamFlagMarker();
}

void TMissionGrid::RecordOf(const TGenericMissionObject& object, int32_t team,
                            TShapeRecord& record) {
    record.X = object.X;
    record.Y = object.Y;
    record.Kind = object.Kind;
    record.BuildingType = object.BuildingType;
    record.Damage = object.Damage;
    record.Cell = PlacedCell(record);
    record.Class = FilterClass(object, team);
    record.HasSecond = object.SecondMarker() != nullptr;
    record.HasFlag = object.TeamFlagMarker() != nullptr;
}

int32_t TMissionGrid::PlacedCell(const TShapeRecord& record) {
    if (!Contains(record.X, record.Y))
        return -1;
    switch (record.Kind) {
    case uvoBuilding: {
        const THouseInfo* house = HouseInfo(record.BuildingType);
        if (!house || !Contains(record.X - house->EntranceX, record.Y))
            return -1;
        return CellIndex(record.X - house->EntranceX, record.Y);
    }
    case uvoRoad:
    case uvoPloughfield:
    case uvoWineField:
        return CellIndex(record.X, record.Y);
    default:
        return -1;
    }
}

void TMissionGrid::RecordShapes() {
    // A shape changed since the last stacking gets its tree text again when it is drawn.
    for (std::size_t s = 0; s < shapes_.size(); ++s) {
        const TGenericMissionObject& object = *shapes_[s].Object;
        if (!records_[s].Same(object))
            textWritten_[s] = 0;
        RecordOf(object, shapes_[s].Team, records_[s]);
        MarkersOf(object, shapeMarkers_[s]);
    }
}

template <class Add, class Tile>
void TMissionGrid::ShapeItems(std::size_t s, const TShapeRecord& record, int32_t team, Add add,
                              Tile tile) {
    if (record.Cell < 0)
        return;
    const auto item = [&](bool roads, int32_t cell, TStackPlace place, TShapeItem which,
                          int32_t picture, QPoint pos) {
        const uint64_t key = StackKey(roads, cell, place, uint32_t(s));
        add(TStacked{PlaceKey(key), int32_t(s), which, picture, pos}, cell);
    };
    const int32_t kind = record.Kind;
    const int32_t x = record.X;
    const int32_t y = record.Y;
    const QPoint corner(x * TileSize, y * TileSize);
    if (kind == uvoBuilding) {
        const THouseInfo* house = HouseInfo(record.BuildingType); // known: it has a cell
        const int32_t cell = record.Cell;
        item(false, cell, stHouse, TShapeItem::Main, house->SpritePicture,
             corner + QPoint(house->SpriteX, house->SpriteY));
        item(false, cell, stDamage, TShapeItem::Damage, DamagePicture,
             corner + QPoint(DamageOffsetX, DamageOffsetY));
        // The flag goes with the last tile in stacking order that lists the house.
        int32_t last = -1;
        for (int32_t dy = -3; dy <= 0; ++dy) {
            for (int32_t dx = -3; dx <= 1; ++dx) {
                if (house->FootprintCovers(dx, dy) && Contains(x + dx, y + dy)) {
                    last = std::max(last, CellIndex(x + dx, y + dy));
                    tile(CellIndex(x + dx, y + dy));
                }
            }
        }
        if (last >= 0)
            item(false, last, stFlag, TShapeItem::Flag,
                 TeamPicture(HouseFlagPictures, team).value_or(0),
                 QPoint((x - house->EntranceX) * TileSize, y * TileSize));
    } else if (kind == uvoRoad) {
        tile(record.Cell);
        item(true, record.Cell, stHouse, TShapeItem::RoadMain, 0, corner);
        item(false, record.Cell, stFlag, TShapeItem::Flag,
             TeamPicture(TeamMarkPictures, team).value_or(0), corner);
    } else {
        // A field (nothing else has a cell).
        tile(record.Cell);
        item(false, record.Cell, stField, TShapeItem::Main,
             kind == uvoPloughfield ? PloughFieldPicture : WineFieldPicture, corner);
        item(false, record.Cell, stFlag, TShapeItem::Flag,
             TeamPicture(TeamMarkPictures, team).value_or(0), corner);
    }
}

void TMissionGrid::StackShapes() {
    // The shapes are numbered anew (the draw that follows makes the tile lists anew).
    made_.ObjectIndex = false;
    // The markers follow the records: a restacked shape's are written again.
    made_.Markers = false;
    made_.Display = false;
    earlier_.Valid = false;
    made_.Stacking = false;
    made_.EntryObjects = true;
    stackedFrom_.reserve(WithRoom(shapes_.size()));
    stackedFrom_.resize(shapes_.size());
    const std::size_t cells = std::size_t(Span) * Span;
    cellEntries_.resize(cells);
    for (auto& entries : cellEntries_)
        entries.clear();
    // Made in shape order and sorted by their place keys, so by their full stack keys, which
    // order the items of one tile by shape as well.
    TLargeVector<TStacked>& entries = unstacked_;
    entries.clear();
    entries.reserve(shapes_.size() * 3);
    shapeReach_ = {};
    const auto add = [&](const TStacked& item, int32_t cell) {
        entries.push_back(item);
        shapeReach_.Take(CellCorner(cell), item.Pos);
    };
    // Each tile's entries in tree order, as the tile lists take them when every shape is drawn.
    for (std::size_t s = 0; s < shapes_.size(); ++s) {
        const TShapeRecord& record = records_[s];
        const int32_t team = shapes_[s].Team;
        stackedFrom_[s] = TStackSource::Of(record, team);
        const TTileEntry entry{shapes_[s].Object, int32_t(s)};
        ShapeItems(s, record, team, add,
                   [&](int32_t cell) { cellEntries_[std::size_t(cell)].push_back(entry); });
    }
    // Sorted by place (which orders the rows), then parted by row.
    TLargeVector<TStacked> sorted;
    sorted.reserve(entries.size());
    SortByPlace(entries, sorted);
    stackRows_.resize(DisplayRowCount);
    std::size_t from = 0;
    for (std::size_t row = 0; row < DisplayRowCount; ++row) {
        std::size_t to = from;
        while (to < sorted.size() && PlaceKeyRow(sorted[to].Key) == row)
            ++to;
        TLargeVector<TStacked>& list = stackRows_[row];
        list.assign(sorted.begin() + std::ptrdiff_t(from), sorted.begin() + std::ptrdiff_t(to));
        from = to;
    }
    made_.Stacking = true;
    shapesInOrder_ = true;
}

void TMissionGrid::MarkObjectAt(const TGenericMissionObject& object, int32_t atX, int32_t atY,
                                int32_t delta) {
    if (IsPositional(object) && Contains(atX, atY))
        objectAt_[std::size_t(CellIndex(atX, atY))].Lying += delta;
    if (object.Kind != uvoBuilding)
        return;
    const THouseInfo* house = HouseInfo(object.BuildingType);
    if (!house)
        return;
    // The box lies within four tiles of the house's own (HouseBoxContains, with the house looked
    // up once instead of for every tile).
    for (int32_t dy = -4; dy <= 4; ++dy) {
        for (int32_t dx = -4; dx <= 4; ++dx) {
            if (!house->BoxCovers(dx, dy))
                continue;
            const int64_t x = int64_t(atX) + dx;
            const int64_t y = int64_t(atY) + dy;
            if (x >= First && x <= Last && y >= First && y <= Last)
                objectAt_[std::size_t(CellIndex(int32_t(x), int32_t(y)))].Covering += delta;
        }
    }
}

bool TMissionGrid::KnowsObjectsAt(const TMissionData& mission, int32_t x, int32_t y) const {
    return treeState_ == TTreeState::Current && map_ && !map_->GridDirty() &&
           !map_->HasMovedObjects() && &mission == &map_->Mission() && Contains(x, y) &&
           !objectAt_.empty();
}

std::optional<bool> TMissionGrid::KnownObjectAt(const TMissionData& mission, int32_t x,
                                                int32_t y) const {
    if (!KnowsObjectsAt(mission, x, y))
        return std::nullopt;
    const TTileObjects& objects = objectAt_[std::size_t(CellIndex(x, y))];
    return objects.Lying != 0 || objects.Covering != 0;
}

std::optional<bool> TMissionGrid::KnownLyingAt(const TMissionData& mission, int32_t x,
                                               int32_t y) const {
    if (!KnowsObjectsAt(mission, x, y))
        return std::nullopt;
    return objectAt_[std::size_t(CellIndex(x, y))].Lying != 0;
}

bool TMissionGrid::UpdateMoved(TMissionMap& map) {
    // The last draw is one from the tree as it is (but for the edits followed since), with every
    // list made from it.
    if (!Patchable() || &map != map_)
        return false;
    TMapData* const gameMap = map.GameMap();
    // The minimap's pixels are written as the draw writes them, into a copy of the map's own.
    if (gameMap && !gameMap->MiniMap.isNull()) {
        const QImage::Format format = gameMap->MiniMap.format();
        if (gameMap->MiniMap.size() != gameMap->MinimapBitmap.size() ||
            gameMap->MinimapBitmap.format() != format ||
            (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
             format != QImage::Format_ARGB32_Premultiplied))
            return false;
    }
    if (HasKnownEdits() && !CanApplyEdits(map))
        return false;
    ReserveIndex();
    // Each moved object is a shape whose place alone changed since it was drawn.
    std::vector<std::size_t> moved;
    for (const TGenericMissionObject* object : map.MovedObjects()) {
        const std::size_t s = IndexedShapeOf(object);
        if (s == shapes_.size())
            return false;
        moved.push_back(s);
        const TShapeRecord& record = records_[s];
        if (record.Kind != object->Kind || record.BuildingType != object->BuildingType ||
            record.Damage != object->Damage)
            return false;
    }
    // A redraw as far as the views are concerned: they present it anew.
    ++rebuilds_;
    ++updates_;
    texts_->Load();
    writingTexts_ = true;
    const TEndWriting endWriting{writingTexts_};
    TPictureCache cache(MapPictures());
    patchCells_.clear();
    displayOut_.clear();
    patchShapes_.clear();
    updatedArea_ = QRect();
    if (HasKnownEdits()) {
        RemoveShapes(gameMap, cache);
        // Many shapes put in or taken out since the build: numbered in tree order again, so that
        // looking them up and putting more in stays cheap.
        if (shapes_.size() - baseCount_ + gaps_ > settleAfter_ + shapes_.size() / 16)
            SettleShapes();
        // In the order they were added: each finds the shapes added before it in place.
        const std::vector<TTreeNode*> placed = std::move(placedNodes_);
        placedNodes_.clear();
        for (std::size_t i = 0; i < placed.size(); ++i) {
            placedNodes_.assign(placed.begin() + std::ptrdiff_t(i) + 1, placed.end());
            InsertShape(placed[i], gameMap, cache);
        }
        ClearEdits();
        treeState_ = TTreeState::Current;
        // The shapes were put in and taken out: the moved ones are found again.
        ReserveIndex();
        moved.clear();
        for (const TGenericMissionObject* object : map.MovedObjects())
            if (const std::size_t s = IndexedShapeOf(object); s < shapes_.size())
                moved.push_back(s);
    }
    for (const std::size_t s : moved)
        MoveShape(s, records_[s], false, gameMap, cache);
    // The lists of the tiles and the display rows the edits changed, made again; the rest stand.
    const bool trees = gameMap && gameMap->Filters.MapObjects;
    std::shared_ptr<const TMapTrees> kept = trees ? MapTreesOf(*gameMap) : nullptr;
    std::ranges::sort(patchCells_);
    patchCells_.erase(std::unique(patchCells_.begin(), patchCells_.end()), patchCells_.end());
    for (const int32_t cell : patchCells_)
        ListCell(std::size_t(cell));
    earlier_.Valid = false;
    if (!made_.Display || kept != displayedTrees_) {
        made_.Display = false;
        BuildDisplayList(gameMap);
    } else {
        PatchDisplayRows();
        updatedIn_ = rebuilds_;
        reach_.Take(shapeReach_);
        made_.FlatList = false;
        if (displayedShown_.size() != shown_.size()) {
            displayedShown_.assign(shown_.begin(), shown_.end());
        } else {
            for (const std::size_t s : patchShapes_)
                displayedShown_[s] = shown_[s];
        }
    }
    return true;
}

bool TMissionGrid::CanApplyEdits(TMissionMap& map) const {
    // Each added node is still in the tree (a removed one left the list) and holds no object, or
    // one drawn as a shape: another object (with a team or a place) changes what the grid keeps
    // besides the shapes.
    for (TTreeNode* node : placedNodes_) {
        TGenericMissionObject* object = node->Data();
        if (!object)
            continue;
        map.EnsureMarkers(*object);
        if (!object->Marker() || !IsShape(*object) || object->Kind == uvoCurTeam)
            return false;
    }
    return true;
}

void TMissionGrid::ReserveIndex() {
    // With room to spare, so that shapes put in one at a time move the index to new room only
    // now and then.
    if (objectIndex_.capacity() < shapes_.size())
        objectIndex_.reserve(WithRoom(shapes_.size()));
}

std::size_t TMissionGrid::IndexedShapeOf(const TGenericMissionObject* object) noexcept {
    // The number kept with the object's markers, when it is this grid's for the object.
    if (object) {
        if (const int32_t kept = object->MapShape(); kept >= 0 &&
                                                     std::size_t(kept) < shapes_.size() &&
                                                     shapes_[std::size_t(kept)].Object == object)
            return std::size_t(kept);
    }
    if (!made_.ObjectIndex) {
        // Without the room for the index the shape is searched for.
        if (objectIndex_.capacity() < shapes_.size())
            return ShapeOf(object);
        objectIndex_.clear();
        for (std::size_t s = 0; s < shapes_.size(); ++s)
            if (shapes_[s].Object)
                objectIndex_.emplace_back(shapes_[s].Object, int32_t(s));
        std::sort(objectIndex_.begin(), objectIndex_.end());
        made_.ObjectIndex = true;
        indexedCount_ = shapes_.size();
    }
    const auto it =
        std::lower_bound(objectIndex_.begin(), objectIndex_.end(),
                         std::pair<const TGenericMissionObject*, int32_t>(object, INT32_MIN));
    // A shape whose node was removed since holds no object any more.
    if (it != objectIndex_.end() && it->first == object &&
        shapes_[std::size_t(it->second)].Object == object)
        return std::size_t(it->second);
    // The shapes put in since the index was made (a few: SettleShapes numbers them anew before
    // there are many).
    for (std::size_t s = std::min(indexedCount_, shapes_.size()); s < shapes_.size(); ++s)
        if (object && shapes_[s].Object == object)
            return s;
    return shapes_.size();
}

void TMissionGrid::IndexBeforeFreeing() noexcept {
    // Without room for the index each object is searched for.
    try {
        objectIndex_.reserve(shapes_.size());
    } catch (const std::bad_alloc&) {
        return;
    }
    IndexedShapeOf(nullptr);
}

template <class F> void TMissionGrid::EachShapeTile(std::size_t shape, F f) {
    const TStackSource& from = stackedFrom_[shape];
    TShapeRecord record;
    record.X = from.X;
    record.Y = from.Y;
    record.Kind = from.Kind;
    record.BuildingType = from.BuildingType;
    record.Cell = PlacedCell(record);
    ShapeItems(
        shape, record, from.Team, [](const TStacked&, int32_t) {}, f);
}

void TMissionGrid::TakeOutShownItems(std::size_t shape, TPictureCache& pictures) {
    ShapeItems(
        shape, records_[shape], shapes_[shape].Team,
        [&](const TStacked& item, int32_t) {
            displayOut_.push_back({PlaceKeyRow(item.Key), item.Key, item.Shape});
            AddToUpdatedArea(item, pictures);
        },
        [](int32_t) {});
}

void TMissionGrid::PatchDisplayRows() {
    // A row's items follow their keys, and those of one key their shapes' order keys (a tree's
    // key is no shape's).
    const auto before = [&](const TDisplaySource& a, std::pair<uint32_t, uint64_t> b) {
        if (a.Key != b.first)
            return a.Key < b.first;
        return (a.Shape >= 0 ? order_[std::size_t(a.Shape)] : 0) < b.second;
    };
    const auto at = [&](std::size_t row, uint32_t key, std::size_t shape) {
        const std::vector<TDisplaySource>& sources = displaySources_[row];
        return std::size_t(std::lower_bound(sources.begin(), sources.end(),
                                            std::pair(key, order_[shape]), before) -
                           sources.begin());
    };
    for (const TDisplayOut& out : displayOut_) {
        std::vector<TDisplaySource>& sources = displaySources_[out.Row];
        const std::size_t i = at(out.Row, out.Key, std::size_t(out.Shape));
        if (i == sources.size() || sources[i].Key != out.Key || sources[i].Shape != out.Shape)
            continue; // not shown, or taken out already
        sources.erase(sources.begin() + std::ptrdiff_t(i));
        displayRows_[out.Row].erase(displayRows_[out.Row].begin() + std::ptrdiff_t(i));
    }
    std::ranges::sort(patchShapes_);
    patchShapes_.erase(std::unique(patchShapes_.begin(), patchShapes_.end()), patchShapes_.end());
    for (const std::size_t s : patchShapes_) {
        if (!shapes_[s].Object)
            continue;
        const uint8_t shown = shown_[s];
        ShapeItems(
            s, records_[s], shapes_[s].Team,
            [&](const TStacked& entry, int32_t) {
                const std::optional<TDisplayItem> item = ShownItem(entry, shown);
                if (!item)
                    return;
                const std::size_t row = PlaceKeyRow(entry.Key);
                const std::size_t i = at(row, entry.Key, s);
                displaySources_[row].insert(displaySources_[row].begin() + std::ptrdiff_t(i),
                                            TDisplaySource{entry.Key, int32_t(s)});
                displayRows_[row].insert(displayRows_[row].begin() + std::ptrdiff_t(i), *item);
            },
            [](int32_t) {});
    }
}

void TMissionGrid::AddToUpdatedArea(const TStacked& item, TPictureCache& pictures) {
    QSize size;
    if (item.Which == TShapeItem::RoadMain) {
        // A road's picture is chosen by the draw: room for the largest of them.
        for (const int32_t picture : RoadPictures)
            size = size.expandedTo(pictures.Size(picture));
    } else {
        size = pictures.Size(item.Picture);
    }
    updatedArea_ |= QRect(item.Pos, size);
}

void TMissionGrid::RenumberShapes(const std::vector<int32_t>& index) {
    // Every list that names shapes: their entries of removed shapes (-1) out, the others
    // renumbered (the order stays).
    const auto renumber = [&](auto& list) {
        std::size_t out = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const int32_t to = index[std::size_t(list[i].Shape)];
            if (to < 0)
                continue;
            list[out] = list[i];
            list[out].Shape = to;
            ++out;
        }
        list.resize(out);
    };
    for (auto& row : stackRows_)
        renumber(row);
    for (auto& entries : cellEntries_)
        renumber(entries);
    made_.ObjectIndex = false;
}

void TMissionGrid::RemoveShapes(TMapData* map, TPictureCache& pictures) {
    if (removedShapes_.empty())
        return;
    // Each removed shape leaves a gap: its items and entries out of the stacking, its tiles and
    // minimap pixel drawn again once it is out; the other shapes keep their numbers.
    std::vector<int32_t> cells;
    std::vector<std::pair<int32_t, int32_t>> pixels;
    for (const std::size_t s : removedShapes_) {
        const TShapeRecord& record = records_[s];
        if (record.Cell >= 0 && std::find(cells.begin(), cells.end(), record.Cell) == cells.end())
            cells.push_back(record.Cell);
        pixels.emplace_back(record.X, record.Y);
        StackItems(s, record, false, pictures);
        records_[s].Cell = -1;
        states_[s] = TShapeState{};
        written_[s] = TShapeState{};
        shown_[s] = 0;
        listed_[s] = 0;
        if (s < displayedShown_.size())
            displayedShown_[s] = 0;
        // Matches no shape of a build (KeepStacking).
        stackedFrom_[s] = TStackSource{};
        stackedFrom_[s].Kind = INT32_MIN;
        ++gaps_;
        shapesInOrder_ = false;
    }
    removedShapes_.clear();
    RedrawTiles(cells, {}, std::move(pixels), std::nullopt, map, pictures);
}

std::optional<uint64_t> TMissionGrid::OrderAfter(std::optional<std::size_t> before) const {
    // The keys of the build's shapes are (number + 1) << orderBits_: the next above `low` is the
    // multiple of 1 << orderBits_ after it, unless a shape put in since lies between.
    const uint64_t low = before ? order_[*before] : 0;
    uint64_t high = ((low >> orderBits_) + 1) << orderBits_;
    for (std::size_t s = baseCount_; s < shapes_.size(); ++s)
        if (shapes_[s].Object && order_[s] > low)
            high = std::min(high, order_[s]);
    if (high - low < 2)
        return std::nullopt;
    // Shapes put in one after the other (a road drawn along) step on by a little, so that many
    // fit before the keys run out.
    return low + std::min<uint64_t>((high - low) / 2, uint64_t(1) << 16);
}

void TMissionGrid::SetSettlingForTests(std::size_t settleAfter, int orderBits) {
    settleAfter_ = settleAfter;
    orderBits_ = orderBits;
}

void TMissionGrid::SettleShapes() {
    // The live shapes in tree order: the build's (in order already) merged with those put in
    // since, by their keys.
    const std::size_t count = shapes_.size();
    std::vector<std::size_t> base;
    std::vector<std::size_t> added;
    base.reserve(count);
    for (std::size_t s = 0; s < count; ++s) {
        if (!shapes_[s].Object)
            continue;
        (s < baseCount_ ? base : added).push_back(s);
    }
    const auto byOrder = [&](std::size_t a, std::size_t b) { return order_[a] < order_[b]; };
    std::ranges::sort(added, byOrder);
    std::vector<std::size_t> order;
    order.reserve(base.size() + added.size());
    std::ranges::merge(base, added, std::back_inserter(order), byOrder);
    std::vector<int32_t> index(count, -1);
    for (std::size_t i = 0; i < order.size(); ++i)
        index[order[i]] = int32_t(i);
    // The stacking's rows and the tiles' entries keep their order under the new numbers.
    RenumberShapes(index);
    const auto gather = [&](auto& list) {
        if (list.size() != count) {
            list.clear();
            return;
        }
        std::remove_reference_t<decltype(list)> out;
        out.reserve(WithRoom(order.size()));
        for (const std::size_t s : order)
            out.push_back(list[s]);
        list.swap(out);
    };
    gather(shapes_);
    for (std::size_t s = 0; s < shapes_.size(); ++s)
        shapes_[s].Object->SetMapShape(int32_t(s));
    gather(textWritten_);
    gather(records_);
    gather(shapeMarkers_);
    gather(states_);
    if (written_.size() != count)
        made_.Markers = false;
    gather(written_);
    gather(shown_);
    gather(listed_);
    gather(stackedFrom_);
    // The display rows name the shapes by their numbers: they are made anew.
    made_.Display = false;
    gather(displayedShown_);
    earlier_.Valid = false;
    std::erase_if(patchShapes_, [&](std::size_t& s) {
        s = s < count && index[s] >= 0 ? std::size_t(index[s]) : count;
        return s == count;
    });
    order_.resize(order.size());
    for (std::size_t s = 0; s < order_.size(); ++s)
        order_[s] = uint64_t(s + 1) << orderBits_;
    baseCount_ = shapes_.size();
    gaps_ = 0;
    shapesInOrder_ = true;
}

void TMissionGrid::InsertShape(TTreeNode* node, TMapData* map, TPictureCache& pictures) {
    TGenericMissionObject* object = node->Data();
    if (!object)
        return;
    // Its place in tree order: after the nearest shape before its node (a node added after it,
    // put in later, is not one yet).
    const TTreeNode* const firstNode = tree_->First();
    const TGenericMissionObject* beforeObject = nullptr;
    for (const TTreeNode* before = node;;) {
        if (const TTreeNode* sibling = before->PrevSibling()) {
            before = sibling;
            while (before->HasChildren())
                before = before->LastChild();
        } else {
            before = before->Parent();
        }
        if (!before || before == firstNode)
            break;
        const TGenericMissionObject* there = before->Data();
        if (!there || !there->Marker() || !IsShape(*there) ||
            std::find(placedNodes_.begin(), placedNodes_.end(), before) != placedNodes_.end())
            continue;
        if (const std::size_t found = IndexedShapeOf(there);
            found < shapes_.size() && shapes_[found].Node == before) {
            beforeObject = there;
            break;
        }
    }
    const auto shapeBefore = [&]() -> std::optional<std::size_t> {
        if (!beforeObject)
            return std::nullopt;
        return IndexedShapeOf(beforeObject);
    };
    std::optional<uint64_t> order = OrderAfter(shapeBefore());
    if (!order) {
        // No key left there: the shapes are numbered anew, with room between all of them.
        SettleShapes();
        order = OrderAfter(shapeBefore());
    }
    const TTreeNode* parent = node->Parent();
    const int32_t team = object->Kind == uvoCurTeam ? object->Player : TeamIndex(parent);
    MarkObjectAt(*object, object->X, object->Y, 1);
    // Numbered after all others.
    const std::size_t s = shapes_.size();
    object->SetMapShape(int32_t(s));
    shapes_.push_back(TShape{object, node, team});
    order_.push_back(*order);
    textWritten_.push_back(0);
    RecordOf(*object, team, records_.emplace_back());
    MarkersOf(*object, shapeMarkers_.emplace_back());
    states_.emplace_back();
    written_.emplace_back();
    shown_.push_back(0);
    listed_.push_back(0);
    stackedFrom_.emplace_back();
    if (displayedShown_.size() == s)
        displayedShown_.push_back(0);
    shapesInOrder_ = false;
    // Its own items and entries go in as a move's from nowhere.
    TShapeRecord nowhere = records_[s];
    nowhere.Cell = -1;
    MoveShape(s, nowhere, true, map, pictures);
}

void TMissionGrid::StackItems(std::size_t s, const TShapeRecord& record, bool in,
                              TPictureCache& pictures) {
    // Items of one place key, and the entries of one tile, follow tree order.
    const auto stackedBefore = [&](const TStacked& a, const TStacked& b) {
        return a.Key != b.Key ? a.Key < b.Key
                              : order_[std::size_t(a.Shape)] < order_[std::size_t(b.Shape)];
    };
    const auto entryBefore = [&](const TTileEntry& a, const TTileEntry& b) {
        return order_[std::size_t(a.Shape)] < order_[std::size_t(b.Shape)];
    };
    const TTileEntry entry{shapes_[s].Object, int32_t(s)};
    ShapeItems(
        s, record, shapes_[s].Team,
        [&](const TStacked& item, int32_t cell) {
            const std::size_t row = PlaceKeyRow(item.Key);
            TLargeVector<TStacked>& list = stackRows_[row];
            const auto it = std::lower_bound(list.begin(), list.end(), item, stackedBefore);
            if (in) {
                list.insert(it, item);
                shapeReach_.Take(CellCorner(cell), item.Pos);
            } else {
                if (it != list.end() && it->Key == item.Key && it->Shape == item.Shape)
                    list.erase(it);
                displayOut_.push_back({row, item.Key, item.Shape});
            }
            AddToUpdatedArea(item, pictures);
        },
        [&](int32_t cell) {
            std::vector<TTileEntry>& list = cellEntries_[std::size_t(cell)];
            const auto it = std::lower_bound(list.begin(), list.end(), entry, entryBefore);
            if (in)
                list.insert(it, entry);
            else if (it != list.end() && it->Shape == entry.Shape)
                list.erase(it);
            patchCells_.push_back(cell);
        });
}

void TMissionGrid::MoveShape(std::size_t s, const TShapeRecord& from, bool added, TMapData* map,
                             TPictureCache& pictures) {
    const TShapeRecord old = from; // from may be the record itself
    TGenericMissionObject& object = *shapes_[s].Object;
    if (!added && old.Same(object))
        return;
    const int32_t team = shapes_[s].Team;
    if (!added) {
        MarkObjectAt(object, old.X, old.Y, -1);
        MarkObjectAt(object, object.X, object.Y, 1);
    }
    RecordOf(object, team, records_[s]);
    const TShapeRecord& now = records_[s];
    textWritten_[s] = 0;
    stackedFrom_[s] = TStackSource::Of(now, team);
    // Its display items and tile entries taken from where the old place put them, and put in
    // where the new one puts them: in their rows and tiles alone.
    StackItems(s, old, false, pictures);
    StackItems(s, now, true, pictures);

    // The tiles it left and took are drawn again, with the minimap pixels of its old and new
    // place.
    std::vector<int32_t> redrawn;
    for (const int32_t cell : {old.Cell, now.Cell})
        if (cell >= 0 && std::find(redrawn.begin(), redrawn.end(), cell) == redrawn.end())
            redrawn.push_back(cell);
    std::vector<std::pair<int32_t, int32_t>> pixels{{now.X, now.Y}};
    if (!added)
        pixels.emplace_back(old.X, old.Y);
    RedrawTiles(redrawn, {s}, std::move(pixels), s, map, pictures);
}

void TMissionGrid::RedrawTiles(const std::vector<int32_t>& redrawn,
                               std::vector<std::size_t> touched,
                               std::vector<std::pair<int32_t, int32_t>> pixels,
                               std::optional<std::size_t> own, TMapData* map,
                               TPictureCache& pictures) {
    // Each tile is drawn again from the shapes whose own tile it is, in tree order; the roads on
    // them and beside them get their pictures again.
    const TDisplayFilters& filters = map ? map->Filters : AllShown;
    const std::array<bool, ShapeClasses> hidden = HiddenClasses(filters);
    const auto entriesAt = [&](int32_t cell) -> const std::vector<TTileEntry>& {
        return cellEntries_[std::size_t(cell)];
    };
    // The minimap pixels whose shapes may show otherwise: those given, and of the shapes drawn
    // again.
    for (const int32_t cell : redrawn) {
        cells_[std::size_t(cell)] = TTileCell{};
        roadLinks_[std::size_t(cell)] = 0;
        for (const TTileEntry& entry : entriesAt(cell)) {
            const auto shape = std::size_t(entry.Shape);
            if (records_[shape].Cell != cell)
                continue;
            TShapeState state;
            PlaceOnTile(shape, hidden[records_[shape].Class], filters, state);
            states_[shape] = state;
            touched.push_back(shape);
            pixels.emplace_back(records_[shape].X, records_[shape].Y);
        }
    }
    if (own && records_[*own].Cell < 0) {
        TShapeState state;
        PlaceOnTile(*own, hidden[records_[*own].Class], filters, state);
        states_[*own] = state;
    }
    for (const int32_t cell : redrawn) {
        const int32_t x = cell % Span + First;
        const int32_t y = cell / Span + First;
        constexpr std::array<std::pair<int32_t, int32_t>, 4> sides{
            {{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
        for (const auto& [dx, dy] : sides) {
            if (!Contains(x + dx, y + dy))
                continue;
            const int32_t beside = CellIndex(x + dx, y + dy);
            for (const TTileEntry& entry : entriesAt(beside))
                if (records_[std::size_t(entry.Shape)].Cell == beside &&
                    records_[std::size_t(entry.Shape)].Kind == uvoRoad)
                    touched.push_back(std::size_t(entry.Shape));
        }
    }
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (const std::size_t shape : touched) {
        TShapeState& state = states_[shape];
        state.TakenLater = false;
        state.RoadPicture = -1;
        shown_[shape] = FinishState(shape, state);
        listed_[shape] = state.Outcome == TShapeOutcome::Drawn ? Listed : 0;
        if ((state.Outcome == TShapeOutcome::Drawn || state.Outcome == TShapeOutcome::OnEntrance) &&
            !textWritten_[shape]) {
            textWritten_[shape] = 1;
            WriteText(shape);
        }
        if (shape == own || written_[shape] != state) {
            WriteMarkers(shape, state, pictures);
            written_[shape] = state;
        }
        // Where it is listed may have changed: its tiles are listed again. Its display items are
        // put in again where it moved or shows otherwise than the display does (a road beside
        // the edit whose picture stays is left as it is, and not repainted).
        EachShapeTile(shape, [&](int32_t cell) { patchCells_.push_back(cell); });
        if (shape == own || shape >= displayedShown_.size() ||
            displayedShown_[shape] != shown_[shape]) {
            TakeOutShownItems(shape, pictures);
            patchShapes_.push_back(shape);
        }
    }

    // Each of those minimap pixels: the map's own, under the last shape drawn with its place
    // there.
    if (!map || map->MiniMap.isNull())
        return;
    std::sort(pixels.begin(), pixels.end());
    pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
    for (const auto& [x, y] : pixels) {
        if (x < 0 || y < 0 || x >= map->MiniMap.width() || y >= map->MiniMap.height() ||
            !Contains(x, y))
            continue;
        QRgb colour = reinterpret_cast<const QRgb*>(map->MinimapBitmap.constScanLine(y))[x];
        for (const TTileEntry& entry : entriesAt(CellIndex(x, y))) {
            const auto shape = std::size_t(entry.Shape);
            const TShapeRecord& record = records_[shape];
            const int32_t shapeTeam = shapes_[shape].Team;
            if (states_[shape].Outcome != TShapeOutcome::Drawn || record.X != x || record.Y != y ||
                shapeTeam < 0 || shapeTeam >= TeamTableSize)
                continue;
            if (const std::optional<QRgb> teamColour =
                    pictures.FirstPixel(MinimapColourPictures[std::size_t(shapeTeam)]))
                colour = *teamColour | 0xff000000u;
        }
        reinterpret_cast<QRgb*>(map->MiniMap.scanLine(y))[x] = colour;
    }
}

void TMissionGrid::Redraw() {
    Draw(map_ ? map_->GameMap() : nullptr, MapPictures(), true);
}

void TMissionGrid::ForgetShapes() noexcept {
    made_.ObjectIndex = false;
    ClearEdits();
    treeState_ = TTreeState::Unknown;
    made_.Markers = false;
    shapes_.clear();
    order_.clear();
    baseCount_ = 0;
    gaps_ = 0;
    textWritten_.clear();
    records_.clear();
    shapeMarkers_.clear();
    for (auto& others : teamOthers_)
        others.clear();
}

void TMissionGrid::Draw(TMapData* map, const TMapPictures& pictures, bool checkRecords) {
    ++rebuilds_;
    // A full draw takes the shapes in tree order.
    if (!shapesInOrder_)
        SettleShapes();
    texts_->Load();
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
    const TEndWriting endWriting{writingTexts_};
    TPictureCache cache(pictures);
    // A shape changed without a build from the tree is stacked again where it stands now, and
    // the draw starts over (after a build the records are the objects' own).
    while (!PlaceShapes(filters, map, cache, checkRecords)) {
        RecordShapes();
        StackShapes();
        checkRecords = false;
    }
    BuildLists();
    WriteMarkers(!made_.Markers, cache);
    BuildDisplayList(map);
}

inline void TMissionGrid::PlaceOnTile(std::size_t s, bool hidden, const TDisplayFilters& filters,
                                      TShapeState& state) {
    const TShapeRecord& record = records_[s];
    if (hidden) {
        state.Outcome = TShapeOutcome::Hidden;
        return;
    }
    const int32_t kind = record.Kind;
    if (!IsPictureKind(kind)) {
        state.Outcome = TShapeOutcome::NoPicture;
        return;
    }
    if (record.Cell < 0) {
        state.Outcome = TShapeOutcome::Unplaced;
        return;
    }
    const int32_t team = shapes_[s].Team;
    TTileCell& cell = cells_[std::size_t(record.Cell)];
    uint8_t& roadLink = roadLinks_[std::size_t(record.Cell)];
    std::optional<int32_t> flag;
    if (kind == uvoBuilding) {
        roadLink = EntranceTile;
        flag = TeamPicture(HouseFlagPictures, team);
    } else if (kind == uvoRoad) {
        if (roadLink == EntranceTile) {
            state.Outcome = TShapeOutcome::OnEntrance;
            return;
        }
        roadLink = RoadTile;
        flag = TeamPicture(TeamMarkPictures, team);
    } else {
        roadLink = 0;
        flag = TeamPicture(TeamMarkPictures, team);
    }
    cell.HouseEntrance = kind == uvoBuilding;
    cell.Occupied = true;
    cell.Overlay = shapes_[s].Object;
    usedCells_.push_back(record.Cell);
    state.Outcome = TShapeOutcome::Drawn;
    state.Flag = flag && filters.PlayerNumbers && record.HasFlag;
}

bool TMissionGrid::PlaceShapes(const TDisplayFilters& filters, TMapData* map,
                               TPictureCache& pictures, bool checkRecords) {
    Clear();
    minimap_ = {};
    if (map) {
        QImage& minimap = map->MiniMap;
        CopyMinimap(map->MinimapBitmap, minimap);
        minimap_.Width = minimap.width();
        minimap_.Height = minimap.height();
        const QImage::Format format = minimap.format();
        if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
            format == QImage::Format_ARGB32_Premultiplied) {
            minimap_.Bits = minimap.bits();
            minimap_.Stride = minimap.bytesPerLine();
        }
    }
    const std::array<bool, ShapeClasses> hidden = HiddenClasses(filters);
    states_.reserve(WithRoom(shapes_.size()));
    states_.assign(shapes_.size(), TShapeState{});
    listed_.reserve(WithRoom(shapes_.size()));
    listed_.assign(shapes_.size(), 0);
    usedCells_.reserve(shapes_.size());
    // The shapes' tiles and their objects lie far apart: each is asked for a few shapes ahead, so
    // that the reads overlap. An object's fields that its record holds lie from Kind to Damage
    // (one cache line for most objects). The objects are asked for further ahead than the tiles:
    // each is a read from memory (a toggle at a million commands reads nearly a million of them),
    // where the tiles are few and mostly at hand.
    constexpr std::size_t ahead = 16;
    constexpr std::size_t objectsAhead = 64;
    for (std::size_t s = 0; s < shapes_.size(); ++s) {
        if (s + ahead < shapes_.size())
            if (const int32_t cell = records_[s + ahead].Cell; cell >= 0)
                __builtin_prefetch(&cells_[std::size_t(cell)], 1);
        const TShapeRecord& record = records_[s];
        if (checkRecords) {
            if (s + objectsAhead < shapes_.size()) {
                const TGenericMissionObject* next = shapes_[s + objectsAhead].Object;
                __builtin_prefetch(&next->Kind);
                __builtin_prefetch(&next->Damage);
            }
            if (!record.Same(*shapes_[s].Object))
                return false;
        }
        TShapeState& state = states_[s];
        PlaceOnTile(s, hidden[record.Class], filters, state);
        if (state.Outcome != TShapeOutcome::Drawn)
            continue;
        // A drawn shape is listed on every tile of its own (BuildLists).
        listed_[s] = Listed;
        const int32_t team = shapes_[s].Team;
        const int32_t x = record.X;
        const int32_t y = record.Y;
        if (map && team >= 0 && team < TeamTableSize && x >= 0 && y >= 0 && x < minimap_.Width &&
            y < minimap_.Height) {
            if (const std::optional<QRgb> colour =
                    pictures.FirstPixel(MinimapColourPictures[std::size_t(team)])) {
                // An opaque colour is stored as it is in the 32-bit formats.
                if (minimap_.Bits)
                    reinterpret_cast<QRgb*>(minimap_.Bits +
                                            std::ptrdiff_t(y) * minimap_.Stride)[x] =
                        *colour | 0xff000000u;
                else
                    map->MiniMap.setPixel(x, y, *colour | 0xff000000u);
            }
        }
    }
    return true;
}

inline uint8_t TMissionGrid::FinishState(std::size_t s, TShapeState& state) const {
    if (state.Outcome != TShapeOutcome::Drawn)
        return 0;
    // The roads' pictures follow their neighbours (all tiles are taken by now); a road whose tile
    // a house drawn after it took is never shown.
    const TShapeRecord& record = records_[s];
    int32_t roadSlot = 0;
    if (record.Kind == uvoRoad) {
        if (roadLinks_[std::size_t(record.Cell)] == EntranceTile) {
            state.TakenLater = true;
        } else {
            const auto linked = [&](int32_t x, int32_t y) {
                return Contains(x, y) && roadLinks_[std::size_t(CellIndex(x, y))] != 0;
            };
            const int32_t x = record.X;
            const int32_t y = record.Y;
            roadSlot =
                RoadSlot(linked(x - 1, y), linked(x, y - 1), linked(x + 1, y), linked(x, y + 1));
            state.RoadPicture = RoadPictures[std::size_t(roadSlot)];
        }
    }
    auto shown = uint8_t(roadSlot << RoadSlotShift);
    if (!state.TakenLater)
        shown |= ShowsMain;
    if (record.Kind == uvoBuilding && record.Damage >= 1 && record.HasSecond)
        shown |= ShowsDamage;
    if (state.Flag && !state.TakenLater)
        shown |= ShowsFlag;
    return shown;
}

void TMissionGrid::WriteMarkers(bool all, TPictureCache& pictures) {
    made_.Markers = false;
    written_.reserve(WithRoom(shapes_.size()));
    written_.resize(shapes_.size());
    shown_.reserve(WithRoom(shapes_.size()));
    shown_.assign(shapes_.size(), 0);
    changed_.clear();
    // The nodes whose texts are read lie far apart, and so do their texts (and a house's
    // comment): each is asked for a few shapes ahead, and what it points to a few shapes later,
    // so that the reads overlap.
    constexpr std::size_t textAhead = 4;
    const auto askForText = [&](std::size_t s, bool node) {
        // Only the texts of shapes this draw shows are written (a hidden house's is not read).
        if (s >= shapes_.size() || textWritten_[s] || !shapes_[s].Node ||
            (states_[s].Outcome != TShapeOutcome::Drawn &&
             states_[s].Outcome != TShapeOutcome::OnEntrance))
            return;
        const bool house = records_[s].Kind == uvoBuilding;
        if (node) {
            __builtin_prefetch(shapes_[s].Node);
            if (house)
                __builtin_prefetch(&shapes_[s].Object->Comment);
        } else {
            __builtin_prefetch(shapes_[s].Node->Text().constData());
            if (house)
                __builtin_prefetch(shapes_[s].Object->Comment.constData());
        }
    };
    for (std::size_t s = 0; s < 2 * textAhead; ++s)
        askForText(s, true);
    for (std::size_t s = 0; s < textAhead; ++s)
        askForText(s, false);
    for (std::size_t s = 0; s < shapes_.size(); ++s) {
        askForText(s + 2 * textAhead, true);
        askForText(s + textAhead, false);
        TShapeState& state = states_[s];
        const uint8_t shown = FinishState(s, state);
        if (all || written_[s] != state)
            changed_.push_back(int32_t(s));
        if (state.Outcome != TShapeOutcome::Drawn && state.Outcome != TShapeOutcome::OnEntrance)
            continue;
        // A tree text, once written, stays until the tree changes (and the next build writes it).
        if (!textWritten_[s]) {
            textWritten_[s] = 1;
            WriteText(s);
        }
        shown_[s] = shown;
    }
    // The markers lie far apart: each shape's are asked for a few shapes ahead of their writing,
    // and where the shape keeps them further ahead still, so that the reads overlap.
    constexpr std::size_t ahead = 4;
    for (std::size_t i = 0; i < changed_.size(); ++i) {
        if (i + 4 * ahead < changed_.size())
            __builtin_prefetch(&shapeMarkers_[std::size_t(changed_[i + 4 * ahead])]);
        if (i + ahead < changed_.size())
            for (const TMapImage* marker : shapeMarkers_[std::size_t(changed_[i + ahead])])
                if (marker)
                    __builtin_prefetch(marker, 1);
        const auto s = std::size_t(changed_[i]);
        WriteMarkers(s, states_[s], pictures);
        written_[s] = states_[s];
    }
    made_.Markers = true;
}

void TMissionGrid::WriteMarkers(std::size_t shape, const TShapeState& state,
                                TPictureCache& pictures) {
    const auto [marker, second, flagMarker] = shapeMarkers_[shape];
    const TShapeRecord& record = records_[shape];
    switch (state.Outcome) {
    case TShapeOutcome::None:
    case TShapeOutcome::NoPicture:
        return;
    case TShapeOutcome::Hidden:
        ShowBlank(marker);
        ShowBlank(second);
        ShowBlank(flagMarker);
        return;
    case TShapeOutcome::Unplaced:
        ShowBlank(marker);
        if (second)
            second->Visible = false;
        ShowBlank(flagMarker);
        return;
    case TShapeOutcome::OnEntrance:
        marker->Visible = true;
        marker->Bounds =
            QRect(QPoint(record.X * TileSize, record.Y * TileSize), QSize(TileSize, TileSize));
        ShowBlank(flagMarker);
        return;
    case TShapeOutcome::Drawn:
        break;
    }
    const int32_t team = shapes_[shape].Team;
    const QPoint corner(record.X * TileSize, record.Y * TileSize);
    std::optional<int32_t> flag;
    QPoint flagPos = corner;
    if (record.Kind == uvoBuilding) {
        const THouseInfo& house = *HouseInfo(record.BuildingType);
        ShowPicture(marker, house.SpritePicture, corner + QPoint(house.SpriteX, house.SpriteY),
                    pictures.Size(house.SpritePicture));
        if (record.Damage >= 1)
            ShowPicture(second, DamagePicture, corner + QPoint(DamageOffsetX, DamageOffsetY),
                        pictures.Size(DamagePicture));
        else if (second)
            second->Visible = false;
        flag = TeamPicture(HouseFlagPictures, team);
        flagPos = QPoint((record.X - house.EntranceX) * TileSize, record.Y * TileSize);
    } else if (record.Kind == uvoRoad) {
        marker->Visible = true;
        marker->Bounds = QRect(corner, QSize(TileSize, TileSize));
        flag = TeamPicture(TeamMarkPictures, team);
    } else {
        const int32_t picture =
            record.Kind == uvoPloughfield ? PloughFieldPicture : WineFieldPicture;
        ShowPicture(marker, picture, corner, pictures.Size(picture));
        flag = TeamPicture(TeamMarkPictures, team);
    }
    if (state.Flag && flag)
        ShowPicture(flagMarker, *flag, flagPos, pictures.Size(*flag));
    else
        ShowBlank(flagMarker);
    if (record.Kind == uvoRoad) {
        if (state.TakenLater)
            ShowBlank(flagMarker);
        else
            marker->Picture = state.RoadPicture;
    }
}

void TMissionGrid::WriteText(std::size_t shape) {
    // The record holds the object's fields as this draw found them.
    const TShapeRecord& record = records_[shape];
    TTreeNode* node = shapes_[shape].Node;
    TTexts& texts = *texts_;
    if (record.Kind == uvoBuilding) {
        const TGenericMissionObject& object = *shapes_[shape].Object;
        WriteNodeText(node,
                      {DialogText.BuildingNames[std::size_t(record.BuildingType)], texts.At,
                       record.X, record.Y, &texts.Damage, record.Damage, &object.Comment},
                      texts.Scratch);
        if (node) {
            const int image = CodeAt(BuildingCodes, record.BuildingType) + 6;
            if (node->ImageIndex() != image)
                node->SetImageIndex(image);
            if (node->SelectedIndex() != image)
                node->SetSelectedIndex(image);
        }
    } else {
        const QString& name = record.Kind == uvoRoad          ? texts.Road
                              : record.Kind == uvoPloughfield ? texts.PloughField
                                                              : texts.WineField;
        WriteNodeText(node, {name, texts.At, record.X, record.Y}, texts.Scratch);
    }
}

void TMissionGrid::BuildLists() {
    // Each tile's entries are in tree order: its list is that of the shapes drawn.
    // A stacking kept for a new build's shapes gets their objects here, in the pass that reads
    // its entries anyway.
    // Otherwise the cells are listed when asked for: a new round makes every list out of date.
    const bool renew = !std::exchange(made_.EntryObjects, true);
    if (++listRound_ == 0) {
        std::ranges::fill(cellRound_, 0);
        listRound_ = 1;
    }
    if (renew) {
        for (std::size_t cell = 0; cell < cellEntries_.size(); ++cell) {
            for (TTileEntry& entry : cellEntries_[cell])
                entry.Object = shapes_[std::size_t(entry.Shape)].Object;
            ListCell(cell);
        }
    }
    made_.TileLists = true;
    // Sorted by the first Forget; the room is made here, as Forget may not fail.
    objectIndex_.reserve(shapes_.size());
}

void TMissionGrid::ListCell(std::size_t cell) const {
    std::vector<const TGenericMissionObject*>& objects = cellSlots_[cell];
    objects.clear();
    // A shape listed whose object was freed since keeps its slot, empty.
    for (const TTileEntry& entry : cellEntries_[cell])
        if (const uint8_t listed = listed_[std::size_t(entry.Shape)])
            objects.push_back(listed == Listed ? entry.Object : nullptr);
    cellRound_[cell] = listRound_;
}

struct TMissionGrid::TMapTrees {
    uint64_t TilesVersion = 0;
    int32_t MapX = 0;
    int32_t MapY = 0;
    // The trees' place keys and display items, in the order of their keys; how many lie in the
    // rows of tiles above each row (RowStart[r] for the grid's row r, 0 .. Span); how far from its
    // tile's corner a tree's corner lies at most.
    std::vector<uint32_t> Keys;
    std::vector<TDisplayItem> Items;
    std::vector<int32_t> RowStart;
    TReach Reach;
};

std::shared_ptr<const TMissionGrid::TMapTrees> TMissionGrid::MapTreesOf(const TMapData& map) {
    // The trees change only with the tiles and the map's size: those of the last map asked for
    // are kept (grids are drawn on the window's thread alone).
    static std::shared_ptr<const TMapTrees> kept;
    if (kept && kept->TilesVersion == map.TilesVersion() && kept->MapX == map.MapX &&
        kept->MapY == map.MapY)
        return kept;
    auto trees = std::make_shared<TMapTrees>();
    trees->TilesVersion = map.TilesVersion();
    trees->MapX = map.MapX;
    trees->MapY = map.MapY;
    trees->RowStart.assign(std::size_t(Span) + 1, 0);
    // Made row by row, so in the order of their keys.
    const auto& table = MapObjects();
    for (int32_t y = 1; y <= map.MapY; ++y) {
        for (int32_t x = 1; x <= map.MapX; ++x) {
            const int32_t code = map.Tile(x, y).MapObject;
            if (code < 0 || code >= int32_t(table.size()) || code == NoMapObject)
                continue;
            const TMapObjectInfo& info = table[std::size_t(code)];
            if (!TreePictureShows(info.Picture))
                continue;
            const QPoint corner((x - 1) * TileSize, (y - 1) * TileSize);
            const QPoint pos = corner + QPoint(info.OffsetX, info.OffsetY);
            trees->Reach.Take(corner, pos);
            const uint32_t key = PlaceKey(StackKey(false, CellIndex(x - 1, y - 1), stTree, 0));
            trees->Keys.push_back(key);
            trees->Items.push_back({TPictureSet::Trees, info.Picture, pos});
            ++trees->RowStart[PlaceKeyRow(key) - std::size_t(Span) + 1];
        }
    }
    for (std::size_t r = 1; r < trees->RowStart.size(); ++r)
        trees->RowStart[r] += trees->RowStart[r - 1];
    kept = std::move(trees);
    return kept;
}

void TMissionGrid::BuildDisplayList(const TMapData* map) {
    const bool trees = map && map->Filters.MapObjects;
    std::shared_ptr<const TMapTrees> kept = trees ? MapTreesOf(*map) : nullptr;
    // Made from the same stacking, shown items and trees, the list stands as it is.
    if (made_.Display && kept == displayedTrees_ && shown_ == displayedShown_)
        return;
    made_.FlatList = false;
    // The same for the list before it (filters toggled back): it is shown again, and the last
    // one kept in its place.
    if (earlier_.Valid && kept == earlier_.Trees && shown_ == earlier_.Shown) {
        SwapEarlierDisplay();
        earlier_.Valid = std::exchange(made_.Display, true);
        return;
    }
    // Else the last list becomes the one before, and the new one is made in the room of the one
    // before it.
    SwapEarlierDisplay();
    earlier_.Valid = std::exchange(made_.Display, false);
    // Where the items' corners lie from their rows: as the shapes and the trees may have them.
    reach_ = shapeReach_;
    if (trees)
        reach_.Take(kept->Reach);
    displayRows_.resize(DisplayRowCount);
    displaySources_.resize(DisplayRowCount);
    for (std::size_t row = 0; row < DisplayRowCount; ++row)
        MakeDisplayRow(row, kept.get());
    displayedShown_.assign(shown_.begin(), shown_.end());
    displayedTrees_ = std::move(kept);
    made_.Display = true;
}

std::optional<TDisplayItem> TMissionGrid::ShownItem(const TStacked& entry, uint8_t shown) {
    // The bit of shown_ that shows each kind of item (TShapeItem's order).
    constexpr std::array<uint8_t, 4> shows{ShowsMain, ShowsMain, ShowsDamage, ShowsFlag};
    if (!(shown & shows[std::size_t(entry.Which)]))
        return std::nullopt;
    TDisplayItem item{TPictureSet::MapObjects, entry.Picture, entry.Pos};
    if (entry.Which == TShapeItem::RoadMain)
        item.Picture = RoadPictures[std::size_t(shown >> RoadSlotShift)];
    return item;
}

void TMissionGrid::MakeDisplayRow(std::size_t row, const TMapTrees* trees) {
    std::vector<TDisplayItem>& out = displayRows_[row];
    std::vector<TDisplaySource>& sources = displaySources_[row];
    out.clear();
    sources.clear();
    const TLargeVector<TStacked>& stacked =
        row < stackRows_.size() ? stackRows_[row] : TLargeVector<TStacked>();
    // The shown items in stacking order, the row's trees merged in (no key is both a tree's and
    // an object's) a run at a time.
    std::size_t tree = 0;
    std::size_t treeEnd = 0;
    if (trees && row >= std::size_t(Span)) {
        tree = std::size_t(trees->RowStart[row - std::size_t(Span)]);
        treeEnd = std::size_t(trees->RowStart[row - std::size_t(Span) + 1]);
    }
    const auto treesUpTo = [&](std::size_t runEnd) {
        out.insert(out.end(), trees->Items.begin() + std::ptrdiff_t(tree),
                   trees->Items.begin() + std::ptrdiff_t(runEnd));
        for (; tree < runEnd; ++tree)
            sources.push_back({trees->Keys[tree], -1});
    };
    // What the entries' shapes show is read a few entries ahead, so that the reads overlap.
    constexpr std::size_t ahead = 16;
    for (std::size_t e = 0; e < stacked.size(); ++e) {
        if (e + ahead < stacked.size())
            __builtin_prefetch(&shown_[std::size_t(stacked[e + ahead].Shape)]);
        const TStacked& entry = stacked[e];
        const std::optional<TDisplayItem> item = ShownItem(entry, shown_[std::size_t(entry.Shape)]);
        if (!item)
            continue;
        std::size_t runEnd = tree;
        while (runEnd < treeEnd && trees->Keys[runEnd] < entry.Key)
            ++runEnd;
        if (runEnd != tree)
            treesUpTo(runEnd);
        out.push_back(*item);
        sources.push_back({entry.Key, entry.Shape});
    }
    if (tree < treeEnd)
        treesUpTo(treeEnd);
}

const std::vector<TDisplayItem>& TMissionGrid::DisplayList() const {
    if (!made_.FlatList) {
        flat_.clear();
        for (const auto& row : displayRows_)
            flat_.insert(flat_.end(), row.begin(), row.end());
        made_.FlatList = true;
    }
    return flat_;
}

void TMissionGrid::SwapEarlierDisplay() noexcept {
    using std::swap;
    swap(displayRows_, earlier_.Rows);
    swap(displaySources_, earlier_.Sources);
    swap(displayedShown_, earlier_.Shown);
    swap(displayedTrees_, earlier_.Trees);
    swap(reach_, earlier_.Reach);
    made_.FlatList = false;
}

std::array<std::pair<std::size_t, std::size_t>, 2> TMissionGrid::DisplayRows(int32_t top,
                                                                             int32_t bottom) const {
    std::array<std::pair<std::size_t, std::size_t>, 2> ranges{};
    if (displayRows_.size() != DisplayRowCount || bottom < top)
        return ranges;
    const auto rowOf = [](int64_t pixel) {
        return std::clamp<int64_t>(TileOfPixel(pixel) - First, 0, Span - 1);
    };
    // An item of row r has its corner between r's top - reach_.Up and r's top + reach_.Down.
    const int64_t first = rowOf(int64_t(top) - reach_.Down);
    const int64_t last = rowOf(int64_t(bottom) + reach_.Up);
    for (std::size_t phase = 0; phase < 2; ++phase) {
        const std::size_t base = phase * std::size_t(Span);
        ranges[phase] = {base + std::size_t(first), base + std::size_t(last) + 1};
    }
    return ranges;
}

std::span<const TDisplayItem> TMissionGrid::DisplayRowPart(std::size_t row, int32_t left,
                                                           int32_t right) const {
    if (row >= displayRows_.size() || right < left)
        return {};
    const std::vector<TDisplayItem>& items = displayRows_[row];
    const std::vector<TDisplaySource>& sources = displaySources_[row];
    const auto columnOf = [](int64_t pixel) {
        return std::clamp<int64_t>(TileOfPixel(pixel) - First, 0, Span);
    };
    // An item's corner lies between its tile's left - reach_.Left and its left + reach_.Right;
    // the row is in the order of its items' tiles (their place keys), left to right.
    const int64_t first = columnOf(int64_t(left) - reach_.Right);
    const int64_t end = columnOf(int64_t(right) + reach_.Left) + 1;
    // The first key of a column's tile in the row (its next row's first tile after the last).
    const bool roads = row < std::size_t(Span);
    const auto tileRow = int32_t(row % std::size_t(Span));
    const auto keyOf = [&](int64_t column) {
        return PlaceKey(StackKey(roads, tileRow * Span + int32_t(column), stHouse, 0));
    };
    const auto keyBefore = [](const TDisplaySource& source, uint32_t key) {
        return source.Key < key;
    };
    const auto from = std::lower_bound(sources.begin(), sources.end(), keyOf(first), keyBefore);
    const auto to =
        end >= Span ? sources.end() : std::lower_bound(from, sources.end(), keyOf(end), keyBefore);
    return std::span<const TDisplayItem>(items).subspan(std::size_t(from - sources.begin()),
                                                        std::size_t(to - from));
}

TMissionGrid::TTileRun TMissionGrid::DisplayTileRun(std::size_t row, std::size_t index) const {
    const std::vector<TDisplaySource>& sources = displaySources_[row];
    const uint32_t tile = PlaceKeyTile(sources[index].Key);
    std::size_t end = index + 1;
    while (end < sources.size() && PlaceKeyTile(sources[end].Key) == tile)
        ++end;
    return {end, tile};
}

void TMissionGrid::UpdatePalette(const TMissionData& mission) {
    TMapData* map = map_ ? map_->GameMap() : nullptr;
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

void TMissionGrid::ShowSelected(TMissionMap& map, const TGenericMissionObject* object) {
    TMapImage& image = map.SelectionMarker();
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
    UpdateSelectionLabels(map);
}

void TMissionGrid::UpdateSelectionLabels(const TMissionMap& map) {
    const TGenericMissionObject* selected = map.Selected();
    const TTreeNode* node = map.Mission().Tree().Selected();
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

bool TMissionGrid::Forget(const TGenericMissionObject* object) noexcept {
    if (object && object == DragObject) {
        DragObject = nullptr;
        Dragging = false;
    }
    // The object of a removed node the grid followed is off its tiles already.
    if (HasKnownEdits() &&
        std::find(forgotten_.begin(), forgotten_.end(), object) != forgotten_.end())
        return true;
    DropEdits();
    // Only what the last draw listed is on the tiles.
    const std::size_t s = IndexedShapeOf(object);
    if (!object || !made_.TileLists || s >= shapes_.size() || s >= listed_.size() || !listed_[s] ||
        s >= stackedFrom_.size())
        return false;
    EachShapeTile(s, [&](int32_t cell) {
        std::ranges::replace(cellSlots_[std::size_t(cell)], object, nullptr);
    });
    if (const int32_t cell = records_[s].Cell;
        cell >= 0 && cells_[std::size_t(cell)].Overlay == object)
        cells_[std::size_t(cell)].Overlay = nullptr;
    listed_[s] = ListedFreed;
    return false;
}

void TMissionGrid::ForgetAll() noexcept {
    ForgetShapes();
    DragObject = nullptr;
    Dragging = false;
    for (auto& objects : cellSlots_)
        std::fill(objects.begin(), objects.end(), nullptr);
    // The lists not made yet as well.
    std::ranges::replace(listed_, Listed, ListedFreed);
    made_.Overlays = false;
}

} // namespace ulv
