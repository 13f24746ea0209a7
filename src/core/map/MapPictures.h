#pragma once

// The pictures the map view paints with, as the renderer and the rebuild ask for them: terrain
// tiles by terrain code and rotation, the minimap colour of a terrain code, the map-object
// pictures (houses, roads, fields, marks, flags, team colours; 0..88) and the tree pictures of
// the game map's own objects (0..258).
//
// MapPictures() gives the program's pictures (the image lists of src/core/art). Tests may install
// other pictures with SetMapPictures.

#include <QImage>
#include <QRgb>
#include <QSize>

#include <cstdint>

namespace ulv {

class TMapPictures {
  public:
    virtual ~TMapPictures();
    // The 40 x 40 tile of a terrain code 0..255 in rotation 0..3.
    virtual const QImage& Tile(int32_t terrain, int32_t rotation) const = 0;
    // The minimap colour of a terrain code 0..255.
    virtual QRgb MinimapColour(int32_t terrain) const = 0;
    // Map-object picture 0..88; a null image for any other number.
    virtual const QImage& MapObject(int32_t picture) const = 0;
    // Tree picture 0..258; a null image for any other number.
    virtual const QImage& Tree(int32_t picture) const = 0;
    // The size of MapObject(picture) (0 x 0 for a null image). Pictures whose sizes are known
    // without drawing them tell it so; by default the picture is drawn to learn it.
    virtual QSize MapObjectSize(int32_t picture) const;
    // The largest width and the largest height among the map-object and tree pictures: how far
    // a picture can reach from its top-left corner. Worked out from all of them on every call;
    // pictures that never change may keep it.
    virtual QSize LargestPicture() const;
};

// The pictures in use: those installed with SetMapPictures, else the program's own.
const TMapPictures& MapPictures();
// Installs pictures (nullptr: the program's own again). The caller keeps them alive meanwhile.
void SetMapPictures(const TMapPictures* pictures);

} // namespace ulv
