// Fuzz target of the settings reader with a save-reload oracle. Any bytes as a settings file:
// - the INI layer's text, written and read back, gives the same bytes from its second write on;
// - the settings read from it and saved, read and saved again, give the same file from the
//   second save on.
// A third write or save is made only when the second differs from the first: when they agree,
// the third reads what the second read and can only agree too.

#include "ScratchFolder.h"

#include "settings/IniFile.h"
#include "settings/Settings.h"

#include <QByteArray>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "settings oracle: %s\n", what);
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ulv;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    // The INI layer: from its first write on, reading and writing give the same bytes.
    const QByteArray first = TIniFile::FromBytes(bytes).ToBytes();
    const QByteArray second = TIniFile::FromBytes(first).ToBytes();
    if (second != first && TIniFile::FromBytes(second).ToBytes() != second)
        Fail("the INI text is no fixed point");

    // The first read drops the blanks and one pair of quotes around each value, as the settings
    // file's reading rules say; from the first save on the file is a fixed point.
    static const QString path = fuzz::ScratchFile(QStringLiteral("ulvedit.ini"));
    if (!WriteAll(path, bytes))
        Fail("cannot write the input");
    const auto readAndSave = [] {
        TSettings settings(path);
        if (!settings.LoadConfig(true))
            Fail("cannot read the file");
        settings.SetConfigMayBeSaved(true);
        if (!settings.SaveConfig())
            Fail("a save failed");
        return ReadAll(path);
    };
    const QByteArray firstSave = readAndSave();
    const QByteArray secondSave = readAndSave();
    if (secondSave != firstSave && readAndSave() != secondSave)
        Fail("the third save differs from the second");
    return 0;
}
