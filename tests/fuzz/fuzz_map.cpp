// Fuzz target of the game map reader: any bytes give a status and, for a usable map, exactly
// width x height tiles of sizes within the header's limits.

#include "map/MapFile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ulv;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const TMapFileContents map = ParseMapBytes(bytes);
    if (map.Usable()) {
        if (map.Width < 1 || map.Width > 220 || map.Height < 1 || map.Height > 220 ||
            map.Tiles.size() != std::size_t(map.Width) * std::size_t(map.Height))
            std::abort();
    } else if (!map.Tiles.empty()) {
        std::abort();
    }
    return 0;
}
