// A tab widget whose frame, and a scroll bar whose groove, slider and arrows are drawn piece by
// piece of the update region look exactly as drawn by the application's style: whole, under update
// regions of one tall rectangle and of several rectangles (as a page switch repaints), also
// where they do not stand at the corner of what they are drawn into; the scroll bars in either
// orientation, hovered, pressed and disabled, with other palettes and slider lengths. A frame
// drawn once follows what changes after: its colours, size and tab position; so does a scroll
// area's frame, which also leaves the view's items as they were, and a line edit's frame, focused
// or not, also under a painter that does not draw in whole pixels. A tab
// widget that paints the window's background around its frame itself leaves the window holding
// exactly the pixels it holds when the window paints that background below a plain one.

#include "PiecewiseStyle.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace ulv;

namespace {

// A tab widget of the size with two pages, the second in front.
std::unique_ptr<QTabWidget> Tabs(QSize size, QTabWidget::TabPosition position) {
    auto tabs = std::make_unique<QTabWidget>();
    tabs->setTabPosition(position);
    for (const char* name : {"Map", "Script"}) {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(new QLabel(QString::fromLatin1(name)));
        tabs->addTab(page, QString::fromLatin1(name));
    }
    tabs->setCurrentIndex(1);
    tabs->resize(size);
    // Shown (nowhere on screen), so that the frame and the pages are laid out.
    tabs->setAttribute(Qt::WA_DontShowOnScreen);
    tabs->show();
    QCoreApplication::processEvents();
    return tabs;
}

// The widget drawn at offset into an image with a margin around it.
QImage Rendered(QWidget& widget, QPoint offset, const QRegion& region) {
    QImage image(widget.size() + QSize(40, 40), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    widget.render(&image, offset, region);
    return image;
}

// A scroll bar that shows a part hovered or pressed without a mouse.
class TStateBar : public QScrollBar {
  public:
    using QScrollBar::QScrollBar;
    QStyle::SubControls Active = QStyle::SC_None;
    QStyle::State Extra = QStyle::State_None;

    // Where the bar's style places a part of it.
    QRect Part(QStyle::SubControl part) const {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_ScrollBar, &option, part, this);
    }

  protected:
    void initStyleOption(QStyleOptionSlider* option) const override {
        QScrollBar::initStyleOption(option);
        option->activeSubControls = Active;
        option->state |= Extra;
    }
};

// How a scroll bar is set up for a case.
struct TBarCase {
    Qt::Orientation Orientation = Qt::Vertical;
    QSize Size = QSize(17, 600);
    int Maximum = 1000;
    int PageStep = 50;
    int Value = 300;
    QStyle::SubControls Active = QStyle::SC_None;
    QStyle::State Extra = QStyle::State_None;
    bool Enabled = true;
    QColor Button = QColor(); // invalid: the application's palette
    bool TexturedWindow = false;
    Qt::LayoutDirection Direction = Qt::LeftToRight;
};

// Gives the widget a window brush of a small picture (a brush drawn from the window's corner).
void GiveTexturedWindow(QWidget& widget) {
    QImage texture(8, 8, QImage::Format_RGB32);
    texture.fill(QColor(200, 190, 170));
    texture.setPixelColor(3, 5, QColor(120, 100, 90));
    QPalette palette = widget.palette();
    palette.setBrush(QPalette::Window, QBrush(texture));
    widget.setPalette(palette);
}

std::unique_ptr<TStateBar> Bar(const TBarCase& bar) {
    auto made = std::make_unique<TStateBar>(bar.Orientation);
    made->setRange(0, bar.Maximum);
    made->setPageStep(bar.PageStep);
    made->setValue(bar.Value);
    made->Active = bar.Active;
    made->Extra = bar.Extra;
    made->setEnabled(bar.Enabled);
    made->setLayoutDirection(bar.Direction);
    if (bar.Button.isValid()) {
        QPalette palette = made->palette();
        palette.setColor(QPalette::Button, bar.Button);
        palette.setColor(QPalette::Window, bar.Button.darker(110));
        made->setPalette(palette);
    }
    if (bar.TexturedWindow)
        GiveTexturedWindow(*made);
    made->resize(bar.Size);
    made->setAttribute(Qt::WA_DontShowOnScreen);
    made->show();
    QCoreApplication::processEvents();
    return made;
}

// A line edit with a text, that shows the focus when told to without being focused.
class TStateEdit : public QLineEdit {
  public:
    TStateEdit() : QLineEdit(QStringLiteral("maps/valley.map")) {}
    bool Focused = false;

  protected:
    void initStyleOption(QStyleOptionFrame* option) const override {
        QLineEdit::initStyleOption(option);
        if (Focused)
            option->state |= QStyle::State_HasFocus;
    }
};

std::unique_ptr<TStateEdit> Edit(QSize size) {
    auto edit = std::make_unique<TStateEdit>();
    edit->resize(size);
    edit->setAttribute(Qt::WA_DontShowOnScreen);
    edit->show();
    QCoreApplication::processEvents();
    return edit;
}

} // namespace

Q_DECLARE_METATYPE(TBarCase)

class TestPiecewiseStyle : public QObject {
    Q_OBJECT

  private slots:
    void frameSamePixels_data();
    void frameSamePixels();
    void frameFollowsChanges_data();
    void frameFollowsChanges();
    void panelFrameSamePixels_data();
    void panelFrameSamePixels();
    void lineEditFrameSamePixels_data();
    void lineEditFrameSamePixels();
    void scrollBarSamePixels_data();
    void scrollBarSamePixels();
    void frameOnWindowSamePixels_data();
    void frameOnWindowSamePixels();
    void centralWidgetPlacedAtOnce_data();
    void centralWidgetPlacedAtOnce();
};

void TestPiecewiseStyle::frameSamePixels_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QRegion>("region"); // empty: the whole widget
    // Rectangles side by side and one across: the clip the frame is drawn under has several
    // rectangles per row.
    QRegion several(QRect(0, 0, 420, 40));
    several += QRect(0, 40, 8, 601);
    several += QRect(200, 60, 30, 500);
    several += QRect(412, 40, 8, 601);
    several += QRect(0, 630, 420, 11);
    const QRegion hole = QRegion(QRect(0, 0, 420, 641)) - QRegion(QRect(30, 90, 300, 400));
    const int north = QTabWidget::North;
    QTest::newRow("whole") << north << QPoint() << QRegion();
    QTest::newRow("tabs below") << int(QTabWidget::South) << QPoint() << QRegion();
    QTest::newRow("tabs at the side") << int(QTabWidget::West) << QPoint() << several;
    QTest::newRow("several rectangles") << north << QPoint() << several;
    QTest::newRow("several rectangles, drawn away from the corner")
        << north << QPoint(17, 9) << several;
    QTest::newRow("a hole") << north << QPoint() << hole;
    QTest::newRow("a hole, drawn away from the corner") << north << QPoint(3, 31) << hole;
    QTest::newRow("one tall rectangle") << north << QPoint(5, 2) << QRegion(0, 0, 120, 641);
    QTest::newRow("tabs at the side, one tall rectangle")
        << int(QTabWidget::West) << QPoint() << QRegion(0, 0, 420, 641);
}

void TestPiecewiseStyle::frameSamePixels() {
    QFETCH(int, position);
    QFETCH(QPoint, offset);
    QFETCH(QRegion, region);
    const QSize size(420, 641);
    const auto plain = Tabs(size, QTabWidget::TabPosition(position));
    const auto pieces = Tabs(size, QTabWidget::TabPosition(position));
    DrawFrameInPieces(*pieces);
    const QImage expected = Rendered(*plain, offset, region);
    const QImage drawn = Rendered(*pieces, offset, region);
    // The frame was drawn at all: its bottom left corner is not the background of the image.
    const QPoint corner = offset + QPoint(0, size.height() - 1);
    QVERIFY(expected.pixel(corner) != QColor(Qt::magenta).rgb());
    QCOMPARE(drawn, expected);
}

void TestPiecewiseStyle::frameFollowsChanges_data() {
    // What is done to both tab widgets after each was drawn once.
    QTest::addColumn<std::function<void(QTabWidget&)>>("change");
    using TChange = std::function<void(QTabWidget&)>;
    const auto colours = [](QColor window, QColor button) {
        return TChange([=](QTabWidget& tabs) {
            QPalette palette = tabs.palette();
            palette.setColor(QPalette::Window, window);
            palette.setColor(QPalette::Button, button);
            tabs.setPalette(palette);
        });
    };
    const auto position = [](QTabWidget::TabPosition to) {
        return TChange([=](QTabWidget& tabs) { tabs.setTabPosition(to); });
    };
    QTest::newRow("other colours") << colours(QColor(40, 60, 80), QColor(90, 70, 50));
    QTest::newRow("see-through colours")
        << colours(QColor(120, 200, 120, 128), QColor(200, 120, 120, 128));
    QTest::newRow("resized") << TChange([](QTabWidget& tabs) { tabs.resize(333, 517); });
    QTest::newRow("tabs moved below") << position(QTabWidget::South);
    QTest::newRow("tabs moved to the side") << position(QTabWidget::East);
    QTest::newRow("disabled, with colours of its own") << TChange([](QTabWidget& tabs) {
        QPalette palette = tabs.palette();
        palette.setColor(QPalette::Disabled, QPalette::Window, QColor(70, 20, 20));
        palette.setColor(QPalette::Disabled, QPalette::Button, QColor(20, 90, 20));
        tabs.setPalette(palette);
        tabs.setEnabled(false);
    });
    QTest::newRow("textured window") << TChange([](QTabWidget& tabs) { GiveTexturedWindow(tabs); });
}

void TestPiecewiseStyle::frameFollowsChanges() {
    QFETCH(std::function<void(QTabWidget&)>, change);
    const QSize size(420, 641);
    const auto plain = Tabs(size, QTabWidget::North);
    const auto pieces = Tabs(size, QTabWidget::North);
    DrawFrameInPieces(*pieces);
    const QRegion hole = QRegion(QRect(0, 0, 460, 660)) - QRegion(QRect(30, 90, 300, 400));
    QCOMPARE(Rendered(*pieces, QPoint(), hole), Rendered(*plain, QPoint(), hole));
    for (QTabWidget* tabs : {plain.get(), pieces.get()}) {
        change(*tabs);
        QCoreApplication::processEvents();
    }
    const QImage expected = Rendered(*plain, QPoint(7, 3), hole);
    QVERIFY(expected.pixel(QPoint(7, 3 + plain->height() - 1)) != QColor(Qt::magenta).rgb());
    QCOMPARE(Rendered(*pieces, QPoint(7, 3), hole), expected);
}

// A tree view of a few rows, the second current, of the size.
std::unique_ptr<QTreeView> View(QSize size) {
    auto view = std::make_unique<QTreeView>();
    auto* model = new QStandardItemModel(view.get());
    for (int row = 0; row < 5; ++row)
        model->appendRow(new QStandardItem(QStringLiteral("Row %1").arg(row)));
    view->setModel(model);
    view->setCurrentIndex(model->index(1, 0));
    view->resize(size);
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->show();
    QCoreApplication::processEvents();
    return view;
}

void TestPiecewiseStyle::panelFrameSamePixels_data() {
    // What is done to both views before they are drawn, and again after a first drawing.
    QTest::addColumn<std::function<void(QTreeView&)>>("before");
    QTest::addColumn<std::function<void(QTreeView&)>>("after");
    QTest::addColumn<QPoint>("offset");
    // Of the view's rectangle: all of it but its viewport (which paints itself, all of it)
    // or more.
    QTest::addColumn<bool>("ring");
    using TChange = std::function<void(QTreeView&)>;
    const TChange nothing = [](QTreeView&) {};
    const auto colours = [](QColor window, QColor base) {
        return TChange([=](QTreeView& view) {
            QPalette palette = view.palette();
            palette.setColor(QPalette::Window, window);
            palette.setColor(QPalette::Base, base);
            view.setPalette(palette);
        });
    };
    const TChange textured = [](QTreeView& view) { GiveTexturedWindow(view); };
    const TChange resized = [](QTreeView& view) { view.resize(250, 170); };
    const TChange disabled = [](QTreeView& view) {
        QPalette palette = view.palette();
        palette.setColor(QPalette::Disabled, QPalette::Window, QColor(20, 90, 20));
        view.setPalette(palette);
        view.setEnabled(false);
    };
    const TChange dark = colours(QColor(40, 60, 80), QColor(10, 20, 30));
    QTest::newRow("whole") << nothing << nothing << QPoint() << false;
    QTest::newRow("around its viewport") << nothing << nothing << QPoint(5, 9) << true;
    QTest::newRow("other colours") << dark << nothing << QPoint() << true;
    QTest::newRow("see-through window")
        << colours(QColor(120, 200, 120, 128), Qt::white) << nothing << QPoint(3, 3) << true;
    QTest::newRow("textured window") << textured << nothing << QPoint() << true;
    QTest::newRow("colours changed after") << nothing << dark << QPoint() << true;
    QTest::newRow("textured after") << nothing << textured << QPoint(1, 2) << false;
    QTest::newRow("resized after") << nothing << resized << QPoint() << true;
    QTest::newRow("disabled after, with colours of its own")
        << nothing << disabled << QPoint() << true;
}

void TestPiecewiseStyle::panelFrameSamePixels() {
    QFETCH(std::function<void(QTreeView&)>, before);
    QFETCH(std::function<void(QTreeView&)>, after);
    QFETCH(QPoint, offset);
    QFETCH(bool, ring);
    const auto plain = View(QSize(300, 400));
    const auto pieces = View(QSize(300, 400));
    DrawFrameInPieces(*pieces);
    const auto region = [&](QTreeView& view) {
        return ring ? QRegion(view.rect()) - view.viewport()->geometry() : QRegion();
    };
    for (auto* view : {plain.get(), pieces.get()}) {
        before(*view);
        QCoreApplication::processEvents();
    }
    QCOMPARE(Rendered(*pieces, offset, region(*pieces)), Rendered(*plain, offset, region(*plain)));
    for (auto* view : {plain.get(), pieces.get()}) {
        after(*view);
        QCoreApplication::processEvents();
    }
    const QImage expected = Rendered(*plain, offset, region(*plain));
    // The frame was drawn at all: its bottom left corner is not the background of the image.
    QVERIFY(expected.pixel(offset + QPoint(0, plain->height() - 1)) != QColor(Qt::magenta).rgb());
    QCOMPARE(Rendered(*pieces, offset, region(*pieces)), expected);
}

void TestPiecewiseStyle::lineEditFrameSamePixels_data() {
    // What is done to both line edits before they are drawn, and again after a first drawing.
    QTest::addColumn<std::function<void(TStateEdit&)>>("before");
    QTest::addColumn<std::function<void(TStateEdit&)>>("after");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QRegion>("region"); // empty: the whole line edit
    QTest::addColumn<qreal>("scale");    // of the painter it is drawn with
    using TChange = std::function<void(TStateEdit&)>;
    const TChange nothing = [](TStateEdit&) {};
    const TChange focused = [](TStateEdit& edit) { edit.Focused = true; };
    const TChange unfocused = [](TStateEdit& edit) { edit.Focused = false; };
    const auto colours = [](QColor window, QColor highlight, QColor base) {
        return TChange([=](TStateEdit& edit) {
            QPalette palette = edit.palette();
            palette.setColor(QPalette::Window, window);
            palette.setColor(QPalette::Highlight, highlight);
            palette.setColor(QPalette::Base, base);
            edit.setPalette(palette);
        });
    };
    const TChange textured = [](TStateEdit& edit) { GiveTexturedWindow(edit); };
    const auto resized = [](QSize size) {
        return TChange([=](TStateEdit& edit) { edit.resize(size); });
    };
    const TChange disabled = [](TStateEdit& edit) {
        QPalette palette = edit.palette();
        palette.setColor(QPalette::Disabled, QPalette::Window, QColor(20, 90, 20));
        edit.setPalette(palette);
        edit.setEnabled(false);
    };
    const TChange dark = colours(QColor(40, 60, 80), QColor(200, 220, 90), QColor(10, 20, 30));
    // Rectangles that cut through the corners and the lines between them.
    const QRegion several = QRegion(0, 0, 150, 11) + QRegion(2, 11, 300, 3) +
                            QRegion(151, 0, 80, 9) + QRegion(260, 14, 200, 20);
    QTest::newRow("whole") << nothing << nothing << QPoint() << QRegion() << 1.0;
    QTest::newRow("drawn away from the corner")
        << nothing << nothing << QPoint(7, 5) << QRegion() << 1.0;
    QTest::newRow("several rectangles") << focused << nothing << QPoint(3, 1) << several << 1.0;
    QTest::newRow("drawn scaled") << nothing << focused << QPoint() << QRegion() << 1.5;
    QTest::newRow("focused") << focused << nothing << QPoint() << QRegion() << 1.0;
    QTest::newRow("focus taken after") << nothing << focused << QPoint(1, 1) << QRegion() << 1.0;
    QTest::newRow("focus lost after") << focused << unfocused << QPoint() << QRegion() << 1.0;
    QTest::newRow("other colours") << dark << focused << QPoint() << QRegion() << 1.0;
    QTest::newRow("see-through colours")
        << colours(QColor(120, 200, 120, 128), QColor(0, 0, 200, 90), QColor(255, 255, 255, 60))
        << focused << QPoint(2, 2) << QRegion() << 1.0;
    QTest::newRow("colours changed after") << focused << dark << QPoint() << QRegion() << 1.0;
    QTest::newRow("textured window") << textured << nothing << QPoint() << QRegion() << 1.0;
    QTest::newRow("resized after")
        << nothing << resized(QSize(57, 31)) << QPoint() << QRegion() << 1.0;
    QTest::newRow("as small as its corners")
        << resized(QSize(16, 16)) << focused << QPoint() << QRegion() << 1.0;
    QTest::newRow("smaller than its corners")
        << resized(QSize(15, 40)) << nothing << QPoint() << QRegion() << 1.0;
    QTest::newRow("disabled after, with colours of its own")
        << nothing << disabled << QPoint() << QRegion() << 1.0;
}

void TestPiecewiseStyle::lineEditFrameSamePixels() {
    QFETCH(std::function<void(TStateEdit&)>, before);
    QFETCH(std::function<void(TStateEdit&)>, after);
    QFETCH(QPoint, offset);
    QFETCH(QRegion, region);
    QFETCH(qreal, scale);
    const auto plain = Edit(QSize(464, 22));
    const auto pieces = Edit(QSize(464, 22));
    DrawFrameInPieces(*pieces);
    const auto rendered = [&](QWidget& edit) {
        QImage image((edit.size() + QSize(20, 20)) * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        painter.scale(scale, scale);
        edit.render(&painter, offset, region);
        painter.end();
        return image;
    };
    for (auto* edit : {plain.get(), pieces.get()}) {
        before(*edit);
        QCoreApplication::processEvents();
    }
    QCOMPARE(rendered(*pieces), rendered(*plain));
    for (auto* edit : {plain.get(), pieces.get()}) {
        after(*edit);
        QCoreApplication::processEvents();
    }
    const QImage expected = rendered(*plain);
    // The frame was drawn at all: its top line is not the background of the image.
    QVERIFY(expected.pixel((offset + QPoint(plain->width() / 4, 0)) * scale) !=
            QColor(Qt::magenta).rgb());
    QCOMPARE(rendered(*pieces), expected);
}

void TestPiecewiseStyle::scrollBarSamePixels_data() {
    QTest::addColumn<TBarCase>("bar");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QRegion>("region"); // empty: the whole bar
    const QSize tall(17, 600);
    const QSize wide(600, 17);
    // Rectangles above one another and side by side: the bands cross rectangles' edges.
    QRegion several(QRect(0, 0, 17, 70));
    several += QRect(0, 70, 5, 300);
    several += QRect(9, 70, 8, 300);
    several += QRect(0, 370, 17, 230);
    const QRegion across = QRegion(0, 0, 17, 150) + QRect(0, 400, 17, 200);
    const QRegion wideParts = QRegion(0, 0, 200, 17) + QRect(250, 3, 350, 10);
    const auto vertical = [&](TBarCase bar) {
        bar.Size = tall;
        return bar;
    };
    const auto horizontal = [&](TBarCase bar) {
        bar.Orientation = Qt::Horizontal;
        bar.Size = wide;
        return bar;
    };
    using S = QStyle;
    QTest::newRow("whole") << vertical({}) << QPoint() << QRegion();
    QTest::newRow("drawn away from the corner") << vertical({}) << QPoint(13, 7) << QRegion();
    QTest::newRow("several rectangles") << vertical({}) << QPoint(3, 21) << several;
    QTest::newRow("rectangles apart") << vertical({}) << QPoint() << across;
    QTest::newRow("a band's height")
        << TBarCase{.Size = QSize(17, 64)} << QPoint(1, 1) << QRegion();
    QTest::newRow("a few rows more than a band")
        << TBarCase{.Size = QSize(15, 131)} << QPoint(0, 5) << QRegion();
    QTest::newRow("wide and short") << TBarCase{.Size = QSize(40, 90)} << QPoint() << QRegion();
    // Rectangles that meet where the slider begins and ends (of other widths, so that the region
    // keeps them apart): Fusion's slider outline lies a row beyond its rectangle.
    const QRect slider = Bar(vertical({}))->Part(QStyle::SC_ScrollBarSlider);
    const QRegion atSlider = QRegion(0, 0, 17, slider.top()) +
                             QRect(0, slider.top(), 16, slider.height()) +
                             QRect(0, slider.bottom() + 1, 17, 599 - slider.bottom());
    QTest::newRow("rectangles meeting at the slider's edges")
        << vertical({}) << QPoint() << atSlider;
    QTest::newRow("slider at the start") << vertical({.Value = 0}) << QPoint() << several;
    QTest::newRow("slider at the end") << vertical({.Value = 1000}) << QPoint() << several;
    QTest::newRow("long slider") << vertical({.Maximum = 100, .PageStep = 400, .Value = 40})
                                 << QPoint() << several;
    QTest::newRow("slider hovered")
        << vertical({.Active = S::SC_ScrollBarSlider, .Extra = S::State_MouseOver}) << QPoint(2, 2)
        << several;
    QTest::newRow("slider pressed")
        << vertical({.Active = S::SC_ScrollBarSlider, .Extra = S::State_Sunken}) << QPoint(2, 2)
        << several;
    QTest::newRow("arrow up hovered")
        << vertical({.Active = S::SC_ScrollBarSubLine, .Extra = S::State_MouseOver}) << QPoint()
        << QRegion();
    QTest::newRow("arrow down pressed")
        << vertical({.Active = S::SC_ScrollBarAddLine, .Extra = S::State_Sunken}) << QPoint()
        << several;
    QTest::newRow("page pressed") << vertical({.Active = S::SC_ScrollBarAddPage,
                                               .Extra = S::State_Sunken})
                                  << QPoint() << several;
    QTest::newRow("disabled") << vertical({.Enabled = false}) << QPoint() << several;
    QTest::newRow("dark buttons") << vertical({.Button = QColor(40, 44, 52)}) << QPoint() << across;
    QTest::newRow("light buttons")
        << vertical({.Button = QColor(250, 240, 230)}) << QPoint(4, 0) << several;
    QTest::newRow("coloured buttons, hovered") << vertical({.Active = S::SC_ScrollBarSlider,
                                                            .Extra = S::State_MouseOver,
                                                            .Button = QColor(90, 160, 60)})
                                               << QPoint() << QRegion();
    QTest::newRow("textured window") << vertical({.TexturedWindow = true}) << QPoint() << several;
    QTest::newRow("horizontal") << horizontal({}) << QPoint() << QRegion();
    QTest::newRow("horizontal, parts") << horizontal({}) << QPoint(7, 3) << wideParts;
    QTest::newRow("horizontal, right to left, arrow hovered")
        << horizontal({.Active = S::SC_ScrollBarSubLine,
                       .Extra = S::State_MouseOver,
                       .Direction = Qt::RightToLeft})
        << QPoint() << wideParts;
    QTest::newRow("horizontal, disabled")
        << horizontal({.Enabled = false}) << QPoint() << QRegion();
}

void TestPiecewiseStyle::scrollBarSamePixels() {
    QFETCH(TBarCase, bar);
    QFETCH(QPoint, offset);
    QFETCH(QRegion, region);
    const auto plain = Bar(bar);
    const auto bands = Bar(bar);
    DrawScrollBarInPieces(*bands);
    const QImage expected = Rendered(*plain, offset, region);
    const QImage drawn = Rendered(*bands, offset, region);
    // The bar was drawn at all: its last pixel is not the background of the image.
    const QPoint corner = offset + QPoint(bar.Size.width() - 1, bar.Size.height() - 1);
    if (region.isEmpty() || region.contains(corner - offset))
        QVERIFY(expected.pixel(corner) != QColor(Qt::magenta).rgb());
    QCOMPARE(drawn, expected);
}

// A window as the main window stands: a panel with a row of buttons above a tab widget.
struct TFramedWindow {
    QWidget Window;
    QTabWidget* Tabs = nullptr;
    QWidget* Cover = nullptr;
};

std::unique_ptr<TFramedWindow> FramedWindow(QTabWidget::TabPosition position, QSize size,
                                            const QPalette& palette, bool onWindow) {
    auto framed = std::make_unique<TFramedWindow>();
    framed->Window.setPalette(palette);
    auto* layout = new QVBoxLayout(&framed->Window);
    auto* panel = new QWidget;
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(new QPushButton(QStringLiteral("New")), 0, Qt::AlignLeft);
    framed->Tabs = new QTabWidget;
    framed->Tabs->setTabPosition(position);
    for (const char* name : {"Map", "Script"}) {
        auto* page = new QWidget;
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->addWidget(new QLabel(QString::fromLatin1(name)));
        framed->Tabs->addTab(page, QString::fromLatin1(name));
    }
    panelLayout->addWidget(framed->Tabs, 1);
    layout->addWidget(panel);
    if (onWindow)
        DrawFrameOnWindow(*framed->Tabs);
    else
        DrawFrameInPieces(*framed->Tabs);
    // An opaque widget over everything, taken away before the pixels are compared: all that it
    // covered is painted again, and what is not shows its colour.
    framed->Cover = new QWidget(&framed->Window);
    framed->Cover->setAutoFillBackground(true);
    QPalette red;
    red.setColor(QPalette::Window, Qt::red);
    framed->Cover->setPalette(red);
    framed->Window.resize(size);
    framed->Window.show();
    framed->Cover->setGeometry(framed->Window.rect());
    framed->Cover->raise();
    return framed;
}

// The window's pixels as the window holds them (not drawn anew).
QImage Shown(QWidget& window) {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    return window.screen()->grabWindow(window.winId()).toImage();
}

void TestPiecewiseStyle::frameOnWindowSamePixels_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPalette>("palette");
    // What is done after the cover is gone, to both windows.
    QTest::addColumn<std::function<void(TFramedWindow&)>>("then");
    using TThen = std::function<void(TFramedWindow&)>;
    const TThen nothing = [](TFramedWindow&) {};
    const TThen switched = [](TFramedWindow& framed) {
        Shown(framed.Window);
        framed.Tabs->setCurrentIndex(1);
    };
    const TThen resized = [](TFramedWindow& framed) {
        Shown(framed.Window);
        framed.Window.resize(framed.Window.size() + QSize(31, 17));
    };
    const TThen coveredAgain = [](TFramedWindow& framed) {
        Shown(framed.Window);
        framed.Cover->setGeometry(40, 50, 200, 300);
        framed.Cover->show();
        Shown(framed.Window);
        framed.Cover->hide();
    };
    const QPalette standard = QApplication::palette();
    QPalette dark = standard;
    dark.setColor(QPalette::Window, QColor(40, 60, 80));
    dark.setColor(QPalette::Button, QColor(90, 70, 50));
    QPalette seeThrough = standard;
    seeThrough.setColor(QPalette::Window, QColor(120, 200, 120, 128));
    seeThrough.setColor(QPalette::Button, QColor(200, 120, 120, 128));
    const int north = QTabWidget::North;
    const QSize size(500, 400);
    QTest::newRow("uncovered") << north << size << standard << nothing;
    QTest::newRow("page switched") << north << size << standard << switched;
    QTest::newRow("resized") << north << size << standard << resized;
    QTest::newRow("partly covered again") << north << size << standard << coveredAgain;
    QTest::newRow("tabs below") << int(QTabWidget::South) << size << standard << switched;
    QTest::newRow("tabs at the side") << int(QTabWidget::West) << size << standard << resized;
    QTest::newRow("tabs on the right")
        << int(QTabWidget::East) << QSize(300, 700) << standard << nothing;
    const TThen recoloured = [dark](TFramedWindow& framed) {
        Shown(framed.Window);
        framed.Window.setPalette(dark);
    };
    QTest::newRow("other colours") << north << size << dark << switched;
    QTest::newRow("colours changed") << north << size << standard << recoloured;
    QTest::newRow("see-through colours") << north << size << seeThrough << switched;
    QTest::newRow("small") << north << QSize(120, 90) << dark << coveredAgain;
}

void TestPiecewiseStyle::frameOnWindowSamePixels() {
    QFETCH(int, position);
    QFETCH(QSize, size);
    QFETCH(QPalette, palette);
    QFETCH(std::function<void(TFramedWindow&)>, then);
    const auto tabPosition = QTabWidget::TabPosition(position);
    const auto plain = FramedWindow(tabPosition, size, palette, false);
    const auto onWindow = FramedWindow(tabPosition, size, palette, true);
    QVERIFY(QTest::qWaitForWindowExposed(&plain->Window));
    QVERIFY(QTest::qWaitForWindowExposed(&onWindow->Window));
    Shown(plain->Window);
    Shown(onWindow->Window);
    for (TFramedWindow* framed : {plain.get(), onWindow.get()}) {
        framed->Cover->hide();
        then(*framed);
    }
    const QImage expected = Shown(plain->Window);
    QVERIFY(!expected.isNull());
    QVERIFY(expected.pixel(expected.rect().center()) != QColor(Qt::red).rgb());
    QCOMPARE(Shown(onWindow->Window), expected);
}

// A main window as the editor's: a menu bar, a central widget with a tab widget in its layout, a
// status bar.
struct TMainWindow {
    QMainWindow Window;
    QWidget* Central = nullptr;
    QTabWidget* Tabs = nullptr;
};

std::unique_ptr<TMainWindow> MainWindow(bool atOnce) {
    auto made = std::make_unique<TMainWindow>();
    made->Window.menuBar()->addMenu(QStringLiteral("File"));
    made->Central = new QWidget;
    auto* layout = new QVBoxLayout(made->Central);
    layout->addWidget(new QPushButton(QStringLiteral("New")), 0, Qt::AlignLeft);
    made->Tabs = new QTabWidget;
    for (const char* name : {"Map", "Script"})
        made->Tabs->addTab(new QLabel(QString::fromLatin1(name)), QString::fromLatin1(name));
    made->Tabs->setCurrentIndex(1);
    layout->addWidget(made->Tabs, 1);
    made->Window.setCentralWidget(made->Central);
    if (atOnce)
        PlaceAtOnce(*made->Central);
    made->Window.statusBar()->showMessage(QStringLiteral("Ready"));
    made->Window.resize(500, 400);
    made->Window.show();
    return made;
}

void TestPiecewiseStyle::centralWidgetPlacedAtOnce_data() {
    // What is done to both windows after they were shown.
    QTest::addColumn<std::function<void(TMainWindow&)>>("change");
    using TChange = std::function<void(TMainWindow&)>;
    QTest::newRow("a button's text changed") << TChange([](TMainWindow& w) {
        w.Central->findChild<QPushButton*>()->setText(QStringLiteral("A longer caption"));
    });
    QTest::newRow("resized") << TChange([](TMainWindow& w) { w.Window.resize(640, 333); });
    QTest::newRow("status bar hidden")
        << TChange([](TMainWindow& w) { w.Window.statusBar()->hide(); });
    QTest::newRow("menu bar grown") << TChange([](TMainWindow& w) {
        for (int i = 0; i < 30; ++i)
            w.Window.menuBar()->addMenu(QStringLiteral("Menu %1").arg(i));
    });
    QTest::newRow("tab widget made taller than the window")
        << TChange([](TMainWindow& w) { w.Tabs->setMinimumHeight(420); });
}

void TestPiecewiseStyle::centralWidgetPlacedAtOnce() {
    QFETCH(std::function<void(TMainWindow&)>, change);
    const auto animated = MainWindow(false);
    const auto atOnce = MainWindow(true);
    QVERIFY(QTest::qWaitForWindowExposed(&animated->Window));
    QVERIFY(QTest::qWaitForWindowExposed(&atOnce->Window));
    QCoreApplication::processEvents();
    for (TMainWindow* w : {animated.get(), atOnce.get()}) {
        change(*w);
        // Laid out, but the deletions the animations asked for not yet done.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    QVERIFY(!animated->Central->findChildren<QPropertyAnimation*>().isEmpty());
    QVERIFY(atOnce->Central->findChildren<QPropertyAnimation*>().isEmpty());
    // Once the windows have taken their new sizes (a window that grows may take it a little
    // later without the animation), the central widgets stand at the same place.
    QTRY_COMPARE(atOnce->Window.geometry(), animated->Window.geometry());
    QTRY_COMPARE(atOnce->Central->geometry(), animated->Central->geometry());
    QCOMPARE(atOnce->Central->isVisible(), animated->Central->isVisible());
    // The tab widget's style is its own.
    QCOMPARE(atOnce->Tabs->style(), QApplication::style());
}

QTEST_MAIN(TestPiecewiseStyle)
#include "test_piecewise_style.moc"
