// Conversion of a boring to metres: the table, depths inside descriptions, scale, remarks and well layers.
#include "document/BoringFile.h"
#include "document/MetricConversion.h"
#include "base/Runtime.h"

#include "settings_testenv.h"

using namespace corvalis;
using namespace corvalis::test;

namespace {

const std::string P(1, '\xB6');

class MetricTest : public SettingsEnv {};

TEST_F(MetricTest, Cv2mTable)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"10", "3.05"}, {"100", "30.48"}, {"1", ".3"},    {"2.5", ".76"}, {"12", "3.66"},  {"1000", "304.8"},
        {"0", "0"},     {" 0 ", "0"},     {"", ""},       {"0.01", ""},   {"0.0", ""},     {"50", "15.24"},
        {"-10", "-3.05"}, {"12 ft", "3.66"}, {"abc", ""}, {"32808", "9999.9"}};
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
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Silty sand\r\n-12\r\nClay", "Silty sand\r\n-3.66\r\nClay"},
        {"Sand\r\n-12 m thick\r\nmore", "Sand\r\n-3.66\r\nmore"},
        {"Sand\r\n-12", "Sand\r\n-12"},                 // nothing after it
        {"Sand\r\n-0\r\nx", "Sand\r\n-0\r\nx"},
        {"Sand\r\n- see note\r\nx", "Sand\r\n- see note\r\nx"},
        {"-12\r\nSand", "-12\r\nSand"},                 // not after a line break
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
    b.RemarkLineCount = 3;
    b.RemarkLines[1] = "-12" + P;
    b.RemarkLines[2] = "-12";
    b.RemarkLines[3] = "water";
    b.WellInnerLayerCount = 1;
    b.WellInnerLayers[1][1] = "@10";
    b.WellInnerLayers[1][2] = "10";
    ASSERT_TRUE(convertfeet2meters());
    const std::vector<std::string> scale{"0", "16", "1", "4", "", "10", "Depth in Meters", "1", "30.48", "30", "x"};
    for (size_t i = 0; i < scale.size(); ++i)
        EXPECT_EQ(b.ScaleSettings[i], scale[i]) << "element " << i;
    EXPECT_EQ(b.RemarkLines[1], "-3.66" + P);
    EXPECT_EQ(b.RemarkLines[2], "-3.66" + P);
    EXPECT_EQ(b.RemarkLines[3], "water");
    EXPECT_EQ(b.WellInnerLayers[1][1], "@10");
    EXPECT_EQ(b.WellInnerLayers[1][2], "3.05");
    // Nothing marks a converted document: a second run converts again.
    ASSERT_TRUE(convertfeet2meters());
    EXPECT_EQ(b.WellInnerLayers[1][2], ".93");
}

TEST_F(MetricTest, WholeBoringConvertsAndSaves)
{
    docstate().DataFilePath = fixture("metric/feet.bor");
    ClearBoringArrays();
    ASSERT_TRUE(OpenBoringFile2());
    ASSERT_TRUE(convertfeet2meters());
    EXPECT_TRUE(ui->messages.empty());
    docstate().DataFilePath = path("metres.bor");
    ASSERT_TRUE(SaveBoringFile());
    expectGolden(read("metres.bor"), "metric/metres.golden.bor");
}

} // namespace
