// The toolkit's own texts follow the language the editor starts in: its standard buttons (and
// with them its file dialogs and questions) come out translated where the toolkit has a
// translation for the language, and stay English otherwise.

#include "EnglishTexts.h"
#include "ShellHarness.h"

#include "i18n/Strings.h"
#include "i18n/ToolkitTranslation.h"
#include "script/Codec.h"

#include <QDialogButtonBox>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

using namespace ulv;
using namespace ulv::test;
using namespace Qt::StringLiterals;

namespace {

// The texts of three standard buttons as the toolkit makes them now.
QStringList StandardButtonTexts() {
    QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    return {box.button(QDialogButtonBox::Yes)->text(), box.button(QDialogButtonBox::No)->text(),
            box.button(QDialogButtonBox::Cancel)->text()};
}

} // namespace

class TestToolkitLanguage : public QObject {
    Q_OBJECT

  private slots:
    void cleanup();
    void translationNames_data();
    void translationNames();
    void standardButtonsAtStart_data();
    void standardButtonsAtStart();
    void missingOrBrokenTranslation();
};

void TestToolkitLanguage::cleanup() {
    LoadToolkitTranslation(u"en"_s);
    RestoreEnglish();
}

void TestToolkitLanguage::translationNames_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("English needs none") << u"en"_s << QString();
    QTest::newRow("German") << u"de"_s << u"qtbase_de"_s;
    QTest::newRow("Dutch") << u"nl"_s << u"qtbase_nl"_s;
    QTest::newRow("Polish") << u"pl"_s << u"qtbase_pl"_s;
    QTest::newRow("Russian") << u"ru"_s << u"qtbase_ru"_s;
    QTest::newRow("Bosnian takes Croatian") << u"bs"_s << u"qtbase_hr"_s;
    QTest::newRow("not offered") << u"fr"_s << QString();
    QTest::newRow("no path through a code") << u"../de"_s << QString();
}

void TestToolkitLanguage::translationNames() {
    QFETCH(QString, code);
    QFETCH(QString, name);
    QCOMPARE(ToolkitTranslationName(code), name);
}

void TestToolkitLanguage::standardButtonsAtStart_data() {
    QTest::addColumn<QString>("code");
    for (const QString& code : {u"en"_s, u"de"_s, u"nl"_s, u"bs"_s, u"pl"_s, u"ru"_s})
        QTest::newRow(qPrintable(code)) << code;
}

void TestToolkitLanguage::standardButtonsAtStart() {
    QFETCH(QString, code);
    const QStringList english = StandardButtonTexts();
    QCOMPARE(english, (QStringList{u"&Yes"_s, u"&No"_s, u"Cancel"_s}));

    // What the toolkit's own file says, read apart from the editor.
    QStringList expected = english;
    const QString name = ToolkitTranslationName(code);
    if (!name.isEmpty()) {
        QTranslator own;
        if (!own.load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QSKIP("the toolkit's translations are not installed (qt6-translations-l10n)");
        expected = {own.translate("QPlatformTheme", "&Yes"), own.translate("QPlatformTheme", "&No"),
                    own.translate("QPlatformTheme", "Cancel")};
        QVERIFY(!expected.contains(QString()));
        QVERIFY2(expected[2] != u"Cancel"_s, qPrintable(name));
    }

    TShellHarness shell;
    shell.WriteSettings(TShellHarness::SettingsText(shell.Dir.path(), code));
    QVERIFY(shell.Start());
    QCOMPARE(StandardButtonTexts(), expected);
    if (code == u"de")
        QCOMPARE(StandardButtonTexts().at(2), u"Abbrechen"_s);
}

void TestToolkitLanguage::missingOrBrokenTranslation() {
    QTemporaryDir folder;
    // No file in the folder: English, nothing installed.
    QCOMPARE(LoadToolkitTranslation(u"de"_s, {folder.path()}), QString());
    QCOMPARE(StandardButtonTexts().at(2), u"Cancel"_s);
    // A damaged file is passed over for the next folder's.
    QFile broken(folder.filePath(u"qtbase_de.qm"_s));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a translation");
    broken.close();
    const QString qt = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QCOMPARE(LoadToolkitTranslation(u"de"_s, {folder.path()}), QString());
    QCOMPARE(StandardButtonTexts().at(2), u"Cancel"_s);
    if (!QFileInfo::exists(qt + u"/qtbase_de.qm"_s))
        QSKIP("the toolkit's translations are not installed (qt6-translations-l10n)");
    QCOMPARE(LoadToolkitTranslation(u"de"_s, {folder.path(), qt}),
             QFileInfo(qt + u"/qtbase_de.qm"_s).absoluteFilePath());
    QCOMPARE(StandardButtonTexts().at(2), u"Abbrechen"_s);
    // A second load replaces the first; English removes it.
    LoadToolkitTranslation(u"ru"_s, {qt});
    QVERIFY(StandardButtonTexts().at(2) != u"Abbrechen"_s);
    QCOMPARE(LoadToolkitTranslation(u"en"_s, {qt}), QString());
    QCOMPARE(StandardButtonTexts().at(2), u"Cancel"_s);
}

QTEST_MAIN(TestToolkitLanguage)
#include "test_toolkit_language.moc"
