#pragma once

// Names of files on this machine, as the open and save commands use them.

#include <QString>

#include <utility>

namespace ulv {

// The folder (with its trailing separator, in native separators) and the name of a file name.
std::pair<QString, QString> SplitFileName(const QString& fileName);

// Whether two names name the same file: the real files compared when both exist, else the
// absolute, clean names. An empty name names no file.
bool SameFile(const QString& a, const QString& b);

} // namespace ulv
