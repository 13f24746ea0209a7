// The shipped translation catalogs: the template po/ulvedit.pot equals the registry of
// translatable texts, every po/ulvedit.<code>.po translates exactly the template's texts, and
// every compiled catalog (lang/ulvedit.<code>.mo of the build) translates every registered text
// in a form that the program can use: the pieces that code joins texts with are kept, the text
// fits the mission files' code page of the language, and the tree look-ups by text beginning find
// the same nodes as in English. Missions load and save in every language without a report.

#include "Fakes.h"
#include "ParserTestKit.h"
#include "PoFiles.h"
#include "ScriptFixtures.h"

#include "base/AsciiText.h"
#include "i18n/Catalog.h"
#include "i18n/CodePage.h"
#include "i18n/Language.h"
#include "i18n/Strings.h"
#include "mission/MissionData.h"
#include "script/Codec.h"
#include "script/Loader.h"
#include "script/Writer.h"
#include "vocabulary/DialogText.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using namespace ulv;
using namespace ulv::test;
using enum TRs;

namespace {

// The languages that ship a catalog, besides English.
const QStringList& CatalogLanguages() {
    // Built once on the first call and handed out by reference. everyCatalogIsTested compares it
    // with the .po files on disk, so a new language needs its code here before that test passes.
    // Each data-driven test takes its rows from this list.
    static const QStringList codes = {"de", "nl", "bs", "pl", "ru"};
    return codes;
}

QString PoDir() {
    // An unset variable gives an empty string, which QDir takes as the current folder.
    // templateMatchesRegistry therefore checks first that the template could be read and names the
    // variable in its message.
    return qEnvironmentVariable("ULV_PO_DIR");
}

QString CompiledCatalogPath(const QString& code) {
    return QDir(qEnvironmentVariable("ULV_CATALOG_DIR")).filePath(CatalogFileName(code));
}

// The registered English texts, each once, in registry order.
QStringList DistinctEnglishTexts() {
    // Several ids may share one English text, while a catalog is looked up by that text, so one
    // entry serves them all. The order of first appearance is kept because templateMatchesRegistry
    // compares the list with the template position by position.
    QStringList texts;
    QSet<QString> seen;
    for (int i = 0; i < RsCount; ++i) {
        const QString english = RsEnglish(TRs(i));
        if (!seen.contains(english)) {
            seen.insert(english);
            texts.append(english);
        }
    }
    return texts;
}

// Counts plain spaces only, not tabs or other white space. A text made of nothing but spaces gives
// its full length.
qsizetype LeadingBlanks(const QString& text) {
    qsizetype n = 0;
    while (n < text.size() && text[n] == u' ')
        ++n;
    return n;
}

qsizetype TrailingBlanks(const QString& text) {
    qsizetype n = 0;
    // The bound on n keeps the index from falling below 0 when the text is empty or all spaces.
    // For "ab  " of size 4 the loop looks at index 3 and 2, stops at 'b' on index 1 and returns 2.
    while (n < text.size() && text[text.size() - 1 - n] == u' ')
        ++n;
    return n;
}

// What a translation must keep of its English text, one line per difference.
QStringList PieceDifferences(const QString& english, const QString& translation, TCodePage page) {
    // An empty result means that the translation passes. All checks run, so one text can yield
    // several lines; everyTextTranslated puts the text and its translation behind each.
    QStringList problems;
    if (translation.trimmed().isEmpty())
        problems << "empty";
    // Blanks at the ends act as separators where code joins texts, so a lost or added one would
    // run words together or change a composed look-up key.
    if (LeadingBlanks(translation) != LeadingBlanks(english))
        problems << "leading blanks differ";
    if (TrailingBlanks(translation) != TrailingBlanks(english))
        problems << "trailing blanks differ";
    // Only the number of each character is compared, not its place, so a translation may reorder
    // its words. The replace keeps a newline visible as \n inside the one-line report.
    for (const char16_t c : {u'"', u'\n', u'\r', u'&'}) {
        if (translation.count(QChar(c)) != english.count(QChar(c)))
            problems << QString("number of '%1' differs").arg(QChar(c)).replace("\n", "\\n");
    }
    // Checked in one direction only: a translation may drop an exclamation mark but not bring in a
    // new one.
    if (translation.contains(u'!') && !english.contains(u'!'))
        problems << "'!' where the English has none";
    bool allMapped = false;
    // The encoded bytes are thrown away; the call is made for the flag, which tells whether every
    // character has a place in the code page.
    EncodeCodePage(translation, page, &allMapped);
    if (!allMapped)
        problems << "does not fit the mission code page";
    return problems;
}

// Texts that code searches the mission tree for by their beginning (TMissionData::FindNode and
// the tree editor's and map's look-ups): team, category and setting nodes.
QStringList LookupKeys() {
    // The texts are read in the language in force at the time of the call and returned as a copy,
    // so a list taken in English stays English after a switch. The order is fixed, which lets
    // lookupPrefixesAsInEnglish pair the keys of two languages by index.
    QStringList keys;
    for (const TRs id : {umissionobjects_rsgeneric,
                         umissionobjects_rsteam,
                         umissionobjects_rsmissiontype,
                         umissionobjects_rsmapfile,
                         umissionobjects_rsloadingwait,
                         umissionobjects_rsai,
                         umissionobjects_rsaiautobuild,
                         umissionobjects_rsaistartposition,
                         umissionobjects_rsaimaxrecruits,
                         umissionobjects_rsairecruittimer,
                         umain_rsairecruittimer,
                         umissionobjects_rsaiserffactor,
                         umissionobjects_rsaimaxlabours,
                         umissionobjects_rsmaxtroops,
                         umissionobjects_rsaitowndefence,
                         umissionobjects_rsaidefenceformations,
                         umissionobjects_rsaidefencepositions,
                         umissionobjects_rsaiattacks,
                         umissionobjects_rsallowallbuildings,
                         umissionobjects_rsclearentiremap,
                         umissionobjects_rsclearups,
                         umissionobjects_rswares,
                         umissionobjects_rswarestosecond,
                         umissionobjects_rswarestoall,
                         umissionobjects_rsbuildings,
                         umissionobjects_rsroads,
                         umissionobjects_rsploughfields,
                         umissionobjects_rswinefields,
                         umissionobjects_rsblockedbuildings,
                         umissionobjects_rsallowedbuildings,
                         umissionobjects_rsunits,
                         umissionobjects_rsanimals,
                         umissionobjects_rsunitsatstorehouse,
                         umissionobjects_rstroops,
                         umissionobjects_rsgoals,
                         umissionobjects_rslostgoals,
                         umissionobjects_rsmessages,
                         umissionobjects_rscenterscreenat,
                         udialogtext_rscenterscreentitle,
                         umissionobjects_rsalliances,
                         umissionobjects_rscolor,
                         umissionobjects_rsminimapcolor,
                         umissionobjects_rsstartingsupplies,
                         udialogtext_rsmelee,
                         udialogtext_rsantihorse,
                         udialogtext_rsranged,
                         udialogtext_rsmounted})
        keys << Rs(id);
    // This key has a blank in front, so it matches only node texts that begin with that blank too.
    keys << u' ' + Rs(umissionobjects_rsweapons);
    // Composed keys: the supplies text, a colon with a blank, then the group. They begin with the
    // plain supplies key in any language, so that shorter key finds them as well.
    for (const TRs group :
         {umissionobjects_rsnone, umissionobjects_rssstroops, umissionobjects_rssstab})
        keys << Rs(umissionobjects_rsstartingsupplies) + ": " + Rs(group);
    return keys;
}

// The beginnings of node texts that such a search may meet: the keys themselves and the first
// words of the item nodes (names from the lists, tile and message items).
QStringList NodeTextBeginnings() {
    // The keys come first, so every key is also tried against every other key, which shows when
    // one has become the beginning of another.
    QStringList texts = LookupKeys();
    const auto append = [&texts](const auto& names) {
        for (const QString& name : names)
            texts << name;
    };
    // These lists belong to DialogText and change only when it is loaded again, so the caller must
    // have switched the language completely before this runs.
    append(DialogText.BuildingNames);
    append(DialogText.UnitNames);
    append(DialogText.AnimalNames);
    append(DialogText.TroopNames);
    append(DialogText.WareNames);
    append(DialogText.GoalStatusNames);
    for (const TRs id :
         {udialogtext_rsroadtitle, udialogtext_rsploughfieldtitle, udialogtext_rswinefieldtitle,
          udialogtext_rsbuildingtitle, umain_rsroad, umain_rswinefield, umain_rsploughfield,
          umissionobjects_rsradius, umissionobjects_rsmessage, umissionobjects_rstype})
        texts << Rs(id);
    return texts;
}

// Resets the three pieces of global state that a language sets: the registry, the lists in
// DialogText and the mission code page. The registry goes first because DialogText is filled from
// it.
void UseEnglish() {
    RestoreEnglishTexts();
    DialogText.LoadTexts();
    SetMissionCodePage(TCodePage::Windows1252);
}

// Loads the compiled catalog of the language as the start-up does.
bool UseLanguage(const QString& code) {
    // Starting from English keeps texts of a previously loaded language from staying behind. If
    // the catalog cannot be loaded, the function returns with the code page still at Windows-1252.
    UseEnglish();
    if (!LoadCatalog(CompiledCatalogPath(code)))
        return false;
    DialogText.LoadTexts();
    SetMissionCodePage(CodePageForLanguage(code));
    return true;
}

QString Reports(const TTestMission& mission) {
    return mission.Errors.Messages.join("\n----\n");
}

// The column name must equal the name that QFETCH uses in the tests. Each row is tagged with its
// language code, so a single language can be run by its tag.
void AddLanguageColumn() {
    QTest::addColumn<QString>("code");
    for (const QString& code : CatalogLanguages())
        QTest::newRow(qPrintable(code)) << code;
}

} // namespace

// Qt Test runs the private slots as tests and takes the rows of a test from the slot of the same
// name with _data added. The tests share the global language state, so none may rely on what
// another left behind.
class TestCatalogsComplete : public QObject {
    Q_OBJECT

  private slots:
    // Runs before every test row, and cleanup after it, even when a check has failed and left the
    // test early. So each row starts in English.
    void init() { UseEnglish(); }
    void cleanup() { UseEnglish(); }

    void templateMatchesRegistry();
    void everyCatalogIsTested();
    void sourceCoversTemplate_data() { AddLanguageColumn(); }
    void sourceCoversTemplate();
    void everyTextTranslated_data() { AddLanguageColumn(); }
    void everyTextTranslated();
    void lookupPrefixesAsInEnglish_data() { AddLanguageColumn(); }
    void lookupPrefixesAsInEnglish();
    void missionsLoadAndSave_data();
    void missionsLoadAndSave();
};

void TestCatalogsComplete::templateMatchesRegistry() {
    // The comparison below is byte for byte, so order, line ends and layout count as well as the
    // texts.
    const QByteArray committed = ReadFileBytes(QDir(PoDir()).filePath("ulvedit.pot"));
    QVERIFY2(!committed.isEmpty(), "ULV_PO_DIR names no folder with ulvedit.pot");
    QVERIFY2(
        committed == PotText(),
        "po/ulvedit.pot differs from the registry: run build/test/tools/writepot po/ulvedit.pot "
        "from the build and update the catalogs");

    // Reads the template back through the parser that the catalogs go through too. The header is
    // the entry with the empty id and is left out; comparing lists rather than sets also catches a
    // wrong order or a repeated text.
    const auto entries = ParsePo(committed);
    QVERIFY(entries);
    QStringList ids;
    for (const TPoEntry& entry : *entries) {
        if (!entry.Id.isEmpty())
            ids << entry.Id;
    }
    QCOMPARE(ids, DistinctEnglishTexts());
}

void TestCatalogsComplete::everyCatalogIsTested() {
    QStringList codes;
    // The pattern needs a part between two dots, so ulvedit.pot is not matched. For
    // "ulvedit.de.po" section 1 between the dots is "de".
    for (const QString& name : QDir(PoDir()).entryList({"ulvedit.*.po"}, QDir::Files))
        codes << name.section(u'.', 1, 1);
    // Both lists are sorted since folder order and list order differ. A file without a listed code
    // fails the test just as a listed code without a file does.
    codes.sort();
    QStringList expected = CatalogLanguages();
    expected.sort();
    QCOMPARE(codes, expected);
}

void TestCatalogsComplete::sourceCoversTemplate() {
    QFETCH(QString, code);
    const auto entries = ParsePo(ReadFileBytes(QDir(PoDir()).filePath("ulvedit." + code + ".po")));
    QVERIFY2(entries, "missing or not in the plain .po form");
    QVERIFY(!entries->isEmpty());
    const TPoEntry& header = entries->first();
    QVERIFY(header.Id.isEmpty());
    QVERIFY(header.Str.contains("charset=UTF-8"));
    // The newline belongs to the search, so that a longer code which merely begins with this one
    // does not pass.
    QVERIFY(header.Str.contains("Language: " + code + "\n"));

    const QStringList english = DistinctEnglishTexts();
    const QSet<QString> registered(english.begin(), english.end());
    QStringList problems;
    QSet<QString> translated;
    // Starts at 1 to pass over the header checked above. Problems are collected instead of
    // stopping at the first, so one run shows all that needs work in a catalog.
    for (qsizetype i = 1; i < entries->size(); ++i) {
        const TPoEntry& entry = entries->at(i);
        if (!registered.contains(entry.Id))
            problems << "stale: " + entry.Id;
        // Must come before the insert below, otherwise every entry would count as a duplicate of
        // itself.
        if (translated.contains(entry.Id))
            problems << "twice: " + entry.Id;
        translated.insert(entry.Id);
        if (entry.Str.isEmpty())
            problems << "untranslated: " + entry.Id;
        // The filter finds the word anywhere within a flag. Gettext tools leave fuzzy entries out
        // of a compiled catalog by default, so such a text would appear in English.
        if (!entry.Flags.filter("fuzzy").isEmpty())
            problems << "fuzzy: " + entry.Id;
        // The program looks texts up by their English wording alone, so entries with a context or
        // plural forms have no counterpart in the registry.
        if (entry.HasContext || entry.HasPlural)
            problems << "context or plural: " + entry.Id;
    }
    // The opposite direction to the stale check; together they make the two sets of texts equal.
    for (const QString& text : english) {
        if (!translated.contains(text))
            problems << "missing: " + text;
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

void TestCatalogsComplete::everyTextTranslated() {
    QFETCH(QString, code);
    const auto catalog = TCatalog::FromFile(CompiledCatalogPath(code));
    QVERIFY2(catalog, qPrintable("no usable " + CompiledCatalogPath(code)));
    const QStringList english = DistinctEnglishTexts();
    // With equal sizes and every registered text found below, the catalog can hold no further
    // text: one extra entry would make the size one larger.
    QCOMPARE(catalog->Size(), english.size()); // nothing stale

    const TCodePage page = CodePageForLanguage(code);
    QStringList problems;
    for (const QString& text : english) {
        const std::optional<QString> translation = catalog->Lookup(text);
        if (!translation) {
            problems << "missing: " + text;
            // The optional is empty here and must not be read by the checks below.
            continue;
        }
        for (const QString& problem : PieceDifferences(text, *translation, page))
            problems << problem + ": " + text + " => " + *translation;
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));

    // The registry takes every translation.
    QVERIFY(UseLanguage(code));
    // Goes over all ids, not just the distinct texts, so ids that share an English text are each
    // checked. The look-up cannot come back empty, as a missing text has already ended the test
    // above.
    for (int i = 0; i < RsCount; ++i)
        QCOMPARE(Rs(TRs(i)), *catalog->Lookup(RsEnglish(TRs(i))));
}

// A key finds a node exactly when its English wording finds the English node: "Center Screen at"
// begins with "Center Screen", "Wares to All" with "Wares", and no key begins a node text that
// it does not begin in English.
void TestCatalogsComplete::lookupPrefixesAsInEnglish() {
    QFETCH(QString, code);
    // Must be taken before UseLanguage, while init still has English in force.
    const QStringList englishKeys = LookupKeys();
    const QStringList englishTexts = NodeTextBeginnings();
    QVERIFY(UseLanguage(code));
    const QStringList keys = LookupKeys();
    const QStringList texts = NodeTextBeginnings();
    // The loops below pair both languages by index, so a list of a different length would compare
    // unrelated texts or run past the end.
    QCOMPARE(keys.size(), englishKeys.size());
    QCOMPARE(texts.size(), englishTexts.size());

    QStringList problems;
    for (qsizetype k = 0; k < keys.size(); ++k) {
        for (qsizetype t = 0; t < texts.size(); ++t) {
            // The English pair decides what is expected. If the key begins the text in English,
            // the translated key must begin the translated text; if not, a translated key that
            // does so would make a search stop at the wrong node.
            const bool inEnglish = AsciiStartsWithCI(englishTexts[t], englishKeys[k]);
            if (AsciiStartsWithCI(texts[t], keys[k]) != inEnglish) {
                // All five values go in with one arg call, so a percent sign inside a translated
                // text is not taken for a placeholder.
                problems << QString("\"%1\" %2 \"%3\" (English \"%4\", \"%5\")")
                                .arg(texts[t], inEnglish ? "must begin with" : "begins with",
                                     keys[k], englishTexts[t], englishKeys[k]);
            }
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

void TestCatalogsComplete::missionsLoadAndSave_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("fixture");
    QStringList fixtures = {"all_commands.txt"};
    for (const QString& name :
         QDir(FixturePath("writer")).entryList({"*worked_example.txt"}, QDir::Files))
        fixtures << "writer/" + name;
    // Asks for at least two worked examples besides all_commands.txt. Without this, a wrong
    // fixture folder would give an empty listing and the test would pass on hardly any data.
    QVERIFY(fixtures.size() >= 3);
    for (const QString& code : CatalogLanguages()) {
        for (const QString& fixture : fixtures)
            QTest::newRow(qPrintable(code + " " + fixture)) << code << fixture;
    }
}

// In every language a mission loads without a report, and its script (with the language's
// headings) saved, loaded again and saved gives the same script, also through an encoded file.
void TestCatalogsComplete::missionsLoadAndSave() {
    QFETCH(QString, code);
    QFETCH(QString, fixture);
    // Comes before any mission is loaded, as the headings in the script and the code page of the
    // file follow the language in force.
    QVERIFY(UseLanguage(code));

    TTestMission first;
    LoadMission(*first, FixturePath(fixture), TMissionFileKind::Plain);
    QVERIFY2(first.Errors.Messages.isEmpty(), qPrintable(Reports(first)));
    const QString script = GeneratedScript(*first);
    QVERIFY2(script.endsWith("\r\n"), qPrintable(script + "\n" + Reports(first)));
    // Shows that the script really carries the heading of the current language, so the round trips
    // below do not merely repeat the English case.
    QVERIFY(script.contains("// " + Rs(umissionobjects_rsanimals) + "\r\n"));

    TTestMission second;
    LoadScript(second, script);
    QVERIFY2(second.Errors.Messages.isEmpty(), qPrintable(Reports(second)));
    // Split into lines so that a failure names the first differing line instead of printing two
    // whole scripts.
    QCOMPARE(GeneratedScript(*second).split("\r\n"), script.split("\r\n"));

    // The folder and the file in it are removed when the test function ends, also after a failed
    // check.
    QTemporaryDir dir;
    const QString path = dir.filePath("mission.dat");
    QVERIFY(SaveMission(*second, path, TMissionFileKind::Encoded));
    TTestMission fromFile;
    LoadMission(*fromFile, path, TMissionFileKind::Encoded);
    QVERIFY2(fromFile.Errors.Messages.isEmpty(), qPrintable(Reports(fromFile)));
    QCOMPARE(GeneratedScript(*fromFile).split("\r\n"), script.split("\r\n"));
    // Checks the bytes on disk as well: a fault that saving and loading both make would cancel out
    // in the comparison above. Scramble undoes the encoding of the file, which leaves the script
    // in the mission code page.
    QCOMPARE(Scramble(ReadFileBytes(path)), EncodeMissionText(script));
}

// Runs with a core application only, so the test needs no display. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestCatalogsComplete)
#include "test_catalogs_complete.moc"
