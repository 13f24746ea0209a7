// The INI layer (reading rules, key order, writing) and the settings: the ten keys, the write
// guard, loading with defaults, the first-run file, write failures and the recent-file list.

#include "FileSizeLimit.h"
#include "ScriptedPrompts.h"

#include "i18n/Strings.h"
#include "platform/ProgramFolder.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace ulv;
using namespace Qt::StringLiterals;

namespace {

// A file that cannot be opened gives empty bytes, the same as an empty file, so a check against
// non-empty content fails on it. The file is opened without text mode, so line endings arrive as
// they are on disk and can be compared byte for byte.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// True only when the file opened and the write accepted the whole of the bytes. Opening for
// writing truncates, so a test may call this again on the same path to replace the content. The
// folder has to exist already.
bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Collects the entries in index order, so one QCOMPARE against a list checks the contents, the
// positions and the number of entries together.
QStringList RecentList(const TSettings& settings) {
    QStringList list;
    for (int i = 0; i < RecentFileCount; ++i)
        list.append(settings.GetRecentFile(i));
    return list;
}

// The file a first run answered with OK writes: the chosen folder and language, never-loaded
// (empty) recent entries and the default Map page options.
const QByteArray FirstRunFile = "[Main]\n"
                                "UlvDir=/games/Ulv\n"
                                "Language=de\n"
                                "\n"
                                "[RecentFiles]\n"
                                "One=\n"
                                "Two=\n"
                                "Three=\n"
                                "Four=\n"
                                "\n"
                                "[MapTab]\n"
                                "LeftPanelWidth=200\n"
                                "ScrollSpeed=12\n"
                                "AutoScroll=0\n"
                                "AutoCenter=0\n";

} // namespace

// Qt Test runs each private slot as a test, in the order of declaration. A slot whose name ends in
// _data fills a table, and the test of the same name then runs once per row and fetches its
// columns with QFETCH. Tests that touch the disk make their own temporary folder, so no test
// depends on what another one left behind. Most settings tests build a second TSettings on the
// same path to check what the next start would read.
class TestSettings : public QObject {
    Q_OBJECT

  private slots:
    // ---- INI layer ----
    void iniReadString_data();
    void iniReadString();
    void iniReadInteger_data();
    void iniReadInteger();
    void iniReadBool_data();
    void iniReadBool();
    void iniKeepsOrderAndWritesWhole();
    void iniLineBreakStoredEmpty();
    void iniUtf8File();
    void iniFileEncoding_data();
    void iniRunsOfCarriageReturns();
    void iniFileEncoding();

    // ---- Settings ----
    void firstRunFile();
    void nothingWrittenBeforeTheGuardOpens();
    void loadConfigDefaults_data();
    void loadConfigDefaults();
    void loadThenSaveKeepsValues();
    void loadConfigMissingFile();
    void loadConfigNoSave();
    void readLanguageCode();
    void failedWriteReportedOnce();
    void fullDiskKeepsTheOldFile();
    void lineBreakInValueStoredEmpty();
    void settersWrite();

    // ---- Recent files ----
    void mostRecentFile_data();
    void mostRecentFile();
    void mostRecentFileWritesTheList();
};

// ---- INI layer ------------------------------------------------------------------------------

void TestSettings::iniReadString_data() {
    // Rows must stream their values in the order of these columns and with the same types. A bare
    // string literal goes in as a QString, so it fits the text columns without a conversion.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("value");

    const QString main = u"Main"_s;
    QTest::newRow("plain") << "[Main]\nUlvDir=C:\\Games\n"
                           << main << "UlvDir" << true << "C:\\Games";
    // Blanks and tabs are dropped on both sides of the key and of the value, so "  Language =  de"
    // followed by a tab gives the key "Language" and the value "de".
    QTest::newRow("blanks around") << "[Main]\n  Language =  de \t\n"
                                   << main << "Language" << true << "de";
    // The quotes are what protects blanks at the ends of a value: only the quotes go, and the two
    // blanks in front and the one behind stay.
    QTest::newRow("quotes keep inner blanks") << "[Main]\nUlvDir=\"  /x y/ \"\n"
                                              << main << "UlvDir" << true << "  /x y/ ";
    // The value ""a"" loses its outer quotes and keeps the inner pair, giving "a" with quotes.
    // Stripping until no quotes remain would break this row.
    QTest::newRow("one pair of quotes only") << "[Main]\nUlvDir=\"\"a\"\"\n"
                                             << main << "UlvDir" << true << "\"a\"";
    // A lone quote is the first and the last character at once, so the stripping has to ask for at
    // least two characters before it removes a pair.
    QTest::newRow("lone quote kept") << "[Main]\nUlvDir=\"\n" << main << "UlvDir" << true << "\"";
    QTest::newRow("quote at one end kept") << "[Main]\nUlvDir=\"abc\n"
                                           << main << "UlvDir" << true << "\"abc";
    // The key is present although nothing is left of its value after trimming, so the caller's
    // default must not be used.
    QTest::newRow("one blank reads empty") << "[RecentFiles]\nOne= \n"
                                           << "RecentFiles"
                                           << "One" << true << "";
    QTest::newRow("empty value is empty, not missing") << "[RecentFiles]\nOne=\n"
                                                       << "RecentFiles"
                                                       << "One" << true << "";
    // In the rows for absent keys the last column is only a filler; the test compares with the
    // default instead.
    QTest::newRow("missing key") << "[Main]\nUlvDir=x\n" << main << "Language" << false << "";
    QTest::newRow("missing section") << "[Main]\nUlvDir=x\n"
                                     << "MapTab"
                                     << "UlvDir" << false << "";
    // The [Main] section exists here but holds no keys, so this separates a lookup by section and
    // key from a lookup by key alone.
    QTest::newRow("key in another section") << "[Other]\nUlvDir=x\n[Main]\n"
                                            << main << "UlvDir" << false << "";
    QTest::newRow("names ignore case") << "[mAIN]\nulvdir=x\n" << main << "UlvDir" << true << "x";
    QTest::newRow("CR LF lines") << "[Main]\r\nUlvDir=x\r\nLanguage=pl\r\n"
                                 << main << "Language" << true << "pl";
    QTest::newRow("comments ignored") << "[Main]\n;UlvDir=a\n# UlvDir=b\nUlvDir=c\n"
                                      << main << "UlvDir" << true << "c";
    // The two spellings are one key because case is ignored, and the later line does not overwrite
    // the earlier one.
    QTest::newRow("first of twice-named keys wins") << "[Main]\nUlvDir=first\nULVDIR=second\n"
                                                    << main << "UlvDir" << true << "first";
    // The second header, in another case, leads back to the section opened first, so its keys are
    // found under "Main" even with [X] in between.
    QTest::newRow("section named twice continues")
        << "[Main]\nUlvDir=a\n[X]\nk=1\n[main]\nLanguage=nl\n"
        << main << "Language" << true << "nl";
    // A line is split at its first equals sign only; the rest belongs to the value.
    QTest::newRow("value holding =") << "[Main]\nUlvDir=a=b\n" << main << "UlvDir" << true << "a=b";
    // Such a line creates no key at all, which differs from "UlvDir=", where the key would be
    // present with an empty value.
    QTest::newRow("line without = ignored") << "[Main]\nUlvDir\nLanguage=ru\n"
                                            << main << "UlvDir" << false << "";
    QTest::newRow("key before any section") << "UlvDir=x\n[Main]\n"
                                            << main << "UlvDir" << false << "";
    // The broken header does not end the current section, so the UlvDir line after it still lands
    // in [Main].
    QTest::newRow("unclosed section header ignored") << "[Main]\n[Broken\nUlvDir=x\n"
                                                     << main << "UlvDir" << true << "x";
}

void TestSettings::iniReadString() {
    QFETCH(QString, text);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(bool, present);
    QFETCH(QString, value);

    const TIniFile ini = TIniFile::FromText(text);
    QCOMPARE(ini.HasKey(section, key), present);
    // The default is a text that no row uses as a value, so a result taken from the default cannot
    // be mistaken for an empty value read from the file. HasKey and ReadString must agree on
    // whether the key is there.
    QCOMPARE(ini.ReadString(section, key, u"<default>"_s), present ? value : u"<default>"_s);
}

void TestSettings::iniReadInteger_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("expected");

    // The default is 200 throughout.
    QTest::newRow("decimal") << "W=350" << 350;
    QTest::newRow("blanks around") << "W=  300 " << 300;
    QTest::newRow("negative") << "W=-5" << -5;
    QTest::newRow("plus sign") << "W=+7" << 7;
    QTest::newRow("quoted") << "W=\"150\"" << 150;
    // An empty value counts as no number and gives the default, although ReadString reports the
    // same key as present and empty.
    QTest::newRow("empty") << "W=" << 200;
    QTest::newRow("one blank") << "W= " << 200;
    QTest::newRow("word") << "W=wide" << 200;
    // The whole value has to be a number: the leading 12 is not taken from "12px", and the next
    // two rows likewise do not yield 1 or 16.
    QTest::newRow("number then text") << "W=12px" << 200;
    QTest::newRow("fraction") << "W=1.5" << 200;
    QTest::newRow("hexadecimal") << "W=0x10" << 200;
    // 99999999999 is above 2147483647, the largest 32-bit integer. The result is the default,
    // neither a wrapped nor a clamped number.
    QTest::newRow("beyond 32 bits") << "W=99999999999" << 200;
    QTest::newRow("missing") << "Other=5" << 200;
}

void TestSettings::iniReadInteger() {
    QFETCH(QString, line);
    QFETCH(int, expected);
    const TIniFile ini = TIniFile::FromText(u"[MapTab]\n"_s + line + u'\n');
    QCOMPARE(ini.ReadInteger(u"MapTab"_s, u"W"_s, 200), expected);
}

void TestSettings::iniReadBool_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("def");
    QTest::addColumn<bool>("expected");

    QTest::newRow("1") << "B=1" << false << true;
    QTest::newRow("0") << "B=0" << true << false;
    // The value is not compared with "1" as a whole: "10" begins with 1 and so is true.
    QTest::newRow("begins with 1") << "B=10" << false << true;
    QTest::newRow("blank then 1") << "B= 1" << false << true;
    QTest::newRow("quoted 1") << "B=\"1\"" << false << true;
    // The default is true in this row and the next, so the false result shows that an unknown word
    // is read as false and does not fall back to the default.
    QTest::newRow("yes is false") << "B=yes" << true << false;
    QTest::newRow("true is false") << "B=true" << true << false;
    // For booleans too, an empty value is treated like a missing key. The pair of rows with both
    // defaults shows that the result follows the default.
    QTest::newRow("empty gives default true") << "B=" << true << true;
    QTest::newRow("empty gives default false") << "B=" << false << false;
    // Only C is in the section, so B is missing. Taking the value of C by mistake would give
    // false.
    QTest::newRow("missing gives default") << "C=0" << true << true;
}

void TestSettings::iniReadBool() {
    QFETCH(QString, line);
    QFETCH(bool, def);
    QFETCH(bool, expected);
    const TIniFile ini = TIniFile::FromText(u"[MapTab]\n"_s + line + u'\n');
    QCOMPARE(ini.ReadBool(u"MapTab"_s, u"B"_s, def), expected);
}

// Sections and keys are kept in the order of their first write, and later writes find them again
// whatever the case of the name.
void TestSettings::iniKeepsOrderAndWritesWhole() {
    TIniFile ini;
    ini.WriteString(u"Main"_s, u"Zeta"_s, u"1"_s);
    ini.WriteString(u"Main"_s, u"Alpha"_s, u" spaced "_s);
    ini.WriteString(u"Second"_s, u"K"_s, QString());
    // The section name differs only in case, so Mid joins the existing [Main] after Alpha and
    // opens no third section.
    ini.WriteInteger(u"main"_s, u"Mid"_s, -3);
    ini.WriteBool(u"Second"_s, u"On"_s, true);
    ini.WriteBool(u"Second"_s, u"Off"_s, false);
    // Rewriting a key keeps its place and its first spelling.
    ini.WriteString(u"MAIN"_s, u"zeta"_s, u"2"_s);

    // One empty line stands between sections and none after the last. The blanks around "spaced"
    // are written as they are, without quotes, which is why they are lost when the value is read.
    const QString expected = u"[Main]\nZeta=2\nAlpha= spaced \nMid=-3\n\n"
                             u"[Second]\nK=\nOn=1\nOff=0\n"_s;
    QCOMPARE(ini.ToText(), expected);
    QCOMPARE(ini.Sections(), QStringList({u"Main"_s, u"Second"_s}));
    QCOMPARE(ini.Keys(u"Main"_s), QStringList({u"Zeta"_s, u"Alpha"_s, u"Mid"_s}));

    // Read back, the order stays; a value is read with its blanks dropped.
    const TIniFile back = TIniFile::FromText(ini.ToText());
    // The text comes out equal, so parsing keeps the raw value " spaced " and the trimming happens
    // in ReadString.
    QCOMPARE(back.ToText(), expected);
    QCOMPARE(back.ReadString(u"Main"_s, u"Alpha"_s, {}), u"spaced"_s);
}

// A value with a line break is stored as empty, not cut at the break. Written out as given, its
// second line would be read back as a separate key Language in the same section.
void TestSettings::iniLineBreakStoredEmpty() {
    TIniFile ini;
    ini.WriteString(u"S"_s, u"A"_s, u"first\nLanguage=ru"_s);
    // A carriage return without a line feed counts as a line break as well.
    ini.WriteString(u"S"_s, u"B"_s, u"x\ry"_s);
    QCOMPARE(ini.ToText(), u"[S]\nA=\nB=\n"_s);
    const TIniFile back = TIniFile::FromText(ini.ToText());
    QVERIFY(!back.HasKey(u"S"_s, u"Language"_s));
}

void TestSettings::iniUtf8File() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"a.ini"_s);

    TIniFile ini;
    ini.WriteString(u"Main"_s, u"UlvDir"_s, u"/home/jörg/Ulv – Спасибо"_s);
    QVERIFY(ini.WriteFile(path));
    // The two bytes C3 B6 are the UTF-8 form of ö. Checking the raw file matters because a wrong
    // encoding used for both writing and reading could still survive the round trip below.
    QVERIFY(ReadAll(path).contains("/home/j\xc3\xb6rg/"));

    std::optional<TIniFile> back = TIniFile::ReadFile(path);
    QVERIFY(back);
    QCOMPARE(back->ReadString(u"Main"_s, u"UlvDir"_s, {}), u"/home/jörg/Ulv – Спасибо"_s);

    // A byte order mark at the start does not hide the first section.
    QVERIFY(WriteAll(path, "\xEF\xBB\xBF[Main]\nLanguage=bs\n"));
    back = TIniFile::ReadFile(path);
    QVERIFY(back);
    QCOMPARE(back->ReadString(u"Main"_s, u"Language"_s, {}), u"bs"_s);

    QString error;
    // A missing file gives an empty optional, not an empty TIniFile, and the reason is put into
    // the error text.
    QVERIFY(!TIniFile::ReadFile(dir.filePath(u"missing.ini"_s), &error));
    QVERIFY(!error.isEmpty());
}

void TestSettings::iniRunsOfCarriageReturns() {
    // CRs before a line's LF all end the line: the value reads without them, and writing and
    // reading the file again gives the same bytes.
    const TIniFile ini = TIniFile::FromBytes("[Main]\r\nUlvDir=C:\\a\r\r\r\nLanguage=pl\r\r\n");
    QCOMPARE(ini.Value(u"Main"_s, u"UlvDir"_s), std::optional(u"C:\\a"_s));
    // Line endings are normalised on writing: CR LF in the input becomes a plain LF. The last
    // check then holds because normalised text is left unchanged by another pass.
    const QByteArray written = ini.ToBytes();
    QCOMPARE(written, QByteArray("[Main]\nUlvDir=C:\\a\nLanguage=pl\n"));
    QCOMPARE(TIniFile::FromBytes(written).ToBytes(), written);
}

void TestSettings::iniFileEncoding_data() {
    // These columns hold raw bytes. A bare literal would be stored as a QString and not match the
    // column type, so the rows wrap theirs in QByteArray or use a QByteArray constant.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("newDir");
    QTest::addColumn<QString>("dirRead");
    QTest::addColumn<QByteArray>("dirWritten");

    // In Windows-1252 the single bytes FC, 96 and E4 stand for ü, the en dash and ä. In this text
    // they do not form valid UTF-8. The next constant holds the same folder in UTF-8, so both must
    // read as the same string.
    const QByteArray cp1252 = "[Main]\r\nUlvDir=C:\\Spiele\\Gr\xfcn \x96 B\xe4r\r\nLanguage=de\r\n";
    const QByteArray utf8 = "[Main]\nUlvDir=C:\\Spiele\\Gr\xc3\xbcn \xe2\x80\x93 B\xc3\xa4r\n";
    // Read in the Windows code page and written back in it, byte for byte.
    QTest::newRow("Windows-1252 kept") << cp1252 << QString() << u"C:\\Spiele\\Grün – Bär"_s
                                       << QByteArray("UlvDir=C:\\Spiele\\Gr\xfcn \x96 B\xe4r\n");
    // An empty newDir means that the folder is left alone and the settings are simply saved again.
    QTest::newRow("UTF-8 kept") << utf8 << QString() << u"C:\\Spiele\\Grün – Bär"_s
                                << QByteArray("UlvDir=C:\\Spiele\\Gr\xc3\xbcn \xe2\x80\x93 "
                                              "B\xc3\xa4r\n");
    // A folder the code page cannot hold is not turned into "?": the file becomes UTF-8.
    QTest::newRow("Windows-1252, then a Cyrillic folder")
        << cp1252 << u"/home/Игры"_s << u"C:\\Spiele\\Grün – Bär"_s
        << QByteArray("UlvDir=/home/\xd0\x98\xd0\xb3\xd1\x80\xd1\x8b\n");
    // Undefined bytes of the code page come back as they were.
    QTest::newRow("Windows-1252, undefined byte")
        << QByteArray("[Main]\nUlvDir=/a\x81\xe9\n") << QString() << u"/a\u0081é"_s
        << QByteArray("UlvDir=/a\x81\xe9\n");
}

void TestSettings::iniFileEncoding() {
    QFETCH(QByteArray, file);
    QFETCH(QString, newDir);
    QFETCH(QString, dirRead);
    QFETCH(QByteArray, dirWritten);
    QTemporaryDir dir;
    const QString path = dir.filePath(SettingsFileName);
    QVERIFY(WriteAll(path, file));

    TSettings settings(path);
    QVERIFY(settings.LoadConfig(true));
    QCOMPARE(settings.UlvDir(), dirRead);
    // The expected language follows from whether the bytes "de" occur anywhere in the file, which
    // works because only the Windows-1252 sample has a Language line. A new row with "de" inside
    // its folder name would upset this.
    QCOMPARE(TSettings::ReadLanguageCode(path), file.contains("de") ? u"de"_s : u"en"_s);
    // The guard is opened only after loading. From here on SetUlvDir writes the file by itself, so
    // the row with a new folder needs no call to SaveConfig.
    settings.SetConfigMayBeSaved(true);
    if (newDir.isEmpty())
        QVERIFY(settings.SaveConfig());
    else
        settings.SetUlvDir(newDir);
    const QByteArray written = ReadAll(path);
    // The leading line feed ties the match to the start of a line, and the expected bytes end with
    // one, so the whole line must agree. On a failure the bytes of the file are printed.
    QVERIFY2(written.contains("\n" + dirWritten), written.constData());

    // The next start reads what was written.
    TSettings next(path);
    QVERIFY(next.LoadConfig(true));
    QCOMPARE(next.UlvDir(), newDir.isEmpty() ? dirRead : newDir);
}

// ---- Settings -------------------------------------------------------------------------------

void TestSettings::firstRunFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(SettingsFileName);
    TSettings settings(path);
    // The guard is still closed, so the language is only kept in memory. SetUlvDir then writes
    // both values at once, which is why a single write is counted below.
    settings.SetLanguageCode(u"de"_s);
    settings.SetConfigMayBeSaved(true);
    settings.SetUlvDir(u"/games/Ulv"_s);
    QCOMPARE(ReadAll(path), FirstRunFile);
    QCOMPARE(settings.WriteCount(), 1);
}

// Before SetConfigMayBeSaved(true) the setters change only the values in memory. This keeps
// half-made settings from creating a file.
void TestSettings::nothingWrittenBeforeTheGuardOpens() {
    QTemporaryDir dir;
    const QString path = dir.filePath(SettingsFileName);
    TSettings settings(path);
    int saves = 0;
    settings.OnSaveConfig = [&] { ++saves; };
    settings.SetUlvDir(u"/x"_s);
    settings.SetLanguageCode(u"pl"_s);
    settings.SetRecentFile(0, u"/m.dat"_s, false);
    settings.SetMostRecentFile(u"/n.dat"_s);
    settings.SetMapTab({300, 5, true, true});
    // A save held back by the guard is reported as success, so a false result means that a write
    // failed and not that writing was closed.
    QVERIFY(settings.SaveConfig());
    QVERIFY(!QFile::exists(path));
    QCOMPARE(settings.WriteCount(), 0);
    QCOMPARE(saves, 0);

    // Once open, SaveConfig writes what was kept meanwhile.
    settings.SetConfigMayBeSaved(true);
    QVERIFY(settings.SaveConfig());
    QCOMPARE(saves, 1);
    const std::optional<TIniFile> ini = TIniFile::ReadFile(path);
    QVERIFY(ini);
    QCOMPARE(ini->ReadString(u"Main"_s, u"Language"_s, {}), u"pl"_s);
    // SetMostRecentFile came after SetRecentFile and pushed "/m.dat" down from the first place, so
    // "One" holds "/n.dat".
    QCOMPARE(ini->ReadString(u"RecentFiles"_s, u"One"_s, {}), u"/n.dat"_s);
    QCOMPARE(ini->ReadInteger(u"MapTab"_s, u"LeftPanelWidth"_s, 0), 300);
}

void TestSettings::loadConfigDefaults_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("ulvDir");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("recent");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("speed");
    QTest::addColumn<bool>("autoScroll");
    QTest::addColumn<bool>("autoCenter");

    // A recent entry whose key is missing loads as one blank, while a key that is present without
    // a value loads as an empty text. The rows use these two lists to keep the cases apart.
    const QStringList blanks = {u" "_s, u" "_s, u" "_s, u" "_s};
    const QStringList empties = {QString(), QString(), QString(), QString()};

    QTest::newRow("empty file: every default")
        << QByteArray() << DefaultUlvDir() << "en" << blanks << 200 << 12 << false << false;
    QTest::newRow("no RecentFiles section: four blanks")
        << QByteArray("[Main]\nUlvDir=/g\nLanguage=nl\n[MapTab]\nLeftPanelWidth=250\n"
                      "ScrollSpeed=30\nAutoScroll=1\nAutoCenter=1\n")
        << "/g"
        << "nl" << blanks << 250 << 30 << true << true;
    QTest::newRow("first-run file") << FirstRunFile << "/games/Ulv"
                                    << "de" << empties << 200 << 12 << false << false;
    // Keys that are present but empty do not get the defaults, so folder and language become empty
    // texts. "One= " is trimmed to empty, "Two" keeps its inner blank, and the absent "Three" and
    // "Four" become single blanks.
    QTest::newRow("empty values are empty texts")
        << QByteArray("[Main]\nUlvDir=\nLanguage=\n[RecentFiles]\nOne= \nTwo=\"/q r.dat\"\n") << ""
        << "" << QStringList({u""_s, u"/q r.dat"_s, u" "_s, u" "_s}) << 200 << 12 << false << false;
    // "wide" and the empty speed fall back to 200 and 12. "yes" and "true" are read as false
    // because they do not begin with 1.
    QTest::newRow("bad numbers and yes")
        << QByteArray("[MapTab]\nLeftPanelWidth=wide\nScrollSpeed=\nAutoScroll=yes\n"
                      "AutoCenter=true\n")
        << DefaultUlvDir() << "en" << blanks << 200 << 12 << false << false;
    // Numbers that can be read but are out of range are moved to the nearest limit, not replaced
    // by the default: 5000 becomes 800 and a speed of 0 becomes 1.
    QTest::newRow("numbers outside the controls' ranges")
        << QByteArray("[MapTab]\nLeftPanelWidth=5000\nScrollSpeed=0\n") << DefaultUlvDir() << "en"
        << blanks << 800 << 1 << false << false;
    // The lower limits: a width of 20 becomes 100, not 200, and a speed of -4 becomes 1, not 12.
    QTest::newRow("narrow panel, negative speed")
        << QByteArray("[MapTab]\nLeftPanelWidth=20\nScrollSpeed=-4\n") << DefaultUlvDir() << "en"
        << blanks << 100 << 1 << false << false;
    QTest::newRow("names in another case, CR LF")
        << QByteArray("[MAIN]\r\nULVDIR=/h\r\nlanguage=ru\r\n[recentfiles]\r\nfour=/4.dat\r\n")
        << "/h"
        << "ru" << QStringList({u" "_s, u" "_s, u" "_s, u"/4.dat"_s}) << 200 << 12 << false
        << false;
}

void TestSettings::loadConfigDefaults() {
    QFETCH(QByteArray, file);
    QFETCH(QString, ulvDir);
    QFETCH(QString, language);
    QFETCH(QStringList, recent);
    QFETCH(int, width);
    QFETCH(int, speed);
    QFETCH(bool, autoScroll);
    QFETCH(bool, autoCenter);

    QTemporaryDir dir;
    const QString path = dir.filePath(SettingsFileName);
    QVERIFY(WriteAll(path, file));
    TSettings settings(path);
    int refreshes = 0;
    settings.OnRecentFilesChanged = [&] { ++refreshes; };
    QVERIFY(settings.LoadConfig(true));

    QCOMPARE(settings.UlvDir(), ulvDir);
    QCOMPARE(settings.LanguageCode(), language);
    QCOMPARE(RecentList(settings), recent);
    QCOMPARE(settings.MapTab().LeftPanelWidth, width);
    QCOMPARE(settings.MapTab().ScrollSpeed, speed);
    QCOMPARE(settings.MapTab().AutoScroll, autoScroll);
    QCOMPARE(settings.MapTab().AutoCenter, autoCenter);
    // Loading announces the recent list once, after one call of LoadConfig, and not once for each
    // of its entries.
    QCOMPARE(refreshes, 1);
    QCOMPARE(settings.WriteCount(), 0);
}

void TestSettings::loadThenSaveKeepsValues() {
    QTemporaryDir dir;
    const QString path = dir.filePath(SettingsFileName);
    // The input differs from the written form on purpose: sections and keys in another order, a
    // comment, an unknown key, blanks around the folder and only two recent entries.
    QVERIFY(WriteAll(path, "; hand-written\n[MapTab]\nAutoCenter=1\nExtra=kept?\n"
                           "[Main]\nLanguage=pl\nUlvDir= /games/Ulv \n"
                           "[RecentFiles]\nOne=/a.dat\nTwo= \n"));
    TSettings settings(path);
    QVERIFY(settings.LoadConfig(true));
    settings.SetConfigMayBeSaved(true);
    QVERIFY(settings.SaveConfig());

    // Rewritten whole: the ten keys in their order, nothing else.
    const QByteArray expected = "[Main]\n"
                                "UlvDir=/games/Ulv\n"
                                "Language=pl\n"
                                "\n"
                                "[RecentFiles]\n"
                                "One=/a.dat\n"
                                "Two=\n"
                                "Three= \n"
                                "Four= \n"
                                "\n"
                                "[MapTab]\n"
                                "LeftPanelWidth=200\n"
                                "ScrollSpeed=12\n"
                                "AutoScroll=0\n"
                                "AutoCenter=1\n";
    QCOMPARE(ReadAll(path), expected);

    // The blank entries written back read as empty texts at the next start.
    TSettings next(path);
    QVERIFY(next.LoadConfig(true));
    // The missing entries were one blank in memory and were written as "Three= " and "Four= ".
    // Reading trims that blank, so the difference between missing and empty lasts only until the
    // first save.
    QCOMPARE(RecentList(next), QStringList({u"/a.dat"_s, u""_s, u""_s, u""_s}));
}

void TestSettings::loadConfigMissingFile() {
    QTemporaryDir dir;
    TScriptedPrompts prompts;
    TSettings settings(dir.filePath(SettingsFileName), &prompts);
    // The guard is closed and the recent entry is set with noSave, so these values exist only in
    // memory. The failed load must leave them there and not reset them to defaults.
    settings.SetUlvDir(u"/kept"_s);
    settings.SetRecentFile(2, u"/r.dat"_s, true);
    // The expected message is set up before the call, because the scripted prompts have to answer
    // it with OK while LoadConfig is running.
    prompts.ExpectMessageDlg(mrOK)
        .Text(u"Error: Config file ulvedit.ini: File not found."_s)
        .Type(TMsgDlgType::Error)
        .Buttons(mbOK);
    QVERIFY(!settings.LoadConfig(true));
    ULV_VERIFY_PROMPTS(prompts);
    QCOMPARE(settings.UlvDir(), u"/kept"_s);
    QCOMPARE(settings.GetRecentFile(2), u"/r.dat"_s);
    QCOMPARE(settings.LanguageCode(), u"en"_s);
}

void TestSettings::loadConfigNoSave() {
    QTemporaryDir dir;
    const QString path = dir.filePath(SettingsFileName);
    QVERIFY(WriteAll(path, FirstRunFile));
    TSettings settings(path);
    settings.SetConfigMayBeSaved(true);
    // The guard is already open here, so it is the argument true that keeps this load from
    // writing. With false, the same call reads the file and then saves it.
    QVERIFY(settings.LoadConfig(true));
    QCOMPARE(settings.WriteCount(), 0);
    // Before a restart the settings are read back and written again, unchanged.
    QVERIFY(settings.LoadConfig(false));
    QCOMPARE(settings.WriteCount(), 1);
    QCOMPARE(ReadAll(path), FirstRunFile);
}

void TestSettings::readLanguageCode() {
    QTemporaryDir dir;
    const QString path = dir.filePath(SettingsFileName);
    // Static, so the language can be found from a path before any TSettings exists. A missing file
    // and a file without the key both give "en".
    QCOMPARE(TSettings::ReadLanguageCode(path), u"en"_s);
    QVERIFY(WriteAll(path, "[Main]\nUlvDir=/x\n"));
    QCOMPARE(TSettings::ReadLanguageCode(path), u"en"_s);
    QVERIFY(WriteAll(path, "[Main]\nLanguage= pl \n"));
    QCOMPARE(TSettings::ReadLanguageCode(path), u"pl"_s);
    // A folder in the file's place is no settings file.
    QCOMPARE(TSettings::ReadLanguageCode(dir.path()), u"en"_s);
}

void TestSettings::failedWriteReportedOnce() {
    QTemporaryDir dir;
    // A regular file where the settings folder should be: nothing can be written below it.
    const QString blocker = dir.filePath(u"blocker"_s);
    QVERIFY(WriteAll(blocker, "x"));
    const QString path = blocker + u"/config/"_s + SettingsFileName;

    TScriptedPrompts prompts;
    TSettings settings(path, &prompts);
    settings.SetConfigMayBeSaved(true);
    prompts.ExpectMessageDlg(mrOK)
        .Containing(u"Error: Config file ulvedit.ini could not be written: "_s + path)
        .Type(TMsgDlgType::Error);
    // The settings folder cannot be created below a regular file, so the save fails, shows the
    // message once and returns false.
    QVERIFY(!settings.SaveConfig());
    ULV_VERIFY_PROMPTS(prompts);

    // Later failures of the same run are silent; they still count as failures.
    settings.SetUlvDir(u"/y"_s);
    // Setters return no result, so a failure inside them shows only through the message, and that
    // has already been given.
    settings.SetMostRecentFile(u"/z.dat"_s);
    QVERIFY(!settings.SaveConfig());
    ULV_VERIFY_PROMPTS(prompts);
    // Attempts are counted, not successes: two calls of SaveConfig and two setters make 4,
    // although no file was written.
    QCOMPARE(settings.WriteCount(), 4);
}

// With the new recent entry the file comes to 164 bytes, 145 for the first-run text plus 19 for
// the name, so the limit of 100 is passed within the [MapTab] section.
void TestSettings::fullDiskKeepsTheOldFile() {
    // The disk takes no more than the first 100 bytes of any file; the settings file is larger,
    // so its write fails part of the way, after its first bytes were accepted.
    QTemporaryDir dir;
    const QString path = dir.filePath(SettingsFileName);
    QVERIFY(WriteAll(path, FirstRunFile));
    TScriptedPrompts prompts;
    TSettings settings(path, &prompts);
    QVERIFY(settings.LoadConfig(true));
    settings.SetConfigMayBeSaved(true);
    prompts.ExpectMessageDlg(mrOK)
        .Containing(u"Error: Config file ulvedit.ini could not be written: "_s)
        .Type(TMsgDlgType::Error);
    // Declared outside the block and checked after it, so the comparisons run once the limit has
    // ended. It starts as true so that only a real false from SaveConfig lets the test pass.
    bool saved = true;
    {
        const test::TFileSizeLimit full(100);
        QVERIFY(full.Ok());
        // This setter already tries to write, fails and uses up the one message. The SaveConfig
        // after it fails silently, and its result is the one kept.
        settings.SetMostRecentFile(u"/missions/first.dat"_s);
        saved = settings.SaveConfig();
    }
    ULV_VERIFY_PROMPTS(prompts);
    QVERIFY(!saved);
    // The old file is whole, and no piece of the new one is left beside it.
    QCOMPARE(ReadAll(path), FirstRunFile);
    // Hidden files are listed as well, so a leftover temporary file with a leading dot would be
    // noticed. Exactly one name may remain in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({SettingsFileName}));

    // With room again, the next write goes through.
    QVERIFY(settings.SaveConfig());
    // The failed writes did not undo the change in memory: the entry set under the limit is still
    // there and reaches the file now.
    QVERIFY(ReadAll(path).contains("One=/missions/first.dat\n"));
}

void TestSettings::lineBreakInValueStoredEmpty() {
    QTemporaryDir dir;
    const QString path = dir.filePath(SettingsFileName);
    TSettings settings(path);
    settings.SetConfigMayBeSaved(true);
    // Written as it stands, this value would add a second [Main] header and a UlvDir line to the
    // file. It is stored as empty instead, and the folder set next must read back unchanged.
    settings.SetRecentFile(0, u"/evil.dat\n[Main]\nUlvDir=/elsewhere"_s, false);
    settings.SetUlvDir(u"/games/Ulv"_s);

    TSettings next(path);
    QVERIFY(next.LoadConfig(true));
    // QString treats null and empty as equal, so this comparison accepts either form.
    QCOMPARE(next.GetRecentFile(0), QString());
    QCOMPARE(next.UlvDir(), u"/games/Ulv"_s);
}

void TestSettings::settersWrite() {
    QTemporaryDir dir;
    const QString path = dir.filePath(SettingsFileName);
    TSettings settings(path);
    settings.SetConfigMayBeSaved(true);
    int saves = 0;
    settings.OnSaveConfig = [&] { ++saves; };

    settings.SetLanguageCode(u"bs"_s);
    settings.SetUlvDir(u"/u"_s);
    // The third write. It is also the last one in this test, so the file keeps the state of this
    // moment.
    settings.SetMapTab({640, 3, true, false});
    settings.SetRecentFile(1, u"/one.dat"_s, true); // noSave
    QCOMPARE(saves, 3);
    QCOMPARE(settings.WriteCount(), 3);
    // Valid entries run from 0 to 3. An index outside is dropped without a save and without an
    // error, and reading such an index gives an empty text, as checked at the end with -1.
    settings.SetRecentFile(7, u"/out.dat"_s, false); // no such entry: ignored
    QCOMPARE(saves, 3);

    TSettings next(path);
    QVERIFY(next.LoadConfig(true));
    QCOMPARE(next.LanguageCode(), u"bs"_s);
    QCOMPARE(next.UlvDir(), u"/u"_s);
    // The extra parentheses are needed because the preprocessor would otherwise split the braces
    // at their commas into several macro arguments.
    QCOMPARE(next.MapTab(), (TMapTabOptions{640, 3, true, false}));
    // "/one.dat" was set after the last write and with noSave, so the file still holds the empty
    // value that the entry had when the map options were saved.
    QCOMPARE(next.GetRecentFile(1), QString()); // never written: empty at first
    QCOMPARE(next.GetRecentFile(-1), QString());
}

// ---- Recent files ---------------------------------------------------------------------------

void TestSettings::mostRecentFile_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("writes");

    const QStringList full = {u"/m/A.dat"_s, u"/m/B.dat"_s, u"/m/C.dat"_s, u"/m/D.dat"_s};
    // Choosing the file that is already on top leaves the list as it is, so neither the file on
    // disk nor the display has to be updated.
    QTest::newRow("hit at 0: nothing moves, nothing written") << full << "/m/A.dat" << full << 0;
    QTest::newRow("hit at 1") << full << "/m/B.dat"
                              << QStringList(
                                     {u"/m/B.dat"_s, u"/m/A.dat"_s, u"/m/C.dat"_s, u"/m/D.dat"_s})
                              << 1;
    // Only the entries above the hit move: A and B slide down into places 1 and 2, and D keeps
    // place 3.
    QTest::newRow("hit at 2: later entries stay")
        << full << "/m/C.dat"
        << QStringList({u"/m/C.dat"_s, u"/m/A.dat"_s, u"/m/B.dat"_s, u"/m/D.dat"_s}) << 1;
    QTest::newRow("hit at 3") << full << "/m/D.dat"
                              << QStringList(
                                     {u"/m/D.dat"_s, u"/m/A.dat"_s, u"/m/B.dat"_s, u"/m/C.dat"_s})
                              << 1;
    QTest::newRow("miss drops the last")
        << full << "/m/E.dat"
        << QStringList({u"/m/E.dat"_s, u"/m/A.dat"_s, u"/m/B.dat"_s, u"/m/C.dat"_s}) << 1;
    // Names are compared with their case, unlike the section and key names of the INI file.
    // "/m/b.dat" therefore does not match "/m/B.dat" and pushes D out.
    QTest::newRow("letter case makes a new entry")
        << full << "/m/b.dat"
        << QStringList({u"/m/b.dat"_s, u"/m/A.dat"_s, u"/m/B.dat"_s, u"/m/C.dat"_s}) << 1;
    // Copies are not merged. From P, S, Q, S the first S moves up to give S, P, Q, S, then the
    // second to give S, S, P, Q. Both moves are covered by a single write.
    QTest::newRow("copies at 1 and 3 both come to the top")
        << QStringList({u"P"_s, u"S"_s, u"Q"_s, u"S"_s}) << "S"
        << QStringList({u"S"_s, u"S"_s, u"P"_s, u"Q"_s}) << 1;
    QTest::newRow("copies at 0 and 2") << QStringList({u"S"_s, u"P"_s, u"S"_s, u"Q"_s}) << "S"
                                       << QStringList({u"S"_s, u"S"_s, u"P"_s, u"Q"_s}) << 1;
    QTest::newRow("copies at 0 and 1: unchanged")
        << QStringList({u"S"_s, u"S"_s, u"P"_s, u"Q"_s}) << "S"
        << QStringList({u"S"_s, u"S"_s, u"P"_s, u"Q"_s}) << 0;
    QTest::newRow("into an empty list") << QStringList({u""_s, u""_s, u""_s, u""_s}) << "/m/A.dat"
                                        << QStringList({u"/m/A.dat"_s, u""_s, u""_s, u""_s}) << 1;
    // Blank entries slide down like any others; they are not skipped, removed or turned into empty
    // texts.
    QTest::newRow("into a list of blanks")
        << QStringList({u" "_s, u" "_s, u" "_s, u" "_s}) << "/m/A.dat"
        << QStringList({u"/m/A.dat"_s, u" "_s, u" "_s, u" "_s}) << 1;
}

void TestSettings::mostRecentFile() {
    QFETCH(QStringList, before);
    QFETCH(QString, name);
    QFETCH(QStringList, after);
    QFETCH(int, writes);

    QTemporaryDir dir;
    TSettings settings(dir.filePath(SettingsFileName));
    // The list is filled with noSave and before the guard opens, so the write count is still 0
    // when the call under test is made.
    for (int i = 0; i < RecentFileCount; ++i)
        settings.SetRecentFile(i, before[i], true);
    settings.SetConfigMayBeSaved(true);
    int refreshes = 0;
    // Attached after the filling, so only refreshes caused by SetMostRecentFile are counted.
    settings.OnRecentFilesChanged = [&] { ++refreshes; };

    settings.SetMostRecentFile(name);
    QCOMPARE(RecentList(settings), after);
    QCOMPARE(settings.WriteCount(), writes);
    // Refresh and write go together: one of each for a changed list, none for an unchanged one.
    QCOMPARE(refreshes, writes);
}

void TestSettings::mostRecentFileWritesTheList() {
    QTemporaryDir dir;
    const QString path = dir.filePath(SettingsFileName);
    TSettings settings(path);
    settings.SetConfigMayBeSaved(true);
    // Five different names go through four places, so each call is a miss and the fifth drops
    // "/1.dat". The newest name comes first in the result.
    for (const QString& name : {u"/1.dat"_s, u"/2.dat"_s, u"/3.dat"_s, u"/4.dat"_s, u"/5.dat"_s})
        settings.SetMostRecentFile(name);
    QCOMPARE(settings.WriteCount(), 5);

    TSettings next(path);
    QVERIFY(next.LoadConfig(true));
    QCOMPARE(RecentList(next), QStringList({u"/5.dat"_s, u"/4.dat"_s, u"/3.dat"_s, u"/2.dat"_s}));
}

// The guiless main creates a core application, so the tests run without a display; the dialogs are
// answered by scripted prompts. The moc file included after it is needed because a class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
