#include "text/TextSearch.h"

#include <algorithm>

namespace ulv {

namespace {

// The text after a change: the part before the change, the inserted text and the part after it,
// read as one without joining them.
class TJoinedText {
  public:
    TJoinedText(QStringView before, QStringView inserted, QStringView after)
        : Before(before), Inserted(inserted), After(after) {}
    qsizetype size() const { return Before.size() + Inserted.size() + After.size(); }
    char16_t at(qsizetype i) const {
        if (i < Before.size())
            return Before[i].unicode();
        i -= Before.size();
        if (i < Inserted.size())
            return Inserted[i].unicode();
        return After[i - Inserted.size()].unicode();
    }

  private:
    QStringView Before;
    QStringView Inserted;
    QStringView After;
};

class TPlainText {
  public:
    explicit TPlainText(QStringView text) : Text(text) {}
    qsizetype size() const { return Text.size(); }
    char16_t at(qsizetype i) const { return Text[i].unicode(); }

  private:
    QStringView Text;
};

// Walks a text forwards, counting lines; "\r\n", "\n" and a lone "\r" each end a line. Asked for
// positions in ascending order, it reads every character once.
template <class Text> class TLineWalker {
  public:
    explicit TLineWalker(const Text& text) : T(text) {}

    TTextPos LineColumn(qsizetype position) {
        position = std::clamp<qsizetype>(position, 0, T.size());
        for (; Pos < position; ++Pos) {
            const char16_t c = T.at(Pos);
            if (c == u'\n' || (c == u'\r' && (Pos + 1 >= T.size() || T.at(Pos + 1) != u'\n'))) {
                ++Line;
                LineStart = Pos + 1;
            }
        }
        return {Line, position - LineStart};
    }

  private:
    const Text& T;
    qsizetype Pos = 0;
    qsizetype Line = 0;
    qsizetype LineStart = 0;
};

bool IsLineBreak(QChar c) {
    return c == u'\n' || c == u'\r';
}

// The end of the line that begins at start: the index of its line break, or the text's end.
qsizetype LineEnd(QStringView text, qsizetype start) {
    const auto it = std::find_if(text.begin() + start, text.end(), IsLineBreak);
    return it - text.begin();
}

Qt::CaseSensitivity Sensitivity(bool matchCase) {
    return matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

} // namespace

qsizetype TextPosition(QStringView text, TTextPos pos) {
    qsizetype start = 0;
    for (qsizetype line = 0; line < pos.Line; ++line) {
        const qsizetype end = LineEnd(text, start);
        if (end == text.size())
            return end;
        start = end + 1;
        if (text[end] == u'\r' && start < text.size() && text[start] == u'\n')
            ++start;
    }
    const qsizetype end = LineEnd(text, start);
    return start + std::clamp<qsizetype>(pos.Column, 0, end - start);
}

TTextPos TextLineColumn(QStringView text, qsizetype position) {
    const TPlainText plain(text);
    return TLineWalker(plain).LineColumn(position);
}

std::optional<TTextRange> FindForward(QStringView text, QStringView search, qsizetype from,
                                      bool matchCase) {
    if (search.isEmpty())
        return std::nullopt;
    from = std::clamp<qsizetype>(from, 0, text.size());
    const qsizetype at = text.indexOf(search, from, Sensitivity(matchCase));
    if (at < 0)
        return std::nullopt;
    return TTextRange{at, at + search.size()};
}

std::optional<TTextRange> FindBackward(QStringView text, QStringView search, qsizetype before,
                                       bool matchCase) {
    if (search.isEmpty())
        return std::nullopt;
    // The latest start of a match that ends at or before `before`; a negative start would make
    // lastIndexOf count from the end of the text.
    const qsizetype latest = std::clamp<qsizetype>(before, 0, text.size()) - search.size();
    if (latest < 0)
        return std::nullopt;
    const qsizetype at = text.lastIndexOf(search, latest, Sensitivity(matchCase));
    if (at < 0)
        return std::nullopt;
    return TTextRange{at, at + search.size()};
}

TSearchReplaceResult SearchReplace(QStringView text, QStringView search, QStringView replacement,
                                   TSynSearchOptions options, qsizetype caret) {
    TSearchReplaceResult result;
    caret = std::clamp<qsizetype>(caret, 0, text.size());
    result.Anchor = result.Caret = caret;
    const bool matchCase = options.testFlag(ssoMatchCase);
    const bool backwards = options.testFlag(ssoBackwards) && !options.testFlag(ssoReplaceAll);

    qsizetype start = caret;
    if (options.testFlag(ssoEntireScope))
        start = backwards ? text.size() : 0;
    const std::optional<TTextRange> match = backwards ? FindBackward(text, search, start, matchCase)
                                                      : FindForward(text, search, start, matchCase);
    if (!match) {
        const TPlainText plain(text);
        result.AnchorPos = result.CaretPos = TLineWalker(plain).LineColumn(caret);
        return result;
    }
    result.Found = true;
    result.Match = *match;

    if (options.testFlag(ssoReplaceAll)) {
        // One change from the first match to the end of the last: the replacements and the text
        // between the matches. The search goes on behind each match, never into a replacement.
        QString edited;
        edited.reserve(text.size() - match->Start);
        TTextRange last = *match;
        for (std::optional<TTextRange> next = match; next;
             next = FindForward(text, search, next->End, matchCase)) {
            if (result.Replacements > 0)
                edited.append(text.sliced(last.End, next->Start - last.End));
            edited.append(replacement);
            last = *next;
            ++result.Replacements;
        }
        result.Edit = {match->Start, last.End};
        result.EditText = std::move(edited);
    } else if (options.testFlag(ssoReplace)) {
        result.Edit = *match;
        result.EditText = replacement.toString();
        result.Replacements = 1;
    }

    if (result.Changed()) {
        const TPlainText plain(text);
        TLineWalker walker(plain);
        result.EditFrom = walker.LineColumn(result.Edit.Start);
        result.EditTo = walker.LineColumn(result.Edit.End);
        result.Anchor = result.Caret = result.Edit.Start + result.EditText.size();
        const TJoinedText changed(text.first(result.Edit.Start), result.EditText,
                                  text.sliced(result.Edit.End));
        result.AnchorPos = result.CaretPos = TLineWalker(changed).LineColumn(result.Caret);
    } else {
        result.Anchor = backwards ? match->End : match->Start;
        result.Caret = backwards ? match->Start : match->End;
        const TPlainText plain(text);
        TLineWalker walker(plain);
        const TTextPos from = walker.LineColumn(match->Start);
        const TTextPos to = walker.LineColumn(match->End);
        result.AnchorPos = backwards ? to : from;
        result.CaretPos = backwards ? from : to;
    }
    return result;
}

TSearchReplaceResult SearchReplace(QStringView text, QStringView search, QStringView replacement,
                                   TSynSearchOptions options, TTextPos caret) {
    return SearchReplace(text, search, replacement, options, TextPosition(text, caret));
}

} // namespace ulv
