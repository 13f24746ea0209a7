// TMissionData::LoadMission: reads an encoded or plain mission file, or script text, into the
// mission tree. Everything happens in memory: the file is read once, unscrambled, decoded,
// normalised and scanned for "!" keywords, each handed to ProcessCommand.

#include "i18n/Strings.h"
#include "mission/Errors.h"
#include "mission/LookupCache.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "mission/TeamOps.h"
#include "mission/TeamText.h"
#include "mission/TextHelpers.h"
#include "script/Codec.h"
#include "script/Normalise.h"
#include "script/Writer.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace ulv {

using enum TRs;

namespace {

// Ctrl-Z: in a plain file a stored byte of this value ends the text, as old text editors left
// it. An encoded file is read whole: there the stored byte 26 is the scrambled form of character
// 245 ("õ", and the common Cyrillic "х" in Windows-1251), which a mission may well contain.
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
    const qsizetype end = bytes.indexOf(EndOfFileByte);
    if (end >= 0)
        bytes.truncate(end);
    return bytes;
}

// Runs the commands of a normalised script in order: each "!" outside comments and quoted names
// whose keyword ends with a blank within the keyword window. After every command the progress
// sink may let pending events through (the window decides how often it really does), so a long
// load never holds the window still for long.
void ScanCommands(TMissionData& mission, const TNormalisedScript& script,
                  const TKeywordTable& keywords) {
    const QString& text = script.Text;
    TProgressSink* const sink = mission.ProgressSink;
    for (const int32_t p : script.Commands) {
        // The keyword is the text from the "!" up to the first blank found at places 2 to
        // length - 1 of the window that starts at the "!" (no blank: no keyword).
        const qsizetype start = qsizetype(p) - 1;
        const qsizetype window = std::min<qsizetype>(KeywordWindow, text.size() - start);
        qsizetype blank = -1;
        for (qsizetype k = 1; k <= window - 2; ++k) {
            if (text[start + k] == u' ') {
                blank = k;
                break;
            }
        }
        if (blank <= 1)
            continue; // no keyword, or "!" alone
        const QStringView keyword = QStringView(text).sliced(start, blank);
        mission.ProcessCommand(keywords.Index(keyword), text, keyword, p);
        if (sink != nullptr)
            sink->ProcessEvents();
    }
}

// Drops the single-player teams that no "!SET_CURR_PLAYER" enabled, with everything below them,
// and renumbers the teams after them together with the alliance entries that name them. Team
// and alliance texts are rebuilt from their objects, so numbers inside comments stay.
void DropUnusedTeams(TMissionData& mission) {
    TMissionTree& tree = mission.Tree();
    int32_t number = 1;
    while (number <= mission.TeamCount()) {
        TTreeNode* team = mission.FindTeamNode(number - 1);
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

TLoadResult TMissionData::LoadMission(const QString& source, TMissionFileKind kind) {
    TLoadResult result;
    if (kind != TMissionFileKind::Text && !QFileInfo(source).isFile()) {
        if (ErrorSink != nullptr)
            ErrorSink->ShowError(Rs(umissionobjects_rserrorfiledoesntexist) +
                                 QLatin1String(": \"") + source + u'"');
        return result;
    }
    result.Read = true;

    TLoadingDisplay display(ProgressSink);
    if (ProgressSink != nullptr) {
        ProgressSink->SetStatus(Rs(umissionobjects_rsdecodingfile));
        ProgressSink->ProcessEvents();
    }

    // Every load starts with fresh parser state, and keeps its look-ups for its own length.
    CurrentPlayer = 0;
    SuppliesVariant = 0;
    loadCache_ = std::make_unique<TLookupCache>();
    struct TDropCache {
        std::unique_ptr<TLookupCache>& Cache;
        ~TDropCache() { Cache.reset(); }
    } dropCache{loadCache_};
    const int32_t reportedBefore = reportedCommands_;

    // The map is not redrawn while the tree is built (objects replaced or dropped on the way
    // would each rebuild it); the grid is left dirty for the caller's one redraw afterwards.
    struct TBusyScope {
        TMissionData& Mission;
        bool WasBusy;
        ~TBusyScope() {
            Mission.Busy = WasBusy;
            Mission.GridDirty = true;
        }
    } busy{*this, Busy};
    Busy = true;

    // The writer's look-up prefixes are registered while the tree is still empty: each node is
    // filed under them as the load adds it, so the first save after the load need not walk
    // the whole tree to index them.
    Tree().RegisterPrefixes(TScriptWriter::LookupPrefixes());

    QString section = QStringLiteral("01: Decoding file");
    const QString none;
    result.Completed = RunGuarded(*this, QStringLiteral("Load Function"), section, none, none, [&] {
        const TNormalisedScript script =
            kind == TMissionFileKind::Text
                ? NormaliseScript(source, false)
                : NormaliseScript(
                      DecodeMissionText(ReadMissionFile(source, kind == TMissionFileKind::Plain)),
                      true);

        if (ProgressSink != nullptr) {
            ProgressSink->SetStatus(Rs(umissionobjects_rsprocessingcommands));
            ProgressSink->ProcessEvents();
        }
        section = QStringLiteral("02: Processing commands");
        LoadingScript = &script;
        struct TForget {
            const TNormalisedScript*& script;
            ~TForget() { script = nullptr; }
        } forget{LoadingScript};
        ScanCommands(*this, script, loadCache_->Keywords());

        if (ProgressSink != nullptr) {
            ProgressSink->SetStatus(Rs(umissionobjects_rsfinalisingload));
            ProgressSink->ProcessEvents();
        }
        if (!IsMultiplayer())
            DropUnusedTeams(*this);
    });
    result.ReportedCommands = reportedCommands_ - reportedBefore;
    return result;
}

} // namespace ulv
