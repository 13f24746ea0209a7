#pragma once

// Where the program is and where it keeps its settings, and the folders that stand in for the
// Windows defaults on other systems.
//
// The program folder always ends in the platform separator ("\" on Windows, "/" elsewhere), so
// a file name is appended to it directly. The settings file "ulvedit.ini" lives beside the
// program when it is there already or that folder is writable, otherwise in the user's
// configuration folder; the choice is made once, when the locations are detected at start, and
// holds for the whole run. Tests build the locations from folders of their own.

#include <QString>

#include <functional>

namespace ulv {

// "ulvedit.ini".
extern const QString SettingsFileName;

// The folder with the platform separator appended when it does not already end in one ("/"
// counts as an ending everywhere, "\" too on Windows). An empty folder becomes the separator
// alone.
QString WithTrailingSeparator(const QString& folder);

// True when a file can be created in the folder (tried with a temporary file, which is
// removed again).
bool IsWritableFolder(const QString& folder);

// The user's configuration folder for this program (below the system's configuration
// location, "ulvmissionedit"). It may not exist yet.
QString UserConfigFolder();

// The game directory used when none is set: "C:\" on Windows, the home folder elsewhere.
QString DefaultUlvDir();
// The game directory the first run offers: "C:\Program Files\Ulv - Highland Uprising" on
// Windows, the home folder elsewhere.
QString DefaultGameFolder();

struct TProgramLocations {
    // The program's folder in native separators, ending in the platform separator.
    QString ProgramFolder;
    // The full name of the settings file.
    QString SettingsFile;

    // The running program's locations: its folder from the application object (which must
    // exist), the settings file beside it when one is there (a write that then fails says so)
    // or that folder is writable, else in UserConfigFolder().
    static TProgramLocations Detect();
    // The same choice for given folders; writable tells whether a file can be created in a
    // folder.
    static TProgramLocations
    ForFolders(const QString& programFolder, const QString& userConfigFolder,
               const std::function<bool(const QString&)>& writable = IsWritableFolder);
};

} // namespace ulv
