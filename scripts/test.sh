#!/usr/bin/env bash
# Builds the editor and its tests (Debug, sanitizers, warnings as errors) and runs them.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

bash scripts/install-deps.sh

build="${ULV_TEST_BUILD_DIR:-build/test}"
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug \
  -DULV_SANITIZE=ON \
  -DULV_WERROR=ON \
  -DULV_BUILD_TESTS=ON \
  -DULV_BUILD_BENCH=ON
cmake --build "$build" --parallel "$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
# Qt's own libraries are not built with the sanitizers; their few start-up
# allocations that live until exit are not ours to report.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/scripts/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)"
