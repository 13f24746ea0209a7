// The main window's menu bar shows exactly what a plain menu bar shows after each change of a
// menu title (the backing store's pixels, not a fresh rendering), and a title that only turns
// enabled or disabled is painted again on its own, the other titles left as they are.

#include "MenuBar.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPaintEvent>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>

using namespace ulv;

namespace {

// Collects the regions a widget is asked to paint.
class TPaintWatch : public QObject {
  public:
    QRegion Painted;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            Painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// A shown bar with the window's four menus; Edit is the one changed.
void Fill(QMenuBar& bar) {
    for (const char* title : {"&File", "&Edit", "&Options", "&Help"})
        bar.addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
    bar.resize(400, bar.sizeHint().height());
    bar.show();
}

QImage Shown(QMenuBar& bar) {
    QCoreApplication::processEvents();
    return bar.screen()->grabWindow(bar.winId()).toImage();
}

QPixmap Dot(Qt::GlobalColor color) {
    QPixmap pixmap(12, 12);
    pixmap.fill(color);
    return pixmap;
}

} // namespace

class TestMenuBar : public QObject {
    Q_OBJECT
  private slots:
    void titleChanges_data() {
        QTest::addColumn<std::function<void(QAction&)>>("change");
        // Whether the titles after the one changed are painted again.
        QTest::addColumn<bool>("relaid");
        using TChange = std::function<void(QAction&)>;
        QTest::newRow("disabled") << TChange([](QAction& a) { a.setEnabled(false); }) << false;
        QTest::newRow("disabled, enabled") << TChange([](QAction& a) {
            a.setEnabled(false);
            QCoreApplication::processEvents();
            a.setEnabled(true);
        }) << false;
        QTest::newRow("status tip")
            << TChange([](QAction& a) { a.setStatusTip(QStringLiteral("tip")); }) << false;
        QTest::newRow("longer text")
            << TChange([](QAction& a) { a.setText(QStringLiteral("&Editing")); }) << true;
        QTest::newRow("shorter text, disabled") << TChange([](QAction& a) {
            a.setText(QStringLiteral("&Ed"));
            a.setEnabled(false);
        }) << true;
        QTest::newRow("disabled, then longer text") << TChange([](QAction& a) {
            a.setEnabled(false);
            QCoreApplication::processEvents();
            a.setText(QStringLiteral("&Editing"));
        }) << true;
        QTest::newRow("hidden") << TChange([](QAction& a) { a.setVisible(false); }) << true;
        QTest::newRow("hidden, shown, disabled") << TChange([](QAction& a) {
            a.setVisible(false);
            QCoreApplication::processEvents();
            a.setVisible(true);
            QCoreApplication::processEvents();
            a.setEnabled(false);
        }) << true;
        QTest::newRow("icon") << TChange([](QAction& a) { a.setIcon(Dot(Qt::red)); }) << true;
        QTest::newRow("icon, another icon, disabled") << TChange([](QAction& a) {
            a.setIcon(Dot(Qt::red));
            QCoreApplication::processEvents();
            a.setIcon(Dot(Qt::blue));
            a.setEnabled(false);
        }) << true;
        QTest::newRow("bold") << TChange([](QAction& a) {
            QFont font = a.font();
            font.setBold(true);
            font.setPointSize(font.pointSize() + 4);
            a.setFont(font);
        }) << true;
    }

    void titleChanges() {
        QFETCH(std::function<void(QAction&)>, change);
        QFETCH(bool, relaid);
        QMenuBar plain;
        TMenuBar bar;
        Fill(plain);
        Fill(bar);
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QCOMPARE(Shown(bar), Shown(plain));

        TPaintWatch watch;
        bar.installEventFilter(&watch);
        change(*plain.actions()[1]);
        change(*bar.actions()[1]);
        const QImage shown = Shown(bar);
        bar.removeEventFilter(&watch);
        QCOMPARE(shown, Shown(plain));
        QCOMPARE(bar.actionGeometry(bar.actions()[3]), plain.actionGeometry(plain.actions()[3]));
        if (!relaid)
            QVERIFY(watch.Painted.contains(bar.actionGeometry(bar.actions()[1])));
        QCOMPARE(watch.Painted.intersects(bar.actionGeometry(bar.actions()[3])), relaid);
    }
};

QTEST_MAIN(TestMenuBar)
#include "test_menu_bar.moc"
