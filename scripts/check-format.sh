#!/usr/bin/env bash
# Checks that the project's C++ files (*.cpp and *.h under src, tests, bench and tools) match the
# repository's .clang-format. The string tables (*.inc) are laid out by hand and stay out.
#
# Usage: check-format.sh [CLANG_FORMAT]
# Prints each place that differs and exits 1 when there is any; `clang-format -i FILE` fixes it.
# The formatting is that of clang-format 14, the version scripts/install-deps.sh installs; a
# newer one may lay out a few lines differently.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

formatter="${1:-}"
if [ -z "$formatter" ]; then
  formatter="$(command -v clang-format-14 || command -v clang-format || true)"
fi
if [ -z "$formatter" ] || ! command -v "$formatter" >/dev/null; then
  echo "check-format.sh: clang-format not found: run scripts/install-deps.sh" >&2
  exit 2
fi

folders=()
for folder in src tests bench tools; do
  if [ -d "$folder" ]; then
    folders+=("$folder")
  fi
done

mapfile -d '' files < <(find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
                          sort -z)
if [ ${#files[@]} -eq 0 ]; then
  echo "check-format.sh: no files to check" >&2
  exit 2
fi

if ! "$formatter" --dry-run --Werror "${files[@]}"; then
  echo "format check: files differ from .clang-format (fix with: $formatter -i FILE)"
  exit 1
fi
echo "format check: ok (${#files[@]} files)"
