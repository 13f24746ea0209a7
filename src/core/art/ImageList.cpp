/*
 * Keeps a list's pictures in one block that all its copies share, and fills a slot on demand when
 * the list has a drawing function. Image checks the range, then the slot's Done flag, and enters
 * the once flag just when the picture is not ready. Images runs Image over every slot before it
 * hands out the vector. The vector keeps its size after construction, so a reference from Image
 * stays valid while a copy of the list lives.
 */
#include "art/ImageList.h"

#include "vocabulary/ListAccess.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>

namespace ulv {

struct TImageList::TPictures {
    std::vector<QImage> Images;
    // Empty for a list drawn already; else the drawing and one flag per picture.
    TDrawPicture Draw;
    std::unique_ptr<std::once_flag[]> Drawn;
    // A once flag cannot be asked whether it has run, so this second flag answers Drawn and the
    // quick test in Image.
    std::unique_ptr<std::atomic<bool>[]> Done;
    std::once_flag AllDrawn;
};

TImageList::TImageList(QSize frame, std::vector<QImage> images)
    : frame_(frame), pictures_(std::make_shared<TPictures>()) {
    pictures_->Images = std::move(images);
}

TImageList::TImageList(QSize frame, int32_t count, TDrawPicture draw)
    : frame_(frame), pictures_(std::make_shared<TPictures>()) {
    // A negative count gives an empty list: -3 becomes size 0.
    const auto size = static_cast<std::size_t>(std::max(count, 0));
    pictures_->Images.resize(size);
    pictures_->Draw = std::move(draw);
    pictures_->Drawn = std::make_unique<std::once_flag[]>(size);
    pictures_->Done = std::make_unique<std::atomic<bool>[]>(size);
}

int32_t TImageList::Count() const {
    // A default-constructed list has no picture block and counts 0, so Image rejects an index
    // before it dereferences pictures_.
    return pictures_ ? static_cast<int32_t>(pictures_->Images.size()) : 0;
}

const QImage& TImageList::Image(int32_t index) const {
    if (index < 0 || index >= Count())
        ThrowListRangeError(index, static_cast<std::size_t>(Count()));
    TPictures& pictures = *pictures_;
    const auto slot = static_cast<std::size_t>(index);
    // A picture drawn already is read without the once flag's call (a map's paint asks for
    // thousands).
    if (pictures.Draw && !pictures.Done[slot].load(std::memory_order_acquire))
        std::call_once(pictures.Drawn[slot], [&] {
            // The picture is stored before the flag: a thread that reads true with acquire also
            // sees the finished picture. If Draw throws, the once flag stays unset and the next
            // call tries again.
            pictures.Images[slot] = pictures.Draw(index);
            pictures.Done[slot].store(true, std::memory_order_release);
        });
    return pictures.Images[slot];
}

bool TImageList::Drawn(int32_t index) const {
    if (index < 0 || index >= Count())
        return false;
    const TPictures& pictures = *pictures_;
    return !pictures.Draw ||
           pictures.Done[static_cast<std::size_t>(index)].load(std::memory_order_acquire);
}

const std::vector<QImage>& TImageList::Images() const {
    static const std::vector<QImage> none;
    if (!pictures_)
        return none;
    if (pictures_->Draw)
        std::call_once(pictures_->AllDrawn, [this] {
            // AllDrawn is separate from the per-picture flags, so Image can take those here
            // without waiting on itself.
            for (int32_t i = 0; i < Count(); ++i)
                (void)Image(i);
        });
    return pictures_->Images;
}

} // namespace ulv
