#pragma once
// The cross-section set-up dialogs over the shipped sample cross section: its .cro and
// four boring files copied into a temporary program folder (also the last folder),
// opened and drawn, with the user interface scripted.
#include "boringlog/LogPageState.h"
#include "canvasedit/EditingState.h"
#include "dataentry/DialogSupport.h"
#include "base/AppPaths.h"
#include "document/BoringTables.h"
#include "document/CrossFile.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotState.h"
#include "gis/document/GisDocument.h"
#include "platform/canvas/Drawing.h"
#include "platform/grid/SpreadGrid.h"
#include "base/ScriptedUi.h"
#include "sections/CrossSection.h"
#include "sections/SectionState.h"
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

class SectionSetupTest : public ::testing::Test, public DialogControls {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        folder_ = dir_.path().toStdString() + "/";
        copyProgramFills(folder_);
        copyResourceFiles(folder_, {"_cross1.cro", "_crossb1.bor", "_crossb2.bor", "_crossb3.bor", "_crossb4.bor", "logo.txt"});
        appPaths().setProgramFolder(folder_);
        resetPageDrawingState();
        resetSectionDocuments();
        resetSectionState();
        resetEditingState();
        setup::resetColorChoice();
        gis::resetGisDocument();
        settings().FillFolder = folder_ + "fills/";
        settings().LastFolder = folder_;
        settings().DefaultFont = "Arial";
    }

    void TearDown() override { appPaths().setProgramFolder("./"); }

    // The sample cross section, opened and drawn; the document unchanged.
    void openSample()
    {
        docstate().DataFilePath = folder_ + "_cross1.cro";
        ASSERT_TRUE(OpenCrossFile());
        settings().DataFileKind = 2;
        tsectstart();
        docstate().FileChanged = 0;
        ui_->messages.clear();
    }

    // An object that a whole drawing removes and a redraw in place keeps.
    static void addMarker() { addTestMarker(); }
    static bool markerKept() { return testMarkerKept(); }

    // Texts of the objects with an object name (groups searched too); any name when
    // the name is empty.
    static std::vector<std::string> textsNamed(const std::string& name)
    {
        std::vector<std::string> texts;
        forEachDrawnObject([&](const canvas::Object& o) {
            if ((name.empty() || o.attribute("objname") == name) && o.type == canvas::ObjectType::Text)
                texts.push_back(o.text);
        });
        return texts;
    }
    static bool drawn(const std::string& text, const std::string& name = "")
    {
        const std::vector<std::string> t = textsNamed(name);
        return std::find(t.begin(), t.end(), text) != t.end();
    }

    static void type(QWidget& dialog, const char* name, const QString& text)
    {
        child<QLineEdit>(dialog, QString::fromLatin1(name))->setText(text);
    }

    ui::ScopedScriptedUi ui_;
    QTemporaryDir dir_;
    std::string folder_;
};

} // namespace corvalis::test
