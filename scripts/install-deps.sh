#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running the editor need.
# Safe to run again: packages already present are left alone, and when nothing is missing
# apt is not called at all. Runs apt as root directly, otherwise through sudo.
set -euo pipefail

packages=(
  # compiler and build tools (the sanitizer runtimes come with g++)
  build-essential g++ cmake ninja-build
  # Qt 6 Core, Gui, Widgets and Test with moc; Qt6Gui's CMake package requires OpenGL
  # headers (qt6-base-dev pulls them in; named here because CMake fails without them)
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # the script editor widget
  libqscintilla2-qt6-dev
  # benchmarks
  libbenchmark-dev
  # msgfmt compiles the translation catalogs
  gettext
  # the toolkit's own translations (standard buttons, file dialogs) for the chosen language
  qt6-translations-l10n
  # a virtual display for running the editor on a machine without one (xvfb-run needs xauth)
  xvfb xauth
  # the desktop's opener (xdg-open), which shows the manual in the web browser (F1)
  xdg-utils
  # formatting the code
  clang-format
  # the fuzz targets of the file readers: clang with its libFuzzer and sanitizer runtimes
  clang libclang-rt-14-dev
)

installed() {
  local status
  status="$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null || true)"
  [ "$status" = "install ok installed" ]
}

missing=()
for p in "${packages[@]}"; do
  if ! installed "$p"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "These packages are missing and sudo is not available; install them as root:" >&2
    echo "  apt-get install ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi
# sudo drops most of the environment, so the non-interactive front end goes on the command line.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
