// fillgen: writes the fill-pattern bitmaps into a folder (the program's fills/).
// Usage: fillgen <folder>
// Each pattern is a 1-bit BMP tile at 600 dpi, with its screen copy (<name>_sc.bmp).
#include "Tile.h"

#include <QDir>
#include <QImage>
#include <QSaveFile>
#include <cstdio>

namespace {

bool writeTile(QDir& dir, const corvalis::fills::Design& design)
{
    fillgen::Tile tile(corvalis::fills::TileSize);
    design.draw(tile);
    QImage mono = tile.image().convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    const int dotsPerMetre = 23622;  // 600 dpi
    mono.setDotsPerMeterX(dotsPerMetre);
    mono.setDotsPerMeterY(dotsPerMetre);

    QSaveFile file(dir.filePath(QString::fromStdString(design.name) + ".bmp"));
    if (!file.open(QIODevice::WriteOnly) || !mono.save(&file, "BMP") || !file.commit())
        return false;

    // The screen copy, made from the file just written as the program makes one: shipped
    // beside its pattern, so that a first start shows the palette and its page without
    // making any.
    const QString screenCopy = QString::fromStdString(design.name) + "_sc.bmp";
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(screenCopy, Qt::CaseInsensitive) == 0)
            dir.remove(entry);
    const QImage copy = corvalis::fills::screenCopyOf(QImage(file.fileName()));
    QSaveFile copyFile(dir.filePath(screenCopy));
    return !copy.isNull() && copyFile.open(QIODevice::WriteOnly) && copy.save(&copyFile, "BMP") && copyFile.commit();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fillgen <folder>\n");
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(".")) {
        std::fprintf(stderr, "fillgen: cannot create %s\n", argv[1]);
        return 1;
    }
    int written = 0;
    for (const auto& design : corvalis::fills::designs()) {
        if (!writeTile(dir, design)) {
            std::fprintf(stderr, "fillgen: cannot write %s.bmp\n", design.name.c_str());
            return 1;
        }
        ++written;
    }
    std::printf("fillgen: %d patterns written to %s\n", written, argv[1]);
    return 0;
}
