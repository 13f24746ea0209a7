/*
 * Turns the entries for unread or unsaved lines into text for the user. UnreadReasonText gives the
 * general reason and UnreadLineReason adds the detail; UnreadLinesMessage uses them for a short
 * list, UnreadLinesDetails for a full one. Both pass the line text through ShownLineText, so
 * control characters look the same in each.
 */
#include "mission/LoadReport.h"

#include "i18n/Strings.h"

#include <array>

using namespace Qt::StringLiterals;

namespace ulv {

using enum TRs;

namespace {
// A line longer than this is shown up to here, with "..." after it.
constexpr qsizetype ShownLineLength = 60;
// The names of the control characters 0 to 31.
constexpr std::array<const char*, 32> ControlNames = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
} // namespace

QString UnreadReasonText(TUnreadReason reason) {
    switch (reason) {
    case TUnreadReason::KeywordCase:
        return Rs(ufiles_rskeywordcase);
    case TUnreadReason::UnknownCommand:
        return Rs(ufiles_rsunknowncommand);
    case TUnreadReason::Refused:
        return Rs(ufiles_rsrefusedcommand);
    // These two share one text, so only the entry's detail can tell them apart.
    case TUnreadReason::NotANumber:
    case TUnreadReason::CannotApply:
        return Rs(ufiles_rsnotread);
    case TUnreadReason::NoCommand:
        return Rs(ufiles_rsnocommand);
    case TUnreadReason::ParameterMissing:
        return Rs(ufiles_rsparametermissing);
    case TUnreadReason::NotSaved:
        return Rs(ufiles_rsnotsaved);
    }
    // Reached only by a value that is none of the enumerators.
    return QString();
}

QString ShownLineText(QStringView text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // The tab is tested first because it is also below 32 and would otherwise come out as
        // "<HT>".
        if (unit == u'\t')
            shown += u' ';
        else if (unit < ControlNames.size())
            shown += u'<' + QLatin1StringView(ControlNames[unit]) + u'>';
        else if (unit == 0x7f)
            shown += u"<DEL>"_s;
        else
            shown += c;
    }
    return shown;
}

QString UnreadLineReason(const TUnreadLine& line) {
    const QString reason = UnreadReasonText(line.Reason);
    return line.Detail.isEmpty() ? reason : reason + u": "_s + line.Detail;
}

QString UnreadLinesMessage(const std::vector<TUnreadLine>& lines, int shown) {
    QString message = Rs(ufiles_rslinesnotkept) + QString::number(lines.size());
    // A negative shown counts as 0, which leaves just the total and the "more" line. With 7 lines
    // and shown 5, five entries follow and the remainder is 2.
    const qsizetype count = std::min<qsizetype>(qsizetype(lines.size()), std::max(shown, 0));
    for (qsizetype i = 0; i < count; ++i) {
        const TUnreadLine& line = lines[std::size_t(i)];
        // The length is measured after control characters are named, so a NUL counts as five and
        // the cut can fall inside a name. 60 characters stay whole; 61 become 60 and "...".
        QString text = ShownLineText(line.Text.trimmed());
        if (text.size() > ShownLineLength)
            text = text.left(ShownLineLength) + u"..."_s;
        // A blank line before each entry keeps a wrapped line text with its reason.
        message += u"\n\n"_s + Rs(ufiles_rsline) + QString::number(line.Line) + u": "_s + text +
                   u"\n("_s + UnreadLineReason(line) + u')';
    }
    if (qsizetype(lines.size()) > count)
        message += u"\n\n"_s + Rs(ufiles_rsmorelines) + QString::number(lines.size() - count);
    return message;
}

QString UnreadLinesDetails(const std::vector<TUnreadLine>& lines) {
    QString details;
    for (const TUnreadLine& line : lines) {
        // No entry is ever empty, so empty details mean the first entry, and no line break ends
        // the text.
        if (!details.isEmpty())
            details += u'\n';
        details += UnreadLineEntry(line.Line, line.Text, UnreadLineReason(line));
    }
    return details;
}

QString UnreadLineEntry(int32_t line, QStringView text, const QString& reason) {
    return Rs(ufiles_rsline) + QString::number(line) + u": "_s + ShownLineText(text.trimmed()) +
           u" ("_s + reason + u')';
}

} // namespace ulv
