// Fuzz target of the mission reader with a save-reload oracle. The input is a mission file,
// read as plain text (its first byte odd) or encoded (even; the rest of the input is the file).
// Whatever it holds, the load ends without a crash, and when it gave a mission that can be saved:
// - the first save reads back with nothing refused and no line left unread;
// - the second and the third save are the first, byte for byte.

#include "mission/Errors.h"
#include "mission/MissionData.h"
#include "script/Codec.h"
#include "script/Loader.h"
#include "script/Writer.h"
#include "vocabulary/DialogText.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace ulv;

class TCountingSink : public TErrorSink {
  public:
    void ShowError(const QString&) override { ++Count; }
    int Count = 0;
};

void Fail(const char* what, const QByteArray& first = {}, const QByteArray& second = {}) {
    std::fprintf(stderr, "mission oracle: %s\n--- first\n%s\n--- second\n%s\n", what,
                 first.constData(), second.constData());
    std::abort();
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Loads the file into a mission of its own and saves it plain to out; the save's bytes, or
// nothing when the mission cannot be saved. result gets the load's result.
bool LoadAndSave(const QString& in, TMissionFileKind kind, const QString& out, TLoadResult& result,
                 TCountingSink& sink) {
    TMissionData mission;
    mission.ErrorSink = &sink;
    result = LoadMission(mission, in, kind);
    const bool saved = SaveMission(mission, out, TMissionFileKind::Plain);
    return saved;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    DialogText.LoadTexts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    static QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("input"));
    const QString first = dir.filePath(QStringLiteral("first.txt"));
    const QString second = dir.filePath(QStringLiteral("second.txt"));
    const QString third = dir.filePath(QStringLiteral("third.txt"));
    QFile::remove(first);
    const TMissionFileKind kind =
        (data[0] & 1) ? TMissionFileKind::Plain : TMissionFileKind::Encoded;
    if (!WriteAll(input, QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1))))
        Fail("cannot write the input");

    TCountingSink sink;
    TLoadResult result;
    if (!LoadAndSave(input, kind, first, result, sink))
        return 0; // nothing that can be saved (said plainly), or a reported failure
    const QByteArray firstBytes = ReadAll(first);

    TCountingSink quiet;
    if (!LoadAndSave(first, TMissionFileKind::Plain, second, result, quiet))
        Fail("the first save cannot be saved again", firstBytes);
    if (!result.Ok() || quiet.Count != 0)
        Fail("the first save does not read back whole", firstBytes);
    const QByteArray secondBytes = ReadAll(second);
    if (secondBytes != firstBytes)
        Fail("the second save differs from the first", firstBytes, secondBytes);
    if (!LoadAndSave(second, TMissionFileKind::Plain, third, result, quiet) ||
        ReadAll(third) != firstBytes)
        Fail("the third save differs from the first", firstBytes, ReadAll(third));
    return 0;
}
