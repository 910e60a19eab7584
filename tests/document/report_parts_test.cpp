// The report parts: defaults of a chosen keyword, width limits and memo widths, total width, wrapped descriptions, checks.
#include "document/ReportParts.h"

#include "document/BoringCheck.h"
#include "document/BoringTables.h"
#include "base/MemoLines.h"
#include "document/Settings.h"
#include "base/ScriptedUi.h"

#include <gtest/gtest.h>

using namespace corvalis;

namespace {

// The scripted seam with a screen of a chosen width.
class ScreenUi : public ui::ScriptedUi {
public:
    // The default screen is 1920 pixels at 15 twips each. Cases change it to test the
    // screen-dependent description limit.
    int screenTwips = 1920 * 15;
    int screenWidthTwips() override { return screenTwips; }
};

class ReportPartsTest : public ::testing::Test {
protected:
    // Installs ui_ so every message the report code shows lands in ui_.messages.
    void SetUp() override
    {
        resetBoringTables();
        resetSettings();
        ui::setUi(&ui_);
    }
    void TearDown() override
    {
        ui::setUi(nullptr);
        // The measurer is cleared here because the description-wrapping test installs a
        // fixed-width one.
        setMemoMeasurer(nullptr);
        resetBoringTables();
        resetSettings();
    }
    // Writes the keyword into column 1 and the width into column 2 of rows 1 onward, then sets the
    // part count to the number of rows. Rows past the count are left as they were.
    void parts(std::vector<std::pair<const char*, const char*>> rows)
    {
        int i = 0;
        for (const auto& [k, w] : rows) {
            ++i;
            bor().ReportParts[static_cast<size_t>(i)][1] = k;
            bor().ReportParts[static_cast<size_t>(i)][2] = w;
        }
        bor().ReportPartCount = static_cast<int16_t>(i);
    }
    const std::string& field(int row, int f) { return bor().ReportParts[static_cast<size_t>(row)][static_cast<size_t>(f)]; }

    ScreenUi ui_;
};

TEST_F(ReportPartsTest, ChosenKeywordGetsItsDefaults)
{
    struct Case { const char* keyword; const char* width; const char* h1; const char* h2; };
    const Case cases[] = {
        {"blow count", ".2", "Blow Count", "-"},
        {"BLOW COUNT GRAPH-WIDE", "-", "Blow Count", "Graph"},
        {"CUTTINGS-GRAPH", "-", "SIEVE ANALYSIS...", "(see cuttings)"},
        {"DES", "3", "DESCRIPTION", "(see column legend)"},
        {"DEPTH SCALE", ".4", "(see scale)", "-"},
        {"ELEVATION", "-", "Surf.", "Elev."},
        {"GRAIN SIZE GRAPH", "-", "GRAIN SIZE &", "LITHOLOGY"},
        {"GRAIN SIZE POROSITY", ".4", "POROSITY", "-"},
        {"GRAPHIC", ".25", "GRAPHIC", "-"},
        {"LAB NO", ".6", "Lab No.", "(not rotated)"},
        {"REMARKS", "1.4", "REMARKS", "-"},
        {"WELL CONSTRUCTION", "2", "Well Construction", "Information"},
        {"WELL DIAGRAM", "-", "(see well diagram)", "-"},
        {"P1-4G", "-", "(see soil samp. pars.)", "-"},
        {"PG3", ".6", "(see soil samp. pars.)", "-"},
        {"P3", ".4", "(see soil samp. pars.)", "-"},
        {"GPG2", ".6", "(see general pars.)", "-"},
        {"GP2", ".4", "(see general pars.)", "-"},
        {"MPG1,2", "1.6", "(see general pars.)", "-"},
        {"SGW", "x", "h1", "h2"},  // no defaults for it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        // The chosen keyword is row 3 behind two other parts, with width "x" and headings
        // "h1"/"h2". BorTextChange(3) must replace all three with that keyword's defaults, or keep
        // them when it has none, as with "SGW". Matching ignores case, as "blow count" shows.
        parts({{"SAMP", ".3"}, {"USCS", ".25"}, {c.keyword, "x"}});
        bor().ReportParts[3][3] = "h1";
        bor().ReportParts[3][4] = "h2";
        BorTextChange(3);
        EXPECT_EQ(field(3, 2), c.width);
        EXPECT_EQ(field(3, 3), c.h1);
        EXPECT_EQ(field(3, 4), c.h2);
    }
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(bor().DescBoxWidth, 4503);  // (3 - 0.1) x 1470 + 240
}

TEST_F(ReportPartsTest, WidthLimitsAndMemoWidths)
{
    // part is the row passed to BorTextChange. With 0, an out-of-range width is clamped to its
    // limit and a message names the limit. With the row number, the keyword counts as just chosen,
    // so its default width replaces the typed one with no message.
    struct Case { const char* keyword; const char* width; int screen; int part; const char* after; const char* message; };
    const Case cases[] = {
        {"DES", "7", 19200, 0, "6.5", "The width of the description box must not exceed 6.5 inches."},
        {"DES", "6", 19200, 0, "6", nullptr},
        {"DES", "6", 12000, 0, "5.5",
         "For the current screen resolution setting, the width of the description box must not exceed 5.5 inches.  "
         "Increase your screen resolution using the Windows Control Panel."},
        {"DES", "1", 19200, 0, "2", "The width of the description box must be at least 2 inches."},
        {"REMARKS", "0.3", 19200, 0, ".5", "The width of the REMARKS column must be at least 0.5 inches."},
        {"REMARKS", "0.3", 19200, 1, "1.4", nullptr},
        {"REMARKS", "4", 19200, 0, "3", "The width of the REMARKS column must not exceed 3 inches."},
        {"WELL CONST", "0.5", 19200, 0, "1", "The width of the WELL CONSTRUCTION column must be at least 1 inch."},
        {"WELL CONST", "9", 19200, 1, "2", nullptr},
        {"WELL CONST", "3.5", 19200, 0, "3", "The width of the WELL CONSTRUCTION column must not exceed 3 inches."},
        {"FORMATION", "2", 19200, 0, "-", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keyword) + " " + c.width);
        ui_.messages.clear();
        ui_.screenTwips = c.screen;
        parts({{c.keyword, c.width}});
        BorTextChange(c.part);
        EXPECT_EQ(field(1, 2), c.after);
        EXPECT_EQ(ui_.messages, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }

    // TextAdjust entries 1, 3 and 2 are added to the description, remarks and well construction
    // box widths. "WELL C" is enough to name the well construction part.
    settings().TextAdjust[1] = 100;
    settings().TextAdjust[2] = -50;
    settings().TextAdjust[3] = 30;
    parts({{"DES", "2"}, {"REMARKS", "1"}, {"WELL C", "1.5"}});
    BorTextChange(0);
    EXPECT_EQ(bor().DescBoxWidth, 3133);    // 1.9 x 1470 + 240 + 100
    EXPECT_EQ(bor().RemarksBoxWidth, 1860); // 0.9 x 1750 + 30 + 255
    EXPECT_EQ(bor().WellConBoxWidth, 2655); // 1.4 x 1750 - 50 + 255
}

TEST_F(ReportPartsTest, TotalWidthAndPartWidths)
{
    // PageSizeCode chooses the page width after the slash. The total before it is the sum of the
    // part widths as findpartwidth gives them.
    bor().PageSizeCode = "P";
    parts({{"DEPTH SCALE", ".4"}, {"DES", "3"}});
    BorTextChange(0);
    EXPECT_EQ(bor().TotalWidthText, "Total Width: 3/6.8");

    bor().PageSizeCode = "L";
    parts({{"SAMP", "9"}, {"DEPTH", "1"}, {"ZZZ", "5"}, {"SGW", ""}});
    BorTextChange(0);
    EXPECT_EQ(bor().TotalWidthText, "Total Width: 2.3/9.2");  // .3 + 1 + 0 + 1
    bor().PageSizeCode = "T";
    BorTextChange(0);
    EXPECT_EQ(bor().TotalWidthText, "Total Width: 2.3/15.2");

    struct Case { const char* keyword; const char* width; float inches; };
    // findpartwidth matches whole keywords: "USCS2" and "GRAPHICS" get 0. Several parts have a
    // fixed width whatever is typed: "elevation" with "3" gives 0.4, and "SAMPLE" with "1" gives
    // 0.3.
    const Case cases[] = {
        {"elevation", "3", 0.4f}, {"FORMATION", "3", 0.25f}, {"USCS", ".25", 0.25f}, {"USCS2", ".25", 0},
        {"GRAIN SIZE COLOR", ".25", 0.25f}, {"GRAPHIC", ".3", 0.3f}, {"GRAPHICS", ".3", 0},
        {"SAMPLE", "1", 0.3f}, {"BLOW COUNT", ".2", 0.2f}, {"BLOW COUNT GRAPH", "-", 0.6f},
        {"BLOW COUNT GRAPH-WIDE", "-", 1.0f}, {"P12G", "", 1.0f}, {"P1-4G", "", 2.0f}, {"P5", ".4", 0.4f},
        {"WCON", "2", 2.0f}, {"GPG1", ".6", 0.6f}, {"SGW", "", 1.0f}, {"WELL DIAGRAM-SMALL", "", 1.0f},
        {"REMARKS", "1.4", 1.4f}, {"MPG1", "1.6", 1.6f}, {"CUTTINGS", "", 0.9f}, {"WATER", "", 0.2f},
        {"NOTHING", "3", 0},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(findpartwidth(c.keyword, c.width), c.inches) << c.keyword;

    // The grain size graph is 1.375 inches with all five headings filled and 0.875 with none. The
    // well diagram widens as WellInfo entries are filled: 1.6 with none, 1.96 with four.
    for (int i = 1; i <= 5; ++i)
        bor().GrainSizeHeadings[static_cast<size_t>(i)] = "d";
    EXPECT_FLOAT_EQ(findpartwidth("GRAIN SIZE GRAPH", ""), 1.375f);
    resetBoringTables();
    EXPECT_FLOAT_EQ(findpartwidth("GRAIN SIZE GRAPH", ""), 0.875f);
    EXPECT_FLOAT_EQ(findpartwidth("WELL DIAGRAM", ""), 1.6f);
    bor().WellInfo[1] = "MW-1";
    bor().WellInfo[2] = "MW-2";
    bor().WellInfo[4] = "MW-4";
    EXPECT_FLOAT_EQ(findpartwidth("GW", ""), 1.78f);
    bor().WellInfo[3] = "MW-3";
    EXPECT_FLOAT_EQ(findpartwidth("WELL DIAGRAM", ""), 1.96f);
}

TEST_F(ReportPartsTest, Con2descWrapsAtTheDescriptionWidth)
{
    setMemoMeasurer(std::make_shared<FixedWidthMeasurer>(100));
    parts({{"DES", "2"}});  // 3033 twips: 27 characters of text
    // Each of the 150 lines becomes a description line, but the counts below show only 100 are
    // kept.
    std::string longText;
    for (int i = 0; i < 150; ++i)
        longText += "line\r\n";
    const char* descriptions[] = {
        "",
        "first paragraph\r\n\r\nsecond\r\n\r\n\r\n",
        "Sand, brown, fine grained, moist, loose to medium dense",
        "   \r\n  ",
    };
    BoringTables& b = bor();
    for (size_t i = 0; i < std::size(descriptions); ++i)
        b.LithLayers[i + 1][8] = descriptions[i];
    b.LithLayers[5][8] = longText;
    b.LithLayerCount = 5;
    // A line left over from before. The empty first description must still give a count of 0.
    b.DescLines[1][1] = "stale";
    con2desc();
    EXPECT_EQ(b.DescBoxWidth, 3033);
    EXPECT_EQ(b.DescLineCounts[1], 0);
    // Blank lines between paragraphs are kept as empty lines, while the trailing ones are dropped.
    // That gives "first paragraph", "" and "second", and a whitespace-only description gives no
    // lines at all.
    EXPECT_EQ(b.DescLineCounts[2], 3);
    EXPECT_EQ(b.DescLines[2][2], "");
    EXPECT_EQ(b.DescLines[2][3], "second");
    EXPECT_EQ(b.DescLineCounts[3], 3);
    // Lines break after a space and keep it at their end, so each line is the longest run of whole
    // words that fits the width.
    EXPECT_EQ(b.DescLines[3][1], "Sand, brown, fine grained, ");
    EXPECT_EQ(b.DescLines[3][2], "moist, loose to medium ");
    EXPECT_EQ(b.DescLineCounts[4], 0);
    EXPECT_EQ(b.DescLineCounts[5], 100);
    EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(ReportPartsTest, BoringcheckWarns)
{
    const std::string pageBreak = "The 'Scale: Page Brk Depth' value should be less than the 'Scale: End Depth' value.";
    const std::string elevation =
        "The 'Scale: Start Elev.' value must be less than or equal to the 'Scale: Surface Elev.' value.";
    // End depth, increment, page break, surface elevation and start elevation go into
    // ScaleSettings 1, 2, 4, 8 and 9. Sample tops go into column 1 of the sample rows.
    const std::string order = "If you have a page break, you must enter the soil samples in order by depth.  "
                              "Otherwise, samples deeper than the page break will appear below the drawing.";
    struct Case {
        const char* end; const char* inc; const char* brk; const char* surface; const char* start;
        std::vector<const char*> tops; std::vector<std::string> messages;
    };
    // A break equal to the end depth is warned, as in the second and third cases. A break of 0
    // with unordered tops gives no order warning, so sample order is checked only when there is a
    // page break. When several warnings apply, they come in the order page break, elevation,
    // sample order.
    const Case cases[] = {
        {"", "", "", "", "", {}, {}},
        {"0", "5", "0", "", "", {}, {pageBreak}},
        {"100", "5", "100", "", "", {}, {pageBreak}},
        {"100", "5", "20", "50", "50", {"5", "15", "10", "25", "1"}, {order}},
        {"100", "5", "0", "50", "60", {"5", "15", "10"}, {elevation}},
        {"10", "5", "20", "40", "60", {"5", "1"}, {pageBreak, elevation, order}},
        // An end depth that is no number is named with what it holds.
        {"abc", "5", "20", "", "", {}, {"The 'Scale: End Depth' value \"abc\" is not a number, so the log has no "
                                        "end depth.  Enter it in Scale Information."}},
    };
    for (const auto& c : cases) {
        // Tables are reset for each case, so sample rows from a longer earlier case do not stay in
        // the table.
        resetBoringTables();
        ui_.messages.clear();
        BoringTables& b = bor();
        b.ScaleSettings[1] = c.end;
        b.ScaleSettings[2] = c.inc;
        b.ScaleSettings[4] = c.brk;
        b.ScaleSettings[8] = c.surface;
        b.ScaleSettings[9] = c.start;
        for (size_t i = 0; i < c.tops.size(); ++i)
            b.SampleTable[i + 1][1] = c.tops[i];
        b.SampleCount = static_cast<int16_t>(c.tops.size());
        boringcheck();
        EXPECT_EQ(ui_.messages, c.messages) << c.end << " " << c.brk;
    }
}

} // namespace
