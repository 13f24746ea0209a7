// writepot: writes the translation template from the registry of translatable texts.
//
//   writepot po/ulvedit.pot
//
// Run it after adding or changing a text in src/core/i18n/strings/*.inc, then bring the
// catalogs po/ulvedit.<code>.po up to date (msgmerge does that). The catalog tests fail while
// the committed template differs from what this tool writes.

#include "PoFiles.h"

#include <QSaveFile>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: writepot OUTPUT.pot\n", stderr);
        return 2;
    }
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    const QByteArray text = ulv::test::PotText();
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        std::fprintf(stderr, "writepot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
