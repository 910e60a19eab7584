// Conversion of a boring to metres: the table, depths inside descriptions, scale, remarks and well layers.
#include "document/BoringFile.h"
#include "document/MetricConversion.h"
#include "base/Runtime.h"

#include "settings_testenv.h"

using namespace corvalis;
using namespace corvalis::test;

namespace {

// A one-byte string of 0xB6. The cases below expect converted remark depth lines to end with it,
// whether or not they had it before.
const std::string P(1, '\xB6');

class MetricTest : public SettingsEnv {};

TEST_F(MetricTest, Cv2mTable)
{
    // Each case is feet times 0.3048, written with at most two decimals and no leading zero or
    // trailing zeros. For example, 1 gives .3048 and so ".3", and 10 gives 3.048 and so "3.05". A
    // value of 0.01 rounds to "0", with no sign even when negative. A trailing unit is dropped,
    // 32808 gives 9999.9, and text with no number comes back unchanged.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"10", "3.05"}, {"100", "30.48"}, {"1", ".3"},    {"2.5", ".76"}, {"12", "3.66"},  {"1000", "304.8"},
        {"0", "0"},     {" 0 ", "0"},     {"", ""},       {"0.01", "0"},  {"0.0", "0"},    {"50", "15.24"},
        {"-10", "-3.05"}, {"12 ft", "3.66"}, {"32808", "9999.9"}, {".05", ".02"}, {"-0.01", "0"},
        // No number in it: not a depth, kept as the user wrote it.
        {"abc", "abc"}, {"N/A", "N/A"}, {" - ", " - "}};
    for (const auto& [feet, metres] : cases)
        EXPECT_EQ(cv2m(feet), metres) << "'" << feet << "'";
    EXPECT_TRUE(ui->messages.empty());

    // Too large for single precision, and beyond even the lenient conversion's range.
    EXPECT_EQ(cv2m("1e300"), "");
    EXPECT_EQ(cv2m("1e400"), "");
    EXPECT_EQ(ui->messages, std::vector<std::string>(2, "Error 6 in cv2m.  Please contact Varnel"));
}

TEST_F(MetricTest, DepthLinesInsideDescriptions)
{
    // Only a line that begins with a dash and a nonzero number is converted, and the text after
    // the number is kept. For example, "- 2.5E1ft" reads as 25, becomes 7.62 and loses the blank
    // after the dash. Every line is checked, the first and last included.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Silty sand\r\n-12\r\nClay", "Silty sand\r\n-3.66\r\nClay"},
        // The text after the depth stays on its line.
        {"Sand\r\n-12 m thick\r\nmore", "Sand\r\n-3.66 m thick\r\nmore"},
        {"Sand\r\n-5.5 ft: see note\r\nClay", "Sand\r\n-1.68 ft: see note\r\nClay"},
        {"Sand\r\n- 2.5E1ft\r\nClay", "Sand\r\n-7.62ft\r\nClay"},
        // The description column skips to these too: the last line, the first line.
        {"Sand\r\n-12", "Sand\r\n-3.66"},
        {"-12\r\nSand", "-3.66\r\nSand"},
        {"-12", "-3.66"},
        // Not a skip: a zero, a dash and words, a dash inside a line.
        {"Sand\r\n-0\r\nx", "Sand\r\n-0\r\nx"},
        {"Sand\r\n- see note\r\nx", "Sand\r\n- see note\r\nx"},
        {"Sand\r\n-\r\nx", "Sand\r\n-\r\nx"},
        {"Sand -12 ft\r\nx", "Sand -12 ft\r\nx"},
        {"", ""},
        {"a\r\n-10\r\n-20\r\nb", "a\r\n-3.05\r\n-6.1\r\nb"},
        {"a\r\n-10\r\n\r\n-20\r\n", "a\r\n-3.05\r\n\r\n-6.1\r\n"},
    };
    for (const auto& [feet, metres] : cases)
        EXPECT_EQ(convertDescriptionDepths(feet), metres);
}

TEST_F(MetricTest, ScaleRemarksAndWellLayers)
{
    BoringTables& b = bor();
    b.ScaleSettings = {"0", "50", "5", "4", "25", "10", "Depth In Feet", "1", "100", "95", "x"};
    // Remark lines that begin with a dash and a number are converted and end in P, which is added
    // if missing. "-0.01" rounds to "-0" and gains P. "-0", a lone dash, words after a dash and a
    // double dash all stay as typed.
    const std::vector<std::pair<std::string, std::string>> remarks{
        {"-12" + P, "-3.66" + P}, {"-12", "-3.66" + P},  {"water", "water"},
        {"- not a depth", "- not a depth"}, {"-", "-"}, {"-0" + P, "-0" + P}, {"-0.01", "-0" + P},
        {"-- see above" + P, "-- see above" + P}, {"-5.5 ft: see note" + P, "-1.68 ft: see note" + P},
        {"-12 ft", "-3.66 ft" + P}};
    b.RemarkLineCount = static_cast<int16_t>(remarks.size());
    for (size_t i = 0; i < remarks.size(); ++i)
        b.RemarkLines[i + 1] = remarks[i].first;
    b.WellInnerLayerCount = 2;
    // Well inner layers keep the @ in front: "@10" becomes "@3.05", "@ 20" loses its blank and
    // becomes "@6.1", and a lone "@" stays.
    b.WellInnerLayers[1][1] = "@10";
    b.WellInnerLayers[1][2] = "10";
    b.WellInnerLayers[2][1] = "@";
    b.WellInnerLayers[2][2] = "@ 20";
    ASSERT_TRUE(convertfeet2meters());
    // Expected after conversion: 50 becomes 16 and 95 becomes 30, while 100 becomes 30.48. 5
    // becomes 1, 25 is blanked, the heading text changes and the other elements stay.
    const std::vector<std::string> scale{"0", "16", "1", "4", "", "10", "Depth in Meters", "1", "30.48", "30", "x"};
    for (size_t i = 0; i < scale.size(); ++i)
        EXPECT_EQ(b.ScaleSettings[i], scale[i]) << "element " << i;
    for (size_t i = 0; i < remarks.size(); ++i)
        EXPECT_EQ(b.RemarkLines[i + 1], remarks[i].second) << "remark " << i + 1;
    EXPECT_EQ(b.WellInnerLayers[1][1], "@3.05");
    EXPECT_EQ(b.WellInnerLayers[1][2], "3.05");
    EXPECT_EQ(b.WellInnerLayers[2][1], "@");
    EXPECT_EQ(b.WellInnerLayers[2][2], "@6.1");
    EXPECT_TRUE(ui->messages.empty());
    // Nothing marks a converted document: a second run converts again.
    ASSERT_TRUE(convertfeet2meters());
    // A second conversion: 3.05 times 0.3048 is 0.92964, written as ".93".
    EXPECT_EQ(b.WellInnerLayers[1][1], "@.93");
    EXPECT_EQ(b.WellInnerLayers[1][2], ".93");
}

// Every depth the document holds, each table's depth fields, with zero and small values.
TEST_F(MetricTest, EveryDepthOfTheDocument)
{
    BoringTables& b = bor();
    b.ScaleSettings = {"10", "50", "5", "4", "", "10", "Depth In Feet", "1", "100", "", ""};
    b.SampleCount = 1;
    b.SampleTable[1][SampleField::Top] = "0.0";
    b.SampleTable[1][SampleField::Bottom] = "0.01";
    b.LithLayerCount = 2;
    b.LithLayers[1][LithField::Top] = "0";
    b.LithLayers[1][LithField::LineOffset] = "";
    b.LithLayers[2][LithField::Top] = "12";
    // The number after the leading letter is converted and the rest is kept, so u10T2 becomes
    // u3.05T2; an empty offset stays empty.
    b.LithLayers[2][LithField::LineOffset] = "u10T2";
    b.LithLayers[2][LithField::Description] = "-20\r\nClay\r\n-30";
    b.GenParCount = 1;
    b.GenParTable[1][GenParRowField::Depth] = "100";
    // 102.5 feet is 31.242 m, written as "31.24".
    b.WellInfo[5] = "102.5";
    b.WellInfo[12] = "12";
    b.WellOuterLayerCount = 1;
    b.WellOuterLayers[1][WellOuterField::Start] = "0";
    b.WellOuterLayers[1][WellOuterField::End] = "1000";
    b.CuttingsCount = 1;
    b.CuttingsTable[1][CuttingsField::Depth] = "2.5";
    b.FormationCount = 1;
    b.FormationTable[1][FormationField::Depth] = "1";
    b.GrainSizeCount = 2;
    b.GrainSizeTable[1][GrainSizeField::Start] = "0";
    b.GrainSizeTable[1][GrainSizeField::End] = "10";
    b.GrainSizeTable[2][GrainSizeField::Start] = "10";
    b.GrainSizeTable[2][GrainSizeField::End] = "100";
    b.GrainSizeTable[2][GrainSizeField::TopWidth] = "2";
    // This is the same heading that the next test checks on its own for cuttings bars.
    b.CuttingsGraphHeadings[10] = "10";
    ASSERT_TRUE(convertfeet2meters());

    // These are pointers into the document's tables, read after the one conversion above, so each
    // expectation is the field's final value.
    const std::vector<std::pair<std::string*, std::string>> expected{
        {&b.ScaleSettings[0], "3.05"},
        {&b.SampleTable[1][SampleField::Top], "0"},
        {&b.SampleTable[1][SampleField::Bottom], "0"},
        {&b.LithLayers[1][LithField::Top], "0"},
        {&b.LithLayers[1][LithField::LineOffset], ""},
        {&b.LithLayers[2][LithField::Top], "3.66"},
        {&b.LithLayers[2][LithField::LineOffset], "u3.05T2"},
        {&b.LithLayers[2][LithField::Description], "-6.1\r\nClay\r\n-9.14"},
        {&b.GenParTable[1][GenParRowField::Depth], "30.48"},
        {&b.WellInfo[5], "31.24"},
        {&b.WellInfo[12], "3.66"},
        {&b.WellOuterLayers[1][WellOuterField::Start], "0"},
        {&b.WellOuterLayers[1][WellOuterField::End], "304.8"},
        {&b.CuttingsTable[1][CuttingsField::Depth], ".76"},
        {&b.FormationTable[1][FormationField::Depth], ".3"},
        {&b.GrainSizeTable[1][GrainSizeField::Start], "0"},
        {&b.GrainSizeTable[1][GrainSizeField::End], "3.05"},
        {&b.GrainSizeTable[2][GrainSizeField::Start], "3.05"},
        {&b.GrainSizeTable[2][GrainSizeField::End], "30.48"},
        {&b.GrainSizeTable[2][GrainSizeField::TopWidth], "2"},  // inches on the page
        {&b.CuttingsGraphHeadings[10], "3.05"},
    };
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(*expected[i].first, expected[i].second) << "case " << i;
    EXPECT_TRUE(ui->messages.empty());
}

// A cuttings bar is as tall in metres as it was in feet: a blank height (one depth
// unit) becomes a foot's metres, as does a typed one.
TEST_F(MetricTest, CuttingsBarsKeepTheirDrawnHeight)
{
    // A blank, zero or non-number height counts as one foot and gives ".3". A height of 2 gives
    // .6096, written ".61". A height of 0.01 is expected as ".003048006", with more digits than
    // the two kept for depths.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", ".3"}, {"0", ".3"}, {"abc", ".3"}, {"1", ".3"}, {"2", ".61"}, {"10", "3.05"}, {"0.01", ".003048006"}};
    for (const auto& [feet, metres] : cases) {
        BoringTables& b = bor();
        // The document is cleared each time so that no earlier case's fields take part in the
        // conversion.
        ClearBoringArrays();
        b.CuttingsGraphHeadings[10] = feet;
        ASSERT_TRUE(convertfeet2meters());
        EXPECT_EQ(b.CuttingsGraphHeadings[10], metres) << "'" << feet << "'";
    }
}

TEST_F(MetricTest, WholeBoringConvertsAndSaves)
{
    docstate().DataFilePath = fixture("metric/feet.bor");
    ClearBoringArrays();
    // A whole boring in feet is opened, converted and saved. The golden file fixes every converted
    // byte, and no message may appear along the way.
    ASSERT_TRUE(OpenBoringFile2());
    ASSERT_TRUE(convertfeet2meters());
    EXPECT_TRUE(ui->messages.empty());
    docstate().DataFilePath = path("metres.bor");
    ASSERT_TRUE(SaveBoringFile());
    expectGolden(read("metres.bor"), "metric/metres.golden.bor");
}

} // namespace

namespace {

// After the conversion, the texts that still name feet are each named with where they
// print and the words about the unit; inches, words that merely contain "ft" and texts
// in meters are not.
TEST_F(MetricTest, TextsStillInFeetAreNamed)
{
    // Texts are set up to be named or not: feet written as ft, FT, feet or an apostrophe, next to
    // inches, ft inside other words, a label holding "(ft)" and a description already in metres.
    ClearBoringArrays();
    BoringTables& b = bor();
    b.BoringInfoTable[1] = {"", "Total Depth", "40.0 ft"};
    b.BoringInfoTable[2] = {"", "Hammer", "140 lb, 30 in. drop"};
    b.BoringInfoTable[3] = {"", "Casing (ft)", "2.5"};
    b.BoringInfoTable[4] = {"", "Left bank", "shaft 2, loft"};
    b.LithLayerCount = 3;
    b.LithLayers[1] = {"", "0", "SM", "", "", "", "", "", "SAND, brown.\r\nWet below 14'."};
    b.LithLayers[2] = {"", "12", "CL", "", "", "", "", "", "CLAY, gray, 3 m thick."};
    // Layer tops are converted before the texts are named: 12 ft gives 3.66 m and 40 ft gives
    // 12.19 m, the depth by which the expected entry names this layer.
    b.LithLayers[3] = {"", "40", "", "", "", "", "", "", "Bottom of boring at 40.0 FT."};
    b.RemarkLineCount = 4;
    b.RemarkLines[1] = "-14.2" + P;
    // Remarks 2 and 3 read as one text. The expected entry joins them, ends in "...", and places
    // them at 4.33 m, the -14.2 ft of the remark line before them.
    b.RemarkLines[2] = "Groundwater first met at ";
    b.RemarkLines[3] = "14.2 feet while drilling." + P;
    b.RemarkLines[4] = "-30" + P;
    b.GenNotes[1] = "Blow counts: blows per 6 in." + P;
    b.WellConItemCount = 1;
    b.WellConItems[1] = {"", "Stick-up", "2.5 ft"};
    b.ReportPartCount = 1;
    b.ReportParts[1] = {"", "ELEVATION SCALE", "-", "Elev.", "(ft)"};
    ASSERT_TRUE(convertfeet2meters());

    const std::vector<FeetText> feet = textsNamingFeet();
    std::vector<std::string> where;
    for (const FeetText& t : feet)
        where.push_back(t.where + ": " + t.words);
    // A line break in a description shows as a blank, a well-construction item shows its label and
    // value, and a report heading joins its two parts.
    EXPECT_EQ(where, (std::vector<std::string>{"Boring Information row 1 (Total Depth): 40.0 ft",
                                                "Boring Information row 3 (Casing (ft)): Casing (ft)",
                                                "description of the layer at 0 m: SAND, brown. Wet below 14'.",
                                                "description of the layer at 12.19 m: Bottom of boring at 40.0 FT.",
                                                "remark at 4.33 m: Groundwater first met at 14.2 feet...",
                                                "well-construction item 1 (Stick-up): Stick-up: 2.5 ft",
                                                "heading of the ELEVATION SCALE column: Elev. (ft)"}));
    const std::string message = feetTextsMessage(feet);
    // Calling rfind at position 0 asks whether the message begins with the header and the first
    // named text, indented four spaces and quoted.
    EXPECT_EQ(message.rfind("The depths are now in meters. These texts still read in feet; edit them so that they "
                            "read in meters:\n    Boring Information row 1 (Total Depth): \"40.0 ft\"\n",
                            0),
              0u)
        << message;
    // No texts give no message.
    EXPECT_EQ(feetTextsMessage({}), "");
}

} // namespace
