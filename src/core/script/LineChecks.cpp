#include "script/LineChecks.h"

#include "base/AsciiText.h"
#include "i18n/Strings.h"
#include "mission/LoadReport.h"

#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace ulv {

using enum TRs;

namespace {

bool Is(QStringView keyword, const char* word) {
    return keyword == QLatin1String(word);
}

bool IsAnyOf(QStringView keyword, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [keyword](const char* word) { return Is(keyword, word); });
}

// A token of a source line as the reader cuts it: between blanks and tabs, a double quote that
// closes on the line, a "!" (which starts a token) and the "//" of the comment, which ends them.
struct TToken {
    qsizetype Begin = 0;
    qsizetype End = 0;
    // The quoted name it stands in (counted from 1), or 0.
    int32_t Quoted = 0;
};

void CutTokens(QStringView line, std::vector<TToken>& tokens) {
    tokens.clear();
    const qsizetype n = line.size();
    int32_t quoted = 0;   // the quoted name being read, or 0
    int32_t names = 0;    // quoted names so far
    qsizetype begin = -1; // the token being read
    const auto end = [&](qsizetype at) {
        if (begin >= 0)
            tokens.push_back({begin, at, quoted});
        begin = -1;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = line[i];
        if (quoted != 0) {
            if (c == u'"') {
                end(i);
                quoted = 0;
            } else if (c == u' ' || c == u'\t') {
                end(i);
            } else if (begin < 0) {
                begin = i;
            }
            continue;
        }
        if (c == u'"') {
            end(i);
            // A quote opens a name only when another closes it on the line; else it is a blank.
            if (line.indexOf(u'"', i + 1) >= 0)
                quoted = ++names;
        } else if (c == u' ' || c == u'\t') {
            end(i);
        } else if (c == u'/' && i + 1 < n && line[i + 1] == u'/') {
            end(i);
            return; // the comment runs to the line's end
        } else if (c == u'!') {
            end(i);
            begin = i;
        } else if (begin < 0) {
            begin = i;
        }
    }
    end(n);
}

// A command's keyword: a "!" outside a quoted name, with a word of at most 48 characters (the
// reader looks for the blank after it within 50 from the "!").
bool IsCommand(QStringView line, const TToken& token) {
    const qsizetype length = token.End - token.Begin;
    return token.Quoted == 0 && line[token.Begin] == u'!' && length >= 2 && length <= 48;
}

// The text of tokens first to last as it stands on the line, the quotes around a name included;
// control characters named, a long text shortened.
QString Slice(QStringView line, const TToken& first, const TToken& last) {
    qsizetype begin = first.Begin;
    qsizetype end = last.End;
    while (begin > 0 && line[begin - 1] == u'"')
        --begin;
    while (end < line.size() && line[end] == u'"')
        ++end;
    constexpr qsizetype Longest = 40;
    QString shown = ShownLineText(line.sliced(begin, end - begin));
    if (shown.size() > Longest)
        shown = shown.left(Longest) + QLatin1String("...");
    return shown;
}

} // namespace

int32_t KeptWords(QStringView keyword, QStringView first, int32_t handlerWords) {
    if (IsAnyOf(keyword,
                {"!ENDIF", "!SET_AI_PLAYER", "!SET_AI_NO_BUILD", "!SET_TACTIC", "!SET_GROUP_FOOD",
                 "!RELEASE_ALL_HOUSES", "!SET_MULTIPLAYER", "!DISTRIBUTE_MULTIPLAYER_POSITIONS"}))
        return 0;
    if (IsAnyOf(keyword,
                {"!SET_UNIT_BY_STOCK", "!BLOCK_HOUSE", "!RELEASE_HOUSE", "!SET_HOUSE_DAMAGE",
                 "!SET_CURR_PLAYER", "!ENABLE_PLAYER", "!SET_MAX_PLAYER", "!SET_HUMAN_PLAYER",
                 "!SET_MAP_COLOR", "!COPY_AI_ATTACK", "!SET_MAP", "!IF"}))
        return 1;
    if (IsAnyOf(keyword,
                {"!SET_STREET", "!SET_WINEFIELD", "!SET_FIELD", "!CENTER_SCREEN", "!ADD_WARE",
                 "!ADD_WARE_TO_SECOND", "!ADD_WARE_TO_ALL", "!ADD_WEAPON", "!SET_ALLIANCE",
                 "!SET_AI_START_POSITION", "!SET_ATTACK", "!ATTACK_POSITION", "!SET_STOCK"}))
        return 2;
    if (IsAnyOf(keyword, {"!SET_HOUSE", "!SEND_GROUP"}))
        return 3;
    if (IsAnyOf(keyword, {"!ADD_GOAL", "!ADD_LOST_GOAL"}))
        return 4;
    if (IsAnyOf(keyword, {"!SET_GROUP", "!SET_AI_DEFENSE"}))
        return 6;
    if (Is(keyword, "!SET_UNIT")) {
        // A citizen keeps whatever follows its position as its comment.
        const std::optional<int32_t> code = DecimalValue(first);
        return code && *code >= 0 && *code <= 13 ? AllWords : 3;
    }
    if (Is(keyword, "!CLEAR_UP"))
        return first == QLatin1String("255") ? 1 : 3;
    if (Is(keyword, "!SET_AI_CHARACTER"))
        return first == QLatin1String("TROUP_PARAM") ? 4 : 2;
    if (Is(keyword, "!SET_AI_ATTACK")) {
        if (first == QLatin1String("TAKEALL"))
            return 1;
        if (first == QLatin1String("TROUP_AMOUNT") || first == QLatin1String("POSITION"))
            return 3;
        return 2;
    }
    if (Is(keyword, "!SET_NEW_REMAP"))
        return handlerWords;
    return UnknownWords;
}

QString DroppedText(QStringView line, const std::vector<int32_t>& words) {
    // Cut anew for every line of a load: the room is kept.
    thread_local std::vector<TToken> tokens;
    CutTokens(line, tokens);
    std::vector<std::size_t> commands;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (IsCommand(line, tokens[i]))
            commands.push_back(i);
    }
    if (commands.size() != words.size() || commands.empty())
        return {};
    QStringList dropped;
    if (commands.front() > 0)
        dropped << Rs(ufiles_rstextbefore)
                       .arg(Slice(line, tokens.front(), tokens[commands.front() - 1]));
    for (std::size_t c = 0; c < commands.size(); ++c) {
        const int32_t kept = words[c];
        if (kept < 0)
            continue;
        const std::size_t next = c + 1 < commands.size() ? commands[c + 1] : tokens.size();
        std::size_t at = commands[c] + 1;
        for (int32_t word = 0; word < kept && at < next; ++word) {
            // A name in double quotes is one word of the map's line.
            const int32_t quoted = tokens[at].Quoted;
            ++at;
            if (quoted != 0 && line.sliced(tokens[commands[c]].Begin).startsWith(u"!SET_MAP")) {
                while (at < next && tokens[at].Quoted == quoted)
                    ++at;
            }
        }
        if (at < next)
            dropped << Rs(ufiles_rsvaluespast).arg(Slice(line, tokens[at], tokens[next - 1]));
    }
    return dropped.join(QLatin1String("; "));
}

void TBlockTracker::After(QStringView keyword, QStringView first, int32_t team) {
    if (keyword.compare(QLatin1String("!IF"), Qt::CaseInsensitive) == 0) {
        TOpenKind kind = TOpenKind::Other;
        if (keyword == QLatin1String("!IF")) {
            if (first == QLatin1String("VALID_PLAYER"))
                kind = TOpenKind::Valid;
            else if (first == QLatin1String("MEDIUM_WARES"))
                kind = TOpenKind::Medium;
            else if (first == QLatin1String("MANY_WARES"))
                kind = TOpenKind::Many;
        }
        open_.push_back({kind, team});
        switch (kind) {
        case TOpenKind::Valid:
            ++valid_;
            ++validOf_[team];
            break;
        case TOpenKind::Medium:
            ++medium_;
            break;
        case TOpenKind::Many:
            ++many_;
            break;
        case TOpenKind::Other:
            ++other_;
            break;
        }
    } else if (keyword.compare(QLatin1String("!ENDIF"), Qt::CaseInsensitive) == 0 &&
               !open_.empty()) {
        const TOpen last = open_.back();
        open_.pop_back();
        switch (last.Kind) {
        case TOpenKind::Valid:
            --valid_;
            --validOf_[last.Team];
            break;
        case TOpenKind::Medium:
            --medium_;
            break;
        case TOpenKind::Many:
            --many_;
            break;
        case TOpenKind::Other:
            --other_;
            break;
        }
    }
}

uint32_t TBlockTracker::BlocksOf(int32_t team) const {
    uint32_t blocks = 0;
    if (valid_ > 0) {
        const auto found = validOf_.find(team);
        const bool own = team != NoTeam && found != validOf_.end() && found->second == valid_;
        blocks |= own ? InOwnTeamBlock : InOtherTeamBlock;
    }
    if (medium_ > 0)
        blocks |= InMediumBlock;
    if (many_ > 0)
        blocks |= InManyBlock;
    if (other_ > 0)
        blocks |= InOtherBlock;
    return blocks;
}

uint32_t WrittenBlocks(bool teamItem, int32_t supply) {
    return (teamItem ? InOwnTeamBlock : 0u) | (supply == 1   ? InMediumBlock
                                               : supply == 2 ? InManyBlock
                                                             : 0u);
}

QString MovedDetail(bool teamItem, int32_t team, int32_t supply) {
    const QString block = supply == 1   ? QStringLiteral("!IF MEDIUM_WARES")
                          : supply == 2 ? QStringLiteral("!IF MANY_WARES")
                                        : QString();
    const QString number = QString::number(int64_t(team) + 1);
    if (teamItem)
        return block.isEmpty() ? Rs(ufiles_rsmovedteamblock).arg(number)
                               : Rs(ufiles_rsmovedteamsupplyblock).arg(number, block);
    return block.isEmpty() ? Rs(ufiles_rsmovednoblock) : Rs(ufiles_rsmovedsupplyblock).arg(block);
}

} // namespace ulv
