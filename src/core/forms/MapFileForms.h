#pragma once

// What the two forms that ask for a game map decide without a widget: the new-mission form
// (TfrmNewFile) and the map-file form (TfrmEditMap) that the tree editor and the script line
// editing open for "!SET_MAP". Both hold the map as a game path (platform/GamePath.h) in a text
// field; the new-mission form keeps the leading backslash that Browse gives, the map-file form
// strips it.
//
//   Browse:  if (auto name = BrowseMapFile(prompts, form, ulvDir, edtMapFile->text()))
//                edtMapFile->setText(*name);
//   OK:      if (auto name = AcceptMapFile(prompts, form, ulvDir, edtMapFile->text())) {
//                SelectedMapFile = *name;
//                accept();
//            }

#include "ports/Prompts.h"

#include <QString>

#include <optional>

namespace ulv {

enum class TMapFileForm { NewMission, EditMap };

// The folder of the game's mission maps, as a game path.
extern const QString MissionMapsFolder;

// True when the name can stand between the double quotes of "!SET_MAP": it holds no double
// quote and no line end (CR or LF).
bool MapFileNameFitsScript(const QString& name);

// ---- Browse ---------------------------------------------------------------------------------

// The open dialog of Browse: it starts in the mission maps folder of the game directory; the
// map-file form also presets the file the field names. Title: the new-mission form's rsodtitle,
// the map-file form's "Choose map file".
TFileDialogRequest MapFileDialogRequest(TMapFileForm form, const QString& gameDir,
                                        const QString& fieldText);

// The field text for a file chosen in the dialog: its game path, with a leading backslash for
// the new-mission form. Nothing when the file is not below the game directory (compared by
// whole path components) or no game directory is set.
std::optional<QString> BrowsedMapFileName(TMapFileForm form, const QString& gameDir,
                                          const QString& chosenFile);

// The error text Browse shows for a file outside the game directory.
QString NotInGameDirMessage(TMapFileForm form);

// Runs Browse: the dialog, then the field text for the chosen file. Nothing when the dialog was
// cancelled, or when the file is outside the game directory (the error box was shown); the
// field then keeps its text.
std::optional<QString> BrowseMapFile(TPrompts& prompts, TMapFileForm form, const QString& gameDir,
                                     const QString& fieldText);

// ---- OK -------------------------------------------------------------------------------------

enum class TMapFileVerdict {
    Exists,        // a regular file below the game directory: accepted as it is
    Missing,       // no such file (or no game directory): ask whether to go on
    NotAFile,      // a folder, a pipe or a device: ask whether to go on
    LeavesGameDir, // the name leaves the game directory: ask whether to go on
    Unfit,         // the name cannot stand in the script: refused
};

struct TMapFileCheck {
    TMapFileVerdict Verdict = TMapFileVerdict::Missing;
    // The file tested, as the warning names it: the resolved real path, or the game directory
    // and the name joined when the name cannot be resolved below it.
    QString Path;
};

// Checks the field text (platform/GamePath.h, LookUpGameFile). An empty name tests the game
// directory itself, which is no file.
TMapFileCheck CheckMapFileName(const QString& gameDir, const QString& name);

// The warning for a missing file: path + rsdoesnotexist in the new-mission form,
// path + " " + rscontinueanyway in the map-file form.
QString MissingMapFileMessage(TMapFileForm form, const QString& path);
// The warning OK shows for a name that names no map (Missing, NotAFile, LeavesGameDir): the
// missing file's as above; the others say what is wrong, alike in both forms (the name as typed
// and the game directory for LeavesGameDir, the path for NotAFile).
QString MapFileWarning(TMapFileForm form, const QString& gameDir, const QString& name,
                       const TMapFileCheck& check);
// The error text for a name that cannot stand in the script.
QString UnfitMapFileMessage(TMapFileForm form);

// Runs OK: the accepted name (the field text as it is), or nothing when the form stays open.
// An existing file is accepted; a name that names no map asks (MapFileWarning, Yes and No) and
// Yes accepts it; an unfit name is refused with an error box.
std::optional<QString> AcceptMapFile(TPrompts& prompts, TMapFileForm form, const QString& gameDir,
                                     const QString& fieldText);

} // namespace ulv
