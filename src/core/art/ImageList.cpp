#include "art/ImageList.h"

#include "vocabulary/ListAccess.h"

#include <utility>

namespace ulv {

TImageList::TImageList(QSize frame, std::vector<QImage> images)
    : frame_(frame), images_(std::move(images)) {}

const QImage& TImageList::Image(int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= images_.size())
        ThrowListRangeError(index, images_.size());
    return images_[static_cast<std::size_t>(index)];
}

} // namespace ulv
