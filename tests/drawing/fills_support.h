#pragma once
// A temporary program folder with its fill folder, fresh fill, plot and canvas state
// and a scripted user interface, for the fill-pattern tests.
#include "base/AppPaths.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotState.h"
#include "base/ScriptedUi.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace corvalis::test {

class FillFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        oldProgramFolder = appPaths().programFolder();
        root = tmp.path().toStdString() + "/";
        program = root + "program/";
        fills = program + "fills/";
        std::filesystem::create_directories(fills);
        appPaths().setProgramFolder(program);
        resetSettings();
        settings().FillFolder = fills;
        resetFillState();
        resetPlotState();
        resetCanvases();
    }
    void TearDown() override { appPaths().setProgramFolder(oldProgramFolder); }

    // A w x h bitmap in the fill folder: white with black at the given pixels.
    void pattern(const std::string& name, int w = 4, int h = 4, std::initializer_list<QPoint> black = {{0, 0}})
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::white);
        for (const QPoint& p : black)
            img.setPixel(p, qRgb(0, 0, 0));
        ASSERT_TRUE(img.save(QString::fromStdString(fills + name), "BMP"));
    }
    void solid(const std::string& name, QColor colour, int size = 4)
    {
        QImage img(size, size, QImage::Format_RGB32);
        img.fill(colour);
        ASSERT_TRUE(img.save(QString::fromStdString(fills + name), "BMP"));
    }
    bool exists(const std::string& path) const { return std::filesystem::exists(path); }
    QImage image(const std::string& path) const { return QImage(QString::fromStdString(path)); }

    QTemporaryDir tmp;
    std::string oldProgramFolder;
    std::string root, program, fills;
    ui::ScopedScriptedUi ui;
};

} // namespace corvalis::test
