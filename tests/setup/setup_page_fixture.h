/*
 * A gtest fixture that gives each page set-up test a fresh temporary program folder and cleared
 * global state. SetUp copies the fill patterns and sample files into the folder, points the
 * program folder and the fill and last-folder settings at it, and resets drawing, section, soil,
 * editing and colour-choice state. TearDown points the program folder back at "./". openSample
 * loads and draws a sample, then clears the change mark and messages. The text helpers read back
 * what a redraw produced, and ui_ answers file dialogs and records messages, help requests and
 * file requests.
 */
#pragma once
// The fence, soil-table, logo and introduction-page set-up dialogs over the shipped
// sample documents: copied with their boring files, logo.txt and the fill patterns
// into a temporary program folder (also the last folder), with the user interface
// scripted.
#include "boringlog/LogPageState.h"
#include "canvasedit/EditingState.h"
#include "dataentry/DialogSupport.h"
#include "base/AppPaths.h"
#include "document/BoringTables.h"
#include "document/CrossFile.h"
#include "document/DocumentState.h"
#include "document/FenceFile.h"
#include "document/IntroFile.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "document/SoilFile.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotState.h"
#include "platform/canvas/Drawing.h"
#include "platform/grid/SpreadGrid.h"
#include "base/ScriptedUi.h"
#include "sections/SectionState.h"
#include "sections/SoilTable.h"
#include "setup/ColorChooser.h"
#include "tests/support/PageTestState.h"
#include "tests/support/DrawnObjects.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/TestSupport.h"
#include "tests/support/qt/DialogControls.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace corvalis::test {

class PageSetupTest : public ::testing::Test, public DialogControls {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so no test runs with an empty folder_.
        ASSERT_TRUE(dir_.isValid());
        // The trailing slash lets file names be joined by plain concatenation, as folder_ +
        // "logo.txt" is throughout.
        folder_ = dir_.path().toStdString() + "/";
        copyProgramFills(folder_);
        copyResourceFiles(folder_, {"_fence1.fen", "_soil1.soi", "_intro1.int", "_bor1.bor", "_crossb1.bor",
                                    "_crossb2.bor", "_crossb3.bor", "_crossb4.bor", "logo.txt", "defcolor.col"});
        appPaths().setProgramFolder(folder_);
        resetPageDrawingState();
        resetSectionDocuments();
        resetSectionState();
        resetSoilState();
        resetEditingState();
        setup::resetColorChoice();
        settings().FillFolder = folder_ + "fills/";
        // With the last folder equal to the program folder, the map choosers open at homeFolder()
        // instead, as the browse tests expect.
        settings().LastFolder = folder_;
        settings().DefaultFont = "Arial";
    }

    // dir_ is removed with the fixture, so the program folder must not keep pointing at it.
    void TearDown() override { appPaths().setProgramFolder("./"); }

    // Opens a sample document of the kind (2 cross section, 3 fence, 4 soil, 5
    // introduction page) and draws it; the document unchanged.
    void openSample(int kind, const std::function<void()>& draw)
    {
        // Indexed by kind: only 2 to 5 name a file, and every kind other than 2, 3 or 4 is read as
        // an introduction page.
        const char* names[] = {"", "", "_cross1.cro", "_fence1.fen", "_soil1.soi", "_intro1.int"};
        docstate().DataFilePath = folder_ + names[kind];
        const bool read = kind == 2   ? OpenCrossFile()
                          : kind == 3 ? OpenFenceFile()
                          : kind == 4 ? OpenSoilFile()
                                      : OpenIntroFile();
        // In a void helper a failed ASSERT returns only from openSample, not from the calling
        // test.
        ASSERT_TRUE(read);
        // Set after reading and before drawing; the logo dialog later uses this kind to pick what
        // to redraw, and draws nothing for kind 0.
        settings().DataFileKind = kind;
        draw();
        // Cleared after drawing, so a later 1 can only come from the dialog under test.
        docstate().FileChanged = 0;
        ui_->messages.clear();
    }

    // An object that a whole drawing removes.
    static void addMarker() { addTestMarker(); }
    static bool markerKept() { return testMarkerKept(); }

    // Texts of every text object, groups searched too.
    static std::vector<std::string> texts()
    {
        std::vector<std::string> t;
        forEachDrawnObject([&](const canvas::Object& o) {
            if (o.type == canvas::ObjectType::Text)
                t.push_back(o.text);
        });
        return t;
    }
    static bool drawn(const std::string& text)
    {
        const std::vector<std::string> t = texts();
        // Matches a whole text only, so a title that only contains the wanted words does not
        // count.
        return std::find(t.begin(), t.end(), text) != t.end();
    }

    static void type(QWidget& dialog, const char* name, const QString& text)
    {
        child<QLineEdit>(dialog, QString::fromLatin1(name))->setText(text);
    }
    static QString boxText(QWidget& dialog, const char* name)
    {
        return child<QLineEdit>(dialog, QString::fromLatin1(name))->text();
    }

    // Each queued open answer serves one file request; with the queue empty the request behaves as
    // a cancelled dialog.
    ui::ScopedScriptedUi ui_;
    QTemporaryDir dir_;
    std::string folder_;
};

} // namespace corvalis::test
