// The language items of the Options menu, Help and About.
//
// A language change asks, stores the code (which ticks its item) and restarts the program in it;
// a running program is never switched to another language, because a loaded mission's tree texts
// are in the language it was loaded in.

#include "MainWindow.h"

#include "SplashForm.h"
#include "i18n/Strings.h"
#include "mission/Errors.h"
#include "platform/ProcessLauncher.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace ulv {

namespace {

// The manual: an HTML page with its pictures in the folder "help" beside the program.
const QString HelpFolderName = u"help"_s;
const QString HelpFileName = u"ulvedit.html"_s;
const QString ProgramBuildDate = u"27th of June 2008"_s;

// The program that opens the manual in the user's web browser: the desktop's opener for files
// (by its full path where it is found, never through a search that could start in the current
// folder).
QString HelpViewer() {
#if defined(Q_OS_WIN)
    return QDir::toNativeSeparators(
        QDir(qEnvironmentVariable("SystemRoot", u"C:\\Windows"_s)).filePath(u"explorer.exe"_s));
#elif defined(Q_OS_MACOS)
    return u"/usr/bin/open"_s;
#else
    const QString opener = QStandardPaths::findExecutable(u"xdg-open"_s);
    return opener.isEmpty() ? u"xdg-open"_s : opener;
#endif
}

} // namespace

void TfrmUlvEd::WireLanguageAndHelp() {
    const std::array<std::pair<QAction*, const char*>, 6> languages = {{{mmiEnglish, "en"},
                                                                        {mmiGerman, "de"},
                                                                        {mmiDutch, "nl"},
                                                                        {mmiPolish, "pl"},
                                                                        {mmiBosnian, "bs"},
                                                                        {mmiRussian, "ru"}}};
    for (const auto& [item, code] : languages) {
        item->setEnabled(true);
        connect(item, &QAction::triggered, this,
                Guarded(u"Language"_s,
                        [this, code = QString::fromLatin1(code)] { ChangeLangFromMenu(code); }));
    }
    mmiHelpBtn->setEnabled(true);
    connect(mmiHelpBtn, &QAction::triggered, this,
            Guarded(u"Help"_s, [this] { mmiHelpBtnClick(); }));
    mmiAbout->setEnabled(true);
    connect(mmiAbout, &QAction::triggered, this, Guarded(u"About"_s, [this] { mmiAboutClick(); }));
}

void TfrmUlvEd::ChangeLangFromMenu(const QString& code) {
    using enum TRs;
    // The item ticked itself when clicked; until the code is stored the tick shows the stored
    // language.
    TickLanguage();
    if (Prompts().MessageDlg(Rs(umain_rschangelang), TMsgDlgType::Confirmation, mbYes | mbNo) !=
        mrYes)
        return;
    LanguageCode = code;
    settings_.SetLanguageCode(code);
    TickLanguage(); // also when the settings file may not be written yet
    UpdateCaptions();
    if (!QuerySaveChanges())
        return;
    SaveConfig();
    ExitForm(4);
}

void TfrmUlvEd::mmiHelpBtnClick() {
    using enum TRs;
    const QString relative = QDir::toNativeSeparators(HelpFolderName + u'/' + HelpFileName);
    const QString file = Locations().ProgramFolder + relative;
    if (!QFileInfo(file).isFile()) {
        Prompts().MessageDlg(Rs(umain_rserror) + relative + Rs(umain_rshelpnotfound),
                             TMsgDlgType::Error, mbOK);
        return;
    }
    // The launcher's own reason ("execv: ...") says nothing to a user: the message names the
    // opener that failed and the file to open by hand.
    const QString viewer = HelpViewer();
    if (!Launcher().StartDetached(viewer, {file}, QString()))
        Prompts().MessageDlg(
            Rs(umain_rshelpviewerfailed).arg(QDir::toNativeSeparators(viewer), file),
            TMsgDlgType::Error, mbOK);
}

void TfrmUlvEd::mmiAboutClick() {
    using enum TRs;
    Prompts().MessageDlg(Rs(umain_rsaboutstart) + ProgramVersion + Rs(umain_rsaboutmiddle) +
                             ProgramBuildDate + u" \r\n"_s + Rs(umain_rsaboutend) +
                             QLatin1StringView(ContactEmail),
                         TMsgDlgType::Custom, mbClose);
}

} // namespace ulv
