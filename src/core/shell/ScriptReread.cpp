#include "shell/ScriptReread.h"

#include "i18n/CodePage.h"
#include "i18n/Strings.h"
#include "mission/MissionData.h"
#include "script/Codec.h"

#include <QHash>

namespace ulv {

using enum TRs;

namespace {

// A line shown in the question is cut after this many characters.
constexpr qsizetype LongestLineShown = 120;

// A line of the text or the script, split for the comparison: its command part and its comment,
// both with their blanks folded.
struct TLineParts {
    QString Command;
    QString Comment;
    bool HasComment = false; // a comment with something in it
};

bool IsBlankChar(QChar c) {
    return c == u' ' || c == u'\t';
}

// The text with every run of blanks and tabs made one blank, and none at either end.
QString Folded(QStringView text) {
    QString out;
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

TLineParts Split(QStringView line) {
    TLineParts parts;
    const qsizetype comment = CommentStart(line);
    if (comment < 0) {
        parts.Command = Folded(line);
        return parts;
    }
    parts.Command = Folded(line.first(comment));
    parts.Comment = Folded(line.sliced(comment + 2));
    parts.HasComment = !parts.Comment.isEmpty();
    return parts;
}

// The key of a line with a comment: command part and comment, kept apart by a character no
// line holds.
QString CommentedKey(const TLineParts& parts) {
    return parts.Command + QChar(u'\n') + parts.Comment;
}

// Reads text into a mission of its own, made current while it works, and gives the script of
// that mission as a file holds it; false when the tree gives none.
bool StoredScriptOf(const QString& text, TProgressSink* progress, QString& stored) {
    TMissionData mission; // no error sink, no map
    mission.ProgressSink = progress;
    TMissionData* const previous = MissionData;
    MissionData = &mission;
    struct TRestore {
        TMissionData* Previous;
        ~TRestore() { MissionData = Previous; }
    } restore{previous};
    mission.LoadMission(text, TMissionFileKind::Text);
    QString script;
    if (!mission.SaveMission(QString(), TMissionFileKind::Text, &script))
        return false;
    stored = DecodeMissionText(EncodeMissionText(script));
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

TScriptRereadCheck CheckScriptReread(const QString& text, TProgressSink* progress) {
    TScriptRereadCheck check;
    const std::vector<QStringView> lines = ScriptTextLines(text);

    // The text's non-blank lines.
    struct TTextLine {
        int32_t Row;
        TLineParts Parts;
        bool Kept = false;
    };
    std::vector<TTextLine> textLines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        TLineParts parts = Split(lines[i]);
        if (!parts.Command.isEmpty() || parts.HasComment)
            textLines.push_back({int32_t(i) + 1, std::move(parts)});
    }
    if (textLines.empty()) {
        check.Generated = true;
        return check;
    }

    // What the script has: its lines with a comment, and its command parts.
    QHash<QString, int> commented;
    QHash<QString, int> commands;
    QString stored;
    check.Generated = StoredScriptOf(text, progress, stored);
    if (check.Generated) {
        for (const QStringView line : ScriptTextLines(stored)) {
            const TLineParts parts = Split(line);
            if (parts.HasComment)
                ++commented[CommentedKey(parts)];
            if (!parts.Command.isEmpty())
                ++commands[parts.Command];
        }
    }

    // Lines with a comment need the same comment; they are served first, so that a line without
    // one does not take the script line that only a commented line can use.
    for (TTextLine& line : textLines) {
        if (!line.Parts.HasComment)
            continue;
        const auto found = commented.find(CommentedKey(line.Parts));
        if (found == commented.end() || found.value() == 0)
            continue;
        --found.value();
        if (!line.Parts.Command.isEmpty())
            --commands[line.Parts.Command];
        line.Kept = true;
    }
    for (TTextLine& line : textLines) {
        if (line.Parts.HasComment)
            continue;
        const auto found = commands.find(line.Parts.Command);
        if (found == commands.end() || found.value() == 0)
            continue;
        --found.value();
        line.Kept = true;
    }

    for (const TTextLine& line : textLines) {
        if (line.Kept)
            continue;
        const QStringView written = lines[std::size_t(line.Row - 1)];
        check.Lost.push_back({line.Row, written.toString()});
        CollectUnstorable(written, check.Unstorable);
    }
    return check;
}

QString LostLinesQuestion(const TScriptRereadCheck& check) {
    const qsizetype count = qsizetype(check.Lost.size());
    QString question =
        count == 1 ? Rs(umain_rsonelinelost) : Rs(umain_rslineslost).arg(QString::number(count));
    for (qsizetype i = 0; i < count && i < MaxLostLinesShown; ++i) {
        const TLostLine& line = check.Lost[std::size_t(i)];
        QString shown = line.Text;
        shown.replace(u'\t', u' ');
        if (shown.size() > LongestLineShown)
            shown = shown.left(LongestLineShown) + QStringLiteral("...");
        question += u'\n' + QString::number(line.Row) + QStringLiteral(": ") + shown;
    }
    if (count > MaxLostLinesShown)
        question +=
            u'\n' + Rs(umain_rsmorelineslost).arg(QString::number(count - MaxLostLinesShown));
    if (!check.Unstorable.isEmpty())
        question +=
            QStringLiteral("\n\n") +
            Rs(umain_rsunstorablecharacters).arg(check.Unstorable.join(QStringLiteral(" ")));
    return question;
}

QString BackToScriptCaption() {
    return Rs(umain_rsbacktoscript);
}

QString GoOnCaption() {
    return Rs(umain_rscontinueanyway);
}

} // namespace ulv
