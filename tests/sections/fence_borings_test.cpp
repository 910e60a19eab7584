// drawfenceborings through the driver: columns at their plan points, labels, layer
// contacts, water level, vertical scales, the client block, and the failures that end
// or skip borings.
#include "platform/canvas/Renderer.h"
#include "sections/FenceDiagram.h"
#include "tests/sections/fence_fixture.h"

namespace corvalis::test {
namespace {

class FenceBoringsTest : public SectionTest {
protected:
    void SetUp() override
    {
        SectionTest::SetUp();
        ensureGuiApplication();
        TestBoring b1;
        b1.name = "B-1";
        b1.surface = "100";
        b1.stickUp = 2;
        b1.rows = {{"0", "SM"}, {"5", "CL,Clay"}, {"12", "SP"}, {"20", ""}};
        writeBoring("B-1.bor", b1);
        TestBoring b2;
        b2.name = "B-2";
        b2.surface = "95";
        b2.rows = {{"0", "SP"}, {"8", "GW"}, {"15", ""}};
        writeBoring("B-2.bor", b2);

        auto& d = sectiondocs();
        row(1, "100", "100", "B-1", "10", "", "B");
        row(2, "300", "50", "b-2.bor", "", "B", "B");
        d.FenceScales = {"", "0", "500", "100", "DIST", "0", "110", "60", "10", "ELEV (FT)"};
        d.CrossTitles[7] = "N";
    }
    static void row(int i, const std::string& x, const std::string& y, const std::string& file,
                    const std::string& water = "", const std::string& place = "", const std::string& kind = "")
    {
        auto& r = sectiondocs().FenceBorTable[static_cast<size_t>(i)];
        r = {"", x, y, file, water, place, kind, "", ""};
    }
    // Paper x of a boring's column and y of an elevation at it (letter page, scale
    // 500 units over 6 inches, 50 elevation units over 2 inches from 60 up).
    static double colX(double px, double py) { return 0.85 + (px + 0.7071 * py) * 6 / 500; }
    static double elevY(double py, double e) { return 2.7 + 0.7071 * py * 6 / 500 + (e - 60) * 2 / 50; }
    static bool markerAt(double x, double y)
    {
        for (const auto* m : nodeMarkers()) {
            const auto& b = m->bounds;
            if (std::abs((b.x1 + b.x2) / 2 - ux(x)) <= 2 && std::abs((b.y1 + b.y2) / 2 - uy(y, 8.5)) <= 2)
                return true;
        }
        return false;
    }
};

TEST_F(FenceBoringsTest, ColumnsStandAtTheirPlanPoints)
{
    tpanelstart();
    ASSERT_TRUE(ui->messages.empty()) << ui->messages.front();
    const SectionState& s = sectionstate();

    // Tables of the panel fills.
    EXPECT_EQ(s.SectionLayerCounts[1], 3);
    EXPECT_EQ(s.SectionLayerCounts[2], 2);
    EXPECT_FLOAT_EQ(s.SectionLayerDepths[1][2], 12);
    EXPECT_EQ(s.SectionLayerPatterns[1][2], "CL,Clay");
    EXPECT_FLOAT_EQ(s.SectionLayerDepths[2][2], 15);
    EXPECT_FLOAT_EQ(s.SectionTopElevations[1], 102);
    EXPECT_FLOAT_EQ(s.SectionStickUps[1], 2);
    EXPECT_FLOAT_EQ(s.SectionBottomDepths[1], 20);

    // Boring 1: casing top at 102, ground at 100, contacts at 95, 88, 80.
    const double x1 = colX(100, 100);
    EXPECT_NE(lineBetween(ux(x1), uy(elevY(100, 102), 8.5), ux(x1), uy(elevY(100, 60), 8.5)), nullptr);
    for (const double e : {100.0, 95.0, 88.0, 80.0})
        EXPECT_TRUE(markerAt(x1, elevY(100, e))) << e;
    // The name 0.2 above the column top would lie across the elevation scale's axis,
    // which rises beside the column to the scale's top: it moves clear, near its place.
    const canvas::Object* name = textObject("B-1");
    ASSERT_NE(name, nullptr);
    const QPointF place(ux(x1), uy(elevY(100, 102) + 0.2, 8.5));
    EXPECT_LT(std::hypot(name->textAnchor().x - place.x(), name->textAnchor().y - place.y()), 0.3 * 600);
    EXPECT_FALSE(canvas::textExtent(*name).intersects(QRectF(ux(x1 - 0.05) - 3, uy(elevY(100, 110), 8.5), 6, 2 * 600)));
    // Labels half-way down each layer, 0.05 right of the column; the text after a comma.
    EXPECT_EQ(textsAt(ux(x1 + 0.05), uy(elevY(100, 91.5), 8.5)), std::vector<std::string>{"Clay"});
    // Water 10 below the casing top: the triangle's apex on elevation 92.
    bool water = false;
    for (const auto& o : all())
        if (o.type == canvas::ObjectType::Polygon && std::abs(o.bounds.y2 - uy(elevY(100, 92), 8.5)) <= 3 &&
            std::abs((o.bounds.x1 + o.bounds.x2) / 2 - ux(x1)) <= 3)
            water = true;
    EXPECT_TRUE(water);

    // Boring 2 (no stick-up), label below its plan point.
    const double x2 = colX(300, 50);
    for (const double e : {95.0, 87.0, 80.0})
        EXPECT_TRUE(markerAt(x2, elevY(50, e))) << e;
    EXPECT_EQ(textsAt(ux(x2), uy(elevY(50, 60) - 0.15, 8.5)), std::vector<std::string>{"B-2"});
    EXPECT_EQ(nodeMarkers().size(), 7u);

    // Elevation scale left of the first boring only, right-aligned 0.1 left of its axis.
    for (int v = 0; v <= 5; ++v)
        EXPECT_EQ(textsAt(ux(x1 - 0.15), uy(elevY(100, 110 - 10 * v), 8.5)),
                  std::vector<std::string>{std::to_string(110 - 10 * v)})
            << v;
    EXPECT_EQ(countText("110"), 1);
    EXPECT_NE(textObject("ELEV (FT)"), nullptr);
    EXPECT_DOUBLE_EQ(textObject("ELEV (FT)")->angle, 90);

    // Client block of the first file in the title band, drawn once.
    EXPECT_EQ(countText("B-1 Client"), 1);
    EXPECT_TRUE(plotstate().DrawGroupName.empty());
    EXPECT_TRUE(mainCanvas().redrawEnabled);
    EXPECT_FALSE(ui->progressVisible);
}

TEST_F(FenceBoringsTest, FilledPanelsShowMarkersOnlyAndTheRightScale)
{
    sectiondocs().CrossTitles[6] = "Y";
    sectiondocs().FenceScales[8] = "-10";  // a negative increment counts as positive
    tpanelstart();
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    EXPECT_EQ(textObject("Clay"), nullptr);
    EXPECT_EQ(textObject("GW"), nullptr);
    EXPECT_FLOAT_EQ(sectionstate().FenceVIncrement, 10);
    const double x2 = colX(300, 50);
    EXPECT_EQ(textsAt(ux(x2 + 0.15), uy(elevY(50, 70), 8.5)), std::vector<std::string>{"70"});
    EXPECT_EQ(countText("110"), 2);
    EXPECT_EQ(nodeMarkers().size(), 7u);
}

TEST_F(FenceBoringsTest, MissingFileIsReportedAndSkipped)
{
    row(2, "300", "50", "NOPE");
    row(3, "400", "50", "B-2");
    tpanelstart();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "Boring File Not Found: " + folder + "NOPE.bor");
    EXPECT_EQ(nodeMarkers().size(), 4u + 3u);  // borings 1 and 3
    EXPECT_EQ(sectionstate().SectionLayerCounts[2], 0);
    EXPECT_EQ(sectionstate().SectionLayerCounts[3], 2);
}

// A fence sent without its borings says so once, naming each, not once for each.
TEST_F(FenceBoringsTest, MissingFilesAreToldInOneMessage)
{
    row(1, "100", "100", "NOPE");
    row(3, "400", "50", "Gone");
    tpanelstart();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "Boring Files Not Found:\n" + folder + "NOPE.bor\n" + folder + "Gone.bor");
    EXPECT_EQ(sectionstate().SectionLayerCounts[2], 2);  // the boring between them is drawn
}

TEST_F(FenceBoringsTest, OldFormatBoringIsNotDrawnFromTheOneBefore)
{
    writeFile("OLD.bor", "5.0\r\nOLD\r\n");
    row(2, "300", "50", "OLD");
    tpanelstart();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "Boring File " + folder +
                                   "OLD.bor is not saved in 2002 Format.  Use 'File < Open' to open and save it "
                                   "before using it in a cross section/fence diagram.");
    EXPECT_EQ(sectionstate().SectionLayerCounts[2], 0);
    EXPECT_EQ(nodeMarkers().size(), 4u);
}

TEST_F(FenceBoringsTest, ZeroVerticalIncrementGivesWayToAReadableStep)
{
    sectiondocs().FenceScales[8] = "0";
    tpanelstart();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "The vertical increment of the fence is 0, which numbers no elevation. The elevations are "
                               "numbered every 10; enter an increment above 0 to choose the step.");
    EXPECT_EQ(nodeMarkers().size(), 7u);
    EXPECT_EQ(countText("110"), 1);
    EXPECT_EQ(countText("90"), 1);
    EXPECT_NE(textObject("ELEV (FT)"), nullptr);
    EXPECT_TRUE(plotstate().DrawGroupName.empty());
    EXPECT_TRUE(mainCanvas().redrawEnabled);
}

TEST_F(FenceBoringsTest, TurnedPlansStayOnThePage)
{
    // A boring at the start of the plan X range, the one a plan turned by 90 puts highest.
    row(3, "0", "300", "B-2");
    for (const char* facing : {"N", "N,90", "N,180", "N,270"}) {
        SCOPED_TRACE(facing);
        sectiondocs().CrossTitles[7] = facing;
        tpanelstart();
        EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
        EXPECT_EQ(nodeMarkers().size(), 4u + 3u + 3u);
        for (const auto& o : all()) {
            if (o.type == canvas::ObjectType::Text && o.text.empty())
                continue;
            const QRectF r = o.type == canvas::ObjectType::Text
                                 ? canvas::textExtent(o)
                                 : QRectF(o.bounds.x1, o.bounds.y1, o.bounds.x2 - o.bounds.x1, o.bounds.y2 - o.bounds.y1);
            EXPECT_GE(r.top(), uy(7.8, 8.5) - 2) << o.text << " #" << o.id;
            EXPECT_LE(r.bottom(), uy(0.7, 8.5) + 2) << o.text << " #" << o.id;
            EXPECT_GE(r.left(), ux(0.7) - 2) << o.text << " #" << o.id;
            EXPECT_LE(r.right(), ux(10.3) + 2) << o.text << " #" << o.id;
        }
    }
}

TEST_F(FenceBoringsTest, ZeroOrInvertedRangesAreReplacedAndTheFenceDrawn)
{
    struct Case {
        const char *xStart, *xEnd, *vStart, *vEnd;
        const char* message;
    };
    const Case cases[] = {
        // The X its borings span, rounded out to a readable step and one more.
        {"200", "200", "110", "60",
         "The start and end X of the fence plan are equal. It is drawn from 80 to 320, the X of its borings; enter two "
         "different values to choose the range."},
        {"0", "500", "80", "80",
         "The top and bottom elevations of the fence are equal. It is drawn from 200 down to -50; enter two different "
         "elevations to choose the range."},
        {"476800", "476300", "110", "60",
         "The X scale of the fence plan runs backwards: its end, 476300, is below its start, 476800. It is drawn from "
         "476300 to 476800; enter the larger X as the end to keep it so."},
        {"0", "500", "60", "110",
         "The vertical scale of the fence runs upside down: its start (the top), 60, lies below its end (the bottom), "
         "110. It is drawn from 110 down to 60; enter the higher elevation as the start to keep it so."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ui->messages.clear();
        auto& sc = sectiondocs().FenceScales;
        sc[1] = c.xStart;
        sc[2] = c.xEnd;
        sc[6] = c.vStart;
        sc[7] = c.vEnd;
        tpanelstart();
        ASSERT_EQ(ui->messages.size(), 1u);
        // The note's first line; where the plan's range leaves the borings off the page
        // (476,300 to 476,800 for borings near 200), it goes on to name what is left out.
        EXPECT_EQ(ui->messages[0].substr(0, ui->messages[0].find('\n')), c.message);
        // Not a blank page: the frame, its titles and the borings are drawn, or, where
        // the plan's range leaves the borings off its grid (476,300 to 476,800 for
        // borings near 200), named with the range that holds them.
        if (std::string(c.xStart) == "476800") {
            EXPECT_NE(ui->messages[0].find("These borings stand outside the fence's plan range (X 476300 to 476800, "),
                      std::string::npos) << ui->messages[0];
            EXPECT_NE(ui->messages[0].find("\"B-1\" at X "), std::string::npos);
            EXPECT_NE(ui->messages[0].find("\"B-2\" at X "), std::string::npos);
            EXPECT_EQ(textObject("B-1"), nullptr);
        } else {
            EXPECT_NE(textObject("ELEV (FT)"), nullptr);
            EXPECT_NE(textObject("B-1"), nullptr);
            EXPECT_NE(textObject("B-2"), nullptr);
        }
        EXPECT_TRUE(mainCanvas().redrawEnabled);
        EXPECT_EQ(sc[1], c.xStart);  // the document keeps what was entered
    }
    // Drawn the right way up: the upside-down scale stands 110 at its top, as entered
    // the other way round.
    EXPECT_LT(textObject("110")->textAnchor().y, textObject("60")->textAnchor().y);
}

} // namespace
} // namespace corvalis::test
