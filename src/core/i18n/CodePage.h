#pragma once

// Single-byte Windows code pages used for mission files and translation catalogs.
//
// Decoding maps every one of the 256 byte values to its own character, so that
// decoding and encoding again gives back the very same bytes. The few bytes that
// a code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D in Windows-1252;
// 0x81, 0x83, 0x88, 0x90, 0x98 in Windows-1250; 0x98 in Windows-1251) decode to
// the C1 control character of the same value (U+0081 ...), which no defined byte
// of that page uses, and encode back to that byte.
//
// Characters that the code page cannot hold encode as '?' (one per character,
// also for a surrogate pair).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace ulv {

enum class TCodePage { Windows1252, Windows1250, Windows1251 };

inline constexpr char UnmappedCharacterByte = '?';

QString DecodeCodePage(QByteArrayView bytes, TCodePage page);

// `allMapped`, when given, tells whether every character had a byte of its own.
QByteArray EncodeCodePage(const QString& text, TCodePage page, bool* allMapped = nullptr);
// The same, appended to bytes.
void AppendEncodedCodePage(QByteArray& bytes, QStringView text, TCodePage page,
                           bool* allMapped = nullptr);

// "CP1252", "windows-1252", "Windows_1250", "cp1251" ... (case, '-' and '_' ignored);
// nothing for any other name.
std::optional<TCodePage> CodePageFromName(QByteArrayView name);

// The code page of mission texts in a user interface language: Windows-1250 for
// Bosnian and Polish, Windows-1251 for Russian, Windows-1252 otherwise.
TCodePage CodePageForLanguage(const QString& code);

// The code page of mission texts: Windows-1252 until the start-up sequence sets the one of the
// user interface language (CodePageForLanguage).
TCodePage MissionCodePage();
void SetMissionCodePage(TCodePage page);

} // namespace ulv
