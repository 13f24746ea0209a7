#pragma once

// ASCII-only text helpers shared by the loader, the parser, the writer and the tree look-ups.
// Mission texts are single-byte code page texts; only the letters a-z/A-Z are case-folded, every
// other character is compared as it is. Never use QString::toUpper for keys.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace ulv {

// The ASCII letter folded to upper case; every other character unchanged.
constexpr char16_t AsciiUpperChar(char16_t c) {
    return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
}

// The text with the ASCII letters a-z upper-cased, everything else unchanged.
QString AsciiUpper(QStringView text);
inline QString AsciiUpper(const QString& text) {
    return AsciiUpper(QStringView(text));
}

// True when text begins with prefix, ignoring the case of ASCII letters. The empty prefix
// matches every text; a text shorter than the prefix never matches.
bool AsciiStartsWithCI(QStringView text, QStringView prefix);
inline bool AsciiStartsWithCI(const QString& text, const QString& prefix) {
    return AsciiStartsWithCI(QStringView(text), QStringView(prefix));
}

// A strict decimal, as a script writes a number: an optional sign and digits only, the whole
// text.
enum class TDecimal { Number, NotANumber, OutOfRange };

// Reads such a decimal into value; OutOfRange for one beyond 32 bits. value is set only for a
// Number.
TDecimal ReadDecimal(QStringView text, int32_t& value);

// The value of such a decimal of 32 bits, or nothing.
std::optional<int32_t> DecimalValue(QStringView text);

} // namespace ulv
