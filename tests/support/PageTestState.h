#pragma once
// Fresh state for tests that draw pages: every state struct the drawing reads reset, a
// temporary program folder whose fills folder is the fill folder, and the one
// GUI application that measuring and rendering text needs.
#include "boringlog/LogPageState.h"
#include "base/AppPaths.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotState.h"

#include "tests/support/GuiApplication.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <filesystem>
#include <string>

namespace corvalis::test {

inline void resetPageDrawingState()
{
    resetPlotState();
    resetCanvases();
    resetFillState();
    resetSettings();
    resetDocumentState();
    resetBoringTables();
    resetLogPage();
}

// The temporary folder as program folder (returned ending in '/'), its fills/ the fill
// folder, holding the pattern bitmaps the program ships (no screen copies), as an
// installed program's does: a pattern missing from it shows as missing.
inline std::string useAsProgramFolder(const QTemporaryDir& dir)
{
    const std::string folder = dir.path().toStdString() + "/";
    std::filesystem::create_directories(folder + "fills");
    const std::filesystem::path shipped = std::string(CORVALIS_PROGRAM_DIR) + "/fills";
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(shipped, ec)) {
        const std::string name = e.path().filename().string();
        if (name.size() > 7 && name.compare(name.size() - 7, 7, "_sc.bmp") == 0)
            continue;
        if (name == "Temp.bmp")
            continue;
        std::filesystem::copy_file(e.path(), folder + "fills/" + name, ec);
    }
    appPaths().setProgramFolder(folder);
    settings().FillFolder = folder + "fills/";
    return folder;
}


} // namespace corvalis::test
