// Version 5.0 boring files: conversion into the boring tables, heading files, the old page-layout files, read errors.
#include "document/BoringFile.h"
#include "document/BoringFileV5.h"
#include "document/ReadHelpers.h"
#include "base/Runtime.h"
#include "document/ConvertLayoutFile.h"

#include "settings_testenv.h"
#include "v5_file.h"

#include <functional>

using namespace corvalis;
using namespace corvalis::test;

namespace {

// Each test gets the us.hdg heading file and layout1.lay, the layout file that V5File names by
// default.
class V5Test : public SettingsEnv {
protected:
    void SetUp() override
    {
        SettingsEnv::SetUp();
        ship("us.hdg");
        // Layout1.lay's first line "1" gives the landscape prefix L,11,8.5 and its other twelve
        // lines become the slots, as PageLayout shows in ParameterDefinitionsAndFixedLabels.
        write("layout1.lay", {"1", "1", "2", "0", "3", "4", "5", "0", "0", "0", "0", "0", "6"});
    }
    // Writes the file, empties the boring tables so nothing from an earlier conversion lingers,
    // and converts through OpenKR5 with an explicit path rather than through DataFilePath.
    bool convert(const V5File& file)
    {
        write("old.bor", file.lines());
        ClearBoringArrays();
        return OpenKR5(path("old.bor"));
    }
    void headings(const std::vector<std::pair<int, std::string>>& set)
    {
        std::vector<std::string> lines(62);
        lines[0] = "5.0";
        for (const auto& [n, text] : set)
            lines[static_cast<size_t>(n)] = text;
        write("test.hdg", lines);
        settings().HeadingFile = "test.hdg";
    }
};

TEST_F(V5Test, WholeBoringConvertsAndSavesAsCurrentLayout)
{
    V5File f;
    // "5.0 12" makes the file carry 21 general fields and the client block, and the tail line adds
    // the draft label.
    f.version = "5.0 12";
    f.parts = {{"DEPTH SCALE", ".4"}, {"SAMPLE BOX-GRAPHIC", ".3"}, {"BLOW COUNT", ".3"}, {"P1G", ".6"},
               {"DES", "3"}, {"WELL CONSTRUCTION", "2"}, {"LAB", "1"}, {"CUTTINGS", ".5"}};
    f.samples = 2;
    f.lith = {{"5", "F3", "solid", ",Tan"}, {"12", "SM,silty sand", "Dashed", "200 180 120"}, {"20", "CL", "", ""}};
    f.desc = {".L=5,U0.2", "<<SAND>>" + P, "fine grained", ".D=2", "@", "CLAY", ".LT=3", "@", "stiff " + P, "gray"};
    f.sampleNames[0] = "Moisture/L";
    f.sampleHeadings[0] = "Moisture Content";
    f.tail = {"1"};
    write("old.bor", f.lines());
    docstate().DataFilePath = path("old.bor");
    ClearBoringArrays();
    ASSERT_TRUE(OpenBoringFile2());
    ASSERT_EQ(ui->messages.size(), 1u) << ui->messages[0];
    // After the conversion the path is empty and the document counts as changed, so the converted
    // boring is saved under a new path, set next.
    EXPECT_EQ(docstate().DataFilePath, "");
    EXPECT_EQ(docstate().FileChanged, 1);
    docstate().DataFilePath = path("new.bor");
    ASSERT_TRUE(SaveBoringFile());
    // The saved current-format file is compared whole with the golden copy.
    expectGolden(read("new.bor"), "v5/converted.golden.bor");
}

TEST_F(V5Test, ScaleLines)
{
    headings({});
    V5File f;
    ASSERT_TRUE(convert(f));
    const auto& ss = bor().ScaleSettings;
    // The default scale lines map onto eleven settings: "5,2" splits into elements 4 and 5, and
    // the unit FEET becomes "Depth in FEET" at 6.
    const std::vector<std::string> expected{"0", "0", "50", "0", "5", "2", "Depth in FEET", "0", "100", " 100", ""};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(ss[i], expected[i]) << "element " << i;

    // A number after the unit decides element 7: 90 gives "1" and 45 gives "0", while the text
    // ignores it.
    for (const auto& [line, text, flag] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"FEET,90", "Depth in FEET", "1"}, {"FEET,45", "Depth in FEET", "0"}}) {
        f.scale[3] = line;
        ASSERT_TRUE(convert(f));
        EXPECT_EQ(ss[6], text);
        EXPECT_EQ(ss[7], flag);
    }
    // Heading 3 replaces the default text: its comma and blanks collapse to one blank and the unit
    // follows, so "Tiefe,  in" with "m" gives "Tiefe in m".
    headings({{3, "Tiefe,  in"}});
    f.scale[3] = "m";
    ASSERT_TRUE(convert(f));
    EXPECT_EQ(ss[6], "Tiefe in m");
}

TEST_F(V5Test, LithologyBottomsBecomeTops)
{
    V5File f;
    f.lith = {{"5", "F3", "solid", ",Tan"}, {"12", "SM,silty sand", "dashed", ""}, {"20", "CL", "x", ""}};
    ASSERT_TRUE(convert(f));
    const BoringTables& b = bor();
    // Each 5.0 row gives a layer's bottom; converted, the first layer starts at 0, each next one
    // at the bottom above, and a fourth layer begins at the last bottom, 20.
    ASSERT_EQ(b.LithLayerCount, 4);
    // "SM,silty sand" splits into code and text, "CL" fills both, "F3" fills only the code, the
    // leading comma of ",Tan" leaves only the colour, and each line type moves down to the layer
    // below.
    const std::vector<std::vector<std::string>> rows{
        {"0", "F3", "", "Tan", ""}, {"5", "SM", "silty sand", "", "solid"}, {"12", "CL", "CL", "", "dashed"},
        {"20", "", "", "", "x"}};
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t f = 0; f < 5; ++f)
            EXPECT_EQ(b.LithLayers[r + 1][f + 1], rows[r][f]) << "row " << r + 1 << " field " << f + 1;
}

TEST_F(V5Test, DescriptionsAreDistributedOverTheLayers)
{
    V5File f;
    // Dot commands set layer fields rather than adding text: ".L=5,U0.2" gives layer 1 the offset
    // U0.2, ".D=2" adds the line "-2", and "@" starts the next layer.
    f.desc = {".L=5,U0.2", "<<SAND>>" + P, "fine grained", ".D=2", "@", "CLAY"};
    ASSERT_TRUE(convert(f));
    const BoringTables& b = bor();
    EXPECT_EQ(b.LithLayers[1][LithField::LineOffset], "U0.2");
    EXPECT_EQ(b.DescLineCounts[1], 3);
    EXPECT_EQ(b.DescLines[1][1], ".b.SAND");
    EXPECT_EQ(b.DescLines[1][2], "fine grained");
    EXPECT_EQ(b.DescLines[1][3], "-2");
    // In the joined description the 0xB6 mark after SAND becomes a CRLF, while "fine grained" and
    // "-2" run together.
    EXPECT_EQ(b.LithLayers[1][LithField::Description], ".b.SAND\r\nfine grained-2");
    EXPECT_EQ(b.DescLines[2][1], "CLAY");
    EXPECT_EQ(b.LithLayers[2][LithField::Description], "CLAY");
    // The shared text count is the six lines of f.desc, commands and "@" included.
    EXPECT_EQ(sharedText().TextLineCount, 6);
}

TEST_F(V5Test, KeywordsAndHeadings)
{
    headings({{6, "Sample"}, {7, "Blows"}, {8, "Graph"}, {9, "Lab"}, {12, "Description"}});
    V5File f;
    // Keywords are matched by exact text: upper-case P1G becomes PG1 while p1g stays, BLOW COUNT's
    // width 1 becomes .2, LAB NO's becomes .6, and the unknown XYZ keeps its width with empty
    // headings.
    f.parts = {{"P1G", ".6"}, {"p1g", ".6"}, {"BLOW COUNT GRAPH-WIDE", "1"}, {"SAMPLE BOX-GRAPHIC", ".3"},
               {"BLOW COUNT", "1"}, {"LAB NO", "1"}, {"des", "3"}, {"GP3", ".5"}, {"XYZ", "1"}};
    ASSERT_TRUE(convert(f));
    const auto& p = bor().ReportParts;
    const std::vector<std::vector<std::string>> expected{
        {"PG1", ".6", "(see soil samp. pars.)", "-"}, {"p1g", ".6", "(see soil samp. pars.)", "-"},
        {"BLOW COUNT GRAPH-WIDE", "1", "Blows", "Graph"}, {"SAMPLE BOX-GRAPHIC", ".3", "Sample", "-"},
        {"BLOW COUNT", ".2", "Blows", "-"}, {"LAB NO", ".6", "Lab", "(not rotated)"},
        {"des", "3", "Description", "(see column legend)"}, {"GP3", ".5", "(see general pars.)", "-"},
        {"XYZ", "1", "", ""}};
    // Duplicates and unknown keywords are kept, so all nine parts remain in their order.
    ASSERT_EQ(bor().ReportPartCount, 9);
    for (size_t r = 0; r < expected.size(); ++r)
        for (size_t f = 0; f < 4; ++f)
            EXPECT_EQ(p[r + 1][f + 1], expected[r][f]) << "part " << r + 1 << " field " << f + 1;
}

TEST_F(V5Test, VersionDecidesGeneralParameterFieldsAndClientBlock)
{
    V5File f;
    ASSERT_TRUE(convert(f));
    EXPECT_EQ(bor().GenParTable[1][9], "g9");
    EXPECT_EQ(bor().GenParTable[1][10], "");
    EXPECT_EQ(bor().ClientLines[1], "");
    EXPECT_EQ(bor().GenLabels[1], "");

    f.version = "5.0 12";
    f.tail = {"1"};
    ASSERT_TRUE(convert(f));
    EXPECT_EQ(bor().GenParTable[1][21], "g21");
    // The client block's six lines follow the general notes; its last, "2", becomes ClientStyle.
    EXPECT_EQ(bor().ClientLines[2], "Street");
    EXPECT_EQ(bor().ClientStyle, 2);
    EXPECT_EQ(bor().GenLabels[1], "1");
}

TEST_F(V5Test, ParameterDefinitionsAndFixedLabels)
{
    V5File f;
    f.sampleNames[0] = "Moisture/L";
    f.sampleNames[1] = "Density";
    f.sampleHeadings[1] = "Dry";
    f.sampleHeadings[0] = "Moisture Content";
    // Headings counted in letters, Greek ones kept as codes: five, seven and eight letters.
    f.sampleHeadings[2] = "\\U+0394\\U+03C1y \\U+03C1";
    f.sampleHeadings[3] = "\\U+03A9\xB7m (\\U+03C1)";
    f.sampleHeadings[4] = "\\U+03A9\xB7m (\\U+03C1)!";
    ASSERT_TRUE(convert(f));
    const BoringTables& b = bor();
    EXPECT_EQ(b.SampleParSetup[3][ParDefField::RotateHeading], "");
    EXPECT_EQ(b.SampleParSetup[4][ParDefField::RotateHeading], "");
    // The cut lies between seven and eight letters: the eight-letter heading turns, the
    // seven-letter one does not, and "Dry" stays flat.
    EXPECT_EQ(b.SampleParSetup[5][ParDefField::RotateHeading], "Y");
    // "Moisture/L" loses its /L suffix, which sets the Lines flag; "Density" has none, so its flag
    // stays empty.
    EXPECT_EQ(b.SampleParSetup[1][ParDefField::Name], "Moisture");
    EXPECT_EQ(b.SampleParSetup[1][ParDefField::Lines], "Y");
    EXPECT_EQ(b.SampleParSetup[1][ParDefField::RotateHeading], "Y");
    EXPECT_EQ(b.SampleParSetup[2][ParDefField::Lines], "");
    EXPECT_EQ(b.SampleParSetup[2][ParDefField::RotateHeading], "");
    EXPECT_EQ(b.SampleParSetup[1][ParDefField::Units], "units");
    EXPECT_EQ(b.GenParSetup[1][ParDefField::RotateHeading], "Y");  // "Gen Param" is 9 characters
    EXPECT_EQ(b.GenParSetup[1][ParDefField::FieldAndHeader], "2,1");
    // The well line "F5,2" splits into elements 9 and 10.
    EXPECT_EQ(b.WellInfo[9], "F5");
    EXPECT_EQ(b.WellInfo[10], "2");
    EXPECT_EQ(b.WellInfo[11], "Y");
    EXPECT_EQ(b.WellInfo[14], "7");
    // "grout_fill,Gray" splits into the outer layer's fill and colour.
    EXPECT_EQ(b.WellOuterLayers[1][WellOuterField::Fill], "grout_fill");
    EXPECT_EQ(b.WellOuterLayers[1][WellOuterField::Color], "Gray");
    EXPECT_EQ(b.WellLabels[1], "Well");
    EXPECT_EQ(b.GenLabels[2], "Check Print");
    EXPECT_EQ(b.CuttingsGraphHeadings[7], "cutt_fine");
    EXPECT_EQ(b.CuttingsGraphHeadings[10], "1");
    EXPECT_EQ(b.PageLayout, "L,11,8.5,1,2,0,3,4,5,0,0,0,0,0,6,");
}

TEST_F(V5Test, HeadingFiles)
{
    // A heading file shorter than 62 lines: the missing headings are empty.
    write("short.hdg", {"5.0", "TITLE", "Pg,of"});
    settings().HeadingFile = "short.hdg";
    V5File f;
    ASSERT_TRUE(convert(f));
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_EQ(bor().GenLabels[3], "TITLE");
    EXPECT_EQ(bor().GenLabels[4], "Pg");
    EXPECT_EQ(bor().GenLabels[5], "of");
    // Heading 3 is missing, so the scale text falls back to "Depth in FEET", as with an empty
    // heading.
    EXPECT_EQ(bor().ScaleSettings[6], "Depth in FEET");
    EXPECT_EQ(headingstate().HeadingTexts[61], "");

    // A missing file keeps the headings of the last one read.
    settings().HeadingFile = "none.hdg";
    // none.hdg does not exist; the conversion still succeeds and label 3 keeps TITLE from
    // short.hdg.
    ASSERT_TRUE(convert(f));
    EXPECT_EQ(bor().GenLabels[3], "TITLE");

    // A file without the version line: one message, empty headings.
    write("bad.hdg", {"4.0", "TITLE"});
    settings().HeadingFile = "bad.hdg";
    ASSERT_TRUE(convert(f));
    EXPECT_EQ(ui->messages, std::vector<std::string>{
                                "To convert 5.0 files, the program uses the current heading file found under "
                                "'Graphics/System Setup.'  This current heading file has an invalid format.  All "
                                "headings will be left blank.\n" + path("bad.hdg") + ": not a heading file."});
    // With the headings blanked, labels 3 and 4 take the fixed texts LOG OF BORING and Page.
    EXPECT_EQ(bor().GenLabels[3], "LOG OF BORING");
    EXPECT_EQ(bor().GenLabels[4], "Page");
}

TEST_F(V5Test, ReadErrorsEndTheConversionWithCountsWithinRowsRead)
{
    V5File f;
    // Rows beyond a table's room are passed over and said; the rest converts.
    f.samples = 81;
    ASSERT_TRUE(convert(f));
    EXPECT_EQ(ui->messages.back(),
              capacityMessage(path("old.bor"), "it lists 81 samples, and a boring holds at most 80: samples 81 was "
                                               "not read.  Saving the boring writes only what was read"));
    EXPECT_EQ(bor().SampleCount, 80);

    f.samples = 2;
    auto lines = f.lines();
    // 99 lines: version, name and map, 60 information lines, 7 scale lines, the part count, layout
    // name and sample count, sample 1's 21 fields and 5 of sample 2's.
    lines.resize(60 + 3 + 7 + 1 + 1 + 1 + 21 + 5);  // ends inside sample 2
    write("old.bor", lines);
    ClearBoringArrays();
    ASSERT_FALSE(OpenKR5(path("old.bor")));
    EXPECT_EQ(ui->messages.back(), fileError(62, "OpenKR5", path("old.bor"), "the file ends too early, after line "
                                                                                 + std::to_string(lines.size())));
    // Only the whole sample counts, and what was read before the break, such as the name, is kept.
    EXPECT_EQ(bor().SampleCount, 1);
    EXPECT_EQ(bor().BoringName, "B-10");
}

TEST_F(V5Test, NegativeCountsAndDepthsBeyondAnyBoringAreRefused)
{
    // Lines before the sample count: version, name, map, 60 information lines, 7 scale
    // lines, the report-part count and the layout name.
    const int sampleCountLine = 1 + 2 + 60 + 7 + 1 + 1 + 1;
    const std::string past = ".  The file was not read past it.";
    struct Case {
        std::function<void(V5File&)> change;
        int line;            // from 0, replaced by text when not -1
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases{
        {[](V5File& f) { f.samples = -2; }, -1, "",
         "Line " + std::to_string(sampleCountLine) + " of the file holds the number of rows -2, which cannot be below 0" + past},
        {[](V5File&) {}, sampleCountLine, "-1",
         "Line " + std::to_string(sampleCountLine + 1) + " of the file holds the number of rows -1, which cannot be below 0" + past},
        {[](V5File& f) { f.lith = {{"5", "F3", "", ""}, {"1e30", "SM", "", ""}}; }, -1, "",
         "Line " + std::to_string(sampleCountLine + 6) + " of the file holds the depth 1e30, beyond any boring (at most 100000)" + past},
        {[](V5File& f) { f.scale[0] = "2e5"; }, -1, "",
         "Line 64 of the file holds the depth 2e5, beyond any boring (at most 100000)" + past},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        V5File f;
        c.change(f);
        auto lines = f.lines();
        if (c.line >= 0)
            lines.at(static_cast<size_t>(c.line)) = c.text;
        write("old.bor", lines);
        ClearBoringArrays();
        ui->messages.clear();
        EXPECT_FALSE(OpenKR5(path("old.bor")));
        ASSERT_EQ(ui->messages.size(), 1u);
        EXPECT_EQ(ui->messages[0], path("old.bor") + ": " + c.message);
        // A refused file leaves counts no lower than 0 and at most one lithology layer.
        EXPECT_GE(bor().SampleCount, 0);
        EXPECT_GE(bor().LithLayerCount, 0);
        EXPECT_LE(bor().LithLayerCount, 1);
    }
}

class LayoutFileTest : public SettingsEnv {
protected:
    // convertlayoutfile reads the file named in PageLayout and replaces that name with the layout
    // string it builds.
    std::string convert(const std::string& name)
    {
        bor().PageLayout = name;
        convertlayoutfile();
        return bor().PageLayout;
    }
};

TEST_F(LayoutFileTest, PagePrefixAndSlots)
{
    // A first line of 0, empty or non-numeric gives P,8.5,11, 1 gives L,11,8.5 and 2 gives
    // T,17,11; the slots keep the blank each line was typed with.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"0", "P,8.5,11,"}, {"1", "L,11,8.5,"}, {"2", "T,17,11,"}, {"", "P,8.5,11,"}, {"x", "P,8.5,11,"}};
    for (const auto& [first, prefix] : cases) {
        std::vector<std::string> lines{first};
        for (int i = 1; i <= 12; ++i)
            lines.push_back(" " + std::to_string(i));
        write("a.lay", lines);
        EXPECT_EQ(convert("a.lay"), prefix + " 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,") << first;
    }
    // A short file gives the missing slots the default layout's codes.
    write("short.lay", {"1", "9", "8"});
    // "9" and "8" fill slots 1 and 2; the rest come from the default codes 0, 3, 4 and zeros.
    EXPECT_EQ(convert("short.lay"), "L,11,8.5,9,8,0,3,4,0,0,0,0,0,0,0,");
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(LayoutFileTest, CentralFolderFirstThenProgramFolder)
{
    std::filesystem::create_directories(folder + "central");
    write("central/c.lay", {"2", "7"});
    write("c.lay", {"0", "1"});
    settings().CentralFolder = folder + "central";  // no trailing separator
    // The central copy wins, and the folder name without a trailing separator still finds it.
    EXPECT_EQ(convert("c.lay"), "T,17,11,7,2,0,3,4,0,0,0,0,0,0,0,");
    settings().CentralFolder.clear();
    // With no central folder the upper-case name still finds the program folder's c.lay; its lone
    // slot code 1 is followed by the default 2.
    EXPECT_EQ(convert("C.LAY"), "P,8.5,11,1,2,0,3,4,0,0,0,0,0,0,0,");

    settings().CentralFolder = folder + "central/";
    EXPECT_EQ(convert("none.lay"), DefaultPageLayout);
    // Found nowhere, the layout becomes DefaultPageLayout and the one message names the program
    // folder's path.
    EXPECT_EQ(ui->messages, std::vector<std::string>{"Layout File Not Found: " + folder + "none.lay"});
}

} // namespace
