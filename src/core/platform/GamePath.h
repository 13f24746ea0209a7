#pragma once

// Game paths: the names of game files inside missions and settings, relative to the game
// directory, with backslashes as separators ("data\mission\sMaps\save01.map", also with a
// leading backslash). The game's files come from a case-insensitive file system, so a game
// path's letter case need not match the files on disk.
//
//   ResolveGamePath(gameDir, gamePath)   game path -> real path below the game directory
//   LookUpGameFile(gameDir, gamePath)    the same, and what the real path names
//   MakeGamePath(gameDir, realPath)      real path below the game directory -> game path
//
// Both refuse what is not below the game directory, and an empty game directory (it names no
// folder).

#include <QString>

#include <optional>

namespace ulv {

// The real path of a game path below gameDir, in native separators. Backslashes and slashes
// both separate components; empty and "." components are skipped, ".." goes up one component.
// Each component is matched against the folder's entries: the exact name when it exists, else
// the first entry (in name order) equal to it ignoring letter case; from the first component
// that matches nothing on, the rest is kept as written (the path then names no existing file).
// The empty game path gives the game directory itself.
// Nothing when the name would leave the game directory: a ".." above it, or an absolute name
// (a component holding ":", such as a drive letter).
std::optional<QString> ResolveGamePath(const QString& gameDir, const QString& gamePath);

// What a game path names below the game directory.
enum class TGameFileKind {
    File,          // a regular file (also through a link)
    Missing,       // nothing of that name, or no game directory is set
    NotAFile,      // a folder, a pipe, a device or a socket
    LeavesGameDir, // the name leaves the game directory (ResolveGamePath gives nothing)
};

struct TGameFile {
    TGameFileKind Kind = TGameFileKind::Missing;
    // The real path (ResolveGamePath); empty for LeavesGameDir and without a game directory.
    QString Path;
};

// ResolveGamePath, then a look at what the real path names. An empty game directory names no
// folder, so nothing can be looked for: Missing.
TGameFile LookUpGameFile(const QString& gameDir, const QString& gamePath);

// The game path of a real file below gameDir: the components after the game directory's
// joined with backslashes, without a leading one. The two paths are compared by whole
// components after making them absolute and clean, so "/games/Ulv2/x.map" is not below
// "/games/Ulv". Letter case counts (not on Windows, whose file system ignores it). Nothing when
// the path is not strictly below the game directory.
std::optional<QString> MakeGamePath(const QString& gameDir, const QString& realPath);

} // namespace ulv
