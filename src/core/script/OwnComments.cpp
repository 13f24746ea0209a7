#include "script/OwnComments.h"

#include "script/Writer.h"

#include <array>

namespace ulv {

namespace {

const std::array<TRs, 1> PlayerWord = {TRs::umain_rsplayer};
const std::array<TRs, 2> Roles = {TRs::umain_rshuman, TRs::umissionobjects_rsai};

// "<player> <number> (<role>)" in some language: the weaker of the two words' matches.
TWrittenMatch MatchTeamComment(QStringView comment) {
    if (!comment.endsWith(u')'))
        return TWrittenMatch::None;
    const qsizetype open = comment.lastIndexOf(QLatin1String(" ("));
    if (open < 0)
        return TWrittenMatch::None;
    const QStringView role = comment.sliced(open + 2, comment.size() - open - 3);
    const QStringView player = comment.first(open);
    const qsizetype blank = player.lastIndexOf(u' ');
    if (blank <= 0 || blank + 1 == player.size())
        return TWrittenMatch::None;
    for (const QChar c : player.sliced(blank + 1)) {
        if (c < u'0' || c > u'9')
            return TWrittenMatch::None;
    }
    const TWrittenMatch word = MatchWrittenTexts(PlayerWord, player.first(blank));
    const TWrittenMatch kind = MatchWrittenTexts(Roles, role);
    if (word == TWrittenMatch::None || kind == TWrittenMatch::None)
        return TWrittenMatch::None;
    return word == TWrittenMatch::Running && kind == TWrittenMatch::Running
               ? TWrittenMatch::Running
               : TWrittenMatch::OtherLanguage;
}

} // namespace

TWrittenMatch MatchOwnCommentLine(QStringView comment) {
    const TWrittenMatch heading = MatchWrittenTexts(TScriptWriter::HeadingTexts(), comment);
    return heading != TWrittenMatch::None ? heading : MatchTeamComment(comment);
}

QString StartingScriptTeamComment(int team, bool human) {
    return Rs(PlayerWord[0]) + u' ' + QString::number(team) + QLatin1String(" (") +
           Rs(human ? Roles[0] : Roles[1]) + u')';
}

} // namespace ulv
