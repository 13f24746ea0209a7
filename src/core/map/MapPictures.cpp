#include "map/MapPictures.h"

#include "art/ImageLists.h"
#include "map/MapTables.h"

#include <array>
#include <atomic>
#include <mutex>

namespace ulv {

TMapPictures::~TMapPictures() = default;

QSize TMapPictures::MapObjectSize(int32_t picture) const {
    return MapObject(picture).size();
}

QSize TMapPictures::LargestPicture() const {
    QSize largest(0, 0);
    for (int32_t p = 0; p < MapObjectPictureCount; ++p)
        largest = largest.expandedTo(MapObject(p).size());
    for (int32_t p = 0; p < TreePictureCount; ++p)
        largest = largest.expandedTo(Tree(p).size());
    return largest;
}

namespace {

// The program's pictures: the image lists drawn in src/core/art.
class TArtMapPictures : public TMapPictures {
  public:
    TArtMapPictures()
        : tiles_{&ImageList(TImageListId::Tiles0), &ImageList(TImageListId::Tiles1),
                 &ImageList(TImageListId::Tiles2), &ImageList(TImageListId::Tiles3)},
          minimap_(ImageList(TImageListId::MiniMapTiles)),
          mapObjects_(ImageList(TImageListId::MapObjects)), trees_(ImageList(TImageListId::Trees)) {
    }

    const QImage& Tile(int32_t terrain, int32_t rotation) const override {
        if (rotation < 0 || rotation > 3)
            return none_;
        return From(*tiles_[std::size_t(rotation)], terrain);
    }
    QRgb MinimapColour(int32_t terrain) const override {
        if (terrain < 0 || terrain >= int32_t(colours_.size()) || terrain >= minimap_.Count())
            return qRgb(0, 0, 0);
        // Kept once the terrain's tile was drawn for it (0, no colour of an opaque pixel, is
        // none yet).
        std::atomic<QRgb>& colour = colours_[std::size_t(terrain)];
        QRgb known = colour.load(std::memory_order_relaxed);
        if (known == 0) {
            known = minimap_.Image(terrain).pixel(0, 0);
            colour.store(known, std::memory_order_relaxed);
        }
        return known;
    }
    const QImage& MapObject(int32_t picture) const override { return From(mapObjects_, picture); }
    // Known from the art without drawing: the grid learns the size of every picture its markers
    // use, most of which a paint never draws (their objects lie outside the view).
    QSize MapObjectSize(int32_t picture) const override {
        if (picture < 0 || picture >= mapObjects_.Count())
            return none_.size();
        return MapObjectPictureSize(picture);
    }
    const QImage& Tree(int32_t picture) const override { return From(trees_, picture); }
    // Known from the pictures' sizes alone, so that no picture is drawn to learn it; worked out
    // once (every paint of the map asks for it).
    QSize LargestPicture() const override {
        std::call_once(largestFound_, [this] {
            QSize largest(0, 0);
            for (int32_t p = 0; p < MapObjectPictureCount; ++p)
                largest = largest.expandedTo(MapObjectPictureSize(p));
            for (int32_t p = 0; p < TreePictureCount; ++p)
                largest = largest.expandedTo(TreePictureSize(p));
            largest_ = largest;
        });
        return largest_;
    }

  private:
    const QImage& From(const TImageList& list, int32_t index) const {
        if (index < 0 || index >= list.Count())
            return none_;
        return list.Image(index);
    }

    std::array<const TImageList*, 4> tiles_;
    const TImageList& minimap_;
    const TImageList& mapObjects_;
    const TImageList& trees_;
    mutable std::array<std::atomic<QRgb>, 256> colours_{};
    mutable std::once_flag largestFound_;
    mutable QSize largest_;
    QImage none_;
};

const TMapPictures* installed = nullptr;

} // namespace

const TMapPictures& MapPictures() {
    if (installed)
        return *installed;
    static const TArtMapPictures art;
    return art;
}

void SetMapPictures(const TMapPictures* pictures) {
    installed = pictures;
}

} // namespace ulv
