/*
 * Prepares each cuttings, formations and well dialog test by resetting the page, section,
 * well-diagram and lithology state. It also installs a fixed-width memo measurer and makes a fresh
 * temporary folder the program and fill folder, with boring-log data kind, base scale settings and
 * a page layout. A test lists report parts with part() and draws page 1 with build(). It then runs
 * a dialog through child() and click(). Ids taken with idsNamed() before and after let redrawn()
 * tell whether the named objects were drawn again. build() clears the messages and the
 * file-changed flag, so later checks see only what the dialog did.
 */
#pragma once
// A boring log built on the main canvas from a small document, for the cuttings,
// formations, well-diagram and well-construction dialogs: reset state, a temporary
// program folder, a scripted seam, and helpers that click cells and tell which canvas
// objects were drawn again.
#include "boringlog/LogPage.h"
#include "boringlog/LogPageState.h"
#include "dataentry/LithDescDialog.h"
#include "dataentry/WellDiagramDialog.h"
#include "base/AppPaths.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/MemoLines.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotState.h"
#include "platform/canvas/Drawing.h"
#include "platform/grid/SpreadGrid.h"
#include "base/ScriptedUi.h"
#include "tests/support/PageTestState.h"
#include "tests/support/qt/DialogControls.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace corvalis::test {

class WellCuttingsTest : public ::testing::Test, public DialogControls {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        resetPageDrawingState();
        resetSectionDocuments();
        dataentry::resetWellDiagramState();
        dataentry::resetLithDescState();
        // TearDown sets the measurer back to null, so the width set here does not reach other
        // tests.
        setMemoMeasurer(std::make_shared<FixedWidthMeasurer>(90));
        folder = dir.path().toStdString() + "/";
        std::filesystem::create_directories(folder + "fills");
        appPaths().setProgramFolder(folder);
        settings().FillFolder = folder + "fills/";
        settings().DataFileKind = 1;
        auto& s = bor().ScaleSettings;
        s[0] = "0";
        s[1] = "40";
        s[2] = "5";
        bor().PageLayout = "P,8.5,11,0,0,0,0,0,0,0,0,0,0,0,0,";
    }
    void TearDown() override { setMemoMeasurer(nullptr); }

    static void part(int row, const std::string& keyword, const std::string& width = "")
    {
        auto& p = bor().ReportParts[row];
        p[ReportPartField::Keyword] = keyword;
        p[ReportPartField::Width] = width;
        // The part count only grows, to the highest row given, so parts can be set in any order
        // and later calls never shrink it.
        bor().ReportPartCount = static_cast<int16_t>(std::max<int>(bor().ReportPartCount, row));
    }

    // Builds page 1 and clears what building it showed or set.
    void build()
    {
        docstate().CurrentPage = 1;
        tborstart();
        // With an unusable page there would be nothing to redraw, so the test stops here instead
        // of failing later on empty id sets.
        ASSERT_EQ(logpage().PageUnusable, 0);
        ui->messages.clear();
        docstate().FileChanged = 0;
    }

    static std::set<int> idsNamed(const std::string& objname)
    {
        std::set<int> ids;
        for (const auto& o : mainCanvas().objects())
            if (o.attribute("objname") == objname)
                ids.insert(o.id);
        return ids;
    }
    static std::vector<std::string> textsNamed(const std::string& objname)
    {
        std::vector<std::string> out;
        for (const auto& o : mainCanvas().objects())
            if (o.attribute("objname") == objname && o.type == canvas::ObjectType::Text)
                out.push_back(o.text);
        return out;
    }
    static bool hasText(const std::string& objname, const std::string& text)
    {
        const auto t = textsNamed(objname);
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    // No id of before is left, and objects of the name exist again.
    static bool redrawn(const std::set<int>& before, const std::string& objname)
    {
        const std::set<int> now = idsNamed(objname);
        // An empty result counts as not redrawn, even when before was empty too.
        if (now.empty())
            return false;
        // Any id from before that is still present means that object was kept rather than drawn
        // again.
        for (int id : before)
            if (now.count(id))
                return false;
        return true;
    }

    template <class T>
    static T* child(QWidget* dialog, const char* name)
    {
        T* w = dialog->findChild<T*>(QString::fromLatin1(name));
        // A missing child is recorded as a failure, but null is still returned; click then skips
        // the mouse click.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void click(QWidget* dialog, const char* name)
    {
        QPushButton* b = child<QPushButton>(dialog, name);
        if (b)
            QTest::mouseClick(b, Qt::LeftButton);
    }

    QTemporaryDir dir;
    std::string folder;
    ui::ScopedScriptedUi ui;
};

} // namespace corvalis::test
