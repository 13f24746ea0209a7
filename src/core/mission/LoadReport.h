#pragma once

// The load's report of the lines it did not take up: each with its line number, its text as
// written and why. The open shows it, and the document then asks before a save over the file
// the lines came from, since the save would not hold them.
//
// A line is in the report when a command on it
//   - has a keyword the game does not know, or one that it knows only in capital letters
//     (keywords are case-sensitive, as the game reads them);
//   - was refused (reported in the common error report: a team or category missing, a code
//     without a list position), so nothing of it reached the tree;
//   - has a value that is not a number where one is read (the value keeps its default);
// or when it holds text that is neither a command nor a comment. A comment line on its own is not
// in the report: a comment belongs to a command line, and free comment lines are not kept.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace ulv {

enum class TUnreadReason { KeywordCase, UnknownCommand, Refused, NotANumber, NoCommand };

struct TUnreadLine {
    int32_t Line = 0; // 1-based
    QString Text;     // as written, without its line end
    TUnreadReason Reason = TUnreadReason::UnknownCommand;

    friend bool operator==(const TUnreadLine&, const TUnreadLine&) = default;
};

// Why, in the running language.
QString UnreadReasonText(TUnreadReason reason);

// A line's text as a message shows it: a tab as a blank, every other control character (a NUL,
// a Ctrl-Z, DEL) as its name in angle brackets ("<NUL>", as the Script page marks it), so that the
// message neither hides a character of the line nor ends the line at it.
QString ShownLineText(QStringView text);

// The open's message: the count, then the first `shown` lines, each after a blank line with its
// number and its text (long texts shortened) and below it why, in brackets; then how many more
// there are.
QString UnreadLinesMessage(const std::vector<TUnreadLine>& lines, int shown = 10);

// Every line of the report, one to a line: its number, its whole text and why, in brackets; the
// details under the open's message.
QString UnreadLinesDetails(const std::vector<TUnreadLine>& lines);

} // namespace ulv
