// The soil table: reading the soil document and its boring, the frame and headings,
// the depth scale, lithology and sample rows, and the failures each step reports.
#include "document/ReadHelpers.h"
#include "drawing/Positioning.h"
#include "platform/canvas/ImageExport.h"
#include "platform/canvas/Renderer.h"
#include "sections/SoilTable.h"
#include "tests/sections/fence_fixture.h"
#include "tests/support/RealShapedLog.h"
#include "base/Encoding.h"

#include <algorithm>
#include <iostream>
#include <cstdlib>
#include <map>
#include <set>

namespace corvalis::test {
namespace {

class SoilTableTest : public SectionTest {
protected:
    void SetUp() override
    {
        SectionTest::SetUp();
        ensureGuiApplication();
        boring.name = "S-1";
        boring.rows = {{"0", "SM"}, {"6", "CL,Lean Clay"}, {"14", "SP"}, {"20", ""}};
        boring.samples = {
            {"2", "4", "SPT", "3,4,5", "L-1", "12.5", "", "40"},
            {"8", "10", "SPT", "", "L-2", "30", "", "-3"},
        };
        boring.parameters = {{1, {"Moist.", "Content", "", "25", "", "(%)"}},
                             {3, {"Fines", "", "", "0", "x", "(%)"}}};
        ASSERT_TRUE(openFixture("soil/basic.soi"));
    }
    void writeSoilBoring() { writeBoring("S-1.bor", boring); }
    // Paper point of the sample block (B3 = B + (1.1, 0)) at a depth.
    static std::pair<int, int> sampleAt(double x, double depth, double botDepth = 20)
    {
        return {ux(0.8 + 1.1 + x), uy(6.7 - depth * 4.4 / botDepth, 8.5)};
    }
    // The filled bar boxes (polygons) whose left edge is at paper x.
    static std::vector<const canvas::Object*> barsAt(double x)
    {
        std::vector<const canvas::Object*> out;
        for (const auto& o : all())
            if (o.type == canvas::ObjectType::Polygon && std::abs(std::min(o.bounds.x1, o.bounds.x2) - ux(x)) <= 2)
                out.push_back(&o);
        return out;
    }

    TestBoring boring;
};

TEST_F(SoilTableTest, ReadsTheDocumentAndItsBoring)
{
    writeSoilBoring();
    bor().LithLayers[1][LithField::Top] = "open";
    bor().LithLayerCount = 1;
    getsoildata();
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    const SoilState& s = soilstate();
    EXPECT_EQ(s.SoilParamCount, 2);
    EXPECT_EQ(s.SoilParamNos[1], 1);
    EXPECT_EQ(s.SoilParamNos[2], 3);
    EXPECT_EQ(s.SoilStdLabel1, "Std A");
    EXPECT_EQ(s.SoilPrintGraph, 0);
    EXPECT_EQ(sectiondocs().SoilBoringName, "S-1");
    EXPECT_EQ(s.SoilDepthWord, "Depth");
    EXPECT_EQ(s.SoilDepthUnits, "Feet");
    EXPECT_FLOAT_EQ(logpage().PageBotDepth, 20);
    EXPECT_FLOAT_EQ(logpage().ScaleInterval, 5);
    EXPECT_EQ(s.SoilSampleCount, 2);
    EXPECT_FLOAT_EQ(logpage().SampleDepths[2][1], 8);
    EXPECT_FLOAT_EQ(logpage().SampleDepths[2][2], 10);
    EXPECT_EQ(logpage().SampleLabNos[2], "L-2");
    EXPECT_EQ(s.SoilParValues[1][3], "40");
    EXPECT_EQ(s.SoilLayerCount, 3);
    EXPECT_EQ(s.SoilLithRows[1][1], "6");   // bottom of layer 1
    EXPECT_EQ(s.SoilLithRows[3][1], "20");
    EXPECT_EQ(s.SoilLithRows[2][2], "CL,Lean Clay");
    EXPECT_EQ(bor().LithLayers[1][LithField::Top], "open"); // the boring tables lent nothing
    EXPECT_EQ(bor().LithLayerCount, 1);
    EXPECT_EQ(s.SoilParHeadings[1][1], "Moist.");
    EXPECT_EQ(s.SoilParHeadings[1][4], "25");
    EXPECT_EQ(s.SoilParHeadings[3][6], "(%)");
    EXPECT_EQ(bor().ClientLines[1], "S-1 Client");
}

TEST_F(SoilTableTest, ParameterLists)
{
    struct Case {
        const char* list;
        std::vector<int> numbers;
    };
    const Case cases[] = {
        {"", {0}},
        {"2, 4 ,x", {2, 4, 0}},
        {"2.5,3.5", {2, 4}},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
    };
    for (const Case& c : cases) {
        sectiondocs().SoilInfo[2] = c.list;
        getsoildata();
        const SoilState& s = soilstate();
        ASSERT_EQ(s.SoilParamCount, static_cast<int>(c.numbers.size())) << c.list;
        for (size_t k = 0; k < c.numbers.size(); ++k)
            EXPECT_EQ(s.SoilParamNos[k + 1], c.numbers[k]) << c.list;
    }

    // A seventeenth number ends the reading before the boring is read.
    writeSoilBoring();
    ui->messages.clear();
    sectiondocs().SoilInfo[2] = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,1";
    getsoildata();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "Error 9 in getsoildata.  Please contact Varnel");
    EXPECT_EQ(soilstate().SoilSampleCount, 0);
}

TEST_F(SoilTableTest, ScaleTextGivesWordAndUnits)
{
    struct Case {
        const char* text;
        const char* word;
        const char* units;
    };
    const Case cases[] = {
        {"Depth In Feet", "Depth", "Feet"},
        {"Depth", "Depth", ""},
        {"Depth   Metres", "Depth", "Metres"},
        {"Elev. (m) below grade", "Elev.", "below grade"},
    };
    for (const Case& c : cases) {
        boring.scaleText = c.text;
        writeSoilBoring();
        getsoildata();
        EXPECT_EQ(soilstate().SoilDepthWord, c.word) << c.text;
        EXPECT_EQ(soilstate().SoilDepthUnits, c.units) << c.text;
    }
}

TEST_F(SoilTableTest, UnreadableBoringsAreReportedAndShowNoRows)
{
    writeSoilBoring();
    getsoildata();
    ASSERT_EQ(soilstate().SoilSampleCount, 2);

    sectiondocs().SoilInfo[1] = "GONE";
    tloamstart();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "Boring File Not Found: " + folder + "GONE.bor");
    EXPECT_EQ(soilstate().SoilSampleCount, 0);
    EXPECT_TRUE(sectiondocs().SoilBoringName.empty());
    EXPECT_NE(textObject("Soil Test Summary"), nullptr);  // the frame still stands
    EXPECT_EQ(textObject("L-1"), nullptr);

    ui->messages.clear();
    writeFile("OLD.BOR", "5.0\r\n");
    sectiondocs().SoilInfo[1] = "OLD.BOR";
    getsoildata();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "Boring File " + folder +
                                   "OLD.BOR is not saved in 2002 Format.  Use 'File < Open' to open and save it "
                                   "before using it in a soil diagram.");
}

TEST_F(SoilTableTest, ABoringLongerThanTheTableIsToldPlainlyAndTheRestDrawn)
{
    // A boring of 102 layers (103 lithology rows, written by another program): the
    // table holds 99 layers. Its first 99 are drawn with the samples, and the message
    // is the plain one of the fence and cross section, not an error number.
    writeSoilBoring();
    std::vector<std::string> lines;
    const std::string text = readFileBytes(folder + "S-1.bor");
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find("\r\n", at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    size_t count = 0;
    while (count + 2 < lines.size() && !(lines[count] == "4" && lines[count + 1] == "0" && lines[count + 2] == "SM"))
        ++count;
    ASSERT_LT(count + 2, lines.size());
    const std::vector<std::string> row(lines.begin() + static_cast<long>(count) + 1, lines.begin() + static_cast<long>(count) + 9);
    std::vector<std::string> rows;
    for (int k = 0; k < 103; ++k) {
        std::vector<std::string> r = row;
        r[0] = IntText(k) + ".2";
        r[1] = k % 2 ? "CL" : "SM";
        rows.insert(rows.end(), r.begin(), r.end());
    }
    lines[count] = "103";
    lines.erase(lines.begin() + static_cast<long>(count) + 1, lines.begin() + static_cast<long>(count) + 1 + 4 * 8);
    lines.insert(lines.begin() + static_cast<long>(count) + 1, rows.begin(), rows.end());
    std::string written;
    for (const std::string& l : lines)
        written += l + "\r\n";
    writeFile("S-1.bor", written);

    tloamstart();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], capacityMessage(folder + "S-1.bor",
                                               "its lithology table lists 102 layers, and a soil table holds at most 99 "
                                               "layers; the layers below the 99th are left out"));
    EXPECT_EQ(soilstate().SoilLayerCount, 99);
    EXPECT_EQ(soilstate().SoilLithRows[99][1], "99.2");  // the bottom of the 99th layer
    EXPECT_EQ(soilstate().SoilSampleCount, 2);           // what follows the layers is read
    EXPECT_EQ(soilstate().SoilParHeadings[1][1], "Moist.");
    EXPECT_NE(textObject("L-2"), nullptr);
}

TEST_F(SoilTableTest, FrameHeadingsAndTitleBlock)
{
    writeSoilBoring();
    tloamstart();
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    const auto col = [](int c, double y) {
        return std::pair<int, int>{ux(0.7 + 1.95 + 0.475 * (c - 0.5)), uy(7.8 + y, 8.5)};
    };
    EXPECT_EQ(textsAt(col(1, -0.14).first, col(1, -0.14).second), std::vector<std::string>{"Moist."});
    EXPECT_EQ(textsAt(col(1, -0.58).first, col(1, -0.58).second), std::vector<std::string>{"25"});
    // Standard label 2 blank: no "Stnd. 2" row, though parameter 3 has one.
    EXPECT_TRUE(textsAt(col(2, -0.74).first, col(2, -0.74).second).empty());
    EXPECT_EQ(textsAt(col(2, -0.90).first, col(2, -0.90).second), std::vector<std::string>{"(%)"});
    EXPECT_NE(textObject("Boring S-1"), nullptr);
    EXPECT_NE(textObject("Values in percent."), nullptr);  // the pilcrow is not drawn
    EXPECT_NE(textObject("Title 4"), nullptr);
    EXPECT_EQ(countText("S-1 Client"), 1);
    EXPECT_FALSE(where("groupname", "soilinfo").empty());
    EXPECT_TRUE(plotstate().DrawGroupName.empty());
    EXPECT_EQ(plotstate().ProgressTotal, 2 + 3 + 1);
    EXPECT_EQ(plotstate().ProgressDone, 6);
    EXPECT_FLOAT_EQ(plotstate().PageWidth, 11);

    // A parameter number past the sixteen ends the frame at its column.
    ui->messages.clear();
    sectiondocs().SoilInfo[2] = "1,17";
    tloamstart();
    ASSERT_GE(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "Error 9 in drawsoilframe.  Please contact Varnel");
    EXPECT_TRUE(plotstate().DrawGroupName.empty());
}

TEST_F(SoilTableTest, DepthScaleTicksAndLabelsStandAtTheTrueDepths)
{
    struct Case {
        const char* end;
        const char* increment;
        float bottom;
        float step;                                        // the ticks' spacing
        int ticks;                                         // below the 0
        std::vector<std::pair<int, std::string>> labels;  // tick number, its label
        std::vector<int> unlabelled = {};                  // ticks too close to label them all
        const char* said = "";                             // the message of a scale drawn otherwise
    };
    // Labels stand at least 0.12 in apart: where ticks are closer, every k-th is labelled.
    const Case cases[] = {
        {"20", "5", 20, 5, 4, {{1, "5"}, {2, "10"}, {4, "20"}}},
        {"0", "3", 40, 5, 8, {{1, "5"}, {8, "40"}}},  // no end: 0 to 40 by 5
        {"10", "2.5", 10, 2.5f, 4, {{1, "2.5"}, {2, "5.0"}, {3, "7.5"}, {4, "10.0"}}},
        {"10", "0.5", 10, 0.5f, 20, {{1, "0.5"}, {2, "1.0"}, {20, "10.0"}}},
        {"10", "0.3", 10, 0.3f, 33, {{1, "0.3"}, {2, "0.6"}, {33, "9.9"}}},
        {"24", "0.6", 24, 0.6f, 40, {{2, "1.2"}, {34, "20.4"}, {40, "24.0"}}, {1, 39}},
        {"40", "0.25", 40, 0.25f, 160, {{5, "1.25"}, {160, "40.00"}}, {1, 2, 3, 4, 159}},
        {"21", "2", 21, 2, 10, {{1, "2"}, {10, "20"}}},  // the axis still ends at 21
        // An end above the start is drawn as that depth below it; an increment of 0 (or
        // a negative one) gives way to a readable step; each said plainly.
        {"-20", "5", 20, 5, 4, {{1, "5"}, {4, "20"}}, {},
         "The depth scale of the soil table runs backwards: its end, -20, comes before its start, 0. It is drawn "
         "from 0 to 20; enter the end as a depth below 0 to keep it so."},
        {"20", "0", 20, 2, 10, {{1, "2"}, {10, "20"}}, {},
         "The depth increment of the soil table is 0, which numbers no depth. The depths are numbered every 2; "
         "enter an increment above 0 to choose the step."},
        {"20", "-5", 20, 5, 4, {{1, "5"}, {4, "20"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.end) + " by " + c.increment);
        resetCanvases();
        boring.scaleEnd = c.end;
        boring.scaleIncrement = c.increment;
        writeSoilBoring();
        ui->messages.clear();
        tloamstart();
        EXPECT_FLOAT_EQ(logpage().VertScale, c.bottom / 4.4f);
        const auto told = std::count_if(ui->messages.begin(), ui->messages.end(), [&](const std::string& m) {
            return m.find("of the soil table") != std::string::npos;
        });
        if (*c.said)
            EXPECT_NE(std::find(ui->messages.begin(), ui->messages.end(), std::string(c.said)), ui->messages.end());
        else
            EXPECT_EQ(told, 0);
        auto labelAt = [&](double depth) { return textsAt(ux(0.8 + 0.07), uy(6.7 - depth * 4.4 / c.bottom, 8.5)); };
        for (const auto& [k, label] : c.labels)
            EXPECT_EQ(labelAt(c.step * k), std::vector<std::string>{label}) << k;
        for (const int k : c.unlabelled)
            EXPECT_TRUE(labelAt(c.step * k).empty()) << k;
        EXPECT_TRUE(labelAt(c.step * (c.ticks + 1)).empty());
        // One axis from the 0 to the table's bottom, 4.4 inches down, never beyond.
        EXPECT_NE(lineBetween(ux(0.8), uy(6.7, 8.5), ux(0.8), uy(2.3, 8.5)), nullptr);
        for (const auto& o : all())
            if (o.type == canvas::ObjectType::Line && std::abs(o.bounds.x1 - ux(0.8)) <= 1)
                EXPECT_LE(o.bounds.y2, uy(2.3, 8.5) + 1);
    }
}

TEST_F(SoilTableTest, SampleRowsShowValuesOrBars)
{
    writeSoilBoring();
    tloamstart();
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    // Values: sample number, lab number, parameter 1 then 3.
    EXPECT_EQ(textsAt(sampleAt(0, 3).first, sampleAt(0, 3).second), std::vector<std::string>{"1"});
    EXPECT_EQ(textsAt(sampleAt(0.5, 9).first, sampleAt(0.5, 9).second), std::vector<std::string>{"L-2"});
    EXPECT_EQ(textsAt(sampleAt(0.9875, 3).first, sampleAt(0.9875, 3).second), std::vector<std::string>{"12.5"});
    EXPECT_EQ(textsAt(sampleAt(1.4625, 9).first, sampleAt(1.4625, 9).second), std::vector<std::string>{"-3"});
    // Lithology codes centred in the code column, the text after the comma, in lines
    // that keep to the column.
    const int lineUnits = static_cast<int>(std::lround(7 * 1.15 / 72 * 600));
    EXPECT_EQ(textsAt(ux(0.8 + 0.35 + 0.375), uy(6.7 - 10 * 0.22, 8.5) - lineUnits / 2), std::vector<std::string>{"Lean"});
    EXPECT_EQ(textsAt(ux(0.8 + 0.35 + 0.375), uy(6.7 - 10 * 0.22, 8.5) + lineUnits / 2), std::vector<std::string>{"Clay"});

    resetCanvases();
    sectiondocs().SoilInfo[5] = "y";
    tloamstart();
    const double cell1 = 0.8 + 1.1 + 0.775;
    const double cell2 = cell1 + 0.475;
    // Parameter 1 against its standard 25: 12.5 is half a bar, 30 a full one.
    const auto bars1 = barsAt(cell1);
    ASSERT_EQ(bars1.size(), 2u);
    EXPECT_NEAR(std::abs(bars1[0]->bounds.x2 - bars1[0]->bounds.x1), 0.5 * 0.425 * 600, 2);
    EXPECT_NEAR(std::abs(bars1[1]->bounds.x2 - bars1[1]->bounds.x1), 0.425 * 600, 2);
    EXPECT_NEAR(std::min(bars1[0]->bounds.y1, bars1[0]->bounds.y2), uy(6.7 - 2 * 0.22, 8.5), 2);
    EXPECT_NEAR(std::max(bars1[0]->bounds.y1, bars1[0]->bounds.y2), uy(6.7 - 4 * 0.22, 8.5), 2);
    // Parameter 3's standard of 0 counts as 1: 40 fills the bar; -3 leaves it empty.
    const auto bars3 = barsAt(cell2);
    ASSERT_EQ(bars3.size(), 1u);
    EXPECT_NEAR(std::abs(bars3[0]->bounds.x2 - bars3[0]->bounds.x1), 0.425 * 600, 2);
    // The value text under the bar.
    EXPECT_EQ(textsAt(ux(cell1 + 0.2125), uy(6.7 - 4 * 0.22 - 0.05, 8.5)), std::vector<std::string>{"12.5"});
}

TEST_F(SoilTableTest, NoBoringNamedDrawsTheFrameOnly)
{
    sectiondocs().SoilInfo[1] = "";
    sectiondocs().SoilInfo[2] = "";
    tloamstart();
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    EXPECT_NE(textObject("Soil Test Summary"), nullptr);
    EXPECT_EQ(textObject("Depth"), nullptr);
    EXPECT_EQ(soilstate().SoilParamCount, 1);
    EXPECT_TRUE(mainCanvas().redrawEnabled);
}

} // namespace
} // namespace corvalis::test

namespace corvalis::test {
namespace {

// Everything of the table stays in its body and its columns: a table of fixtures, each
// checked by the texts' inked extents and the objects' positions on the page.
TEST_F(SoilTableTest, SamplesLayersAndHeadingsStayInTheirPlaces)
{
    const int bodyBottom = uy(6.7 - 4.4, 8.5);   // the end depth of the scale
    auto column = [](int c) {                    // parameter column c, paper x
        return std::make_pair(ux(1.95 + 0.7 + 0.475 * (c - 1)), ux(1.95 + 0.7 + 0.475 * c));
    };
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> rows;
        std::vector<std::vector<std::string>> samples;
        std::vector<std::pair<int, std::vector<std::string>>> parameters;
        std::string said;   // the one message
    };
    const Case cases[] = {
        {"samples below the scale end",
         {{"0", "SM"}, {"20", ""}},
         {{"2", "4", "SPT", "", "L-1", "7"}, {"18", "22", "SPT", "", "L-2", "8"}, {"28", "29.5", "SPT", "", "L-3", "9"},
          {"33", "34.5", "SPT", "", "L-4", "10"}},
         {{1, {"Moist.", "", "", "25", "", "(%)"}}},
         "Samples 3 and 4 (at 28 and 33 feet) lie below the end of the depth scale (20 feet) and are not shown in "
         "the table.  Set a deeper end depth in the boring's scale."},
        {"layers below the scale end",
         {{"0", "SM"}, {"12", "CL"}, {"25", "GW"}, {"40", ""}},
         {{"2", "4", "SPT", "", "L-1", "7"}},
         {{1, {"Moist.", "", "", "25", "", "(%)"}}},
         ""},
        {"headings wider than their columns",
         {{"0", "SM"}, {"20", ""}},
         {{"2", "4", "SPT", "", "L-1", "12.5", "31"}},
         {{1, {"Moisture %", "Content", "", "25", "", "percent of dry"}}, {2, {"N (blows/ft)", "", "", "", "", ""}}},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetCanvases();
        resetSoilState();
        ui->messages.clear();
        boring.rows = c.rows;
        boring.samples = c.samples;
        boring.parameters = c.parameters;
        sectiondocs().SoilInfo[2] = c.parameters.size() > 1 ? "1,2" : "1";
        writeSoilBoring();
        tloamstart();
        EXPECT_EQ(ui->messages, c.said.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.said});
        // Nothing of the body below its bottom: no sample text, no layer fill or line.
        for (const auto& o : all()) {
            const int x = std::min(o.bounds.x1, o.bounds.x2);
            if (x < ux(0.8) || x > ux(0.8 + 1.1 + 0.5 + 0.475 * 2) || o.attribute("groupname") != "soilinfo")
                continue;
            const QRectF ink = o.type == canvas::ObjectType::Text ? canvas::textExtent(o) : QRectF();
            const bool text = o.type == canvas::ObjectType::Text;
            const int top = text ? static_cast<int>(ink.top()) : std::min(o.bounds.y1, o.bounds.y2);
            const int bottom = text ? static_cast<int>(ink.bottom()) : std::max(o.bounds.y1, o.bounds.y2);
            if (top >= uy(2.2, 8.5))
                continue;   // the title block's own
            EXPECT_LE(bottom, bodyBottom + 40) << canvas::dumpObject(o);
        }
        // A sample below the scale end has no row (its lab number is nowhere); one that
        // reaches past the end is drawn down to it.
        for (const auto& sample : c.samples) {
            bool shown = false;
            for (const auto& o : all())
                shown |= o.type == canvas::ObjectType::Text && o.text == sample[4];
            EXPECT_EQ(shown, Val(sample[0]) < 20) << sample[4];
        }
        // Every heading text inside its column.
        for (size_t k = 0; k < c.parameters.size(); ++k) {
            const auto [left, right] = column(static_cast<int>(k) + 1);
            for (const std::string& part : c.parameters[k].second)
                for (const auto& o : all())
                    if (o.type == canvas::ObjectType::Text && !part.empty() && o.text.rfind(part.substr(0, 3), 0) == 0 &&
                        o.textAnchor().y < uy(6.9, 8.5) && o.textAnchor().y > uy(7.8, 8.5)) {
                        const QRectF ink = canvas::textExtent(o);
                        EXPECT_GE(ink.left(), left) << o.text;
                        EXPECT_LE(ink.right(), right) << o.text;
                    }
        }
        // Drawn again (a set-up dialog's OK): the samples below the scale are not said twice.
        ui->messages.clear();
        tloamstart();
        EXPECT_TRUE(ui->messages.empty());
    }
}

} // namespace
} // namespace corvalis::test

namespace corvalis::test {
namespace {

// Laboratory numbers as labs write them, carrying the hole's name (14 characters), and
// title lines of up to 100 characters: every lab number whole (on two lines where one
// does not hold it), every title line inside the title block between its rules, and
// what a title loses said once.
TEST_F(SoilTableTest, RealLabNumbersPrintWholeAndTitlesStayInTheirBlock)
{
    boring.samples.clear();
    for (int i = 1; i <= 8; ++i) {
        char lab[24];
        std::snprintf(lab, sizeof lab, "BH-%02d-2026-S%02d", i % 2 + 1, i);
        boring.samples.push_back({Trim(StrSingle(2.0f * static_cast<float>(i) - 1.5f)),
                                  Trim(StrSingle(2.0f * static_cast<float>(i) - 1.05f)), "SPT", "", lab, "20", "", "35"});
    }
    writeSoilBoring();
    SectionDocuments& d = sectiondocs();
    d.SoilInfo[6] = "Summary of Laboratory Test Results";
    d.SoilInfo[7] = "Riverside Fuel Terminal";
    d.SoilInfo[8] = "Tank Farm Expansion, Phase 2 - Geotechnical Investigation";
    const std::string hundred = "North Embankment Replacement and Culvert Headwall Works, chainage 0+145 to 0+410, "
                                "Kestrel Bay (south side)";
    ASSERT_GE(hundred.size(), 100u);
    d.SoilInfo[9] = hundred;
    d.SoilInfo[10] = "Figure 5";
    ui->messages.clear();
    tloamstart();

    // Every lab number whole: its one or two lines in the lab column read it back.
    const double labLeft = ux(0.8 + 1.1 + 0.5 - 0.23), labRight = ux(0.8 + 1.1 + 0.5 + 0.23);
    std::map<int, std::vector<std::pair<int, std::string>>> labLines; // by row, top first
    for (const auto& o : all()) {
        if (o.type != canvas::ObjectType::Text || o.attribute("groupname") != "soilinfo" ||
            std::abs(o.textAnchor().x - ux(0.8 + 1.1 + 0.5)) > 2 || o.text.empty())
            continue;
        const QRectF ink = canvas::textExtent(o);
        EXPECT_GE(ink.left(), labLeft) << o.text;
        EXPECT_LE(ink.right(), labRight) << o.text;
        labLines[static_cast<int>(o.textAnchor().y) / 60].emplace_back(o.textAnchor().y, o.text);
    }
    std::vector<std::string> labs;
    for (int i = 1; i <= 8; ++i) {
        const double middle = sampleAt(0, 2.0 * i - 1.5 + 0.225).second;
        std::vector<std::pair<int, std::string>> lines;
        for (const auto& [row, texts] : labLines)
            for (const auto& t : texts)
                if (std::abs(t.first - middle) < 0.12 * 600)
                    lines.push_back(t);
        std::sort(lines.begin(), lines.end());
        std::string whole;
        for (const auto& [y, text] : lines)
            whole += text;
        labs.push_back(whole);
    }
    for (int i = 1; i <= 8; ++i) {
        char lab[24];
        std::snprintf(lab, sizeof lab, "BH-%02d-2026-S%02d", i % 2 + 1, i);
        EXPECT_EQ(labs[static_cast<size_t>(i - 1)], lab);
    }

    // The title lines: between the logo's rule (2.4 in into the block) and the notes'.
    const double blockLeft = ux(0.7 + 2.4), blockRight = ux(0.7 + 4.9);
    int titles = 0;
    for (const auto& o : all()) {
        if (o.type != canvas::ObjectType::Text || o.textAnchor().y < uy(2.2, 8.5) || o.textAnchor().y > uy(0.9, 8.5) ||
            std::abs(o.textAnchor().x - ux(0.7 + 2.4 + 1.25)) > 2)
            continue;
        ++titles;
        const QRectF ink = canvas::textExtent(o);
        EXPECT_GE(ink.left(), blockLeft) << o.text;
        EXPECT_LE(ink.right(), blockRight) << o.text;
    }
    EXPECT_EQ(titles, 5);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_NE(ui->messages[0].find("The title 3 \"" + hundred + "\" is too long for the title block"), std::string::npos)
        << ui->messages[0];
    EXPECT_EQ(ui->messages[0].find("title 2"), std::string::npos) << ui->messages[0];
    std::string error;
    EXPECT_TRUE(canvas::exportImage(mainCanvas(), testOutputFolder() + "/soil_lab_numbers.png", 2200, 1700,
                                    canvas::ImageFormat::Png, &error))
        << error;

    // Drawn again (a set-up dialog's OK): not said twice.
    ui->messages.clear();
    tloamstart();
    EXPECT_TRUE(ui->messages.empty());
}

// 45 samples 0.5 m apart on a 31 m table: rows a line apart would run past each other,
// so they move down (at the table's bottom, up) a line apart, each joined to its depth
// by a leader, made smaller down to the legible size where 7 pt does not fit; every
// sample is printed, none over another, each lab number with its own end.
TEST_F(SoilTableTest, CrowdedSamplesMoveALineApartWithLeadersToTheirDepths)
{
    boring.scaleText = "Depth in Meters";
    boring.scaleEnd = "31";
    boring.rows = {{"0", "SM"}, {"12", "CL"}, {"30.16", ""}};
    boring.samples.clear();
    for (int i = 1; i <= 45; ++i) {
        char lab[16];
        std::snprintf(lab, sizeof lab, "24-0117-%03d", i);
        boring.samples.push_back({Trim(StrSingle(0.5f * static_cast<float>(i))),
                                  Trim(StrSingle(0.5f * static_cast<float>(i) + 0.45f)), "SPT", "", lab,
                                  std::to_string(10 + i), "", std::to_string(i)});
    }
    for (const char* graph : {"", "y"}) {
        SCOPED_TRACE(graph);
        resetCanvases();
        resetSoilState();
        ui->messages.clear();
        sectiondocs().SoilInfo[5] = graph;
        writeSoilBoring();
        tloamstart();
        // The lab numbers, a line apart, have no room for two lines: each keeps its own
        // end, and that is said once, each number named with how it prints.
        ASSERT_EQ(ui->messages.size(), 1u);
        EXPECT_EQ(ui->messages.front().rfind("The laboratory numbers of samples 1 (\"24-0117-001\", printed as \"", 0), 0u)
            << ui->messages.front();

        // The texts of the sample block: none overprints another, and no bar either.
        std::vector<std::pair<std::string, QRectF>> texts;
        std::vector<std::string> labs;
        std::vector<const canvas::Object*> numbers;
        for (const auto& o : all()) {
            const int x = std::min(o.bounds.x1, o.bounds.x2);
            if (o.type != canvas::ObjectType::Text || x < ux(0.8 + 1.0) || x > ux(0.8 + 1.1 + 0.5 + 0.475 * 2) ||
                o.attribute("groupname") != "soilinfo" || std::max(o.bounds.y1, o.bounds.y2) < uy(6.7, 8.5))
                continue;
            texts.emplace_back(o.text, canvas::textExtent(o));
            if (!o.attribute("sample").empty())
                labs.push_back(o.text);
            else if (std::abs(o.textAnchor().x - ux(0.8 + 1.1)) <= 2)
                numbers.push_back(&o);
        }
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const QRectF both = texts[i].second.intersected(texts[j].second);
                EXPECT_FALSE(both.width() > 1 && both.height() > 1)
                    << "'" << texts[i].first << "' over '" << texts[j].first << "'";
            }
        for (const auto& [text, box] : texts)
            for (const canvas::Object* bar : barsAt(0.8 + 1.1 + 0.775))
                EXPECT_FALSE(box.intersected(QRectF(QPointF(bar->bounds.x1, bar->bounds.y1),
                                                    QPointF(bar->bounds.x2, bar->bounds.y2)).normalized())
                                 .height() > 1)
                    << "'" << text << "' over a bar";
        // For a person to look at.
        const std::string png = testOutputFolder() + "/soil_crowded" + graph + ".png";
        std::string error;
        EXPECT_TRUE(canvas::exportImage(mainCanvas(), png, 2200, 1700, canvas::ImageFormat::Png, &error)) << error;
        std::cout << "[ page ] " << png << "\n";
        // Every sample, each with its own number's end, in order down the table.
        ASSERT_EQ(labs.size(), 45u);
        for (size_t k = 0; k < labs.size(); ++k) {
            char end[8];
            std::snprintf(end, sizeof end, "%02d", static_cast<int>(k + 1));
            EXPECT_EQ(labs[k].substr(labs[k].size() - 2), end) << labs[k];
        }
        // Each number moved from its depth has a leader from its depth at the code
        // column's edge to it; the table's text stays legible.
        ASSERT_EQ(numbers.size(), 45u);
        int led = 0;
        for (const canvas::Object* n : numbers) {
            const int sample = std::atoi(n->text.c_str());
            const auto [x, depthY] = sampleAt(0, 0.5 * sample + 0.225, 31);
            EXPECT_GE(-n->textHeight * 72 / 600, 6 * 0.99) << n->text;
            if (std::abs(n->textAnchor().y - depthY) <= 3)
                continue;
            bool leader = false;
            for (const auto& o : all())
                leader = leader || (o.type == canvas::ObjectType::Line &&
                                    std::abs(std::min(o.bounds.x1, o.bounds.x2) - ux(0.8 + 1.1 - 0.25)) <= 2 &&
                                    (std::abs(o.bounds.y1 - depthY) <= 2 || std::abs(o.bounds.y2 - depthY) <= 2));
            led += leader ? 1 : 0;
            EXPECT_TRUE(leader) << "sample " << sample << " stands away from its depth without a leader";
        }
        EXPECT_GT(led, 20);
    }
}

// Real-shaped borings (the real mix of pits, window samples and boreholes, a sample
// every 0.5 m) with laboratory numbers as laboratories write them ("BH-1012-7",
// "ENV24-1231-S7", "Žermanice-12", "24-0117-007"): in each boring's soil table no two
// different numbers print alike, and each number not printed whole is named.
TEST_F(SoilTableTest, RealShapedLabNumbersAreNeverPrintedAlike)
{
    const char* env = std::getenv("CORVALIS_REAL_LOGS");
    const int holes = env && std::atoi(env) > 0 ? 2 * std::atoi(env) : 20;
    int labels = 0, whole = 0, cut = 0, alike = 0, unnamed = 0;
    for (int seed = 1; seed <= holes; ++seed) {
        SCOPED_TRACE(seed);
        ClearBoringArrays();
        fillRealShapedBoring(realMixHole(seed, 10));
        const std::string name = "R-" + std::to_string(seed);
        docstate().DataFilePath = folder + name + ".bor";
        ASSERT_TRUE(SaveBoringFile());
        docstate().DataFilePath.clear();
        ClearBoringArrays();
        resetCanvases();
        resetSoilState();
        ui->messages.clear();
        sectiondocs().SoilInfo[1] = name;
        tloamstart();
        std::string message;
        for (const std::string& m : ui->messages)
            message += m + "\n";
        std::map<int, std::vector<std::pair<int, std::string>>> lines;
        for (const auto& o : all())
            if (o.type == canvas::ObjectType::Text && !o.attribute("sample").empty())
                lines[std::atoi(o.attribute("sample").c_str())].emplace_back(o.textAnchor().y, o.text);
        std::map<std::string, std::set<std::string>> typedByPrinted;
        for (auto& [sample, texts] : lines) {
            std::sort(texts.begin(), texts.end());
            std::string printed;
            for (const auto& [y, text] : texts)
                printed += text;
            typedByPrinted[printed].insert(logpage().SampleLabNos[static_cast<size_t>(sample)]);
        }
        for (const auto& [printed, typed] : typedByPrinted)
            if (typed.size() > 1) {
                alike += static_cast<int>(typed.size()) - 1;
                ADD_FAILURE() << typed.size() << " laboratory numbers print as '" << printed << "'";
            }
        for (int j = 1; j <= soilstate().SoilSampleCount; ++j) {
            const std::string& typed = logpage().SampleLabNos[static_cast<size_t>(j)];
            if (Trim(typed).empty())
                continue;
            ++labels;
            std::string printed;
            if (const auto it = lines.find(j); it != lines.end())
                for (const auto& [y, text] : it->second)
                    printed += text;
            if (printed == typed) {
                ++whole;
                continue;
            }
            ++cut;
            if (message.find("\"" + cp1252ToUtf8(typed) + "\"") == std::string::npos &&
                message.find("Sample " + std::to_string(j)) == std::string::npos &&
                message.find("Samples ") == std::string::npos) {
                ++unnamed;
                ADD_FAILURE() << "the laboratory number of sample " << j << " ('" << cp1252ToUtf8(typed)
                              << "') is printed as '" << printed << "' and not named: " << message;
            }
        }
    }
    std::cout << "[ soil ] " << holes << " real-shaped soil tables: " << labels << " laboratory numbers, " << whole
              << " whole, " << cut << " cut or left out, " << alike << " printed alike, " << unnamed
              << " cut and not named\n";
    EXPECT_EQ(alike, 0);
    EXPECT_EQ(unnamed, 0);
}

// Where the table has no room for every row even moved and at the legible size, the
// rows closer than a line to the row shown above are left out and named by number.
TEST_F(SoilTableTest, RowsBeyondTheTablesRoomAreNamed)
{
    boring.scaleText = "Depth in Meters";
    boring.scaleEnd = "31";
    boring.rows = {{"0", "SM"}, {"30.16", ""}};
    boring.samples.clear();
    for (int i = 1; i <= 80; ++i)
        boring.samples.push_back({Trim(StrSingle(0.3f * static_cast<float>(i))),
                                  Trim(StrSingle(0.3f * static_cast<float>(i) + 0.2f)), "SPT", "", "L" + std::to_string(i),
                                  "1", "", "2"});
    writeSoilBoring();
    tloamstart();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].rfind("Samples 2, ", 0), 0u) << ui->messages[0];
    EXPECT_NE(ui->messages[0].find("the table has no room for every row even moved and at 6 pt"), std::string::npos)
        << ui->messages[0];
}

// A title too long for its row is made smaller down to the legible size, then cut after
// whole words before the first column's rule, and said once.
TEST_F(SoilTableTest, ALongTitleShrinksThenIsCutBeforeTheColumnRules)
{
    boring.name = "B-1 (MW-12A) North Embankment Replacement Phase Two Lower Terrace";
    writeSoilBoring();
    for (int round = 0; round < 2; ++round) {
        ui->messages.clear();
        tloamstart();
        const canvas::Object* title = nullptr;
        // The title row's text, 0.25 in below the frame's top.
        for (const auto& o : all())
            if (o.type == canvas::ObjectType::Text && o.text.find("B-1 (MW-12A)") != std::string::npos &&
                std::abs(o.textAnchor().y - uy(7.8 - 0.25, 8.5)) <= 3)
                title = &o;
        ASSERT_NE(title, nullptr);
        EXPECT_NEAR(-title->textHeight * 72 / 600, 6, 0.1);
        EXPECT_LE(canvas::textExtent(*title).right(), ux(0.7 + 1.95));
        EXPECT_EQ(title->text.back(), '\x85');
        if (round == 0) {
            ASSERT_EQ(ui->messages.size(), 1u);
            EXPECT_NE(ui->messages[0].find("is too long for its place even at 6 pt"), std::string::npos) << ui->messages[0];
        } else {
            EXPECT_TRUE(ui->messages.empty()) << "said again: " << ui->messages[0];
        }
    }
}

} // namespace
} // namespace corvalis::test
