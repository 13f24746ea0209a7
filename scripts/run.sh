#!/usr/bin/env bash
# Builds the editor (Release) and starts it.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

bash scripts/install-deps.sh

build="${ULV_RUN_BUILD_DIR:-build/release}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DULV_BUILD_TESTS=OFF -DULV_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  echo "No display is available. Start the editor under a virtual display instead:" >&2
  echo "  xvfb-run -a scripts/run.sh" >&2
  exit 1
fi

cd "$build/src/app"
# A build without a settings file yet gets one naming the demo game folder as the game directory
# and English as the language (so no first-run dialog comes up), and, unless a file was named,
# opens the single-player demo on its map. An existing settings file is left alone.
args=("$@")
if [ ! -e ulvedit.ini ]; then
  printf '[Main]\nUlvDir=%s\nLanguage=en\n' "$here/examples/game" > ulvedit.ini
  if [ ${#args[@]} -eq 0 ]; then
    args=("$here/examples/missions/demo_village.dat")
  fi
fi
exec ./ulvmissionedit "${args[@]}"
