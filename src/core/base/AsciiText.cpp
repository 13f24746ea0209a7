#include "base/AsciiText.h"

namespace ulv {

QString AsciiUpper(QStringView text) {
    QString result(text.size(), Qt::Uninitialized);
    QChar* out = result.data();
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = QChar(AsciiUpperChar(text[i].unicode()));
    return result;
}

bool AsciiStartsWithCI(QStringView text, QStringView prefix) {
    if (text.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        if (AsciiUpperChar(text[i].unicode()) != AsciiUpperChar(prefix[i].unicode()))
            return false;
    }
    return true;
}

} // namespace ulv
