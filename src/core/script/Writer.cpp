#include "script/Writer.h"

#include "i18n/Strings.h"
#include "mission/Errors.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "mission/TeamSkeleton.h"
#include "mission/TeamText.h"
#include "script/Codec.h"
#include "script/LineFormats.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/ListAccess.h"
#include "vocabulary/Types.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <latch>
#include <limits>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace ulv {

using enum TRs;

namespace {

const QString LineBreak = QStringLiteral("\r\n");
const QString OneTab = QStringLiteral("\t");
const QString TwoTabs = QStringLiteral("\t\t");
const QString EndIf = QStringLiteral("!ENDIF");

// The condition that opens the block of a starting-supplies variant (1 medium, 2 many).
QString VariantCondition(int32_t variant) {
    return variant == 1 ? QStringLiteral("!IF MEDIUM_WARES") : QStringLiteral("!IF MANY_WARES");
}

QString Number(int32_t n) {
    return QString::number(n);
}

// ---- Saving -----------------------------------------------------------------------------------

// Why writing fileName failed, from the system's error number and text.
QString WriteFailureReason(const QString& fileName, int error, const QString& systemText) {
    if (!QFileInfo(QFileInfo(fileName).absolutePath()).isDir())
        return Rs(ufiles_rsfoldermissing);
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return Rs(ufiles_rspermissiondenied);
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return Rs(ufiles_rsdiskfull);
    default:
        return systemText;
    }
}

[[noreturn]] void FailWrite(const QString& fileName, int error, const QString& systemText) {
    throw TFileWriteFailure(fileName, WriteFailureReason(fileName, error, systemText));
}

} // namespace

// Writes the bytes through a save file: an existing file is replaced only once every byte has
// been written, so a failure leaves it as it was. A folder that refuses the save file's
// temporary file refuses the save, also where the file itself may be written: written in place,
// the file would be half old and half new while it is written, and stay so after a crash or a
// power cut in between. The message names the folder, so that the user can save elsewhere.
void WriteMissionFile(const QString& fileName, const QByteArray& bytes) {
    if (fileName.isEmpty()) {
        throw TUlvError(TFailureKind::InputOutput, QStringLiteral("no file name given"));
    }
    if (QFileInfo(fileName).isDir())
        throw TFileWriteFailure(fileName, Rs(ufiles_rsnameisfolder));
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        const int error = errno;
        const QFileInfo existing(fileName);
        if (existing.isFile() && existing.isWritable() &&
            (error == EACCES || error == EPERM || error == EROFS))
            throw TFileWriteFailure(fileName,
                                    Rs(ufiles_rsfoldertakesnonewfiles)
                                        .arg(QDir::toNativeSeparators(existing.absolutePath())));
        FailWrite(fileName, error, file.errorString());
    }
    // A small script only reaches the device buffer here; flushing it is where a full disk shows.
    // The flush is checked before the commit, because a commit takes a failed flush of its own
    // for success and would put the cut-off file in place of the old one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const int error = errno;
        const QString reason = file.errorString();
        file.cancelWriting();
        FailWrite(fileName, error, reason);
    }
    if (!file.commit()) {
        const int error = errno;
        FailWrite(fileName, error, file.errorString());
    }
}

namespace {

// Makes the script of the mission (kind Text) or the bytes of its file under the guard "Save
// Function", with the loading display shown, and hands the bytes to finish inside the same
// guard (stage "06: File Writing"). A mission without its Generic part, or a file that finish
// could not write, is told in a plain message. When text is given and all went well, it gets
// the script, or the file's text as a load reads it back.
//
// With utf8 (kind Text), the script is made into bytes in UTF-8 and text is not touched.
// With spellsText (kind Plain), the bytes are compared with compareWith as they are made, and
// not kept when they spell it (TScriptWriter::CompareWith); *spellsText tells whether they did.
template <class Finish>
bool MakeScript(TMissionData& mission, TMissionFileKind kind, QString* text, QByteArray& bytes,
                Finish&& finish, bool utf8 = false, QStringView compareWith = {},
                bool* spellsText = nullptr) {
    const bool textOnly = kind == TMissionFileKind::Text;
    const bool encode = kind == TMissionFileKind::Encoded;
    // Every script the writer makes begins with the Generic part; a mission without it (nothing
    // read, or no "!SET_MAP") has nothing to save, which is said plainly.
    if (mission.Tree().Count() == 0 || mission.FindNode(Rs(umissionobjects_rsgeneric)) == nullptr) {
        if (mission.ErrorSink != nullptr)
            mission.ErrorSink->ShowError(Rs(ufiles_rsmissionempty));
        return false;
    }
    TLoadingDisplay display(mission.ProgressSink);
    // A file's bytes are encoded as the lines are written; the text is made only when asked for.
    std::optional<TScriptWriter> writer;
    if (textOnly && utf8)
        writer.emplace(mission, bytes, TLineWriter::TEncoding::Utf8);
    else if (textOnly)
        writer.emplace(mission);
    else
        writer.emplace(mission, bytes);
    if (spellsText)
        writer->CompareWith(compareWith);
    QString script;
    bool done = false;
    try {
        done = RunGuarded(TMissionReporter(mission), QStringLiteral("Save Function"),
                          writer->Section(), writer->LastCommand(), QString(), [&] {
                              writer->Generate();
                              writer->Section() = QStringLiteral("06: File Writing");
                              if (textOnly) {
                                  if (!utf8)
                                      script = writer->Text();
                                  return;
                              }
                              if (spellsText)
                                  *spellsText = writer->SpellsText();
                              if (text != nullptr) {
                                  script = DecodeMissionText(bytes);
                              }
                              if (encode) {
                                  bytes = Scramble(std::move(bytes));
                              }
                              finish(std::as_const(bytes));
                          });
    } catch (const TMissionNotWritable& failure) {
        if (mission.ErrorSink != nullptr)
            mission.ErrorSink->ShowError(failure.Message);
        return false;
    } catch (const TFileWriteFailure& failure) {
        if (mission.ErrorSink != nullptr)
            mission.ErrorSink->ShowError(
                Rs(ufiles_rsfilenotsaved) + u'"' + QDir::toNativeSeparators(failure.File) +
                QLatin1String("\"\n") + Rs(ufiles_rsreason) + failure.Reason);
        return false;
    }
    if (done && text != nullptr) {
        *text = std::move(script);
    }
    return done;
}

} // namespace

std::optional<QString> MissionScriptText(TMissionData& mission) {
    QString text;
    QByteArray none;
    if (!MakeScript(mission, TMissionFileKind::Text, &text, none, [](const QByteArray&) {}))
        return std::nullopt;
    return text;
}

std::optional<QByteArray> MissionScriptUtf8(TMissionData& mission) {
    QByteArray bytes;
    if (!MakeScript(
            mission, TMissionFileKind::Text, nullptr, bytes, [](const QByteArray&) {}, true))
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> MissionFileBytes(TMissionData& mission, TMissionFileKind kind,
                                           QString* text) {
    QByteArray bytes;
    const TMissionFileKind fileKind =
        kind == TMissionFileKind::Encoded ? TMissionFileKind::Encoded : TMissionFileKind::Plain;
    if (!MakeScript(mission, fileKind, text, bytes, [](const QByteArray&) {}))
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> PlainFileBytesUnlessText(TMissionData& mission, QStringView text,
                                                   bool& spellsText) {
    QByteArray bytes;
    spellsText = false;
    if (!MakeScript(
            mission, TMissionFileKind::Plain, nullptr, bytes, [](const QByteArray&) {}, false, text,
            &spellsText))
        return std::nullopt;
    return bytes;
}

bool SaveMission(TMissionData& mission, const QString& fileName, TMissionFileKind kind,
                 QString* text) {
    QByteArray bytes;
    return MakeScript(mission, kind, text, bytes,
                      [&](const QByteArray& made) { WriteMissionFile(fileName, made); });
}

// ---- Generation -------------------------------------------------------------------------------

std::vector<QString> TScriptWriter::LookupPrefixes() {
    std::vector<QString> prefixes = {
        Rs(umissionobjects_rsgeneric),
        Rs(umissionobjects_rsmapfile) + u':',
        Rs(umissionobjects_rsmissiontype) + u':',
        Rs(umissionobjects_rscenterscreenat),
        Rs(udialogtext_rscenterscreentitle),
        Rs(umissionobjects_rsclearups),
        Rs(umissionobjects_rsclearentiremap),
        Rs(umissionobjects_rsgoals),
        Rs(umissionobjects_rslostgoals),
        Rs(umissionobjects_rsmessages),
        Rs(umissionobjects_rsanimals),
        Rs(umissionobjects_rswarestoall),
        Rs(umissionobjects_rsaistartposition),
        Rs(umissionobjects_rsaiserffactor),
        Rs(umissionobjects_rsaimaxlabours),
        Rs(umissionobjects_rsairecruittimer),
        Rs(umissionobjects_rsaimaxrecruits),
        Rs(umissionobjects_rsmaxtroops),
        Rs(umissionobjects_rsaidefenceformations),
        Rs(umissionobjects_rsaidefencepositions),
        Rs(umissionobjects_rsaiattacks),
        Rs(umissionobjects_rsaitowndefence),
        Rs(umissionobjects_rsaiautobuild),
        Rs(umissionobjects_rscolor),
        Rs(umissionobjects_rsminimapcolor),
        Rs(umissionobjects_rsalliances),
        SkeletonText(SkeletonSection(TWriterSection::Blocked)),
        SkeletonText(SkeletonSection(TWriterSection::Allowed)),
        Rs(SkeletonSection(TWriterSection::AllowAll).Title),
    };
    for (int32_t order = 0; order < ItemSectionCount; ++order)
        prefixes.push_back(SkeletonText(ItemSection(order)));
    for (int32_t group = 0; group < AITroopCount; ++group)
        prefixes.push_back(ListAt(DialogText.AITroopNames, group));
    for (int32_t variant = 0; variant < SupplyVariantCount; ++variant)
        prefixes.push_back(SupplyGroupText(variant));
    return prefixes;
}

std::span<const TRs> TScriptWriter::HeadingTexts() {
    static const std::vector<TRs> texts = [] {
        std::vector<TRs> list = {
            umissionobjects_rsrevealmaps,
            umissionobjects_rsgoals,
            umissionobjects_rslostgoals,
            umissionobjects_rsmessages,
            umissionobjects_rsanimals,
            umissionobjects_rswarestoall,
            umissionobjects_rsaidefenceformations,
            umissionobjects_rsaidefencepositions,
            umissionobjects_rsaiattacks,
            umissionobjects_rscolor,
            umissionobjects_rsalliances,
        };
        for (const TTeamSkeletonEntry& entry : TeamSkeleton) {
            if (std::find(list.begin(), list.end(), entry.Heading) == list.end())
                list.push_back(entry.Heading);
        }
        return list;
    }();
    return texts;
}

TScriptWriter::TScriptWriter(TMissionData& mission)
    : mission_(mission), tree_(mission.Tree()), out_(text_, lastCommand_) {}

TScriptWriter::TScriptWriter(TMissionData& mission, QByteArray& bytes,
                             TLineWriter::TEncoding encoding)
    : mission_(mission), tree_(mission.Tree()), bytes_(&bytes), encoding_(encoding),
      out_(bytes, lastCommand_, encoding) {}

TScriptWriter::~TScriptWriter() = default;

TScriptWriter::TParallelWriting& TScriptWriter::ParallelWriting() {
    static TParallelWriting settings;
    return settings;
}

void TScriptWriter::Generate() {
    // Most nodes give one line of a few dozen characters (45 on average in a single-player
    // mission, 31 in a multiplayer one): the text is given room for 48 at once, so that it is
    // not moved while it grows.
    // Bytes compared with a text get their room only once they differ from it.
    const qsizetype expected = qsizetype(tree_.Count()) * 48 + 4096;
    if (!bytes_)
        text_.reserve(text_.size() + expected);
    else if (!compare_)
        bytes_->reserve(bytes_->size() + expected);
    // Each look-up of a new prefix in a large tree would walk the whole tree to index it: all of
    // them are indexed in one walk instead. A loaded tree has them indexed already (the load
    // registers them before it adds the first node), so this walks nothing then.
    if (tree_.Count() > 0)
        tree_.RegisterPrefixes(LookupPrefixes());
    firstMatches_.reserve(64); // a few dozen prefixes
    CheckAttackNumbers();
    if (bytes_ && tree_.Count() >= ParallelWriting().MinNodes) {
        // The parts are written beside each other into bytes of their own: the bytes are made
        // whole, and compared with the text at the end.
        out_.StopComparing();
        if (GenerateInParts()) {
            spellsText_ = compare_ && IsAsciiOf(*bytes_, compared_);
            if (spellsText_)
                bytes_->clear();
            return;
        }
    }
    try {
        Layout();
    } catch (...) {
        // The guard reads the last-command value when it reports the failure; the text is cut to
        // what was written.
        out_.Flush();
        throw;
    }
    out_.Flush();
}

void TScriptWriter::CompareWith(QStringView text) {
    compare_ = true;
    compared_ = text;
    out_.CompareWith(text);
}

void TScriptWriter::CheckAttackNumbers() const {
    // Only the AI teams of a single-player mission have their attacks written (WriteSinglePlayer).
    if (mission_.IsMultiplayer())
        return;
    QStringList overfull;
    const int32_t teamCount = mission_.TeamCount();
    for (int32_t i = 0; i < teamCount; ++i) {
        const TTreeNode* team = mission_.FindTeamNode(i);
        if (team == nullptr || team->Data() == nullptr || team->Data()->TeamKind != TTeamKind::AI)
            continue;
        const TTreeNode* attacks = Find(Rs(umissionobjects_rsaiattacks), team);
        if (attacks != nullptr && attacks->ChildCount() > AIAttackNumberCount)
            overfull << Rs(umissionobjects_rsteam) + u' ' + Number(i + 1) + QLatin1String(": ") +
                            Number(attacks->ChildCount());
    }
    if (!overfull.isEmpty())
        throw TMissionNotWritable(
            Rs(ufiles_rstoomanyattacks).arg(overfull.join(QLatin1String(", "))));
}

void TScriptWriter::Layout() {
    if (mission_.IsMultiplayer()) {
        WriteMultiplayer();
    } else {
        WriteSinglePlayer();
    }
}

// ---- Writing in parts -------------------------------------------------------------------------
//
// The items of a category make up nearly all of a large script, and each item's lines depend on
// the item alone (and its position in the category). So the layout is walked first on this
// thread, writing everything else and leaving a place for each large category; the categories'
// items are then written on the writer's threads, each part into bytes of its own, and put in
// their places at the end. The bytes are the same as those written in one go.
//
// The threads only read: the tree does not change while the writer runs, the nodes and objects
// are read as they are, and the parts walk the children with cursors. A cursor keeps hints in the
// child blocks that it corrects when stale; the layout's walk corrects every hint a part's cursor
// reads (see DeferChildren), so the threads find them right and write none.

using TAnyFormat = void (*)();

struct TScriptWriter::TChildPart {
    TChildCursor From;
    int32_t Count = 0;
    int32_t FirstPosition = 0;
    QString Indent;
    // The category's line format, and the function that writes the part with it.
    TAnyFormat Format = nullptr;
    void (*Write)(TChildPart& part, TLineWriter& out) = nullptr;
    // Where the part's bytes go: the size of the layout's bytes when the part was left out.
    qsizetype Offset = 0;
    QByteArray Bytes;
};

namespace {

// The threads that write the parts besides the writer's own. They are kept once started, so
// that a page switch wakes them rather than starting new ones.
QThreadPool& WriterThreads() {
    static QThreadPool* const pool = [] {
        auto* threads = new QThreadPool;
        threads->setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
        threads->setExpiryTimeout(-1);
        return threads;
    }();
    return *pool;
}

// One thread more is worth waking for about this many children.
constexpr int32_t ChildrenPerThread = 4096;

} // namespace

bool TScriptWriter::GenerateInParts() {
    const qsizetype start = bytes_->size();
    bool written = false;
    deferring_ = true;
    try {
        Layout();
        out_.Flush();
        written = WriteParts();
    } catch (...) {
        written = false;
    }
    deferring_ = false;
    if (written)
        PutPartsInPlace(start);
    parts_.clear();
    if (!written) {
        bytes_->truncate(start);
        out_.Restart();
        section_.clear();
        lastCommand_.clear();
    }
    return written;
}

template <class Format>
void TScriptWriter::DeferChildren(TTreeNode& category, int32_t count, const QString& indent,
                                  Format format) {
    using TFormat = std::decay_t<Format>;
    // The layout leaves a category's place at the start of a line (after its heading): all that
    // was gathered goes into the bytes.
    out_.PutGathered();
    const int32_t partSize = std::max(1, ParallelWriting().PartChildren);
    TChildCursor cursor(category);
    for (int32_t first = 0; first < count; first += partSize) {
        auto part = std::make_unique<TChildPart>();
        part->From = cursor;
        part->Count = std::min(partSize, count - first);
        part->FirstPosition = first;
        part->Indent = indent;
        part->Format = reinterpret_cast<TAnyFormat>(format);
        part->Write = [](TChildPart& self, TLineWriter& out) {
            auto write = reinterpret_cast<TFormat>(self.Format);
            WriteRange(out, self.From, self.Count, self.FirstPosition, write);
        };
        part->Offset = bytes_->size();
        parts_.push_back(std::move(part));
        // A category of several parts is walked here to find where they begin. The walk goes one
        // step past the last child, as the cursors of the last parts will when they read ahead:
        // every block hint those cursors read is then right.
        if (count > partSize) {
            for (int32_t step = 0; step < partSize; ++step)
                cursor.Next();
        }
    }
    if (count > partSize)
        cursor.Next();
}

bool TScriptWriter::WritePart(TChildPart& part, TLineWriter::TEncoding encoding) noexcept {
    try {
        QString lastCommand;
        part.Bytes.reserve(qsizetype(part.Count) * 48 + 256);
        TLineWriter out(part.Bytes, lastCommand, encoding);
        out.SetIndent(part.Indent);
        part.Write(part, out);
        out.Flush();
        return true;
    } catch (...) {
        return false;
    }
}

bool TScriptWriter::WriteParts() {
    if (parts_.empty())
        return true;
    int64_t children = 0;
    for (const auto& part : parts_)
        children += part->Count;
    QThreadPool& pool = WriterThreads();
    const int helpers =
        int(std::min<int64_t>({int64_t(pool.maxThreadCount()), int64_t(parts_.size()) - 1,
                               children / ChildrenPerThread - 1}));
    // Each thread takes the next part not taken yet, this one too, until none is left or one
    // failed.
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    const auto work = [&] {
        for (std::size_t i = next++; i < parts_.size() && !failed; i = next++) {
            if (!WritePart(*parts_[i], encoding_))
                failed = true;
        }
    };
    if (helpers <= 0) {
        work();
        return !failed;
    }
    // The threads read this frame's state until they are done: whatever happens here, it is not
    // left before they are (a thread that could not be started is counted as done).
    std::latch done(helpers);
    int started = 0;
    try {
        for (; started < helpers; ++started) {
            pool.start([&] {
                work();
                done.count_down();
            });
        }
    } catch (...) {
        done.count_down(helpers - started);
    }
    work();
    done.wait();
    return !failed;
}

void TScriptWriter::PutPartsInPlace(qsizetype start) {
    // The layout's own bytes are few (headings and settings): they move, from the last part back,
    // to make room for the parts, which are copied in once.
    QByteArray& bytes = *bytes_;
    const qsizetype layoutEnd = bytes.size();
    qsizetype added = 0;
    for (const auto& part : parts_)
        added += part->Bytes.size();
    bytes.resize(layoutEnd + added);
    char* const data = bytes.data();
    qsizetype segmentEnd = layoutEnd;
    qsizetype shift = added;
    for (auto part = parts_.rbegin(); part != parts_.rend(); ++part) {
        const qsizetype at = (*part)->Offset;
        std::memmove(data + at + shift, data + at, std::size_t(segmentEnd - at));
        shift -= (*part)->Bytes.size();
        std::memcpy(data + at + shift, (*part)->Bytes.constData(),
                    std::size_t((*part)->Bytes.size()));
        (*part)->Bytes = QByteArray();
        segmentEnd = at;
    }
    Q_ASSERT(shift == 0 && segmentEnd >= start);
}

// ---- Look-ups ---------------------------------------------------------------------------------

TTreeNode* TScriptWriter::Find(const QString& prefix, const TTreeNode* parent) const {
    // Below a parent of a few nodes, those nodes are looked at: cheaper than a table of every
    // match in the tree, for a prefix that many nodes elsewhere begin with (a troop name).
    constexpr int SmallParent = 64;
    if (parent && parent->DescendantCount() <= SmallParent)
        return tree_.FindNode(prefix, parent);
    // A multiplayer mission has each category below every supply group of every team: one pass
    // over the nodes filed under the prefix answers all its look-ups.
    auto table = firstMatches_.constFind(prefix);
    if (table == firstMatches_.cend())
        table = firstMatches_.insert(prefix, tree_.FirstMatches(prefix));
    return *table ? (*table)->Below(parent) : tree_.FindNode(prefix, parent);
}

TTreeNode& TScriptWriter::Require(const QString& prefix, const TTreeNode* parent) const {
    TTreeNode* node = Find(prefix, parent);
    if (node == nullptr) {
        throw TUlvError(TFailureKind::AccessViolation,
                        QStringLiteral("the mission has no node \"%1\"%2")
                            .arg(prefix, parent
                                             ? QStringLiteral(" below \"%1\"").arg(parent->Text())
                                             : QString()));
    }
    return *node;
}

TTreeNode& TScriptWriter::RequireTeam(int32_t team) const {
    // The team number is matched whole: "Team 1" never finds "Team 10".
    TTreeNode* node = mission_.FindTeamNode(team);
    if (node == nullptr) {
        throw TUlvError(TFailureKind::AccessViolation,
                        QStringLiteral("the mission has no node \"%1 %2\"")
                            .arg(Rs(umissionobjects_rsteam), Number(team + 1)));
    }
    return *node;
}

TTreeNode& TScriptWriter::RequireGeneric() const {
    return Require(Rs(umissionobjects_rsgeneric));
}

namespace {

[[noreturn, gnu::cold, gnu::noinline]] void FailNoObject(const TTreeNode& node) {
    throw TUlvError(TFailureKind::AccessViolation,
                    QStringLiteral("the node \"%1\" carries no object").arg(node.Text()));
}

} // namespace

// Asked for every item written: the check is made in line, the failure out of the way.
inline const TGenericMissionObject& TScriptWriter::ObjectOf(const TTreeNode& node) {
    if (node.Data() == nullptr) [[unlikely]]
        FailNoObject(node);
    return *node.Data();
}

// ---- Text pieces ------------------------------------------------------------------------------

void TScriptWriter::Emit(const TScriptLine& line, const QString& indent) {
    if (line.Written()) {
        if (line.Indented) {
            out_ << indent;
        }
        out_ << line.Text << LineBreak;
        if (line.BlankAfter) {
            out_ << LineBreak;
        }
    }
    if (!line.Keyword.isEmpty()) {
        out_.SetLastCommand(line.Keyword);
    }
}

void TScriptWriter::Heading(const QString& title, const QString& indent) {
    out_ << LineBreak << indent << QLatin1StringView("// ") << title << LineBreak;
}

void TScriptWriter::Break() {
    out_ << LineBreak;
}

template <class Format>
void TScriptWriter::WriteChildren(TTreeNode& category, const QString& indent, Format&& format) {
    if (deferring_) {
        const int32_t count = category.ChildCount();
        if (count >= ParallelWriting().MinChildren) {
            DeferChildren(category, count, indent, &format);
            return;
        }
    }
    out_.SetIndent(indent);
    WriteRange(out_, TChildCursor(category), std::numeric_limits<int32_t>::max(), 0, format);
}

template <class Format>
void TScriptWriter::WriteRange(TLineWriter& out, TChildCursor from, int32_t count,
                               int32_t firstPosition, Format& format) {
    // The items of a large category lie scattered over the heap (a load makes them in the order
    // of the script, among the items of every other category), so reading them one after the
    // other waits for memory at every node and again at its object. The cursor runs ahead: a node
    // is fetched Ahead steps before it is written, its object half as many, its comment's
    // characters a quarter. Each is asked for whole, from its first byte to its last: a node or
    // an object that starts inside a cache line reaches into one line more. Fewer steps ahead
    // leave the object's and the comment's reads waiting for memory still.
    constexpr int32_t Ahead = 16;
    const auto askForNode = [](const TTreeNode* node) {
        if (const char* bytes = reinterpret_cast<const char*>(node)) {
            __builtin_prefetch(bytes);
            __builtin_prefetch(bytes + sizeof(TTreeNode) - 1);
        }
    };
    const auto askForObject = [](const TTreeNode* node) {
        if (const char* object = node ? reinterpret_cast<const char*>(node->Data()) : nullptr) {
            for (std::size_t at = 0; at < sizeof(TGenericMissionObject); at += 64)
                __builtin_prefetch(object + at);
            __builtin_prefetch(object + sizeof(TGenericMissionObject) - 1);
        }
    };
    const auto askForComment = [](const TTreeNode* node) {
        if (const TGenericMissionObject* object = node ? node->Data() : nullptr)
            __builtin_prefetch(object->Comment.constData());
    };
    std::array<TTreeNode*, Ahead> coming{};
    TChildCursor lookahead = from;
    for (TTreeNode*& node : coming) {
        node = lookahead.Next();
        askForNode(node);
    }
    for (int32_t done = 0; done < count; ++done) {
        const auto slot = std::size_t(done % Ahead);
        TTreeNode* child = coming[slot];
        if (!child)
            break;
        coming[slot] = lookahead.Next();
        askForNode(coming[slot]);
        askForObject(coming[(slot + Ahead / 2) % Ahead]);
        // The comment's characters lie elsewhere again: asked for once the object has come.
        askForComment(coming[(slot + Ahead / 4) % Ahead]);
        const TGenericMissionObject& item = ObjectOf(*child);
        if constexpr (std::is_invocable_v<Format&, TLineWriter&, const TGenericMissionObject&,
                                          int32_t>) {
            format(out, item, firstPosition + done);
        } else {
            format(out, item);
        }
    }
}

// The ten item sections that close a single-player team's common part and a multiplayer supply
// block, in the order of the team skeleton: a heading, each child's lines, a blank line.
void TScriptWriter::WriteCategorySections(TTreeNode& parent, const QString& indent) {
    for (int32_t order = 0; order < ItemSectionCount; ++order) {
        const TTeamSkeletonEntry& section = ItemSection(order);
        Heading(Rs(section.Heading), indent);
        TTreeNode& category = Require(SkeletonText(section), &parent);
        switch (section.Kind) {
        case uvoBuilding:
            WriteChildren(category, indent, WriteBuildingLines);
            break;
        case uvoTroops:
            WriteChildren(category, indent, WriteTroopLines);
            break;
        case uvoRoad:
            WriteChildren(category, indent, WriteRoadLine);
            break;
        case uvoPloughfield:
            WriteChildren(category, indent, WritePloughfieldLine);
            break;
        case uvoWineField:
            WriteChildren(category, indent, WriteWineFieldLine);
            break;
        case uvoUnit:
            WriteChildren(category, indent, WriteUnitLine);
            break;
        case uvoUnitByStoreHouse:
            WriteChildren(category, indent, WriteUnitByStoreHouseLine);
            break;
        case uvoWare:
            WriteChildren(category, indent, WriteWareLine);
            break;
        case uvoWareToSecond:
            WriteChildren(category, indent, WriteWareToSecondLine);
            break;
        case uvoWeapon:
            WriteChildren(category, indent, WriteWeaponLine);
            break;
        default:
            throw std::logic_error("an item section without a line format");
        }
        Break();
    }
}

// The blocked and the pre-allowed buildings, with the "Allow All Buildings" setting after a
// blank line; both layouts write them the same way before the category sections.
void TScriptWriter::WritePermissionSections(TTreeNode& parent, const QString& indent) {
    const TTeamSkeletonEntry& blocked = SkeletonSection(TWriterSection::Blocked);
    Heading(Rs(blocked.Heading), indent);
    WriteChildren(Require(SkeletonText(blocked), &parent), indent, WriteBlockHouseLine);
    Break();

    const TTeamSkeletonEntry& allowed = SkeletonSection(TWriterSection::Allowed);
    Heading(Rs(allowed.Heading), indent);
    WriteChildren(Require(SkeletonText(allowed), &parent), indent, WriteAllowHouseLine);
    Break();
    const TTeamSkeletonEntry& allowAll = SkeletonSection(TWriterSection::AllowAll);
    Emit(AllowAllBuildingsLine(ObjectOf(Require(Rs(allowAll.Title), &parent))), indent);
    Break();
}

// ---- Single-player layout ---------------------------------------------------------------------

void TScriptWriter::WriteSinglePlayer() {
    section_ = QStringLiteral("01: Headers");
    Emit(SetMapLine(ObjectOf(Require(Rs(umissionobjects_rsmapfile) + u':'))));
    Emit(SetTacticLine(ObjectOf(Require(Rs(umissionobjects_rsmissiontype) + u':')), false));
    const int32_t teamCount = mission_.TeamCount();
    Emit(MaxPlayerLine(teamCount));

    // The mission-wide items of the Generic node are written once, in the part of the first
    // human team, or of the first team when no team is human: the game reads them in any player's
    // part, and writing them in every human part would double them on the next load.
    int32_t missionWideTeam = 0;
    for (int32_t i = 0; i < teamCount; ++i) {
        if (ObjectOf(RequireTeam(i)).TeamKind == TTeamKind::Human) {
            missionWideTeam = i;
            break;
        }
    }

    for (int32_t i = 0; i < teamCount; ++i) {
        const QString n = Number(i + 1);
        section_ = QStringLiteral("02: Player %1 Headers").arg(n);
        TTreeNode& team = RequireTeam(i);
        const TGenericMissionObject& teamObject = ObjectOf(team);

        Break();
        Emit(CurrPlayerLine(i, teamObject));
        if (teamObject.TeamKind == TTeamKind::Human) {
            Emit(HumanPlayerLine(i));
            Emit(EnablePlayerLine(i));
        } else if (teamObject.TeamKind == TTeamKind::AI) {
            Emit(EnablePlayerLine(i));
            Emit(AIPlayerLine());
        } else {
            // A team that no command made human or AI stays so: an "!SET_AI_PLAYER" here would
            // give it an AI part at the next open, and the next save would differ from this one.
            Emit(EnablePlayerLine(i));
        }
        Break();

        if (i == missionWideTeam) {
            section_ = QStringLiteral("03: Player %1 Human Specific Code").arg(n);
            WriteSinglePlayerHuman();
        }
        if (teamObject.TeamKind == TTeamKind::AI) {
            section_ = QStringLiteral("04: Player %1 AI Specific Code").arg(n);
            WriteSinglePlayerAI(team);
        }

        section_ = QStringLiteral("05: Player %1 Common Code").arg(n);
        WriteSinglePlayerCommon(team);
    }
}

// The mission-wide items of the Generic node.
void TScriptWriter::WriteSinglePlayerHuman() {
    TTreeNode& generic = RequireGeneric();
    Emit(CenterScreenLine(ObjectOf(Require(Rs(umissionobjects_rscenterscreenat), &generic))));

    Heading(Rs(umissionobjects_rsrevealmaps));
    WriteChildren(Require(Rs(umissionobjects_rsclearups), &generic), QString(), WriteClearUpLine);
    Emit(ClearAllLine(ObjectOf(Require(Rs(umissionobjects_rsclearentiremap), &generic))));

    Heading(Rs(umissionobjects_rsgoals));
    WriteChildren(Require(Rs(umissionobjects_rsgoals), &generic), QString(), WriteGoalLine);
    Heading(Rs(umissionobjects_rslostgoals));
    WriteChildren(Require(Rs(umissionobjects_rslostgoals), &generic), QString(), WriteLostGoalLine);
    Heading(Rs(umissionobjects_rsmessages));
    WriteChildren(Require(Rs(umissionobjects_rsmessages), &generic), QString(), WriteMessageLine);
    Heading(Rs(umissionobjects_rsanimals));
    WriteChildren(Require(Rs(umissionobjects_rsanimals), &generic), QString(), WriteAnimalLine);
    Heading(Rs(umissionobjects_rswarestoall));
    WriteChildren(Require(Rs(umissionobjects_rswarestoall), &generic), QString(),
                  WriteWareToAllLine);
    Break();
}

void TScriptWriter::WriteSinglePlayerAI(TTreeNode& team) {
    Emit(AIStartPositionLine(ObjectOf(Require(Rs(umissionobjects_rsaistartposition), &team))));

    const struct {
        TRs key;
        int32_t kind;
    } values[] = {{umissionobjects_rsaiserffactor, uvoAIMaxSerfs},
                  {umissionobjects_rsaimaxlabours, uvoAIMaxLabours},
                  {umissionobjects_rsairecruittimer, uvoAIRecruitTimer},
                  {umissionobjects_rsaimaxrecruits, uvoAIMaxRecruits}};
    for (const auto& value : values) {
        Emit(AIValueLine(value.kind, &ObjectOf(Require(Rs(value.key), &team))));
    }
    // The one optional node of the tree: a team without it writes no MAX_SOLDIER line.
    TTreeNode* maxTroops = Find(Rs(umissionobjects_rsmaxtroops), &team);
    Emit(AIValueLine(uvoAIMaxTroops, maxTroops ? &ObjectOf(*maxTroops) : nullptr));

    TTreeNode& formations = Require(Rs(umissionobjects_rsaidefenceformations), &team);
    out_ << QLatin1StringView("// ") << Rs(umissionobjects_rsaidefenceformations) << LineBreak;
    for (int32_t group = 0; group < AITroopCount; ++group) {
        const QString& key = ListAt(DialogText.AITroopNames, group);
        Emit(DefenceFormationLine(group, ObjectOf(Require(key, &formations))));
    }

    Heading(Rs(umissionobjects_rsaidefencepositions));
    WriteChildren(Require(Rs(umissionobjects_rsaidefencepositions), &team), QString(),
                  WriteAIDefenceLine);
    Heading(Rs(umissionobjects_rsaiattacks));
    WriteChildren(Require(Rs(umissionobjects_rsaiattacks), &team), QString(), WriteAIAttackLines);

    Emit(TownDefenceLine(ObjectOf(Require(Rs(umissionobjects_rsaitowndefence), &team))));
    Emit(AINoBuildLine(ObjectOf(Require(Rs(umissionobjects_rsaiautobuild), &team))));
}

void TScriptWriter::WriteSinglePlayerCommon(TTreeNode& team) {
    Heading(Rs(umissionobjects_rscolor));
    Emit(TeamColorLine(ObjectOf(Require(Rs(umissionobjects_rscolor), &team))));
    Emit(MiniMapColorLine(ObjectOf(Require(Rs(umissionobjects_rsminimapcolor), &team))));
    Break();

    Heading(Rs(umissionobjects_rsalliances));
    WriteChildren(Require(Rs(umissionobjects_rsalliances), &team), QString(), WriteAllianceLine);
    Break();

    WritePermissionSections(team, QString());
    WriteCategorySections(team, QString());
}

// ---- Multiplayer layout -----------------------------------------------------------------------

void TScriptWriter::WriteMultiplayer() {
    section_ = QStringLiteral("01: Headers");
    Emit(FixedLine(QStringLiteral("!SET_MULTIPLAYER")));
    Emit(SetMapLine(ObjectOf(Require(Rs(umissionobjects_rsmapfile) + u':'))));
    Emit(SetTacticLine(ObjectOf(Require(Rs(umissionobjects_rsmissiontype) + u':')), true));
    const int32_t teamCount = mission_.TeamCount();
    Emit(MaxPlayerLine(teamCount));
    Break();
    Emit(FixedLine(QStringLiteral("!DISTRIBUTE_MULTIPLAYER_POSITIONS")));
    Break();

    // The centre item is looked up by the command's title, the beginning of its text.
    const QString centreKey = Rs(udialogtext_rscenterscreentitle);
    for (int32_t i = 0; i < teamCount; ++i) {
        const QString n = Number(i + 1);
        section_ = QStringLiteral("02: Player %1 Headers").arg(n);
        TTreeNode& team = RequireTeam(i);

        Break();
        Emit(CurrPlayerLine(i, ObjectOf(team)));
        Emit(FixedLine(QStringLiteral("!IF VALID_PLAYER")));
        Break();

        section_ = QStringLiteral("05: Player %1 Common Code").arg(n);
        Emit(CenterScreenLine(ObjectOf(Require(centreKey, &team))), OneTab);
        // The centre item is the only node ahead of the first supply group, so looking up the
        // categories below the team node finds those of the None group.
        WriteSupplyBlock(team, OneTab, true);
        for (int32_t variant = 1; variant < SupplyVariantCount; ++variant) {
            Emit(FixedLine(VariantCondition(variant)), OneTab);
            // Only the MANY_WARES block writes its "!CLEAR_UP 255" at the first column.
            WriteSupplyBlock(Require(SupplyGroupText(variant), &team), TwoTabs, variant == 1);
            Emit(FixedLine(EndIf), OneTab);
        }
        Break();
        Emit(FixedLine(EndIf));
    }

    WriteWaresToAll();
}

// One team's starting supplies of one variant: thirteen sections, their categories looked up
// below parent. The "!CLEAR_UP 255" line of the MANY_WARES block starts at the first column.
void TScriptWriter::WriteSupplyBlock(TTreeNode& parent, const QString& indent,
                                     bool clearAllIndented) {
    Heading(Rs(umissionobjects_rsrevealmaps), indent);
    WriteChildren(Require(Rs(umissionobjects_rsclearups), &parent), indent, WriteClearUpLine);
    Emit(ClearAllLine(ObjectOf(Require(Rs(umissionobjects_rsclearentiremap), &parent))),
         clearAllIndented ? indent : QString());

    WritePermissionSections(parent, indent);
    WriteCategorySections(parent, indent);
}

// The wares given to all players, in the three supply blocks, and the animals.
void TScriptWriter::WriteWaresToAll() {
    Heading(Rs(umissionobjects_rswarestoall));
    TTreeNode& generic = RequireGeneric();
    TTreeNode& wares = Require(Rs(umissionobjects_rswarestoall), &generic);

    WriteChildren(Require(SupplyGroupText(0), &wares), QString(), WriteWareToAllLine);
    Break();
    for (int32_t variant = 1; variant < SupplyVariantCount; ++variant) {
        Emit(FixedLine(VariantCondition(variant)));
        WriteChildren(Require(SupplyGroupText(variant), &wares), OneTab, WriteWareToAllLine);
        Emit(FixedLine(EndIf));
        Break();
    }

    Heading(Rs(umissionobjects_rsanimals));
    WriteChildren(Require(Rs(umissionobjects_rsanimals), &generic), QString(), WriteAnimalLine);
    Break();
}

} // namespace ulv
