#pragma once
// Fresh GIS, boring and settings state with a temporary data folder (LastFolder) for
// the GIS document, export and editor tests; boring files written by SaveBoringFile
// from a name, a surface elevation and layer rows; an in-memory pair of GIS grids
// (tests/support/MemoryGisGrids.h).
#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "gis/document/GisDocument.h"
#include "base/ScriptedUi.h"
#include "tests/support/MemoryGisGrids.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace corvalis::test {

class GisTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        resetSettings();
        resetDocumentState();
        resetBoringTables();
        gis::resetGisDocument();
        folder = dir.path().toStdString() + "/";
        settings().LastFolder = folder;
    }
    void TearDown() override { gis::resetGisDocument(); }

    // A 2002 boring file folder/file: layer rows of top depth and code, the last row
    // marking the bottom.
    void writeBoring(const std::string& file, const std::string& name, const std::string& surface,
                     const std::vector<std::pair<std::string, std::string>>& rows)
    {
        ClearBoringArrays();
        BoringTables& b = bor();
        b.BoringName = name;
        b.ScaleSettings = {"0", "20", "5", "0", "0", "", "Depth In Feet", "0", surface, "", ""};
        b.PageLayout = "P,8.5,11,1,2,0,3,4,0,0,0,0,0,0,0,";
        b.SampleCount = 1;
        b.SampleTable[1][SampleField::Top] = "2";
        for (const auto& [top, code] : rows) {
            ++b.LithLayerCount;
            b.LithLayers[b.LithLayerCount][LithField::Top] = top;
            b.LithLayers[b.LithLayerCount][LithField::Fill] = code;
            b.LithLayers[b.LithLayerCount][LithField::Description] = "described";
        }
        docstate().DataFilePath = folder + file;
        ASSERT_TRUE(SaveBoringFile());
        docstate().DataFilePath.clear();
        ClearBoringArrays();
    }
    std::string read(const std::string& name) const { return readFileBytes(folder + name); }
    void write(const std::string& name, const std::string& bytes) const { writeFileBytes(folder + name, bytes); }

    QTemporaryDir dir;
    std::string folder;
    ui::ScopedScriptedUi ui;
};

} // namespace corvalis::test
