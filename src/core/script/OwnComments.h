#pragma once

// The comment lines the editor writes itself: the section headings of the writer ("// Goals")
// and the team comments of a new mission's starting script ("// Player 2 (AI)"). A save lays
// the script out anew and drops them, but loses nothing: they are the editor's own, in whatever
// offered language it wrote them.

#include "i18n/WrittenText.h"

#include <QString>
#include <QStringView>

namespace ulv {

// Whether comment (the text after "//", blanks trimmed) is one the editor writes on a line of
// its own, in the running language or in another offered one.
TWrittenMatch MatchOwnCommentLine(QStringView comment);

// The comment of a team in a new mission's starting script, without its "//": "Player 1 (Human)"
// in the running language (team counted from 1).
QString StartingScriptTeamComment(int team, bool human);

} // namespace ulv
