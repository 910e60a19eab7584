// getfencedata: the fence document's text tables into the fence drawing state.
#include "sections/FenceDiagram.h"
#include "tests/sections/fence_fixture.h"

namespace corvalis::test {
namespace {

// Fixture for getfencedata tests; it adds a helper that fills one row of the fence document's
// boring table.
class FenceDataTest : public SectionTest {
protected:
    // Writes the six fields of fence row i that these tests read; the water depth and label fields
    // default to blank. Rows are counted from 1.
    static void row(int i, const std::string& x, const std::string& y, const std::string& file,
                    const std::string& water = "", const std::string& place = "", const std::string& kind = "")
    {
        auto& r = sectiondocs().FenceBorTable[static_cast<size_t>(i)];
        r[FenceField::X] = x;
        r[FenceField::Y] = y;
        r[FenceField::BoringFile] = file;
        r[FenceField::WaterDepth] = water;
        r[FenceField::LabelPlace] = place;
        r[FenceField::LabelKind] = kind;
    }
};

TEST_F(FenceDataTest, BoringRowsScalesAndPage)
{
    row(1, "150", "250", "B-1", "12.5", "b", "B");
    row(2, "300x", "", "b-2.BOR", "", "T", "W");
    auto& d = sectiondocs();
    // Field 1 is the X start (100), 2 the X end, 3 the increment, 4 the axis label, 5 the Y start
    // (200), and 6 to 8 the vertical start, end and increment. So row 1 gives 150-100=50 and
    // 250-200=50, and row 2 gives 300-100=200 and an empty Y of 0-200=-200.
    d.FenceScales = {"", "100", "600", "50", "DISTANCE", "200", "110", "60", "10", "ELEV"};
    // Title 6 "y" turns fill layers on, 8 "t" picks the tabloid page of 17 by 11, and 9 names a
    // GIS file that is read from the test folder.
    d.CrossTitles[6] = "y";
    d.CrossTitles[8] = "t";
    d.CrossTitles[9] = "site.gis";

    getfencedata();
    EXPECT_TRUE(ui->messages.empty());
    const SectionState& s = sectionstate();
    EXPECT_EQ(s.SectionBorCount, 2);
    // A file name without an extension gains ".bor"; one that already has it is kept as typed.
    EXPECT_EQ(s.SectionBorFiles[1], "B-1.bor");
    EXPECT_EQ(s.SectionBorFiles[2], "b-2.BOR");
    EXPECT_FLOAT_EQ(s.FenceX[1], 50);   // less X start
    EXPECT_FLOAT_EQ(s.FenceY[1], 50);   // less Y start
    EXPECT_FLOAT_EQ(s.FenceX[2], 200);  // lenient number
    EXPECT_FLOAT_EQ(s.FenceY[2], -200);
    EXPECT_FLOAT_EQ(s.SectionWaterDepths[1], 12.5f);
    // Place "b" puts the label at the bottom and kind "B" labels the boring; row 2's "T" and "W"
    // leave both at 0.
    EXPECT_EQ(s.SectionLabelAtBottom[1], 1);
    EXPECT_EQ(s.FenceLabelBoring[1], 1);
    EXPECT_EQ(s.SectionLabelAtBottom[2], 0);
    EXPECT_EQ(s.FenceLabelBoring[2], 0);
    EXPECT_FLOAT_EQ(s.FenceXEnd, 600);
    EXPECT_FLOAT_EQ(s.FenceXYIncrement, 50);
    EXPECT_EQ(s.FenceXYLabel, "DISTANCE");
    EXPECT_FLOAT_EQ(s.FenceVStart, 110);
    EXPECT_FLOAT_EQ(s.FenceVEnd, 60);
    EXPECT_FLOAT_EQ(s.FenceVIncrement, 10);
    EXPECT_EQ(s.SectionFillLayers, 1);
    EXPECT_EQ(logpage().PageSizeCode, "T");
    EXPECT_FLOAT_EQ(plotstate().PageWidth, 17);
    EXPECT_FLOAT_EQ(plotstate().PageHeight, 11);
    EXPECT_EQ(s.SectionUseGIS, 1);
    EXPECT_EQ(s.SectionGISPath, folder + "site.gis");

    // Blank page and GIS titles fall back to the letter page and no GIS, and "N" in title 6 turns
    // fill layers off.
    d.CrossTitles[8] = "";
    d.CrossTitles[9] = "";
    d.CrossTitles[6] = "N";
    getfencedata();
    EXPECT_EQ(logpage().PageSizeCode, "L");
    EXPECT_FLOAT_EQ(plotstate().PageWidth, 11);
    EXPECT_FLOAT_EQ(plotstate().PageHeight, 8.5f);
    EXPECT_EQ(s.SectionUseGIS, 0);
    EXPECT_EQ(s.SectionFillLayers, 0);
}

TEST_F(FenceDataTest, FacingAndRotation)
{
    struct Case {
        const char* text;
        int rotation;
        int facing;
    };
    // The letter gives facing N=1, E=2, S=3, W=4, and a blank or unknown letter counts as W. An
    // angle of 90, 180 or 270 gives rotation 1 to 3, and any other angle gives 0. Facing steps
    // back once per rotation, so "E,270" gives 2-3 wrapped to 3 and "x,90" gives 4-1=3.
    const Case cases[] = {
        {"N", 0, 1},     {"e", 0, 2},       {"S", 0, 3},     {"W", 0, 4},      {"", 0, 4},
        {"N,90", 1, 4},  {"N, 90", 1, 4},   {"S,180", 2, 1}, {"E,270", 3, 3},  {"W,270", 3, 1},
        {"N,45", 0, 1},  {" N", 0, 1},      {"x,90", 1, 3},  {" s , 180 ", 2, 1},
    };
    for (const Case& c : cases) {
        // Title 7 holds the facing text.
        sectiondocs().CrossTitles[7] = c.text;
        getfencedata();
        EXPECT_EQ(sectionstate().FenceRotation, c.rotation) << c.text;
        EXPECT_EQ(sectionstate().FenceFacing, c.facing) << c.text;
    }
}

TEST_F(FenceDataTest, PanelsMatchFileNamesThenRowNumbers)
{
    row(1, "0", "0", "B-1.bor");
    row(2, "0", "0", "B-2");
    row(3, "0", "0", "MW-3.bor");
    row(4, "0", "0", "b-2.bor");  // a second row with the same file: names refer to it
    auto& p = sectiondocs().FenceSections;
    p[1] = "b-1, B-2";
    p[2] = " 1 , 3 ";
    p[3] = "nowhere, mw-3";
    p[4] = "no comma";
    p[5] = "2.5, 3.5";  // rows 2 and 4 (halves to even)
    p[6] = "99, -1";    // numbers that name no fence row stay unmatched
    p[7] = "40000, 1";

    getfencedata();
    EXPECT_TRUE(ui->messages.empty());
    const SectionState& s = sectionstate();
    // The count is the last panel whose text has a comma (7 here), even though panel 4 has none.
    EXPECT_EQ(s.FenceSecCount, 7);
    // Index 0 is a placeholder, so expected[j] lines up with panel j. File names match without
    // regard to case.
    const int expected[][2] = {{0, 0}, {1, 4}, {1, 3}, {0, 3}, {0, 0}, {2, 4}, {0, 0}, {0, 1}};
    for (int j = 1; j <= 7; ++j) {
        EXPECT_EQ(s.FenceSecLeft[j], expected[j][0]) << "panel " << j;
        EXPECT_EQ(s.FenceSecRight[j], expected[j][1]) << "panel " << j;
    }
}

TEST_F(FenceDataTest, RowsWithoutFileKeepNothingOfAnEarlierDrawing)
{
    row(1, "10", "10", "B-1");
    row(2, "20", "20", "B-2");
    row(3, "30", "30", "B-3");
    getfencedata();
    ASSERT_EQ(sectionstate().SectionBorCount, 3);

    // Clearing row 2's file empties its entry, but the count stays 3 because row 3 still has a
    // file.
    row(2, "20", "20", "");
    sectiondocs().FenceSections[1] = "1,2";
    getfencedata();
    const SectionState& s = sectionstate();
    EXPECT_EQ(s.SectionBorCount, 3);
    EXPECT_TRUE(s.SectionBorFiles[2].empty());
    EXPECT_FLOAT_EQ(s.FenceX[2], 0);
    EXPECT_EQ(s.FenceSecRight[1], 2);  // the row number still names the (empty) row

    // Rows past 15 are never read.
    row(16, "1", "1", "B-16");
    // Row 16 is filled in, yet the count is unchanged.
    getfencedata();
    EXPECT_EQ(s.SectionBorCount, 3);
}

TEST_F(FenceDataTest, PanelCountIsNotResetWhenNoRowHasAComma)
{
    sectiondocs().FenceSections[3] = "1,2";
    getfencedata();
    EXPECT_EQ(sectionstate().FenceSecCount, 3);
    // A blank panel text keeps the earlier count but clears that panel's sides to 0.
    sectiondocs().FenceSections[3] = "";
    getfencedata();
    EXPECT_EQ(sectionstate().FenceSecCount, 3);
    EXPECT_EQ(sectionstate().FenceSecLeft[3], 0);
    EXPECT_EQ(sectionstate().FenceSecRight[3], 0);
}

TEST_F(FenceDataTest, ReadsAnOpenedFenceDocument)
{
    // The fixture is loaded through the fence reader, so getfencedata reads the tables that
    // OpenFenceFile filled.
    ASSERT_TRUE(openFixture("fence/rotated.fen"));
    getfencedata();
    EXPECT_TRUE(ui->messages.empty());
    const SectionState& s = sectionstate();
    EXPECT_EQ(s.SectionBorCount, 2);
    EXPECT_EQ(s.SectionBorFiles[1], "B-1.bor");
    EXPECT_EQ(s.SectionBorFiles[2], "MW-2.BOR");
    EXPECT_FLOAT_EQ(s.FenceX[2], 200);
    EXPECT_FLOAT_EQ(s.FenceY[2], 100);
    EXPECT_EQ(s.SectionLabelAtBottom[1], 1);
    EXPECT_EQ(s.FenceLabelBoring[2], 0);
    EXPECT_EQ(s.FenceSecCount, 2);
    EXPECT_EQ(s.FenceSecLeft[1], 1);
    EXPECT_EQ(s.FenceSecRight[1], 2);
    EXPECT_EQ(s.FenceSecLeft[2], 2);
    EXPECT_EQ(s.FenceSecRight[2], 1);
    EXPECT_EQ(s.FenceRotation, 3);
    EXPECT_EQ(s.FenceFacing, 3);
    EXPECT_EQ(s.SectionFillLayers, 1);
    EXPECT_EQ(logpage().PageSizeCode, "T");
    EXPECT_EQ(s.FenceXYLabel, "DISTANCE (FEET)");
}

} // namespace
} // namespace corvalis::test
