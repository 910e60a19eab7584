#pragma once
// Opens the shipped sample boring (_bor1.bor) for a benchmark: a program folder in
// `dir` with the logo file and a few striped fill patterns.
#include "base/AppPaths.h"
#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "document/Settings.h"

#include <QImage>
#include <QTemporaryDir>

#include <filesystem>
#include <string>

namespace corvalis::bench {

inline const std::string Resources = std::string(CORVALIS_SOURCE_DIR) + "/resources/files/";

inline bool openSample(const QTemporaryDir& dir)
{
    const std::string folder = dir.path().toStdString() + "/";
    appPaths().setProgramFolder(folder);
    std::filesystem::create_directories(folder + "fills");
    settings().FillFolder = folder + "fills/";
    std::filesystem::copy_file(Resources + "logo.txt", folder + "logo.txt");
    QImage tile(32, 32, QImage::Format_RGB32);
    tile.fill(Qt::white);
    for (int i = 0; i < 32; i += 4)
        for (int j = 0; j < 32; ++j)
            tile.setPixel(j, i, qRgb(0, 0, 0));
    for (const char* name : {"SM", "CL", "SP", "GW", "ML", "CH", "FB"})
        tile.save(QString::fromStdString(folder + "fills/" + name + ".bmp"), "BMP");
    ClearBoringArrays();
    docstate().DataFilePath = Resources + "_bor1.bor";
    return OpenBoringFile2();
}

} // namespace corvalis::bench
