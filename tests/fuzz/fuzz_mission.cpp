// Fuzz target of the mission reader with a save-reload oracle. The input is a mission file,
// read as plain text (its first byte odd) or encoded (even; the rest of the input is the file).
// Whatever it holds, the load ends without a crash, and when it gave a mission that can be saved:
// - every command of the file is accounted for: the open's report lists its line, or the first
//   save holds it with its values, for its team and in its block, as itself or in the form the
//   writer gives it; so is the text of a line beside its commands, and a saved comment comes
//   from its own line (CommandAccounting.h);
// - the first save reads back with nothing refused and no line left unread;
// - the save of what it read back is the first, byte for byte.
// Read as a script text (UTF-8), the input gives a mission whose file bytes, compared with that
// text as they are made, are none when they are plain ASCII and spell it, else the file's bytes,
// and that accounts for every command of the text; so does the first save's text, as it is and
// with one character changed, added or cut there (where and which, the input tells).
// No load or save of any input may show the error report (a failure inside the reader or the
// writer); plain messages, such as a mission without anything to save, are allowed. With
// ULV_FUZZ_NO_ERROR_REPORT=0 in the environment the error report is let pass.
//
// Each piece of work is done once per input: one load of the file and one of each script text,
// one reload of the first save; the saves are made in memory. The reader reads files only, so
// the input and the first save are written to a folder in memory (ScratchFolder.h), unsynced.

#include "CommandAccounting.h"
#include "ScratchFolder.h"

#include "i18n/Strings.h"
#include "mission/Errors.h"
#include "mission/MissionData.h"
#include "script/Codec.h"
#include "script/Loader.h"
#include "script/Writer.h"
#include "vocabulary/DialogText.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>

namespace {

using namespace ulv;

// Whether showing the error report fails the run; ULV_FUZZ_NO_ERROR_REPORT overrides it (0 lets
// it pass). The reader lists an input's mistakes in the open's report, so the error report is
// left for failures of the program, which a run is to find.
constexpr bool ErrorReportFailsByDefault = true;
bool errorReportFails = ErrorReportFailsByDefault;
// The error report's first text, which a plain message never starts with.
QString errorReportStart;

class TCountingSink : public TErrorSink {
  public:
    void ShowError(const QString& message) override {
        ++Count;
        if (errorReportFails && message.startsWith(errorReportStart)) {
            std::fprintf(stderr, "mission oracle: the error report was shown:\n%s\n",
                         message.toUtf8().constData());
            std::abort();
        }
    }
    int Count = 0;
};

void Fail(const char* what, const QByteArray& first = {}, const QByteArray& second = {}) {
    std::fprintf(stderr, "mission oracle: %s\n--- first\n%s\n--- second\n%s\n", what,
                 first.constData(), second.constData());
    std::abort();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Loads the file into a mission of its own and makes the bytes of its plain file; nothing when
// the mission cannot be saved. result gets the load's result.
std::optional<QByteArray> LoadAndSave(const QString& in, TMissionFileKind kind, TLoadResult& result,
                                      TCountingSink& sink) {
    TMissionData mission;
    mission.ErrorSink = &sink;
    result = LoadMission(mission, in, kind);
    return MissionFileBytes(mission, TMissionFileKind::Plain);
}

// Fails the run when a command of the source (the text a load read, from a file or from the
// Script page) is neither in the load's report nor in the save (CommandAccounting.h).
void CheckAccounting(const QString& source, bool fromFile, const TLoadResult& opened,
                     const QByteArray& saved) {
    const std::vector<TUnaccounted> unaccounted =
        UnaccountedCommands(source, fromFile, opened.Unread, DecodeMissionText(saved));
    if (!unaccounted.empty())
        Fail("commands of the input are neither in the open's report nor in the first save",
             UnaccountedText(unaccounted).toUtf8(), saved);
}

// The file bytes of the mission read from text, made as they are and compared with text; every
// command of the text is accounted for.
void CompareWithText(const QString& text) {
    TMissionData mission;
    TCountingSink ignored;
    mission.ErrorSink = &ignored;
    const TLoadResult opened = LoadMission(mission, text, TMissionFileKind::Text);
    const std::optional<QByteArray> bytes = MissionFileBytes(mission, TMissionFileKind::Plain);
    bool spells = false;
    const std::optional<QByteArray> compared = PlainFileBytesUnlessText(mission, text, spells);
    if (bytes.has_value() != compared.has_value())
        Fail("the bytes compared with the text are made when the file's are not, or not when they "
             "are");
    if (!bytes)
        return;
    const bool ascii = std::all_of(bytes->begin(), bytes->end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (spells != (ascii && QString::fromLatin1(*bytes) == text))
        Fail("the bytes compared with the text are said to spell it wrongly", *bytes);
    if (*compared != (spells ? QByteArray() : *bytes))
        Fail("the bytes compared with the text are not the file's", *bytes, *compared);
    CheckAccounting(text, false, opened, *bytes);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    DialogText.LoadTexts();
    errorReportStart = Rs(TRs::umissionobjects_rsanerroroccoured);
    const QByteArray noErrorReport = qgetenv("ULV_FUZZ_NO_ERROR_REPORT");
    if (!noErrorReport.isEmpty())
        errorReportFails = noErrorReport != "0";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    static const QString input = fuzz::ScratchFile(QStringLiteral("input"));
    static const QString first = fuzz::ScratchFile(QStringLiteral("first.txt"));
    const TMissionFileKind kind =
        (data[0] & 1) ? TMissionFileKind::Plain : TMissionFileKind::Encoded;
    const QByteArray file =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (!WriteAll(input, file))
        Fail("cannot write the input");

    CompareWithText(QString::fromUtf8(file));

    TCountingSink sink;
    TLoadResult opened;
    const std::optional<QByteArray> firstBytes = LoadAndSave(input, kind, opened, sink);
    if (!firstBytes)
        return 0; // nothing that can be saved (said plainly), or a reported failure
    if (!WriteAll(first, *firstBytes))
        Fail("cannot write the first save");
    CheckAccounting(ReadMissionFileText(input, kind), true, opened, *firstBytes);

    TCountingSink quiet;
    TLoadResult result;
    const std::optional<QByteArray> secondBytes =
        LoadAndSave(first, TMissionFileKind::Plain, result, quiet);
    if (!secondBytes)
        Fail("the first save cannot be saved again", *firstBytes);
    if (!result.Ok() || quiet.Count != 0)
        Fail("the first save does not read back whole", *firstBytes);
    if (*secondBytes != *firstBytes)
        Fail("the second save differs from the first", *firstBytes, *secondBytes);

    const QString saved = DecodeMissionText(*firstBytes);
    CompareWithText(saved);
    const qsizetype at =
        qsizetype((size_t(data[size - 1]) * 7919u + size) % size_t(saved.size() + 1));
    constexpr char16_t Changes[] = {u'#', u'?', u'\u00e9', u'\u03a9', u'\r'};
    const QChar change(Changes[data[size / 2] % std::size(Changes)]);
    QString edited = saved;
    switch (data[size / 3] % 3) {
    case 0:
        if (at < edited.size())
            edited[at] = change;
        break;
    case 1:
        edited.insert(at, change);
        break;
    default:
        edited.truncate(at);
    }
    CompareWithText(edited);
    return 0;
}
