/*
 * Gives each custom-header dialog test a fresh setting. SetUp copies the sample boring and the
 * colour file into a temporary program folder, points the program there and resets the shared
 * document, drawing, page, text and dialog states; TearDown undoes the measurer, the lithology
 * state and the folder. openSample then loads the sample, swaps its header for the test's own
 * design and draws page 1, adding a marker that tells a full rebuild from a redraw in place. The
 * canvas helpers walk objects and their children to find custom-header ids and texts. The widget
 * helpers find dialog children by object name and click buttons or grid cells.
 */
#pragma once
// The custom-header dialogs over the shipped sample boring drawn as page 1 in a
// temporary program folder, with a scripted user interface and helpers that tell
// whether the page was rebuilt or only the custom header drawn again.
#include "boringlog/LogPage.h"
#include "boringlog/LogPageState.h"
#include "dataentry/CustomHeaderLayoutDialog.h"
#include "dataentry/DialogSupport.h"
#include "dataentry/LithDescDialog.h"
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
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace corvalis::test {

class CustomHeaderDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stops the test at once if the temporary folder could not be made, since every copied
        // file goes there.
        ASSERT_TRUE(dir_.isValid());
        program_ = dir_.path().toStdString() + "/program/";
        std::filesystem::create_directories(program_);
        // Copies are opened, so the tests change these and not the shipped files.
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
        ClearBoringArrays();
        dataentry::resetHeaderDesignState();
        dataentry::resetLithDescState();
        settings().DefaultFont = "Arial";
        // Text is measured by a fixed-width measurer rather than the installed fonts; TearDown
        // removes it again.
        setMemoMeasurer(std::make_shared<FixedWidthMeasurer>(100));
    }

    void TearDown() override
    {
        setMemoMeasurer(nullptr);
        dataentry::resetLithDescState();
        // The program folder goes back to "./" before the temporary folder is deleted with the
        // fixture.
        appPaths().setProgramFolder("./");
    }

    // The sample boring with no custom header of its own but the one the test sets up
    // in `design`, drawn as page 1; the document unchanged.
    void openSample(const std::function<void(BoringTables&)>& design = {})
    {
        docstate().DataFilePath = program_ + "_bor1.bor";
        ClearBoringArrays();
        // An ASSERT inside this void helper returns only from the helper: the test goes on but is
        // already marked failed.
        ASSERT_TRUE(OpenBoringFile2());
        BoringTables& b = bor();
        // The sample's own header lines, texts and bitmaps are emptied so only `design` places
        // anything, in two header rows of height "1.5".
        b.HeaderLineCount = b.HeaderConstTextCount = b.HeaderVarTextCount = b.HeaderBitmapCount = 0;
        b.HeaderHeights[1] = "1.5";
        b.HeaderHeights[2] = "1.5";
        if (design)
            design(b);
        docstate().CurrentPage = 1;
        // Page 1 is drawn before FileChanged and the messages are cleared, so tests see only what
        // the dialogs cause.
        tborstart();
        docstate().FileChanged = 0;
        ui_->messages.clear();
        addMarker();
    }

    // An object that a page rebuild removes and a redraw in place keeps.
    static void addMarker()
    {
        canvas::Drawing& d = mainCanvas();
        d.addObject(canvas::ObjectType::Rectangle, 1, 1, 2, 2);
        d.setAttribute("objname", "testmarker");
    }
    // findObject returns 0 when no object carries the name, so false means the page was rebuilt.
    static bool markerKept() { return mainCanvas().findObject("objname", "testmarker") != 0; }

    static void visit(const std::function<void(const canvas::Object&)>& f)
    {
        // Held in a std::function so the lambda can call itself for each object's children,
        // reaching objects inside groups.
        std::function<void(const canvas::Object&)> walk = [&](const canvas::Object& o) {
            f(o);
            for (const canvas::Object& c : o.children)
                walk(c);
        };
        for (const canvas::Object& o : mainCanvas().objects())
            walk(o);
    }
    static std::set<int> headerIds()
    {
        std::set<int> ids;
        visit([&](const canvas::Object& o) {
            if (o.attribute("objname") == "customheader")
                ids.insert(o.id);
        });
        return ids;
    }
    // Custom-header texts, as often as they were drawn.
    static std::vector<std::string> headerTexts()
    {
        std::vector<std::string> texts;
        visit([&](const canvas::Object& o) {
            if (o.attribute("objname") == "customheader" && o.type == canvas::ObjectType::Text)
                texts.push_back(o.text);
        });
        return texts;
    }
    // Counting matters: a header text drawn twice shows up as 2.
    static int timesDrawn(const std::string& text)
    {
        int n = 0;
        for (const std::string& t : headerTexts())
            n += t == text ? 1 : 0;
        return n;
    }

    template <typename T>
    static T* child(QWidget& dialog, const QString& name)
    {
        // A missing child records a test failure but still returns null, so callers check it as
        // click does.
        T* w = dialog.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static void click(QWidget& dialog, const char* name)
    {
        if (auto* b = child<QAbstractButton>(dialog, QString::fromLatin1(name)))
            b->click();
    }
    static void click(QWidget* dialog, const char* name) { click(*dialog, name); }
    // A mouse click on a cell of a shown grid.
    static void clickCell(grid::SpreadGrid* g, int column, int row)
    {
        QTableWidget* t = g->table();
        // Grid cells are 1-based and the model index is 0-based.
        const QModelIndex index = t->model()->index(row - 1, column - 1);
        // Scrolled into view first so the cell's rectangle lies inside the viewport, where the
        // click lands.
        t->scrollTo(index);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(index).center());
    }

    // Declared first, so the scripted UI is built before the temporary folder and destroyed after
    // it.
    ui::ScopedScriptedUi ui_;
    // Removes the folder and the copied files when the fixture is destroyed.
    QTemporaryDir dir_;
    std::string program_;
};

} // namespace corvalis::test
