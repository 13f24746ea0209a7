#pragma once

// Which kind a mission file is, told from its bytes. An encoded file read as plain text (or a
// plain one read as encoded) is noise with no command in it, so the open reads a file as the
// kind the user chose when that yields a command, else as the other kind when that does; a file
// that yields no command either way (an empty file, a picture, a text of another program, one in
// UTF-16) holds no mission.
//
// The probe reads a file a block at a time and stops at the first command it finds: a mission
// shows one in its first lines, so the open's load is the only read of the whole file.

#include "mission/FileKind.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

class QIODevice;

namespace ulv {

// The commands the bytes of a mission file hold when read as kind (Encoded or Plain): the "!"
// keywords outside comments that the reader knows in capital letters, whatever the case they are
// written in (a mission in lower case is still a mission; its lines go into the load's report).
int32_t CountMissionCommands(const QByteArray& bytes, TMissionFileKind kind);

// The kind to open a file as: chosen when it yields a command, else the other kind when that
// does; nothing when neither does. A file that cannot be read gives chosen (the load says why).
std::optional<TMissionFileKind> ReadableFileKind(const QString& fileName, TMissionFileKind chosen);
// The same for a device open for reading, read from its start; one that cannot be read to its
// end or taken back to its start gives chosen.
std::optional<TMissionFileKind> ReadableFileKind(QIODevice& file, TMissionFileKind chosen);

} // namespace ulv
