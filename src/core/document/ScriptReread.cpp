#include "document/ScriptReread.h"

#include "base/AsciiText.h"
#include "i18n/CodePage.h"
#include "i18n/Strings.h"
#include "mission/LoadReport.h"
#include "mission/MissionData.h"
#include "script/Codec.h"
#include "script/Loader.h"
#include "script/Writer.h"

#include <QHash>
#include <QHashFunctions>

#include <algorithm>
#include <deque>
#include <optional>

namespace ulv {

using enum TRs;

namespace {

// A line shown in the question is cut after this many characters (the details show it whole).
constexpr qsizetype LongestLineShown = 60;

// A line of the text or the script, split for the comparison: its command part and its comment,
// both with their blanks folded. The parts look into the line itself where it is folded already,
// else into a folded copy kept by TFoldedCopies.
struct TLineParts {
    QStringView Command;
    QStringView Comment;
    bool HasComment = false; // a comment with something in it
};

// The key of a line with a comment: command part and comment.
struct TCommentedKey {
    QStringView Command;
    QStringView Comment;
    friend bool operator==(const TCommentedKey&, const TCommentedKey&) = default;
};

size_t qHash(const TCommentedKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.Command, key.Comment);
}

bool IsBlankChar(QChar c) {
    return c == u' ' || c == u'\t';
}

// Keeps the folded copies of parts that were not folded already, at fixed places.
using TFoldedCopies = std::deque<QString>;

// The text with every run of blanks and tabs made one blank, and none at either end.
QStringView Folded(QStringView text, TFoldedCopies& copies) {
    // Most lines are folded already: no tab, no blank at either end, no two blanks together.
    bool folded = text.isEmpty() || (!IsBlankChar(text.front()) && !IsBlankChar(text.back()));
    for (qsizetype i = 0; folded && i < text.size(); ++i)
        folded =
            text[i] != u'\t' && !(text[i] == u' ' && i + 1 < text.size() && text[i + 1] == u' ');
    if (folded)
        return text;
    QString& out = copies.emplace_back();
    out.reserve(text.size());
    bool blank = false;
    for (const QChar c : text) {
        if (IsBlankChar(c)) {
            blank = !out.isEmpty();
            continue;
        }
        if (blank)
            out += u' ';
        blank = false;
        out += c;
    }
    return out;
}

// The index of the "//" that starts the line's comment, or -1: the first one outside a name in
// double quotes that closes on the line.
qsizetype CommentStart(QStringView line) {
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'"') {
            const qsizetype close = line.indexOf(u'"', i + 1);
            if (close >= 0) {
                i = close;
                continue;
            }
        } else if (line[i] == u'/' && i + 1 < line.size() && line[i + 1] == u'/') {
            return i;
        }
    }
    return -1;
}

// A number as the reader reads it (base/AsciiText.h) that the writer writes otherwise ("007",
// "+5", "-0"): its value as the writer writes it, else nothing.
std::optional<QString> NumberSpeltOtherwise(QStringView word) {
    const std::optional<int32_t> value = DecimalValue(word);
    if (!value)
        return std::nullopt;
    QString written = QString::number(*value);
    if (written == word)
        return std::nullopt;
    return written;
}

// A folded command part with its numbers as the writer writes them: a number is the same value
// however it is spelt.
QStringView WithNumbersAsWritten(QStringView folded, TFoldedCopies& copies) {
    bool otherwise = false;
    for (qsizetype begin = 0; begin < folded.size() && !otherwise;) {
        qsizetype end = folded.indexOf(u' ', begin);
        if (end < 0)
            end = folded.size();
        otherwise = NumberSpeltOtherwise(folded.sliced(begin, end - begin)).has_value();
        begin = end + 1;
    }
    if (!otherwise)
        return folded;
    QString& out = copies.emplace_back();
    for (qsizetype begin = 0; begin < folded.size();) {
        qsizetype end = folded.indexOf(u' ', begin);
        if (end < 0)
            end = folded.size();
        const QStringView word = folded.sliced(begin, end - begin);
        if (!out.isEmpty())
            out += u' ';
        if (const std::optional<QString> number = NumberSpeltOtherwise(word))
            out += *number;
        else
            out += word;
        begin = end + 1;
    }
    return out;
}

TLineParts Split(QStringView line, TFoldedCopies& copies) {
    TLineParts parts;
    const qsizetype comment = CommentStart(line);
    if (comment < 0) {
        parts.Command = WithNumbersAsWritten(Folded(line, copies), copies);
        return parts;
    }
    parts.Command = WithNumbersAsWritten(Folded(line.first(comment), copies), copies);
    parts.Comment = Folded(line.sliced(comment + 2), copies);
    parts.HasComment = !parts.Comment.isEmpty();
    return parts;
}

// Collects the error reports of a load.
class TErrorRecorder : public TErrorSink {
  public:
    explicit TErrorRecorder(QStringList& errors) : errors_(errors) {}
    void ShowError(const QString& message) override { errors_.append(message); }

  private:
    QStringList& errors_;
};

// Reads text into a mission of its own (no map); with read, the mission goes there with the
// load's result and error reports. Gives the mission; loaded, when given, gets the load's result
// (its report of the lines it did not take up, the writer's own comments it found).
std::unique_ptr<TMissionData> ReadScript(const QString& text, TProgressSink* progress,
                                         TScriptRead* read, TLoadResult* loaded = nullptr) {
    auto mission = std::make_unique<TMissionData>(); // no map
    mission->ProgressSink = progress;
    QStringList errors;
    TErrorRecorder recorder(errors);
    if (read)
        mission->ErrorSink = &recorder;
    const TLoadResult result = LoadMission(*mission, text, TMissionFileKind::Text);
    mission->ErrorSink = nullptr;
    if (loaded)
        *loaded = result;
    if (read) {
        read->Result = result;
        read->Errors = std::move(errors);
    }
    return mission;
}

// Reads text into a mission of its own (no map) and gives the bytes of that mission's file (the
// script in the mission code page; written on several threads for a large mission), compared
// with the text as they are made: none when they are plain ASCII and spell the text itself
// (spellsText). False when the tree gives no script; refusals then has what the writer said.
// With read, the mission goes there with the load's result and error reports.
bool StoredBytesOf(const QString& text, TProgressSink* progress, QByteArray& stored,
                   bool& spellsText, TScriptRead* read, TLoadResult& loaded,
                   QStringList& refusals) {
    std::unique_ptr<TMissionData> mission = ReadScript(text, progress, read, &loaded);
    TErrorRecorder writerSaid(refusals);
    mission->ErrorSink = &writerSaid;
    std::optional<QByteArray> bytes = PlainFileBytesUnlessText(*mission, text, spellsText);
    mission->ErrorSink = nullptr;
    if (read)
        read->Mission = std::move(mission);
    if (!bytes)
        return false;
    stored = std::move(*bytes);
    return true;
}

// The characters of line that the mission code page cannot hold, added to found once each.
void CollectUnstorable(QStringView line, QStringList& found) {
    QByteArray bytes;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const qsizetype length =
            line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        const QStringView character = line.sliced(i, length);
        i += length - 1;
        bool mapped = true;
        bytes.clear();
        AppendEncodedCodePage(bytes, character, MissionCodePage(), &mapped);
        if (!mapped && !found.contains(character))
            found.append(character.toString());
    }
}

// Why a tree gives no script, from what the writer said when it refused it: its own reasons, but
// for a tree without its mission part the user of the Script page is told what the text lacks.
QString NoScriptReason(QStringList said) {
    said.removeAll(Rs(ufiles_rsmissionempty));
    if (said.isEmpty())
        return Rs(umain_rsnomissioninscript);
    return said.join(QStringLiteral("\n\n"));
}

// Whether some line of the text has a command or a comment; the lines are looked at until the
// first that has one.
bool HasContent(QStringView text, TFoldedCopies& copies) {
    const qsizetype size = text.size();
    qsizetype start = 0;
    while (start < size) {
        qsizetype end = start;
        while (end < size && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const TLineParts parts = Split(text.sliced(start, end - start), copies);
        if (!parts.Command.isEmpty() || parts.HasComment)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

std::vector<QStringView> ScriptTextLines(QStringView text) {
    std::vector<QStringView> lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.push_back(text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.push_back(text.sliced(start));
    return lines;
}

namespace {

// The non-blank lines of given that text does not hold, each line of text serving one line of
// given; blanks folded.
std::vector<TLostLine> LinesNotIn(const QString& given, const QString& text) {
    TFoldedCopies copies;
    QHash<QStringView, int> held;
    for (const QStringView line : ScriptTextLines(text))
        ++held[Folded(line, copies)];
    std::vector<TLostLine> missing;
    const std::vector<QStringView> lines = ScriptTextLines(given);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QStringView line = Folded(lines[i], copies);
        if (line.isEmpty())
            continue;
        const auto found = held.find(line);
        if (found != held.end() && found.value() > 0)
            --found.value();
        else
            missing.push_back({int32_t(i) + 1, lines[i].toString()});
    }
    return missing;
}

TScriptRereadCheck CheckText(const QString& text, TProgressSink* progress, TScriptRead* read,
                             QAnyStringView comesBack) {
    TScriptRereadCheck check;
    TFoldedCopies copies;
    if (!HasContent(text, copies)) {
        check.Generated = true;
        return check;
    }

    // A text found to come back before: the same text gives the same tree and the same script.
    if (!comesBack.isEmpty() && QAnyStringView::equal(text, comesBack)) {
        check.Generated = true;
        check.ComesBack = true;
        check.Known = true;
        if (read)
            read->Mission = ReadScript(text, progress, read);
        return check;
    }

    QByteArray bytes;
    bool spellsText = false;
    QStringList refusals;
    TLoadResult loaded;
    check.Generated = StoredBytesOf(text, progress, bytes, spellsText, read, loaded, refusals);
    check.Unread = std::move(loaded.Unread);
    // The script the text gives back as it is (the usual case: a text as the writer made it, or
    // edited the way the writer writes): every line comes back, nothing to split and compare.
    // Bytes of plain ASCII were compared with the text as they were made; others are read back.
    if (check.Generated && spellsText) {
        check.ComesBack = true;
        return check;
    }
    const QString stored = check.Generated ? DecodeMissionText(bytes) : QString();
    bytes = QByteArray();
    if (check.Generated && text == stored) {
        check.ComesBack = true;
        return check;
    }

    const std::vector<QStringView> lines = ScriptTextLines(text);
    // The text's non-blank lines, split when the comparison needs them.
    struct TTextLine {
        int32_t Row;
        TLineParts Parts;
        bool Kept = false;
    };
    std::vector<TTextLine> textLines;
    // The lines whose comment the writer writes itself, also where the script has it in another
    // language or in another place (a section heading): compared without it.
    std::vector<char> ownComment(lines.size() + 1, 0);
    for (const int32_t row : loaded.OwnComments) {
        if (row >= 1 && std::size_t(row) <= lines.size())
            ownComment[std::size_t(row)] = 1;
    }
    // The lines whose commands the writer writes in a form of its own that means the same: kept,
    // though the script does not hold their text.
    std::vector<char> ownForm(lines.size() + 1, 0);
    for (const int32_t row : loaded.OwnForms) {
        if (row >= 1 && std::size_t(row) <= lines.size())
            ownForm[std::size_t(row)] = 1;
    }
    const auto splitText = [&] {
        textLines.reserve(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            TLineParts parts = Split(lines[i], copies);
            if (ownComment[i + 1]) {
                parts.Comment = {};
                parts.HasComment = false;
            }
            if (!parts.Command.isEmpty() || parts.HasComment)
                textLines.push_back({int32_t(i) + 1, parts, ownForm[i + 1] != 0});
        }
    };
    if (!check.Generated) {
        check.NoScriptReason = NoScriptReason(refusals);
        splitText();
        for (const TTextLine& line : textLines) {
            const QStringView written = lines[std::size_t(line.Row - 1)];
            check.Lost.push_back({line.Row, written.toString()});
            CollectUnstorable(written, check.Unstorable);
        }
        return check;
    }

    // The script the text gives back line for line, line ends aside: every line comes back.
    const std::vector<QStringView> storedLines = ScriptTextLines(stored);
    if (storedLines.size() == lines.size() &&
        std::equal(lines.begin(), lines.end(), storedLines.begin()))
        return check;
    splitText();

    // What the script has: its lines with a comment, and its command parts.
    QHash<TCommentedKey, int> commented;
    QHash<QStringView, int> commands;
    commented.reserve(qsizetype(storedLines.size()));
    commands.reserve(qsizetype(storedLines.size()));
    for (const QStringView line : storedLines) {
        const TLineParts parts = Split(line, copies);
        if (parts.HasComment)
            ++commented[{parts.Command, parts.Comment}];
        if (!parts.Command.isEmpty())
            ++commands[parts.Command];
    }

    // A line the read names is not written back as it stands either, although the script may
    // hold its text (a line of another team, a line the read took up with another meaning): it
    // takes no line of the script that another line of the text may be.
    std::vector<char> named(lines.size() + 1, 0);
    for (const TUnreadLine& entry : check.Unread) {
        if (entry.Line >= 1 && std::size_t(entry.Line) <= lines.size())
            named[std::size_t(entry.Line)] = 1;
    }
    // Lines with a comment need the same comment; they are served first, so that a line without
    // one does not take the script line that only a commented line can use.
    for (TTextLine& line : textLines) {
        if (!line.Parts.HasComment || line.Kept || named[std::size_t(line.Row)])
            continue;
        const auto found = commented.find({line.Parts.Command, line.Parts.Comment});
        if (found == commented.end() || found.value() == 0)
            continue;
        --found.value();
        if (!line.Parts.Command.isEmpty())
            --commands[line.Parts.Command];
        line.Kept = true;
    }
    for (TTextLine& line : textLines) {
        if (line.Parts.HasComment || line.Kept || named[std::size_t(line.Row)])
            continue;
        const auto found = commands.find(line.Parts.Command);
        if (found == commands.end() || found.value() == 0)
            continue;
        --found.value();
        line.Kept = true;
    }

    for (const TTextLine& line : textLines) {
        if (line.Kept && !named[std::size_t(line.Row)])
            continue;
        named[std::size_t(line.Row)] = 0;
        const QStringView written = lines[std::size_t(line.Row - 1)];
        check.Lost.push_back({line.Row, written.toString()});
        CollectUnstorable(written, check.Unstorable);
    }
    // Named lines that the comparison passes over (no command and no comment in them: a line of
    // control characters), in their place.
    bool more = false;
    for (std::size_t row = 1; row <= lines.size(); ++row) {
        if (!named[row])
            continue;
        const QStringView written = lines[row - 1];
        check.Lost.push_back({int32_t(row), written.toString()});
        CollectUnstorable(written, check.Unstorable);
        more = true;
    }
    if (more)
        std::stable_sort(check.Lost.begin(), check.Lost.end(),
                         [](const TLostLine& a, const TLostLine& b) { return a.Row < b.Row; });
    return check;
}

} // namespace

TScriptRereadCheck CheckScriptReread(const QString& text, TProgressSink* progress,
                                     TScriptRead* read, QAnyStringView comesBack,
                                     const QString* given) {
    TScriptRereadCheck check = CheckText(text, progress, read, comesBack);
    if (given) {
        check.NotShown = LinesNotIn(*given, text);
        for (const TLostLine& line : check.NotShown)
            CollectUnstorable(line.Text, check.Unstorable);
    }
    return check;
}

namespace {

// The read's report of the text by row: the first entry of each row.
using TUnreadByRow = QHash<int32_t, const TUnreadLine*>;

TUnreadByRow UnreadByRow(const std::vector<TUnreadLine>& unread) {
    TUnreadByRow byRow;
    byRow.reserve(qsizetype(unread.size()));
    for (const TUnreadLine& entry : unread) {
        if (!byRow.contains(entry.Line))
            byRow.insert(entry.Line, &entry);
    }
    return byRow;
}

// Why a line of the text does not come back: the read's entry of the same row where the read
// has one. A line the read has no entry for (a comment line of its own, say) does not come back
// as it stands all the same, and says so.
QString LostLineReason(const TLostLine& line, const TUnreadByRow& unread) {
    const auto known = unread.constFind(line.Row);
    return known != unread.cend() ? UnreadLineReason(**known) : Rs(umain_rsnotwrittenback);
}

// The first MaxLostLinesShown lines with their rows (long lines shortened), each on a line of its
// own with the reason below it (none with a null unread: the lines' heading says why), and how
// many more there are.
void AppendLines(QString& question, const std::vector<TLostLine>& lines,
                 const TUnreadByRow* unread) {
    const qsizetype count = qsizetype(lines.size());
    for (qsizetype i = 0; i < count && i < MaxLostLinesShown; ++i) {
        const TLostLine& line = lines[std::size_t(i)];
        QString shown = ShownLineText(line.Text);
        if (shown.size() > LongestLineShown)
            shown = shown.left(LongestLineShown) + QStringLiteral("...");
        question += u'\n' + QString::number(line.Row) + QStringLiteral(": ") + shown;
        if (unread)
            question += QStringLiteral("\n    (") + LostLineReason(line, *unread) + u')';
    }
    if (count > MaxLostLinesShown)
        question +=
            u'\n' + Rs(umain_rsmorelineslost).arg(QString::number(count - MaxLostLinesShown));
}

} // namespace

QString LostLinesQuestion(const TScriptRereadCheck& check) {
    QString question;
    const qsizetype count = qsizetype(check.Lost.size());
    if (count > 0) {
        question = count == 1 ? Rs(umain_rsonelinenotkept)
                              : Rs(umain_rslinesnotkept).arg(QString::number(count));
        const TUnreadByRow unread = UnreadByRow(check.Unread);
        AppendLines(question, check.Lost, &unread);
    }
    if (!check.NotShown.empty()) {
        if (!question.isEmpty())
            question += QStringLiteral("\n\n");
        // Rows of the text the page was given: the read of the page's text knows nothing of them.
        question += Rs(umain_rslinesnotshown);
        AppendLines(question, check.NotShown, nullptr);
    }
    if (!check.Unstorable.isEmpty())
        question +=
            QStringLiteral("\n\n") +
            Rs(umain_rsunstorablecharacters).arg(check.Unstorable.join(QStringLiteral(" ")));
    return question;
}

QString LostLinesDetails(const TScriptRereadCheck& check) {
    QString details;
    const auto append = [&details](const TLostLine& line, const QString& reason) {
        if (!details.isEmpty())
            details += u'\n';
        details += UnreadLineEntry(line.Row, line.Text, reason);
    };
    const TUnreadByRow unread = UnreadByRow(check.Unread);
    for (const TLostLine& line : check.Lost)
        append(line, LostLineReason(line, unread));
    if (!check.NotShown.empty()) {
        if (!details.isEmpty())
            details += QStringLiteral("\n\n");
        details += Rs(umain_rslinesnotshown);
        const QString notOnPage = Rs(umain_rsnotonscriptpage);
        for (const TLostLine& line : check.NotShown)
            append(line, notOnPage);
    }
    return details;
}

QString BackToScriptCaption() {
    return Rs(umain_rsbacktoscript);
}

QString GoOnCaption() {
    return Rs(umain_rscontinueanyway);
}

} // namespace ulv
