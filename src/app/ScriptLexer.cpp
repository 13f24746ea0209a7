/*
 * Colours the script text in a QScintilla editor. When the editor asks for a byte range, the range
 * is widened to whole lines, each line is decoded and split by TokenizeScript, and the token
 * lengths are turned back into UTF-8 byte counts for styling. The state at each line's end is kept
 * in the editor's line states, so a later call can start in the middle of the text. Colours, names
 * and weights come from the ScriptStyleInfo table.
 */
#include "ScriptLexer.h"

#include "text/ScriptTokenizer.h"

#include <Qsci/qsciscintilla.h>

#include <QByteArray>
#include <QColor>
#include <QString>

#include <algorithm>
#include <vector>

namespace ulv {

// Each half of a surrogate pair counts two, so a pair gives four; "a€" gives 1 + 3 = 4.
qsizetype Utf8Length(QStringView text) {
    qsizetype bytes = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            bytes += 1;
        else if (u < 0x800 || QChar::isSurrogate(u))
            bytes += 2; // a surrogate pair stands for four bytes
        else
            bytes += 3;
    }
    return bytes;
}

TScriptLexer::TScriptLexer(const QFont& font, QObject* parent) : QsciLexerCustom(parent) {
    setDefaultFont(font);
    setDefaultColor(QColor(ScriptStyleInfo(int(TScriptStyle::Default)).Color));
    setDefaultPaper(Qt::white);
}

const char* TScriptLexer::language() const {
    return "Ulvardan mission script";
}

QString TScriptLexer::description(int style) const {
    // QScintilla takes an empty description to mean that the style number is not in use.
    if (style < 0 || style >= ScriptStyleCount)
        return QString();
    return QString::fromLatin1(ScriptStyleInfo(style).Name);
}

QColor TScriptLexer::defaultColor(int style) const {
    return QColor(ScriptStyleInfo(style).Color);
}

QFont TScriptLexer::defaultFont(int style) const {
    QFont font = defaultFont();
    font.setBold(ScriptStyleInfo(style).Bold);
    return font;
}

QColor TScriptLexer::defaultPaper(int) const {
    return defaultPaper();
}

void TScriptLexer::styleText(int start, int end) {
    QsciScintilla* sci = editor();
    if (!sci || end <= start)
        return;
    using Sci = QsciScintillaBase;
    const long firstLine = sci->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<long>(start));
    // The end is exclusive: with end - 1, a range that stops right at a line start does not pull
    // in that next line.
    const long lastLine =
        sci->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<long>(std::max(start, end - 1)));
    const long from = sci->SendScintilla(Sci::SCI_POSITIONFROMLINE, firstLine);
    // The start of the line after the last is the text's end when there is none.
    const long to = sci->SendScintilla(Sci::SCI_POSITIONFROMLINE, lastLine + 1);
    if (to <= from)
        return;

    // One byte more than the text, because SCI_GETTEXTRANGE also writes a terminating NUL.
    QByteArray bytes(qsizetype(to - from) + 1, '\0');
    sci->SendScintilla(Sci::SCI_GETTEXTRANGE, from, to, bytes.data());
    bytes.truncate(qsizetype(to - from));

    auto state = TScriptLexState::Normal;
    // A brace comment may begin lines earlier; the state stored for the line before tells whether
    // this one starts inside it.
    if (firstLine > 0)
        state = sci->SendScintilla(Sci::SCI_GETLINESTATE, firstLine - 1) ==
                        int(TScriptLexState::BraceComment)
                    ? TScriptLexState::BraceComment
                    : TScriptLexState::Normal;

    startStyling(int(from));
    std::vector<TScriptToken> tokens;
    qsizetype lineStart = 0;
    for (long line = firstLine; line <= lastLine; ++line) {
        // The line with its line end, as bytes of the document.
        const long next = line < lastLine
                              ? sci->SendScintilla(Sci::SCI_POSITIONFROMLINE, line + 1) - from
                              : long(bytes.size());
        const QByteArrayView lineBytes(bytes.constData() + lineStart, next - lineStart);
        const QString text = QString::fromUtf8(lineBytes);
        tokens.clear();
        state = TokenizeScript(text, state, tokens);
        qsizetype left = lineBytes.size();
        for (const TScriptToken& token : tokens) {
            // Capped because an invalid byte decodes to U+FFFD, which counts three bytes for the
            // one in the document.
            const qsizetype length =
                std::min(left, Utf8Length(QStringView(text).sliced(token.Start, token.Length)));
            if (length > 0)
                setStyling(int(length), int(token.Style));
            left -= length;
        }
        // Bytes no token covers are styled too, so that the next line's styling starts at its
        // first byte.
        if (left > 0)
            setStyling(int(left), int(TScriptStyle::Default));
        sci->SendScintilla(Sci::SCI_SETLINESTATE, line, long(state));
        lineStart = next;
    }
}

} // namespace ulv
