// The hint panel's pictures: one for every hint, all of one size, opaque, different from one
// another and the same on every render; the build has written them beside the program as the
// files the hint panel reads, and they read back as drawn. A contact sheet of all 24 with their
// hints' headers (hint_pictures.png in the test's working directory) is for a person to look at.

#include "Pictures.h"

#include "art/HintPictures.h"
#include "forms/Hints.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFont>
#include <QPainter>
#include <QtTest>

using namespace ulv;
using namespace Qt::StringLiterals;

class TestHintPictures : public QObject {
    Q_OBJECT

  private slots:
    void everyHintHasAPicture();
    void writtenBesideTheProgram();
    void contactSheet();
};

void TestHintPictures::everyHintHasAPicture() {
    QCOMPARE(HintPictureCount, HintCount);
    QVERIFY(HintPicture(0).isNull());
    QVERIFY(HintPicture(HintCount + 1).isNull());
    QList<QImage> pictures;
    for (int number = 1; number <= HintCount; ++number) {
        const QImage picture = HintPicture(number);
        QCOMPARE(picture.size(), QSize(HintPictureWidth, HintPictureHeight));
        QVERIFY2(picture == HintPicture(number), qPrintable(QString::number(number)));
        // Opaque everywhere: the panel's background never shows through.
        for (int y = 0; y < picture.height(); y += 7)
            for (int x = 0; x < picture.width(); x += 7)
                QCOMPARE(qAlpha(picture.pixel(x, y)), 255);
        // A picture of its own, not a copy of another's with a frame around it.
        for (qsizetype other = 0; other < pictures.size(); ++other)
            QVERIFY2(picture != pictures[other],
                     qPrintable(u"%1 equals %2"_s.arg(number).arg(other + 1)));
        pictures << picture;
    }
}

void TestHintPictures::writtenBesideTheProgram() {
    const QString program = qEnvironmentVariable("ULV_PROGRAM_DIR");
    if (program.isEmpty())
        QSKIP("the program's build folder is not known");
    for (int number = 1; number <= HintCount; ++number) {
        const std::optional<QString> file =
            HintPictureFile(WithTrailingSeparator(program), HintAt(number).Picture);
        QVERIFY2(file, qPrintable(u"no picture file for hint "_s + QString::number(number)));
        QImage read(*file);
        QVERIFY2(!read.isNull(), qPrintable(*file));
        QCOMPARE(read.convertToFormat(QImage::Format_RGB32),
                 HintPicture(number).convertToFormat(QImage::Format_RGB32));
    }
}

void TestHintPictures::contactSheet() {
    ULV_PICTURES_ONLY();
    constexpr int columns = 4;
    constexpr int label = 20;
    constexpr int pad = 8;
    const int rows = (HintCount + columns - 1) / columns;
    QImage sheet(columns * (HintPictureWidth + pad) + pad,
                 rows * (HintPictureHeight + label + pad) + pad,
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(246, 244, 238));
    QPainter p(&sheet);
    QFont font = p.font();
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    for (int number = 1; number <= HintCount; ++number) {
        const int x = pad + (number - 1) % columns * (HintPictureWidth + pad);
        const int y = pad + (number - 1) / columns * (HintPictureHeight + label + pad);
        p.setPen(QColor(40, 40, 40));
        p.drawText(QRect(x, y, HintPictureWidth, label), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::number(number) + u"  "_s + HintAt(number).Header);
        p.drawImage(x, y + label, HintPicture(number));
    }
    p.end();
    QVERIFY(sheet.save(u"hint_pictures.png"_s));
}

QTEST_MAIN(TestHintPictures)
#include "test_hint_pictures.moc"
