#!/usr/bin/env bash
# Builds the editor and its tests (Debug, sanitizers, warnings as errors) and runs them; then
# builds the fuzz targets of the file readers with clang's libFuzzer and runs each for a while.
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

# The fuzz targets (tests/fuzz): a build of their own with clang, then a short run of each from
# its seeds in tests/fixtures/fuzz (ULV_FUZZ_SECONDS each, a minute unless set). The inputs they
# find are kept in the build's corpus folder for the next run. Inputs may grow to -max_len from
# the start (-len_control=0): left to itself libFuzzer raises its length limit a few bytes at a
# time, each after a stretch of runs that find nothing new, so in a minute it stayed at the
# largest seed.
fuzz="${ULV_FUZZ_BUILD_DIR:-$here/build/fuzz}"
cmake -S "$here" -B "$fuzz" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DULV_FUZZ=ON
cmake --build "$fuzz" --parallel "$(nproc)"
seconds="${ULV_FUZZ_SECONDS:-60}"
for reader in mission map catalog settings; do
  corpus="$fuzz/corpus/$reader"
  mkdir -p "$corpus"
  echo "Fuzzing the $reader reader for ${seconds}s"
  ASAN_OPTIONS=detect_leaks=0 "$fuzz/tests/fuzz/fuzz_$reader" -max_total_time="$seconds" \
    -max_len=8192 -len_control=0 -timeout=20 -print_final_stats=1 -artifact_prefix="$fuzz/" \
    "$corpus" "$here/tests/fixtures/fuzz/$reader" 2>&1 | tail -n 12
  test "${PIPESTATUS[0]}" -eq 0
done
