/*
 * Carries out the Browse and OK steps of both map forms, with the form passed as a value that
 * selects texts and path style. Browse goes from a dialog request to the chosen file and back to a
 * game path; OK goes from the field text to a verdict and, if needed, a question. Dialogs and
 * message boxes are reached through TPrompts alone, and no state is kept between calls, so the
 * caller passes the game directory and field text each time.
 */
#include "forms/MapFileForms.h"

#include "i18n/Strings.h"
#include "platform/GamePath.h"
#include "platform/ProgramFolder.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace ulv {

const QString MissionMapsFolder = u"data\\mission\\sMaps"_s;

bool MapFileNameFitsScript(const QString& name) {
    return !name.contains(u'"') && !name.contains(u'\r') && !name.contains(u'\n');
}

TFileDialogRequest MapFileDialogRequest(TMapFileForm form, const QString& gameDir,
                                        const QString& fieldText) {
    TFileDialogRequest request;
    request.Title =
        form == TMapFileForm::NewMission ? Rs(TRs::unewfile_rsodtitle) : u"Choose map file"_s;
    // When the maps folder cannot be resolved, the dialog starts in the game directory itself.
    request.InitialDir = ResolveGamePath(gameDir, MissionMapsFolder).value_or(gameDir);
    // A field text that cannot be resolved leaves the file name empty, so a bad entry does not
    // keep the dialog from opening. The new-mission form leaves FileName at its default.
    if (form == TMapFileForm::EditMap)
        request.FileName = ResolveGamePath(gameDir, fieldText).value_or(QString());
    request.Filter = u"Ulvardan Map Files (*.map);;All Files (*)"_s;
    request.DefaultSuffix = u"map"_s;
    return request;
}

std::optional<QString> BrowsedMapFileName(TMapFileForm form, const QString& gameDir,
                                          const QString& chosenFile) {
    const std::optional<QString> gamePath = MakeGamePath(gameDir, chosenFile);
    if (!gamePath)
        return std::nullopt;
    // A game path of maps\a.map becomes \maps\a.map for the new-mission form and stays as it is
    // for the map-file form.
    return form == TMapFileForm::NewMission ? u'\\' + *gamePath : *gamePath;
}

QString NotInGameDirMessage(TMapFileForm form) {
    return form == TMapFileForm::NewMission ? Rs(TRs::unewfile_rsinvalidfile)
                                            : Rs(TRs::uEditMapFile_rsnotinulvdir);
}

std::optional<QString> BrowseMapFile(TPrompts& prompts, TMapFileForm form, const QString& gameDir,
                                     const QString& fieldText) {
    const std::optional<QString> chosen =
        prompts.OpenFileName(MapFileDialogRequest(form, gameDir, fieldText));
    // Cancelling returns without a message; the error box below is for a chosen file that has no
    // game path.
    if (!chosen)
        return std::nullopt;
    std::optional<QString> name = BrowsedMapFileName(form, gameDir, *chosen);
    if (!name)
        prompts.MessageDlg(NotInGameDirMessage(form), TMsgDlgType::Error, mbOK);
    return name;
}

TMapFileCheck CheckMapFileName(const QString& gameDir, const QString& name) {
    // This test comes before the disk look-up, so an unfit name is refused even if such a file
    // exists. Its Path stays empty.
    if (!MapFileNameFitsScript(name))
        return {TMapFileVerdict::Unfit, {}};
    const TGameFile file = LookUpGameFile(gameDir, name);
    // An empty Path means that the look-up resolved nothing, so the name is joined to the game
    // directory to give the warning something to show.
    const QString path = file.Path.isEmpty()
                             ? WithTrailingSeparator(QDir::toNativeSeparators(gameDir)) + name
                             : file.Path;
    switch (file.Kind) {
    case TGameFileKind::File:
        return {TMapFileVerdict::Exists, path};
    // Leaves the switch for the final return, which also takes any kind not listed here.
    case TGameFileKind::Missing:
        break;
    case TGameFileKind::NotAFile:
        return {TMapFileVerdict::NotAFile, path};
    case TGameFileKind::LeavesGameDir:
        return {TMapFileVerdict::LeavesGameDir, path};
    }
    return {TMapFileVerdict::Missing, path};
}

QString MissingMapFileMessage(TMapFileForm form, const QString& path) {
    if (form == TMapFileForm::NewMission)
        return path + Rs(TRs::unewfile_rsdoesnotexist);
    return path + u' ' + Rs(TRs::uEditMapFile_rscontinueanyway);
}

// AcceptMapFile settles Exists and Unfit before it calls this; passed here anyway, they would get
// the missing-file text.
QString MapFileWarning(TMapFileForm form, const QString& gameDir, const QString& name,
                       const TMapFileCheck& check) {
    switch (check.Verdict) {
    case TMapFileVerdict::NotAFile:
        return Rs(TRs::uEditMapFile_rsnotafile).arg(check.Path);
    // The two-argument form of arg fills both places in one pass, so a %2 typed in the name is
    // shown as typed and not replaced by the directory.
    case TMapFileVerdict::LeavesGameDir:
        return Rs(TRs::uEditMapFile_rsleavesgamefolder)
            .arg(name, QDir::toNativeSeparators(gameDir));
    case TMapFileVerdict::Exists:
    case TMapFileVerdict::Missing:
    case TMapFileVerdict::Unfit:
        break;
    }
    return MissingMapFileMessage(form, check.Path);
}

QString UnfitMapFileMessage(TMapFileForm form) {
    return form == TMapFileForm::NewMission ? Rs(TRs::unewfile_rsunfitmapname)
                                            : Rs(TRs::uEditMapFile_rsunfitmapname);
}

std::optional<QString> AcceptMapFile(TPrompts& prompts, TMapFileForm form, const QString& gameDir,
                                     const QString& fieldText) {
    const TMapFileCheck check = CheckMapFileName(gameDir, fieldText);
    switch (check.Verdict) {
    case TMapFileVerdict::Exists:
        // Returns the text of the field and not check.Path, so the caller keeps a game path and
        // never receives the resolved real path.
        return fieldText;
    case TMapFileVerdict::Unfit:
        prompts.MessageDlg(UnfitMapFileMessage(form), TMsgDlgType::Error, mbOK);
        return std::nullopt;
    case TMapFileVerdict::Missing:
    case TMapFileVerdict::NotAFile:
    case TMapFileVerdict::LeavesGameDir:
        break;
    }
    // Only Yes accepts the name; any other result of the box keeps the form open.
    if (prompts.MessageDlg(MapFileWarning(form, gameDir, fieldText, check), TMsgDlgType::Warning,
                           mbYes | mbNo) == mrYes)
        return fieldText;
    return std::nullopt;
}

} // namespace ulv
