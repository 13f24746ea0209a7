// Fuzz target of the translation catalog reader (GNU .mo): any bytes are read or refused without
// a crash, and looking texts up in what it read
// ends without a crash.

#include "i18n/Catalog.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ulv;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<TCatalog> catalog = TCatalog::FromBytes(bytes);
    if (!catalog)
        return 0;
    // Every lookup ends without a crash; the empty key is the header, never a translation.
    const QString probes[] = {QStringLiteral("File"), QStringLiteral("Save"), QString()};
    for (const QString& probe : probes)
        (void)catalog->Lookup(probe);
    if (catalog->Size() < 0)
        std::abort();
    return 0;
}
