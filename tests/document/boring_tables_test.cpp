// Clearing the boring tables resets the document and keeps what a new one inherits.
#include "document/BoringTables.h"

#include "tests/document/FullDocument.h"

#include <gtest/gtest.h>

using namespace corvalis;

TEST(BoringTables, ClearResetsTheDocumentAndKeepsWhatANewOneInherits)
{
    test::fillFullDocument();
    BoringTables& b = bor();
    b.DescLines[3][2] = "wrapped";
    b.DescLineCounts[3] = 2;
    b.DescBoxWidth = 4503;
    b.RemarksBoxWidth = 2200;
    b.WellConBoxWidth = 3400;
    b.TotalWidthText = "Total Width: 3/6.8";
    b.PageSizeCode = "L";

    ClearBoringArrays();

    const int16_t counts[] = {b.ReportPartCount, b.SampleCount, b.LithLayerCount, b.GenParCount,
                              b.WellConItemCount, b.WellConNoteCount, b.WellOuterLayerCount,
                              b.WellInnerLayerCount, b.RemarkLineCount, b.CuttingsCount, b.ReservedPairCount,
                              b.FormationCount, b.GrainSizeCount, b.HeaderLineCount, b.HeaderConstTextCount,
                              b.HeaderVarTextCount, b.HeaderBitmapCount, b.ClientStyle, b.DescLineCounts[3]};
    for (int16_t c : counts)
        EXPECT_EQ(c, 0);
    EXPECT_EQ(b.BoringName, "");
    EXPECT_EQ(b.PageLayout, "");
    EXPECT_EQ(b.ScaleSettings[0], "");
    EXPECT_EQ(b.SampleParValues[80][16], "");
    EXPECT_EQ(b.LithLayers[101][8], "");
    EXPECT_EQ(b.DescLines[3][2], "");
    EXPECT_EQ(b.WellInfo[20], "");
    EXPECT_EQ(b.WellLabels[1], "");
    EXPECT_EQ(b.TextLegends[2][6], "");
    EXPECT_EQ(b.HeaderPrompts[4][5][10], "");
    EXPECT_EQ(b.HeaderData[0][1][1], "");
    EXPECT_EQ(b.HeaderBitmaps[10][5], "");

    // Inherited by the next document, and the derived values.
    EXPECT_EQ(b.CuttingsHeadings[6], "ch-6.0");
    EXPECT_EQ(b.CuttingsGraphHeadings[11], "cgh-11.0");
    EXPECT_EQ(b.ReservedGrid[5][3], "rg-5.3");
    EXPECT_EQ(b.GrainGraphStyle, -1);
    EXPECT_EQ(b.DescBoxWidth, 4503);
    EXPECT_EQ(b.RemarksBoxWidth, 2200);
    EXPECT_EQ(b.WellConBoxWidth, 3400);
    EXPECT_EQ(b.TotalWidthText, "Total Width: 3/6.8");
    EXPECT_EQ(b.PageSizeCode, "L");

    resetBoringTables();
    EXPECT_EQ(b.CuttingsHeadings[6], "");
    EXPECT_EQ(b.GrainGraphStyle, 0);
}

// A layer's wrapped lines read as empty where none was written, up to the last line a
// layer holds, and compare by what they read: a line written empty, or emptied by a
// clear, equals one never written.
TEST(BoringTables, WrappedLinesReadEmptyWhereNoneWasWritten)
{
    DescLineRow written, never;
    const DescLineRow& reading = written;
    EXPECT_EQ(reading[BoringTables::DescLineMax], "");
    written[BoringTables::DescLineMax] = "last";
    written[1] = "first";
    EXPECT_EQ(reading[1], "first");
    EXPECT_EQ(reading[2], "");
    EXPECT_EQ(reading[BoringTables::DescLineMax], "last");
    EXPECT_FALSE(written == never);
    EXPECT_FALSE(never == written);
    written[1].clear();
    written[BoringTables::DescLineMax].clear();
    EXPECT_TRUE(written == never);
    EXPECT_TRUE(never == written);
    never[7] = "seven";
    written.clear();
    EXPECT_EQ(reading[7], "");
    EXPECT_FALSE(written == never);
}
