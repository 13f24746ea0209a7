// Writes the hint panel's pictures into a folder as <number>.xpm, the files the hint panel reads
// from "Jokes" beside the program. The build runs it; by hand:
//
//     ulvhintpictures build/release/src/app/Jokes

#include "art/HintPictures.h"

#include <QDir>
#include <QImageWriter>
#include <QSaveFile>

#include <cstdio>

using namespace ulv;

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    for (int number = 1; number <= HintPictureCount; ++number) {
        const QString name = folder.filePath(QString::number(number) + QStringLiteral(".xpm"));
        // Opaque pictures: no colour of the file needs to stand for "transparent".
        const QImage picture = HintPicture(number).convertToFormat(QImage::Format_RGB32);
        QSaveFile file(name);
        QImageWriter writer(&file, "xpm");
        if (!file.open(QIODevice::WriteOnly) || !writer.write(picture) || !file.commit()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}
