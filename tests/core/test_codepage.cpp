// The single-byte code pages of mission files and catalogs.

#include "i18n/CodePage.h"

#include <QStringDecoder>
#include <QtTest>

#include <set>

using namespace ulv;

// Checks the conversion between single-byte code pages and UTF-16 in both directions. Data slots
// fill tables of pages, bytes and expected values, and the test slot of the same name runs once
// per row and passes them through DecodeCodePage and EncodeCodePage. Decoding is also held against
// Qt's own converter, and encoding a long text against encoding its characters singly. The lookups
// of a page by name and by language are checked last. The tests share no state, so they can run in
// any order.
Q_DECLARE_METATYPE(ulv::TCodePage)

namespace {

// The value of each byte equals its index, so a decoded text can be checked by position.
QByteArray AllBytes() {
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(static_cast<char>(i));
    return bytes;
}

// Both slots that run over all three pages use this table; only agreesWithSystemConverter fetches
// systemName.
void AddPages() {
    QTest::addColumn<TCodePage>("page");
    QTest::addColumn<QByteArray>("systemName");
    QTest::newRow("1252") << TCodePage::Windows1252 << QByteArray("windows-1252");
    QTest::newRow("1250") << TCodePage::Windows1250 << QByteArray("windows-1250");
    QTest::newRow("1251") << TCodePage::Windows1251 << QByteArray("windows-1251");
}

} // namespace

class TestCodePage : public QObject {
    Q_OBJECT

  private slots:
    void everyByteRoundTrips_data() { AddPages(); }
    void everyByteRoundTrips() {
        QFETCH(TCodePage, page);
        const QByteArray bytes = AllBytes();
        const QString text = DecodeCodePage(bytes, page);
        // One UTF-16 unit per byte, or the index checks below would compare the wrong characters.
        QCOMPARE(text.size(), 256);
        std::set<char16_t> distinct;
        for (const QChar c : text)
            distinct.insert(c.unicode());
        // Two bytes decoding to one character could not both be restored by encoding.
        QCOMPARE(distinct.size(), 256u);
        for (int i = 0; i < 128; ++i)
            QCOMPARE(text[i].unicode(), char16_t(i));
        // Starts false so that the check below proves the encoder set it.
        bool allMapped = false;
        QCOMPARE(EncodeCodePage(text, page, &allMapped), bytes);
        QVERIFY(allMapped);
    }

    // The tables agree with the system's converter wherever it defines a character.
    void agreesWithSystemConverter_data() { AddPages(); }
    void agreesWithSystemConverter() {
        QFETCH(TCodePage, page);
        QFETCH(QByteArray, systemName);
        QStringDecoder decoder(systemName.constData());
        // Skips the current row only; the other pages are still compared.
        if (!decoder.isValid())
            QSKIP("Qt has no converter for this code page here");
        for (int i = 0x80; i < 0x100; ++i) {
            const QByteArray byte(1, static_cast<char>(i));
            const QString system = decoder.decode(byte);
            // The size is tested first because system[0] needs a character. Results below U+00A0
            // are passed over too: a converter that turns 0x81 into the control U+0081 defines no
            // printable character there.
            if (system.size() != 1 || system[0].unicode() < 0xa0 || system[0] == QChar(0xfffd))
                continue;
            QVERIFY2(DecodeCodePage(byte, page) == system, qPrintable(QString::number(i, 16)));
        }
    }

    void knownCharacters_data() {
        QTest::addColumn<TCodePage>("page");
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("unicode");
        QTest::newRow("1252 euro") << TCodePage::Windows1252 << 0x80 << 0x20ac;
        QTest::newRow("1252 Y diaeresis") << TCodePage::Windows1252 << 0x9f << 0x178;
        QTest::newRow("1252 e acute") << TCodePage::Windows1252 << 0xe9 << 0xe9;
        // A byte the page leaves undefined decodes to the control character of the same value,
        // 0x81 to U+0081, and encodes back. This is what lets all 256 bytes round-trip.
        QTest::newRow("1252 undefined 81") << TCodePage::Windows1252 << 0x81 << 0x81;
        QTest::newRow("1252 undefined 9d") << TCodePage::Windows1252 << 0x9d << 0x9d;
        QTest::newRow("1250 L stroke") << TCodePage::Windows1250 << 0xa3 << 0x141;
        QTest::newRow("1250 z acute") << TCodePage::Windows1250 << 0x9f << 0x17a;
        QTest::newRow("1250 S caron") << TCodePage::Windows1250 << 0x8a << 0x160;
        QTest::newRow("1250 undefined 98") << TCodePage::Windows1250 << 0x98 << 0x98;
        QTest::newRow("1251 A") << TCodePage::Windows1251 << 0xc0 << 0x410;
        QTest::newRow("1251 ya") << TCodePage::Windows1251 << 0xff << 0x44f;
        QTest::newRow("1251 euro") << TCodePage::Windows1251 << 0x88 << 0x20ac;
        QTest::newRow("1251 numero") << TCodePage::Windows1251 << 0xb9 << 0x2116;
        QTest::newRow("1251 undefined 98") << TCodePage::Windows1251 << 0x98 << 0x98;
    }
    void knownCharacters() {
        QFETCH(TCodePage, page);
        QFETCH(int, byte);
        QFETCH(int, unicode);
        const QByteArray bytes(1, static_cast<char>(byte));
        QCOMPARE(int(DecodeCodePage(bytes, page)[0].unicode()), unicode);
        // The same row serves the way back, so each pair must hold in both directions.
        QCOMPARE(EncodeCodePage(QString(QChar(unicode)), page), bytes);
    }

    // Long texts with a special character (mapped, unmapped, a surrogate pair) at every position
    // of a run of ASCII encode as their characters do one by one.
    void mixedTextMatchesCharacterByCharacter() {
        const QString specials[] = {QStringLiteral("é"), QStringLiteral("日"), QStringLiteral("😀"),
                                    QString(QChar(0xd800))};
        for (const QString& special : specials) {
            // The special character moves through positions 0 to 39 of 50, so at least ten letters
            // follow it even at the last one.
            for (int at = 0; at < 40; ++at) {
                QString text;
                for (int i = 0; i < 50; ++i)
                    text += i == at ? special : QString(QChar(u'a' + i % 26));
                QByteArray expected;
                bool expectMapped = true;
                for (int i = 0; i < text.size(); ++i) {
                    // A surrogate pair is one character and must be encoded whole: "x😀y" gives
                    // "x?y", with a single question mark. The bound is checked before text[i + 1]
                    // is read, and a lone U+D800 followed by a letter is taken by itself.
                    const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() &&
                                      text[i + 1].isLowSurrogate();
                    bool mapped = true;
                    expected +=
                        EncodeCodePage(text.mid(i, pair ? 2 : 1), TCodePage::Windows1252, &mapped);
                    expectMapped = expectMapped && mapped;
                    // Steps over the low surrogate, which was already encoded with its high half.
                    i += pair ? 1 : 0;
                }
                // Starts as the opposite of the expected result, so an encoder that never writes
                // the flag fails here.
                bool allMapped = !expectMapped;
                QCOMPARE(EncodeCodePage(text, TCodePage::Windows1252, &allMapped), expected);
                QCOMPARE(allMapped, expectMapped);
            }
        }
    }

    void unmappableCharacters_data() {
        QTest::addColumn<TCodePage>("page");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("cjk") << TCodePage::Windows1252 << QString("a日本b") << QByteArray("a??b");
        QTest::newRow("cyrillic in 1252")
            << TCodePage::Windows1252 << QString("Дa") << QByteArray("?a");
        QTest::newRow("e acute in 1251")
            << TCodePage::Windows1251 << QString("é") << QByteArray("?");
        QTest::newRow("surrogate pair")
            << TCodePage::Windows1252 << QString("x😀y") << QByteArray("x?y");
        QTest::newRow("lone surrogate")
            << TCodePage::Windows1250 << QString(QChar(0xd800)) + "z" << QByteArray("?z");
        // In this page byte 0x80 is the euro sign, so U+0080 has no byte, unlike U+0081, which
        // stands for an undefined one.
        QTest::newRow("C1 of a defined byte")
            << TCodePage::Windows1252 << QString(QChar(0x80)) << QByteArray("?");
    }
    void unmappableCharacters() {
        QFETCH(TCodePage, page);
        QFETCH(QString, text);
        // Starts true, so the encoder has to clear it even when other characters of the text are
        // mapped.
        bool allMapped = true;
        QTEST(EncodeCodePage(text, page, &allMapped), "bytes");
        QVERIFY(!allMapped);
    }

    void codePageNames_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("page"); // -1: unknown
        QTest::newRow("CP1252") << QByteArray("CP1252") << int(TCodePage::Windows1252);
        QTest::newRow("windows-1252") << QByteArray("windows-1252") << int(TCodePage::Windows1252);
        QTest::newRow("Windows_1250") << QByteArray("Windows_1250") << int(TCodePage::Windows1250);
        QTest::newRow("cp1251") << QByteArray("cp1251") << int(TCodePage::Windows1251);
        QTest::newRow("utf-8") << QByteArray("utf-8") << -1;
        // A bare number without a "cp" or "windows" prefix is not a name.
        QTest::newRow("1252") << QByteArray("1252") << -1;
        QTest::newRow("empty") << QByteArray() << -1;
    }
    void codePageNames() {
        QFETCH(QByteArray, name);
        QFETCH(int, page);
        const auto found = CodePageFromName(name);
        // An empty result becomes -1, so known and unknown names share one int column.
        QCOMPARE(found ? int(*found) : -1, page);
    }

    void codePageOfLanguage() {
        QCOMPARE(CodePageForLanguage("bs"), TCodePage::Windows1250);
        QCOMPARE(CodePageForLanguage("pl"), TCodePage::Windows1250);
        QCOMPARE(CodePageForLanguage("ru"), TCodePage::Windows1251);
        // Languages without a page of their own, an empty code and an unknown one all get
        // Windows-1252.
        for (const char* code : {"en", "de", "nl", "", "xx"})
            QCOMPARE(CodePageForLanguage(code), TCodePage::Windows1252);
    }
};

QTEST_GUILESS_MAIN(TestCodePage)
#include "test_codepage.moc"
