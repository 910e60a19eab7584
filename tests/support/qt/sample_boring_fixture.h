#pragma once
// Base of the dialog fixtures over the shipped sample boring: a temporary program
// folder holding it and the default colours, every state the page drawing reads
// reset, the user interface scripted and a fixed-width memo measurer so line breaks
// are predictable.
#include "boringlog/LogPage.h"
#include "boringlog/LogPageState.h"
#include "base/AppPaths.h"
#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/MemoLines.h"
#include "document/Settings.h"
#include "base/TextHelpers.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotState.h"
#include "base/ScriptedUi.h"
#include "tests/support/DrawnObjects.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/qt/DialogControls.h"

#include "tests/support/OtherUser.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace corvalis::test {

class SampleBoringDialogTest : public ::testing::Test, public DialogControls {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        program_ = dir_.path().toStdString() + "/program/";
        std::filesystem::create_directories(program_);
        copyResourceFiles(program_, {"_bor1.bor", "defcolor.col"});
        appPaths().setProgramFolder(program_);
        resetDocumentState();
        resetSettings();
        resetPlotState();
        resetFillState();
        resetCanvases();
        resetLogPage();
        resetSharedText();
        ClearBoringArrays();
        settings().DefaultFont = "Arial";
        setMemoMeasurer(std::make_shared<FixedWidthMeasurer>(100));
    }

    void TearDown() override
    {
        setMemoMeasurer(nullptr);
        appPaths().setProgramFolder("./");
    }

    // The sample boring opened, changed by `prepare` when given, and drawn as page 1;
    // the document unchanged.
    void openSampleBoring(const std::function<void(BoringTables&)>& prepare = {})
    {
        docstate().DataFilePath = program_ + "_bor1.bor";
        ClearBoringArrays();
        ASSERT_TRUE(OpenBoringFile2());
        if (prepare)
            prepare(bor());
        tborstart();
        docstate().FileChanged = 0;
        ui_->messages.clear();
    }

    ui::ScopedScriptedUi ui_;
    // Where the test user reaches it, for the tests that act as that user.
    QTemporaryDir dir_{QString::fromStdString(testUserTemporaryFolder() + "/corvalis-dialog-XXXXXX")};
    std::string program_;
};

} // namespace corvalis::test
