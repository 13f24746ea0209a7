// Translation catalogs: the .mo reader, applying a catalog to the registered
// texts and the command table, and where catalogs are looked up.

#include "MoWriter.h"

#include "i18n/Catalog.h"
#include "i18n/Language.h"
#include "i18n/Strings.h"
#include "vocabulary/DialogText.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdint>

using namespace ulv;
using namespace ulv::test;

// Builds .mo catalogs in memory, feeds them to the reader whole or damaged, and checks which texts
// come out translated. Data runs from a list of entries through BuildMo to bytes, then either
// straight into TCatalog::FromBytes or through a temporary file into LoadCatalog or
// DialogText.SetLanguage. The damage tests patch single words or table entries of a good
// little-endian catalog, so they depend on the fixed positions in the .mo header. The registered
// texts, the DialogText tables and the current directory belong to the whole process, so they are
// put back around each test.
Q_DECLARE_METATYPE(ulv::test::TMoByteOrder)

namespace {

// A small German catalog: some registered texts, some fixed texts that must not
// be translated, and a text nobody registered.
const QList<QPair<QString, QString>>& GermanTexts() {
    // Built on the first call and kept, so the returned reference stays valid and the expected
    // sizes can be taken from the same list that made the catalog.
    static const QList<QPair<QString, QString>> texts = {
        {"Road", "Straße"},
        {"Storehouse", "Lagerhaus"},
        {"Fish", "Fisch"},
        {"Red", "Rot"},
        {"important buildings", "wichtige Gebäude"},
        {"Null", "Nichts"},
        {"NULL", "NICHTS"},
        {"This is a null type. You shouldn't be seeing this!", "Unsichtbar"},
        {"important economic buildings", "wichtige Wirtschaftsgebäude"},
        {"all schools", "alle Schulen"},
        {"military buildings", "Militärgebäude"},
        {"A text that nobody registered", "Niemand"},
    };
    return texts;
}

// Puts the header entry in front of the 12 texts, so the file holds 13 entries while a loaded
// catalog reports 12. The texts are encoded as UTF-8 to agree with the charset the header names.
QByteArray GermanCatalog(TMoByteOrder order = TMoByteOrder::Little) {
    QList<TMoEntry> entries = {MoHeader("UTF-8")};
    for (const auto& [english, german] : GermanTexts())
        entries.append({english.toUtf8(), german.toUtf8()});
    return BuildMo(entries, order);
}

// Writes the low byte first: 0x00020000 becomes the bytes 00 00 02 00. The four bytes from `at`
// must already exist in the data. It fits only catalogs built in little-endian order.
void PutWordLE(QByteArray& data, int at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        data[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// Reads from the highest byte down, shifting the earlier ones up. The cast to unsigned char
// matters where char is signed: a byte 0xff would otherwise widen to -1 and set all the higher
// bits of the result.
std::uint32_t WordLE(const QByteArray& data, int at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(data[at + i]);
    return value;
}

// The table entry (length and offset) of entry `index` in the table at `table`.
QByteArray TableEntry(const QByteArray& data, int table, int index) {
    // An entry is two 32-bit words, so entry 1 of a table at offset 28 is the bytes 36 to 43.
    // Copying all eight makes another entry point at the very same string.
    return data.mid(table + 8 * index, 8);
}

// Changes only where the entry points; the string bytes stay as they are. A test can so give an
// entry a range that begins inside another string.
void PutTableEntry(QByteArray& data, int table, int index, std::uint32_t length,
                   std::uint32_t offset) {
    PutWordLE(data, table + 8 * index, length);
    PutWordLE(data, table + 8 * index + 4, offset);
}

// SharedLongStringEntries entries after the header; the first one's original and
// translation are LongStringLength bytes longer than the others, for tests that make
// the tables point into them.
constexpr int SharedLongStringEntries = 64;
constexpr int LongStringLength = 4096;

// Makes a valid catalog of 65 entries, the header included. The long original is 8 + 4096 = 4104
// bytes and the long translation 9 + 4096 = 4105, which the overlap tests use as their target.
QByteArray CatalogWithLongStrings() {
    QList<TMoEntry> entries = {MoHeader("UTF-8")};
    const QByteArray tail(LongStringLength, 'x');
    for (int i = 0; i < SharedLongStringEntries; ++i) {
        // Three digits with leading zeros make the sorted order the same as the numeric one, so
        // text i is table entry i + 1 and the long one is entry 1. Without the zeros, "Text 10"
        // would sort before "Text 2".
        const QByteArray number = QByteArray::number(i).rightJustified(3, '0');
        entries.append({"Text " + number + (i == 0 ? tail : QByteArray()),
                        "Tekst " + number + (i == 0 ? tail : QByteArray())});
    }
    return BuildMo(entries);
}

// Compares every registered text with its English wording, so after a failed load it also shows
// that no part of the catalog was applied.
bool AllEnglish() {
    for (int i = 0; i < RsCount; ++i) {
        if (Rs(TRs(i)) != RsEnglish(TRs(i)))
            return false;
    }
    return true;
}

} // namespace

// Each test starts from English texts and may change the current directory freely. Tests with a
// matching _data function run once for each row, with init and cleanup around every row.
class TestCatalog : public QObject {
    Q_OBJECT

    QString OriginalDir;

  private slots:
    // Remembered once, before a test moves into a temporary folder, so that cleanup has a place to
    // go back to.
    void initTestCase() { OriginalDir = QDir::currentPath(); }

    // The texts are restored before the tables are loaded, so that the tables are filled with
    // English wording and not with what an earlier test applied.
    void init() {
        RestoreEnglishTexts();
        DialogText.LoadTexts();
    }

    // Qt Test calls this even when a check fails and leaves the test early, so a failure half way
    // does not hand its translations or its folder on to the next test.
    void cleanup() {
        QDir::setCurrent(OriginalDir);
        RestoreEnglishTexts();
        DialogText.LoadTexts();
    }

    void translatesExactlyWhatItHolds_data() {
        // A column type has to be known to Qt's meta-type system, which is why the byte order enum
        // is declared as a metatype above.
        QTest::addColumn<TMoByteOrder>("order");
        QTest::newRow("little endian") << TMoByteOrder::Little;
        QTest::newRow("big endian") << TMoByteOrder::Big;
    }
    void translatesExactlyWhatItHolds() {
        QFETCH(TMoByteOrder, order);
        const auto catalog = TCatalog::FromBytes(GermanCatalog(order));
        QVERIFY(catalog);
        // The header entry is not counted as a text, and its empty msgid cannot be looked up
        // either, as the check on the empty string below shows.
        QCOMPARE(catalog->Size(), GermanTexts().size());
        QCOMPARE(catalog->Lookup("Road"), std::optional<QString>("Straße"));
        QVERIFY(!catalog->Lookup("Wine Field"));
        QVERIFY(!catalog->Lookup(""));

        QVERIFY(ApplyCatalog(*catalog) > 0);
        QHash<QString, QString> german;
        for (const auto& [english, translation] : GermanTexts())
            german.insert(english, translation);
        // Goes through all registered texts, not just the translated ones: a text the catalog
        // lacks must equal its own English wording, which is the default given to value(). The key
        // is printed on failure to name the text.
        for (int i = 0; i < RsCount; ++i) {
            const QString english = RsEnglish(TRs(i));
            QVERIFY2(Rs(TRs(i)) == german.value(english, english), qPrintable(RsKey(TRs(i))));
        }
    }

    // The command table and the lists take the translations through SetLanguage,
    // which finds lang/ulvedit.<code>.mo below the current directory.
    void setLanguageFillsTablesFromCatalog() {
        // The catalog has to lie in the lang folder and the directory has to be changed before
        // SetLanguage is called, since the search starts from the current directory at that time.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(WriteBytes(dir.filePath("lang/ulvedit.de.mo"), GermanCatalog()));
        QVERIFY(QDir::setCurrent(dir.path()));

        DialogText.SetLanguage("de");

        QCOMPARE(DialogText.ObjectInfo[uvoRoad].Name, QString("Straße"));
        QCOMPARE(DialogText.ObjectInfo[uvoSetStorehouse].Name, QString("Lagerhaus"));
        QCOMPARE(DialogText.BuildingNames[uvbStorehouse], QString("Lagerhaus"));
        // One entry, "Fish", fills both the ware name and the animal name: the catalog goes by
        // English wording, not by the place where a text is used.
        QCOMPARE(DialogText.WareNames[uvwFish], QString("Fisch"));
        QCOMPARE(DialogText.AnimalNames[uvaFish], QString("Fisch"));
        QCOMPARE(DialogText.ColorInfo[uvcRed].Name, QString("Rot"));
        // The palette index sits in the same record as the translated name and must keep its value
        // when the name is replaced.
        QCOMPARE(DialogText.ColorInfo[uvcRed].PaletteIndex, 229);
        QCOMPARE(DialogText.GoalNames[uvgBuildings], QString("wichtige Gebäude"));
        // Not in the catalog: English.
        QCOMPARE(DialogText.ObjectInfo[uvoWineField].Name, QString("Wine Field"));
        QCOMPARE(DialogText.GoalNames[uvgTroops], QString("all troops"));
        // Fixed texts stay English whatever the catalog holds.
        QCOMPARE(DialogText.ObjectInfo[uvoNull].Name, QString("Null"));
        QCOMPARE(DialogText.ObjectInfo[uvoNull].Keyword, QString("NULL"));
        QCOMPARE(DialogText.ObjectInfo[uvoNull].Description,
                 QString("This is a null type. You shouldn't be seeing this!"));
        QCOMPARE(DialogText.GoalNames[uvgEconomic], QString("important economic buildings"));
        QCOMPARE(DialogText.GoalNames[uvgSchools], QString("all schools"));
        QCOMPARE(DialogText.GoalNames[uvgMilitary], QString("military buildings"));
        // Keywords are never translated.
        QCOMPARE(DialogText.ObjectInfo[uvoRoad].Keyword, QString("SET_STREET"));
    }

    void noCatalogMeansEnglish() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir::setCurrent(dir.path()));
        // A missing catalog is no error for SetLanguage: an offered language without a file leaves
        // the texts and tables in English.
        DialogText.SetLanguage("de");
        QVERIFY(AllEnglish());
        QCOMPARE(DialogText.ObjectInfo[uvoRoad].Name, QString("Road"));
        QVERIFY(!LoadCatalog(dir.filePath("missing.mo")));
        QVERIFY(!LoadCatalog(dir.path())); // a folder is no catalog
        QVERIFY(!LoadCatalog(QString()));
        QVERIFY(AllEnglish());
    }

    // Lookups must go by the English wording and not by the text now in use. After the first load
    // "Road" reads "Straße"; a second load that searched for "Straße" would find nothing.
    void loadingTheSameCatalogAgainChangesNothing() {
        QTemporaryDir dir;
        const QString path = dir.filePath("ulvedit.de.mo");
        QVERIFY(WriteBytes(path, GermanCatalog()));
        QVERIFY(LoadCatalog(path));
        QStringList first;
        for (int i = 0; i < RsCount; ++i)
            first.append(Rs(TRs(i)));
        QVERIFY(LoadCatalog(path));
        for (int i = 0; i < RsCount; ++i)
            QCOMPARE(Rs(TRs(i)), first[i]);
    }

    void charsets_data() {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QByteArray>("translation");
        QTest::addColumn<QString>("expected");
        // The literal is split before the "e" because a hex escape takes every hex digit that
        // follows: "\x9fe" would be read as one oversized character.
        QTest::newRow("utf-8") << QByteArray("UTF-8")
                               << QByteArray("Stra\xc3\x9f"
                                             "e")
                               << QString("Straße");
        QTest::newRow("no header: utf-8") << QByteArray()
                                          << QByteArray("Stra\xc3\x9f"
                                                        "e")
                                          << QString("Straße");
        QTest::newRow("ascii") << QByteArray("ASCII") << QByteArray("Strasse")
                               << QString("Strasse");
        QTest::newRow("latin-1") << QByteArray("ISO-8859-1")
                                 << QByteArray("Stra\xdf"
                                               "e")
                                 << QString("Straße");
        // The byte 0x80 is the euro sign in CP1252 but a control character in ISO-8859-1, so this
        // row fails if the two charsets are treated as the same.
        QTest::newRow("cp1252") << QByteArray("CP1252")
                                << QByteArray("Stra\xdf"
                                              "e \x80")
                                << QString("Straße €");
        // Here the split keeps the "d" out of the escape \xf3. The bytes a3, f3 and 9f give Ł, ó
        // and ź.
        QTest::newRow("windows-1250") << QByteArray("windows-1250")
                                      << QByteArray("\xa3\xf3"
                                                    "d\x9f")
                                      << QString("Łódź");
        QTest::newRow("cp1251") << QByteArray("CP1251") << QByteArray("\xc4\xee\xf0\xee\xe3\xe0")
                                << QString("Дорога");
    }
    void charsets() {
        QFETCH(QByteArray, header);
        QFETCH(QByteArray, translation);
        QFETCH(QString, expected);
        // The header may be appended last because BuildMo sorts the entries by msgid, and the
        // empty msgid comes first. An empty header value means that no header entry is written at
        // all.
        QList<TMoEntry> entries = {{"Road", translation}};
        if (!header.isEmpty())
            entries.append(MoHeader(header));
        const auto catalog = TCatalog::FromBytes(BuildMo(entries));
        QVERIFY(catalog);
        QCOMPARE(catalog->Lookup("Road"), std::optional<QString>(expected));
    }

    // The bytes are proper KOI8-R text, so only the charset name stands in the way. The whole
    // catalog is refused instead of being decoded with a wrong charset, and the registered texts
    // stay untouched.
    void unknownCharsetRejectsTheCatalog() {
        const QByteArray data = BuildMo({MoHeader("KOI8-R"), {"Road", "\xe4\xcf\xd2\xcf\xc7\xc1"}});
        QVERIFY(!TCatalog::FromBytes(data));
        QTemporaryDir dir;
        QVERIFY(WriteBytes(dir.filePath("x.mo"), data));
        QVERIFY(!LoadCatalog(dir.filePath("x.mo")));
        QVERIFY(AllEnglish());
    }

    void pluralContextAndEmptyEntries() {
        // Plural forms are separated by NUL bytes inside one string. The explicit length keeps
        // them, where a plain literal would be cut at the first NUL: sizeof("Wolf\0Wolves") is 12,
        // less 1 for the closing NUL gives 11 bytes.
        const QByteArray data = BuildMo({
            MoHeader("UTF-8"),
            {QByteArray("Wolf\0Wolves", sizeof("Wolf\0Wolves") - 1),
             QByteArray("Wolf (de)\0W\xc3\xb6lfe", sizeof("Wolf (de)\0W\xc3\xb6lfe") - 1)},
            {"menu\x04Road", "Kontext"},
            {"Fish", ""},
        });
        const auto catalog = TCatalog::FromBytes(data);
        QVERIFY(catalog);
        // The singular alone is the key, and the first plural form is the translation.
        QCOMPARE(catalog->Lookup("Wolf"), std::optional<QString>("Wolf (de)"));
        // A msgid with a context is stored as context, byte 4, text. It must not answer for the
        // bare text, and an empty translation counts as not translated, so both texts remain
        // English below.
        QVERIFY(!catalog->Lookup("Road"));
        QVERIFY(!catalog->Lookup("Fish"));
        ApplyCatalog(*catalog);
        QCOMPARE(Rs(TRs::udialogtext_rsfish), QString("Fish"));
        QCOMPARE(Rs(TRs::udialogtext_rsroadtitle), QString("Road"));
        QCOMPARE(Rs(TRs::udialogtext_rswolf), QString("Wolf (de)"));
    }

    void damagedCatalogsAreRejected_data() {
        QTest::addColumn<QByteArray>("data");
        const QByteArray good = GermanCatalog();
        // The .mo header holds the revision at byte 4, the entry count at 8, the offset of the
        // table of originals at 12 and that of the translations at 16. Entry 0 is the header
        // entry, whose msgid is empty, so firstIdLength is 0.
        const int idTable = int(WordLE(good, 12));
        const int firstIdLength = int(WordLE(good, idTable));
        const int firstIdOffset = int(WordLE(good, idTable + 4));
        QByteArray data;

        QTest::newRow("empty") << QByteArray();
        // The 28 header bytes are complete, but the tables they point to are gone.
        QTest::newRow("header only") << good.left(28);
        data = good;
        data[0] = char(data[0] ^ 1);
        QTest::newRow("wrong magic") << data;
        QTest::newRow("text file") << QByteArray("msgid \"Road\"\nmsgstr \"Strasse\"\n");
        data = good;
        // The upper 16 bits of the revision word are the major number, so this is major revision 2
        // with minor 0.
        PutWordLE(data, 4, 0x00020000);
        QTest::newRow("revision 2") << data;
        data = good;
        // With 8 bytes per table entry, this count times 8 does not fit in 32 bits and would wrap
        // round to 0xfffffff8.
        PutWordLE(data, 8, 0xffffffff);
        QTest::newRow("huge count") << data;
        data = good;
        PutWordLE(data, 12, std::uint32_t(good.size()));
        QTest::newRow("id table past end") << data;
        data = good;
        // The table needs 13 * 8 = 104 bytes. Added to this offset in 32 bits the end would wrap
        // round to 96, which looks like a place inside the file.
        PutWordLE(data, 16, 0xfffffff8);
        QTest::newRow("translation table offset overflow") << data;
        data = good;
        // The string is empty, but its terminator would still be the first byte after the data, so
        // a length of 0 does not excuse the offset.
        PutWordLE(data, idTable + 4, std::uint32_t(good.size()));
        QTest::newRow("string offset past end") << data;
        data = good;
        PutWordLE(data, idTable + 4, 0xffffffff);
        QTest::newRow("string offset overflow") << data;
        data = good;
        // Adding one for the terminator would wrap this length to 0 in 32 bits.
        PutWordLE(data, idTable, 0xffffffff);
        QTest::newRow("string length overflow") << data;
        data = good;
        // The byte after the string must be NUL. For the empty first msgid that is the byte at its
        // own offset.
        data[firstIdOffset + firstIdLength] = 'x';
        QTest::newRow("string without terminator") << data;

        // Tables whose strings share bytes: every entry would decode the long string
        // again, far more text than the file holds. Entry 0 is the header; entry 1 holds
        // the long original and the long translation.
        const QByteArray shared = CatalogWithLongStrings();
        const int ids = int(WordLE(shared, 12));
        const int strs = int(WordLE(shared, 16));
        const int count = int(WordLE(shared, 8));
        // The untouched catalog must load; otherwise the rows below could be rejected for some
        // reason other than their shared bytes.
        QVERIFY(TCatalog::FromBytes(shared));
        QCOMPARE(count, SharedLongStringEntries + 1);
        data = shared;
        // Entries 2 to 64 now point at the translation of entry 1. Decoding them all would read 64
        // * 4105 = 262,720 bytes, though the file holds that string once.
        for (int i = 2; i < count; ++i)
            data.replace(strs + 8 * i, 8, TableEntry(shared, strs, 1));
        QTest::newRow("translations share one long string") << data;
        data = shared;
        for (int i = 2; i < count; ++i)
            data.replace(ids + 8 * i, 8, TableEntry(shared, ids, 1));
        QTest::newRow("originals share one long string") << data;
        data = shared;
        // Starts at 1 instead of 2, because entry 1's original must be moved onto the long
        // translation too. Only the header entry keeps its own strings.
        for (int i = 1; i < count; ++i) {
            data.replace(ids + 8 * i, 8, TableEntry(shared, strs, 1));
            data.replace(strs + 8 * i, 8, TableEntry(shared, strs, 1));
        }
        QTest::newRow("both tables share one long string") << data;
        // Distinct (length, offset) pairs, each a shorter tail of the long translation.
        data = shared;
        const std::uint32_t longLength = WordLE(shared, strs + 8);
        const std::uint32_t longOffset = WordLE(shared, strs + 12);
        // Entry 2 starts 2 bytes in and is 4105 - 2 = 4103 bytes long, and so on. All of them end
        // at the same terminator, so each passes the bounds and terminator checks alone, and
        // comparing for equal offsets would not catch them.
        for (int i = 2; i < count; ++i)
            PutTableEntry(data, strs, i, longLength - std::uint32_t(i),
                          longOffset + std::uint32_t(i));
        QTest::newRow("translations overlap the long one") << data;
        data = shared;
        // A single overlap, and across the tables: translation 2 begins one byte into the long
        // original and ends with it. Checking each table for itself would miss this.
        PutTableEntry(data, strs, 2, WordLE(shared, ids + 8) - 1, WordLE(shared, ids + 12) + 1);
        QTest::newRow("translation inside an original") << data;
    }
    // Goes both ways in, from bytes and from a file, and then makes sure that the refused catalog
    // changed no text.
    void damagedCatalogsAreRejected() {
        QFETCH(QByteArray, data);
        QVERIFY(!TCatalog::FromBytes(data));
        QTemporaryDir dir;
        QVERIFY(WriteBytes(dir.filePath("damaged.mo"), data));
        QVERIFY(!LoadCatalog(dir.filePath("damaged.mo")));
        QVERIFY(AllEnglish());
    }

    // Empty strings hold no bytes: entries whose empty translations share one
    // terminator cost nothing to read, and the catalog keeps its other entries.
    void emptyStringsMayShareATerminator() {
        QByteArray data = BuildMo({MoHeader("UTF-8"), {"Fish", ""}, {"Red", "Rot"}, {"Road", ""}});
        const int strs = int(WordLE(data, 16));
        // Sorted by msgid: header, Fish, Red, Road.
        PutWordLE(data, strs + 8 * 3 + 4, WordLE(data, strs + 8 * 1 + 4));
        const auto catalog = TCatalog::FromBytes(data);
        QVERIFY(catalog);
        // Only Red counts: the header and the two entries with empty translations are left out of
        // the size.
        QCOMPARE(catalog->Size(), qsizetype(1));
        QCOMPARE(catalog->Lookup("Red"), std::optional<QString>("Rot"));
    }

    // Every shorter prefix of a catalog misses at least its last string's terminator.
    void everyTruncationIsRejected() {
        for (const TMoByteOrder order : {TMoByteOrder::Little, TMoByteOrder::Big}) {
            const QByteArray good = GermanCatalog(order);
            QVERIFY(TCatalog::FromBytes(good));
            // Stops one byte short of the full size, so the last prefix lacks nothing but the
            // final terminator. The message gives the length that was wrongly accepted.
            for (qsizetype size = 0; size < good.size(); ++size)
                QVERIFY2(!TCatalog::FromBytes(good.left(size)), qPrintable(QString::number(size)));
        }
    }

    // Corrupting any byte of the header and the tables must never read outside the data.
    void corruptTablesNeverCrash() {
        const QByteArray good = GermanCatalog();
        // 28 header bytes, then 16 bytes for each entry in the two tables together: 12 texts give
        // 192 and the header entry 16 more, so the end is 236.
        const qsizetype tablesEnd = 28 + 16 * GermanTexts().size() + 16;
        for (qsizetype at = 0; at < tablesEnd; ++at) {
            // Zero, the largest positive signed byte and all bits set push counts, lengths and
            // offsets to small and to very large values.
            for (const char value : {'\x00', '\x7f', '\xff'}) {
                QByteArray data = good;
                data[at] = value;
                const auto catalog = TCatalog::FromBytes(data);
                // Some changes leave a readable catalog, for example when the byte already had
                // that value, so loading is allowed here. It must just not yield more texts than
                // the file was made with.
                if (catalog)
                    QVERIFY(catalog->Size() <= GermanTexts().size());
            }
        }
    }

    void languageCodeRule_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("accepted");
        for (const char* code : {"en", "de", "nl", "bs", "pl", "ru"})
            QTest::newRow(code) << QString(code) << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("upper case") << QString("DE") << false;
        QTest::newRow("mixed case") << QString("De") << false;
        QTest::newRow("not offered") << QString("fr") << false;
        QTest::newRow("trailing blank") << QString("de ") << false;
        QTest::newRow("leading blank") << QString(" de") << false;
        QTest::newRow("three letters") << QString("deu") << false;
        QTest::newRow("parent folder") << QString("../de") << false;
        QTest::newRow("sub folder") << QString("de/x") << false;
        QTest::newRow("absolute") << QString("/etc/passwd") << false;
        QTest::newRow("backslash") << QString("..\\de") << false;
        // The string is three characters long, but a file system call that stops at the NUL would
        // see plain "de". The rule has to compare the whole string.
        QTest::newRow("embedded nul") << QString("de") + QChar(0) << false;
    }
    void languageCodeRule() {
        QFETCH(QString, code);
        QFETCH(bool, accepted);
        QCOMPARE(IsOfferedLanguageCode(code), accepted);
        // The file name is checked for accepted codes only, since the code goes into the name as
        // it is.
        if (accepted)
            QCOMPARE(CatalogFileName(code), "ulvedit." + code + ".mo");
    }

    // A code that is not offered never reaches the file system, even when a file of
    // the name it would build exists.
    void unofferedCodeLoadsNothing() {
        QTemporaryDir dir;
        QVERIFY(WriteBytes(dir.filePath("lang/ulvedit.xx.mo"), GermanCatalog()));
        QVERIFY(WriteBytes(dir.filePath("lang/ulvedit../evil.mo"), GermanCatalog()));
        QVERIFY(WriteBytes(dir.filePath("lang/ulvedit.DE.mo"), GermanCatalog()));
        QVERIFY(QDir::setCurrent(dir.path()));
        // Each way in is tried on its own: the search, the load and SetLanguage, which must fall
        // back to English for such a code instead of keeping some other language.
        for (const char* code : {"xx", "../evil", "DE"}) {
            QVERIFY(FindCatalogFile(code).isEmpty());
            QVERIFY(!LoadLanguageCatalog(code));
            DialogText.SetLanguage(code);
            QVERIFY(AllEnglish());
            QCOMPARE(DialogText.ObjectInfo[uvoRoad].Name, QString("Road"));
        }
    }

    void catalogsBelowCurrentDirectoryComeFirst() {
        QTemporaryDir current, program;
        const QString first = current.filePath("lang");
        const QString second = program.filePath("lang");
        // The contents are no catalog, yet the file is found: the search goes by name and kind of
        // file and leaves reading to the loader.
        QVERIFY(WriteBytes(second + "/ulvedit.nl.mo", "beside the program"));
        QCOMPARE(FindCatalogFile("nl", {first, second}), QDir(second).filePath("ulvedit.nl.mo"));
        QVERIFY(WriteBytes(first + "/ulvedit.nl.mo", "below the current directory"));
        // The file in the second folder is still there, so this shows that the order of the
        // folders decides.
        QCOMPARE(FindCatalogFile("nl", {first, second}), QDir(first).filePath("ulvedit.nl.mo"));
        QVERIFY(FindCatalogFile("pl", {first, second}).isEmpty());
        QVERIFY(QDir().mkpath(first + "/ulvedit.ru.mo")); // a folder, not a catalog
        QVERIFY(FindCatalogFile("ru", {first, second}).isEmpty());

        QVERIFY(QDir::setCurrent(current.path()));
        const QStringList dirs = CatalogSearchDirs();
        QCOMPARE(dirs.size(), 2);
        // The temporary folder may be reached through a symbolic link, so both sides are resolved
        // before comparing. This needs an existing folder, which the first WriteBytes provided.
        // The folder beside the program need not exist, so it is compared as a plain absolute
        // path.
        QCOMPARE(QFileInfo(dirs[0]).canonicalFilePath(), QFileInfo(first).canonicalFilePath());
        QCOMPARE(dirs[1], QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("lang"));
    }

    // Catalogs made by the real msgfmt, in both byte orders and with its hash table.
    void readsMsgfmtOutput_data() {
        QTest::addColumn<QString>("endianness");
        QTest::newRow("little") << "little";
        QTest::newRow("big") << "big";
    }
    void readsMsgfmtOutput() {
        QFETCH(QString, endianness);
        const QString msgfmt = QStandardPaths::findExecutable("msgfmt");
        if (msgfmt.isEmpty())
            QSKIP("msgfmt is not installed");
        QTemporaryDir dir;
        // Besides a plain text, the source holds a plural, a fuzzy entry and one with a context,
        // so the output of msgfmt is checked for the same cases as the hand-made catalogs.
        const QByteArray po = "msgid \"\"\n"
                              "msgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                              "\"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n\n"
                              "msgid \"Road\"\nmsgstr \"Stra\xc3\x9f"
                              "e\"\n\n"
                              "msgid \"Wolf\"\nmsgid_plural \"Wolves\"\n"
                              "msgstr[0] \"Wolf (de)\"\nmsgstr[1] \"W\xc3\xb6lfe\"\n\n"
                              "#, fuzzy\nmsgid \"Fish\"\nmsgstr \"Fisch\"\n\n"
                              "msgctxt \"menu\"\nmsgid \"Red\"\nmsgstr \"Rot\"\n";
        QVERIFY(WriteBytes(dir.filePath("de.po"), po));
        QProcess process;
        process.start(msgfmt, {"--endianness=" + endianness, "-o", dir.filePath("de.mo"),
                               dir.filePath("de.po")});
        // The exit code means something only once the process has ended, so a msgfmt that hangs
        // fails here after 30 seconds.
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);

        const auto catalog = TCatalog::FromFile(dir.filePath("de.mo"));
        QVERIFY(catalog);
        QCOMPARE(catalog->Lookup("Road"), std::optional<QString>("Straße"));
        QCOMPARE(catalog->Lookup("Wolf"), std::optional<QString>("Wolf (de)"));
        QVERIFY(!catalog->Lookup("Fish")); // fuzzy entries are not compiled
        QVERIFY(!catalog->Lookup("Red"));  // only with its context
    }

    // Every entry of the shipped catalogs must be the English wording of a
    // registered text; an entry with a typo would silently translate nothing.
    void shippedCatalogsMatchRegisteredTexts() {
#ifndef QT_TESTCASE_SOURCEDIR
        QSKIP("the source folder is unknown");
#else
        const QString msgfmt = QStandardPaths::findExecutable("msgfmt");
        if (msgfmt.isEmpty())
            QSKIP("msgfmt is not installed");
        const QDir poDir(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../po"));
        const QStringList poFiles = poDir.entryList({"ulvedit.*.po"}, QDir::Files);
        // Without this check a wrong folder or an empty one would leave nothing to loop over and
        // the test would pass.
        QVERIFY(!poFiles.isEmpty());
        // A set, because several registered texts can share one wording while a catalog holds it
        // once. Counting "Fish" twice would make the number of matches exceed the catalog's size.
        QSet<QString> english;
        for (int i = 0; i < RsCount; ++i)
            english.insert(RsEnglish(TRs(i)));
        QTemporaryDir dir;
        for (const QString& po : poFiles) {
            const QString mo = dir.filePath(po + ".mo");
            QProcess process;
            process.start(msgfmt, {"-o", mo, poDir.filePath(po)});
            QVERIFY(process.waitForFinished(30000));
            QCOMPARE(process.exitCode(), 0);
            const auto catalog = TCatalog::FromFile(mo);
            QVERIFY2(catalog, qPrintable(po));
            qsizetype matched = 0;
            for (const QString& text : english)
                matched += catalog->Lookup(text) ? 1 : 0;
            // Each distinct English wording can match at most one entry, so equal numbers mean
            // that no entry is left over. With 100 entries and 99 matches, one msgid is not the
            // wording of any registered text.
            QVERIFY2(matched == catalog->Size(), qPrintable(po));
        }
#endif
    }
};

// The application object without a GUI is still needed: the program's folder, which the catalog
// search uses, comes from it.
QTEST_GUILESS_MAIN(TestCatalog)
#include "test_catalog.moc"
