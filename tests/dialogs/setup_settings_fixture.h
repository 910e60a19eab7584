/*
 * Builds a fresh program folder for each dialog test and puts every piece of global program state
 * back to its reset form, so tests share nothing but the files SetUp copies in. SetUp must run
 * before openSample, which reads the copied sample boring into the document, draws it and plants a
 * named marker; pageRedrawn then tells whether a later step rebuilt the page. The other helpers
 * fill the colour table, read files from the folder and drive dialog widgets by object name, while
 * ui_ gathers the messages the code under test shows.
 */
#pragma once
// The settings, colour and new-drawing dialogs in a temporary program folder with the
// user interface scripted; the shipped sample boring can be drawn as page 1.
#include "boringlog/LogPage.h"
#include "boringlog/LogPageState.h"
#include "canvasedit/EditingState.h"
#include "document/AppPaths.h"
#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "document/MemoLines.h"
#include "document/Settings.h"
#include "document/TextHelpers.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotState.h"
#include "platform/canvas/Drawing.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/ui/ScriptedUi.h"
#include "setup/ColorChooser.h"
#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace corvalis::test {

class SetupSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // The trailing slash matters: every path below is this folder text with a file name
        // appended.
        program_ = dir_.path().toStdString() + "/program/";
        std::filesystem::create_directories(program_);
        // The sample boring and the colour file are copied, not linked, so a dialog that writes
        // them leaves the source tree untouched.
        for (const char* name : {"_bor1.bor", "defcolor.col"})
            std::filesystem::copy(std::string(CORVALIS_SOURCE_DIR) + "/resources/files/" + name, program_ + name);
        appPaths().setProgramFolder(program_);
        // Each reset clears state that lives for the whole process; without them one test's
        // document, settings or canvas would carry into the next.
        resetDocumentState();
        resetSettings();
        resetPlotState();
        resetFillState();
        resetCanvases();
        resetLogPage();
        resetSharedText();
        resetEditingState();
        setup::resetColorChoice();
        ClearBoringArrays();
        settings().DefaultFont = "Arial";
        settings().FillFolder = program_ + "fills/";
        std::filesystem::create_directories(program_ + "fills/");
        // The memo measurer set here and the program folder both outlast the fixture, so TearDown
        // clears the measurer and returns the folder to "./".
        setMemoMeasurer(std::make_shared<FixedWidthMeasurer>(100));
    }

    void TearDown() override
    {
        setMemoMeasurer(nullptr);
        resetEditingState();
        appPaths().setProgramFolder("./");
    }

    // The sample boring drawn as page 1, with a marker object that a rebuild removes.
    void openSample()
    {
        settings().DataFileKind = 1;
        docstate().DataFilePath = program_ + "_bor1.bor";
        ClearBoringArrays();
        ASSERT_TRUE(OpenBoringFile2());
        tborstart();
        // Zeroing the changed flag and the message list after loading leaves only what the test
        // itself causes to be seen.
        docstate().FileChanged = 0;
        ui_->messages.clear();
        canvas::Drawing& d = mainCanvas();
        d.addObject(canvas::ObjectType::Rectangle, 1, 1, 2, 2);
        d.setAttribute("objname", "testmarker");
    }
    // findObject giving 0 means no object named testmarker remains, which follows when the page
    // was drawn afresh after openSample.
    bool pageRedrawn() { return mainCanvas().findObject("objname", "testmarker") == 0; }

    // The colour table from (name, RGB text) pairs.
    void setColors(const std::vector<std::pair<std::string, std::string>>& colors)
    {
        // ColorTable rows start at 1, column 1 holding the name and column 2 the RGB text, so a
        // list of two pairs fills rows 1 and 2 and sets ColorCount to 2. Rows past the list keep
        // whatever they held.
        Settings& s = settings();
        s.ColorCount = static_cast<int>(colors.size());
        for (size_t i = 0; i < colors.size(); ++i) {
            s.ColorTable[i + 1][1] = colors[i].first;
            s.ColorTable[i + 1][2] = colors[i].second;
        }
    }

    std::string file(const std::string& name) const { return program_ + name; }
    std::string read(const std::string& name) const { return readFileBytes(file(name)); }

    template <typename T>
    static T* child(QWidget& dialog, const QString& name)
    {
        T* w = dialog.findChild<T*>(name);
        // A missing widget fails the test with its object name in the failure text.
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static void click(QWidget& dialog, const char* name)
    {
        child<QAbstractButton>(dialog, QString::fromLatin1(name))->click();
    }

    ui::ScopedScriptedUi ui_;
    QTemporaryDir dir_;
    std::string program_;
};

} // namespace corvalis::test
