/*
 * Computes a button's width from caption length and name: ten characters give 105, or 145 for
 * btnAllFighting.
 */
#include "forms/ButtonWidth.h"

namespace ulv {

int AutoSizeButtonWidth(QStringView buttonName, const QString& caption) {
    int width = 55 + 5 * int(caption.size());
    if (buttonName == u"btnAllFighting")
        width += 40;
    else if (buttonName == u"btnDisplayMessage")
        width += 10;
    return width;
}

} // namespace ulv
