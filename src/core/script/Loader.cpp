// LoadMission: reads an encoded or plain mission file, or script text, into the mission tree.

#include "script/Loader.h"

#include "base/AsciiText.h"
#include "base/FlatMap.h"
#include "i18n/Strings.h"
#include "i18n/WrittenText.h"
#include "mission/Errors.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "mission/TeamOps.h"
#include "mission/TeamText.h"
#include "mission/TextHelpers.h"
#include "script/Codec.h"
#include "script/LineChecks.h"
#include "script/LoadState.h"
#include "script/LookupCache.h"
#include "script/Normalise.h"
#include "script/OwnComments.h"
#include "script/Parser.h"
#include "script/Writer.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <utility>

namespace ulv {

using enum TRs;

namespace {

// Ctrl-Z: old text editors ended a plain file with one or more stored bytes of this value; such
// bytes at the very end of a plain file are no part of the mission. Anywhere else the byte is an
// ordinary control character, read like any other, so nothing after it is lost. An encoded file
// is read whole: there the stored byte 26 is the scrambled form of character 245 ("õ", and the
// common Cyrillic "х" in Windows-1251), which a mission may well contain.
constexpr char EndOfFileByte = 26;

// A keyword is looked for within this many characters from its "!".
constexpr qsizetype KeywordWindow = 50;

QByteArray ReadMissionFile(const QString& fileName, bool plain) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw TUlvError(TFailureKind::InputOutput,
                        QStringLiteral("cannot open %1: %2").arg(fileName, file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw TUlvError(TFailureKind::InputOutput,
                        QStringLiteral("cannot read %1: %2").arg(fileName, file.errorString()));
    if (!plain)
        return Scramble(std::move(bytes));
    qsizetype end = bytes.size();
    while (end > 0 && bytes[end - 1] == EndOfFileByte)
        --end;
    bytes.truncate(end);
    return bytes;
}

// The keyword of the command whose "!" stands at the 1-based position p: the text from the "!"
// up to the first blank found at places 2 to length - 1 of the window that starts at the "!".
// Empty when there is none, or when the "!" stands alone.
QStringView KeywordAt(const QString& text, int32_t p) {
    const qsizetype start = qsizetype(p) - 1;
    const qsizetype window = std::min<qsizetype>(KeywordWindow, text.size() - start);
    for (qsizetype k = 1; k <= window - 2; ++k) {
        if (text[start + k] == u' ')
            return k <= 1 ? QStringView() : QStringView(text).sliced(start, k);
    }
    return {};
}

// The lines of a text: a line ends at LF, and at a CR that no LF follows at once (as the Script
// page counts them). The normalised text has the same lines as its source, but blanks stand
// around its line ends (a double quote that opens no name among them), so its line ends are
// found by their order: the normaliser keeps every CR and LF of the source in order, and adds a
// CR LF after a last line without one. lineEnds, the line ends the normaliser counted
// (TNormalisedScript::LineEnds), sizes the index once: a text has at most one line more.
class TLineIndex {
  public:
    // The lines of a source.
    TLineIndex(QStringView text, qsizetype lineEnds) : text_(text) {
        starts_.reserve(std::size_t(lineEnds) + 1);
        starts_.push_back(0);
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = text[i];
            if (c == u'\n' || (c == u'\r' && (i + 1 == n || text[i + 1] != u'\n')))
                starts_.push_back(i + 1);
        }
    }

    // The lines of the normalised text of source, which are those of source.
    TLineIndex(QStringView text, QStringView source, qsizetype lineEnds) : text_(text) {
        starts_.reserve(std::size_t(lineEnds) + 1);
        starts_.push_back(0);
        const qsizetype n = text.size();
        const qsizetype sourceSize = source.size();
        qsizetype s = 0; // the source's next line end character
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = text[i];
            if (c != u'\r' && c != u'\n')
                continue;
            while (s < sourceSize && source[s] != u'\r' && source[s] != u'\n')
                ++s;
            // Past the source's end: the CR LF added after its last line (the CR before an LF).
            const bool ends =
                s < sourceSize ? source[s] == u'\n' || s + 1 == sourceSize || source[s + 1] != u'\n'
                               : c == u'\n';
            ++s;
            if (ends)
                starts_.push_back(i + 1);
        }
    }

    QStringView Text() const { return text_; }
    int32_t Count() const { return int32_t(starts_.size()); }
    // The 0-based line of a 0-based index.
    int32_t LineOf(qsizetype index) const {
        const auto it = std::upper_bound(starts_.begin(), starts_.end(), index);
        return int32_t(it - starts_.begin()) - 1;
    }
    // The text of a 0-based line without its line end.
    QStringView Line(int32_t line) const {
        const qsizetype begin = starts_[std::size_t(line)];
        qsizetype end =
            std::size_t(line) + 1 < starts_.size() ? starts_[std::size_t(line) + 1] : text_.size();
        while (end > begin && (text_[end - 1] == u'\r' || text_[end - 1] == u'\n'))
            --end;
        return text_.sliced(begin, end - begin);
    }

  private:
    QStringView text_;
    std::vector<qsizetype> starts_;
};

// The comment of a line of the source, as the reader keeps a comment: the text after the first
// "//" outside a name in double quotes that closes on the line, every "//" taken out, blanks and
// control characters trimmed from both ends. Empty when the line has none.
QString CommentOf(QStringView line) {
    qsizetype start = -1;
    for (qsizetype i = 0; i + 1 < line.size() && start < 0; ++i) {
        if (line[i] == u'"') {
            const qsizetype close = line.indexOf(u'"', i + 1);
            if (close >= 0)
                i = close;
        } else if (line[i] == u'/' && line[i + 1] == u'/') {
            start = i + 2;
        }
    }
    if (start < 0)
        return {};
    QString comment = line.sliced(start).toString();
    comment.remove(QStringLiteral("//"));
    qsizetype begin = 0;
    qsizetype end = comment.size();
    while (begin < end && comment[begin].unicode() <= 32)
        ++begin;
    while (end > begin && comment[end - 1].unicode() <= 32)
        --end;
    return comment.sliced(begin, end - begin);
}

// How much an entry of the report weighs: one line has one entry, the weightiest of what its
// commands left.
// A line whose text a save drops, or whose command a save writes with another meaning or in
// another block, says so before what else a save does not write as it stands (its comment).
enum class TEntryRank { NotTaken, ParameterMissing, Changed, NotSaved, None };

// What the commands of one line of the source left for the load's report.
struct TLineNotes {
    TEntryRank Rank = TEntryRank::None;
    TUnreadReason Reason = TUnreadReason::UnknownCommand;
    QString Detail;
    // A command keeps the line's comment; or the comment a save writes on the line instead.
    bool CommentKept = false;
    TWrittenText WrittenComment;

    void Note(TEntryRank rank, TUnreadReason reason, const QString& detail = {}) {
        if (rank >= Rank)
            return;
        Rank = rank;
        Reason = reason;
        Detail = detail;
    }
};

// The load's report of unread lines, made while the commands run and at the end of the load.
class TUnreadReport {
  public:
    TUnreadReport(QStringView source, qsizetype lineEnds, std::vector<TUnreadLine>& unread,
                  std::vector<int32_t>& ownComments)
        : sourceLines_(source, lineEnds), unread_(unread), ownComments_(ownComments),
          reported_(std::size_t(sourceLines_.Count()), 0) {}

    const TLineIndex& SourceLines() const { return sourceLines_; }

    // The entry of a 0-based line, unless it has one already.
    void Report(int32_t line, TUnreadReason reason, const QString& detail = {}) {
        if (line < 0 || line >= sourceLines_.Count() || reported_[std::size_t(line)])
            return;
        reported_[std::size_t(line)] = 1;
        unread_.push_back({line + 1, sourceLines_.Line(line).toString(), reason, detail});
    }

    // The entry that the notes of a line's commands make. A line whose commands were all taken
    // up, with no value missing and nothing a save leaves out, may still lose its comment: a
    // comment that no command of the line keeps, and that is not the one a save writes there.
    void Finish(int32_t line, const TLineNotes& notes) {
        if (line < 0 || line >= sourceLines_.Count())
            return;
        // A line not read loses its comment with it.
        if (notes.Rank == TEntryRank::NotTaken) {
            Report(line, notes.Reason, notes.Detail);
            return;
        }
        // A comment that no command keeps, and that is not the one a save writes there, is lost
        // as well, whatever else the line's entry says.
        const QString lostComment = LostComment(line, notes);
        if (notes.Rank != TEntryRank::None) {
            Report(line, notes.Reason,
                   lostComment.isEmpty() ? notes.Detail
                                         : notes.Detail + QLatin1String("; ") + lostComment);
            return;
        }
        if (!lostComment.isEmpty())
            Report(line, TUnreadReason::NotSaved, lostComment);
    }

    // Why the comment of a line whose commands were read is not saved as written, or nothing
    // when it is (or there is none).
    QString LostComment(int32_t line, const TLineNotes& notes) {
        if (notes.CommentKept)
            return {};
        const QString comment = CommentOf(sourceLines_.Line(line));
        if (comment.isEmpty())
            return {};
        // The comment a save writes, also as a save with another language running wrote it.
        switch (notes.WrittenComment.Match(comment)) {
        case TWrittenMatch::Running:
            return {};
        case TWrittenMatch::OtherLanguage:
            ownComments_.push_back(line + 1);
            return {};
        case TWrittenMatch::None:
            break;
        }
        return notes.WrittenComment.IsEmpty()
                   ? Rs(ufiles_rscommentdropped)
                   : Rs(ufiles_rscommentreplaced).arg(notes.WrittenComment.Text());
    }

    // A line that holds a comment and nothing else: one the editor writes itself (a section
    // heading, in any language) loses nothing; any other comment is not kept by a save, which
    // lays the script out anew.
    void FinishCommentLine(int32_t line, QStringView written) {
        const QString comment = CommentOf(written);
        if (comment.isEmpty())
            return;
        if (MatchOwnCommentLine(comment) != TWrittenMatch::None)
            ownComments_.push_back(line + 1);
        else
            Report(line, TUnreadReason::NotSaved, Rs(ufiles_rscommentlinedropped));
    }

    void Sort() {
        std::stable_sort(
            unread_.begin(), unread_.end(),
            [](const TUnreadLine& a, const TUnreadLine& b) { return a.Line < b.Line; });
    }

  private:
    TLineIndex sourceLines_;
    std::vector<TUnreadLine>& unread_;
    std::vector<int32_t>& ownComments_;
    std::vector<char> reported_;
};

// A setting a command gives its value: the node and which of its values.
struct TSettingKey {
    const TTreeNode* Node = nullptr;
    int32_t Part = 0;
    bool operator==(const TSettingKey&) const = default;
    uint64_t Hash() const { return MixPointer(Node, uint64_t(uint32_t(Part)) << 32); }
};

// The lines whose commands a save writes only under a condition the end of the load decides.
struct TPendingLines {
    using TObjectLines = std::vector<std::pair<int32_t, const TGenericMissionObject*>>;
    // Lines read into the AI part of a team (0-based line, the team's object).
    TObjectLines AIParts;
    // Lines of "!SET_MAX_PLAYER" that added teams.
    std::vector<int32_t> TeamCounts;
    // Lines read into single-player teams that no "!SET_CURR_PLAYER" had selected then.
    TObjectLines UnselectedTeams;
    // Lines of "!SET_HUMAN_PLAYER", with the team made human.
    TObjectLines HumanTeams;
    // Lines read into the mission-wide part of a single-player mission.
    std::vector<int32_t> MissionWide;
    // Lines of an AI attack's position, with the attack; of a troop group's attack order, with
    // the group.
    TObjectLines AttackPositions;
    TObjectLines GroupAttacks;
    // Lines of a goal, with the goal: its player number names a team, which a save keeps as it
    // is while the teams may be numbered anew.
    TObjectLines Goals;
    // Lines with a number that names a team, which a save writes with the team's new number when
    // teams before it are left out, with that team.
    std::vector<std::pair<int32_t, int32_t>> TeamNumbers;
    // The line that last set each setting, counted from 1, and the lines whose setting a later
    // line set again, each with that later line.
    TFlatMap<TSettingKey, int32_t> Settings;
    std::vector<std::pair<int32_t, int32_t>> SetAgain;
};

// The word after a command's keyword in the normalised text (its first parameter), or nothing
// when the line ends first.
QStringView FirstWord(const QString& text, int32_t p, QStringView keyword) {
    qsizetype at = qsizetype(p) - 1 + keyword.size();
    const qsizetype n = text.size();
    while (at < n && text[at] == u' ')
        ++at;
    qsizetype end = at;
    while (end < n && text[end] != u' ') {
        if (text[end] == u'\r' || text[end] == u'\n')
            return {};
        ++end;
    }
    return QStringView(text).sliced(at, end - at);
}

// The lines a save writes from the shape of the tree, not from where they stand: the team lines
// and the lines of the blocks.
bool IsTeamOrBlockLine(QStringView keyword) {
    for (const char* line :
         {"!SET_CURR_PLAYER", "!ENABLE_PLAYER", "!SET_HUMAN_PLAYER", "!SET_AI_PLAYER", "!IF",
          "!ENDIF", "!DISTRIBUTE_MULTIPLAYER_POSITIONS"}) {
        if (keyword == QLatin1String(line))
            return true;
    }
    return false;
}

// Runs the commands of a normalised script in order: each "!" outside comments and quoted names
// whose keyword ends with a blank within the keyword window. After every command the progress
// sink may let pending events through (the window decides how often it really does), so a long
// load never holds the window still for long.
//
// What the parser notes about each command makes the load's report: the lines whose commands were
// not taken up, were refused, lack a value or are not saved as written, and the lines of the
// source that hold text but neither a command nor a comment.
void ScanCommands(TLoadState& load, const TNormalisedScript& script, TUnreadReport& report,
                  const TKeywordTable& keywords, TPendingLines& pending,
                  std::vector<int32_t>& ownForms) {
    const QString& text = script.Text;
    TProgressSink* const sink = load.Mission.ProgressSink;
    const TLineIndex& sourceLines = report.SourceLines();
    const TLineIndex lines(text, sourceLines.Text(), script.LineEnds);
    // Per line of the source: a command was read on it.
    std::vector<char> hasCommand(std::size_t(std::max(lines.Count(), sourceLines.Count())), 0);

    int32_t current = -1;
    TLineNotes notesOfLine;
    // The words a save writes back of each command of the current line.
    std::vector<int32_t> wordsOfLine;
    // The blocks of a multiplayer script, as the text stands.
    TBlockTracker blocks;
    const auto finishLine = [&] {
        // Text on the line that no command keeps: a save drops it.
        if (current >= 0 && notesOfLine.Rank > TEntryRank::Changed) {
            const QString dropped = DroppedText(sourceLines.Line(current), wordsOfLine);
            if (!dropped.isEmpty())
                notesOfLine.Note(TEntryRank::Changed, TUnreadReason::NotSaved, dropped);
        }
        report.Finish(current, notesOfLine);
        wordsOfLine.clear();
    };
    for (const int32_t p : script.Commands) {
        const QStringView keyword = KeywordAt(text, p);
        if (keyword.isEmpty())
            continue; // no keyword, or "!" alone
        const int32_t line = lines.LineOf(qsizetype(p) - 1);
        if (line != current) {
            finishLine();
            current = line;
            notesOfLine = TLineNotes();
        }
        hasCommand[std::size_t(line)] = 1;
        load.CommandNotes = {};
        load.Line = line;
        ProcessCommand(load, keywords.Index(keyword), text, keyword, p);
        const TCommandNotes& notes = load.CommandNotes;
        const QStringView first = FirstWord(text, p, keyword);
        const bool taken = notes.Taken && !notes.NotTaken && !notes.Refused;
        wordsOfLine.push_back(taken ? KeptWords(keyword, first, notes.Words) : UnknownWords);
        // (A line a save does not write at all, such as an AI setting, is moved nowhere.)
        if (taken && load.IsMultiplayer() && !IsTeamOrBlockLine(keyword) &&
            notes.NotSaved.isEmpty() && notes.AITeam == nullptr) {
            // A save writes a team's item in its team's block and a mission-wide one outside the
            // teams' blocks, each in the block of its starting supplies.
            const bool teamItem = notes.PlacedTeam >= 0;
            const uint32_t written = WrittenBlocks(teamItem, notes.PlacedSupply);
            if (blocks.BlocksOf(teamItem ? notes.PlacedTeam : TBlockTracker::NoTeam) != written)
                notesOfLine.Note(TEntryRank::Changed, TUnreadReason::NotSaved,
                                 MovedDetail(teamItem, notes.PlacedTeam, notes.PlacedSupply));
        }
        // A block opened after a team line that was not read belongs to no team of the mission.
        blocks.After(keyword, first,
                     load.UnreadTeam.isEmpty() ? load.CurrentPlayer : TBlockTracker::UnknownTeam);
        if (notes.NotTaken) {
            notesOfLine.Note(TEntryRank::NotTaken, *notes.NotTaken, notes.NotTakenDetail);
        } else if (notes.Refused) {
            notesOfLine.Note(TEntryRank::NotTaken, TUnreadReason::Refused);
        } else if (!notes.Taken) {
            notesOfLine.Note(TEntryRank::NotTaken,
                             !IsReaderKeyword(keywords, keyword) &&
                                     IsReaderKeyword(keywords, AsciiUpper(keyword))
                                 ? TUnreadReason::KeywordCase
                                 : TUnreadReason::UnknownCommand);
        } else {
            QStringList defaults;
            for (const std::optional<int32_t>& missing : notes.Missing) {
                if (missing)
                    defaults.append(QString::number(*missing));
            }
            if (!defaults.isEmpty())
                notesOfLine.Note(TEntryRank::ParameterMissing, TUnreadReason::ParameterMissing,
                                 Rs(ufiles_rsdefaultused).arg(defaults.join(QStringLiteral(", "))));
            else if (!notes.NotSaved.isEmpty())
                notesOfLine.Note(TEntryRank::NotSaved, TUnreadReason::NotSaved, notes.NotSaved);
            notesOfLine.CommentKept = notesOfLine.CommentKept || notes.CommentKept;
            if (!notes.WrittenComment.IsEmpty())
                notesOfLine.WrittenComment = notes.WrittenComment;
            if (notes.AITeam != nullptr)
                pending.AIParts.emplace_back(line, notes.AITeam);
            if (notes.AddedTeams)
                pending.TeamCounts.push_back(line);
            for (const TGenericMissionObject* team : notes.UnselectedTeams) {
                if (team != nullptr)
                    pending.UnselectedTeams.emplace_back(line, team);
            }
            if (notes.HumanTeam != nullptr)
                pending.HumanTeams.emplace_back(line, notes.HumanTeam);
            if (notes.MissionWide)
                pending.MissionWide.push_back(line);
            if (notes.AttackPosition != nullptr)
                pending.AttackPositions.emplace_back(line, notes.AttackPosition);
            if (notes.GroupAttack != nullptr)
                pending.GroupAttacks.emplace_back(line, notes.GroupAttack);
            if (notes.Goal != nullptr)
                pending.Goals.emplace_back(line, notes.Goal);
            if (notes.OwnForm)
                ownForms.push_back(line + 1);
            if (notes.NamedTeam >= 0)
                pending.TeamNumbers.emplace_back(line, notes.NamedTeam);
            if (notes.SetNode != nullptr) {
                int32_t& setBy = pending.Settings[{notes.SetNode, notes.SetPart}];
                if (setBy != 0)
                    pending.SetAgain.emplace_back(setBy - 1, line);
                setBy = line + 1;
            }
        }
        if (sink != nullptr)
            sink->ProcessEvents();
    }
    finishLine();

    for (int32_t line = 0; line < sourceLines.Count(); ++line) {
        if (hasCommand[std::size_t(line)])
            continue;
        // Blanks and tabs around the text are nothing; a control character is text that a save
        // does not keep (a NUL, a Ctrl-Z on a line of its own).
        QStringView written = sourceLines.Line(line);
        while (!written.isEmpty() && (written.front() == u' ' || written.front() == u'\t'))
            written = written.sliced(1);
        while (!written.isEmpty() && (written.back() == u' ' || written.back() == u'\t'))
            written.chop(1);
        if (written.startsWith(QLatin1String("//")))
            report.FinishCommentLine(line, written);
        else if (!written.isEmpty())
            report.Report(line, TUnreadReason::NoCommand);
    }
}

// The lines read into the AI part of a team that a save does not write: a save writes the AI
// parts of the AI teams of a single-player mission only.
void ReportAIParts(TLoadState& load, TUnreadReport& report, const TPendingLines& pending) {
    const bool multiplayer = load.IsMultiplayer();
    for (const auto& [line, team] : pending.AIParts) {
        if (multiplayer)
            report.Report(line, TUnreadReason::NotSaved, Rs(ufiles_rssingleplayeronly));
        else if (team->TeamKind != TTeamKind::AI)
            report.Report(line, TUnreadReason::NotSaved,
                          Rs(ufiles_rsnotaiteam).arg(QString::number(int64_t(team->Player) + 1)));
    }
}

// The lines read into single-player teams that no "!SET_CURR_PLAYER" selects: the end of the load
// drops those teams with everything in them. Before the drop.
void ReportUnselectedTeams(TUnreadReport& report, const TPendingLines& pending) {
    for (const auto& [line, team] : pending.UnselectedTeams) {
        if (!team->Flag)
            report.Report(line, TUnreadReason::NotSaved,
                          Rs(ufiles_rsteamleftout).arg(QString::number(int64_t(team->Player) + 1)));
    }
}

// The lines a save does not write for what a later line did: a setting set again, an attack's
// position when its target is none, a troop group's attack order when the group moves, and a
// single-player team made human that a later "!SET_AI_PLAYER" made an AI team.
void ReportLaterChanges(TLoadState& load, TUnreadReport& report, const TPendingLines& pending) {
    for (const auto& [line, later] : pending.SetAgain)
        report.Report(line, TUnreadReason::NotSaved,
                      Rs(ufiles_rssetagain).arg(QString::number(int64_t(later) + 1)));
    for (const auto& [line, attack] : pending.AttackPositions) {
        if (attack->AttackTarget != uaatCustomXY)
            report.Report(line, TUnreadReason::NotSaved,
                          Rs(ufiles_rsattacktargetlacks)
                              .arg(ListAt(DialogText.AIAttackTargetNames, attack->AttackTarget)));
    }
    for (const auto& [line, group] : pending.GroupAttacks) {
        if (group->Moving)
            report.Report(line, TUnreadReason::NotSaved, Rs(ufiles_rsgroupmoves));
    }
    if (load.IsMultiplayer())
        return;
    for (const auto& [line, team] : pending.HumanTeams) {
        if (team->TeamKind != TTeamKind::Human)
            report.Report(
                line, TUnreadReason::NotSaved,
                Rs(ufiles_rsnothumanteam).arg(QString::number(int64_t(team->Player) + 1)));
    }
}

// The lines whose number names a team the end of the load numbers anew, leaving out teams before
// it: a save writes the team's new number on a team line or an alliance, and keeps a goal's, which
// then names another team or none. Before the drop.
void ReportRenumberedTeams(TLoadState& load, TUnreadReport& report, const TPendingLines& pending) {
    std::vector<int32_t> savedNumber;
    int32_t next = 0;
    bool renumbered = false;
    for (int32_t team = 0; team < load.Mission.TeamCount(); ++team) {
        const TTreeNode* node = load.FindTeamNode(team);
        const TGenericMissionObject* object = node != nullptr ? node->Data() : nullptr;
        const bool kept = object != nullptr && object->Flag;
        savedNumber.push_back(kept ? next++ : -1);
        renumbered = renumbered || savedNumber.back() != team;
    }
    if (!renumbered)
        return;
    const auto savedOf = [&savedNumber](int32_t team) {
        return team >= 0 && std::size_t(team) < savedNumber.size() ? savedNumber[std::size_t(team)]
                                                                   : team;
    };
    const auto number = [](int32_t team) { return QString::number(int64_t(team) + 1); };
    for (const auto& [line, team] : pending.TeamNumbers) {
        const int32_t saved = savedOf(team);
        if (saved >= 0 && saved != team)
            report.Report(line, TUnreadReason::NotSaved,
                          Rs(ufiles_rsteamrenumbered).arg(number(team), number(saved)));
    }
    for (const auto& [line, goal] : pending.Goals) {
        const int32_t player = goal->Player;
        const int32_t saved = savedOf(player);
        if (saved < 0)
            report.Report(line, TUnreadReason::NotSaved,
                          Rs(ufiles_rsteamleftout).arg(number(player)));
        else if (saved != player)
            report.Report(line, TUnreadReason::NotSaved,
                          Rs(ufiles_rsgoalteamrenumbered).arg(number(player), number(saved)));
    }
}

// The last line of an encoded file that ends without a line end, which the writer always writes:
// the file was cut, maybe inside the line's last value, which the load then read short.
void ReportCutEnd(TUnreadReport& report, QStringView source) {
    if (source.isEmpty() || source.back() == u'\r' || source.back() == u'\n')
        return;
    const int32_t last = report.SourceLines().Count() - 1;
    const QStringView line = report.SourceLines().Line(last);
    const bool blank =
        std::all_of(line.begin(), line.end(), [](QChar c) { return c == u' ' || c == u'\t'; });
    if (!blank)
        report.Report(last, TUnreadReason::NotSaved, Rs(ufiles_rsfilecut));
}

// Drops the single-player teams that no "!SET_CURR_PLAYER" enabled, with everything below them,
// and renumbers the teams after them together with the alliance entries that name them. Team
// and alliance texts are rebuilt from their objects, so numbers inside comments stay. Gives the
// numbers the dropped teams had.
QStringList DropUnusedTeams(TLoadState& load) {
    TMissionData& mission = load.Mission;
    TMissionTree& tree = mission.Tree();
    QStringList droppedNumbers;
    int32_t number = 1;
    while (number <= mission.TeamCount()) {
        TTreeNode* team = load.FindTeamNode(number - 1);
        if (team == nullptr) {
            ++number;
            continue;
        }
        TGenericMissionObject* object = team->Data();
        if (object != nullptr && object->Flag) {
            ++number;
            continue;
        }
        const int64_t dropped = object != nullptr ? int64_t(object->Player) + 1 : number;
        // The teams dropped before had lower numbers, and the later ones moved down by one each.
        droppedNumbers.append(QString::number(dropped + droppedNumbers.size()));
        const int32_t countBefore = mission.TeamCount();
        if (TTreeNode* generic = mission.FindNode(Rs(umissionobjects_rsgeneric)))
            tree.SetSelected(generic);
        tree.Delete(team);
        RenumberTeamsAfter(mission, dropped, countBefore, true);
    }
    return droppedNumbers;
}

} // namespace

QString ReadMissionFileText(const QString& fileName, TMissionFileKind kind) {
    return DecodeMissionText(ReadMissionFile(fileName, kind == TMissionFileKind::Plain));
}

TLoadResult LoadMission(TMissionData& mission, const QString& source, TMissionFileKind kind) {
    TLoadState load(mission);
    return LoadMission(load, source, kind);
}

TLoadResult LoadMission(TLoadState& load, const QString& source, TMissionFileKind kind) {
    TMissionData& mission = load.Mission;
    TProgressSink* const progress = mission.ProgressSink;
    TLoadResult result;
    // Only a regular file is read: a folder or a device is no mission, and a named pipe would
    // keep the read waiting for a writer. Neither is said to be missing.
    if (kind != TMissionFileKind::Text && !QFileInfo(source).isFile()) {
        if (mission.ErrorSink != nullptr)
            mission.ErrorSink->ShowError(
                QFileInfo::exists(source) ? Rs(ufiles_rsnotafile) + QDir::toNativeSeparators(source)
                                          : Rs(umissionobjects_rserrorfiledoesntexist) +
                                                QLatin1String(": \"") + source + u'"');
        return result;
    }
    result.Read = true;

    TLoadingDisplay display(progress);
    if (progress != nullptr) {
        progress->SetStatus(Rs(umissionobjects_rsdecodingfile));
        progress->ProcessEvents();
    }

    // Every load starts with fresh parser state, and keeps its look-ups for its own length.
    load.CurrentPlayer = 0;
    load.UnreadTeam.clear();
    load.SuppliesVariant = 0;
    load.KeepLookups(true);
    struct TDropCache {
        TLoadState& Load;
        ~TDropCache() { Load.KeepLookups(false); }
    } dropCache{load};
    const int32_t reportedBefore = load.ReportedCommands;

    // The map is not redrawn while the tree is built (objects replaced or dropped on the way
    // would each rebuild it); the grid is left dirty for the caller's one redraw afterwards.
    const auto markDirty = qScopeGuard([&mission] { mission.MapLink().MarkDirty(); });
    const TQuietMap quiet(mission.MapLink());

    // The writer's look-up prefixes are registered while the tree is still empty: each node is
    // filed under them as the load adds it, so the first save after the load need not walk
    // the whole tree to index them.
    mission.Tree().RegisterPrefixes(TScriptWriter::LookupPrefixes());

    QString section = QStringLiteral("01: Decoding file");
    const QString none;
    const TMissionReporter reporter(mission);
    result.Completed =
        RunGuarded(reporter, QStringLiteral("Load Function"), section, none, none, [&] {
            const QString decoded =
                kind == TMissionFileKind::Text ? QString() : ReadMissionFileText(source, kind);
            const QString& text = kind == TMissionFileKind::Text ? source : decoded;
            const TNormalisedScript script = NormaliseScript(text, kind != TMissionFileKind::Text);

            if (progress != nullptr) {
                progress->SetStatus(Rs(umissionobjects_rsprocessingcommands));
                progress->ProcessEvents();
            }
            section = QStringLiteral("02: Processing commands");
            load.Script = &script;
            struct TForget {
                const TNormalisedScript*& script;
                ~TForget() { script = nullptr; }
            } forget{load.Script};
            TUnreadReport report(text, script.LineEnds, result.Unread, result.OwnComments);
            // The report is in line order however the load ends.
            const auto sorted = qScopeGuard([&report] { report.Sort(); });
            TPendingLines pending;
            ScanCommands(load, script, report, load.Cache()->Keywords(), pending, result.OwnForms);
            // A line of a team the load drops says so first, whatever else holds for it.
            if (!load.IsMultiplayer()) {
                ReportUnselectedTeams(report, pending);
                ReportRenumberedTeams(load, report, pending);
            }
            if (kind == TMissionFileKind::Encoded)
                ReportCutEnd(report, text);
            ReportAIParts(load, report, pending);
            ReportLaterChanges(load, report, pending);

            if (progress != nullptr) {
                progress->SetStatus(Rs(umissionobjects_rsfinalisingload));
                progress->ProcessEvents();
            }
            if (!load.IsMultiplayer()) {
                // A team count whose teams are not all kept is not saved as written.
                const QStringList dropped = DropUnusedTeams(load);
                if (!dropped.isEmpty()) {
                    for (const int32_t line : pending.TeamCounts)
                        report.Report(line, TUnreadReason::NotSaved,
                                      Rs(ufiles_rsteamsleftout).arg(dropped.join(u", ")));
                }
                // The writer writes the mission-wide lines with a team.
                if (mission.TeamCount() == 0) {
                    for (const int32_t line : pending.MissionWide)
                        report.Report(line, TUnreadReason::NotSaved, Rs(ufiles_rsnoteamnomission));
                }
            }
        });
    result.ReportedCommands = load.ReportedCommands - reportedBefore;
    return result;
}

} // namespace ulv
