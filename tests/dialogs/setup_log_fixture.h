/*
 * Prepares each boring-log set-up dialog test. SetUp copies the sample boring and the colour file
 * into a temporary program folder, points the program there, and resets the shared document,
 * drawing, editing and follow-on dialog states. TearDown restores the measurer, those dialog and
 * editing states and the folder. openSample loads the sample and draws page 1, then adds a marker
 * that only a full rebuild removes, so rebuilt() tells a rebuild from a redraw. objectsWith counts
 * tagged objects inside groups too, and child and click find dialog widgets by object name.
 */
#pragma once
// The boring-log set-up dialogs over the shipped sample boring, drawn as page 1 in a
// temporary program folder, with the user interface scripted.
#include "boringlog/LogPage.h"
#include "boringlog/LogPageState.h"
#include "canvasedit/EditingState.h"
#include "dataentry/DialogSupport.h"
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

#include <QAbstractButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace corvalis::test {

class SetupLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stops the test at once if the temporary folder could not be made.
        ASSERT_TRUE(dir_.isValid());
        program_ = dir_.path().toStdString() + "/program/";
        std::filesystem::create_directories(program_);
        for (const char* name : {"_bor1.bor", "defcolor.col"})
            std::filesystem::copy(std::string(CORVALIS_SOURCE_DIR) + "/resources/files/" + name, program_ + name);
        appPaths().setProgramFolder(program_);
        resetDocumentState();
        resetSettings();
        resetPlotState();
        resetFillState();
        resetCanvases();
        resetLogPage();
        resetSharedText();
        resetEditingState();
        ClearBoringArrays();
        // Reset in SetUp and again in TearDown, so no test inherits another's follow-on dialog
        // state.
        dataentry::resetFollowOnDialogs();
        settings().DefaultFont = "Arial";
        // Text is measured by a fixed-width measurer instead of the installed fonts; TearDown
        // removes it.
        setMemoMeasurer(std::make_shared<FixedWidthMeasurer>(100));
    }

    void TearDown() override
    {
        setMemoMeasurer(nullptr);
        dataentry::resetFollowOnDialogs();
        resetEditingState();
        // The folder goes back to "./" before the fixture deletes the temporary folder.
        appPaths().setProgramFolder("./");
    }

    // The shipped sample boring, opened and drawn as page 1; the document unchanged.
    void openSample()
    {
        docstate().DataFilePath = program_ + "_bor1.bor";
        ClearBoringArrays();
        // An ASSERT in this void helper returns only from the helper; the test continues but is
        // already marked failed.
        ASSERT_TRUE(OpenBoringFile2());
        tborstart();
        // Cleared after drawing, so only changes made by the dialogs show.
        docstate().FileChanged = 0;
        ui_->messages.clear();
        addMarker();
    }

    // An object that a page rebuild removes.
    void addMarker()
    {
        canvas::Drawing& d = mainCanvas();
        d.addObject(canvas::ObjectType::Rectangle, 1, 1, 2, 2);
        d.setAttribute("objname", "testmarker");
    }
    // True once the marker is gone; findObject returns 0 when no object carries the name.
    bool rebuilt() { return mainCanvas().findObject("objname", "testmarker") == 0; }

    // Objects (groups searched too) whose attribute has the value.
    int objectsWith(const std::string& attribute, const std::string& value)
    {
        int n = 0;
        // Recurses into each object's children so objects inside groups are counted too.
        std::function<void(const canvas::Object&)> visit = [&](const canvas::Object& o) {
            if (o.attribute(attribute) == value)
                ++n;
            for (const canvas::Object& c : o.children)
                visit(c);
        };
        for (const canvas::Object& o : mainCanvas().objects())
            visit(o);
        return n;
    }

    template <typename T>
    static T* child(QWidget& dialog, const QString& name)
    {
        T* w = dialog.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static void click(QWidget& dialog, const char* name) { child<QAbstractButton>(dialog, QString::fromLatin1(name))->click(); }

    ui::ScopedScriptedUi ui_;
    QTemporaryDir dir_;
    std::string program_;
};

} // namespace corvalis::test
