#pragma once

// Bounds-checked reading of name lists, code tables and the other vocabulary
// tables by a position that came from data (a script, a mission object, a
// dialog). A position outside the table is a range-check failure:
// TUlvError(TFailureKind::InvalidInteger, ...), which the guarded operations
// report. Never index these tables with [] by such a position.

#include "base/Failure.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

namespace ulv {

[[noreturn]] void ThrowListRangeError(int32_t pos, std::size_t size);

// Works for name lists (std::array<QString, N>) and for the command and colour tables.
template <class T, std::size_t N> const T& ListAt(const std::array<T, N>& list, int32_t pos) {
    if (pos < 0 || static_cast<std::size_t>(pos) >= N)
        ThrowListRangeError(pos, N);
    return list[static_cast<std::size_t>(pos)];
}

template <std::size_t N> int32_t CodeAt(const std::array<int32_t, N>& codes, int32_t pos) {
    if (pos < 0 || static_cast<std::size_t>(pos) >= N)
        ThrowListRangeError(pos, N);
    return codes[static_cast<std::size_t>(pos)];
}

} // namespace ulv
