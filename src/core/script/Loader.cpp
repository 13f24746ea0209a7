// TMissionData::LoadMission: reads an encoded or plain mission file, or script text, into the
// mission tree. Everything happens in memory: the file is read once, unscrambled, decoded,
// normalised and scanned for "!" keywords, each handed to ProcessCommand.

#include "i18n/Strings.h"
#include "mission/Errors.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "mission/TextHelpers.h"
#include "script/Codec.h"
#include "script/TeamText.h"

#include <QFile>
#include <QFileInfo>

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

// Tabs and double quotes become blanks, each line end character stands between blanks and every
// "!" has a blank before it, so every keyword and parameter stands between blanks. The two line
// end characters are spaced out in the order given.
void SpaceOut(QString& text, char16_t firstLineEnd, char16_t secondLineEnd) {
    text.replace(u'\t', u' ');
    text.replace(QChar(firstLineEnd), u' ' + QString(QChar(firstLineEnd)) + u' ');
    text.replace(QChar(secondLineEnd), u' ' + QString(QChar(secondLineEnd)) + u' ');
    text.replace(u'"', u' ');
    text.replace(u'!', QLatin1String(" !"));
}

// The first pass, for text read from a file: CR before LF, then runs of blanks are shortened
// (five passes of two blanks to one, so a run of up to 32 blanks ends as one).
void NormaliseFileText(QString& text) {
    SpaceOut(text, u'\r', u'\n');
    for (int pass = 0; pass < 5; ++pass)
        text.replace(QLatin1String("  "), QLatin1String(" "));
}

// The pass every source gets (a file's text a second time): LF before CR, blanks kept.
void NormaliseText(QString& text) {
    SpaceOut(text, u'\n', u'\r');
}

void ScanCommands(TMissionData& mission, const QString& text) {
    qsizetype p = 1;
    while (p <= text.size()) {
        if (text[p - 1] != u'!') {
            ++p;
            continue;
        }
        const QString keyword = TextBefore(text.mid(p - 1, KeywordWindow), QStringLiteral(" "));
        if (keyword.isEmpty() || keyword == QLatin1String("!")) {
            ++p;
            continue;
        }
        mission.ProcessCommand(CommandIndex(keyword), text, keyword, static_cast<int32_t>(p));
        p += keyword.size();
    }
}

// The alliance entry of a team for the team with the given number, matched whole.
TTreeNode* AllianceEntry(const TMissionTree& tree, const TTreeNode* team, int64_t number) {
    return tree.FindNumberedNode(AllianceEntryKey(number), team);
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

        for (int64_t m = dropped + 1; m <= countBefore; ++m) {
            TTreeNode* later = mission.FindTeamNode(static_cast<int32_t>(m - 1));
            if (later == nullptr)
                continue;
            TGenericMissionObject* laterObject = later->Data();
            if (laterObject == nullptr)
                continue;
            laterObject->Player -= 1;
            later->SetText(TeamNodeText(m - 1, laterObject->TeamKind, laterObject->Comment));
        }

        const int32_t countAfter = mission.TeamCount();
        for (int32_t j = 1; j <= countAfter; ++j) {
            TTreeNode* remaining = mission.FindTeamNode(j - 1);
            if (remaining == nullptr)
                continue;
            tree.Delete(AllianceEntry(tree, remaining, dropped));
            for (int64_t m = dropped + 1; m <= countBefore; ++m) {
                if (m - 1 == j)
                    continue;
                TTreeNode* entry = AllianceEntry(tree, remaining, m);
                if (entry == nullptr || entry->Data() == nullptr)
                    continue;
                TGenericMissionObject* ally = entry->Data();
                ally->Player -= 1;
                entry->SetText(AllianceEntryText(m - 1, ally->AllianceType));
            }
        }
    }
}

} // namespace

void TMissionData::LoadMission(const QString& fileName, const QString& text, bool plain) {
    if (text.isEmpty() && !QFileInfo(fileName).isFile()) {
        if (ErrorSink != nullptr)
            ErrorSink->ShowError(Rs(umissionobjects_rserrorfiledoesntexist) +
                                 QLatin1String(": \"") + fileName + u'"');
        return;
    }

    if (ProgressSink != nullptr) {
        ProgressSink->ShowLoading(true);
        if (!ProgressSink->HintShown())
            ProgressSink->ShowHint(true);
        ProgressSink->SetStatus(Rs(umissionobjects_rsdecodingfile));
        ProgressSink->ProcessEvents();
    }

    // Every load starts with fresh parser state.
    CurrentPlayer = 0;
    SuppliesVariant = 0;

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

    QString section = QStringLiteral("01: Decoding file");
    const QString none;
    RunGuarded(*this, QStringLiteral("Load Function"), section, none, none, [&] {
        QString working;
        if (!text.isEmpty()) {
            working = text;
        } else {
            working = DecodeMissionText(ReadMissionFile(fileName, plain));
            NormaliseFileText(working);
        }
        NormaliseText(working);

        if (ProgressSink != nullptr) {
            ProgressSink->SetStatus(Rs(umissionobjects_rsprocessingcommands));
            ProgressSink->ProcessEvents();
        }
        section = QStringLiteral("02: Processing commands");
        ScanCommands(*this, working);

        if (ProgressSink != nullptr) {
            ProgressSink->SetStatus(Rs(umissionobjects_rsfinalisingload));
            ProgressSink->ProcessEvents();
        }
        if (!IsMultiplayer())
            DropUnusedTeams(*this);
        if (ProgressSink != nullptr)
            ProgressSink->SetStatus(Rs(umissionobjects_rsfinalisingload));
    });
}

} // namespace ulv
