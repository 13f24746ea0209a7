#include "map/MapPictures.h"

namespace ulv {

TMapPictures::~TMapPictures() = default;

namespace {

// Until the program's pictures are there: nothing to show.
class TNoPictures : public TMapPictures {
  public:
    const QImage& Tile(int32_t, int32_t) const override { return none_; }
    QRgb MinimapColour(int32_t) const override { return qRgb(0, 0, 0); }
    const QImage& MapObject(int32_t) const override { return none_; }
    const QImage& Tree(int32_t) const override { return none_; }

  private:
    QImage none_;
};

const TMapPictures* installed = nullptr;

} // namespace

const TMapPictures& MapPictures() {
    static const TNoPictures none;
    return installed ? *installed : none;
}

void SetMapPictures(const TMapPictures* pictures) {
    installed = pictures;
}

} // namespace ulv
