/*
 * Sets up each print test in a temporary program folder that holds a fill folder with patterns
 * made in code, each as a 150 by 150 print bitmap and a 25 by 25 screen copy. Settings, fill,
 * plot, canvas, document and canvas-edit state are reset, and the recording job is installed as
 * the print job. TearDown removes the job and restores the saved program folder. page sets the
 * paper before a new drawing; filledRect and marker put objects on the main canvas as the fill and
 * node-marker code leaves them.
 */
#pragma once
// A temporary program folder with a small fill folder, fresh document, plot, canvas
// and canvas-editing state, a scripted user interface and a recording print job.
#include "boringlog/PrintDrawArea.h"
#include "base/AppPaths.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotState.h"
#include "drawing/Positioning.h"
#include "drawing/kormain/CanvasHousekeeping.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Dump.h"
#include "platform/print/PrintJob.h"
#include "platform/print/RecordingPrintJob.h"
#include "base/ScriptedUi.h"
#include "tests/support/PageTestState.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <filesystem>
#include <string>

namespace corvalis::test {

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureGuiApplication();
        ASSERT_TRUE(dir.isValid());
        // Saved here so TearDown can put the program folder back.
        oldProgramFolder = appPaths().programFolder();
        folder = dir.path().toStdString() + "/";
        fills = folder + "fills/";
        std::filesystem::create_directories(fills);
        appPaths().setProgramFolder(folder);
        resetSettings();
        // Patterns are looked up in the temporary fills folder made above.
        settings().FillFolder = fills;
        resetFillState();
        resetPlotState();
        resetCanvases();
        resetDocumentState();
        resetCanvasEditState();
        // The document title that the job names are built from.
        docstate().DataFileTitle = "BOR1";
        // Print bitmaps 150 x 150, screen copies 25 x 25.
        pattern("GW.bmp", 150);
        pattern("GW_sc.bmp", 25);
        pattern("SP.bmp", 150);
        pattern("SP_sc.bmp", 25);
        solid("F0.bmp", 150);
        solid("F0_sc.bmp", 25);
        // Installed after the fills are written, so every print in a test goes to this job.
        print::setPrintJob(&job);
    }
    void TearDown() override
    {
        // Removed before the program folder is restored, the reverse of SetUp.
        print::setPrintJob(nullptr);
        appPaths().setProgramFolder(oldProgramFolder);
    }

    static void ensureGuiApplication() { test::ensureGuiApplication("test_boringlog"); }

    // White with a black diagonal.
    void pattern(const std::string& name, int size) const
    {
        QImage img(size, size, QImage::Format_RGB32);
        img.fill(Qt::white);
        for (int i = 0; i < size; ++i)
            img.setPixel(i, i, qRgb(0, 0, 0));
        ASSERT_TRUE(img.save(QString::fromStdString(fills + name), "BMP"));
    }
    void solid(const std::string& name, int size) const
    {
        QImage img(size, size, QImage::Format_RGB32);
        img.fill(Qt::black);
        ASSERT_TRUE(img.save(QString::fromStdString(fills + name), "BMP"));
    }

    // A new drawing of paper w x h inches.
    static void page(float w, float h)
    {
        plotstate().PageWidth = w;
        plotstate().PageHeight = h;
        NewDrawing();
    }
    // A rectangle showing the screen copy of a pattern, as the fill commands leave it.
    int filledRect(int x1, int y1, int x2, int y2, const std::string& fill, const std::string& colour)
    {
        auto& d = mainCanvas();
        const int id = d.addObject(canvas::ObjectType::Rectangle, x1, y1, x2, y2);
        canvas::Object& o = *d.current();
        // "GW.bmp" maps to "GW_sc.bmp"; a name of four characters or fewer, or one whose screen
        // copy is not in the fill folder, falls back to "F0_sc.bmp".
        std::string screen = fill.size() > 4 ? fill.substr(0, fill.size() - 4) + "_sc.bmp" : "F0_sc.bmp";
        if (!std::filesystem::exists(fills + screen))
            screen = "F0_sc.bmp";
        o.setFillPicture(canvas::Picture::fromFile(fills + screen));
        o.setAttribute("Fill", fill);
        o.setAttribute("Color", colour);
        return id;
    }
    static int marker(int x, int y, const char* state = "F")
    {
        auto& d = mainCanvas();
        // A 48 by 48 ellipse centred on (x, y): a marker at 1000, 2000 spans 976..1024 and
        // 1976..2024.
        const int id = d.addObject(canvas::ObjectType::Ellipse, x - 24, y - 24, x + 24, y + 24);
        d.current()->setFillStyle(canvas::FillFilled);
        // State "T" is filled 255 * 65536 and every other state is filled 255.
        d.current()->fillColor = std::string(state) == "T" ? 255 * 65536 : 255;
        d.setAttribute("nodeselected", state);
        return id;
    }

    QTemporaryDir dir;
    std::string oldProgramFolder, folder, fills;
    ui::ScopedScriptedUi ui;
    print::RecordingPrintJob job;
};

} // namespace corvalis::test
