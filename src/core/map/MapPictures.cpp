#include "map/MapPictures.h"

#include "art/ImageLists.h"

#include <array>

namespace ulv {

TMapPictures::~TMapPictures() = default;

namespace {

// The program's pictures: the image lists drawn in src/core/art.
class TArtMapPictures : public TMapPictures {
  public:
    TArtMapPictures()
        : tiles_{&ImageList(TImageListId::Tiles0), &ImageList(TImageListId::Tiles1),
                 &ImageList(TImageListId::Tiles2), &ImageList(TImageListId::Tiles3)},
          minimap_(ImageList(TImageListId::MiniMapTiles)),
          mapObjects_(ImageList(TImageListId::MapObjects)), trees_(ImageList(TImageListId::Trees)) {
        for (int32_t t = 0; t < int32_t(colours_.size()) && t < minimap_.Count(); ++t)
            colours_[std::size_t(t)] = minimap_.Image(t).pixel(0, 0);
    }

    const QImage& Tile(int32_t terrain, int32_t rotation) const override {
        if (rotation < 0 || rotation > 3)
            return none_;
        return From(*tiles_[std::size_t(rotation)], terrain);
    }
    QRgb MinimapColour(int32_t terrain) const override {
        if (terrain < 0 || terrain >= int32_t(colours_.size()))
            return qRgb(0, 0, 0);
        return colours_[std::size_t(terrain)];
    }
    const QImage& MapObject(int32_t picture) const override { return From(mapObjects_, picture); }
    const QImage& Tree(int32_t picture) const override { return From(trees_, picture); }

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
    std::array<QRgb, 256> colours_{};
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
