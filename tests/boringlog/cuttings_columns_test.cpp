// The cuttings columns: percentages as numbers and as bars, rows on the page bounds,
// bar widths and heights, an empty table, redraw in place and a bad part number.
#include "columns_fixture.h"

#include "drawing/LineCommands.h"
#include "drawing/PageStamp.h"

namespace corvalis::test {
namespace {

using canvas::ObjectType;

class CuttingsTest : public ColumnTest {
protected:
    void SetUp() override
    {
        ColumnTest::SetUp();
        part(1, "CUTTINGS", "-");
        auto& b = bor();
        b.CuttingsHeadings = {"", "SIEVE", "ANALYSIS", "(%)", "F", "M", "C"};
        b.CuttingsGraphHeadings = {"", "CUTTINGS", "GRAPH", "(PERCENT)", "Fine", "Medium", "Coarse", "fine", "medium",
                                   "coarse", "", ""};
        pattern("fine", Qt::darkYellow, 2);
        pattern("medium", Qt::darkGreen, 0);
        pattern("coarse", Qt::darkRed, 1);
    }
    static void row(int i, const std::string& depth, const std::string& fine, const std::string& medium,
                    const std::string& coarse)
    {
        bor().CuttingsTable[i] = {"", depth, fine, medium, coarse};
        bor().CuttingsCount = static_cast<int16_t>(std::max<int>(bor().CuttingsCount, i));
    }
    static std::vector<canvas::Object> bars()
    {
        std::vector<canvas::Object> out;
        for (const auto& o : ofType(ObjectType::Polygon, "cuttings"))
            if (o.attribute("groupname") == "cuttings")
                out.push_back(o);
        // Row by row, left to right, whatever their stacking.
        std::sort(out.begin(), out.end(), [](const canvas::Object& a, const canvas::Object& b) {
            return std::pair(a.bounds.y2, a.bounds.x1) < std::pair(b.bounds.y2, b.bounds.x1);
        });
        return out;
    }
    static void expectEnd()
    {
        EXPECT_NEAR(plotstate().CurX, X0 + 540, 0.5);
        EXPECT_NEAR(plotstate().CurY, Y0, 0.5);
        EXPECT_EQ(plotstate().VScaleDivisor, 1);
        EXPECT_EQ(plotstate().HScaleDivisor, 1);
        EXPECT_TRUE(plotstate().DrawGroupName.empty());
        EXPECT_TRUE(plotstate().DrawObjName.empty());
    }
};

TEST_F(CuttingsTest, NumbersOnTheirDepthsWithBothPageBoundsIncluded)
{
    page(10, 50);
    row(1, "10", "20", "30.5", "49.5");
    row(2, "50", "1", "2", "3");
    row(3, "9.99", "x", "x", "x");
    row(4, "50.01", "y", "y", "y");
    row(5, "", "z", "z", "z");   // depth 0: off this page
    drawcuttings(0);
    EXPECT_TRUE(ui->messages.empty());
    expectEnd();
    for (const char* gone : {"x", "y", "z"})
        EXPECT_EQ(textObject(gone), nullptr) << gone;
    const std::tuple<const char*, int, float> placed[] = {{"20", 90, 10},   {"30.5", 270, 10}, {"49.5", 450, 10},
                                                          {"1", 90, 50},    {"2", 270, 50},    {"3", 450, 50}};
    for (const auto& [text, x, depth] : placed) {
        const canvas::Object* t = textObject(text);
        ASSERT_NE(t, nullptr) << text;
        EXPECT_EQ(t->textAnchor().x, X0 + x) << text;
        EXPECT_EQ(t->textAnchor().y, yOf(depth)) << text;
        EXPECT_EQ(t->attribute("groupname"), "cuttings");
        EXPECT_EQ(t->attribute("objname"), "cuttings");
    }
    // Headings, class labels under their "%", all named for the redraw.
    EXPECT_EQ(textObject("SIEVE")->textAnchor().y, Y0 - 450);
    EXPECT_EQ(textObject("(%)")->textAnchor().y, Y0 - 270);
    EXPECT_EQ(textObject("M")->textAnchor().x, X0 + 270);
    EXPECT_EQ(textObject("M")->textAnchor().y, Y0 - 60);
    EXPECT_EQ(textObject("SIEVE")->attribute("groupname"), "columns");
    EXPECT_EQ(textsOf(withObjName("cuttings")).size(), 3u + 6u + 6u);
}

TEST_F(CuttingsTest, EmptyTablesDrawTheFrameOfBothColumns)
{
    drawcuttings(0);
    // Heading bottom line, class rule, data rectangle; sub-column rules in both zones.
    const auto h = horizontalLinesY("cuttings");
    EXPECT_EQ(h, (std::vector<int>{Y0, Y0 - 180}));
    const auto boxes = ofType(ObjectType::Rectangle, "cuttings");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].bounds, (canvas::Rect{X0, DataTop, X0 + 540, yOf(60)}));
    EXPECT_EQ(ofType(ObjectType::Line, "cuttings").size(), 2u + 1u + 2u + 2u);

    resetCanvases();
    NewDrawing();
    start();
    part(1, "CUTTINGS-GRAPH", "-");
    drawcuttingsgraph(0);
    expectEnd();
    EXPECT_EQ(textsOf(withObjName("cuttings")),
              (std::vector<std::string>{"CUTTINGS", "GRAPH", "(PERCENT)", "% Fine", "% Medium", "% Coarse", "20", "40", "60",
                                        "80"}));
    // Three legend swatches, no bars; dotted grid lines over the data area.
    EXPECT_EQ(ofType(ObjectType::Polygon, "cuttings").size(), 3u);
    EXPECT_TRUE(bars().empty());
    int grid = 0;
    for (const auto& o : ofType(ObjectType::Line, "cuttings"))
        grid += o.bounds.y1 == DataTop && o.bounds.y2 == yOf(60) && o.lineStyle != canvas::LineSolid;
    EXPECT_EQ(grid, 4);
}

// Percentages outside 0..100 never draw outside the column: the bars of a row end at
// its right edge together, a negative one draws nothing.
TEST_F(CuttingsTest, BarsStandSideBySideWithinTheColumn)
{
    part(1, "CUTTINGS-GRAPH", "-");
    row(1, "10", "120", "10", "0");
    row(2, "20", "-30", "50", "abc");
    row(3, "30", "20", "30", "40");
    drawcuttingsgraph(0);
    EXPECT_TRUE(ui->messages.empty());
    const auto b = bars();
    ASSERT_EQ(b.size(), 5u);
    struct Bar {
        int x1, x2;
        float depth;
        const char* fill;
    };
    // Bars one depth unit tall (blank height) with their bottoms on the row's depth.
    const Bar expected[] = {
        {X0, X0 + 540, 10, "fine.bmp"},       {X0, X0 + 270, 20, "medium.bmp"},
        {X0, X0 + 108, 30, "fine.bmp"},       {X0 + 108, X0 + 270, 30, "medium.bmp"},
        {X0 + 270, X0 + 486, 30, "coarse.bmp"},
    };
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b[i].bounds.x1, expected[i].x1);
        EXPECT_EQ(b[i].bounds.x2, expected[i].x2);
        EXPECT_EQ(b[i].bounds.y2, yOf(expected[i].depth));
        EXPECT_EQ(b[i].bounds.y1, yOf(expected[i].depth - 1));
        EXPECT_EQ(b[i].attribute("Fill"), expected[i].fill);
    }

    // A bar height of 5 depth units at 10 per inch: half an inch.
    resetCanvases();
    NewDrawing();
    start();
    bor().CuttingsGraphHeadings[10] = "5";
    drawcuttingsgraph(0);
    ASSERT_FALSE(bars().empty());
    EXPECT_EQ(bars()[0].bounds.height(), 300);
}

// Class names and fills left blank, as the dialog leaves them: the legend and the
// number column show the names the dialog shows beside those boxes, and the bars the
// three cuttings patterns, one per class.
TEST_F(CuttingsTest, BlankClassesDrawTheDialogsNamesAndThreePatterns)
{
    pattern("cutt_fine", Qt::black, 2);
    pattern("cutt_med", Qt::black, 0);
    pattern("cutt_coarse", Qt::black, 1);
    auto& b = bor();
    for (int c = 4; c <= 9; ++c)
        b.CuttingsGraphHeadings[static_cast<size_t>(c)].clear();
    for (int c = 4; c <= 6; ++c)
        b.CuttingsHeadings[static_cast<size_t>(c)] = " ";
    part(1, "CUTTINGS-GRAPH", "-");
    row(1, "10", "20", "30", "50");
    drawcuttingsgraph(0);
    for (const char* name : {"% Fine", "% Med.", "% Coarse"})
        EXPECT_NE(textObject(name), nullptr) << name;
    std::vector<std::string> fills;
    for (const auto& bar : bars())
        fills.push_back(bar.attribute("Fill"));
    EXPECT_EQ(fills, (std::vector<std::string>{"cutt_fine.bmp", "cutt_med.bmp", "cutt_coarse.bmp"}));
    // The legend's swatches too.
    int swatches = 0;
    for (const auto& o : ofType(ObjectType::Polygon, "cuttings"))
        swatches += o.attribute("groupname") == "columns" && o.attribute("Fill").rfind("cutt_", 0) == 0 ? 1 : 0;
    EXPECT_EQ(swatches, 3);

    resetCanvases();
    NewDrawing();
    start();
    part(1, "CUTTINGS", "-");
    drawcuttings(0);
    for (const char* name : {"Fine", "Med.", "Coarse"})
        EXPECT_NE(textObject(name), nullptr) << name;
}

TEST_F(CuttingsTest, RedrawKeepsTheOtherColumnsAndGivesTheBuildBack)
{
    row(1, "10", "20", "30", "50");
    part(2, "CUTTINGS-GRAPH", "-");
    part(3, "CUTTINGS", "-");
    LW(1);   // neither column sets the pen width: the width a page build leaves
    drawcuttings(0);
    logpage().ColumnIndex = 2;
    drawcuttingsgraph(0);
    logpage().ColumnIndex = 3;
    drawcuttings(0);
    const auto built = shapeOf("cuttings");
    const int count = mainCanvas().count();

    // The dialog's way: every cuttings object deleted, every part drawn again.
    SV(1);
    S(2, 2);
    deleteobjname("cuttings");
    drawcuttings(1);
    drawcuttingsgraph(2);
    drawcuttings(3);
    EXPECT_EQ(shapeOf("cuttings"), built);
    // One part alone: the others stay.
    drawcuttingsgraph(2);
    drawcuttings(3);
    EXPECT_EQ(mainCanvas().count(), count);
    EXPECT_EQ(shapeOf("cuttings"), built);
    EXPECT_NEAR(plotstate().CurX, logpage().ColumnOriginX[3] + 540, 0.5);
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(CuttingsTest, BadPartsAndCountsAreReported)
{
    drawcuttings(34);
    drawcuttingsgraph(-1);
    bor().CuttingsCount = 101;
    drawcuttings(0);
    ASSERT_EQ(ui->messages.size(), 3u);
    for (const auto& m : ui->messages)
        EXPECT_EQ(m, "Error 9 in drawcuttings.  Please contact Varnel");
}

} // namespace
} // namespace corvalis::test
