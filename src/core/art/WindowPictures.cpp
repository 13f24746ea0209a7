// The main window's pictures: glyphs of the file, browse and expand buttons and of the command
// palette, menu icons, language flags, the village palette, the window icon and the splash.

#include "art/WindowPictures.h"

#include "art/ArtKit.h"
#include "art/Builders.h"
#include "art/HouseKit.h"
#include "art/IconKit.h"
#include "art/ImageLists.h"
#include "vocabulary/Codes.h"
#include "vocabulary/Types.h"

#include <QHash>
#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace ulv {

namespace {

using namespace art;
using namespace art::icon;

using TPaint = std::function<void(QPainter&)>;

// A picture drawn in a design square of `design` units, shown at `size` pixels.
QImage Draw(int size, qreal design, const TPaint& paint) {
    QImage image = NewImage(size, size);
    QPainter p;
    BeginPaint(p, image);
    // `design` is a qreal, so this is not an integer division. Each call below passes equal
    // numbers, which makes the factor 1 and lets painters count in pixels; Draw(32, 16, paint)
    // would show a 16-unit design at twice its size.
    p.scale(size / design, size / design);
    paint(p);
    // Painting ends before the image is handed out, so the painter no longer holds it as its
    // device when the function returns.
    p.end();
    return image;
}

QImage Small(const TPaint& paint) {
    return Draw(16, 16, paint);
}
QImage Glyph(const TPaint& paint) {
    return Draw(32, 32, paint);
}
// Takes a ready picture from the tree view's list instead of drawing one, so a button shows the
// same image as the matching tree node. The index is a position in that list and must follow any
// reordering there.
QImage TreeIcon(int32_t index) {
    return ImageList(TImageListId::TreeView).Image(index);
}

// --- 16 x 16 menu and button icons -------------------------------------------------------------

void Star(QPainter& p, QPointF c, qreal r) {
    // Ten corners lie 36 degrees apart and alternate between the full radius and 0.45 of it. The
    // first angle is -90 degrees, which points up because y grows downwards: with centre (11.5,
    // 4.5) and r = 4 the top tip is at (11.5, 0.5).
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const double a = -3.14159265358979 / 2 + 3.14159265358979 * i / 5;
        const qreal rr = i % 2 ? r * 0.45 : r;
        const QPointF pt(c.x() + std::cos(a) * rr, c.y() + std::sin(a) * rr);
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    FillOutlined(p, star, pal::Gold, 0.7);
}

// Draws the pencil upright with its point at the origin and its body towards negative y, then lets
// the transform place it. A positive angle turns clockwise, so 40 leans the blunt end to the upper
// right while the point stays at `tip`.
void Pencil(QPainter& p, QPointF tip, qreal length, qreal angle) {
    p.save();
    p.translate(tip);
    p.rotate(angle);
    FillOutlined(p, Polygon({{0, 0}, {1.6, -2.6}, {-1.6, -2.6}}), pal::Skin, 0.6);
    // The shaft begins 2.6 above the tip, where the sharpened triangle ends, so `length` has to
    // exceed 2.6. For length 10 it spans y from -10 to -2.6, and the end cap above it overlaps it
    // by 0.2.
    FillOutlined(p, QRectF(-1.6, -length, 3.2, length - 2.6), QColor(236, 190, 80), 0.7);
    FillOutlined(p, QRectF(-1.6, -length - 1.6, 3.2, 1.8), QColor(220, 130, 130), 0.6);
    p.restore();
}

void TextPage(QPainter& p, QRectF r) {
    Page(p, r, true);
    p.setPen(RoundPen(QColor(60, 60, 70), 1.0));
    // Offsets and letter height are fractions of the page, so the text follows its size. For the
    // page at (7, 5) of 8.5 x 10.5 the text starts at (8.36, 6.26) and is 2.1 high.
    DrawStrokeText(p, QPointF(r.left() + r.width() * 0.16, r.top() + r.height() * 0.12),
                   r.height() * 0.2, u"TXT");
}

void Scissors(QPainter& p) {
    // Each blade is a wide dark line with a narrower light one on top, which leaves an edge of
    // 0.55 on both sides. Both dark lines come first; otherwise the second blade's edge would cut
    // across the first blade's light core.
    p.setPen(RoundPen(pal::Ink, 2.2));
    p.drawLine(QPointF(4, 1.5), QPointF(10.5, 11));
    p.drawLine(QPointF(12, 1.5), QPointF(5.5, 11));
    p.setPen(RoundPen(QColor(200, 206, 214), 1.1));
    p.drawLine(QPointF(4, 1.5), QPointF(10.5, 11));
    p.drawLine(QPointF(12, 1.5), QPointF(5.5, 11));
    p.setPen(RoundPen(pal::Ink, 0.9));
    p.setBrush(QColor(200, 60, 50));
    p.drawEllipse(QPointF(4.5, 12.5), 2.4, 2.4);
    p.drawEllipse(QPointF(11.5, 12.5), 2.4, 2.4);
    // The finger holes are painted off-white, not cut out, so they stay that colour on any
    // background. The ink pen is still set and outlines them too.
    p.setBrush(QColor(250, 250, 246));
    p.drawEllipse(QPointF(4.5, 12.5), 0.9, 0.9);
    p.drawEllipse(QPointF(11.5, 12.5), 0.9, 0.9);
}

void Clipboard(QPainter& p) {
    QPainterPath board;
    board.addRoundedRect(QRectF(2, 2, 12, 13.5), 1.5, 1.5);
    FillOutlined(p, board, QColor(176, 126, 70), 0.9);
    // The page goes over the board and the metal clip over both, so this order must stay.
    Page(p, QRectF(4, 4.5, 8, 9.5), true);
    FillOutlined(p, QRectF(5.5, 0.8, 5, 3), QColor(170, 176, 186), 0.8);
}

void Door(QPainter& p) {
    FillOutlined(p, QRectF(2, 1.5, 8, 13.5), QColor(140, 96, 60), 0.9);
    // The open leaf: its left edge is the full height of the frame, while its free edge starts at
    // y = 3 instead of 1.5, and that slant makes the door look ajar.
    FillOutlined(p, Polygon({{2, 1.5}, {7, 3}, {7, 15}, {2, 15}}), QColor(110, 74, 46), 0.8);
    Disc(p, QPointF(6, 9), 0.7, pal::Gold, 0.4);
    Arrow(p, QPointF(8, 8.5), QPointF(15.5, 8.5), 2.6, pal::Green);
}

void Globe(QPainter& p) {
    Disc(p, QPointF(8, 8), 6.8, QColor(96, 146, 200), 0.9);
    // The clip circle of radius 6.4 lies inside the disc of radius 6.8, so land and grid lines,
    // which reach past the globe, cannot cover its outline. The saved state removes the clip again
    // for whatever is drawn next.
    p.save();
    QPainterPath clip;
    clip.addEllipse(QPointF(8, 8), 6.4, 6.4);
    p.setClipPath(clip);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 170, 96));
    p.drawEllipse(QRectF(2, 3, 6, 5));
    p.drawEllipse(QRectF(8, 8, 6, 6));
    p.setBrush(Qt::NoBrush);
    p.setPen(RoundPen(QColor(240, 246, 250, 200), 0.7));
    p.drawEllipse(QRectF(4.5, 1.2, 7, 13.6));
    p.drawLine(QPointF(1, 8), QPointF(15, 8));
    p.drawLine(QPointF(8, 1), QPointF(8, 15));
    p.restore();
}

void Help(QPainter& p) {
    Disc(p, QPointF(8, 8), 7, QColor(66, 106, 170), 0.9);
    p.setPen(RoundPen(Qt::white, 1.8));
    DrawStrokeText(p, QPointF(5.4, 3.4), 8, u"?");
}

void Bulb(QPainter& p) {
    QRadialGradient glow(QPointF(7, 5.5), 6);
    glow.setColorAt(0, QColor(255, 250, 210));
    glow.setColorAt(1, QColor(250, 210, 80));
    p.setBrush(glow);
    p.setPen(RoundPen(pal::Ink, 0.9));
    QPainterPath bulb;
    // The outline starts at the left of the neck, goes round the glass and ends at the right of
    // the neck. Closing it draws a line at y = 11.5 from 5.6 to 10.4, exactly the top edge of the
    // metal base that follows.
    bulb.moveTo(5.6, 11.5);
    bulb.cubicTo(5.6, 9, 2.4, 8, 2.4, 5.6);
    bulb.cubicTo(2.4, 2.6, 4.9, 0.9, 8, 0.9);
    bulb.cubicTo(11.1, 0.9, 13.6, 2.6, 13.6, 5.6);
    bulb.cubicTo(13.6, 8, 10.4, 9, 10.4, 11.5);
    bulb.closeSubpath();
    p.drawPath(bulb);
    FillOutlined(p, QRectF(5.6, 11.5, 4.8, 3.5), QColor(170, 176, 186), 0.8);
    p.setPen(RoundPen(QColor(120, 124, 134), 0.6));
    p.drawLine(QPointF(5.8, 13.2), QPointF(10.2, 13.2));
}

// The game's small emblem: a red shield with a golden tower.
void GameEmblem(QPainter& p, const QRectF& r) {
    Shield(p, r, QColor(150, 44, 40), true);
    // All parts are fractions of `r`, so the emblem can be drawn at any size. In a 12 x 14
    // rectangle the tower is 3.84 wide and 5.6 high.
    const qreal w = r.width();
    const qreal h = r.height();
    const QRectF tower(r.left() + w * 0.34, r.top() + h * 0.3, w * 0.32, h * 0.4);
    p.setPen(Qt::NoPen);
    p.setBrush(pal::Gold);
    p.drawRect(tower);
    // Three battlements, each 0.24 of the tower's width, at steps of 0.38. The last one ends at
    // 0.76 + 0.24 = 1, flush with the right wall; they reach slightly into the tower so that no
    // gap shows.
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(tower.left() + i * tower.width() * 0.38, tower.top() - h * 0.07,
                          tower.width() * 0.24, h * 0.08));
    p.setBrush(QColor(120, 36, 32));
    p.drawRect(QRectF(tower.center().x() - w * 0.05, tower.bottom() - h * 0.14, w * 0.1, h * 0.14));
}

// The left arrow mirrors the right one about x = 8: 2 becomes 14 and 14.5 becomes 1.5.
void Arrowhead(QPainter& p, bool right) {
    if (right)
        Arrow(p, QPointF(2, 8), QPointF(14.5, 8), 4, QColor(70, 120, 180));
    else
        Arrow(p, QPointF(14, 8), QPointF(1.5, 8), 4, QColor(70, 120, 180));
}

// --- flags (16 x 16, the flag 16 x 11) ------------------------------------------------------

void Stripes(QPainter& p, std::initializer_list<QColor> colours, bool vertical) {
    // This rectangle is repeated in FlagFrame and in the two flags drawn by hand; all of them must
    // change together or the frame will no longer fit the colours.
    const QRectF f(0.5, 2.5, 15, 11);
    const int n = static_cast<int>(colours.size());
    int i = 0;
    p.setPen(Qt::NoPen);
    // Stripe i starts at i/n of the flag's side and is 0.05 larger than its share, so neighbours
    // overlap and no background shows through the seam. With three colours a horizontal stripe is
    // 11 / 3 = 3.67 high. An empty list draws nothing, and the division by n is never reached.
    for (const QColor& c : colours) {
        p.setBrush(c);
        if (vertical)
            p.drawRect(
                QRectF(f.left() + f.width() * i / n, f.top(), f.width() / n + 0.05, f.height()));
        else
            p.drawRect(
                QRectF(f.left(), f.top() + f.height() * i / n, f.width(), f.height() / n + 0.05));
        ++i;
    }
}

// Has to come after the colours: its line runs along the flag's edge and covers the small excess
// of the last stripe.
void FlagFrame(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 60, 60), 0.8));
    p.drawRect(QRectF(0.5, 2.5, 15, 11));
}

void EnglishFlag(QPainter& p) {
    const QRectF f(0.5, 2.5, 15, 11);
    // The clip cuts off the ends of the thick diagonals that stick out past the corners. It is
    // lifted before FlagFrame, because half of the frame's line lies outside this rectangle.
    p.save();
    p.setClipRect(f);
    p.fillRect(f, QColor(1, 33, 105));
    p.setPen(QPen(Qt::white, 3));
    p.drawLine(f.topLeft(), f.bottomRight());
    p.drawLine(f.topRight(), f.bottomLeft());
    p.setPen(QPen(QColor(200, 16, 46), 1));
    p.drawLine(f.topLeft(), f.bottomRight());
    p.drawLine(f.topRight(), f.bottomLeft());
    // The upright cross covers the middle of the diagonals, so it is painted after them, white
    // first. White spans 6 to 10 and red 6.9 to 9.1, which leaves a white border of 0.9 on each
    // side; the horizontal bar uses the same numbers in y.
    p.fillRect(QRectF(6, 2.5, 4, 11), Qt::white);
    p.fillRect(QRectF(0.5, 6, 15, 4), Qt::white);
    p.fillRect(QRectF(6.9, 2.5, 2.2, 11), QColor(200, 16, 46));
    p.fillRect(QRectF(0.5, 6.9, 15, 2.2), QColor(200, 16, 46));
    p.restore();
    FlagFrame(p);
}

void BosnianFlag(QPainter& p) {
    const QRectF f(0.5, 2.5, 15, 11);
    p.save();
    p.setClipRect(f);
    p.fillRect(f, QColor(0, 35, 149));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(254, 203, 0));
    p.drawPath(Polygon({{4.2, 2.5}, {12.2, 2.5}, {12.2, 13.5}}));
    // Six dots stand in for the stars, running beside the triangle's long side from (3.2, 3.4) to
    // (10.45, 13.15). The last one reaches down to 13.7, past the flag's edge at 13.5, and the
    // clip trims it.
    p.setBrush(Qt::white);
    for (int i = 0; i < 6; ++i)
        p.drawEllipse(QPointF(3.2 + i * 1.45, 3.4 + i * 1.95), 0.55, 0.55);
    p.restore();
    FlagFrame(p);
}

QImage LanguageFlag(const QString& name) {
    return Small([name](QPainter& p) {
        if (name == u"mmiEnglish") {
            EnglishFlag(p);
        } else if (name == u"mmiBosnian") {
            BosnianFlag(p);
        } else {
            // Names are compared exactly, and the last branch takes whatever is left, "mmiRussian"
            // included. A language added to the list in Entries gets those white, blue and red
            // stripes until it has a branch of its own.
            if (name == u"mmiGerman")
                Stripes(p, {QColor(0, 0, 0), QColor(221, 0, 0), QColor(255, 206, 0)}, false);
            else if (name == u"mmiDutch")
                Stripes(p, {QColor(174, 28, 40), QColor(255, 255, 255), QColor(33, 70, 139)},
                        false);
            else if (name == u"mmiPolish")
                Stripes(p, {QColor(255, 255, 255), QColor(220, 20, 60)}, false);
            else
                Stripes(p, {QColor(255, 255, 255), QColor(0, 57, 166), QColor(213, 43, 30)}, false);
            // Needed for the striped flags only; EnglishFlag and BosnianFlag end with their own
            // frame.
            FlagFrame(p);
        }
    });
}

// --- 32 x 32 palette glyphs that are not tree icons --------------------------------------------

const QColor TeamRed(186, 58, 48);

void BurningHouse(QPainter& p) {
    House(p, QRectF(2, 8, 24, 22), pal::RoofTile);
    TDraw d(p, 0.9, false);
    // The flames come after the house so that they lie in front of its wall and roof.
    d.Fire(22, 30, 12, 20);
    d.Fire(13, 14, 8, 12);
}

void MovingTroops(QPainter& p) {
    TFigure f;
    f.Tunic = TeamRed;
    f.Hat = THat::Helmet;
    f.Tool = TTool::Pike;
    Figure(p, QPointF(8, 30), 22, f);
    Figure(p, QPointF(16, 30), 22, f);
    Arrow(p, QPointF(17, 12), QPointF(31, 12), 3.4, pal::Green);
}

void Eating(QPainter& p) {
    Bread(p, QPointF(12, 22), 18);
    // A roast leg beside the bread: the meat, then the bone's end.
    p.save();
    // The leg is drawn upright around its own origin and then tilted by 35 degrees as a whole. The
    // transform is undone before the badge, which must stay upright and use the glyph's
    // coordinates.
    p.translate(22, 13);
    p.rotate(35);
    QPainterPath meat;
    meat.moveTo(0, 6);
    meat.cubicTo(-7, 2, -7, -9, 0, -9);
    meat.cubicTo(7, -9, 7, 2, 0, 6);
    FillOutlined(p, meat, QColor(180, 102, 54), 0.9);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 150, 96));
    p.drawEllipse(QPointF(-2, -4), 2, 2.6);
    // The bone starts at y = 5, one unit inside the meat, whose lower point is at 6. The two discs
    // at its far end overlap to form the knuckle.
    FillOutlined(p, QRectF(-1.2, 5, 2.4, 5), QColor(240, 232, 214), 0.8);
    Disc(p, QPointF(-1.5, 10.5), 1.6, QColor(240, 232, 214), 0.7);
    Disc(p, QPointF(1.5, 10.5), 1.6, QColor(240, 232, 214), 0.7);
    p.restore();
    Badge(p, QPointF(25, 26), 6, TBadge::Plus);
}

void MaxTeams(QPainter& p) {
    Flag(p, QPointF(6, 30), 18, TeamRed);
    Flag(p, QPointF(13, 27), 20, QColor(66, 106, 170));
    Flag(p, QPointF(20, 30), 18, QColor(72, 150, 72));
    Badge(p, QPointF(25, 9), 6.5, TBadge::Up);
}

// Name is a bare pointer that is not copied here, so it has to be a string literal or something
// that lives as long. Make holds the recipe of the picture, so building the table draws nothing.
struct TEntry {
    const char* Name;
    std::function<QImage()> Make;
};

// The order of the entries becomes the order of WindowPictureNames. Names should be unique: a
// repeated one would be listed twice, and the later recipe would replace the earlier.
std::vector<TEntry> Entries() {
    std::vector<TEntry> e;
    // The inner lambda copies `paint`, because it is run long after this helper and Entries have
    // returned; a captured reference would dangle. The outer lambda may use references, since it
    // is only called while `e` exists. The same holds for the two helpers below.
    auto small = [&](const char* name, TPaint paint) {
        e.push_back({name, [paint] { return Small(paint); }});
    };
    auto glyph = [&](const char* name, TPaint paint) {
        e.push_back({name, [paint] { return Glyph(paint); }});
    };
    auto tree = [&](const char* name, int32_t index) {
        e.push_back({name, [index] { return TreeIcon(index); }});
    };
    // These four painters serve a button and its menu item alike, so a change shows in both. Each
    // name still gets its own drawn copy.
    const TPaint newPage = [](QPainter& p) {
        Page(p, QRectF(2.5, 1.5, 10.5, 13.5), false);
        Star(p, QPointF(11.5, 4.5), 4);
    };
    const TPaint open = [](QPainter& p) { Folder(p, QRectF(1, 2, 14, 12), true); };
    const TPaint save = [](QPainter& p) { Disk(p, QRectF(1.5, 1.5, 13, 13)); };
    const TPaint saveAs = [](QPainter& p) {
        Disk(p, QRectF(1, 1, 12, 12));
        Pencil(p, QPointF(9, 15), 10, 40);
    };
    // File buttons and their menu items.
    small("btnNew", newPage);
    small("btnOpen", open);
    small("btnSaveAs", saveAs);
    small("btnSave", save);
    small("btnBrowse", open);
    small("btnExpandTreeview", [](QPainter& p) { Arrowhead(p, true); });
    small("btnUnexpandTreeview", [](QPainter& p) { Arrowhead(p, false); });
    small("mmiNewFile", newPage);
    small("mmiLoad", open);
    small("mmiSave", save);
    small("mmiSaveAs", saveAs);
    small("mmiLoadNonEncoded", [](QPainter& p) {
        Folder(p, QRectF(0.5, 3, 12, 10.5), true);
        TextPage(p, QRectF(7, 5, 8.5, 10.5));
    });
    small("mmiSaveNonEncodedFile", [](QPainter& p) {
        Disk(p, QRectF(0.5, 1, 11, 11));
        TextPage(p, QRectF(7, 5, 8.5, 10.5));
    });
    small("mmiExit", Door);
    small("mmiEditLine", [](QPainter& p) {
        Page(p, QRectF(1, 1.5, 11, 13.5), true);
        Pencil(p, QPointF(7, 14.5), 12, 35);
    });
    small("mmiUndo",
          [](QPainter& p) { CurvedArrow(p, QPointF(8, 9), 5, false, QColor(70, 110, 170)); });
    small("mmiRedo",
          [](QPainter& p) { CurvedArrow(p, QPointF(8, 9), 5, true, QColor(70, 110, 170)); });
    small("mmiCut", Scissors);
    small("mmiCopy", [](QPainter& p) {
        Page(p, QRectF(1, 1, 9, 11), true);
        Page(p, QRectF(6, 4.5, 9, 11), true);
    });
    small("mmiPaste", Clipboard);
    small("mmiFind", [](QPainter& p) { Magnifier(p, QPointF(6.5, 6.5), 4.6); });
    small("mmiFindNext", [](QPainter& p) {
        Magnifier(p, QPointF(5.5, 5.5), 4);
        Arrow(p, QPointF(9, 12.5), QPointF(15.5, 12.5), 2.4, pal::Green);
    });
    small("mmiFindLast", [](QPainter& p) {
        Magnifier(p, QPointF(9.5, 5.5), 4);
        Arrow(p, QPointF(7, 12.5), QPointF(0.5, 12.5), 2.4, pal::Green);
    });
    small("mmiReplace", [](QPainter& p) {
        Magnifier(p, QPointF(5.5, 5.5), 4);
        Pencil(p, QPointF(9, 15.5), 10, 40);
    });
    small("mmiSetUlvDir", [](QPainter& p) { GameEmblem(p, QRectF(2, 1, 12, 14)); });
    small("mmiLanguage", Globe);
    small("mmiHelpBtn", Help);
    small("mmiShowLastHint", Bulb);
    // The string is both the entry's name and the key that LanguageFlag tests, so the two
    // spellings must agree. Capturing the pointer is enough, because literals live for the whole
    // program.
    for (const char* language :
         {"mmiEnglish", "mmiGerman", "mmiDutch", "mmiPolish", "mmiBosnian", "mmiRussian"})
        e.push_back({language, [language] { return LanguageFlag(QString::fromLatin1(language)); }});
    // The command palette.
    tree("btnClearUp", 98);
    tree("btnCentreScreen", 38);
    tree("btnAddGoal", 124);
    tree("btnAddLostGoal", 123);
    tree("btnDisplayMessage", 125);
    tree("btnAllFighting", 4);
    tree("btnClearAll", 150);
    // Entries made with `glyph` are drawn here at 32 x 32 instead of being taken from the tree
    // view's list.
    glyph("btnMaxTeams", MaxTeams);
    glyph("btnCurTeam", [](QPainter& p) { Flag(p, QPointF(10, 30), 28, TeamRed); });
    glyph("btnEnableTeam", [](QPainter& p) {
        Flag(p, QPointF(9, 30), 27, TeamRed);
        Badge(p, QPointF(24, 24), 6.5, TBadge::Check);
    });
    tree("btnTeamColor", 119);
    tree("btnTeamMiniColor", 120);
    tree("btnAllied", 116);
    tree("btnAITeam", 3);
    tree("btnHumanTeam", 2);
    tree("btnAddBuilding", 5);
    glyph("btnBuildingDamage", BurningHouse);
    tree("btnRoad", 35);
    tree("btnField", 36);
    tree("btnWineField", 37);
    tree("btnBlockBuilding", 64);
    tree("btnAllowBuilding", 65);
    tree("btnAllowAllBuildings", 127);
    tree("btnAddGruop", 99);
    glyph("btnMoveGroup", MovingTroops);
    glyph("btnGroupAttack", [](QPainter& p) { Fist(p, QRectF(3, 3, 26, 27)); });
    glyph("btnTroopCondition", Eating);
    tree("btnAddUnitByStorehouse", 63);
    tree("btnAddUnit", 39);
    tree("btnAddAnimal", 54);
    tree("btnAddWares", 66);
    tree("btnAddWaresToSecond", 95);
    tree("btnAddWaresToAll", 96);
    tree("btnAddWeapons", 97);
    tree("btnAINoBuild", 128);
    tree("btnAIStartPosition", 130);
    tree("btnAIRecrutCounter", 132);
    tree("btnAIMaxRecruts", 131);
    tree("btnAIMaxSerfs", 134);
    tree("btnAIMaxLabours", 133);
    tree("btnAIMaxTroups", 135);
    tree("btnAITownDefence", 139);
    tree("btnAIMDefence", 137);
    tree("btnAIMTroupParams", 136);
    tree("btnAIMAttack", 138);
    // The village palette, in the order of its grid, and its selection frame.
    tree("imgVPRoad", 35);
    // The palette reuses tree images 35 to 37, the same ones as btnRoad, btnField and
    // btnWineField.
    tree("imgVPPloughfield", 36);
    tree("imgVPWineField", 37);
    glyph("imgVPDelete", [](QPainter& p) { DrawDeleteMark(p, 32); });
    // Pairs a picture's name with the building's position in BuildingCodes, not with its code. The
    // row order sets only the order of the names; each picture follows from the position.
    const std::pair<const char*, int32_t> buildings[] = {
        {"imgVPSchool", uvbSchoolHouse},
        {"imgVPInn", uvbInn},
        {"imgVPStonemason", uvbQuarry},
        {"imgVPWoodcutter", uvbWoodcutters},
        {"imgVPSawmill", uvbSawmill},
        {"imgVPFarm", uvbFarm},
        {"imgVPMill", uvbMill},
        {"imgVPBakery", uvbBakery},
        {"imgVPSwineFarm", uvbSwineFarm},
        {"imgVPButchery", uvbButchers},
        {"imgVPFisher", uvbFishermansHut},
        {"imgVPWine", uvbVineyard},
        {"imgVPGold", uvbGoldMine},
        {"imgVPCoal", uvbCoalMine},
        {"imgVPMetelurgist", uvbMetallurgists},
        {"imgVPWeaponsWorkshop", uvbWeaponsWorkshop},
        {"imgVPTanery", uvbTanery},
        {"imgVPArmorWorkshop", uvbAmoryWorkshop},
        {"imgVPStables", uvbStables},
        {"imgVPIronMine", uvbIronMine},
        {"imgVPIronSmithy", uvbIronSmithy},
        {"imgVPWeaponsSmithy", uvbWeaponSmithy},
        {"imgVPArmorSmithy", uvbArmorSmithy},
        {"imgVPBaracks", uvbBarracks},
        {"imgVPTownHall", uvbTownHall},
        {"imgVPStorehouse", uvbStorehouse},
        {"imgVPWatchtower", uvbWatchTower},
        {"imgVPVehicles", uvbVehiclesWorkshop}};
    // Building icons start at index 6 of the tree view's list and are ordered by building code, so
    // the position is first turned into its code: code 0 gives image 6, code 10 gives image 16.
    for (const auto& [name, position] : buildings)
        tree(name, 6 + CodeAt(BuildingCodes, position));
    e.push_back({"imgPalleteSelection", [] {
                     QImage image = NewImage(32, 32);
                     QPainter p(&image);
                     p.setPen(Qt::NoPen);
                     p.setBrush(QColor(0, 255, 255));
                     // Four bars, two pixels thick, form the frame. The side bars run from y = 2
                     // to 30, between the top and bottom ones, and the inner 28 x 28 pixels are
                     // left untouched.
                     p.drawRect(0, 0, 32, 2);
                     p.drawRect(0, 30, 32, 2);
                     p.drawRect(0, 2, 2, 28);
                     p.drawRect(30, 2, 2, 28);
                     return image;
                 }});
    e.push_back({"imMiniMap", [] {
                     QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
                     // A QImage made from a size has undefined pixels, so it must be filled before
                     // use.
                     image.fill(Qt::black);
                     return image;
                 }});
    return e;
}

// The names in their order and how each picture is drawn; a picture is drawn when it is first
// asked for, and kept.
class TPictures {
  public:
    // Stores names and recipes without drawing anything. Moving Make out of the entry is fine
    // because the table is a temporary that ends with the loop.
    TPictures() {
        for (TEntry& entry : Entries()) {
            const QString name = QString::fromLatin1(entry.Name);
            names_.push_back(name);
            make_.insert(name, std::move(entry.Make));
        }
    }

    // Needs no lock: the list is filled in the constructor and not changed afterwards.
    const QStringList& Names() const { return names_; }

    QImage Picture(const QString& name) {
        // The lock covers the drawing as well as the lookups, so two threads asking for one name
        // draw it once and neither reads a hash that the other is changing. The mutex is not
        // recursive: a recipe that asked for another picture through this method would block
        // itself.
        const std::lock_guard lock(mutex_);
        const auto drawn = drawn_.constFind(name);
        if (drawn != drawn_.cend())
            return drawn.value();
        // An unknown name yields a null image and leaves no trace in the cache, so callers can
        // test the result with isNull().
        const auto make = make_.constFind(name);
        if (make == make_.cend())
            return QImage();
        // value() fetches the recipe and the second pair of brackets runs it. The result shares
        // its pixels with the cached image, and QImage copies them on the first write, so a caller
        // who paints on it does not alter the cache.
        return drawn_.insert(name, make.value()()).value();
    }

  private:
    // Kept beside the hashes because QHash does not preserve the order of insertion.
    QStringList names_;
    QHash<QString, std::function<QImage()>> make_;
    QHash<QString, QImage> drawn_;
    std::mutex mutex_;
};

// The local static is built on the first call, once even if several threads arrive together, and
// lasts until the program ends. That is why WindowPictureNames can return a reference.
TPictures& Pictures() {
    static TPictures pictures;
    return pictures;
}

// --- the window icon and the splash -------------------------------------------------------------

void Quill(QPainter& p, QPointF tip, qreal length, qreal angle) {
    // Works like Pencil: the nib is at the origin, the feather rises towards negative y, and a
    // positive angle leans it to the right.
    p.save();
    p.translate(tip);
    p.rotate(angle);
    QPainterPath vane;
    // The vane starts 0.18 of the length above the tip and leaves that part to the nib; at length
    // 30 this is 5.4 units. Its right side bulges more than its left, so the feather does not look
    // symmetrical.
    vane.moveTo(0, -length * 0.18);
    vane.cubicTo(length * 0.16, -length * 0.45, length * 0.12, -length * 0.85, 0, -length);
    vane.cubicTo(-length * 0.1, -length * 0.8, -length * 0.1, -length * 0.4, 0, -length * 0.18);
    FillOutlined(p, vane, QColor(246, 244, 236), 0.9);
    p.setPen(RoundPen(QColor(170, 160, 140), 0.8));
    p.drawLine(QPointF(0, 0), QPointF(0, -length * 0.92));
    FillOutlined(p, Polygon({{0, 0}, {-1.2, -length * 0.18}, {1.2, -length * 0.18}}),
                 QColor(60, 56, 60), 0.6);
    p.restore();
}

void TitleText(QPainter& p, QPointF centre, qreal height, QStringView text, const QColor& fill) {
    // DrawStrokeText starts from the top left corner, so the centre is moved back by half the
    // text's measured width and half its height.
    const QPointF topLeft(centre.x() - StrokeTextWidth(height, text) / 2, centre.y() - height / 2);
    // The text is stroked three times, from wide to narrow: a translucent shadow set off by (1.5,
    // 2), a dark outline, and the fill. At height 30 the pens are 9, 7.8 and 3.9 wide, which
    // leaves an outline of 1.95 around the fill.
    p.setPen(RoundPen(QColor(40, 28, 20, 200), height * 0.3));
    DrawStrokeText(p, topLeft + QPointF(1.5, 2), height, text);
    p.setPen(RoundPen(QColor(60, 40, 26), height * 0.26));
    DrawStrokeText(p, topLeft, height, text);
    p.setPen(RoundPen(fill, height * 0.13));
    DrawStrokeText(p, topLeft, height, text);
}

} // namespace

QImage WindowPicture(QStringView objectName) {
    return Pictures().Picture(objectName.toString());
}

const QStringList& WindowPictureNames() {
    return Pictures().Names();
}

QImage WindowIcon() {
    // Drawn on the first call and kept in its own static, outside TPictures, so it has no entry
    // among WindowPictureNames.
    static const QImage icon = Draw(48, 48, [](QPainter& p) {
        // A map with a tower standing on it and a quill: the mission editor.
        MapSheet(p, QRectF(2, 12, 42, 32));
        const QColor stone(184, 178, 168);
        const QRectF body(10, 14, 15, 22);
        FillOutlined(p, QRectF(body.left() + 2, body.bottom() - 1, body.width(), 3),
                     QColor(0, 0, 0, 60), 0);
        FillOutlined(p, body, stone, 1.0);
        // The battlements start at x = 9, 15 and 21 and are 5 wide, so they cover 9 to 26 and
        // overhang the wall, 10 to 25, by one unit on each side. They dip half a unit into the
        // wall to hide the joint.
        for (int i = 0; i < 3; ++i)
            FillOutlined(p, QRectF(body.left() - 1 + i * 6, body.top() - 4, 5, 4.5),
                         Shade(stone, 0.08), 1.0);
        p.setPen(RoundPen(QColor(140, 134, 124), 0.8));
        // Courses of stone at y = 19, 24, 29 and 34; the loop stops before the foot of the tower
        // at 36.
        for (qreal y = body.top() + 5; y < body.bottom(); y += 5)
            p.drawLine(QPointF(body.left() + 0.5, y), QPointF(body.right() - 0.5, y));
        QPainterPath door;
        door.moveTo(15.5, 36);
        door.lineTo(15.5, 30);
        // Qt counts angles anticlockwise from the right, so starting at 180 with a sweep of -180
        // goes from the left side over the top to the right. The path first gains a short line
        // from y = 30 to the arc's start at 29.5.
        door.arcTo(QRectF(15.5, 27, 5, 5), 180, -180);
        door.lineTo(20.5, 36);
        door.closeSubpath();
        FillOutlined(p, door, pal::Timber, 0.8);
        p.setPen(RoundPen(QColor(50, 40, 34), 1.4));
        p.drawLine(QPointF(18, 18), QPointF(18, 22));
        p.setPen(RoundPen(pal::Timber, 1.2));
        // The flagpole stands on the middle battlement, whose top is at y = 10.
        p.drawLine(QPointF(18, 10), QPointF(18, 1.5));
        FillOutlined(p, Polygon({{18, 1.5}, {27, 4}, {18, 7}}), QColor(176, 48, 42), 0.8);
        Quill(p, QPointF(31, 45), 30, 24);
    });
    return icon;
}

QImage SplashPicture() {
    // The lambda is called on the spot, so the whole scene is painted once, at the first request.
    // It is painted from back to front, and each step covers what came before.
    static const QImage splash = [] {
        QImage image(450, 360, QImage::Format_ARGB32_Premultiplied);
        QPainter p;
        BeginPaint(p, image);
        // Sky, far hills, near hills, a river.
        QLinearGradient sky(0, 0, 0, 200);
        sky.setColorAt(0, QColor(150, 184, 214));
        sky.setColorAt(1, QColor(232, 226, 204));
        // Fills the whole image, whose pixels are undefined until then. The gradient ends at y =
        // 200, and below that its last colour continues.
        p.fillRect(QRectF(0, 0, 450, 360), sky);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 248, 240, 180));
        p.drawEllipse(QRectF(40, 40, 90, 22));
        p.drawEllipse(QRectF(80, 32, 70, 24));
        p.drawEllipse(QRectF(300, 60, 100, 20));
        p.setBrush(QColor(132, 156, 150));
        p.drawPath(Polygon({{0, 170},
                            {60, 130},
                            {120, 150},
                            {190, 110},
                            {260, 145},
                            {330, 118},
                            {400, 140},
                            {450, 125},
                            {450, 200},
                            {0, 200}}));
        p.setBrush(QColor(118, 156, 92));
        // The near hills hide the flat lower edge of the far ones at y = 200. They end at 330,
        // where the strip for the label begins.
        QPainterPath near;
        near.moveTo(0, 190);
        near.cubicTo(100, 160, 180, 200, 260, 180);
        near.cubicTo(330, 164, 400, 170, 450, 160);
        near.lineTo(450, 330);
        near.lineTo(0, 330);
        near.closeSubpath();
        p.drawPath(near);
        p.setBrush(QColor(104, 146, 186));
        QPainterPath river;
        // One bank runs down and the other comes back up. The river is 18 wide at the top and 50
        // at the bottom, which gives it depth.
        river.moveTo(300, 178);
        river.cubicTo(320, 220, 260, 250, 300, 330);
        river.lineTo(350, 330);
        river.cubicTo(310, 250, 370, 220, 318, 176);
        river.closeSubpath();
        p.drawPath(river);
        // The castle on the hill, the village, the mill and the trees.
        const TImageList& objects = ImageList(TImageListId::MapObjects);
        // `at` is the picture's top left corner, and `scale` shrinks both sides alike: 0.62 turns
        // 100 pixels into 62. HousePicture takes the building's position directly, unlike the tree
        // icons, which need its code.
        auto house = [&](int32_t position, QPointF at, qreal scale) {
            const QImage& picture = objects.Image(HousePicture(position).Picture);
            p.drawImage(QRectF(at.x(), at.y(), picture.width() * scale, picture.height() * scale),
                        picture);
        };
        // The castle comes first because it stands farthest back; trees and houses drawn later may
        // overlap it.
        house(uvbBarracks, QPointF(170, 70), 0.62);
        // Five firs at x = 20 to 124. The remainders vary them without chance: y alternates
        // between 196 and 202, and the sizes run 60, 68, 76, 60, 68.
        for (int i = 0; i < 5; ++i)
            DrawFirTree(p, QPointF(20 + i * 26, 196 + (i % 2) * 6), 60 + (i % 3) * 8,
                        static_cast<uint64_t>(i));
        house(uvbMill, QPointF(28, 150), 0.66);
        house(uvbFarm, QPointF(110, 178), 0.7);
        house(uvbInn, QPointF(200, 200), 0.72);
        house(uvbStorehouse, QPointF(350, 178), 0.62);
        house(uvbFishermansHut, QPointF(366, 238), 0.6);
        DrawLeafTree(p, QPointF(408, 214), 70, 3);
        DrawLeafTree(p, QPointF(110, 304), 58, 5);
        DrawLeafTree(p, QPointF(250, 316), 52, 8);
        // The title, then the strip for the version label.
        TitleText(p, QPointF(225, 34), 30, u"ULVARDAN", QColor(236, 200, 96));
        TitleText(p, QPointF(225, 70), 14, u"MISSION EDITOR", QColor(246, 240, 222));
        QLinearGradient strip(0, 328, 0, 360);
        strip.setColorAt(0, QColor(236, 226, 196));
        strip.setColorAt(1, QColor(222, 208, 170));
        // Comes after the scene so that it covers anything reaching below y = 330 and leaves a
        // plain ground for the label.
        p.fillRect(QRectF(0, 330, 450, 30), strip);
        p.setPen(QPen(QColor(150, 120, 80), 2));
        p.drawLine(QPointF(0, 330), QPointF(450, 330));
        p.setPen(QPen(QColor(90, 70, 50), 2));
        p.setBrush(Qt::NoBrush);
        // The border is 2 wide and centred on its path, so an inset of 1 keeps it entirely inside
        // the 450 x 360 image.
        p.drawRect(QRectF(1, 1, 448, 358));
        p.end();
        return image;
    }();
    return splash;
}

} // namespace ulv
