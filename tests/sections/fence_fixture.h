#pragma once
// Fresh document, section, soil, plot and canvas state with a temporary program folder
// (also the last folder, where the section documents find their boring files), for the
// fence-diagram and soil-table tests. Boring files are written by SaveBoringFile from a
// few lines of table data, so each test shows the borings it draws.
#include "boringlog/LogPageState.h"
#include "base/AppPaths.h"
#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "document/FenceFile.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "document/SoilFile.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotState.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Dump.h"
#include "base/ScriptedUi.h"
#include "gis/document/GisDocument.h"
#include "sections/SectionState.h"
#include "sections/SoilTable.h"
#include "tests/support/DrawnObjects.h"
#include "tests/support/PageTestState.h"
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

// A boring of the tests: name, surface elevation, stick-up, layers (top depth and
// pattern of each lithology row, the last row marking the bottom), samples.
struct TestBoring {
    std::string name;
    std::string surface = "100";
    float stickUp = 0;
    std::vector<std::pair<std::string, std::string>> rows;  // top depth, pattern
    std::vector<std::vector<std::string>> samples;         // top, bottom, type, blows, lab no, values...
    std::string scaleText = "Depth In Feet";
    std::string scaleEnd = "20";
    std::string scaleIncrement = "5";
    // Sample parameter n: heading parts 1-3, "Stnd. 1", "Stnd. 2", units.
    std::vector<std::pair<int, std::vector<std::string>>> parameters;
};

class SectionTest : public ::testing::Test, public DrawnObjects {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        resetPageDrawingState();
        resetSectionDocuments();
        resetSectionState();
        gis::resetGisDocument();
        resetSoilState();
        folder = useAsProgramFolder(dir);
        settings().LastFolder = folder;
        writeFile("logo.txt", readFileBytes(std::string(CORVALIS_SOURCE_DIR) + "/resources/files/logo.txt"));
    }

    // Measuring and rendering text needs a GUI application; one lives for the program.
    static void ensureGuiApplication() { test::ensureGuiApplication("test_sections"); }

    // Writes the boring as folder/file in the current layout; the boring tables are
    // left empty again.
    void writeBoring(const std::string& file, const TestBoring& t)
    {
        ClearBoringArrays();
        BoringTables& b = bor();
        b.BoringName = t.name;
        b.ScaleSettings = {"0", t.scaleEnd, t.scaleIncrement, "0", "0", "", t.scaleText, "0", t.surface, "", ""};
        b.PageLayout = "P,8.5,11,1,2,0,3,4,0,0,0,0,0,0,0,";
        for (const auto& [top, fill] : t.rows) {
            ++b.LithLayerCount;
            b.LithLayers[b.LithLayerCount][LithField::Top] = top;
            b.LithLayers[b.LithLayerCount][LithField::Fill] = fill;
        }
        for (const auto& s : t.samples) {
            ++b.SampleCount;
            for (size_t f = 0; f < s.size() && f < 5; ++f)
                b.SampleTable[b.SampleCount][f + 1] = s[f];
            for (size_t f = 5; f < s.size(); ++f)
                b.SampleParValues[b.SampleCount][f - 4] = s[f];
        }
        for (const auto& [n, h] : t.parameters) {
            const int fields[6] = {5, 6, 7, 11, 12, 13};
            for (size_t k = 0; k < h.size() && k < 6; ++k)
                b.SampleParSetup[static_cast<size_t>(n)][static_cast<size_t>(fields[k])] = h[k];
        }
        if (t.stickUp != 0) {
            b.WellInnerLayerCount = 1;
            b.WellInnerLayers[1] = {"", Str(-t.stickUp), "20", "Casing", "", "", ""};
        }
        b.ClientLines = {"", t.name + " Client", "Line 2", "", "", ""};
        b.ClientStyle = 1;
        docstate().DataFilePath = folder + file;
        ASSERT_TRUE(SaveBoringFile());
        docstate().DataFilePath.clear();
        ClearBoringArrays();
    }

    // Opens a section document of the fixtures (tests/fixtures/sections/...) through
    // its reader, as the main window does.
    static bool openFixture(const std::string& relative)
    {
        docstate().DataFilePath = std::string(CORVALIS_FIXTURES) + "/sections/" + relative;
        const std::string ext = UCase(relative.substr(relative.size() - 4));
        return ext == ".SOI" ? OpenSoilFile() : OpenFenceFile();
    }

    void writeFile(const std::string& name, const std::string& bytes) const { writeFileBytes(folder + name, bytes); }

    static std::vector<std::string> texts()
    {
        std::vector<std::string> out;
        for (const auto& o : all())
            if (o.type == canvas::ObjectType::Text)
                out.push_back(o.text);
        return out;
    }
    static int countText(const std::string& text)
    {
        int n = 0;
        for (const auto& o : all())
            n += o.type == canvas::ObjectType::Text && o.text == text ? 1 : 0;
        return n;
    }
    // The point a text object was placed at (its anchor by its alignments).
    static std::pair<int, int> anchor(const canvas::Object& o)
    {
        const auto& b = o.bounds;
        const int x = o.hAlign == 0 ? b.x1 : o.hAlign == 1 ? (b.x1 + b.x2) / 2 : b.x2;
        const int y = o.vAlign == 0 ? b.y1 : o.vAlign == 1 ? (b.y1 + b.y2) / 2 : b.y2;
        return {x, y};
    }
    // The texts placed within 2 canvas units of a point.
    static std::vector<std::string> textsAt(int x, int y)
    {
        std::vector<std::string> out;
        for (const auto& o : all()) {
            if (o.type != canvas::ObjectType::Text)
                continue;
            const auto [ax, ay] = anchor(o);
            if (std::abs(ax - x) <= 2 && std::abs(ay - y) <= 2)
                out.push_back(o.text);
        }
        return out;
    }
    // A line object between two canvas points (either direction), within 2 units.
    static const canvas::Object* lineBetween(int x1, int y1, int x2, int y2)
    {
        for (const auto& o : all()) {
            if (o.type != canvas::ObjectType::Line)
                continue;
            const auto& b = o.bounds;
            const bool sameBox = std::abs(std::min(b.x1, b.x2) - std::min(x1, x2)) <= 2 &&
                                 std::abs(std::max(b.x1, b.x2) - std::max(x1, x2)) <= 2 &&
                                 std::abs(std::min(b.y1, b.y2) - std::min(y1, y2)) <= 2 &&
                                 std::abs(std::max(b.y1, b.y2) - std::max(y1, y2)) <= 2;
            if (sameBox)
                return &o;
        }
        return nullptr;
    }
    static std::vector<const canvas::Object*> nodeMarkers() { return where("nodeselected", "F"); }

    // Canvas units of a paper point (inches from the lower-left corner) on a page of
    // the given height (the drawable page begins 0.25 inch inside the paper).
    static int ux(double x) { return static_cast<int>(std::lround((x - 0.25) * 600)); }
    static int uy(double y, double paperHeight) { return static_cast<int>(std::lround((paperHeight - 0.25 - y) * 600)); }

    QTemporaryDir dir;
    std::string folder;
    ui::ScopedScriptedUi ui;
};

} // namespace corvalis::test
