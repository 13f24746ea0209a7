/*
 * Turns a remap text into eight numbers and back. SplitRemap cuts pieces off the front with
 * TextAfterFirst and passes each one through PieceValue, so bad input becomes 1 instead of
 * failing. JoinRemap writes the numbers out again, so "5 x" comes back as "5 1 1 1 1 1 1 1".
 */
#include "editing/RemapText.h"

#include <QStringList>

namespace ulv {

namespace {

// A decimal integer: an optional sign and ASCII digits only, within 32 bits; else 1.
int32_t PieceValue(const QString& piece) {
    qsizetype start = 0;
    if (piece.startsWith(u'-') || piece.startsWith(u'+'))
        start = 1;
    if (piece.size() == start)
        return 1;
    // toInt skips whitespace around a number, so without this check a last piece " 8" would pass
    // as 8.
    for (qsizetype i = start; i < piece.size(); ++i) {
        if (piece[i] < u'0' || piece[i] > u'9')
            return 1;
    }
    bool ok = false;
    const int value = piece.toInt(&ok, 10);
    // Digits alone can still overflow: 2147483648 clears ok and gives 1.
    return ok ? value : 1;
}

} // namespace

QString TextBeforeLast(const QString& text, const QString& delimiter) {
    if (delimiter.isEmpty())
        return {};
    const qsizetype at = text.lastIndexOf(delimiter);
    return at < 0 ? QString() : text.left(at);
}

QString TextAfterFirst(const QString& text, const QString& delimiter) {
    if (delimiter.isEmpty())
        return {};
    const qsizetype at = text.indexOf(delimiter);
    return at < 0 ? QString() : text.mid(at + delimiter.size());
}

TRemapValues SplitRemap(const QString& text) {
    TRemapValues values;
    QString rest = text;
    bool more = true; // whether rest still holds pieces
    for (int k = 0; k < RemapValueCount; ++k) {
        QString piece;
        if (more) {
            // The last pass takes all that is left: in "1 2 3 4 5 6 7 8 9" piece 8 is "8 9", which
            // gives 1.
            if (k == RemapValueCount - 1 || !rest.contains(u' ')) {
                piece = rest;
                more = false;
            } else {
                piece = rest.left(rest.indexOf(u' '));
                rest = TextAfterFirst(rest, QStringLiteral(" "));
            }
        }
        values[std::size_t(k)] = PieceValue(piece);
    }
    return values;
}

QString JoinRemap(const TRemapValues& values) {
    QStringList texts;
    for (const int32_t value : values)
        texts << QString::number(value);
    return texts.join(u' ');
}

} // namespace ulv
