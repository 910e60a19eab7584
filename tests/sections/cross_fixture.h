#pragma once
// Fresh document, section, plot and canvas state with a temporary program folder (also
// the last folder, where a cross section finds its boring files) for the cross-section
// tests, and small helpers to set up a document and look at the drawing.
#include "boringlog/LogPageState.h"
#include "base/AppPaths.h"
#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotState.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Dump.h"
#include "base/ScriptedUi.h"
#include "gis/document/GisDocument.h"
#include "sections/SectionState.h"
#include "tests/support/DrawnObjects.h"
#include "tests/support/PageTestState.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace corvalis::test {

class CrossTest : public ::testing::Test, public DrawnObjects {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        resetPageDrawingState();
        resetSectionDocuments();
        resetSectionState();
        gis::resetGisDocument();
        folder = useAsProgramFolder(dir);
        settings().LastFolder = folder;
        writeFileBytes(folder + "logo.txt", readFileBytes(std::string(CORVALIS_SOURCE_DIR) + "/resources/files/logo.txt"));
    }

    // Measuring and rendering text needs a GUI application; one lives for the program.
    static void ensureGuiApplication() { test::ensureGuiApplication("test_sections"); }

    // The fill patterns of the built program folder, when they were generated.
    void copyProgramFills() const { test::copyProgramFills(folder); }

    // One cross-section boring row: distance and the fields that the boring list
    // dialog fills from the boring file.
    static void boring(int row, const std::string& distance, const std::string& surface, const std::string& bottom,
                       const std::vector<std::string>& layers, const std::string& name = "")
    {
        SectionDocuments& d = sectiondocs();
        auto& r = d.CrossBorTable[static_cast<size_t>(row)];
        r[CrossField::Distance] = distance;
        r[CrossField::LabelKind] = "B";
        r[CrossField::BoringName] = name.empty() ? "B-" + IntText(row) : name;
        r[CrossField::SurfaceElevation] = surface;
        r[CrossField::StickUp] = "0";
        r[CrossField::BoreholeBottom] = bottom;
        d.CrossLayerCounts[static_cast<size_t>(row)] = static_cast<int16_t>(layers.size());
        for (size_t k = 0; k < layers.size(); ++k)
            d.CrossLayerTable[static_cast<size_t>(row)][k + 1] = layers[k];
        d.CrossBorCount = static_cast<int16_t>(std::max<int>(d.CrossBorCount, row));
    }
    // Scales: distance start, end, increment; elevation top, bottom, increment.
    static void scales(const std::string& start, const std::string& end, const std::string& inc,
                       const std::string& top, const std::string& bottom, const std::string& vinc)
    {
        auto& s = sectiondocs().CrossScales;
        s[1] = start;
        s[2] = end;
        s[3] = inc;
        s[5] = top;
        s[6] = bottom;
        s[7] = vinc;
    }

    static std::vector<const canvas::Object*> ofType(canvas::ObjectType type,
                                                      const std::vector<const canvas::Object*>& among = {})
    {
        std::vector<const canvas::Object*> out;
        if (among.empty()) {
            for (const auto& o : all())
                if (o.type == type)
                    out.push_back(&o);
        } else {
            for (const auto* o : among)
                if (o->type == type)
                    out.push_back(o);
        }
        return out;
    }
    // Objects carrying the node-marker tag.
    static std::vector<const canvas::Object*> nodeMarkers()
    {
        std::vector<const canvas::Object*> out;
        for (const auto& o : all())
            if (!o.attribute("nodeselected").empty())
                out.push_back(&o);
        return out;
    }
    // Pattern-filled polygons without a group name: the layer fills.
    static std::vector<const canvas::Object*> fills()
    {
        std::vector<const canvas::Object*> out;
        for (const auto& o : all())
            if (o.type == canvas::ObjectType::Polygon && o.attribute("groupname").empty() &&
                !o.attribute("Fill").empty())
                out.push_back(&o);
        return out;
    }
    // Canvas units of a paper point (inches from the lower-left corner) on a page of
    // the given height.
    static float ux(double x) { return static_cast<float>((x - 0.25) * 600); }
    static float uy(double y, double paperHeight = 8.5) { return static_cast<float>((paperHeight - 0.25 - y) * 600); }

    QTemporaryDir dir;
    std::string folder;
    ui::ScopedScriptedUi ui;
};

} // namespace corvalis::test
