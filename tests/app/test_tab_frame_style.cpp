// A tab widget whose frame is drawn once per rectangle of the update region looks exactly as one
// drawn by the application's style: whole, and under update regions of several rectangles (as a
// page switch repaints), also where it does not stand at the corner of what it is drawn into.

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

// The tab widget drawn at offset into an image with a margin around it.
QImage Rendered(QTabWidget& tabs, QPoint offset, const QRegion& region) {
    QImage image(tabs.size() + QSize(40, 40), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    tabs.render(&image, offset, region);
    return image;
}

} // namespace

class TestTabFrameStyle : public QObject {
    Q_OBJECT

  private slots:
    void samePixels_data();
    void samePixels();
};

void TestTabFrameStyle::samePixels_data() {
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
}

void TestTabFrameStyle::samePixels() {
    QFETCH(int, position);
    QFETCH(QPoint, offset);
    QFETCH(QRegion, region);
    const QSize size(420, 641);
    const auto plain = Tabs(size, QTabWidget::TabPosition(position));
    const auto pieces = Tabs(size, QTabWidget::TabPosition(position));
    DrawFrameByClipRectangles(*pieces);
    const QImage expected = Rendered(*plain, offset, region);
    const QImage drawn = Rendered(*pieces, offset, region);
    // The frame was drawn at all: its bottom left corner is not the background of the image.
    const QPoint corner = offset + QPoint(0, size.height() - 1);
    QVERIFY(expected.pixel(corner) != QColor(Qt::magenta).rgb());
    QCOMPARE(drawn, expected);
}

QTEST_MAIN(TestTabFrameStyle)
#include "test_tab_frame_style.moc"
