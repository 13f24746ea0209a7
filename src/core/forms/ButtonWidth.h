#pragma once

// The width of the main window's file and palette buttons, which follows the caption and not
// the font: 55 pixels plus 5 for every character of the caption (leading blanks and the
// accelerator "&" included), plus 40 for the button "btnAllFighting" and 10 for
// "btnDisplayMessage".

#include <QString>
#include <QStringView>

namespace ulv {

int AutoSizeButtonWidth(QStringView buttonName, const QString& caption);

} // namespace ulv
