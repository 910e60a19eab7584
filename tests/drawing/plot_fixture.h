#pragma once
// Fresh plot state, canvases, settings and a scripted UI for the plot-command tests.
#include "base/AppPaths.h"
#include "document/DocumentState.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/CommandFile.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotState.h"
#include "drawing/Positioning.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Dump.h"
#include "base/ScriptedUi.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace corvalis::test {

class PlotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        resetPlotState();
        resetCanvases();
        resetFillState();
        resetSettings();
        resetDocumentState();
        folder = dir.path().toStdString() + "/";
        oldProgramFolder = appPaths().programFolder();
        appPaths().setProgramFolder(folder);
        settings().FillFolder = folder + "fills/";
        NewDrawing();
    }
    void TearDown() override
    {
        if (plotstate().DxfFile)
            closeCommandFile();
        appPaths().setProgramFolder(oldProgramFolder);
    }

    // The object lines of the main canvas's dump.
    static std::vector<std::string> objects()
    {
        std::vector<std::string> out;
        std::istringstream in(canvas::dumpObjects(mainCanvas()));
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }
    static const canvas::Object& object(int index) { return mainCanvas().objects().at(static_cast<size_t>(index)); }
    static int count() { return mainCanvas().count(); }

    // Puts the current point at a canvas point with both divisors 1.
    static void at(float x, float y)
    {
        SH(1);
        SV(1);
        ZXY(x, y);
    }

    // A small bitmap file (a 2 x 2 white BMP).
    void writeBitmap(const std::string& path)
    {
        static const unsigned char bmp[] = {
            'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,
            0, 0, 0, 0, 16, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
            255, 255, 255, 255, 255, 255, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0};
        writeFileBytes(path, std::string(reinterpret_cast<const char*>(bmp), sizeof bmp));
    }

    // Captures the commands run by fn into a command file and returns its bytes.
    std::string capture(const std::function<void()>& fn)
    {
        const std::string path = folder + "tempdxf.txt";
        EXPECT_TRUE(openCommandFile(path));
        fn();
        EXPECT_TRUE(closeCommandFile());
        return readFileBytes(path);
    }

    QTemporaryDir dir;
    std::string folder;
    std::string oldProgramFolder;
    ui::ScopedScriptedUi ui;
};

} // namespace corvalis::test
