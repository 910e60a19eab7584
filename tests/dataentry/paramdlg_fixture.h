#pragma once
// The sample-parameter, general-parameter and grain-size dialogs over the shipped
// sample boring, drawn as page 1 with the report parts a test chooses.
#include "boringlog/LogPage.h"
#include "boringlog/LogPageState.h"
#include "dataentry/DialogSupport.h"
#include "dataentry/LithDescDialog.h"
#include "base/AppPaths.h"
#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotState.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Dump.h"
#include "platform/grid/SpreadGrid.h"
#include "base/ScriptedUi.h"
#include "tests/support/PageTestState.h"
#include "tests/support/DrawnObjects.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/qt/DialogControls.h"

#include <QAction>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace corvalis::test {

class ParamDialogTest : public ::testing::Test, public DialogControls {
public:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        program_ = dir_.path().toStdString() + "/program/";
        std::filesystem::create_directories(program_);
        copyResourceFiles(program_, {"_bor1.bor", "desitem.des", "defcolor.col"});
        // The shipped fill patterns: the sample and grain-size columns fill with them.
        std::filesystem::copy(std::string(CORVALIS_PROGRAM_DIR) + "/fills", program_ + "fills",
                              std::filesystem::copy_options::recursive);
        appPaths().setProgramFolder(program_);
        resetPageDrawingState();
        dataentry::resetLithDescState();
        dataentry::resetFollowOnDialogs();
        settings().DefaultFont = "Arial";
        settings().CellEditMode = "1";
        settings().FillFolder = program_ + "fills/";
        docstate().DataFilePath = program_ + "_bor1.bor";
        ASSERT_TRUE(OpenBoringFile2());
        // No logo box: the sample's logo file is not part of the test folder.
        bor().PageLayout = "P,8.5,11,0,2,11,3,5,0,0,6,12,0,0,0,";
    }

    void TearDown() override { appPaths().setProgramFolder("./"); }

    // The report parts of the page, then the page built.
    static void parts(const std::vector<std::pair<std::string, std::string>>& keywordsAndWidths)
    {
        BoringTables& b = bor();
        for (auto& row : b.ReportParts)
            for (auto& field : row)
                field.clear();
        int n = 0;
        for (const auto& [keyword, width] : keywordsAndWidths) {
            ++n;
            b.ReportParts[n][ReportPartField::Keyword] = keyword;
            b.ReportParts[n][ReportPartField::Width] = width;
            b.ReportParts[n][ReportPartField::Heading1] = keyword;
        }
        b.ReportPartCount = static_cast<int16_t>(n);
    }
    void build()
    {
        tborstart();
        docstate().FileChanged = 0;
        ui_->messages.clear();
        ui_->progressShown = 0;
    }

    // An object that a page rebuild removes and a redraw in place keeps.
    static void addMarker() { addTestMarker(); }
    static bool markerKept() { return testMarkerKept(); }

    // The objects of a name as sorted dump lines without ids: what a redraw in place
    // must give back of a page build.
    static std::vector<std::string> shapes(const std::string& objName)
    {
        std::vector<std::string> out;
        for (const auto& o : mainCanvas().objects()) {
            if (o.attribute("objname") != objName)
                continue;
            canvas::Object c = o;
            c.id = 0;
            out.push_back(canvas::dumpObject(c));
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // Ids of the objects of a name (a redraw gives them new ids).
    static std::vector<int> ids(const std::string& objName)
    {
        std::vector<int> out;
        for (const auto& o : mainCanvas().objects())
            if (o.attribute("objname") == objName)
                out.push_back(o.id);
        return out;
    }
    // Redrawn in place: new objects of each name, and the shapes a page build draws.
    static void expectRedrawnAsBuilt(const std::map<std::string, std::vector<int>>& idsBefore)
    {
        std::map<std::string, std::vector<std::string>> redrawn;
        for (const auto& [name, before] : idsBefore) {
            const std::vector<int> now = ids(name);
            EXPECT_FALSE(now.empty()) << name;
            for (int id : before)
                EXPECT_EQ(std::count(now.begin(), now.end(), id), 0) << name << " object " << id << " kept";
            redrawn[name] = shapes(name);
        }
        const int changed = docstate().FileChanged;
        tborstart();
        docstate().FileChanged = changed;
        for (const auto& [name, before] : idsBefore)
            EXPECT_EQ(redrawn[name], shapes(name)) << name;
    }

    template <class T>
    static T* child(QWidget* dialog, const char* name)
    {
        T* w = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void click(QWidget* dialog, const char* name)
    {
        if (QPushButton* b = child<QPushButton>(dialog, name))
            b->click();
    }
    static void trigger(QWidget* dialog, const char* name)
    {
        if (QAction* a = child<QAction>(dialog, name))
            a->trigger();
    }

    ui::ScopedScriptedUi ui_;
    QTemporaryDir dir_;
    std::string program_;
};

} // namespace corvalis::test
