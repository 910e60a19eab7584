// The log page driver: page counts and ranges, working copies, clipped samples and formations, column choice, hooks.
#include "boringlog/LogHooks.h"
#include "boringlog/LogPage.h"
#include "tests/boringlog/logpage_fixture.h"

namespace corvalis::test {
namespace {

class DriverTest : public LogPageTest {
protected:
    // A page without header items (no logo file needed).
    static void plainLayout() { bor().PageLayout = "P,8.5,11,0,0,0,0,0,0,0,0,0,0,0,0,"; }
};

// Every depth of the scale range is on a page: a part page at the end counts, and a
// range shorter than one break is one page, never none.
TEST_F(DriverTest, PageCountCoversTheWholeRange)
{
    struct Case {
        const char* end;
        int pages;
    };
    for (const Case c : {Case{"45", 3}, Case{"50", 3}, Case{"70", 4}, Case{"30", 2}, Case{"40", 2}, Case{"10", 1},
                         Case{"0", 1}}) {
        scale("0", c.end, "5", "20");
        logpage().VertScale = 2.5f;
        gettborfileNameStEnd();
        EXPECT_EQ(logpage().PageCount, c.pages) << "end " << c.end;
        EXPECT_EQ(logpage().PageNumberText, "1," + std::to_string(c.pages)) << "end " << c.end;
    }
    // With a taller first header the later pages reach further; the count follows
    // the ranges the pages really get (0-20, 20-42.5, 42-64.5).
    scale("0", "64", "5", "20");
    bor().HeaderHeights[1] = "2.5";
    bor().HeaderHeights[2] = "1.5";
    logpage().VertScale = 2.5f;
    gettborfileNameStEnd();
    EXPECT_EQ(logpage().PageCount, 3);
}

// An end depth past the boring's deepest data (a template's 10 m for a 1.16 m pit)
// makes no page below the data: the log ends on the page that holds them, be they
// layers, samples or remarks. A boring deeper than the end depth keeps the end depth.
TEST_F(DriverTest, TheLogEndsAtTheBoringsDataWhereTheEndDepthLiesBelow)
{
    struct Case {
        const char* pageBreak;
        const char* bottom;    // the last lithology row
        const char* remark;    // a remark marker, "" for none
        int pages;
    };
    for (const Case c : {Case{"1.2", "1.16", "", 1}, Case{"0.3", "1.16", "", 4}, Case{"1", "1.16", "", 2},
                         Case{"1", "1.16", "-3.5", 4}, Case{"1", "12", "", 10}, Case{"0", "1.16", "", 1}}) {
        SCOPED_TRACE(std::string(c.pageBreak) + " " + c.bottom + " " + c.remark);
        ClearBoringArrays();
        scale("0", "10", "1", c.pageBreak);
        BoringTables& b = bor();
        b.LithLayerCount = 2;
        b.LithLayers[1][LithField::Top] = "0";
        b.LithLayers[2][LithField::Top] = c.bottom;
        if (*c.remark) {
            b.RemarkLineCount = 2;
            b.RemarkLines[1] = c.remark;
            b.RemarkLines[2] = "Water struck.";
        }
        logpage().VertScale = 1;
        docstate().CurrentPage = 1;
        gettborfileNameStEnd();
        EXPECT_EQ(logpage().PageCount, c.pages);
        EXPECT_EQ(logpage().PageSpans.size(), static_cast<size_t>(c.pages));
    }
}

// A break below one depth unit: the pages after the second still move down the
// boring and the count stays finite.
TEST_F(DriverTest, SmallPageBreakStillMovesOn)
{
    scale("0", "3", "0.1", "0.5");
    logpage().VertScale = 1;
    float lastBottom = 0;
    for (int p = 1; p <= 6; ++p) {
        docstate().CurrentPage = p;
        gettborfileNameStEnd();
        EXPECT_GT(logpage().PageBotDepth, lastBottom) << "page " << p;
        lastBottom = logpage().PageBotDepth;
    }
    EXPECT_EQ(logpage().PageCount, 6);
    EXPECT_GE(lastBottom, 3);
}

// Next Page as the main window does it, from page 1 to the last page: the last page
// built holds the end of the scale range.
TEST_F(DriverTest, PagingForwardReachesTheEndDepth)
{
    plainLayout();
    scale("0", "50", "5", "20");
    part(1, "DEPTH SCALE", ".4");
    docstate().CurrentPage = 1;
    tborstart();
    ASSERT_EQ(logpage().PageCount, 3);
    while (docstate().CurrentPage < logpage().PageCount) {
        docstate().CurrentPage += 1;
        tborstart();
    }
    EXPECT_EQ(logpage().PageNumberText, "3,3");
    EXPECT_FLOAT_EQ(logpage().PageTopDepth, 40);
    EXPECT_GE(logpage().PageBotDepth, 50);
    EXPECT_NE(textObject("50"), nullptr);
    EXPECT_TRUE(ui->messages.empty()) << (ui->messages.empty() ? "" : ui->messages.front());
}

TEST_F(DriverTest, NoPageBreakIsOnePage)
{
    scale("5", "45", "5", "");
    bor().HeaderHeights[1] = "2.5";
    docstate().CurrentPage = 3;
    docstate().PageJump = 1;
    gettborfileNameStEnd();
    const LogPageState& lp = logpage();
    EXPECT_EQ(lp.PageTopDepth, 5);
    EXPECT_EQ(lp.PageBotDepth, 45);
    EXPECT_EQ(lp.PageCount, 1);
    EXPECT_EQ(lp.PageNumberText, "1,1");
    EXPECT_EQ(docstate().PageJump, 1);  // untouched without a page break
}

// Start 0, break 20, headers 2.5 and 1.5, VertScale 2.5.
// A first page with a taller header (2.5 in against 1.5 in): each later page holds the
// depth of the inch it gains, at the scale of the page before, as building the pages in
// turn gives. On a portrait page the scale is the body less the headings: 9.6 - 2.5 -
// 1.4 = 5.7 in for 20 ft on page 1, and 6.7 in for 20 ft plus that inch's depth later,
// so every page draws 20 / 5.7 ft to the inch. Whatever scale a page of another log
// left behind plays no part.
TEST_F(DriverTest, PageRangesWithTallerFirstHeader)
{
    scale("0", "100", "5", "20");
    bor().HeaderHeights[1] = "2.5";
    bor().HeaderHeights[2] = "1.5";
    const float vs = 20 / 5.7f;
    struct Range {
        int page;
        float top, bottom;
        const char* label;
    };
    const Range ranges[] = {{1, 0, 20, "1,5"},
                            {2, 20, 40 + vs, "2,5"},
                            {3, 43, 63 + vs, "3,5"},
                            {4, 66, 86 + vs, "4,5"},
                            {5, 89, 109 + vs, "5,5"}};
    for (const float before : {2.5f, 0.0f, 40.0f}) {
        for (const Range& r : ranges) {
            logpage().VertScale = before; // what the page built before left
            docstate().CurrentPage = r.page;
            gettborfileNameStEnd();
            EXPECT_NEAR(logpage().PageTopDepth, r.top, 1e-3) << "page " << r.page;
            EXPECT_NEAR(logpage().PageBotDepth, r.bottom, 1e-3) << "page " << r.page;
            EXPECT_EQ(logpage().PageNumberText, r.label);
        }
    }
}

// Page 3 rebuilt (a redraw after a dialog, no PageJump) right after page 1 was built,
// and page 3 reached by a jump: the same range as when built after page 2.
TEST_F(DriverTest, PageRangeDoesNotDependOnThePageBuiltBefore)
{
    scale("0", "100", "5", "20");
    bor().HeaderHeights[1] = "2.5";
    bor().HeaderHeights[2] = "1.5";
    const float bottom3 = 63 + 20 / 5.7f;

    docstate().CurrentPage = 1;
    gettborfileNameStEnd();
    logpage().VertScale = 7; // as page 1 of a log at another scale left it
    docstate().CurrentPage = 3;
    gettborfileNameStEnd();
    EXPECT_FLOAT_EQ(logpage().PageTopDepth, 43);
    EXPECT_NEAR(logpage().PageBotDepth, bottom3, 1e-3);

    gettborfileNameStEnd();  // the same page again
    EXPECT_FLOAT_EQ(logpage().PageTopDepth, 43);
    EXPECT_NEAR(logpage().PageBotDepth, bottom3, 1e-3);

    docstate().PageJump = 1;
    gettborfileNameStEnd();
    EXPECT_FLOAT_EQ(logpage().PageTopDepth, 43);
    EXPECT_NEAR(logpage().PageBotDepth, bottom3, 1e-3);
    EXPECT_EQ(docstate().PageJump, 0);
}

TEST_F(DriverTest, PageCountTooLargeIsReported)
{
    scale("0", "1E9", "5", "1");
    gettborfileNameStEnd();
    EXPECT_EQ(ui->messages, std::vector<std::string>{"Error 6 in gettborfileNameStEnd.  Please contact Varnel"});
}

TEST_F(DriverTest, WorkingCopies)
{
    auto& b = bor();
    b.ScaleSettings[2] = "5";
    b.ScaleSettings[3] = "2.5";
    b.ScaleSettings[5] = "6";
    b.ScaleSettings[8] = "312.7";
    b.SampleCount = 2;
    b.SampleTable[1] = {"", "2.5", "4", "SPT", "4,5,7", "B1-2.5"};
    b.SampleTable[2] = {"", "5", "6.5", "SHELBY", " ", "B1-5"};
    b.SampleBoxLegend[7] = "my_cond";
    b.ReportPartCount = 3;
    b.LithLayerCount = 6;
    b.WellOuterLayerCount = 2;
    b.WellInnerLayerCount = 1;

    gettbordata();
    const LogPageState& lp = logpage();
    EXPECT_EQ(lp.ScaleInterval, 5);
    EXPECT_EQ(lp.TicksPerInterval, 2);  // 2.5 to even
    EXPECT_EQ(lp.LogLength, 6);
    EXPECT_EQ(lp.SurfaceElevText, "312.7");
    EXPECT_EQ(lp.FirstElevation, 312);  // Int of the surface elevation
    EXPECT_EQ(lp.DrawSampleCount, 2);
    EXPECT_EQ(lp.SampleDepths[2][1], 5);
    EXPECT_EQ(lp.SampleDepths[2][2], 6.5f);
    EXPECT_EQ(lp.SampleBlows[1], "4,5,7");
    EXPECT_EQ(lp.SampleBlows[2], "-1");
    EXPECT_EQ(lp.SampleLabNos[1], "B1-2.5");
    const std::array<std::string, 5> fills{"F0", "1", "my_cond", "samp_cond3", "samp_cond4"};
    EXPECT_EQ(lp.SampleConditionFills, fills);
    EXPECT_EQ(plotstate().ProgressTotal, 3 + 6 + 2 + 1 + 4);
    EXPECT_EQ(plotstate().ProgressDone, 0);

    // A blank layout: the default record is stored in the document.
    EXPECT_EQ(b.PageLayout, "P,8.5,11,1,2,0,3,4,0,0,0,0,0,0,0,");
    EXPECT_EQ(lp.PageSizeCode, "P");
    EXPECT_EQ(plotstate().PageWidth, 8.5f);
    EXPECT_EQ(plotstate().PageHeight, 11);
    const std::array<int, 13> items{0, 1, 2, 0, 3, 4, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(lp.HeaderSlotItems, items);
    EXPECT_EQ(lp.FooterStripUsed, 0);

    b.ScaleSettings[9] = "300.5";
    b.PageLayout = "L,11,8.5,1,2,3,4,5,6,7,8,9,10,11,12,";
    gettbordata();
    EXPECT_EQ(lp.FirstElevation, 300);
    EXPECT_EQ(lp.PageSizeCode, "L");
    EXPECT_EQ(lp.HeaderSlotItems[12], 12);
    EXPECT_EQ(lp.FooterStripUsed, 0);  // footer strips exist on portrait pages only

    b.PageLayout = "P,8.5,11,0,0,0,0,0,0,0,0,5,0,0,0,";
    gettbordata();
    EXPECT_EQ(lp.FooterStripUsed, 1);
}

TEST_F(DriverTest, BadLayoutMarksThePageNotTheDocument)
{
    auto& b = bor();
    scale("0", "40", "5");
    part(1, "DEPTH SCALE", ".4");
    b.PageLayout = "P,8.5,11,1,2,0,";
    docstate().CurrentPage = 1;

    tborstart();
    EXPECT_EQ(ui->messages, std::vector<std::string>{"Error 5 in gettbordata.  Please contact Varnel"});
    EXPECT_EQ(logpage().PageUnusable, 1);
    EXPECT_EQ(b.ReportPartCount, 1);  // the document, its dialogs and its save stay whole
    EXPECT_EQ(b.PageLayout, "P,8.5,11,1,2,0,");
    EXPECT_EQ(mainCanvas().count(), 0);
    EXPECT_TRUE(mainCanvas().redrawEnabled);
    EXPECT_FALSE(ui->progressVisible);

    // Mended, the same document builds.
    b.PageLayout = "P,8.5,11,0,0,0,0,0,0,0,0,0,0,0,0,";
    ui->messages.clear();
    tborstart();
    EXPECT_EQ(logpage().PageUnusable, 0);
    EXPECT_GT(mainCanvas().count(), 0);
}

TEST_F(DriverTest, UnusableDocumentDrawsNothing)
{
    scale("0", "40", "5");
    bor().ReportPartCount = -1;
    tborstart();
    EXPECT_EQ(mainCanvas().count(), 0);
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_EQ(ui->progressShown, 1);
    EXPECT_FALSE(ui->progressVisible);
    EXPECT_TRUE(mainCanvas().redrawEnabled);
}

TEST_F(DriverTest, SamplesClippedToThePage)
{
    auto& lp = logpage();
    lp.PageTopDepth = 10;
    lp.PageBotDepth = 30;
    lp.DrawSampleCount = 4;
    lp.SampleDepths[1] = {0, 2, 4};    // above the page
    lp.SampleDepths[2] = {0, 8, 12};   // crosses the top
    lp.SampleDepths[3] = {0, 25, 35};  // crosses the bottom
    lp.SampleDepths[4] = {0, 30, 32};  // its top is the page bottom: not on the page
    process_sam_con_form();
    EXPECT_EQ(lp.SampleDepths[1][1], 2);
    EXPECT_EQ(lp.SampleDepths[2][1], 10);
    EXPECT_EQ(lp.SampleDepths[2][2], 12);
    EXPECT_EQ(lp.SampleDepths[3][1], 25);
    EXPECT_EQ(lp.SampleDepths[3][2], 30);
    EXPECT_EQ(lp.SampleDepths[4][1], 30);
    EXPECT_EQ(lp.PageFirstSample, 2);
    EXPECT_EQ(lp.PageLastSample, 3);
}

TEST_F(DriverTest, FormationsOnThePage)
{
    struct Case {
        std::vector<std::string> depths;
        int first, last;
        float lastDepth;  // depth of formation `last` (or of the last one) afterwards
    };
    const Case cases[] = {
        {{"5", "15", "40"}, 2, 3, 30},  // the one crossing the bottom is clipped
        {{"35", "50"}, 1, 1, 30},       // the first already below the page
        {{"12", "20", "28"}, 1, 3, 28}, // all end on the page
        {{"5", "8"}, 0, 0, 8},          // all above the page: none on it
        {{}, 0, 0, 0},                  // empty table
    };
    for (const Case& c : cases) {
        resetBoringTables();
        auto& b = bor();
        // A stale row beyond the count must not be read.
        b.FormationTable[1] = {"", "50", "Stale"};
        b.FormationCount = static_cast<int16_t>(c.depths.size());
        for (size_t i = 0; i < c.depths.size(); ++i)
            b.FormationTable[i + 1] = {"", c.depths[i], "Name " + std::to_string(i + 1) + ",N" + std::to_string(i + 1)};
        auto& lp = logpage();
        lp.PageTopDepth = 10;
        lp.PageBotDepth = 30;
        lp.PageFirstFormation = 7;
        lp.PageLastFormation = 7;
        process_sam_con_form();
        EXPECT_EQ(lp.PageFirstFormation, c.first) << c.depths.size();
        EXPECT_EQ(lp.PageLastFormation, c.last) << c.depths.size();
        if (!c.depths.empty())
            EXPECT_EQ(lp.FormationDepths[c.last > 0 ? c.last : c.depths.size()], c.lastDepth);
    }
    EXPECT_EQ(bor().FormationTable[1][1], "50");  // the document keeps its depths
    EXPECT_EQ(logpage().FormationNames[1], "");
}

TEST_F(DriverTest, FormationNamesSplitAtFirstComma)
{
    auto& b = bor();
    b.FormationCount = 2;
    b.FormationTable[1] = {"", "12", "Younger Alluvium,Qya,x"};
    b.FormationTable[2] = {"", "40", "Troutdale Formation"};
    logpage().PageBotDepth = 40;
    process_sam_con_form();
    EXPECT_EQ(logpage().FormationNames[1], "Younger Alluvium");
    EXPECT_EQ(logpage().FormationShortNames[1], "Qya,x");
    EXPECT_EQ(logpage().FormationNames[2], "Troutdale Formation");
    EXPECT_EQ(logpage().FormationShortNames[2], "");
}

TEST_F(DriverTest, ColumnsUntilFirstBlankKeywordAndAtMostThirty)
{
    scale("0", "40", "5");
    plainLayout();
    for (int i = 1; i <= 30; ++i)
        part(i, "GRAIN SIZE TEXTURE");  // dispatched, draws nothing
    tborstart();
    EXPECT_EQ(logpage().ColumnIndex, 31);
    EXPECT_EQ(plotstate().ProgressDone, 30);

    part(4, "  ");
    tborstart();
    EXPECT_EQ(logpage().ColumnIndex, 4);
    EXPECT_TRUE(ui->messages.empty());

    // Rows past the count may hold old parts: they are not drawn.
    part(4, "GRAIN SIZE TEXTURE");
    bor().ReportPartCount = 2;
    tborstart();
    EXPECT_EQ(logpage().ColumnIndex, 3);
}

TEST_F(DriverTest, DefaultDepthScaleUnlessFirstPartIsTheFeetScale)
{
    scale("0", "40", "5");
    plainLayout();
    auto scaleLabels = [] { return std::count_if(all().begin(), all().end(), [](const canvas::Object& o) {
                                return o.type == canvas::ObjectType::Text && o.text == " 0";
                            }); };
    struct Case {
        const char* keyword;
        long feetScales;
        bool metric;
    };
    for (const Case c : {Case{"DEPTH SCALE", 1, false}, Case{"depth scale", 1, false}, Case{"Depth Scale ", 1, false},
                         Case{"depth in meters", 1, true}, Case{"GRAIN SIZE TEXTURE", 1, false},
                         Case{"DEPTH SCALEX", 1, true}}) {
        part(1, c.keyword, ".5");
        logpage().VertScale = 0;
        tborstart();
        EXPECT_EQ(scaleLabels(), c.feetScales) << c.keyword;
        EXPECT_EQ(textObject("Meters") != nullptr, c.metric) << c.keyword;
        // A trailing blank can never leave the page without its vertical scale.
        EXPECT_FLOAT_EQ(logpage().VertScale, 40 / 6.7f) << c.keyword;
        EXPECT_TRUE(ui->messages.empty()) << c.keyword;
    }
}

TEST_F(DriverTest, HooksZoomAndBatchPrint)
{
    scale("0", "40", "5");
    plainLayout();
    int printed = 0;
    int after = 0;
    logHooks().printPage = [&] { ++printed; };
    logHooks().afterDraw = [&] { ++after; };
    tborstart();
    EXPECT_EQ(printed, 0);
    docstate().BatchPrint = 1;
    tborstart();
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(after, 2);
    logHooks() = LogHooks{};
}

} // namespace
} // namespace corvalis::test
