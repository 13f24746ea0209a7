/*
 * Holds the tiles of one map at a time and paints its minimap. A load reads the file into a
 * separate result and changes the map only once the status is acceptable, so a failed load leaves
 * the earlier map in place. Loading and unloading both take a new tiles version, and loading does
 * not repaint the minimap: DrawMinimap is a step of its own.
 */
#include "map/MapData.h"

#include "i18n/Strings.h"
#include "map/MapPictures.h"
#include "map/MapTables.h"
#include "ports/Prompts.h"

#include <atomic>

namespace ulv {

namespace {

const TMapTile ZeroTile{};

std::size_t TileIndex(int32_t x, int32_t y) {
    // Coordinates start at 1 and rows are MaxMapSize long whatever the map's width: tile (1, 1) is
    // at 0, tile (1, 2) at MaxMapSize.
    return std::size_t(y - 1) * MaxMapSize + std::size_t(x - 1);
}

QString Quoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// "Can't load map file: "<name>"" and the reason. The reason of a missing file follows after
// " : "; the others are said of the file, whose name is their subject: "<name>" is too short...
QString CantLoadText(const QString& name, TRs reason) {
    using enum TRs;
    const QLatin1String between(reason == umap_rsdoesnotexist ? " : " : "");
    return Rs(umap_rscantload) + QLatin1String(": ") + Quoted(name) + between + Rs(reason);
}

// Why a file shorter than the header is no game map: the width is byte 0, the height byte 4.
TRs ShortHeaderReason(int32_t headerBytes) {
    using enum TRs;
    if (headerBytes == 0)
        return umap_rstooshort;
    // With the height at byte 4, a file of 4 bytes ends just before it, while one of 5 bytes ends
    // within the header.
    return headerBytes <= MapHeightOffset ? umap_rsendsbeforeheight : umap_rsendsinheader;
}

// A tiles version no map of the run had before.
uint64_t NewTilesVersion() {
    static std::atomic<uint64_t> last{0};
    // The atomic increment gives concurrent callers different values, the first being 1.
    return ++last;
}

} // namespace

TMapData::TMapData()
    : MinimapBitmap(MinimapSize, MinimapSize, QImage::Format_RGB32),
      MiniMap(MinimapSize, MinimapSize, QImage::Format_RGB32),
      tiles_(std::size_t(MaxMapSize) * MaxMapSize), tilesVersion_(NewTilesVersion()) {
    MinimapBitmap.fill(Qt::black);
    MiniMap.fill(Qt::black);
}

const TMapTile& TMapData::Tile(int32_t x, int32_t y) const {
    // These are the bounds of the storage, not of MapX and MapY; callers must keep to the map's
    // size themselves.
    if (x < 1 || y < 1 || x > MaxMapSize || y > MaxMapSize)
        return ZeroTile;
    return tiles_[TileIndex(x, y)];
}

QSize TMapData::ContentSize() const {
    if (!Loaded())
        return {0, 0};
    // One tile less than the map each way: a width of 65 gives 64 * TileSize.
    return {(MapX - 1) * TileSize, (MapY - 1) * TileSize};
}

bool TMapData::LoadMapFile(const QString& name, TPrompts* prompts) {
    using enum TRs;
    const TMapFileContents contents = ReadMapFile(name);
    const auto tell = [&](const QString& text) {
        if (prompts)
            prompts->ShowMessage(text);
    };
    switch (contents.Status) {
    case TMapReadStatus::Missing:
        tell(CantLoadText(name, umap_rsdoesnotexist));
        return false;
    case TMapReadStatus::Unreadable:
        tell(CantLoadText(name, umap_rsunreadable));
        return false;
    case TMapReadStatus::TooShort:
        tell(CantLoadText(name, ShortHeaderReason(contents.HeaderBytes)));
        return false;
    case TMapReadStatus::NotAMap:
        tell(CantLoadText(name, umap_rsnotamapfile));
        return false;
    case TMapReadStatus::Loaded:
    // A file that ends early still loads; its message waits until the map is in place.
    case TMapReadStatus::EndsEarly:
        break;
    }
    FileName = name;
    MapX = contents.Width;
    MapY = contents.Height;
    // The file's tiles are packed at the map's own width, unlike the rows of tiles_, so they are
    // copied one by one.
    std::size_t i = 0;
    for (int32_t y = 1; y <= MapY; ++y)
        for (int32_t x = 1; x <= MapX; ++x)
            tiles_[TileIndex(x, y)] = contents.Tiles[i++];
    tilesVersion_ = NewTilesVersion();
    if (contents.Status == TMapReadStatus::EndsEarly)
        tell(Quoted(name) + Rs(umap_rsendsearly));
    return true;
}

void TMapData::Unload() {
    MapX = 0;
    MapY = 0;
    tilesVersion_ = NewTilesVersion();
    FileName.clear();
    MinimapBitmap.fill(Qt::black);
    MiniMap.fill(Qt::black);
}

void TMapData::DrawMinimap(const TMapPictures& pictures) {
    MinimapBitmap.fill(Qt::black);
    // Each tile is one pixel. A map larger than the minimap is cut off, not scaled, and the last
    // row and column are left out as in ContentSize.
    const int32_t lastX = std::min(MapX - 1, MinimapSize);
    const int32_t lastY = std::min(MapY - 1, MinimapSize);
    for (int32_t y = 1; y <= lastY; ++y) {
        auto* line = reinterpret_cast<QRgb*>(MinimapBitmap.scanLine(y - 1));
        for (int32_t x = 1; x <= lastX; ++x)
            line[x - 1] = pictures.MinimapColour(Tile(x, y).Terrain) | 0xff000000u;
    }
    MiniMap = MinimapBitmap.copy();
}

} // namespace ulv
