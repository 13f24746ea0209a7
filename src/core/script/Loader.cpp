// LoadMission: reads an encoded or plain mission file, or script text, into the mission tree.

#include "script/Loader.h"

#include "base/AsciiText.h"
#include "i18n/Strings.h"
#include "mission/Errors.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "mission/TeamOps.h"
#include "mission/TeamText.h"
#include "mission/TextHelpers.h"
#include "script/Codec.h"
#include "script/LoadState.h"
#include "script/LookupCache.h"
#include "script/Normalise.h"
#include "script/Parser.h"
#include "script/Writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>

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

// The lines of a text: a line ends at LF, and at a CR that no LF follows after blanks and tabs
// only. So CR LF ends one line, also in the normalised text, where blanks stand between the two;
// the source and its normalised text (which keeps every CR and LF in order) have the same lines.
class TLineIndex {
  public:
    explicit TLineIndex(QStringView text) : text_(text) {
        starts_.push_back(0);
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = text[i];
            if (c == u'\n') {
                starts_.push_back(i + 1);
            } else if (c == u'\r') {
                qsizetype j = i + 1;
                while (j < n && (text[j] == u' ' || text[j] == u'\t'))
                    ++j;
                if (j >= n || text[j] != u'\n')
                    starts_.push_back(i + 1);
            }
        }
    }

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

// Runs the commands of a normalised script in order: each "!" outside comments and quoted names
// whose keyword ends with a blank within the keyword window. After every command the progress
// sink may let pending events through (the window decides how often it really does), so a long
// load never holds the window still for long.
//
// What the parser notes about each command makes the load's report: the lines whose commands were
// not taken up, were refused or read a value that is not a number, and the lines of the source
// that hold text but neither a command nor a comment.
void ScanCommands(TLoadState& load, const TNormalisedScript& script, QStringView source,
                  const TKeywordTable& keywords, std::vector<TUnreadLine>& unread) {
    const QString& text = script.Text;
    TProgressSink* const sink = load.Mission.ProgressSink;
    const TLineIndex lines(text);
    const TLineIndex sourceLines(source);
    // Per line of the source: a command was read on it; it is in the report already.
    std::vector<char> hasCommand(std::size_t(std::max(lines.Count(), sourceLines.Count())), 0);
    std::vector<char> reported(hasCommand.size(), 0);
    const auto report = [&](int32_t line, TUnreadReason reason) {
        if (line < 0 || line >= sourceLines.Count() || reported[std::size_t(line)])
            return;
        reported[std::size_t(line)] = 1;
        unread.push_back({line + 1, sourceLines.Line(line).toString(), reason});
    };

    for (const int32_t p : script.Commands) {
        const QStringView keyword = KeywordAt(text, p);
        if (keyword.isEmpty())
            continue; // no keyword, or "!" alone
        const int32_t line = lines.LineOf(qsizetype(p) - 1);
        hasCommand[std::size_t(line)] = 1;
        load.CommandNotes = {};
        ProcessCommand(load, keywords.Index(keyword), text, keyword, p);
        const TCommandNotes notes = load.CommandNotes;
        if (!notes.Taken)
            report(line, !IsReaderKeyword(keywords, keyword) &&
                                 IsReaderKeyword(keywords, AsciiUpper(keyword))
                             ? TUnreadReason::KeywordCase
                             : TUnreadReason::UnknownCommand);
        else if (notes.Refused)
            report(line, TUnreadReason::Refused);
        else if (notes.NotANumber)
            report(line, TUnreadReason::NotANumber);
        if (sink != nullptr)
            sink->ProcessEvents();
    }

    for (int32_t line = 0; line < sourceLines.Count(); ++line) {
        if (hasCommand[std::size_t(line)])
            continue;
        // Blanks and control characters around the text are nothing (as around a comment).
        QStringView written = sourceLines.Line(line);
        while (!written.isEmpty() && written.front().unicode() <= 32)
            written = written.sliced(1);
        while (!written.isEmpty() && written.back().unicode() <= 32)
            written.chop(1);
        if (!written.isEmpty() && !written.startsWith(QLatin1String("//")))
            report(line, TUnreadReason::NoCommand);
    }
    std::stable_sort(unread.begin(), unread.end(),
                     [](const TUnreadLine& a, const TUnreadLine& b) { return a.Line < b.Line; });
}

// Drops the single-player teams that no "!SET_CURR_PLAYER" enabled, with everything below them,
// and renumbers the teams after them together with the alliance entries that name them. Team
// and alliance texts are rebuilt from their objects, so numbers inside comments stay.
void DropUnusedTeams(TLoadState& load) {
    TMissionData& mission = load.Mission;
    TMissionTree& tree = mission.Tree();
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
        const int32_t countBefore = mission.TeamCount();
        if (TTreeNode* generic = mission.FindNode(Rs(umissionobjects_rsgeneric)))
            tree.SetSelected(generic);
        tree.Delete(team);
        RenumberTeamsAfter(mission, dropped, countBefore, true);
    }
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
            ScanCommands(load, script, text, load.Cache()->Keywords(), result.Unread);

            if (progress != nullptr) {
                progress->SetStatus(Rs(umissionobjects_rsfinalisingload));
                progress->ProcessEvents();
            }
            if (!load.IsMultiplayer())
                DropUnusedTeams(load);
        });
    result.ReportedCommands = load.ReportedCommands - reportedBefore;
    return result;
}

} // namespace ulv
