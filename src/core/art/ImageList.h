#pragma once

// An image list: an ordered set of pictures of one kind and its frame size. Each picture keeps its
// own size, which may be smaller than the frame (a 1 x 1 blank in a list of 32 x 32 icons). The
// pictures are QImages in QImage::Format_ARGB32_Premultiplied; a transparent pixel is 0. QImage
// shares its pixels, so copying a list or a picture is cheap and never copies pixels.
//
// A list is made either of pictures drawn already or of a count and a function that draws picture
// i: such a list draws each picture on its first use (Image) and keeps it; Images draws the ones
// not drawn yet. Drawing is thread-safe; copies of a list share the pictures drawn.

#include <QImage>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ulv {

class TImageList {
  public:
    using TDrawPicture = std::function<QImage(int32_t)>;

    TImageList() = default;
    TImageList(QSize frame, std::vector<QImage> images);
    TImageList(QSize frame, int32_t count, TDrawPicture draw);

    // The number of pictures.
    int32_t Count() const;
    // The list's frame: the size that its pictures are made for (width x height).
    QSize Size() const { return frame_; }
    // Picture index; an index outside 0 .. Count() - 1 is a range-check failure (TUlvError of
    // kind InvalidInteger), never an invalid read.
    const QImage& Image(int32_t index) const;
    const std::vector<QImage>& Images() const;
    // Whether picture index is drawn already: always for a list made of drawn pictures, after
    // its first use for one that draws on use. Outside 0 .. Count() - 1: false.
    bool Drawn(int32_t index) const;

  private:
    struct TPictures;

    QSize frame_;
    std::shared_ptr<TPictures> pictures_;
};

} // namespace ulv
