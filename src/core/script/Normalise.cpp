#include "script/Normalise.h"

#include <algorithm>
#include <cstdint>

namespace ulv {

namespace {

bool IsLineEndChar(char16_t c) {
    return c == u'\r' || c == u'\n';
}

class TNormaliser {
  public:
    TNormaliser(QStringView source, bool fromFile, TNormalisedScript& out)
        : source_(source), fromFile_(fromFile), out_(out), text_(out.Text) {
        // Every character gives at most three (a line end: blank, CR, blank, plus the blanks of
        // the second pass); most give one. The text is written in place and grows when needed.
        text_.resize(source.size() + source.size() / 4 + 16);
        data_ = text_.data();
    }

    void Run() {
        const char16_t* s = source_.utf16();
        const qsizetype n = source_.size();
        qsizetype i = 0;
        while (i < n) {
            // Runs of characters that need no decision (most of a script: keywords, numbers,
            // comment text) are copied whole; the others take a step each.
            if (state_ != TState::Quoted) {
                qsizetype j = i;
                if (state_ == TState::Normal) {
                    while (j < n && IsPlain(s[j]))
                        ++j;
                    if (j > i)
                        Flush();
                } else {
                    while (j < n && !IsLineEndChar(s[j]))
                        ++j;
                }
                if (j > i) {
                    PutRun(s + i, j - i);
                    i = j;
                    continue;
                }
            }
            Step(i, s[i]);
            ++i;
        }
        if (n > 0 && !IsLineEndChar(source_[n - 1].unicode())) {
            Step(n, u'\r');
            Step(n, u'\n');
        }
        Flush();
        text_.truncate(length_);
    }

  private:
    enum class TState { Normal, Comment, Quoted };

    void Step(qsizetype i, char16_t c) {
        switch (state_) {
        case TState::Comment:
            if (!IsLineEndChar(c)) {
                Put(c);
                return;
            }
            state_ = TState::Normal;
            LineEnd(i, c);
            return;
        case TState::Quoted:
            if (c == u'"') {
                ++pending_;
                state_ = TState::Normal;
                return;
            }
            if (c == u' ' || c == u'\t') {
                ++pending_;
                return;
            }
            Flush();
            if (!nameRecorded_) {
                out_.QuotedNames.push_back({length_, quotedName_});
                nameRecorded_ = true;
            }
            Put(c);
            return;
        case TState::Normal:
            break;
        }

        switch (c) {
        case u' ':
        case u'\t':
            ++pending_;
            return;
        case u'\r':
        case u'\n':
            LineEnd(i, c);
            return;
        case u'!':
            if (fromFile_)
                ++pending_;
            Flush();
            Put(u' ');
            Put(u'!');
            out_.Commands.push_back(static_cast<int32_t>(length_));
            return;
        case u'"':
            ++pending_;
            if (const qsizetype close = ClosingQuote(i); close >= 0) {
                state_ = TState::Quoted;
                quotedName_ = source_.sliced(i + 1, close - i - 1).toString();
                nameRecorded_ = false;
            }
            return;
        case u'/':
            if (i + 1 < source_.size() && source_[i + 1] == u'/') {
                // A comment: "//" ends the token glued to it.
                if (pending_ == 0 && length_ > 0 && data_[length_ - 1] != u' ')
                    ++pending_;
                Flush();
                state_ = TState::Comment;
            } else {
                Flush();
            }
            Put(c);
            return;
        default:
            Flush();
            Put(c);
            return;
        }
    }

    // The line end character c at index i of the source (the end of the source for the line end
    // added after the last line).
    void LineEnd(qsizetype i, char16_t c) {
        // A CR that an LF follows at once ends its line with the LF; so does the CR of the CR LF
        // added after the last line.
        const qsizetype n = source_.size();
        const bool beforeLf = c == u'\r' && (i >= n || (i + 1 < n && source_[i + 1] == u'\n'));
        if (!beforeLf)
            ++out_.LineEnds;
        if (fromFile_)
            ++pending_;
        Flush();
        Put(u' ');
        Put(c);
        Put(u' ');
        if (fromFile_)
            pending_ = 1;
    }

    // Outside comments and quoted names, the characters Step treats as themselves.
    static bool IsPlain(char16_t c) {
        constexpr uint64_t special = (uint64_t(1) << u' ') | (uint64_t(1) << u'\t') |
                                     (uint64_t(1) << u'\r') | (uint64_t(1) << u'\n') |
                                     (uint64_t(1) << u'!') | (uint64_t(1) << u'"') |
                                     (uint64_t(1) << u'/');
        return c >= 64 || ((special >> c) & 1) == 0;
    }

    void PutRun(const char16_t* run, qsizetype count) {
        if (length_ + count > text_.size()) {
            text_.resize(std::max(text_.size() * 2, length_ + count));
            data_ = text_.data();
        }
        std::copy_n(run, count, reinterpret_cast<char16_t*>(data_ + length_));
        length_ += count;
    }

    void Put(char16_t c) {
        if (length_ == text_.size()) {
            text_.resize(text_.size() * 2);
            data_ = text_.data();
        }
        data_[length_++] = QChar(c);
    }

    // Writes the blanks waiting before the next character: a file's runs are shortened.
    void Flush() {
        if (pending_ == 0)
            return;
        const qsizetype count = fromFile_ ? (pending_ + 31) / 32 : pending_;
        for (qsizetype i = 0; i < count; ++i)
            Put(u' ');
        pending_ = 0;
    }

    // The index of the quote that closes the one at index open on the same line, or -1. The
    // look-ahead positions only move forward, so a line full of unclosed quotes stays linear.
    qsizetype ClosingQuote(qsizetype open) {
        const qsizetype n = source_.size();
        nextQuote_ = std::max(nextQuote_, open + 1);
        while (nextQuote_ < n && source_[nextQuote_] != u'"')
            ++nextQuote_;
        nextLineEnd_ = std::max(nextLineEnd_, open + 1);
        while (nextLineEnd_ < n && !IsLineEndChar(source_[nextLineEnd_].unicode()))
            ++nextLineEnd_;
        if (nextQuote_ >= n || nextQuote_ > nextLineEnd_)
            return -1;
        return nextQuote_;
    }

    QStringView source_;
    bool fromFile_;
    TNormalisedScript& out_;
    QString& text_;
    QChar* data_ = nullptr;
    qsizetype length_ = 0;
    TState state_ = TState::Normal;
    qsizetype pending_ = 0;
    qsizetype nextQuote_ = 0;
    qsizetype nextLineEnd_ = 0;
    QString quotedName_;
    bool nameRecorded_ = false;
};

} // namespace

const QString* TNormalisedScript::QuotedNameAt(qsizetype index) const {
    const auto it = std::lower_bound(
        QuotedNames.begin(), QuotedNames.end(), index,
        [](const TQuotedName& name, qsizetype value) { return name.Index < value; });
    if (it == QuotedNames.end() || it->Index != index)
        return nullptr;
    return &it->Name;
}

TNormalisedScript NormaliseScript(QStringView source, bool fromFile) {
    TNormalisedScript out;
    TNormaliser(source, fromFile, out).Run();
    return out;
}

} // namespace ulv
