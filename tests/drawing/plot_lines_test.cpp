// Line commands: line types, widths and colours, dashes, circles and arcs, tags on lines.
#include "plot_fixture.h"

#include "base/Runtime.h"
#include "drawing/LineCommands.h"
#include "drawing/PolygonCommands.h"

namespace corvalis::test {
namespace {

using PlotLinesTest = PlotTest;

TEST_F(PlotLinesTest, LineTypeBecomesTheCanvasStyleInTheCallersVariable)
{
    // Each case gives the type passed to LT, the value LT writes back into the caller's variable,
    // the canvas style it leaves in the plot state, and the width it leaves when ThickDashed is
    // "0" and the width started at 0.
    struct Case {
        int type;
        int leftInVariable;
        int style;
        int widthThin; // with ThickDashed "0"
    };
    // Types 9, 0 and -3 are handled like type 1: solid style, width 4, and 0 written back.
    const Case cases[] = {
        {1, 0, 0, 4}, {2, 1, 1, 1}, {3, 3, 3, 1}, {4, 4, 4, 1}, {5, 2, 2, 1}, {7, 5, 5, 1},
        {9, 0, 0, 4}, {0, 0, 0, 4}, {-3, 0, 0, 4}, {6, 6, 6, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Both are reset for every case because the earlier LT calls changed them.
        settings().ThickDashed = "0";
        plotstate().CurrentLineWidth = 0;
        int t = c.type;
        LT(t);
        EXPECT_EQ(t, c.leftInVariable);
        EXPECT_EQ(plotstate().CurrentLineStyle, c.style);
        EXPECT_EQ(plotstate().CurrentLineWidth, c.widthThin);
        // With thick dashes the width stays.
        settings().ThickDashed = "1";
        plotstate().CurrentLineWidth = 12;
        t = c.type;
        LT(t);
        EXPECT_EQ(plotstate().CurrentLineWidth, 12);
    }
}

TEST_F(PlotLinesTest, LineCommandsDrawFromTheCurrentPointAndMoveIt)
{
    at(600, 3000);
    // With divisors 2 and 4, an inch becomes 600 / 2 = 300 units across and 600 / 4 = 150 units
    // up; y falls as the point goes up the page.
    SH(2);
    SV(4);
    // Width 2 shows as 8 in the dump below, which is four units per step.
    LW(2);
    LR(1);   // 300 right
    LU(1);   // 150 up
    LL(2);   // 600 left
    LD(0.5f);
    // One inch right and one up at once: from (300, 2925) to (600, 2775).
    LRTO(1, 1);
    SH(1);
    SV(1);
    // The divisors are back at 1, so 90 degrees for one inch is a full 600 units straight up: 2775
    // to 2175.
    LA(90, 1);
    ZXY(0, 0);
    ZC();
    // After ZC the origin is (0, 0), so the target is 600 units right, and y -1 lands at 600.
    LTO(1, -1);
    // Each dump line reads: index, type, bounds as x1,y1,x2,y2, the points in drawing order, then
    // line style/width/colour.
    const std::vector<std::string> expected = {
        "1 Line 600,3000,900,3000 pts 600,3000 900,3000 line 0/8/0",
        "2 Line 900,2850,900,3000 pts 900,3000 900,2850 line 0/8/0",
        "3 Line 300,2850,900,2850 pts 900,2850 300,2850 line 0/8/0",
        "4 Line 300,2850,300,2925 pts 300,2850 300,2925 line 0/8/0",
        "5 Line 300,2775,600,2925 pts 300,2925 600,2775 line 0/8/0",
        "6 Line 600,2175,600,2775 pts 600,2775 600,2175 line 0/8/0",
        "7 Line 0,0,600,600 pts 0,0 600,600 line 0/8/0",
    };
    EXPECT_EQ(objects(), expected);
    EXPECT_EQ(plotstate().CurX, 600);
    EXPECT_EQ(plotstate().CurY, 600);
}

TEST_F(PlotLinesTest, WidthIsLimitedAndColourIsNeverNegative)
{
    // Pairs of the width passed to LW and the units it leaves: 9 is capped at 20, -2 rises to 0,
    // and 3 gives 3 x 4 = 12.
    const std::pair<int, int> widths[] = {{9, 20}, {-2, 0}, {3, 12}};
    for (auto [w, units] : widths) {
        LW(w);
        EXPECT_EQ(plotstate().CurrentLineWidth, units);
    }
    // LC writes the corrected colour back into the caller's variable and into the canvas default.
    long c = -5;
    LC(c);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(mainCanvas().defaults().lineColor, 0);
    long red = 255;
    LC(red);
    at(0, 0);
    LR(1);
    EXPECT_EQ(object(0).lineColor, 255);
    EXPECT_EQ(fillstate().CurrentLineColor, 255);
}

TEST_F(PlotLinesTest, ShortDashIsDrawnAsPiecesOfSolidLine)
{
    settings().ThickDashed = "0";
    at(600, 3000);
    int t = 2;
    LT(t); // width 1
    LR(1);
    EXPECT_EQ(object(0).lineWidth, 1);

    // Type 6 is drawn as separate solid pieces of width 4: dashes 60 long with gaps of 60, and the
    // last dash is cut where the 270 units (0.45 inch) end, at 1470.
    t = 6;
    LT(t);
    LR(0.45f);
    const std::vector<std::string> expected = {
        "1 Line 600,3000,1200,3000 pts 600,3000 1200,3000 line 1/1/0",
        "2 Line 1200,3000,1260,3000 pts 1200,3000 1260,3000 line 0/4/0",
        "3 Line 1320,3000,1380,3000 pts 1320,3000 1380,3000 line 0/4/0",
        "4 Line 1440,3000,1470,3000 pts 1440,3000 1470,3000 line 0/4/0",
    };
    EXPECT_EQ(objects(), expected);
    EXPECT_EQ(plotstate().CurX, 1470);
    EXPECT_EQ(plotstate().CurrentLineStyle, 6);
    EXPECT_EQ(plotstate().CurrentLineWidth, 4);

    // 0.4 inch: two dashes and a last one of no length.
    LR(0.4f);
    // The pattern starts again at 1470 and covers 240 units: dashes 1470 to 1530 and 1590 to 1650,
    // then a zero-length piece at 1710, for 4 + 3 objects.
    ASSERT_EQ(count(), 7);
    EXPECT_EQ(object(6).bounds.width(), 0);
}

TEST_F(PlotLinesTest, CirclesIgnoreTheDivisorsAndFilledOnesTakeThePenColour)
{
    at(1000, 1000);
    SH(2);
    // The radius is 0.5 x 600 = 300 even though SH(2) is in force. RE(1, 1) afterwards does follow
    // the divisor: 300 across, but 600 up.
    C(0.5f);
    long blue = 16711680;
    LC(blue);
    // A 0.1 inch radius is 60 units. The fill takes the blue just set with LC.
    EF(0.1f);
    RE(1, 1);
    const std::vector<std::string> expected = {
        "1 Ellipse 700,700,1300,1300 line 0/4/0 fill none",
        "2 Ellipse 940,940,1060,1060 line 0/4/16711680 fill solid 16711680",
        "3 Rectangle 1000,400,1300,1000 line 0/4/16711680 fill none",
    };
    EXPECT_EQ(objects(), expected);
}

TEST_F(PlotLinesTest, ArcsSpanTheWidthAndLeaveThePolygonBeingBuiltAlone)
{
    // PR and PU move the point to (1200, 2400). ARCR is expected to change neither that point nor
    // the vertex list.
    at(600, 3000);
    PR(1);
    PU(1);
    const auto before = plotstate().Vertices;
    // The -1 arc bows up and the 0 arc bows down. Both span 600 units and bulge 0.3 x 600 = 180.
    ARCR(1, -1);
    ARCR(1, 0);
    EXPECT_EQ(plotstate().Vertices, before);
    EXPECT_EQ(plotstate().CurX, 1200); // arcs do not move the point
    ASSERT_EQ(count(), 2);
    // Up: from (x, y) to (x + e, y) over the apex 0.3 e above.
    EXPECT_EQ(object(0).points, (std::vector<canvas::Point>{{1200, 2400}, {1500, 2220}, {1800, 2400}}));
    // Down: from (x + e, y) to (x, y) over the apex 0.3 e below.
    EXPECT_EQ(object(1).points, (std::vector<canvas::Point>{{1800, 2400}, {1500, 2580}, {1200, 2400}}));
}

TEST_F(PlotLinesTest, LinesCarryTheTagsThatAreSet)
{
    at(0, 0);
    plotstate().DrawGroupName = "columns";
    LR(1);
    plotstate().DrawObjName = "par";
    LD(1);
    // Clearing the group name takes it off later lines, and the object name stays.
    plotstate().DrawGroupName.clear();
    LL(1);
    EXPECT_EQ(object(0).attributes, (std::map<std::string, std::string>{{"groupname", "columns"}}));
    EXPECT_EQ(object(1).attributes,
              (std::map<std::string, std::string>{{"groupname", "columns"}, {"objname", "par"}}));
    EXPECT_EQ(object(2).attributes, (std::map<std::string, std::string>{{"objname", "par"}}));
}

} // namespace
} // namespace corvalis::test
