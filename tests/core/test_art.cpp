// The pictures drawn in code: list counts and sizes, the sizes the map relies on, identical
// re-renders, road pieces that join their neighbours, and a labelled contact sheet of every
// picture (art_contact_sheet.png in the test's working directory) for a person to look at.

#include "Pictures.h"

#include "art/Builders.h"
#include "art/ImageLists.h"
#include "art/Terrain.h"
#include "art/WindowPictures.h"
#include "base/Failure.h"
#include "vocabulary/Codes.h"
#include "vocabulary/Types.h"

#include <QDir>
#include <QFont>
#include <QPainter>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>

using namespace ulv;

// The data tables store a TImageListId in a QVariant, which needs the enum declared as a metatype.
// The macro specialises a Qt template, so it has to stand at global scope, outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(TImageListId)

namespace {

// Looks at alpha alone and stops at the first pixel that is not fully transparent. An image
// without pixels counts as blank, because neither loop runs.
bool IsBlank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

// The share of pixels that are at least half opaque.
double Coverage(const QImage& image) {
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) >= 128)
                ++opaque;
    // The cast to double comes before the division; with integers the result would be 0 for all
    // but a fully opaque picture. For an image without pixels this is 0.0 / 0, which is not a
    // number, so a test such as Coverage(image) > 0.02 fails on it.
    return double(opaque) / (image.width() * image.height());
}

// FNV-1a over a picture's size and its pixels, row by row.
uint64_t PixelHash(const QImage& image) {
    uint64_t hash = 14695981039346656037ull;
    // Feeds a word in as four bytes, lowest first, by shifting rather than by reading memory, so
    // the hash does not depend on the byte order of the machine and the table below holds
    // everywhere.
    auto add = [&hash](uint32_t word) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (word >> shift) & 0xff;
            hash *= 1099511628211ull;
        }
    };
    // Width and height go in ahead of the pixels, so that pictures with the same run of pixels but
    // another shape, say 2 x 8 and 4 x 4, start from different states.
    add(uint32_t(image.width()));
    add(uint32_t(image.height()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            add(image.pixel(x, y));
    return hash;
}

// The pixel hashes of the 256 terrain tiles, by code, as drawn when they were last meant to
// change. A tile's drawing may be made faster, but any pixel that differs fails
// terrainTilesKeepTheirPixels; ULV_PRINT_TILE_HASHES=1 prints the table anew.
constexpr std::array<uint64_t, TerrainCodeCount> TerrainTileHashes = {
    0x088ce6cc8f8f5518ull, 0x2349c38775826bd9ull, 0xe3cc2cc2d2701aaaull, 0x198384d6126165a7ull,
    0x673007d82d17625aull, 0x76840ba378dd7bb8ull, 0x7e835f17b83e34dcull, 0x6b0fdc53a8825b82ull,
    0x9edffa8dc189ddcbull, 0xbf19c9e9bbbba201ull, 0x1f591353cf19c896ull, 0x2db199001d3d38d1ull,
    0x6c8ccc0ecaa74510ull, 0xa79e56db5bdbaa15ull, 0x8ebc6b57aab533d5ull, 0xd3f087df2d4ab408ull,
    0x8777a1c07d24f475ull, 0xd95b962f7e4f2806ull, 0xdd86d22e792ac847ull, 0x910da59aa12834dbull,
    0x46588647c4a17102ull, 0x3cccf81ea5c643b4ull, 0x759131f692f61661ull, 0x3a658068228b3679ull,
    0x2c63606619a4c88cull, 0x126bfd57d5749026ull, 0x2ebcd1bcc4c43b36ull, 0x97bbf24f08656770ull,
    0x7ad6a08333e4c4d2ull, 0xf43c6fe570ed1ddeull, 0x8c3698063bb21277ull, 0xf0465c53ab39b2fdull,
    0x5698cdede262e237ull, 0x3c1e37e416da3fceull, 0xf27bdb0c75a7a48eull, 0xcab6dd99bf426aa9ull,
    0x4daeef8556cb1565ull, 0xeac83a2e07fcdebeull, 0xad3545f5aa21ac70ull, 0x6c3f5cc1ce688c9bull,
    0x7d89b572590d6015ull, 0xd4f76454cff70e82ull, 0x386838eba8254d20ull, 0x95eddbe05bfd32f7ull,
    0x50dc20ca27e8827dull, 0xc402389c9f88c29eull, 0x87671fd988b75264ull, 0x8b172d9e5a169f24ull,
    0x39bc8407e7055fc1ull, 0xde80080a6d2d869eull, 0x6294b8192e6f740bull, 0x64120796cb71512cull,
    0xdb72904ed8b4be3eull, 0xb341def041fa7349ull, 0x30fdea2619420940ull, 0x6ae93f7c77291445ull,
    0x63c9cc68d5a142c5ull, 0xab288a44f2d68aefull, 0x6f6de9959a333ce9ull, 0x0f5fca062772ee39ull,
    0x449d64653549f9d7ull, 0xfbc84ff3760ba16dull, 0x8c40b18936d38f97ull, 0xe28d026fc9edbaf3ull,
    0x220d9504fcc16a10ull, 0xe05f8d361ea89513ull, 0x2334605979eec860ull, 0x203d170dcb90a490ull,
    0x239afdda2bb89e58ull, 0xc1e15661aedf9ab6ull, 0x9ef7336b292bb7d9ull, 0xe2cf67f01e1a70b2ull,
    0x277d85b5cd2831d7ull, 0xdf29dd1830e6a7d7ull, 0x0b610932f03bb18cull, 0xd076bef06e00ffc6ull,
    0x44efc549a6536bd0ull, 0x17467f0951a7f450ull, 0xf9eec18098f513e8ull, 0xc7fdd69bfa1696faull,
    0xb9ea539af898858eull, 0x52676d937433a6d5ull, 0xa0b2cb029292e462ull, 0x7b91bfd80752e416ull,
    0x6a188531c4e7fac1ull, 0x680837c8a95f9899ull, 0x4f19d104cc69b6c3ull, 0x8b6193b38d45f1f7ull,
    0x4870c09bdc903aecull, 0xe098863cb80489e7ull, 0x3ae6751f952bebeeull, 0xa49e93286ecd52adull,
    0xdad9a80dbcff8231ull, 0xe15b89e7f3c11223ull, 0x6f95fa60fd679c33ull, 0xb2a9edb56315c291ull,
    0x43080f70819a1294ull, 0xaeba35e22a72ce66ull, 0xf9ff3efbd0807f4cull, 0x7904c4890baa609cull,
    0x69e73fb353a0a8eaull, 0xb59359e654123324ull, 0xd6355d9ab0c519eaull, 0xe39b1b7efb706818ull,
    0xa13c683252803e0aull, 0x0f3b0549796e5e91ull, 0xf8bf60f3cc9583bbull, 0x3afdfac90691ccf5ull,
    0x9e54813e7b51b7e8ull, 0x84c60b5471a0e161ull, 0xd29ebd78423b75f9ull, 0x06060dd5efa0ab79ull,
    0x9e4b31e39a2d19f7ull, 0xbfc30a63d69cd35bull, 0x3725e721d4916cd2ull, 0xf5b914d0d46f1c75ull,
    0x6761b49a0b1fa2acull, 0x3df246102f830c64ull, 0x44b1b70411317e03ull, 0x486809f9afaf6313ull,
    0x90865969b15f7588ull, 0x09aaedc3db338335ull, 0xdecba837f66cf62cull, 0xf27c8989939734a7ull,
    0xf84535e6360064b9ull, 0x919fe200af75ee73ull, 0x24e9bc4a66ab4aa9ull, 0xa5ec71b4b250da2full,
    0xa29f2e525467f66eull, 0xc60dea42633eacdfull, 0x45e396aea5ae7fdeull, 0xa29bff570bc86d46ull,
    0x5f35beb28822219dull, 0x01d4336f81c934feull, 0xb4c384c545e9c686ull, 0x1e8a49fa61af6aafull,
    0xd3da5a5b10b3eccdull, 0xc2024d2338c5ca39ull, 0x43bb753067bbcea6ull, 0xb4de6c4d9d852b72ull,
    0x18ff131fbee799b1ull, 0x4c1e7a114e10d0c1ull, 0xdf1b199b1f3684d4ull, 0xec4785f8408d3914ull,
    0x9973d683f7e80d03ull, 0x45cef76c0c59330eull, 0x8306fecd80ceb347ull, 0x2d78a8db646336fcull,
    0x597f88c3e65be65full, 0xb5e27e8b1c44a0d2ull, 0x8056608baccb5f9eull, 0x25946479630820a7ull,
    0x06f810a479be5a0full, 0x9798ed76f1bc3f5eull, 0x5005c5557510f68eull, 0xf9a347bc79ec5a32ull,
    0x2fad2f73a83c27c0ull, 0xb3850d53a6d4b293ull, 0x7159c3103ef6e2a7ull, 0x609032bbe261fca9ull,
    0xfb2bcc9117a04bb4ull, 0x564000980d9a0dd3ull, 0x872138ee091325e4ull, 0x23a836fac830c648ull,
    0x1c4ef785671828ecull, 0xe8e242672809fcb1ull, 0x3351e0c16f54f132ull, 0x3286acf8bf93169aull,
    0x8459b5b36e9a5e2cull, 0xe5be90911c9aa3a5ull, 0x3724e9867c8cc20bull, 0x9471c18637962a09ull,
    0x5112380847a0985full, 0x354a0529ed622d08ull, 0x44945212434d8054ull, 0xa9cec3fbc2530237ull,
    0x47ca1785193bff39ull, 0xe66d015f293d62a8ull, 0x996456193a4e303eull, 0x23bb3d1861ade03full,
    0x8eb635c99702119bull, 0x307b4b87efffcbe0ull, 0x6cc10d94fe80ea32ull, 0x6f70e354ca86754bull,
    0x78d39bf7cc9a0a63ull, 0xd55078cbf0c64d4full, 0x7b7b6fbc14040527ull, 0x7151c369ad63c727ull,
    0xb4c3401f15be73deull, 0xf9485fa5473c63b5ull, 0x8a6f21d17bb6a7fdull, 0xc58cd0913db1c3ebull,
    0xc3509e9b15605d3bull, 0xe6b005f884a1de87ull, 0xaa606bac5265a612ull, 0xaaa1b1ba3e15288full,
    0xd2a240ce47cf18e2ull, 0x3538c58e4280360dull, 0x603a017fae5ac33dull, 0x8d7fc9427db3b8dcull,
    0x3778f24478e65d2cull, 0x5fe9ac047d5d0de8ull, 0x46020a68c77ed6ccull, 0xeed2a625007432ebull,
    0x6d43b96c338085f4ull, 0x82c8ed8e142624a8ull, 0x9182a20d9cad3375ull, 0x445b3530471b8e8bull,
    0xf67823664f086103ull, 0x73b1ff0769684381ull, 0x6e6d9873715b5108ull, 0xc68b9442cdc49badull,
    0xb4976371dadffaa2ull, 0x69e44890a9fcc91bull, 0x975345c0bf16968dull, 0xa72c8223ab099521ull,
    0x396aff7d16a6c6d3ull, 0xc5f50cd5a9441d69ull, 0x7a73b06f10f1653bull, 0xf1d9b8aebdcc2b77ull,
    0xe6297c7e7bbe9495ull, 0xf912460ffbe9c066ull, 0xb1d51808a053cfb1ull, 0xeffd819d569d0452ull,
    0x3f1ea662a51abe32ull, 0xaa8fb7fa99f4e899ull, 0x6e8246cbc72715dcull, 0xf394761061e70f99ull,
    0x294448ddbd3b4893ull, 0x0076e7f3c82844b4ull, 0x78a86d8d72ae7590ull, 0x308975153d3a5b9bull,
    0xe6f0068e8c0a2473ull, 0xd8d7e9a60b6fd1acull, 0x745ca0076a3fb82bull, 0xace4b75ee64cb195ull,
    0x3b740adacf0a74c6ull, 0x858ded9e989a9f18ull, 0x44c43bcc2bd1f1b8ull, 0xf0551df25b85ea72ull,
    0x75e3ba2010d58f00ull, 0x083b4abfa586fc55ull, 0xda472c27573d58e7ull, 0x0d284785525bd747ull,
    0x8ccb28b12e54395aull, 0x3feb3ecd99dea0f8ull, 0x9550cdf3ce76126cull, 0x5ab67be017df2101ull,
    0x0f54257a2f8a7a17ull, 0xa4122f641d05ad19ull, 0x84d942c97f3bc342ull, 0x7763d64b4fcf39a0ull,
    0xe9bdce222666f04eull, 0x0c2e70498fa8d545ull, 0x6505acab617617c4ull, 0x5cff92b97d21bc4eull,
};

// --- the contact sheet ---------------------------------------------------------------------

struct TCell {
    // Printed in a small strip under the picture; an empty label leaves the strip free, as the
    // village cell does.
    QString Label;
    QImage Image;
};

// Lays the cells out row by row under a title and returns the finished sheet. The cell size is the
// room given to a picture before zooming. Nothing clips a picture to its cell, so a larger one
// spills over its neighbours; callers pass the largest size they expect. columns must be at least
// 1, as it divides.
QImage Section(const QString& title, const std::vector<TCell>& cells, int columns, QSize cell,
               QColor ground, qreal zoom = 1.0) {
    const int labelHeight = 14;
    const int pad = 6;
    // The step from one cell to the next, with zoom applied to the picture but not to label or
    // gap. A 40 x 40 cell at zoom 2 gives cw = 80 + 6 = 86 and ch = 80 + 14 + 6 = 100.
    const int cw = int(cell.width() * zoom) + pad;
    const int ch = int(cell.height() * zoom) + labelHeight + pad;
    // Rounds up so that a part-filled last row gets its space: 61 cells in 10 columns give (61 +
    // 9) / 10 = 7 rows. No cells give 0 rows, and the sheet then holds just the title.
    const int rows = int((cells.size() + columns - 1) / columns);
    // The 28 pixels at the top are the title band, and the y of each cell below starts from the
    // same 28, so the two change together. With 256 tiles in 16 columns of 86 x 100 the sheet is
    // 1382 x 1634.
    QImage sheet(columns * cw + pad, 28 + rows * ch + pad, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(250, 248, 242));
    QPainter p(&sheet);
    QFont font = p.font();
    font.setPixelSize(16);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(40, 40, 40));
    p.drawText(QRect(pad, 4, sheet.width(), 22), Qt::AlignLeft | Qt::AlignVCenter, title);
    font.setPixelSize(10);
    font.setBold(false);
    p.setFont(font);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Index to column and row: cell 17 of 16 columns, with steps of 86 and 100, lands in
        // column 1 of row 1, at x = 6 + 86 = 92 and y = 28 + 100 = 128.
        const int x = pad + int(i % columns) * cw;
        const int y = 28 + int(i / columns) * ch;
        const QRect box(x, y, int(cell.width() * zoom), int(cell.height() * zoom));
        // The ground is painted under the picture first, so that transparent parts show against a
        // colour like the one they will be seen on.
        p.fillRect(box, ground);
        const QImage& image = cells[i].Image;
        const QSizeF size = QSizeF(image.size()) * zoom;
        // Centres the zoomed picture in its box, so pictures smaller than the cell keep an even
        // margin. The painter has no smoothing hint set, so enlarged pixels remain solid blocks
        // and can be judged one by one.
        const QRectF target(box.left() + (box.width() - size.width()) / 2,
                            box.top() + (box.height() - size.height()) / 2, size.width(),
                            size.height());
        p.drawImage(target, image);
        p.setPen(QColor(70, 70, 70));
        // QRect::bottom() is the last row inside the box, not the one after it, hence the + 1 to
        // start the label directly beneath.
        p.drawText(QRect(x, box.bottom() + 1, box.width(), labelHeight),
                   Qt::AlignHCenter | Qt::AlignTop, cells[i].Label);
    }
    return sheet;
}

// Makes one cell for each picture from first to last, both included, labelled with its index in
// the list so that a picture seen on the sheet can be found in code. A negative last means up to
// the end of the list.
std::vector<TCell> ListCells(const TImageList& list, int first = 0, int last = -1) {
    std::vector<TCell> cells;
    if (last < 0)
        last = list.Count() - 1;
    // An empty list has last = -1 here and yields no cells. An index past the end is not cut back:
    // Image() raises TUlvError for it.
    for (int i = first; i <= last; ++i)
        cells.push_back({QString::number(i), list.Image(i)});
    return cells;
}

// A small made-up village drawn the way the map draws: terrain, roads, fields, houses at their
// offsets, trees at the map table's offsets, flags and marks.
QImage VillageSample() {
    // 18 x 12 tiles of 40 pixels make 720 x 480, the cell size contactSheet passes for this scene;
    // change both together.
    const int cols = 18, rows = 12;
    QImage scene(cols * 40, rows * 40, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&scene);
    // The four turned tile lists have consecutive ids, so the number of quarter turns, 0 to 3, is
    // simply added to Tiles0.
    auto tile = [&](int code, int rotation) {
        return ImageList(static_cast<TImageListId>(int(TImageListId::Tiles0) + rotation))
            .Image(code);
    };
    // A new QImage holds undefined pixels, so this pass must lay a tile on every square before
    // anything transparent is drawn. Later layers are painted over earlier ones: ground, roads,
    // fields, trees, houses, then marks.
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < cols; ++x) {
            // Picks one of eight grass variants so that no square matches the one beside or below
            // it: a step in x adds 7 and a step in y adds 3, neither a multiple of 8. Square (2,
            // 1) gets (14 + 3) % 8 = 1.
            int code = TerrainCode(TTerrainKind::Grass, (x * 7 + y * 3) % 8);
            int rotation = 0;
            // Columns 14 and 15 stay shallow, and the inner test turns 16 and 17 into deep water.
            // The water and shore columns are tested ahead of the corner patches.
            if (x >= 14) {
                code = TerrainCode(TTerrainKind::ShallowWater, y % 4);
                if (x >= 16)
                    code = TerrainCode(TTerrainKind::DeepWater, y % 4);
            } else if (x == 13) {
                code = TransitionCode(TTerrainKind::ShoreGrassWater, TTerrainShape::Edge, y % 4);
                // Unturned, the shore edge has water at the top and grass at the bottom, as
                // terrainCodes checks. One clockwise quarter turn moves the top to the right, so
                // the water side meets the lake that begins in column 14.
                rotation = 1;
            } else if (y <= 1 && x <= 3) {
                code = TerrainCode(TTerrainKind::ForestFloor, x + y);
            } else if (y >= 10 && x <= 4) {
                code = TerrainCode(TTerrainKind::Hills, x);
            }
            p.drawImage(x * 40, y * 40, tile(code, rotation));
        }
    }
    const TImageList& objects = ImageList(TImageListId::MapObjects);
    // Roads along row 8 and column 6, joining as the map would join them.
    std::set<std::pair<int, int>> roads;
    // The set drops duplicates: (6, 8) is added by both loops but drawn once. Twelve squares along
    // the row, five more up the column and the spur at (10, 9) make 18 squares.
    for (int x = 1; x <= 12; ++x)
        roads.insert({x, 8});
    for (int y = 3; y <= 8; ++y)
        roads.insert({6, y});
    roads.insert({10, 9});
    auto has = [&](int x, int y) { return roads.count({x, y}) > 0; };
    for (auto [x, y] : roads) {
        // Which of the four neighbours are road too. All squares must be in the set before this
        // loop starts, or an early square would miss a neighbour added later.
        const bool l = has(x - 1, y), u = has(x, y - 1), r = has(x + 1, y), d = has(x, y + 1);
        // Stays for a straight piece up and down, and also for a square with a single neighbour
        // above or below, or with none. The top end (6, 3) and the spur (10, 9) both use it.
        int picture = MapPicture::RoadUpDown;
        // The tests go from most arms to fewest, because each asks only for the arms it needs.
        // Square (10, 8) has road left, right and below; if left-and-down were tested first it
        // would match, and the arm to the right would be lost. The last test takes left or right
        // alone, so the end at (1, 8) becomes a horizontal piece.
        if (l && u && r && d)
            picture = MapPicture::RoadAll;
        else if (l && u && r)
            picture = MapPicture::RoadLeftUpRight;
        else if (l && d && r)
            picture = MapPicture::RoadLeftDownRight;
        else if (l && u && d)
            picture = MapPicture::RoadLeftUpDown;
        else if (u && d && r)
            picture = MapPicture::RoadUpDownRight;
        else if (l && d)
            picture = MapPicture::RoadLeftDown;
        else if (r && d)
            picture = MapPicture::RoadRightDown;
        else if (l && u)
            picture = MapPicture::RoadLeftUp;
        else if (r && u)
            picture = MapPicture::RoadRightUp;
        else if (l || r)
            picture = MapPicture::RoadLeftRight;
        p.drawImage(x * 40, y * 40, objects.Image(picture));
    }
    // Row 9 gets ploughed fields except at x = 10, where the spur is drawn instead of a field that
    // would cover it.
    for (int x = 8; x <= 11; ++x) {
        p.drawImage(x * 40, 9 * 40,
                    objects.Image(x == 10 ? MapPicture::RoadUpDown : MapPicture::PloughField));
        p.drawImage(x * 40, 10 * 40, objects.Image(MapPicture::WineField));
    }
    p.drawImage(8 * 40, 9 * 40, objects.Image(MapPicture::FirstTeamMark));
    // Trees from the map's object table at their offsets (code: offset x, offset y, picture).
    struct TTree {
        // X and Y are the square, Ox and Oy the pixel offset of the picture's top left corner from
        // the square's, and Picture an index into the Trees list.
        int X, Y, Ox, Oy, Picture;
    };
    // The entry {1, 2, -16, -45, 121} draws picture 121 at (40 - 16, 80 - 45) = (24, 35). In the
    // top rows some pictures begin above the scene and are cut off at its edge.
    const TTree trees[] = {{0, 0, -13, -37, 26},  {1, 0, -20, -60, 124}, {2, 1, -30, -86, 127},
                           {0, 1, -23, -84, 133}, {3, 0, -22, -82, 141}, {1, 2, -16, -45, 121},
                           {12, 2, 0, 18, 17},    {12, 4, -15, 11, 34},  {11, 1, -2, -15, 256},
                           {10, 1, -2, -9, 257},  {2, 3, 0, 0, 258},     {12, 6, -20, -64, 170}};
    const TImageList& treeList = ImageList(TImageListId::Trees);
    for (const TTree& t : trees)
        p.drawImage(t.X * 40 + t.Ox, t.Y * 40 + t.Oy, treeList.Image(t.Picture));
    // Houses on the road, flags at their entrances, one damaged; outline and highlight.
    struct THouse {
        // Position is the building's index as HousePicture takes it, X and Y the square the
        // offsets count from, and Team selects the flag.
        int Position, X, Y, Team;
    };
    // The three houses of row 7 stand directly above the road in row 8.
    const THouse houses[] = {{uvbStorehouse, 4, 7, 0}, {uvbMill, 8, 7, 0},
                             {uvbFarm, 12, 7, 1},      {uvbBarracks, 4, 4, 2},
                             {uvbWatchTower, 8, 4, 3}, {uvbInn, 11, 4, 4}};
    for (const THouse& h : houses) {
        const THousePicture& info = HousePicture(h.Position);
        p.drawImage(QPoint(h.X * 40, h.Y * 40) + info.SpriteOffset, objects.Image(info.Picture));
        // Finds the entrance's column in the scene: the outline's pixel offset gives the left
        // column of the house's box, and EntranceColumn counts from there. With an offset of -80
        // and entrance column 1, a house at X = 4 has its entrance at 4 - 2 + 1 = 3. The division
        // drops any part of a tile, so the offset should be whole tiles.
        const int entranceX = h.X + info.OutlineOffset.x() / 40 + info.EntranceColumn;
        p.drawImage(entranceX * 40, h.Y * 40, objects.Image(MapPicture::FirstHouseFlag + h.Team));
    }
    // The offsets from square (8, 7) place the damage picture over the mill standing there; it
    // comes after the house loop so that it is not covered.
    p.drawImage(8 * 40 - 33, 7 * 40 - 75, objects.Image(MapPicture::Damage));
    const THousePicture& inn = HousePicture(uvbInn);
    // Drawn at the same square and with the same building's own offset as the inn above, so any
    // mismatch between sprite and outline shows on the sheet.
    p.drawImage(QPoint(11 * 40, 4 * 40) + inn.OutlineOffset, objects.Image(inn.Outline));
    p.drawImage(6 * 40, 5 * 40, objects.Image(MapPicture::Highlight));
    p.drawImage(9 * 40, 11 * 40, objects.Image(MapPicture::RoadOutline));
    return scene;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot with a partner named _data runs once for
// each row that partner adds. Most tests read lists through ImageList(), which hands out a
// reference to a list, while BuildImageList and LazyImageList make separate lists for comparison.
class TestArt : public QObject {
    Q_OBJECT

  private slots:
    void listCounts_data();
    void listCounts();
    void pictureSizes_data();
    void pictureSizes();
    void sizesKnownWithoutDrawingAreThoseDrawn_data();
    void sizesKnownWithoutDrawingAreThoseDrawn();
    void housePictures();
    void teamPictures();
    void mapObjectFeet();
    void roadsJoinTheirNeighbours_data();
    void roadsJoinTheirNeighbours();
    void tileRotations();
    void terrainCodes();
    void terrainTilesKeepTheirPixels();
    void picturesAreDrawn();
    void rebuildGivesTheSamePixels_data();
    void rebuildGivesTheSamePixels();
    void picturesDrawnOnUseEqualThoseDrawnAtOnce_data();
    void picturesDrawnOnUseEqualThoseDrawnAtOnce();
    void listDrawsEachPictureOnceOnFirstUse();
    void outOfRangeIsARangeError();
    void windowPictures_data();
    void windowPictures();
    void windowPictureContents();
    void contactSheet();
};

void TestArt::listCounts_data() {
    QTest::addColumn<TImageListId>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    // The size the list states for itself, which need not be that of its pictures: the map objects
    // state 200 x 300, while their first picture is 156 x 124 in pictureSizes_data.
    QTest::addColumn<QSize>("size");
    QTest::newRow("tiles 0") << TImageListId::Tiles0 << "ilTiles0" << 256 << QSize(40, 40);
    QTest::newRow("tiles 1") << TImageListId::Tiles1 << "ilTiles1" << 256 << QSize(40, 40);
    QTest::newRow("tiles 2") << TImageListId::Tiles2 << "ilTiles2" << 256 << QSize(40, 40);
    QTest::newRow("tiles 3") << TImageListId::Tiles3 << "ilTiles3" << 256 << QSize(40, 40);
    QTest::newRow("minimap") << TImageListId::MiniMapTiles << "ilMiniMapTiles" << 256
                             << QSize(1, 1);
    QTest::newRow("tree view") << TImageListId::TreeView << "imTreeView" << 152 << QSize(32, 32);
    QTest::newRow("popup") << TImageListId::PM << "ilPM" << 12 << QSize(16, 16);
    QTest::newRow("map objects") << TImageListId::MapObjects << "ilMapObjects" << 89
                                 << QSize(200, 300);
    QTest::newRow("trees") << TImageListId::Trees << "ilTrees" << 259 << QSize(200, 200);
}

void TestArt::listCounts() {
    QFETCH(TImageListId, id);
    QFETCH(QString, name);
    QFETCH(int, count);
    QFETCH(QSize, size);
    const TImageList& list = ImageList(id);
    QCOMPARE(list.Count(), count);
    QCOMPARE(list.Size(), size);
    // Name and count are also held in the entry for the id, apart from the list, so the count is
    // compared twice: a change in one place alone fails here.
    QCOMPARE(QString::fromLatin1(ImageListEntry(id).Name), name);
    QCOMPARE(ImageListEntry(id).Count, count);
    // Images() has every picture drawn, so this loop covers the whole list. The format matters to
    // other tests: housePictures turns raw pixel values back from premultiplied colour and would
    // misread another format.
    for (const QImage& image : list.Images()) {
        QVERIFY(!image.isNull());
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    }
}

void TestArt::pictureSizes_data() {
    QTest::addColumn<TImageListId>("id");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    // Each row covers the indexes from first to last, both included. The rows do not cover every
    // index; for map objects and trees, sizesKnownWithoutDrawingAreThoseDrawn compares the rest
    // against the drawn pictures.
    QTest::addColumn<QSize>("size");
    QTest::newRow("terrain tiles") << TImageListId::Tiles0 << 0 << 255 << QSize(40, 40);
    QTest::newRow("turned tiles") << TImageListId::Tiles3 << 0 << 255 << QSize(40, 40);
    QTest::newRow("minimap colours") << TImageListId::MiniMapTiles << 0 << 255 << QSize(1, 1);
    QTest::newRow("tree icons") << TImageListId::TreeView << 0 << 143 << QSize(32, 32);
    // A 1 x 1 placeholder in the midst of 32 x 32 icons, which is why the tree icons need two
    // further rows around it. picturesAreDrawn checks that it is transparent.
    QTest::newRow("new item blank") << TImageListId::TreeView << 144 << 144 << QSize(1, 1);
    QTest::newRow("more tree icons") << TImageListId::TreeView << 145 << 151 << QSize(32, 32);
    QTest::newRow("popup icons") << TImageListId::PM << 0 << 11 << QSize(16, 16);
    QTest::newRow("first house") << TImageListId::MapObjects << 0 << 0 << QSize(156, 124);
    QTest::newRow("roads, fields, highlight")
        << TImageListId::MapObjects << 28 << 41 << QSize(40, 40);
    QTest::newRow("placing marks") << TImageListId::MapObjects << 59 << 61 << QSize(40, 40);
    QTest::newRow("damage") << TImageListId::MapObjects << 63 << 63 << QSize(62, 81);
    QTest::newRow("blank") << TImageListId::MapObjects << 64 << 64 << QSize(1, 1);
    QTest::newRow("delete") << TImageListId::MapObjects << 65 << 65 << QSize(38, 38);
    QTest::newRow("marks and flags") << TImageListId::MapObjects << 67 << 81 << QSize(40, 40);
    QTest::newRow("team minimap colours") << TImageListId::MapObjects << 82 << 88 << QSize(1, 1);
    QTest::newRow("tree 36") << TImageListId::Trees << 36 << 36 << QSize(1, 1);
    QTest::newRow("tree blanks") << TImageListId::Trees << 251 << 255 << QSize(1, 1);
}

void TestArt::pictureSizes() {
    QFETCH(TImageListId, id);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QSize, size);
    const TImageList& list = ImageList(id);
    // The check returns from the test at the first wrong size, so the message names the lowest
    // failing index of the row.
    for (int i = first; i <= last; ++i)
        QVERIFY2(list.Image(i).size() == size, qPrintable(QStringLiteral("picture %1").arg(i)));
}

// The map's pictures tell their sizes without being drawn: every size is that of the picture
// drawn.
void TestArt::sizesKnownWithoutDrawingAreThoseDrawn_data() {
    QTest::addColumn<TImageListId>("id");
    QTest::newRow("map objects") << TImageListId::MapObjects;
    QTest::newRow("trees") << TImageListId::Trees;
}

void TestArt::sizesKnownWithoutDrawingAreThoseDrawn() {
    QFETCH(TImageListId, id);
    // Built afresh and in full, so the real sizes come from drawn images, while the known sizes
    // come from the two functions that answer from an index alone.
    const TImageList drawn = BuildImageList(id);
    for (int i = 0; i < drawn.Count(); ++i) {
        // Any id other than MapObjects is measured as a tree, so a new row in the data table needs
        // its own branch here.
        const QSize known =
            id == TImageListId::MapObjects ? MapObjectPictureSize(i) : TreePictureSize(i);
        QVERIFY2(known == drawn.Image(i).size(),
                 qPrintable(QStringLiteral("picture %1: %2 x %3, drawn %4 x %5")
                                .arg(i)
                                .arg(known.width())
                                .arg(known.height())
                                .arg(drawn.Image(i).width())
                                .arg(drawn.Image(i).height())));
    }
}

void TestArt::housePictures() {
    const TImageList& list = ImageList(TImageListId::MapObjects);
    std::set<int> pictures;
    // Maps an outline's index to the box size of the first house that used it, for comparison with
    // the houses that follow.
    std::map<int, QSize> outlines;
    for (int pos = 0; pos < BuildingCount; ++pos) {
        const THousePicture& h = HousePicture(pos);
        QVERIFY(h.Picture >= 0 && h.Picture < MapPicture::HouseCount);
        pictures.insert(h.Picture);
        const QImage& picture = list.Image(h.Picture);
        // The upper limits of 233 and 203 are also the cell size contactSheet gives the houses; a
        // larger house needs both raised, or it will overlap its neighbours on the sheet.
        QVERIFY2(picture.width() >= 97 && picture.width() <= 233, qPrintable(QString::number(pos)));
        QVERIFY2(picture.height() >= 102 && picture.height() <= 203,
                 qPrintable(QString::number(pos)));
        // The outline covers exactly the house's box of tiles.
        QVERIFY(std::find(MapPicture::HouseOutlines.begin(), MapPicture::HouseOutlines.end(),
                          h.Outline) != MapPicture::HouseOutlines.end());
        // The outline is drawn around the box of tiles, so a picture of another size would mark
        // the wrong squares on the map.
        QCOMPARE(list.Image(h.Outline).size(), h.Footprint.size());
        // The box must be whole tiles, since code such as the entrance check below divides it by
        // 40 and would silently lose a remainder.
        QCOMPARE(h.Footprint.width() % 40, 0);
        QCOMPARE(h.Footprint.height() % 40, 0);
        // The entrance is counted from 0 at the left of the box: a house 160 pixels wide has four
        // columns, so 0 to 3 are allowed.
        QVERIFY(h.EntranceColumn >= 0 && h.EntranceColumn < h.Footprint.width() / 40);
        // Houses sharing an outline share its box and its entrance.
        auto [it, inserted] = outlines.emplace(h.Outline, h.Footprint.size());
        // emplace() leaves an existing entry alone, so the first house sets the size and each
        // later house with the same outline is held to it.
        if (!inserted)
            QCOMPARE(it->second, h.Footprint.size());
    }
    // As many different pictures as buildings means that no two buildings share one. Every outline
    // was found in HouseOutlines above, so equal counts on the next line mean that none of the
    // outlines is left without a house.
    QCOMPARE(int(pictures.size()), BuildingCount);
    QCOMPARE(int(outlines.size()), int(MapPicture::HouseOutlines.size()));
    // The barracks covers four rows and four columns, the gold mine two tiles of one row.
    QCOMPARE(HousePicture(uvbBarracks).Footprint.size(), QSize(160, 160));
    QCOMPARE(HousePicture(uvbGoldMine).Footprint.size(), QSize(80, 40));
    // Outline pictures are white lines on a transparent ground.
    for (int index : MapPicture::HouseOutlines) {
        const QImage& outline = list.Image(index);
        for (int y = 0; y < outline.height(); ++y)
            for (int x = 0; x < outline.width(); ++x) {
                // For this format pixel() returns the colour already multiplied by alpha. White at
                // half opacity reads as about 128 in each channel and would fail the limit of 250
                // unless it were divided out first.
                const QColor c = QColor::fromRgba(qUnpremultiply(outline.pixel(x, y)));
                // White, give or take the rounding of blended edges.
                if (c.alpha() > 0)
                    QVERIFY2(c.red() >= 250 && c.green() >= 250 && c.blue() >= 250,
                             qPrintable(QStringLiteral("outline %1 at %2,%3: %4")
                                            .arg(index)
                                            .arg(x)
                                            .arg(y)
                                            .arg(c.name(QColor::HexArgb))));
            }
    }
}

void TestArt::teamPictures() {
    const TImageList& list = ImageList(TImageListId::MapObjects);
    // Indexed by team, 0 to 6. The minimap pictures and TeamColour() are both held to this one
    // table, so they cannot drift apart.
    const QRgb expected[] = {qRgb(255, 0, 0),   qRgb(0, 0, 255),   qRgb(0, 255, 0),
                             qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(124, 102, 95),
                             qRgb(0, 0, 0)};
    for (int t = 0; t < 7; ++t) {
        QCOMPARE(list.Image(MapPicture::FirstMiniMapColour + t).pixel(0, 0), expected[t]);
        QCOMPARE(TeamColour(t), expected[t]);
    }
    // Team 7 has a colour but no minimap picture in this check, and it is the same black as team
    // 6.
    QCOMPARE(TeamColour(7), qRgb(0, 0, 0));
    // Each team's mark and flag show the team's colour.
    for (int t = 0; t < 8; ++t) {
        // Asks for one pixel of exactly the team's colour. TeamColour() is fully opaque, so a
        // pixel blended at an edge does not match, and the picture needs some solid area in that
        // colour.
        auto shows = [&](const QImage& image) {
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) == TeamColour(t))
                        return true;
            return false;
        };
        QVERIFY2(shows(list.Image(MapPicture::FirstTeamMark + t)), qPrintable(QString::number(t)));
        // Marks exist for eight teams but flags are checked for seven, so index 7 must not be
        // added to FirstHouseFlag here.
        if (t < 7)
            QVERIFY2(shows(list.Image(MapPicture::FirstHouseFlag + t)),
                     qPrintable(QString::number(t)));
    }
    // Teams 6 and 7 are both black, so the colour search above cannot tell their marks apart;
    // comparing whole pictures shows that they differ in shape.
    QVERIFY(list.Image(MapPicture::FirstTeamMark) != list.Image(MapPicture::FirstTeamMark + 6));
    QVERIFY(list.Image(MapPicture::FirstTeamMark + 6) != list.Image(MapPicture::FirstTeamMark + 7));
}

void TestArt::mapObjectFeet() {
    // A sample of the map's object table: offset and picture; each lands its foot on (20, 34).
    struct TRow {
        int Ox, Oy, Picture;
    };
    // With offset (-16, -16), picture 33 must have its foot at (36, 50), since 36 - 16 = 20 and 50
    // - 16 = 34. Picture 17 with (0, 18) needs (20, 16).
    const TRow rows[] = {{-16, -16, 33}, {0, 18, 17},     {-47, -127, 104}, {-2, -15, 256},
                         {-2, -9, 257},  {0, 0, 258},     {-15, -128, 70},  {-55, -86, 154},
                         {-9, -22, 245}, {-20, -64, 170}, {-13, -37, 26},   {-3, -7, 139}};
    const TImageList& trees = ImageList(TImageListId::Trees);
    for (const TRow& r : rows) {
        // Offset and picture are tuned to each other: redrawing a tree with its foot elsewhere
        // would shift it on the map even if the picture itself looked right.
        QCOMPARE(TreeImageFoot(r.Picture) + QPoint(r.Ox, r.Oy), QPoint(20, 34));
        const QImage& image = trees.Image(r.Picture);
        QVERIFY(image.width() <= 200 && image.height() <= 200);
        // QRect::contains() counts the edges as inside, so the foot may lie on the last row or
        // column but not past it.
        QVERIFY(QRect(QPoint(0, 0), image.size()).contains(TreeImageFoot(r.Picture)));
    }
    for (int i = 0; i < trees.Count(); ++i)
        QVERIFY2(trees.Image(i).width() <= 200 && trees.Image(i).height() <= 200,
                 qPrintable(QString::number(i)));
}

// The rows list all 11 ways to join two or more sides: six pairs, four triples and all four. The
// indexes are plain numbers rather than MapPicture names, so renumbering the pictures fails here.
void TestArt::roadsJoinTheirNeighbours_data() {
    QTest::addColumn<int>("picture");
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("down");
    QTest::newRow("all four") << 28 << true << true << true << true;
    QTest::newRow("up and down") << 29 << false << true << false << true;
    QTest::newRow("left and right") << 30 << true << false << true << false;
    QTest::newRow("left and down") << 31 << true << false << false << true;
    QTest::newRow("right and down") << 32 << false << false << true << true;
    QTest::newRow("left and up") << 33 << true << true << false << false;
    QTest::newRow("right and up") << 34 << false << true << true << false;
    QTest::newRow("left, up, right") << 35 << true << true << true << false;
    QTest::newRow("left, down, right") << 36 << true << false << true << true;
    QTest::newRow("left, up, down") << 37 << true << true << false << true;
    QTest::newRow("up, down, right") << 38 << false << true << true << true;
}

void TestArt::roadsJoinTheirNeighbours() {
    QFETCH(int, picture);
    QFETCH(bool, left);
    QFETCH(bool, up);
    QFETCH(bool, right);
    QFETCH(bool, down);
    const QImage& road = ImageList(TImageListId::MapObjects).Image(picture);
    // Only a fully opaque pixel counts as road; a blended one at the rim counts as ground.
    auto paved = [&](int x, int y) { return qAlpha(road.pixel(x, y)) == 255; };
    // Probes the middle of each side, on the outermost row or column, 0 or 39. A road that stopped
    // one pixel short would leave a gap at the joint. Comparing with the flag also catches an arm
    // drawn where none belongs.
    QCOMPARE(paved(0, 20), left);
    QCOMPARE(paved(20, 0), up);
    QCOMPARE(paved(39, 20), right);
    QCOMPARE(paved(20, 39), down);
    QVERIFY(paved(20, 20));
    // Corners of the tile stay free so that the ground shows.
    QVERIFY(!paved(1, 1) && !paved(38, 1) && !paved(1, 38) && !paved(38, 38));
}

void TestArt::tileRotations() {
    const TImageList& t0 = ImageList(TImageListId::Tiles0);
    for (int r = 1; r < 4; ++r) {
        const TImageList& tr = ImageList(static_cast<TImageListId>(int(TImageListId::Tiles0) + r));
        // A few codes stand for the rest: plain grass at 0 and others up to the last code, 255.
        for (int code : {0, 177, 200, 255}) {
            const QImage& a = t0.Image(code);
            const QImage& b = tr.Image(code);
            // Steps of 3 run 0, 3, ... 39, so both edges are included while just 14 x 14 of the
            // 1600 pixels are compared.
            for (int y = 0; y < 40; y += 3)
                for (int x = 0; x < 40; x += 3) {
                    QPoint to(x, y);
                    // Applies one quarter turn r times. The point (20, 0) at the top goes to (39,
                    // 20) at the right, then to (19, 39) at the bottom, so the pixel there in the
                    // turned list must equal the original at (x, y).
                    for (int k = 0; k < r; ++k)
                        to = QPoint(39 - to.y(), to.x()); // a quarter turn clockwise
                    QCOMPARE(b.pixel(to), a.pixel(x, y));
                }
        }
    }
    // Tiles are opaque everywhere.
    for (const QImage& tile : t0.Images())
        QCOMPARE(Coverage(tile), 1.0);
}

void TestArt::terrainCodes() {
    QCOMPARE(TerrainKindOf(0), TTerrainKind::Grass);
    QCOMPARE(TerrainKindOf(95), TTerrainKind::ShallowWater);
    QCOMPARE(TerrainKindOf(255), TTerrainKind::EdgeGrassSand);
    // Variant 3 giving 131 puts the start of the rock codes at 128. outOfRangeIsARangeError checks
    // that variant 16 is refused for sand.
    QCOMPARE(TerrainCode(TTerrainKind::Rock, 3), 131);
    QCOMPARE(TransitionCode(TTerrainKind::ShoreGrassWater, TTerrainShape::InnerCorner, 1), 176 + 6);
    QVERIFY(IsTransition(TTerrainKind::EdgeGrassRock));
    QVERIFY(!IsTransition(TTerrainKind::Swamp));
    // Water's minimap colour is blue, grass's green, snow's light.
    const TImageList& minimap = ImageList(TImageListId::MiniMapTiles);
    // Minimap pictures are a single pixel, so (0, 0) is the whole picture. The checks compare
    // channels instead of exact values, which leaves room to adjust a shade.
    const QColor water = minimap.Image(TerrainCode(TTerrainKind::DeepWater, 0)).pixel(0, 0);
    const QColor grass = minimap.Image(TerrainCode(TTerrainKind::Grass, 0)).pixel(0, 0);
    const QColor snow = minimap.Image(TerrainCode(TTerrainKind::Snow, 0)).pixel(0, 0);
    QVERIFY(water.blue() > water.red() && water.blue() > water.green());
    QVERIFY(grass.green() > grass.red() && grass.green() > grass.blue());
    QVERIFY(snow.lightness() > 200);
    // A shore edge is water at the top and grass at the bottom.
    const QImage& edge =
        ImageList(TImageListId::Tiles0)
            .Image(TransitionCode(TTerrainKind::ShoreGrassWater, TTerrainShape::Edge, 0));
    // Samples near the top and bottom in the middle column, away from the boundary between the
    // two. VillageSample relies on this orientation when it turns the shore.
    const QColor top = edge.pixel(20, 4);
    const QColor bottom = edge.pixel(20, 36);
    QVERIFY(top.blue() > top.green());
    QVERIFY(bottom.green() > bottom.blue());
}

void TestArt::terrainTilesKeepTheirPixels() {
    // The variable need only be set; its value is not read. In this mode the test prints the table
    // and returns before comparing anything.
    if (qEnvironmentVariableIsSet("ULV_PRINT_TILE_HASHES")) {
        const std::vector<QImage> tiles = art::BuildTerrainTiles();
        // Prints each hash with all 16 digits, three to a line. The 256th entry starts a new line
        // without ending it, hence the single line break after the loop.
        for (std::size_t code = 0; code < tiles.size(); ++code)
            printf("    0x%016llxull,%s", static_cast<unsigned long long>(PixelHash(tiles[code])),
                   code % 3 == 2 ? "\n" : "");
        printf("\n");
        return;
    }
    // Both ways of drawing them: all at once and one by one, as a list drawn on first use does.
    const std::vector<QImage> tiles = art::BuildTerrainTiles();
    // Checked before the loop so that neither the vector nor the table is indexed past its end.
    QCOMPARE(int(tiles.size()), TerrainCodeCount);
    for (int32_t code = 0; code < TerrainCodeCount; ++code) {
        const auto expected = TerrainTileHashes[std::size_t(code)];
        if (PixelHash(tiles[std::size_t(code)]) != expected)
            QFAIL(qPrintable(QString("terrain tile %1 changed its pixels").arg(code)));
        // The tile drawn alone is held to the same table value as the one from the full set, so a
        // drawing that depended on tiles drawn before it would show here.
        if (PixelHash(art::BuildTerrainTile(code)) != expected)
            QFAIL(qPrintable(QString("terrain tile %1 drawn alone changed its pixels").arg(code)));
    }
}

void TestArt::picturesAreDrawn() {
    // Relies on the ids running from 0 to ImageListIdCount - 1 without gaps, so a list added to
    // the enum is checked without a change here.
    for (int id = 0; id < ImageListIdCount; ++id) {
        const TImageList& list = ImageList(static_cast<TImageListId>(id));
        for (int i = 0; i < list.Count(); ++i) {
            const QImage& image = list.Image(i);
            // Single pixels are either placeholders or minimap colours. A transparent placeholder
            // has a coverage of 0 and would fail the limit, so the intended ones are checked by
            // name or index after the loop.
            if (image.size() == QSize(1, 1))
                continue;
            // The limit catches a picture left empty or nearly so. For a 40 x 40 picture 2 % is 32
            // pixels, so at least 33 must be half opaque or more.
            QVERIFY2(
                Coverage(image) > 0.02,
                qPrintable(
                    QStringLiteral("%1 %2").arg(ImageListEntry(TImageListId(id)).Name).arg(i)));
        }
    }
    QVERIFY(IsBlank(ImageList(TImageListId::MapObjects).Image(MapPicture::Blank)));
    QVERIFY(IsBlank(ImageList(TImageListId::TreeView).Image(144)));
    // The same indexes that pictureSizes_data expects to be 1 x 1; here they must be transparent
    // as well.
    for (int i : {36, 251, 252, 253, 254, 255})
        QVERIFY(IsBlank(ImageList(TImageListId::Trees).Image(i)));
}

void TestArt::rebuildGivesTheSamePixels_data() {
    QTest::addColumn<TImageListId>("id");
    for (int id = 0; id < ImageListIdCount; ++id)
        QTest::newRow(ImageListEntry(TImageListId(id)).Name) << TImageListId(id);
}

void TestArt::rebuildGivesTheSamePixels() {
    QFETCH(TImageListId, id);
    const TImageList first = BuildImageList(id);
    const TImageList second = BuildImageList(id);
    const TImageList& cached = ImageList(id);
    QCOMPARE(first.Count(), cached.Count());
    for (int i = 0; i < first.Count(); ++i) {
        // Different pixel memory proves that the second list was drawn again rather than sharing
        // the first one's images, in which case the comparison below would prove nothing. Null
        // images have no memory to compare, so they are let through.
        QVERIFY(first.Image(i).constBits() != second.Image(i).constBits() ||
                first.Image(i).isNull());
        QVERIFY2(first.Image(i) == second.Image(i), qPrintable(QString::number(i)));
        QVERIFY2(first.Image(i) == cached.Image(i), qPrintable(QString::number(i)));
    }
}

// A list that draws its pictures on first use gives the pixels of the list drawn at once, asked
// in any order: from the last picture back, the turned tiles and the minimap colours before the
// terrain tiles they come from.
void TestArt::picturesDrawnOnUseEqualThoseDrawnAtOnce_data() {
    QTest::addColumn<TImageListId>("id");
    // Rows run in the order they are added, so counting down brings Tiles3 ahead of Tiles0, the
    // list it is turned from.
    for (int id = ImageListIdCount - 1; id >= 0; --id)
        QTest::newRow(ImageListEntry(TImageListId(id)).Name) << TImageListId(id);
}

void TestArt::picturesDrawnOnUseEqualThoseDrawnAtOnce() {
    QFETCH(TImageListId, id);
    // The two lists are made separately, one with its pictures drawn at once and one that draws on
    // request, so no picture in one can come from the other.
    const TImageList eager = BuildImageList(id);
    const TImageList lazy = LazyImageList(id);
    QCOMPARE(lazy.Count(), eager.Count());
    QCOMPARE(lazy.Size(), eager.Size());
    // Starts at the last picture, so a drawing that counted on lower indexes having been asked for
    // first would give different pixels.
    for (int i = lazy.Count() - 1; i >= 0; --i) {
        QVERIFY2(lazy.Image(i) == eager.Image(i), qPrintable(QString::number(i)));
        QCOMPARE(lazy.Image(i).format(), eager.Image(i).format());
    }
    QCOMPARE(lazy.Images().size(), eager.Images().size());
}

// A picture is drawn when it is first asked for and never again, also through a copy of the
// list; Images() draws the others; an index out of range draws nothing.
void TestArt::listDrawsEachPictureOnceOnFirstUse() {
    // A log of the indexes drawn. The drawing function captures the shared pointer by value, so
    // however often the function is copied along with a list, all copies write to the same log.
    auto draws = std::make_shared<std::vector<int>>();
    const TImageList list(QSize(4, 4), 5, [draws](int32_t index) {
        draws->push_back(index);
        QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
        // Red tells the pictures apart: index 1 gives 40, index 3 gives 120 and index 4 gives 160,
        // all within a byte.
        image.fill(qRgb(index * 40, 0, 0));
        return image;
    });
    QCOMPARE(list.Count(), 5);
    // Neither making the list nor asking for its count may draw anything.
    QVERIFY(draws->empty());
    QVERIFY(!list.Drawn(3));
    QCOMPARE(list.Image(3).pixel(0, 0), qRgb(120, 0, 0));
    QVERIFY(list.Drawn(3));
    QVERIFY(!list.Drawn(1));
    // Drawn() answers false for an index past the end, whereas Image() raises an error for it.
    QVERIFY(!list.Drawn(5));
    QCOMPARE(list.Image(3).pixel(0, 0), qRgb(120, 0, 0));
    const TImageList copy = list;
    // The same pixel memory through both lists shows that the copy took over picture 3 instead of
    // drawing it again.
    QCOMPARE(copy.Image(3).constBits(), list.Image(3).constBits());
    QCOMPARE(copy.Image(1).pixel(0, 0), qRgb(40, 0, 0));
    // Picture 3 was asked for three times through the list and its copy but is logged once, and
    // picture 1 was drawn through the copy.
    QCOMPARE(*draws, (std::vector<int>{3, 1}));
    QVERIFY_THROWS_EXCEPTION(TUlvError, (void)list.Image(5));
    QVERIFY_THROWS_EXCEPTION(TUlvError, (void)list.Image(-1));
    // The log is unchanged after the two bad indexes, so the range check comes before the drawing
    // function is called.
    QCOMPARE(*draws, (std::vector<int>{3, 1}));
    QCOMPARE(list.Images().size(), std::size_t(5));
    // Images() draws just what is missing, in rising order: 0, 2 and 4 follow the 3 and 1 already
    // there.
    QCOMPARE(*draws, (std::vector<int>{3, 1, 0, 2, 4}));
    QVERIFY(list.Drawn(4));
    // Pictures 0, 2 and 4 were drawn through the list, yet reading them through the copy adds
    // nothing to the log, which stays at five. The two lists share what has been drawn, in both
    // directions.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(copy.Images()[std::size_t(i)].pixel(0, 0), qRgb(i * 40, 0, 0));
    QCOMPARE(draws->size(), std::size_t(5));
}

void TestArt::outOfRangeIsARangeError() {
    const TImageList& list = ImageList(TImageListId::PM);
    // True only if the call raises a TUlvError of the kind InvalidInteger. A call that returns
    // normally gives false, and an exception of another type is not caught here.
    auto rangeError = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const TUlvError& e) {
            return e.Kind() == TFailureKind::InvalidInteger;
        }
        return false;
    };
    QVERIFY(rangeError([&] { (void)list.Image(-1); }));
    // The popup list has 12 pictures, so 12 is the first index past the end. Most values below are
    // likewise the first one refused, so enlarging a list or table means moving its number here.
    QVERIFY(rangeError([&] { (void)list.Image(12); }));
    QVERIFY(rangeError([] { (void)HousePicture(28); }));
    QVERIFY(rangeError([] { (void)TreeImageFoot(259); }));
    QVERIFY(rangeError([] { (void)TreePictureSize(259); }));
    QVERIFY(rangeError([] { (void)MapObjectPictureSize(-1); }));
    QVERIFY(rangeError([] { (void)MapObjectPictureSize(89); }));
    QVERIFY(rangeError([] { (void)TeamColour(8); }));
    QVERIFY(rangeError([] { (void)TerrainKindOf(256); }));
    QVERIFY(rangeError([] { (void)TerrainCode(TTerrainKind::Sand, 16); }));
    // There are nine lists with ids 0 to 8. The cast makes an id that the enum does not name,
    // which must be refused rather than used as an index.
    QVERIFY(rangeError([] { (void)ImageList(static_cast<TImageListId>(9)); }));
}

// Groups the names by the size their pictures must have. The names are lookup keys and must match
// WindowPictureNames() letter for letter, whatever their spelling. A new picture needs its name in
// one of these rows and its share in the total of windowPictureContents.
void TestArt::windowPictures_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QSize>("size");
    QTest::newRow("file buttons") << QStringList{"btnNew", "btnOpen", "btnSaveAs", "btnSave",
                                                 "btnBrowse"}
                                  << QSize(16, 16);
    QTest::newRow("expand buttons")
        << QStringList{"btnExpandTreeview", "btnUnexpandTreeview"} << QSize(16, 16);
    QTest::newRow("menu items") << QStringList{"mmiNewFile",
                                               "mmiLoad",
                                               "mmiSave",
                                               "mmiSaveAs",
                                               "mmiLoadNonEncoded",
                                               "mmiSaveNonEncodedFile",
                                               "mmiExit",
                                               "mmiEditLine",
                                               "mmiUndo",
                                               "mmiRedo",
                                               "mmiCut",
                                               "mmiCopy",
                                               "mmiPaste",
                                               "mmiFind",
                                               "mmiFindNext",
                                               "mmiFindLast",
                                               "mmiReplace",
                                               "mmiSetUlvDir",
                                               "mmiLanguage",
                                               "mmiHelpBtn",
                                               "mmiShowLastHint"}
                                << QSize(16, 16);
    QTest::newRow("language flags") << QStringList{"mmiEnglish", "mmiGerman",  "mmiDutch",
                                                   "mmiPolish",  "mmiBosnian", "mmiRussian"}
                                    << QSize(16, 16);
    QTest::newRow("palette") << QStringList{"btnClearUp",
                                            "btnCentreScreen",
                                            "btnAddGoal",
                                            "btnAddLostGoal",
                                            "btnDisplayMessage",
                                            "btnAllFighting",
                                            "btnClearAll",
                                            "btnMaxTeams",
                                            "btnCurTeam",
                                            "btnEnableTeam",
                                            "btnTeamColor",
                                            "btnTeamMiniColor",
                                            "btnAllied",
                                            "btnAITeam",
                                            "btnHumanTeam",
                                            "btnAddBuilding",
                                            "btnBuildingDamage",
                                            "btnRoad",
                                            "btnField",
                                            "btnWineField",
                                            "btnBlockBuilding",
                                            "btnAllowBuilding",
                                            "btnAllowAllBuildings",
                                            "btnAddGruop",
                                            "btnMoveGroup",
                                            "btnGroupAttack",
                                            "btnTroopCondition",
                                            "btnAddUnitByStorehouse",
                                            "btnAddUnit",
                                            "btnAddAnimal",
                                            "btnAddWares",
                                            "btnAddWaresToSecond",
                                            "btnAddWaresToAll",
                                            "btnAddWeapons",
                                            "btnAINoBuild",
                                            "btnAIStartPosition",
                                            "btnAIRecrutCounter",
                                            "btnAIMaxRecruts",
                                            "btnAIMaxSerfs",
                                            "btnAIMaxLabours",
                                            "btnAIMaxTroups",
                                            "btnAITownDefence",
                                            "btnAIMDefence",
                                            "btnAIMTroupParams",
                                            "btnAIMAttack"}
                             << QSize(32, 32);
    QTest::newRow("village palette") << QStringList{"imgVPRoad",          "imgVPPloughfield",
                                                    "imgVPWineField",     "imgVPDelete",
                                                    "imgVPSchool",        "imgVPInn",
                                                    "imgVPStonemason",    "imgVPWoodcutter",
                                                    "imgVPSawmill",       "imgVPFarm",
                                                    "imgVPMill",          "imgVPBakery",
                                                    "imgVPSwineFarm",     "imgVPButchery",
                                                    "imgVPFisher",        "imgVPWine",
                                                    "imgVPGold",          "imgVPCoal",
                                                    "imgVPMetelurgist",   "imgVPWeaponsWorkshop",
                                                    "imgVPTanery",        "imgVPArmorWorkshop",
                                                    "imgVPStables",       "imgVPIronMine",
                                                    "imgVPIronSmithy",    "imgVPWeaponsSmithy",
                                                    "imgVPArmorSmithy",   "imgVPBaracks",
                                                    "imgVPTownHall",      "imgVPStorehouse",
                                                    "imgVPWatchtower",    "imgVPVehicles",
                                                    "imgPalleteSelection"}
                                     << QSize(32, 32);
    QTest::newRow("minimap") << QStringList{"imMiniMap"} << QSize(200, 200);
}

void TestArt::windowPictures() {
    QFETCH(QStringList, names);
    QFETCH(QSize, size);
    for (const QString& name : names) {
        // Checked ahead of the drawing, because WindowPicture() answers an unknown name with a
        // null image instead of an error, and the size check alone would then give a less telling
        // message.
        QVERIFY2(WindowPictureNames().contains(name), qPrintable(name));
        const QImage picture = WindowPicture(name);
        QVERIFY2(picture.size() == size, qPrintable(name));
        // At 16 x 16 this asks for at least 13 pixels of 256. The selection frame is the emptiest
        // by design, and its two-pixel border still covers 240 of 1024 pixels, about 23 %.
        QVERIFY2(Coverage(picture) > 0.05, qPrintable(name));
    }
}

void TestArt::windowPictureContents() {
    // 5 file and browse buttons, 2 expand buttons, 21 menu items, 6 flags, 45 palette buttons,
    // 32 village pictures, the selection frame and the minimap.
    QCOMPARE(WindowPictureNames().size(), 5 + 2 + 21 + 6 + 45 + 32 + 1 + 1);
    // A set drops repeated names, so equal sizes mean that each name occurs once. Both iterators
    // must belong to the same list, so WindowPictureNames() has to give one lasting list on each
    // call.
    QCOMPARE(QSet<QString>(WindowPictureNames().begin(), WindowPictureNames().end()).size(),
             WindowPictureNames().size());
    // Names without a picture, the empty one included, give a null image, so a caller can ask for
    // any name and test the result.
    for (const char* none : {"mmiSelectAll", "mmiAbout", "mmiRecentFileOne", "btnLoadMap", ""})
        QVERIFY(WindowPicture(QString::fromLatin1(none)).isNull());
    // The village palette shows the tree's building, road and field icons.
    const TImageList& icons = ImageList(TImageListId::TreeView);
    QCOMPARE(WindowPicture(u"imgVPRoad"), icons.Image(35));
    QCOMPARE(WindowPicture(u"imgVPWineField"), icons.Image(37));
    // Building icons start at 6 in the tree's list and are ordered by building code, not by
    // position, so the position goes through BuildingCodes first.
    QCOMPARE(WindowPicture(u"imgVPSchool"), icons.Image(6 + BuildingCodes[uvbSchoolHouse]));
    QCOMPARE(WindowPicture(u"imgVPVehicles"), icons.Image(6 + BuildingCodes[uvbVehiclesWorkshop]));
    QCOMPARE(WindowPicture(u"btnAllFighting"), icons.Image(4));
    QCOMPARE(WindowPicture(u"btnAIMAttack"), icons.Image(138));
    // The selection frame: a cyan border two pixels wide, transparent inside.
    const QImage frame = WindowPicture(u"imgPalleteSelection");
    for (int i = 0; i < 32; ++i) {
        // Rows and columns 0, 1, 30 and 31 are the two-pixel border on each side, and i runs along
        // the full length, corners included.
        for (int d : {0, 1, 30, 31}) {
            QCOMPARE(frame.pixel(i, d), qRgb(0, 255, 255));
            QCOMPARE(frame.pixel(d, i), qRgb(0, 255, 255));
        }
    }
    // What remains inside the border is 32 - 2 * 2 = 28 pixels square, starting at (2, 2). The
    // expected image is filled explicitly because a new QImage has undefined content.
    QCOMPARE(frame.copy(2, 2, 28, 28), [] {
        QImage clear(28, 28, QImage::Format_ARGB32_Premultiplied);
        clear.fill(Qt::transparent);
        return clear;
    }());
    const QImage minimap = WindowPicture(u"imMiniMap");
    QCOMPARE(minimap.pixel(0, 0), qRgb(0, 0, 0));
    QCOMPARE(minimap.pixel(199, 199), qRgb(0, 0, 0));
    // Window icon and splash; the splash's bottom strip stays light for the version label.
    QCOMPARE(WindowIcon().size(), QSize(48, 48));
    QCOMPARE(SplashPicture().size(), QSize(450, 360));
    // Samples the middle of the width, 14 pixels above the bottom edge of the 360 pixel high
    // splash.
    QVERIFY(QColor(SplashPicture().pixel(225, 346)).lightness() > 180);
    QVERIFY(WindowIcon() == WindowIcon());
}

void TestArt::contactSheet() {
    ULV_PICTURES_ONLY();
    const QColor grass(118, 160, 78);
    const QColor window(236, 236, 236);
    std::vector<QImage> sections;
    // Keeps each section for the combined sheet and also saves it as a file of its own. The check
    // returns from this lambda only, so a failed save is recorded while the remaining sections are
    // still drawn.
    auto add = [&](const QString& file, const QImage& image) {
        sections.push_back(image);
        QVERIFY(image.save(QStringLiteral("art_sheet_%1.png").arg(file)));
    };
    const TImageList& objects = ImageList(TImageListId::MapObjects);
    add("village", Section("A village drawn the way the map draws", {{QString(), VillageSample()}},
                           1, QSize(720, 480), grass));
    add("houses", Section("ilMapObjects 0..27: houses", ListCells(objects, 0, 27), 7,
                          QSize(233, 203), grass));
    add("mapmarks",
        Section("ilMapObjects 28..88: roads, fields, marks, outlines, flags, minimap colours (x2)",
                ListCells(objects, 28, 88), 10, QSize(160, 160), grass, 1.0));
    // Collects the small pictures for a closer look and leaves out 62 and 66. The cell of 62 x 81
    // used below is the size of the damage picture, number 63, so that one fills its cell at 3x.
    std::vector<TCell> small;
    for (int i = 28; i <= 41; ++i)
        small.push_back({QString::number(i), objects.Image(i)});
    for (int i = 59; i <= 88; ++i)
        if (i != 62 && i != 66)
            small.push_back({QString::number(i), objects.Image(i)});
    add("mapmarks_zoom",
        Section("ilMapObjects small pictures at 3x", small, 12, QSize(62, 81), grass, 3.0));
    add("trees",
        Section("ilTrees", ListCells(ImageList(TImageListId::Trees)), 16, QSize(136, 170), grass));
    add("tiles",
        Section("ilTiles0 (terrain codes 0..255)", ListCells(ImageList(TImageListId::Tiles0)), 16,
                QSize(40, 40), window, 2.0));
    std::vector<TCell> rotations;
    // Each code is followed by its four turns, so 16 columns show four codes to a row and the 32
    // cells fill two rows.
    for (int code : {176, 177, 178, 179, 193, 209, 226, 243})
        for (int r = 0; r < 4; ++r)
            rotations.push_back(
                {QStringLiteral("%1 r%2").arg(code).arg(r),
                 ImageList(TImageListId(int(TImageListId::Tiles0) + r)).Image(code)});
    add("rotations", Section("ilTiles0..3: transitions in their four rotations", rotations, 16,
                             QSize(40, 40), window, 2.0));
    // At zoom 14 each one-pixel picture becomes a 14 x 14 square of plain colour.
    add("minimap", Section("ilMiniMapTiles", ListCells(ImageList(TImageListId::MiniMapTiles)), 32,
                           QSize(1, 1), window, 14.0));
    add("treeview", Section("imTreeView", ListCells(ImageList(TImageListId::TreeView)), 16,
                            QSize(32, 32), QColor(255, 255, 255), 2.0));
    add("treeview_1x",
        Section("imTreeView at real size", ListCells(ImageList(TImageListId::TreeView)), 19,
                QSize(32, 32), QColor(255, 255, 255)));
    add("popup",
        Section("ilPM", ListCells(ImageList(TImageListId::PM)), 12, QSize(16, 16), window, 3.0));
    // Window pictures are sorted by width so that each group can have its own cell size and zoom.
    // By the sizes windowPictures checks, the minimap is the one that ends up among the large.
    std::vector<TCell> small16, glyphs32, large;
    for (const QString& name : WindowPictureNames()) {
        const QImage picture = WindowPicture(name);
        (picture.width() <= 16   ? small16
         : picture.width() <= 32 ? glyphs32
                                 : large)
            .push_back({name, picture});
    }
    add("window16", Section("Window pictures 16 x 16 at 4x: buttons, menus, flags", small16, 9,
                            QSize(16, 16), window, 4.0));
    add("window32", Section("Window pictures 32 x 32 at 2x: palette glyphs, village palette",
                            glyphs32, 10, QSize(32, 32), window, 2.0));
    add("window_large", Section("Other window pictures", large, 4, QSize(200, 200), window));
    add("splash",
        Section("Splash and window icon", {{"frmInit", SplashPicture()}, {"icon", WindowIcon()}}, 2,
                QSize(450, 360), window));

    // The sections are stacked in the order they were added: the sheet is as wide as the widest
    // and as high as all of them together.
    int width = 0, height = 0;
    for (const QImage& s : sections) {
        width = std::max(width, s.width());
        height += s.height();
    }
    QImage sheet(width, height, QImage::Format_ARGB32_Premultiplied);
    // Narrower sections leave space to their right that nothing else paints, so it takes the
    // sections' own background colour here.
    sheet.fill(QColor(250, 248, 242));
    QPainter p(&sheet);
    int y = 0;
    for (const QImage& s : sections) {
        p.drawImage(0, y, s);
        y += s.height();
    }
    // Drawing must be finished before the image is saved, and the painter would otherwise stay
    // active on it until the end of the test.
    p.end();
    const QString file = QDir::current().filePath(QStringLiteral("art_contact_sheet.png"));
    QVERIFY(sheet.save(file));
    // Reading the file back shows that it holds an image that can be decoded, not just that the
    // write reported success.
    QVERIFY(!QImage(file).isNull());
}

// Supplies main() with the Qt application object, which drawing text in Section needs for its
// fonts. The .moc file is included after it because a class with Q_OBJECT defined in a .cpp file
// needs its generated code compiled in the same unit.
QTEST_MAIN(TestArt)
#include "test_art.moc"
