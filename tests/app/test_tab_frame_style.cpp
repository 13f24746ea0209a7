// A tab widget whose frame is drawn in bands looks exactly as one drawn by the application's
// style: whole, and under update regions of several rectangles (as a page switch repaints).

#include "TabFrameStyle.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QRegion>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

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

QImage Rendered(QTabWidget& tabs, const QRegion& region) {
    QImage image(tabs.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    tabs.render(&image, QPoint(), region);
    return image;
}

} // namespace

class TestTabFrameStyle : public QObject {
    Q_OBJECT

  private slots:
    void samePixels_data();
    void samePixels();
    void samePixelsAtEveryHeight();
};

void TestTabFrameStyle::samePixels_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("position");
    QTest::addColumn<QRegion>("region"); // empty: the whole widget
    const QSize tall(420, 641);
    QTest::newRow("whole, tall") << tall << int(QTabWidget::North) << QRegion();
    QTest::newRow("tabs below") << tall << int(QTabWidget::South) << QRegion();
    QTest::newRow("tabs at the side") << tall << int(QTabWidget::West) << QRegion();
    // Rectangles side by side and one across: the clip the frame is drawn under has several
    // rectangles per row.
    QRegion several(QRect(0, 0, 420, 40));
    several += QRect(0, 40, 8, 601);
    several += QRect(200, 60, 30, 500);
    several += QRect(412, 40, 8, 601);
    several += QRect(0, 630, 420, 11);
    QTest::newRow("several rectangles") << tall << int(QTabWidget::North) << several;
    QTest::newRow("a hole") << tall << int(QTabWidget::North)
                            << QRegion(QRect(0, 0, 420, 641)) - QRegion(QRect(30, 90, 300, 400));
}

void TestTabFrameStyle::samePixels() {
    QFETCH(QSize, size);
    QFETCH(int, position);
    QFETCH(QRegion, region);
    const auto plain = Tabs(size, QTabWidget::TabPosition(position));
    const auto banded = Tabs(size, QTabWidget::TabPosition(position));
    DrawFrameInBands(*banded);
    const QImage expected = Rendered(*plain, region);
    const QImage drawn = Rendered(*banded, region);
    // The frame was drawn at all: the image is not the background it was filled with.
    QVERIFY(expected.pixel(0, size.height() - 1) != QColor(Qt::magenta).rgb());
    QCOMPARE(drawn, expected);
}

// The frame's last band is cut anywhere: every height over a few bands.
void TestTabFrameStyle::samePixelsAtEveryHeight() {
    for (int height = 30; height <= 130; ++height) {
        const auto plain = Tabs(QSize(200, height), QTabWidget::North);
        const auto banded = Tabs(QSize(200, height), QTabWidget::North);
        DrawFrameInBands(*banded);
        QVERIFY2(Rendered(*banded, QRegion()) == Rendered(*plain, QRegion()),
                 qPrintable(QString::number(height)));
    }
}

QTEST_MAIN(TestTabFrameStyle)
#include "test_tab_frame_style.moc"
