#pragma once

// The load's report of the lines a save will not write as they stand: each with its line number,
// its text as written and why. The open shows it, and the document then asks before a save over
// the file the lines came from, since the save would not hold them.
//
// A line is in the report when a command on it
//   - has a keyword the game does not know, or one that it knows only in capital letters
//     (keywords are case-sensitive, as the game reads them);
//   - was not read: a value does not read as a number of its place (not a number, out of range,
//     negative where it cannot be), or the command has nothing to go to (a team the mission does
//     not have, a team line before it that was not read, a code that names nothing, a setting
//     the team lacks, nothing earlier to amend); nothing of it reached the tree;
//   - failed with a fault of the program (reported in the common error report);
//   - lacks a value, which was read as its default;
//   - was read, but a save does not write it back as it stands: text on the line that no command
//     keeps (values past a command, text in front of it), a value written with another meaning
//     (a team's own number, an unused value, a team numbered anew), a command a save writes in
//     another block of a multiplayer mission, a block a single-player mission does not have, the
//     AI settings of a team that is not an AI team, a comment the save drops or writes anew;
// or when it holds text that is neither a command nor a comment, or a comment on a line of its
// own (a save lays the script out anew). What the editor writes itself is not in the report:
// its section headings and the names it writes as comments, in whatever offered language, and
// the commands it writes in a form of its own that means the same.
// Each entry has its reason and, for most reasons, a detail saying what exactly is wrong.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace ulv {

enum class TUnreadReason {
    KeywordCase,      // keyword not in capital letters
    UnknownCommand,   // no command of the game
    Refused,          // the command failed with a fault of the program (see the error report)
    NotANumber,       // not read: a value does not read as a number of its place
    NoCommand,        // text that is neither a command nor a comment
    CannotApply,      // not read: the command has nothing to go to
    ParameterMissing, // read, with a missing value taken as its default
    NotSaved          // read, but a save does not write it back as it stands
};

struct TUnreadLine {
    int32_t Line = 0; // 1-based
    QString Text;     // as written, without its line end
    TUnreadReason Reason = TUnreadReason::UnknownCommand;
    // What exactly, in the running language (the missing team, the value that does not fit, the
    // defaults used, ...); empty when the reason says it all.
    QString Detail;

    friend bool operator==(const TUnreadLine&, const TUnreadLine&) = default;
};

// Why, in the running language.
QString UnreadReasonText(TUnreadReason reason);
// Why the line is in the report: its reason, and ": " and its detail when it has one.
QString UnreadLineReason(const TUnreadLine& line);

// A line's text as a message shows it: a tab as a blank, every other control character (a NUL,
// a Ctrl-Z, DEL) as its name in angle brackets ("<NUL>", as the Script page marks it), so that the
// message neither hides a character of the line nor ends the line at it.
QString ShownLineText(QStringView text);

// The open's message: the count, then the first `shown` lines, each after a blank line with its
// number and its text (long texts shortened) and below it why, in brackets; then how many more
// there are. Every line is in the details below the message (UnreadLinesDetails), so the message
// shows a few only and its box keeps room for them on a small screen.
inline constexpr int UnreadLinesShown = 5;
QString UnreadLinesMessage(const std::vector<TUnreadLine>& lines, int shown = UnreadLinesShown);

// Every line of the report, one to a line: its number, its whole text and why, in brackets; the
// details under the open's message.
QString UnreadLinesDetails(const std::vector<TUnreadLine>& lines);

// One entry of such details: rsline, the number, ": ", the whole text (blanks at either end
// trimmed, control characters named) and the reason in brackets.
QString UnreadLineEntry(int32_t line, QStringView text, const QString& reason);

} // namespace ulv
