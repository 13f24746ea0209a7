/*
 * Turns a list id into a list of pictures by two routes. LazyFrom pairs the id with a function
 * that draws one picture, and ImageList keeps one such list per id in function-local statics.
 * BuildFrom draws a whole list at once from terrain tiles handed in by its caller, so the cached
 * tiles stay out of it. On both routes the turned tiles and minimap colours derive from the
 * terrain tiles, which must therefore be at hand first.
 */
#include "art/ImageLists.h"

#include "art/ArtKit.h"
#include "art/Builders.h"
#include "vocabulary/ListAccess.h"

#include <utility>

namespace ulv {

namespace {

// Rows stand in TImageListId order because Slot(id) is the index: PM is 6 and finds the row with
// 12 pictures of 16 x 16. Count sizes the lazy lists; a list drawn whole has as many pictures as
// its builder returns.
const std::array<TImageListEntry, ImageListIdCount> Defs = {{
    {"ilTiles0", 256, QSize(40, 40)},
    {"ilTiles1", 256, QSize(40, 40)},
    {"ilTiles2", 256, QSize(40, 40)},
    {"ilTiles3", 256, QSize(40, 40)},
    {"ilMiniMapTiles", 256, QSize(1, 1)},
    {"imTreeView", 152, QSize(32, 32)},
    {"ilPM", 12, QSize(16, 16)},
    {"ilMapObjects", 89, QSize(200, 300)},
    {"ilTrees", 259, QSize(200, 200)},
}};

int32_t Slot(TImageListId id) {
    return static_cast<int32_t>(id);
}

TImageList Make(TImageListId id, std::vector<QImage> images) {
    return TImageList(ListAt(Defs, Slot(id)).Size, std::move(images));
}

// Keeps the order, so a terrain code finds the same tile in the turned list.
std::vector<QImage> Rotated(const TImageList& tiles, int quarters) {
    std::vector<QImage> result;
    result.reserve(tiles.Images().size());
    for (const QImage& tile : tiles.Images())
        result.push_back(art::RotateQuarters(tile, quarters));
    return result;
}

// Builds one list; the rotated tiles and the minimap colours derive from the given tiles.
TImageList BuildFrom(TImageListId id, const TImageList& tiles0) {
    switch (id) {
    case TImageListId::Tiles0:
        // The copy shares its pictures with tiles0, so this list costs no second drawing.
        return tiles0;
    case TImageListId::Tiles1:
        return Make(id, Rotated(tiles0, 1));
    case TImageListId::Tiles2:
        return Make(id, Rotated(tiles0, 2));
    case TImageListId::Tiles3:
        return Make(id, Rotated(tiles0, 3));
    case TImageListId::MiniMapTiles:
        return Make(id, art::BuildMiniMapColours(tiles0.Images()));
    case TImageListId::TreeView:
        return Make(id, art::BuildTreeViewIcons());
    case TImageListId::PM:
        return Make(id, art::BuildPopupIcons());
    case TImageListId::MapObjects:
        return Make(id, art::BuildMapObjectPictures());
    case TImageListId::Trees:
        return Make(id, art::BuildTreePictures());
    }
    // Reached by a value outside the enum's names, such as a cast 9.
    ThrowListRangeError(Slot(id), Defs.size());
}

// Must agree with the branches of BuildFrom that read tiles0. An id left out here would be built
// from an empty list and come out without pictures.
bool NeedsTiles(TImageListId id) {
    switch (id) {
    case TImageListId::Tiles0:
    case TImageListId::Tiles1:
    case TImageListId::Tiles2:
    case TImageListId::Tiles3:
    case TImageListId::MiniMapTiles:
        return true;
    default:
        return false;
    }
}

TImageList Lazy(TImageListId id, TImageList::TDrawPicture draw) {
    const TImageListEntry& entry = ListAt(Defs, Slot(id));
    return TImageList(entry.Size, entry.Count, std::move(draw));
}

// Serves both as the shared Tiles0 list and as the source for lazily turned tiles and minimap
// colours, so a terrain tile needed by several of them is drawn once.
const TImageList& CachedTiles0() {
    static const TImageList tiles = Lazy(TImageListId::Tiles0, art::BuildTerrainTile);
    return tiles;
}

TImageList LazyFrom(TImageListId id) {
    switch (id) {
    case TImageListId::Tiles0:
        // A new list with pictures of its own, apart from those in CachedTiles0.
        return Lazy(id, art::BuildTerrainTile);
    case TImageListId::Tiles1:
    case TImageListId::Tiles2:
    case TImageListId::Tiles3: {
        // Relies on the four tile ids being consecutive: Tiles3 gives 3 - 0 = 3 quarter turns.
        const int quarters = Slot(id) - Slot(TImageListId::Tiles0);
        // The list keeps this function after LazyFrom returns, so quarters is captured by value.
        // Drawing a turned tile first draws its base tile if that is not done yet.
        return Lazy(id, [quarters](int32_t code) {
            return art::RotateQuarters(CachedTiles0().Image(code), quarters);
        });
    }
    case TImageListId::MiniMapTiles:
        return Lazy(
            id, [](int32_t code) { return art::BuildMiniMapColour(CachedTiles0().Image(code)); });
    case TImageListId::TreeView:
        return Lazy(id, [](int32_t index) { return art::BuildTreeViewIcon(index, 32); });
    case TImageListId::PM:
        return Lazy(id, art::BuildPopupIcon);
    case TImageListId::MapObjects:
        return Lazy(id, art::BuildMapObjectPicture);
    case TImageListId::Trees:
        return Lazy(id, art::BuildTreeListPicture);
    }
    ThrowListRangeError(Slot(id), Defs.size());
}

// Each id instantiates its own function and so its own static, which C++ initialises once even
// when threads race. The id must be a compile-time constant, hence the switch in ImageList.
template <TImageListId Id> const TImageList& Cached() {
    static const TImageList list = LazyFrom(Id);
    return list;
}

} // namespace

const TImageListEntry& ImageListEntry(TImageListId id) {
    return ListAt(Defs, Slot(id));
}

const TImageList& ImageList(TImageListId id) {
    switch (id) {
    case TImageListId::Tiles0:
        // Going through Cached here would make a second Tiles0 list, whose tiles would be drawn
        // again apart from those that the turned lists use.
        return CachedTiles0();
    case TImageListId::Tiles1:
        return Cached<TImageListId::Tiles1>();
    case TImageListId::Tiles2:
        return Cached<TImageListId::Tiles2>();
    case TImageListId::Tiles3:
        return Cached<TImageListId::Tiles3>();
    case TImageListId::MiniMapTiles:
        return Cached<TImageListId::MiniMapTiles>();
    case TImageListId::TreeView:
        return Cached<TImageListId::TreeView>();
    case TImageListId::PM:
        return Cached<TImageListId::PM>();
    case TImageListId::MapObjects:
        return Cached<TImageListId::MapObjects>();
    case TImageListId::Trees:
        return Cached<TImageListId::Trees>();
    }
    ThrowListRangeError(Slot(id), Defs.size());
}

TImageList LazyImageList(TImageListId id) {
    return LazyFrom(id);
}

TImageList BuildImageList(TImageListId id) {
    (void)ImageListEntry(id); // range check first
    // Lists that do not derive from terrain get an empty placeholder, which saves drawing the
    // tiles for nothing.
    const TImageList tiles0 =
        NeedsTiles(id) ? Make(TImageListId::Tiles0, art::BuildTerrainTiles()) : TImageList();
    return BuildFrom(id, tiles0);
}

std::vector<TImageList> BuildImageLists() {
    const TImageList tiles0 = Make(TImageListId::Tiles0, art::BuildTerrainTiles());
    std::vector<TImageList> lists;
    lists.reserve(ImageListIdCount);
    // The cast needs the enum values to run from 0 to ImageListIdCount - 1 without gaps.
    for (int32_t id = 0; id < ImageListIdCount; ++id)
        lists.push_back(BuildFrom(static_cast<TImageListId>(id), tiles0));
    return lists;
}

QRgb TeamColour(int32_t player) {
    // qRgb sets alpha to 255, so these colours are opaque; player 5 gives (124, 102, 95).
    static const std::array<QRgb, 8> colours = {
        qRgb(255, 0, 0),   qRgb(0, 0, 255),    qRgb(0, 255, 0), qRgb(255, 0, 255),
        qRgb(255, 255, 0), qRgb(124, 102, 95), qRgb(0, 0, 0),   qRgb(0, 0, 0)};
    return ListAt(colours, player);
}

} // namespace ulv
