#pragma once

// What the Script page's text loses when it goes into the tree. The tree keeps only what the
// reader takes up, and the text the user then sees (and the file) is the script the writer makes
// of the tree; so before a save or a switch to the Map page the window asks whether to go on
// when lines would not come back.
//
// The check reads the text into a mission of its own (no error box, no map; the window's mission
// is not touched), makes the script of that mission as a mission file holds
// it (in the mission code page, so characters the code page cannot hold are "?" there) and looks
// up every non-blank line of the text in it:
//   - blanks and tabs are folded: runs become one blank, and blanks at either end and around the
//     "//" of a comment do not count; a number is the same however it is spelt ("007", "+7");
//   - a line with a comment comes back when the script has a line with the same command part
//     and the same comment;
//   - a line without a comment (or with an empty one) comes back when the script has a line with
//     the same command part, whatever comment the writer puts behind it (the names of houses
//     and wares);
//   - a comment the writer writes itself is left out of the comparison, in whatever offered
//     language the line has it: a section heading on a line of its own, a name behind a command
//     (the read knows them); and a command the writer writes in a form of its own that means the
//     same ("!SET_STOCK" as a storehouse and its roads) comes back;
//   - every line of the script serves one line of the text only: the lines are counted;
//   - a line the read names (its report: a line of another team, a value written with another
//     meaning, a command a save writes in another block) does not come back, whatever the script
//     holds, and takes no line of the script.
// Lines that do not come back are lost: a typo in a keyword, a keyword in lower case, a comment
// line of the user's own, a comment behind a command whose comment the writer makes itself, a
// character the mission file cannot hold, and all that the read names.
//
// The "//" of a comment is the first one outside a name in double quotes that closes on its
// line. A "{ ... }" comment is no comment for the reader: its lines are lost like any other.
//
// A text that comes back exactly as it is (the script of the tree read from it, as a mission file
// holds it, is the text itself) loses nothing, and the check says so (ComesBack). Given such a
// text again, the check reads it and neither writes nor compares: reading is all it needs, since
// the same text gives the same tree and so the same script. The window's switches back and forth
// between script and map without typing find the text they checked last.

#include "mission/MissionData.h"
#include "script/Loader.h"

#include <QAnyStringView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

namespace ulv {

class TProgressSink;

// The mission a check read the text into, for the caller to make the document's mission when
// the user goes on (instead of reading the text a second time): its tree is the one a load of
// the text gives, the result is the load's, and the error reports the load made are kept here,
// not yet shown, in their order. The mission owns its tree and has no services.
struct TScriptRead {
    std::unique_ptr<TMissionData> Mission;
    TLoadResult Result;
    QStringList Errors;
};

// A line of the text that would be lost: its row (counted from 1) and its text as written.
struct TLostLine {
    int32_t Row = 0;
    QString Text;
    friend bool operator==(const TLostLine&, const TLostLine&) = default;
};

struct TScriptRereadCheck {
    // The lines that would be lost, in the text's order.
    std::vector<TLostLine> Lost;
    // With a text the Script page was given (CheckScriptReread's given): the lines of that text
    // the page's text does not hold, each with its row in the text given. They were never on the
    // page or are not there now, and would be lost as well.
    std::vector<TLostLine> NotShown;
    // The characters of those lines that the mission code page cannot hold, each once, in the
    // order they first appear (a surrogate pair is one character).
    QStringList Unstorable;
    // Whether the tree read from the text gives a script at all (when it does not, every
    // non-blank line is lost).
    bool Generated = false;
    // When it does not, why, in the running language: what the writer said when it refused the
    // tree (a team holds more AI attacks than their numbers allow, naming the team, say), or,
    // for a tree without its mission part, that the text needs a "!SET_MAP" line.
    QString NoScriptReason;
    // The text is the script of the tree read from it, as a mission file holds it: a text that
    // comes back as it is, line for line, line ends included.
    bool ComesBack = false;
    // The text is the comesBack text the check was given (CheckScriptReread): only read.
    bool Known = false;
    // The read's report of the lines it did not take up as they stand (their Line is the row),
    // which tells why a lost line is lost where the read knows it.
    std::vector<TUnreadLine> Unread;

    bool LosesLines() const { return !Lost.empty() || !NotShown.empty(); }
};

// Reads text (the Script page's text, as the window's re-read reads it) into a mission of its
// own and compares, as above. The empty text loses nothing. progress, when given, shows the
// loading display and lets paint events through while it works, as a load does. Failures
// outside the loader's and the writer's own reports pass on to the caller; the mission has no
// map, and no other mission or map hears of it.
// With read, the mission read from a text that is not empty is handed to *read (Mission stays
// null for the empty text and when the load failed outright).
// comesBack, when not empty, is a text an earlier check found to come back as it is (ComesBack),
// in whatever encoding the caller keeps it: when text is exactly that text, it is only read (into
// *read) and comes back again.
// given, when given, is the text the Script page was last given and could not take whole: the
// check then also compares text against it, so that a page that holds less than it was given
// is not taken for a text that loses nothing (NotShown). Lines are compared with their blanks
// folded, each line of text serving one line of given.
TScriptRereadCheck CheckScriptReread(const QString& text, TProgressSink* progress = nullptr,
                                     TScriptRead* read = nullptr, QAnyStringView comesBack = {},
                                     const QString* given = nullptr);

// The question for a check that loses lines, in the running language: how many lines will not
// be kept as written, the first MaxLostLinesShown of them with their rows (long lines
// shortened), each with the reason below it (the read's where it knows one, else that the line
// is not written back as it stands), how many more there are, the lines not shown on the page
// in the same way under their heading, and the characters the mission file cannot hold. Every
// line is in the details (LostLinesDetails), so the question shows a few only, and its box keeps
// room for them on a small screen.
inline constexpr int MaxLostLinesShown = 5;
QString LostLinesQuestion(const TScriptRereadCheck& check);

// The details under the question: every one of those lines, one to a line, as the open's
// details show its lines (UnreadLineEntry: row, whole text, reason); then the lines not shown on
// the page after their heading, each with that reason.
QString LostLinesDetails(const TScriptRereadCheck& check);

// The captions of the question's two buttons, left to right: back to the script (the default
// and the answer of a closed box), and go on.
QString BackToScriptCaption();
QString GoOnCaption();

// The lines of a text split at CR LF, LF or CR; a line end at the very end starts no further
// line (the rows the script editor shows).
std::vector<QStringView> ScriptTextLines(QStringView text);

} // namespace ulv
