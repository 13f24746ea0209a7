#include "editing/AIAttackBlock.h"

#include "editing/LineEdit.h"
#include "editing/LineWords.h"
#include "i18n/Strings.h"

#include <QHash>
#include <QSet>
#include <QStringView>

#include <algorithm>

namespace ulv {

using enum TRs;

namespace {

const QString StartWord = QStringLiteral("!SET_AI_ATTACK");
const QString EndWord = QStringLiteral("!COPY_AI_ATTACK");

bool IsSeparator(QChar c) {
    return c == u' ' || c == u'\t';
}

bool IsStartLine(const TLineWords& words) {
    return words.FirstWord == StartWord && words.SecondWord == QLatin1String("TYPE");
}

// A command of its own: a command word outside a comment.
bool IsCommandLine(const TLineWords& words) {
    return words.IsCommand() && !words.InComment();
}

// A line of a block as the merge of an edit sees it.
struct TBlockLine {
    // Which value the line sets ("TYPE", "TROUP_AMOUNT 2", "COPY" for the end line, ...);
    // empty for a line the dialog does not set.
    QString Key;
    QString Prefix;
    // Behind the values the line carries, as written.
    QString Tail;
};

TBlockLine ReadBlockLine(const QString& line) {
    const TLineWords words = ReadLineWords(line);
    TBlockLine read;
    read.Prefix = words.Prefix;
    if (!IsCommandLine(words))
        return read;
    const qsizetype afterFirst = words.CommandText.size() - words.AfterFirst.size();
    // The parameters, where they start, how many the dialog reads and where the keyword ends.
    QString parameters = words.AfterFirst;
    qsizetype start = afterFirst;
    qsizetype keywordEnd = words.FirstWord.size();
    int32_t count = 1;
    if (words.FirstWord == EndWord) {
        read.Key = QStringLiteral("COPY");
    } else if (words.FirstWord == StartWord) {
        parameters = words.AfterSecond;
        start = words.CommandText.size() - words.AfterSecond.size();
        keywordEnd = afterFirst + words.SecondWord.size();
        const QString& what = words.SecondWord;
        if (what == QLatin1String("TYPE") || what == QLatin1String("TOTAL_AMOUNT") ||
            what == QLatin1String("COUNTER") || what == QLatin1String("TARGET")) {
            read.Key = what;
        } else if (what == QLatin1String("TAKEALL")) {
            read.Key = what;
            count = 0;
        } else if (what == QLatin1String("POSITION")) {
            read.Key = what;
            count = 2;
        } else if (what == QLatin1String("TROUP_AMOUNT")) {
            const QStringList tokens = GetParams(parameters);
            const QString group = tokens.isEmpty() ? QString() : tokens.first();
            if (group == QLatin1String("0") || group == QLatin1String("1") ||
                group == QLatin1String("2") || group == QLatin1String("3")) {
                read.Key = what + u' ' + group;
                count = 2;
            }
        }
    }
    if (read.Key.isEmpty())
        return read;
    const qsizetype tailStart = count == 0 ? keywordEnd : start + EndOfTokens(parameters, count);
    read.Tail = line.mid(words.Prefix.size() + tailStart);
    return read;
}

// Reads the values of one block line into the object; warnings go into the messages.
class TBlockReader {
  public:
    explicit TBlockReader(TAIAttackBlockPlan& plan) : plan_(plan) {}

    // Reads the values of one line of the block.
    void Read(const TLineWords& words) {
        if (words.CommandText.size() <= 2 || words.FirstWord != StartWord)
            return;
        tokens_ = GetParams(words.AfterSecond);
        what_ = words.SecondWord;
        TUlvEditAIAttackObject& o = plan_.Object;
        if (what_ == QLatin1String("TYPE"))
            Choice(o.AttackType, AIAttackTypeCount - 1, umissionobjects_rstype);
        else if (what_ == QLatin1String("TOTAL_AMOUNT"))
            Number(o.TotalAmount, 1);
        else if (what_ == QLatin1String("COUNTER"))
            Number(o.Counter, 1);
        else if (what_ == QLatin1String("TARGET"))
            Choice(o.Target, AIAttackTargetCount - 1, umissionobjects_rstarget);
        else if (what_ == QLatin1String("POSITION")) {
            Number(o.X, 1);
            Number(o.Y, 2);
        } else if (what_ == QLatin1String("TROUP_AMOUNT")) {
            // The group is compared as text: 0 melee, 1 anti-horse, 2 ranged, 3 mounted.
            const QString group = Token(1);
            if (group == QLatin1String("0"))
                Number(o.Melee, 2);
            else if (group == QLatin1String("1"))
                Number(o.AntiHorse, 2);
            else if (group == QLatin1String("2"))
                Number(o.Ranged, 2);
            else if (group == QLatin1String("3"))
                Number(o.Mounted, 2);
        }
    }

  private:
    QString Token(int32_t n) const { return n <= tokens_.size() ? tokens_[n - 1] : QString(); }

    void Warn(const QString& text) { plan_.Messages << TEditMessage{text, TMsgDlgType::Warning}; }

    void Number(int32_t& field, int32_t n) {
        if (const std::optional<int32_t> value = DecimalValue(Token(n)))
            field = *value;
        else
            Warn(RangeMessage(what_, Token(n)));
    }

    void Choice(int32_t& field, int32_t high, TRs what) {
        const std::optional<int32_t> value = DecimalValue(Token(1));
        if (value && *value >= 0 && *value <= high)
            field = *value;
        else
            Warn(AIAttackValueMessage(Rs(what), Token(1), high));
    }

    TAIAttackBlockPlan& plan_;
    QStringList tokens_;
    QString what_;
};

TAIAttackBlockPlan Defaults() {
    TAIAttackBlockPlan plan;
    TUlvEditAIAttackObject& o = plan.Object;
    o.SetMode(uvmEdit);
    o.X = 1;
    o.Y = 1;
    o.TotalAmount = 20;
    return plan;
}

// Down from line `from` to the end line of the block that line stands in: its index, or -1 when
// the search stops first, at a start line below `from`, at a command that is no attack line
// (whose index goes to foreign) or at the end of the script.
int32_t FindEndLine(const TLineBuffer& script, int32_t from, int32_t& foreign) {
    foreign = -1;
    const int32_t count = script.LineCount();
    for (int32_t i = std::max(0, from); i < count; ++i) {
        const TLineWords words = ReadLineWords(script.Line(i));
        if (!IsCommandLine(words))
            continue;
        if (words.FirstWord == EndWord)
            return i;
        if (words.FirstWord != StartWord) {
            foreign = i;
            return -1;
        }
        if (IsStartLine(words) && i > from)
            return -1;
    }
    return -1;
}

// Up from the end line `end` to the start line of its block: its index, or -1 when the search
// stops first, at another end line, at a command that is no attack line (whose index goes to
// foreign) or above line 1. Every attack line on the way, the end and start lines included, goes
// to read (a callable taking the line's TLineWords), bottom one first.
template <class Read>
int32_t FindStartLine(const TLineBuffer& script, int32_t end, int32_t& foreign, Read&& read) {
    foreign = -1;
    for (int32_t i = end; i >= 0; --i) {
        const TLineWords words = ReadLineWords(script.Line(i));
        if (!IsCommandLine(words))
            continue;
        if (i < end && words.FirstWord != StartWord) {
            if (words.FirstWord != EndWord)
                foreign = i;
            return -1;
        }
        read(words);
        if (IsStartLine(words))
            return i;
    }
    return -1;
}

// The search for a block's end (step +1) or start (step -1) stopped at line `at`, a command that
// is no attack line. True when the block goes on behind it (an end line comes below it before
// any start line, a start line above it before any end line): the command interrupts the block.
bool InterruptsBlock(const TLineBuffer& script, int32_t at, int32_t step) {
    const int32_t count = script.LineCount();
    for (int32_t i = at + step; i >= 0 && i < count; i += step) {
        const TLineWords words = ReadLineWords(script.Line(i));
        if (!IsCommandLine(words))
            continue;
        if (words.FirstWord == EndWord)
            return step > 0;
        if (IsStartLine(words))
            return step < 0;
    }
    return false;
}

// The search for the block's end (step +1, noTag the no-end-line error) or start (step -1, the
// no-start-line error) found no tag. When a command that is no attack line (foreign, an index;
// -1 for none) stopped it, the message names that line: as the line that interrupts the block
// when the block goes on behind it, else after the no-tag error as the line the search stopped
// at.
void Refuse(TAIAttackBlockPlan& plan, const TLineBuffer& script, int32_t foreign, int32_t step,
            TRs noTag) {
    QString text;
    if (foreign < 0) {
        text = Rs(noTag);
    } else {
        const QString row = QString::number(foreign + 1);
        const QString line = script.Line(foreign).trimmed();
        if (InterruptsBlock(script, foreign, step))
            text = Rs(umain_rsaiattackinterrupted).arg(row, line);
        else
            text = Rs(noTag) + QLatin1String("\n\n") +
                   Rs(umain_rsaiattacksearchstopped).arg(row, line);
    }
    plan.Messages << TEditMessage{text, TMsgDlgType::Error};
}

// Where a new block goes for the caret row: below the caret line, or, when the caret line stands
// in a block above that block's end line, below the end line, so that no block is split.
int32_t NewBlockIndex(const TLineBuffer& script) {
    if (script.LineCount() == 0)
        return 0;
    const int32_t caret = script.CaretRow() - 1;
    int32_t foreign = -1;
    const int32_t end = FindEndLine(script, caret, foreign);
    if (end > caret && FindStartLine(script, end, foreign, [](const TLineWords&) {}) >= 0)
        return end + 1;
    return caret + 1;
}

// Writes the lines with the prefix from line `index` on and puts the caret on the last one.
void InsertLines(TLineBuffer& script, int32_t index, const QStringList& lines,
                 const QString& prefix) {
    for (const QString& line : lines)
        script.InsertLine(index++, prefix + line);
    script.SetCaretRow(index);
}

} // namespace

std::optional<int32_t> EndLineNumber(QStringView line) {
    // From the first "!" on, unless it is the last character (see ReadLineWords).
    const qsizetype bang = line.indexOf(u'!');
    if (bang < 0 || bang > line.size() - 2)
        return std::nullopt;
    QStringView text = line.mid(bang);
    if (!text.startsWith(EndWord))
        return std::nullopt;
    text = text.mid(EndWord.size());
    if (text.isEmpty() || !IsSeparator(text[0]))
        return std::nullopt;
    qsizetype i = 1;
    while (i < text.size() && IsSeparator(text[i]))
        ++i;
    qsizetype end = i;
    while (end < text.size() && !IsSeparator(text[end]))
        ++end;
    // Control characters at the token's ends do not belong to it.
    while (i < end && text[i].unicode() < u' ')
        ++i;
    while (end > i && text[end - 1].unicode() < u' ')
        --end;
    const QStringView token = text.mid(i, end - i);
    if (token.isEmpty() || token.size() > 3 || (token.size() > 1 && token[0] == u'0'))
        return std::nullopt;
    int32_t number = 0;
    for (const QChar c : token) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}

TAIAttackNumbers UsedAIAttackNumbers(const TLineBuffer& script, int32_t skipIndex) {
    TAIAttackNumbers used;
    const int32_t count = script.LineCount();
    for (int32_t i = 0; i < count; ++i) {
        if (i == skipIndex)
            continue;
        if (const std::optional<int32_t> number = EndLineNumber(script.Line(i)))
            used.set(std::size_t(*number));
    }
    return used;
}

std::optional<int32_t> FreeAIAttackNumber(const TLineBuffer& script, int32_t skipIndex) {
    const TAIAttackNumbers used = UsedAIAttackNumbers(script, skipIndex);
    for (int32_t number = 0; number < AIAttackNumberCount; ++number) {
        if (!used.test(std::size_t(number)))
            return number;
    }
    return std::nullopt;
}

TEditMessage NoFreeAIAttackNumberMessage() {
    return {Rs(umain_rsnoaiattackavalibe), TMsgDlgType::Error};
}

TAIAttackBlockPlan PlanAIAttackBlockEdit(const TLineBuffer& script) {
    TAIAttackBlockPlan plan = Defaults();
    int32_t foreign = -1;
    plan.EndIndex = FindEndLine(script, script.CaretRow() - 1, foreign);
    if (plan.EndIndex < 0) {
        Refuse(plan, script, foreign, 1, umain_rsnoaiattackendtag);
        return plan;
    }
    // Up to the start line, reading the values.
    TBlockReader reader(plan);
    plan.StartIndex = FindStartLine(script, plan.EndIndex, foreign,
                                    [&reader](const TLineWords& words) { reader.Read(words); });
    if (plan.StartIndex < 0) {
        Refuse(plan, script, foreign, -1, umain_rsnoaiattackstarttag);
        return plan;
    }
    plan.Prefix = ReadLineWords(script.Line(plan.StartIndex)).Prefix;
    return plan;
}

TAIAttackBlockEdit ReplaceAIAttackBlock(TLineBuffer& script, const TAIAttackBlockPlan& plan,
                                        const TUlvEditAIAttackObject& object) {
    // OK without a change: the block stays as the user wrote it.
    if (object.GetText(0) == plan.Object.GetText(0))
        return {};
    std::optional<int32_t> number = EndLineNumber(script.Line(plan.EndIndex));
    if (!number)
        number = FreeAIAttackNumber(script, plan.EndIndex);
    if (!number)
        return {false, NoFreeAIAttackNumberMessage()};
    QStringList block;
    for (int32_t i = plan.StartIndex; i <= plan.EndIndex; ++i)
        block << script.Line(i);
    const QStringList lines = MergedAIAttackBlock(block, plan.Prefix, plan.Object, object, *number);
    TLineEditGroup group(script);
    for (int32_t i = plan.EndIndex; i >= plan.StartIndex; --i)
        script.DeleteLine(i);
    InsertLines(script, plan.StartIndex, lines, QString());
    return {true, std::nullopt};
}

QStringList MergedAIAttackBlock(const QStringList& block, const QString& prefix,
                                const TUlvEditAIAttackObject& before,
                                const TUlvEditAIAttackObject& after, int32_t number) {
    const QStringList fresh = after.GetText(number);
    QSet<QString> freshKeys;
    for (const QString& line : fresh)
        freshKeys.insert(ReadBlockLine(line).Key);
    // The readable names the lines had for the old values.
    QHash<QString, QString> oldNames;
    for (const QString& line : before.GetText(number))
        oldNames.insert(ReadBlockLine(line).Key, SplitReadableName(line).Name);

    // The old lines that stay, each with the other lines that stood in front of it.
    struct TKept {
        QString Prefix;
        QString Tail;
        QStringList Before;
    };
    QHash<QString, TKept> kept;
    QStringList waiting;
    for (const QString& line : block) {
        const TBlockLine read = ReadBlockLine(line);
        if (read.Key.isEmpty()) {
            waiting << line;
            continue;
        }
        if (freshKeys.contains(read.Key) && !kept.contains(read.Key)) {
            kept.insert(read.Key, {read.Prefix, read.Tail, waiting});
            waiting.clear();
            continue;
        }
        // A value the block no longer sets (or a second line for one): the line goes, but a
        // comment of the user's own stays where it was.
        const qsizetype marker = read.Tail.indexOf(QLatin1String("//"));
        if (marker < 0)
            continue;
        const QString comment = read.Tail.mid(marker + 2).trimmed();
        if (!comment.isEmpty() && comment != oldNames.value(read.Key))
            waiting << read.Prefix + read.Tail.mid(marker);
    }

    QStringList lines;
    for (const QString& line : fresh) {
        const QString key = ReadBlockLine(line).Key;
        const auto old = kept.constFind(key);
        if (old == kept.cend()) {
            lines << prefix + line;
            continue;
        }
        lines << old->Before;
        lines << old->Prefix + WithTail(line, old->Tail, oldNames.value(key));
    }
    // The end line is always the last line of both: nothing is left waiting behind it.
    lines << waiting;
    return lines;
}

std::optional<TEditMessage> InsertAIAttackBlock(TLineBuffer& script,
                                                const TUlvEditAIAttackObject& object) {
    const std::optional<int32_t> number = FreeAIAttackNumber(script);
    if (!number)
        return NoFreeAIAttackNumberMessage();
    const QStringList lines = object.GetText(*number);
    TLineEditGroup group(script);
    InsertLines(script, NewBlockIndex(script), lines, QString());
    return std::nullopt;
}

} // namespace ulv
