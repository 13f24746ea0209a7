#pragma once

// A team colour's remap text: eight palette indexes joined by single blanks. The colour form
// shows it in eight spins; these turn the text into the eight values and back.

#include <QString>

#include <array>
#include <cstdint>

namespace ulv {

inline constexpr int RemapValueCount = 8;
using TRemapValues = std::array<int32_t, RemapValueCount>;

// The text in front of the last occurrence of the delimiter, and the text behind its first
// occurrence. Case-sensitive, delimiters of any length; empty when the text lacks the delimiter
// (or the delimiter is empty).
QString TextBeforeLast(const QString& text, const QString& delimiter);
QString TextAfterFirst(const QString& text, const QString& delimiter);

// Cuts the text at blanks from the left: pieces 1 to 7 lie between blanks, piece 8 is the rest
// (blanks included). A piece that is missing, empty or not a decimal integer gives 1.
TRemapValues SplitRemap(const QString& text);

// The values in decimal, joined by single blanks.
QString JoinRemap(const TRemapValues& values);

} // namespace ulv
