#include "text/TextSearch.h"

#include <QByteArray>
#include <QChar>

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

// ---- UTF-8 -----------------------------------------------------------------------------------

namespace {

// What no code point is: what a byte that is not UTF-8 reads as.
constexpr char32_t NotUtf8 = 0xFFFFFFFF;

// The code point that begins at text[at] (before end), and its length in bytes. A byte that does
// not begin a well-formed sequence reads as NotUtf8, one byte long.
inline qsizetype DecodeAt(const unsigned char* text, qsizetype end, qsizetype at, char32_t& code) {
    const unsigned char lead = text[at];
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    qsizetype length = 0;
    char32_t value = 0;
    unsigned char low = 0x80; // the bounds of the second byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0; // not overlong
        else if (lead == 0xED)
            high = 0x9F; // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F; // not beyond U+10FFFF
    } else {
        code = NotUtf8;
        return 1;
    }
    if (end - at < length || text[at + 1] < low || text[at + 1] > high) {
        code = NotUtf8;
        return 1;
    }
    for (qsizetype i = 1; i < length; ++i) {
        const unsigned char next = text[at + i];
        if ((next & 0xC0) != 0x80) {
            code = NotUtf8;
            return 1;
        }
        value = (value << 6) | (next & 0x3F);
    }
    code = value;
    return length;
}

// The UTF-8 bytes of a code point.
QByteArray Utf8Of(char32_t code) {
    return QString::fromUcs4(&code, 1).toUtf8();
}

// The code points that fold to another, under the one they fold to, sorted. Letters with case
// lie below U+20000 (a test keeps watch).
const std::vector<std::pair<char32_t, char32_t>>& FoldedFrom() {
    static const std::vector<std::pair<char32_t, char32_t>> table = [] {
        std::vector<std::pair<char32_t, char32_t>> pairs;
        for (char32_t code = 0; code < 0x20000; ++code) {
            const char32_t folded = QChar::toCaseFolded(code);
            if (folded != code)
                pairs.emplace_back(folded, code);
        }
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    }();
    return table;
}

// The code points that match this one (folded) ignoring case: it and those that fold to it.
std::vector<char32_t> FoldingTo(char32_t folded) {
    std::vector<char32_t> codes{folded};
    const auto& table = FoldedFrom();
    for (auto at = std::lower_bound(table.begin(), table.end(), std::pair(folded, char32_t(0)));
         at != table.end() && at->first == folded; ++at)
        codes.push_back(at->second);
    return codes;
}

} // namespace

TUtf8Search::TUtf8Search(QStringView search, bool matchCase) : matchCase_(matchCase) {
    for (qsizetype i = 0; i < search.size(); ++i) {
        char32_t code = search[i].unicode();
        if (QChar::isSurrogate(code)) {
            if (!QChar::isHighSurrogate(code) || i + 1 == search.size() ||
                !QChar::isLowSurrogate(search[i + 1].unicode()))
                return; // a lone surrogate: no match
            code = QChar::surrogateToUcs4(search[i].unicode(), search[i + 1].unicode());
            ++i;
        }
        search_.push_back(matchCase ? code : QChar::toCaseFolded(code));
    }
    if (search_.empty())
        return;

    // The bytes of every code point a match can hold at each place of the search text.
    std::vector<std::vector<QByteArray>> forms;
    forms.reserve(search_.size());
    for (const char32_t code : search_) {
        std::vector<QByteArray> bytes;
        for (const char32_t form : matchCase ? std::vector<char32_t>{code} : FoldingTo(code))
            bytes.push_back(Utf8Of(form));
        shortest_ += std::min_element(bytes.begin(), bytes.end(), [](const auto& a, const auto& b) {
                         return a.size() < b.size();
                     })->size();
        forms.push_back(std::move(bytes));
    }

    // The bytes a match can hold at each of its first shortest_ bytes. Where the search text's
    // code points begin in a match depends on the forms before them: every such start is followed.
    std::vector<std::array<bool, 256>> held(std::size_t(shortest_), std::array<bool, 256>{});
    std::vector<bool> starts(std::size_t(shortest_) + 1, false);
    starts[0] = true;
    for (const auto& choices : forms) {
        std::vector<bool> next(starts.size(), false);
        for (qsizetype start = 0; start < shortest_; ++start) {
            if (!starts[std::size_t(start)])
                continue;
            for (const QByteArray& bytes : choices) {
                for (qsizetype k = 0; k < bytes.size() && start + k < shortest_; ++k)
                    held[std::size_t(start + k)][static_cast<unsigned char>(bytes[k])] = true;
                next[std::size_t(std::min(start + bytes.size(), shortest_))] = true;
            }
        }
        starts = std::move(next);
    }

    forwardShift_.fill(shortest_);
    backwardShift_.fill(shortest_);
    for (qsizetype at = 0; at < shortest_; ++at) {
        for (int byte = 0; byte < 256; ++byte) {
            if (!held[std::size_t(at)][std::size_t(byte)])
                continue;
            if (at < shortest_ - 1)
                forwardShift_[std::size_t(byte)] =
                    std::min(forwardShift_[std::size_t(byte)], shortest_ - 1 - at);
            if (at > 0)
                backwardShift_[std::size_t(byte)] = std::min(backwardShift_[std::size_t(byte)], at);
        }
    }
    firstByte_ = held[0];
}

qsizetype TUtf8Search::MatchAt(const unsigned char* text, qsizetype end, qsizetype at) const {
    qsizetype position = at;
    for (const char32_t wanted : search_) {
        if (position >= end)
            return -1;
        char32_t code = 0;
        position += DecodeAt(text, end, position, code);
        if (code == wanted)
            continue;
        if (matchCase_ || code == NotUtf8 || QChar::toCaseFolded(code) != wanted)
            return -1;
    }
    return position - at;
}

std::optional<TTextRange> TUtf8Search::Forward(QByteArrayView text, qsizetype from) const {
    if (shortest_ == 0)
        return std::nullopt;
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    const qsizetype size = text.size();
    // Every place where a match may begin; the byte at the end of the shortest match from there
    // tells how far the next one can be.
    for (qsizetype at = std::max<qsizetype>(from, 0); at <= size - shortest_;
         at += forwardShift_[bytes[at + shortest_ - 1]]) {
        if (!firstByte_[bytes[at]])
            continue;
        const qsizetype length = MatchAt(bytes, size, at);
        if (length >= 0)
            return TTextRange{at, at + length};
    }
    return std::nullopt;
}

std::optional<TTextRange> TUtf8Search::Backward(QByteArrayView text, qsizetype before) const {
    if (shortest_ == 0)
        return std::nullopt;
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    const qsizetype end = std::clamp<qsizetype>(before, 0, text.size());
    // The latest place where a match that ends by `end` may begin, and back from there; the
    // byte at the place tells how far back the next one can be.
    for (qsizetype at = end - shortest_; at >= 0; at -= backwardShift_[bytes[at]]) {
        if (!firstByte_[bytes[at]])
            continue;
        const qsizetype length = MatchAt(bytes, end, at);
        if (length >= 0)
            return TTextRange{at, at + length};
    }
    return std::nullopt;
}

namespace {

// The text of a search, with the positions it counts in and the matches of the search text.
class TUtf16Text {
  public:
    TUtf16Text(QStringView text, QStringView search, bool matchCase)
        : Text(text), Search(search), MatchCase(matchCase) {}
    qsizetype size() const { return Text.size(); }
    std::optional<TTextRange> Forward(qsizetype from) const {
        return FindForward(Text, Search, from, MatchCase);
    }
    std::optional<TTextRange> Backward(qsizetype before) const {
        return FindBackward(Text, Search, before, MatchCase);
    }
    void Append(QString& to, qsizetype start, qsizetype end) const {
        to.append(Text.sliced(start, end - start));
    }
    static qsizetype Length(QStringView text) { return text.size(); }

  private:
    QStringView Text;
    QStringView Search;
    bool MatchCase;
};

class TUtf8Text {
  public:
    TUtf8Text(QByteArrayView text, QStringView search, bool matchCase)
        : Text(text), Search(search, matchCase) {}
    qsizetype size() const { return Text.size(); }
    std::optional<TTextRange> Forward(qsizetype from) const { return Search.Forward(Text, from); }
    std::optional<TTextRange> Backward(qsizetype before) const {
        return Search.Backward(Text, before);
    }
    void Append(QString& to, qsizetype start, qsizetype end) const {
        to.append(QString::fromUtf8(Text.sliced(start, end - start)));
    }
    static qsizetype Length(QStringView text) { return text.toUtf8().size(); }

  private:
    QByteArrayView Text;
    TUtf8Search Search;
};

// SearchReplace without the line and column fields, in the positions of the text.
template <class Text>
TSearchReplaceResult SearchReplaceIn(const Text& text, QStringView replacement,
                                     TSynSearchOptions options, qsizetype caret) {
    TSearchReplaceResult result;
    caret = std::clamp<qsizetype>(caret, 0, text.size());
    result.Anchor = result.Caret = caret;
    const bool backwards = options.testFlag(ssoBackwards) && !options.testFlag(ssoReplaceAll);

    qsizetype start = caret;
    if (options.testFlag(ssoEntireScope))
        start = backwards ? text.size() : 0;
    const std::optional<TTextRange> match = backwards ? text.Backward(start) : text.Forward(start);
    if (!match)
        return result;
    result.Found = true;
    result.Match = *match;

    // The length of EditText in the positions of the text.
    qsizetype editLength = 0;
    if (options.testFlag(ssoReplaceAll)) {
        // One change from the first match to the end of the last: the replacements and the text
        // between the matches. The search goes on behind each match, never into a replacement.
        const qsizetype replacementLength = Text::Length(replacement);
        QString edited;
        edited.reserve(text.size() - match->Start);
        TTextRange last = *match;
        for (std::optional<TTextRange> next = match; next; next = text.Forward(next->End)) {
            if (result.Replacements > 0) {
                text.Append(edited, last.End, next->Start);
                editLength += next->Start - last.End;
            }
            edited.append(replacement);
            editLength += replacementLength;
            last = *next;
            ++result.Replacements;
        }
        result.Edit = {match->Start, last.End};
        result.EditText = std::move(edited);
    } else if (options.testFlag(ssoReplace)) {
        result.Edit = *match;
        result.EditText = replacement.toString();
        editLength = Text::Length(replacement);
        result.Replacements = 1;
    }

    if (result.Changed()) {
        result.Anchor = result.Caret = result.Edit.Start + editLength;
    } else {
        result.Anchor = backwards ? match->End : match->Start;
        result.Caret = backwards ? match->Start : match->End;
    }
    return result;
}

} // namespace

TSearchReplaceResult SearchReplace(QStringView text, QStringView search, QStringView replacement,
                                   TSynSearchOptions options, qsizetype caret) {
    TSearchReplaceResult result = SearchReplaceIn(
        TUtf16Text(text, search, options.testFlag(ssoMatchCase)), replacement, options, caret);
    const TPlainText plain(text);
    TLineWalker walker(plain);
    if (!result.Found) {
        result.AnchorPos = result.CaretPos = walker.LineColumn(result.Caret);
    } else if (result.Changed()) {
        result.EditFrom = walker.LineColumn(result.Edit.Start);
        result.EditTo = walker.LineColumn(result.Edit.End);
        const TJoinedText changed(text.first(result.Edit.Start), result.EditText,
                                  text.sliced(result.Edit.End));
        result.AnchorPos = result.CaretPos = TLineWalker(changed).LineColumn(result.Caret);
    } else {
        const TTextPos from = walker.LineColumn(result.Match.Start);
        const TTextPos to = walker.LineColumn(result.Match.End);
        const bool backwards = options.testFlag(ssoBackwards);
        result.AnchorPos = backwards ? to : from;
        result.CaretPos = backwards ? from : to;
    }
    return result;
}

TSearchReplaceResult SearchReplaceUtf8(QByteArrayView text, QStringView search,
                                       QStringView replacement, TSynSearchOptions options,
                                       qsizetype caret) {
    return SearchReplaceIn(TUtf8Text(text, search, options.testFlag(ssoMatchCase)), replacement,
                           options, caret);
}

TSearchReplaceResult SearchReplace(QStringView text, QStringView search, QStringView replacement,
                                   TSynSearchOptions options, TTextPos caret) {
    return SearchReplace(text, search, replacement, options, TextPosition(text, caret));
}

} // namespace ulv
