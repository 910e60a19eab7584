// The grain-size graph in both directions: categories, outlines and their edge styles,
// joined and painted-out boundaries, colours, page limits, redraw and errors.
#include "grainsize_fixture.h"

#include "drawing/PageStamp.h"

#include <functional>

namespace corvalis::test {
namespace {

using canvas::ObjectType;

// Both procedures, with their anchor edge.
struct Variant {
    const char* name;
    void (*draw)(int);
    bool anchoredLeft;
};
const Variant variants[] = {{"drawgrainsize", drawgrainsize, false}, {"drawgrainsize B", drawgrainsizeB, true}};

// Canvas x of an outline point s inches out from the anchor edge of a column W wide.
int xAt(const Variant& v, double w, double s)
{
    return static_cast<int>(std::lround(450 + 600 * (v.anchoredLeft ? s : w - s)));
}

TEST_F(GrainSizeTest, CategoriesSetTheWidthTicksAndLabels)
{
    struct Case {
        std::vector<std::string> labels;
        int n;
    };
    const Case cases[] = {{{}, 3}, {{"Clay", "", "", "", "Sand"}, 5}, {{"1", "2", "3", "4", "5", "6", "7", "8"}, 8}};
    for (const Variant& v : variants)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(v.name) + " n " + std::to_string(c.n));
            resetBoringTables();
            resetCanvases();
            NewDrawing();
            start();
            headings(c.labels);
            part(1, "GRAIN SIZE GRAPH", "", "GRAIN", "SIZE");
            v.draw(0);
            const double w = c.n * 0.25 + 0.125;
            EXPECT_FLOAT_EQ(logpage().SymbolWidth, static_cast<float>(w));

            std::vector<int> ticks;
            for (const auto& o : ofType(ObjectType::Line, "grainsize"))
                if (o.attribute("groupname") == "grainsize" && o.bounds.width() == 0 && std::abs(o.bounds.height()) == 120)
                    ticks.push_back(o.bounds.x1);
            std::vector<int> expected;
            for (int i = 1; i <= c.n; ++i)
                expected.push_back(xAt(v, w, 0.25 * i));
            EXPECT_EQ(ticks, expected);

            std::vector<std::string> labels;
            for (const auto& o : grainTexts())
                if (o.attribute("groupname") == "grainsize") {
                    labels.push_back(o.text);
                    EXPECT_EQ(o.bounds.y1, 1500 - 165);
                }
            std::vector<std::string> wanted = c.labels;
            wanted.resize(c.n);
            EXPECT_EQ(labels, wanted);

            // Headings, right border and heading line belong to the column headings.
            for (const char* h : {"GRAIN", "SIZE"}) {
                const canvas::Object* t = textObject(h);
                ASSERT_NE(t, nullptr);
                EXPECT_EQ(t->attribute("groupname"), "columns");
                EXPECT_NEAR(t->bounds.x1, 450 + 300 * w, 1);
            }
            // Data rectangle over x 0..W in both variants.
            const auto rects = ofType(ObjectType::Rectangle, "grainsize");
            ASSERT_EQ(rects.size(), 1u);
            const auto r = rects[0].bounds.normalized();
            EXPECT_EQ(r.x1, 450);
            EXPECT_EQ(r.x2, xAt(variants[0], w, 0));
            EXPECT_EQ(r.y1, DataTop);
            EXPECT_EQ(r.y2, DataTop + 3600);
            // Page-build origin, and what the procedure leaves behind.
            EXPECT_EQ(logpage().ColumnOriginX[1], 450);
            EXPECT_EQ(logpage().ColumnOriginY[1], 1500);
            EXPECT_EQ(plotstate().DrawGroupName, "");
            EXPECT_EQ(plotstate().DrawObjName, "");
            EXPECT_FLOAT_EQ(plotstate().VScaleDivisor, 10);
        }
}

// A layer whose fill is left blank is drawn with a pattern of its width's category,
// not solid black: layers of different grain size can be told apart.
TEST_F(GrainSizeTest, LayersWithoutFillsTakeAPatternOfTheirCategory)
{
    pattern("CL", Qt::black, 1);
    pattern("SP", Qt::black, 2);
    part(1, "GRAIN SIZE GRAPH", "", "GRAIN", "SIZE");
    grain(1, Row{"0", "5", "", "", "1", "1", "", "", "", "", "", ""});
    grain(2, Row{"5", "10", " ", "", "4", "4", "", "", "", "", "", ""});
    grain(3, Row{"10", "15", "GW", "", "4", "4", "", "", "", "", "", ""});
    drawgrainsize(0);
    std::vector<std::string> fills;
    for (const auto& o : polygons())
        fills.push_back(o.attribute("Fill"));
    EXPECT_EQ(fills, (std::vector<std::string>{"CL.bmp", "SP.bmp", "GW.bmp"}));
}

TEST_F(GrainSizeTest, StraightLayerFillsFromTheAnchorEdge)
{
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        resetCanvases();
        NewDrawing();
        start();
        grain(1, "0", "10", "2", "2");
        v.draw(0);
        const auto polys = polygons();
        ASSERT_EQ(polys.size(), 1u);
        const double w = 0.875;
        EXPECT_EQ(minX(polys[0]), v.anchoredLeft ? 450 : xAt(v, w, 0.5));
        EXPECT_EQ(maxX(polys[0]), v.anchoredLeft ? 750 : xAt(v, w, 0));
        const auto r = polys[0].bounds.normalized();
        EXPECT_EQ(r.y1, yOf(0));
        EXPECT_EQ(r.y2, yOf(10));
        EXPECT_EQ(polys[0].attribute("groupname"), "grainsize");
        EXPECT_EQ(polys[0].placedPoints().size(), 4u);
    }
}

TEST_F(GrainSizeTest, CurvedEdgesBulgeOutward)
{
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        const double w = 0.875;
        // Widths 4 and 1 over 10 depth units: three bulge points off the chord, the
        // middle one 0.1 along the normal (in the column's mixed units).
        resetCanvases();
        NewDrawing();
        start();
        grain(1, "0", "10", "4", "1", "curved");
        v.draw(0);
        auto pts = polygons().at(0).placedPoints();
        ASSERT_EQ(pts.size(), 7u);   // anchor, top, three bulges, bottom, anchor
        const double len = std::sqrt(100 + 0.75 * 0.75);
        const double sinA = 10 / len;
        const double cosA = 0.75 / len;
        EXPECT_NEAR(pts[3].x, xAt(v, w, 1 - 0.375 + 0.1 * sinA), 1);
        EXPECT_NEAR(pts[3].y, yOf(5 + 10 * 0.1 * cosA), 1);
        // The chord's middle lies at s = 0.625: the bulge goes beyond it.
        EXPECT_GT(std::abs(pts[3].x - xAt(v, w, 0)), 600 * 0.625 + 50);

        // Equal widths 3 over 0.5 in of depth: b = 0.05 in.
        resetCanvases();
        NewDrawing();
        start();
        grain(1, "0", "5", "3", "3", "CURVED");
        v.draw(0);
        pts = polygons().at(0).placedPoints();
        ASSERT_EQ(pts.size(), 9u);
        EXPECT_EQ(pts[4].x, xAt(v, w, 0.8));
        EXPECT_EQ(pts[4].y, yOf(2.5));
    }
}

TEST_F(GrainSizeTest, WavyOrIrregularEdgeWithUnequalWidthsIsDrawnStraight)
{
    for (const char* edge : {"wavy", "irregular"}) {
        SCOPED_TRACE(edge);
        resetBoringTables();
        resetCanvases();
        NewDrawing();
        start();
        ui->messages.clear();
        for (int i = 1; i <= 3; ++i)
            grain(i, "100", "110");   // below the page
        grain(4, "0", "10", "2", "3", edge);
        drawgrainsize(0);
        ASSERT_EQ(ui->messages.size(), 1u);
        EXPECT_EQ(ui->messages[0], std::string("Grain Size Analysis, Row 4.  Cannot do ") + edge +
                                       " left edge with unequal top and bottom widths");
        const auto polys = polygons();
        ASSERT_EQ(polys.size(), 1u);
        const auto pts = polys[0].placedPoints();
        ASSERT_EQ(pts.size(), 4u);
        EXPECT_EQ(pts[2].x, xAt(variants[0], 0.875, 0.75));
        EXPECT_EQ(pts[2].y, yOf(10));
    }
}

TEST_F(GrainSizeTest, WavyAndIrregularEdgesSwingAboutTheWidth)
{
    for (const char* edge : {"WAVY", "irregular"}) {
        SCOPED_TRACE(edge);
        resetCanvases();
        NewDrawing();
        start();
        grain(1, "0", "20", "2", "2", edge);
        drawgrainsizeB(0);
        const auto pts = polygons().at(0).placedPoints();
        // One point every 0.05 in (wavy) or 0.03 to 0.06 in (irregular) over 2 in.
        EXPECT_GE(pts.size(), std::string(edge) == "WAVY" ? 43u : 36u);
        for (size_t k = 2; k + 2 < pts.size(); ++k) {
            EXPECT_NEAR(pts[k].x, 750, 600 * 0.025 + 1);
            EXPECT_GT(pts[k].y, pts[k - 1].y);
        }
        // The wavy edge goes outward first: 0.7 of its 0.025 in swing.
        if (std::string(edge) == "WAVY") {
            EXPECT_NEAR(pts[2].x, 760.5, 1);
            EXPECT_EQ(pts[2].y, yOf(0.5));
        }
        // The same page draws the same irregular edge again.
        const auto first = shapeOf("grainsize");
        resetCanvases();
        NewDrawing();
        start();
        drawgrainsizeB(0);
        EXPECT_EQ(shapeOf("grainsize"), first);
    }
}

TEST_F(GrainSizeTest, WavyBottomIsFollowedByTheNextTopAtTheSameDepthText)
{
    struct Case {
        const char* end;
        const char* start;
        size_t vertices;   // of the lower layer
    };
    // Upper layer 0.5 in wide with a wavy bottom; the lower layer (0.25 in) takes the
    // wave's nine points that lie inside its width.
    const Case cases[] = {{"10", "10", 13}, {"10.0", "10", 4}};
    for (const Variant& v : variants)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(v.name) + " " + c.end);
            resetBoringTables();
            resetCanvases();
            NewDrawing();
            start();
            grain(1, "100", "120");
            grain(2, "110", "130");
            grain(3, "0", c.end, "2", "2", "", "wavy");
            grain(4, c.start, "20", "1", "1");
            v.draw(0);
            const auto polys = polygons();
            ASSERT_EQ(polys.size(), 2u);
            const auto upper = polys[0].placedPoints();
            const auto lower = polys[1].placedPoints();
            EXPECT_EQ(upper.size(), 23u);   // anchor, top, bottom corner, 19 wave points, anchor
            EXPECT_EQ(lower.size(), c.vertices);
            if (c.vertices == 13) {
                // The lower top runs along the upper wave, from the anchor edge outward.
                for (size_t k = 1; k <= 9; ++k) {
                    EXPECT_EQ(lower[k], upper[22 - k]) << k;
                }
                EXPECT_EQ(lower[1].x, xAt(v, 0.875, 0.025));
                EXPECT_EQ(lower[10].x, xAt(v, 0.875, 0.25));
            }
            // The wave dips first: its first point lies below the end depth.
            EXPECT_NEAR(upper[3].y, yOf(10) + 10.5, 1);
        }
}

TEST_F(GrainSizeTest, FirstLayerOfThePageTakesNoWaveButANoneBottomIsPaintedOut)
{
    struct Case {
        const char* bottom;
        size_t whiteLines;
    };
    const Case cases[] = {{"wavy", 0}, {"NONE", 1}, {"none", 1}, {"straight", 0}};
    for (const Variant& v : variants)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(v.name) + " " + c.bottom);
            resetBoringTables();
            resetCanvases();
            NewDrawing();
            start();
            page(15, 75);
            grain(1, "0", "10", "3", "2", "", c.bottom);   // on the page before
            grain(2, "10", "30", "3", "3");
            v.draw(0);
            const auto polys = polygons();
            ASSERT_EQ(polys.size(), 1u);
            EXPECT_EQ(polys[0].placedPoints().size(), 4u);
            std::vector<canvas::Object> white;
            for (const auto& o : ofType(ObjectType::Line, "grainsize"))
                if (o.lineColor == canvas::White)
                    white.push_back(o);
            ASSERT_EQ(white.size(), c.whiteLines);
            if (c.whiteLines) {
                // From 0.01 in off the anchor edge, 0.48 in long, along the page top.
                const auto pts = white[0].placedPoints();
                EXPECT_EQ(pts[0].x, xAt(v, 0.875, 0.01));
                EXPECT_EQ(pts[1].x, xAt(v, 0.875, 0.49));
                EXPECT_EQ(pts[0].y, DataTop);
                EXPECT_EQ(pts[1].y, DataTop);
                EXPECT_EQ(fillstate().CurrentLineColor, 0);
            }
        }
}

TEST_F(GrainSizeTest, LayersOffThePageAreSkippedAndTouchingOnesDrawn)
{
    page(10, 70);
    grain(1, "0", "5");     // above
    grain(2, "0", "10");    // ends on the page top: zero height
    grain(3, "20", "30");
    grain(4, "70", "80");   // starts on the page bottom: zero height
    grain(5, "75", "90");   // below
    grain(6, "60", "95");   // crosses the bottom: clipped
    drawgrainsize(0);
    const auto polys = polygons();
    ASSERT_EQ(polys.size(), 4u);
    EXPECT_EQ(polys[0].bounds.normalized().height(), 0);
    EXPECT_EQ(polys[0].bounds.normalized().y1, DataTop);
    EXPECT_EQ(polys[2].bounds.normalized().y1, yOf(70));
    EXPECT_EQ(polys[3].bounds.normalized().y1, yOf(60));
    EXPECT_EQ(polys[3].bounds.normalized().y2, yOf(70));
}

TEST_F(GrainSizeTest, LayerColourOnlyWithAnUpperCaseY)
{
    pattern("GS1", Qt::darkGreen, 0);
    struct Case {
        const char* option;
        const char* colour;
        const char* attribute;
    };
    const Case cases[] = {
        {"Y", "255 0 0", "255"}, {"y", "255 0 0", "16777215"}, {"Y", "", "16777215"},
        {"N", "0 0 255", "16777215"}, {"Y", "0 128 0", "32768"}, {"Y", "nosuchcolour", "16777215"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " '" + c.colour + "'");
        resetCanvases();
        NewDrawing();
        start();
        bor().GrainSizeHeadings[9] = c.option;
        grain(1, {"0", "10", "GS1", c.colour, "2", "2", "", "", "", "", "", ""});
        drawgrainsize(0);
        const auto polys = polygons();
        ASSERT_EQ(polys.size(), 1u);
        EXPECT_EQ(polys[0].attribute("Color"), c.attribute);
        EXPECT_EQ(polys[0].attribute("Fill"), "GS1.bmp");
    }
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(GrainSizeTest, TallWavyLayersDrawInFullAndLaterLayersFollow)
{
    headings({"1", "2", "3", "4", "5", "6", "7", "8"});
    page(0, 90);
    logpage().VertScale = 5;
    grain(1, "0", "88", "8", "8", "wavy", "wavy");
    grain(2, "88", "90", "8", "8", "irregular", "straight");
    drawgrainsize(0);
    EXPECT_TRUE(ui->messages.empty());
    const auto polys = polygons();
    ASSERT_EQ(polys.size(), 2u);
    EXPECT_GT(polys[0].placedPoints().size(), 300u);
    EXPECT_GT(polys[1].placedPoints().size(), 80u);   // its top follows the wave above
}

TEST_F(GrainSizeTest, SequenceDrawsEveryLayerInBothDirections)
{
    sandyPatterns();
    sandySequence();
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        resetCanvases();
        NewDrawing();
        start();
        page(0, 40);
        v.draw(0);
        EXPECT_TRUE(ui->messages.empty());
        EXPECT_EQ(polygons().size(), 7u);
        // Everything of the column carries the object name and the part it belongs to.
        for (const auto& o : all()) {
            EXPECT_EQ(o.attribute("objname"), "grainsize");
            EXPECT_EQ(o.attribute("reportpart"), "1");
        }
        // Row 3's "none" bottom is painted out along row 4's top.
        int white = 0;
        for (const auto& o : ofType(ObjectType::Line))
            if (o.lineColor == canvas::White) {
                ++white;
                EXPECT_EQ(o.bounds.y1, yOf(14));
            }
        EXPECT_EQ(white, 1);
    }
}

// Two graph columns and a text column on one page: each redraws in place, with or
// without the dialog deleting every "grainsize" object first.
TEST_F(GrainSizeTest, RedrawGivesTheBuildBackForEachColumn)
{
    sandyPatterns();
    sandySequence();
    page(0, 40);
    for (const Variant& v : variants)
        for (bool callerDeletes : {true, false}) {
            SCOPED_TRACE(std::string(v.name) + (callerDeletes ? " deleted by the dialog" : ""));
            resetCanvases();
            NewDrawing();
            start();
            part(1, "GRAIN SIZE GRAPH", "", "GRAIN", "SIZE");
            part(2, "GRAIN SIZE FACIES", ".8", "FACIES");
            part(3, "GRAIN SIZE GRAPH", "", "SECOND", "GRAPH");
            LogPageState& lp = logpage();
            lp.ColumnIndex = 1;
            v.draw(0);
            SV(1);
            S(v.anchoredLeft ? lp.SymbolWidth : 0, 0.1f);
            lp.ColumnIndex = 2;
            drawgrainsizetext(0.8f, 0, 10);
            SV(1);
            lp.ColumnIndex = 3;
            v.draw(0);
            const auto built = shapeOf("grainsize");
            const int count = mainCanvas().count();

            if (callerDeletes)
                deleteobjname("grainsize");
            for (int p : {3, 1}) {
                SV(1);
                v.draw(p);
            }
            drawgrainsizetext(0.8f, 2, 10);
            EXPECT_EQ(shapeOf("grainsize"), built);
            EXPECT_EQ(mainCanvas().count(), count);
            EXPECT_TRUE(ui->messages.empty());
        }
}

TEST_F(GrainSizeTest, ErrorsAreReportedByTheProcedure)
{
    struct Case {
        std::function<void()> call;
        const char* message;
    };
    const Case cases[] = {
        {[] { drawgrainsize(34); }, "Error 9 in drawgrainsize.  Please contact Varnel"},
        {[] { drawgrainsizeB(-1); }, "Error 9 in drawgrainsize B.  Please contact Varnel"},
        {[] { logpage().VertScale = 0; drawgrainsize(0); }, "Error 11 in drawgrainsize.  Please contact Varnel"},
        {[] { logpage().VertScale = -10; drawgrainsizeB(0); }, "Error 11 in drawgrainsize B.  Please contact Varnel"},
        {[] { bor().GrainSizeCount = 101; drawgrainsize(0); }, "Error 9 in drawgrainsize.  Please contact Varnel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        resetCanvases();
        NewDrawing();
        start();
        page(0, 60);
        bor().GrainSizeCount = 0;
        grain(1, "0", "10");
        ui->messages.clear();
        c.call();
        ASSERT_EQ(ui->messages.size(), 1u);
        EXPECT_EQ(ui->messages[0], c.message);
        EXPECT_EQ(plotstate().DrawObjName, "");
        EXPECT_TRUE(plotstate().Vertices.empty());
    }
}

} // namespace
} // namespace corvalis::test
