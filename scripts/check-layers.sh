#!/usr/bin/env bash
# Checks the floors of src/core: a file includes headers of its own folder and of folders on
# lower floors only, never upward or sideways. Floors, bottom up:
#   0  base i18n platform ports
#   1  vocabulary text settings
#   2  mission art forms
#   3  script map
#   4  editing
#   5  document
# A forward declaration of a type the core defines names that type's folder as an include would:
# it points down or stays in its folder. The core also never names Qt Widgets (an include or a
# forward declaration), and a member function is defined in the folder that declares its class.
#
# Usage: check-layers.sh [QTWIDGETS_HEADER_FOLDER]
# With the folder of Qt Widgets' headers every class it holds counts as a widget class;
# without it, the common ones do.
#
# Prints each breach as "file:line: what" and exits 1 when there is any.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here/../src/core"

floors='base=0 i18n=0 platform=0 ports=0 vocabulary=1 text=1 settings=1 mission=2 art=2 forms=2
        script=3 map=3 editing=4 document=5'

if [ $# -ge 1 ]; then
  if [ ! -d "$1" ]; then
    echo "check-layers.sh: $1 is no folder" >&2
    exit 2
  fi
  widgets="$(find "$1" -maxdepth 1 -name 'Q[A-Z]*' ! -name '*.h' -printf '%f\n' | sort | paste -sd'|')"
  if [ -z "$widgets" ]; then
    echo "check-layers.sh: no Qt Widgets headers in $1" >&2
    exit 2
  fi
else
  widgets='QWidget|QDialog|QMainWindow|QApplication|QAbstractScrollArea|QScrollArea|QLabel|QMenu'
  widgets+='|QMenuBar|QStatusBar|QMessageBox|QFileDialog|QInputDialog|QTreeView|QTreeWidget'
  widgets+='|QListView|QListWidget|QTableView|QAbstractItemView|QComboBox|QCheckBox|QRadioButton'
  widgets+='|QSpinBox|QAbstractButton|QPushButton|QToolButton|QLineEdit|QTextEdit|QPlainTextEdit'
  widgets+='|QTabWidget|QFrame|QGroupBox|QSplitter|QLayout|QBoxLayout|QGridLayout|QStyle'
fi

# Every folder of the core has a floor.
unplaced_folders() {
  local dir
  for dir in */; do
    dir="${dir%/}"
    if ! grep -qE "(^|[[:space:]])$dir=" <<<"$floors"; then
      echo "$dir: a core folder without a floor"
    fi
  done
}

# Includes go down (or stay in the folder); Qt Widgets is never named.
include_breaches() {
  grep -rnE --include='*.h' --include='*.cpp' --include='*.inc' \
       "^[[:space:]]*(#[[:space:]]*include[[:space:]]*[\"<]|class ($widgets);)" . |
    sed 's|^\./||' |
    awk -v floors="$floors" -v widgets="^($widgets)\$" '
      BEGIN {
        n = split(floors, pairs, /[[:space:]]+/)
        for (i = 1; i <= n; i++) if (split(pairs[i], kv, "=") == 2) floor[kv[1]] = kv[2]
      }
      {
        # file:line:text (the text may hold colons)
        file = $0; sub(/:.*/, "", file)
        rest = substr($0, length(file) + 2)
        line = rest; sub(/:.*/, "", line)
        text = substr(rest, length(line) + 2)
        from = file; sub(/\/.*/, "", from)
        if (!(from in floor)) next  # reported as a folder without a floor
        if (text ~ /^[[:space:]]*class /) {
          sub(/^[[:space:]]+/, "", text)
          print file ":" line ": Qt Widgets in the core: " text; next
        }
        if (match(text, /<[^>]+>/)) {
          header = substr(text, RSTART + 1, RLENGTH - 2)
          if (header ~ /^QtWidgets(\/|$)/ || header ~ widgets)
            print file ":" line ": Qt Widgets in the core: <" header ">"
          next
        }
        if (!match(text, /"[^"]+"/)) next
        target = substr(text, RSTART + 1, RLENGTH - 2)
        to = target; sub(/\/.*/, "", to)
        if (to == target) { print file ":" line ": \"" target "\" names no core folder"; next }
        if (!(to in floor)) { print file ":" line ": \"" target "\" is outside the core"; next }
        if (to != from && floor[to] >= floor[from]) {
          kind = floor[to] == floor[from] ? "sideways" : "upward"
          printf "%s:%s: %s (floor %d) includes %s (floor %d): %s\n", file, line, from,
                 floor[from], target, floor[to], kind
        }
      }'
}

# A member function is defined in the folder that declares its class. Classes declared in two
# folders (under the same name) are not checked.
definition_breaches() {
  local classes
  classes="$(grep -rnoE --include='*.h' '^(class|struct) T[A-Za-z0-9_]+[^;]*$' . |
               sed -E 's#^\./([^/]+)/.*:(class|struct) (T[A-Za-z0-9_]+).*#\3=\1#')"
  grep -rnoE --include='*.cpp' \
       '^([A-Za-z][][A-Za-z0-9_<>:,*& ]* )?T[A-Za-z0-9_]+::~?[A-Za-z0-9_]+\(' . |
    sed -E 's#^\./##; s#^([^:]+):([0-9]+):(.* )?(T[A-Za-z0-9_]+)::(~?[A-Za-z0-9_]+)\($#\1 \2 \4 \5#' |
    awk -v classes="$classes" '
      BEGIN {
        n = split(classes, list, "\n")
        for (i = 1; i <= n; i++) {
          split(list[i], kv, "=")
          seen = (kv[1] in home) ? home[kv[1]] : kv[2]
          home[kv[1]] = seen == kv[2] ? kv[2] : ""
        }
      }
      NF == 4 {
        folder = $1; sub(/\/.*/, "", folder)
        if (($3 in home) && home[$3] != "" && home[$3] != folder)
          printf "%s:%s: %s::%s is declared in %s\n", $1, $2, $3, $4, home[$3]
      }'
}

# A forward declaration ("class TX;", "struct TX;", "enum class TX;") of a type defined in another
# folder names that folder: only a lower floor may be named. Types defined in two folders (under
# the same name) are not checked.
forward_breaches() {
  local types
  types="$(grep -rnE --include='*.h' --include='*.cpp' \
             '^(class|struct|enum class|enum) T[A-Za-z0-9_]+([^A-Za-z0-9_]|$)' . |
             grep -vE ':(class|struct|enum class|enum) T[A-Za-z0-9_]+([[:space:]]*:[^;{]*)?;' |
             sed -E 's#^\./([^/]+)/[^:]*:[0-9]+:(class|struct|enum class|enum) (T[A-Za-z0-9_]+).*#\3=\1#')"
  grep -rnE --include='*.h' --include='*.cpp' --include='*.inc' \
       '^[[:space:]]*(class|struct|enum class|enum) T[A-Za-z0-9_]+([[:space:]]*:[^;]*)?;' . |
    sed -E 's#^\./##' |
    awk -v floors="$floors" -v types="$types" '
      BEGIN {
        n = split(floors, pairs, /[[:space:]]+/)
        for (i = 1; i <= n; i++) if (split(pairs[i], kv, "=") == 2) floor[kv[1]] = kv[2]
        n = split(types, list, "\n")
        for (i = 1; i <= n; i++) {
          split(list[i], kv, "=")
          seen = (kv[1] in home) ? home[kv[1]] : kv[2]
          home[kv[1]] = seen == kv[2] ? kv[2] : ""
        }
      }
      {
        file = $0; sub(/:.*/, "", file)
        rest = substr($0, length(file) + 2)
        line = rest; sub(/:.*/, "", line)
        text = substr(rest, length(line) + 2)
        sub(/^[[:space:]]+/, "", text)
        name = text
        sub(/^(enum class|class|struct|enum)[[:space:]]+/, "", name)
        sub(/[^A-Za-z0-9_].*$/, "", name)
        from = file; sub(/\/.*/, "", from)
        if (!(from in floor) || !(name in home) || home[name] == "") next
        to = home[name]
        if (!(to in floor) || to == from || floor[to] < floor[from]) next
        kind = floor[to] == floor[from] ? "sideways" : "upward"
        printf "%s:%s: %s (floor %d) declares %s of %s (floor %d): %s\n", file, line, from,
               floor[from], name, to, floor[to], kind
      }'
}

breaches="$(unplaced_folders; include_breaches; forward_breaches; definition_breaches)"

awk '
  $0 == "" { next }
  { print; bad++ }
  END {
    if (bad) {
      printf "layer check: %d breach(es)\n", bad
      exit 1
    }
    print "layer check: ok"
  }' <<<"$breaches"
