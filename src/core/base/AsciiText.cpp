/*
 * Folds and compares text by its ASCII letters alone, and reads signed decimals that fill the
 * whole text, DecimalValue reducing ReadDecimal's three results to a value or nothing.
 */
#include "base/AsciiText.h"

#include <cstdint>

namespace ulv {

QString AsciiUpper(QStringView text) {
    QString result(text.size(), Qt::Uninitialized);
    QChar* out = result.data();
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = QChar(AsciiUpperChar(text[i].unicode()));
    return result;
}

bool AsciiStartsWithCI(QStringView text, QStringView prefix) {
    if (text.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        if (AsciiUpperChar(text[i].unicode()) != AsciiUpperChar(prefix[i].unicode()))
            return false;
    }
    return true;
}

TDecimal ReadDecimal(QStringView text, int32_t& value) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Both an empty text and a lone sign stop here.
    if (i == text.size())
        return TDecimal::NotANumber;
    int64_t number = 0;
    bool tooLarge = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return TDecimal::NotANumber;
        // Past the limit digits are still checked but no longer added: the sum cannot overflow 64
        // bits, and "99999999999x" is NotANumber, not OutOfRange.
        if (!tooLarge) {
            number = number * 10 + (c - u'0');
            // One above INT32_MAX is let through until the sign is known: "-2147483648" is a
            // Number, "2147483648" is OutOfRange.
            tooLarge = number > int64_t(INT32_MAX) + 1;
        }
    }
    if (negative)
        number = -number;
    if (tooLarge || number > INT32_MAX || number < INT32_MIN)
        return TDecimal::OutOfRange;
    value = static_cast<int32_t>(number);
    return TDecimal::Number;
}

std::optional<int32_t> DecimalValue(QStringView text) {
    int32_t value = 0;
    if (ReadDecimal(text, value) != TDecimal::Number)
        return std::nullopt;
    return value;
}

} // namespace ulv
