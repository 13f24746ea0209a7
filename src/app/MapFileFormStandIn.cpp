// Stand-in for the map-file form, which belongs to the document commands: until it exists, an
// edit of a "!SET_MAP" line ends as if the form had been cancelled, and the line stays.

#include "MainWindow.h"

namespace ulv {

std::optional<QString> TfrmUlvEd::RunMapFileForm(const QString& preset) {
    Q_UNUSED(preset);
    return std::nullopt;
}

} // namespace ulv
