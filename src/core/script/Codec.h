#pragma once

// Mission file bytes <-> text. A mission file is one single-byte code page text (one character
// per byte, so positions agree with the file); an encoded mission file additionally has every
// byte combined by exclusive or with one fixed mask. The loader and the writer use these same
// functions, so reading and writing an unedited file gives back the same bytes.

#include "i18n/CodePage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

namespace ulv {

inline constexpr quint8 MissionFileMask = 239;

// Every byte XOR MissionFileMask. Scrambling twice gives the bytes back.
QByteArray Scramble(QByteArray bytes);

// Bytes of a mission file (already unscrambled) to text and back, in MissionCodePage()
// (i18n/CodePage.h).
QString DecodeMissionText(QByteArrayView bytes);
QByteArray EncodeMissionText(const QString& text);
// Appends the bytes of text (a piece of a mission's text) to bytes.
void AppendMissionText(QByteArray& bytes, QStringView text);

// Whether bytes of plain ASCII spell text, character for character. Every code page holds ASCII
// as it is, so such bytes read back as the text itself; a byte above ASCII answers no (its
// character depends on the code page), and so does any character that differs.
bool IsAsciiOf(QByteArrayView bytes, QStringView text);
// Whether count characters, all plain ASCII, are those of text: their bytes in any code page are
// then the characters themselves. A character above ASCII answers no, as does any that differs.
bool IsAsciiOf(const char16_t* units, const char16_t* text, qsizetype count);

} // namespace ulv
