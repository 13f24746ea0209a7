/*
 * Finds the AI attack block around the caret, reads its values into an object and writes an object
 * back as script lines under a free number. Planning searches down for the end line, then up to
 * the TYPE line that starts the block, and hands over both indices and the start line's prefix.
 * Replacing relies on those indices, so the script must not change between the two steps. Numbers
 * count as taken when an end line anywhere in the script uses them. Failures come back as messages
 * for the caller to show.
 */
#include "commands/AIAttackBlock.h"

#include "commands/LineWords.h"
#include "i18n/Strings.h"

#include <QStringView>

namespace ulv {

using enum TRs;

namespace {

const QString StartWord = QStringLiteral("!SET_AI_ATTACK");
const QString EndWord = QStringLiteral("!COPY_AI_ATTACK");

bool IsSeparator(QChar c) {
    return c == u' ' || c == u'\t';
}

// The number an end line uses: its first parameter when that is the decimal text of 0 to 999
// without leading zeros. Reads the line in place: the free-number search passes every line.
std::optional<int32_t> EndLineNumber(QStringView line) {
    // From the first "!" on, unless it is the last character (see ReadLineWords).
    const qsizetype bang = line.indexOf(u'!');
    if (bang < 0 || bang > line.size() - 2)
        return std::nullopt;
    QStringView text = line.mid(bang);
    if (!text.startsWith(EndWord))
        return std::nullopt;
    text = text.mid(EndWord.size());
    // The word must end here, so a longer word that merely begins with the end word is refused.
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
    // Three characters at most keep the number within 0 to 999, the range the set of used numbers
    // is indexed by. "0" passes, "07" does not.
    if (token.isEmpty() || token.size() > 3 || (token.size() > 1 && token[0] == u'0'))
        return std::nullopt;
    int32_t number = 0;
    for (const QChar c : token) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // "12" gives 1, then 1 * 10 + 2 = 12.
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}

// The TYPE line opens a block; other lines with the same first word belong to its inside.
bool IsStartLine(const TLineWords& words) {
    return words.FirstWord == StartWord && words.SecondWord == QLatin1String("TYPE");
}

// A command of its own: a command word outside a comment.
bool IsCommandLine(const TLineWords& words) {
    return words.IsCommand() && !words.InComment();
}

// Reads the values of one block line into the object; warnings go into the messages.
class TBlockReader {
  public:
    // Keeps a reference to the plan, which must outlive the reader.
    explicit TBlockReader(TAIAttackBlockPlan& plan) : plan_(plan) {}

    // Reads one line; true when it is the start line.
    bool Read(const TLineWords& words) {
        if (words.CommandText.size() <= 2 || words.FirstWord != StartWord)
            return false;
        // Parameters are counted after the second word, so Token(1) is the first value behind
        // TYPE, COUNTER and the like.
        tokens_ = GetParams(words.AfterSecond);
        what_ = words.SecondWord;
        TUlvEditAIAttackObject& o = plan_.Object;
        if (what_ == QLatin1String("TYPE")) {
            // Even a refused type value ends the search: the line still marks the start, the
            // default type stays and a warning is added.
            Choice(o.AttackType, AIAttackTypeCount - 1, umissionobjects_rstype);
            return true;
        }
        if (what_ == QLatin1String("TOTAL_AMOUNT"))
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
            // Any other group leaves the amounts untouched and adds no message.
            if (group == QLatin1String("0"))
                Number(o.Melee, 2);
            else if (group == QLatin1String("1"))
                Number(o.AntiHorse, 2);
            else if (group == QLatin1String("2"))
                Number(o.Ranged, 2);
            else if (group == QLatin1String("3"))
                Number(o.Mounted, 2);
        }
        return false;
    }

  private:
    // n counts from 1; a missing parameter reads as an empty text.
    QString Token(int32_t n) const { return n <= tokens_.size() ? tokens_[n - 1] : QString(); }

    void Warn(const QString& text) { plan_.Messages << TEditMessage{text, TMsgDlgType::Warning}; }

    // Stores parameter n, or keeps the field's present value and warns when it is not a number.
    void Number(int32_t& field, int32_t n) {
        if (const std::optional<int32_t> value = DecimalValue(Token(n)))
            field = *value;
        else
            Warn(RangeMessage(what_, Token(n)));
    }

    // As Number for the first parameter, but the value must also lie within 0 to high, both
    // included.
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

// The starting values, which remain for fields that no line of the block sets.
TAIAttackBlockPlan Defaults() {
    TAIAttackBlockPlan plan;
    TUlvEditAIAttackObject& o = plan.Object;
    o.SetMode(uvmEdit);
    o.X = 1;
    o.Y = 1;
    o.TotalAmount = 20;
    return plan;
}

void Fail(TAIAttackBlockPlan& plan, TRs message) {
    plan.Messages << TEditMessage{Rs(message), TMsgDlgType::Error};
}

// Writes the lines with the prefix from line `index` on and puts the caret on the last one.
void InsertLines(TLineBuffer& script, int32_t index, const QStringList& lines,
                 const QString& prefix) {
    for (const QString& line : lines)
        script.InsertLine(index++, prefix + line);
    // The index now stands one past the last line, which is that line's row counted from 1: three
    // lines from index 4 fill 4 to 6, and row 7 is index 6.
    script.SetCaretRow(index);
}

} // namespace

TAIAttackNumbers UsedAIAttackNumbers(const TLineBuffer& script, int32_t skipIndex) {
    TAIAttackNumbers used;
    const int32_t count = script.LineCount();
    for (int32_t i = 0; i < count; ++i) {
        // Leaving out a block's own end line makes its number available to the block again.
        if (i == skipIndex)
            continue;
        if (const std::optional<int32_t> number = EndLineNumber(script.Line(i)))
            used.set(std::size_t(*number));
    }
    return used;
}

// Takes the lowest free number, so an edited block may change its own: with 0 and 1 used
// elsewhere, a block numbered 5 becomes 2.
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

TAIAttackBlockPlan PlanAIAttackBlockEdit(TLineBuffer& script) {
    TAIAttackBlockPlan plan = Defaults();
    const int32_t count = script.LineCount();
    // Rows count from 1, line indices from 0.
    const int32_t caret = script.CaretRow() - 1;

    // Down to the end line.
    int32_t stop = count - 1;
    // A caret row of 0 gives index -1, and the loop is skipped as if no end line had been found.
    for (int32_t i = caret; i < count && i >= 0; ++i) {
        const TLineWords words = ReadLineWords(script.Line(i));
        if (!IsCommandLine(words))
            continue;
        if (words.FirstWord == EndWord) {
            plan.EndIndex = i;
            break;
        }
        // A start line at the caret belongs to the block being edited. One further down opens the
        // next block, so this one has no end line; a foreign command ends the search likewise.
        if (words.FirstWord != StartWord || (IsStartLine(words) && i > caret)) {
            stop = i;
            break;
        }
    }
    // The caret goes to the line that stopped the search, or to the last line when the search ran
    // out.
    if (plan.EndIndex < 0) {
        script.SetCaretRow(stop + 1);
        Fail(plan, umain_rsnoaiattackendtag);
        return plan;
    }

    // Up to the start line, reading the values.
    TBlockReader reader(plan);
    // From here on, stop is where the upward search ends: the first line unless a foreign command
    // is met. Reading upwards also means that of two lines setting the same field, the upper one's
    // value is kept.
    stop = 0;
    for (int32_t i = plan.EndIndex; i >= 0; --i) {
        const TLineWords words = ReadLineWords(script.Line(i));
        if (!IsCommandLine(words))
            continue;
        // The end line itself has a different first word and must not stop the search. An end line
        // of a block above does stop it.
        if (i < plan.EndIndex && words.FirstWord != StartWord) {
            stop = i;
            break;
        }
        if (reader.Read(words)) {
            plan.StartIndex = i;
            plan.Prefix = words.Prefix;
            break;
        }
    }
    if (plan.StartIndex < 0) {
        script.SetCaretRow(stop + 1);
        Fail(plan, umain_rsnoaiattackstarttag);
        return plan;
    }
    // The row above the start line: its index counted from 1.
    script.SetCaretRow(std::max(1, plan.StartIndex));
    return plan;
}

std::optional<TEditMessage> ReplaceAIAttackBlock(TLineBuffer& script,
                                                 const TAIAttackBlockPlan& plan,
                                                 const TUlvEditAIAttackObject& object) {
    // The number is sought before anything is deleted, so a script without a free one stays
    // unchanged.
    const std::optional<int32_t> number = FreeAIAttackNumber(script, plan.EndIndex);
    if (!number)
        return NoFreeAIAttackNumberMessage();
    const QStringList lines = object.GetText(*number);
    TLineEditGroup group(script);
    // Deleting from the bottom up keeps the remaining indices valid. Everything between the start
    // and end lines goes, comments included.
    for (int32_t i = plan.EndIndex; i >= plan.StartIndex; --i)
        script.DeleteLine(i);
    InsertLines(script, plan.StartIndex, lines, plan.Prefix);
    return std::nullopt;
}

std::optional<TEditMessage> InsertAIAttackBlock(TLineBuffer& script,
                                                const TUlvEditAIAttackObject& object) {
    const std::optional<int32_t> number = FreeAIAttackNumber(script);
    if (!number)
        return NoFreeAIAttackNumberMessage();
    const QStringList lines = object.GetText(*number);
    TLineEditGroup group(script);
    // The caret's row, used as an index, names the line after it: row 3 inserts at index 3, as the
    // fourth line. An empty script is filled from index 0.
    InsertLines(script, script.LineCount() == 0 ? 0 : script.CaretRow(), lines, QString());
    return std::nullopt;
}

} // namespace ulv
