#pragma once
// The lithology and description-item dialogs over a temporary program folder holding
// the shipped support files, with the user interface scripted.
#include "boringlog/LogPage.h"
#include "boringlog/LogPageState.h"
#include "dataentry/LithDescDialog.h"
#include "base/AppPaths.h"
#include "document/BoringCheck.h"
#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "document/Settings.h"
#include "base/TextHelpers.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotState.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Dump.h"
#include "base/ScriptedUi.h"
#include "tests/support/DrawnObjects.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

namespace corvalis::test {

class LithDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        program_ = dir_.path().toStdString() + "/program/";
        std::filesystem::create_directories(program_);
        for (const char* name : {"_bor1.bor", "desitem.des", "defcolor.col", "logo.txt", "fills"})
            std::filesystem::copy(std::string(CORVALIS_PROGRAM_DIR) + "/" + name, program_ + name,
                                  std::filesystem::copy_options::recursive);
        appPaths().setProgramFolder(program_);
        resetDocumentState();
        resetSettings();
        resetPlotState();
        resetFillState();
        resetCanvases();
        resetLogPage();
        resetSharedText();
        ClearBoringArrays();
        dataentry::resetLithDescState();
        settings().DesItemFile = "desitem.des";
        settings().DefaultFont = "Arial";
        settings().FillFolder = program_ + "fills/";
    }

    void TearDown() override { appPaths().setProgramFolder("./"); }

    // The shipped sample boring, opened and drawn as page 1; what opening it says (the
    // boring information rows its header leaves out) is not the dialog's.
    void openSample()
    {
        docstate().DataFilePath = program_ + "_bor1.bor";
        ClearBoringArrays();
        ASSERT_TRUE(OpenBoringFile2());
        tborstart();
        ui_->messages.clear();
    }

    // The sample boring with its lithology replaced by layers of the given tops, drawn.
    void setLayers(const std::vector<std::string>& tops)
    {
        openSample();
        BoringTables& b = bor();
        for (auto& row : b.LithLayers)
            for (auto& field : row)
                field.clear();
        b.DescLineCounts.fill(0);
        int k = 0;
        for (const std::string& top : tops) {
            ++k;
            b.LithLayers[k][LithField::Top] = top;
            b.LithLayers[k][LithField::Fill] = "CL";
            b.LithLayers[k][LithField::FillLabel] = "CL";
            b.LithLayers[k][LithField::Description] = "Layer at " + top;
        }
        b.LithLayerCount = static_cast<int16_t>(k);
        con2desc();
        tborstart();
        ui_->messages.clear();
    }

    // An object that a page rebuild removes and a redraw in place keeps.
    static void addMarker() { addTestMarker(); }
    static bool markerKept() { return testMarkerKept(); }

    int objectsNamed(const std::string& name)
    {
        canvas::Drawing& d = mainCanvas();
        int n = 0;
        for (bool on = d.walkFirst(); on; on = d.walkNext())
            if (d.attribute("objname") == name)
                ++n;
        return n;
    }

    // The objects of that name as dump lines without their ids, sorted.
    std::vector<std::string> dumpNamed(const std::string& name)
    {
        canvas::Drawing& d = mainCanvas();
        std::vector<std::string> lines;
        for (bool on = d.walkFirst(); on; on = d.walkNext()) {
            if (d.attribute("objname") != name)
                continue;
            const std::string line = canvas::dumpObject(*d.current());
            lines.push_back(line.substr(line.find(' ')));
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    // Runs the dialog modally through showLithDesc; script acts on it and closes it.
    void runLithDesc(const std::function<void(dataentry::frmLithDesc&)>& script)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<dataentry::frmLithDesc*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ran = true;
            script(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        dataentry::showLithDesc(nullptr);
        EXPECT_TRUE(ran);
    }

    std::string path(const std::string& name) const { return program_ + name; }

    ui::ScopedScriptedUi ui_;
    QTemporaryDir dir_;
    std::string program_;
};

} // namespace corvalis::test
