// The depth scale column: tick divisions, page depths, the metric scale beside the feet scale, unusable scales.
#include "boringlog/Columns.h"
#include "boringlog/Frame.h"
#include "boringlog/LogPage.h"
#include "tests/boringlog/logpage_fixture.h"

#include <chrono>

namespace corvalis::test {
namespace {

class DepthScaleTest : public LogPageTest {
protected:
    void SetUp() override
    {
        LogPageTest::SetUp();
        bor().PageLayout = "P,8.5,11,0,0,0,0,0,0,0,0,0,0,0,0,";
    }
    // Page range, working copies, frame: the current point is where the scale starts.
    static void page()
    {
        gettborfileNameStEnd();
        gettbordata();
        NewDrawing();
        drawframe();
    }
    static std::vector<const canvas::Object*> scaleObjects(canvas::ObjectType type)
    {
        std::vector<const canvas::Object*> out;
        for (const auto* o : where("groupname", "scale"))
            if (o->type == type)
                out.push_back(o);
        return out;
    }
    // Tick lengths in canvas units, in drawing order (the first is the top tick).
    static std::vector<int> ticks()
    {
        std::vector<int> out;
        for (const auto* o : scaleObjects(canvas::ObjectType::Line))
            out.push_back(o->bounds.width());
        return out;
    }
    static std::vector<std::string> labels()
    {
        std::vector<std::string> out;
        for (const auto* o : scaleObjects(canvas::ObjectType::Text))
            out.push_back(o->text);
        return out;
    }
};

TEST_F(DepthScaleTest, FortyFeetEveryFive)
{
    scale("0", "40", "5");
    page();
    drawscale(0.4f);
    const LogPageState& lp = logpage();
    EXPECT_FLOAT_EQ(lp.VertScale, 40 / 6.7f);
    EXPECT_EQ(labels(), (std::vector<std::string>{" 0", "5", "10", "15", "20", "25", "30", "35", "40"}));
    EXPECT_EQ(lp.TicksPerInterval, 10);
    const std::vector<int> t = ticks();
    ASSERT_EQ(t.size(), 1u + 80u);
    EXPECT_EQ(t[0], 48);                                 // the top tick
    EXPECT_EQ(std::count(t.begin() + 1, t.end(), 48), 8);  // labelled depths
    EXPECT_EQ(std::count(t.begin() + 1, t.end(), 36), 8);  // the half
    EXPECT_EQ(std::count(t.begin() + 1, t.end(), 24), 64);
    EXPECT_EQ(t[5], 36);
    // Labels and ticks stand at their depths: 40 ft is 6.7 in below the top.
    const canvas::Object* top = textObject(" 0");
    const canvas::Object* bottom = textObject("40");
    ASSERT_TRUE(top && bottom);
    EXPECT_EQ(top->bounds.y1, 1890 + 60);
    EXPECT_EQ(bottom->bounds.y1, 1950 + 4020);
    EXPECT_EQ(top->bounds.x1, 270 + 240 - 60);  // right-aligned 0.1 in left of the edge
    // Ends at the right end of the data-top line, vertical divisor 1.
    EXPECT_NEAR(plotstate().CurX, 510, 0.01);
    EXPECT_NEAR(plotstate().CurY, 1890, 0.01);
    EXPECT_EQ(plotstate().VScaleDivisor, 1);
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(DepthScaleTest, TickDivisionsChosenFromLabelCount)
{
    struct Case {
        const char* end;
        const char* ticks;
        int chosen;
        size_t tickCount;
    };
    for (const Case c : {Case{"230", "", 1, 46}, Case{"100", "", 5, 100}, Case{"150", "", 2, 60},
                         Case{"40", "3", 3, 24}}) {
        SCOPED_TRACE(c.end);
        resetCanvases();
        scale("0", c.end, "5");
        bor().ScaleSettings[3] = c.ticks;
        page();
        drawscale(0.4f);
        EXPECT_EQ(logpage().TicksPerInterval, c.chosen);
        EXPECT_EQ(ticks().size(), 1 + c.tickCount);
    }
}

TEST_F(DepthScaleTest, PageBottomZeroDrawsFortyEveryFive)
{
    scale("0", "0", "2");
    page();
    drawscale(0.4f);
    EXPECT_EQ(logpage().PageBotDepth, 40);
    EXPECT_EQ(logpage().ScaleInterval, 5);
    EXPECT_EQ(labels().size(), 9u);
    EXPECT_EQ(labels().back(), "40");
}

TEST_F(DepthScaleTest, ScaleTextHeading)
{
    struct Case {
        const char* text;
        const char* rotate;
        std::vector<std::string> lines;
        double angle;
    };
    const Case cases[] = {
        {"Depth In Feet", "0", {"Depth", "In", "Feet"}, 0},
        {"Depth", "0", {"Depth"}, 0},
        {"Depth  below   ground surface", "0", {"Depth", "below", "ground surface"}, 0},
        {"Depth In Feet", "1", {"Depth In Feet"}, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        resetCanvases();
        scale("0", "40", "5");
        bor().ScaleSettings[6] = c.text;
        bor().ScaleSettings[7] = c.rotate;
        page();
        drawscale(0.4f);
        std::vector<std::string> heading;
        for (const auto* o : scaleObjects(canvas::ObjectType::Text))
            if (o->bounds.y1 < 1890) {
                heading.push_back(o->text);
                EXPECT_EQ(o->angle, c.angle);
                EXPECT_EQ(o->bounds.x1, 390);  // the middle of the column
                // Three lines 0.13 in apart from 0.435 in above the data-top line; a
                // rotated text starts 0.05 in above it.
                const int y = c.angle == 0 ? 1890 - 261 + 78 * static_cast<int>(heading.size() - 1) : 1860;
                EXPECT_EQ(o->bounds.y1, y);
            }
        EXPECT_EQ(heading, c.lines);
    }
}

TEST_F(DepthScaleTest, ScaleLength)
{
    scale("0", "40", "5");
    bor().ScaleSettings[5] = "6";
    page();
    drawscale(0.4f);
    EXPECT_FLOAT_EQ(logpage().VertScale, 40 / 6.0f);
    // The column box: 7.4 in down from the header's bottom line whatever the header.
    bool found = false;
    for (const auto& o : all())
        if (o.type == canvas::ObjectType::Line && o.bounds.x1 == 270 && o.bounds.x2 == 270)
            found = o.bounds.y1 == 1170 && o.bounds.y2 == 1170 + 4440;
    EXPECT_TRUE(found);

    // On a landscape page the scale length is ignored.
    resetCanvases();
    bor().PageLayout = "L,11,8.5,0,0,0,0,0,0,0,0,0,0,0,0,";
    page();
    drawscale(0.4f);
    EXPECT_FLOAT_EQ(logpage().VertScale, 40 / (7.1f - 1.5f - 1.4f));
}

TEST_F(DepthScaleTest, PageDrawDepthFromTheBoringBottom)
{
    scale("0", "40", "5");
    page();
    drawscale(0.4f);
    EXPECT_EQ(logpage().PageDrawDepth, 40);  // no lithology, grain size or well layers

    auto& b = bor();
    b.LithLayerCount = 2;
    b.LithLayers[1][LithField::Top] = "0";
    b.LithLayers[2][LithField::Top] = "25";
    b.LithLayers[3][LithField::Top] = "99";  // beyond the count
    page();
    drawscale(0.4f);
    EXPECT_EQ(logpage().BoringBottomDepth, 25);
    EXPECT_EQ(logpage().PageDrawDepth, 25);

    b.LithLayerCount = 0;
    b.GrainSizeCount = 1;
    b.GrainSizeTable[1][GrainSizeField::End] = "60";
    page();
    drawscale(0.4f);
    EXPECT_EQ(logpage().BoringBottomDepth, 60);
    EXPECT_EQ(logpage().PageDrawDepth, 40);
}

TEST_F(DepthScaleTest, MetricScaleBesideTheFeetScale)
{
    scale("0", "40", "5");
    page();
    drawscale(0.4f);
    const float vert = logpage().VertScale;
    drawscalemetric(0.4f);
    EXPECT_FLOAT_EQ(logpage().VertScale, vert);  // the depth columns keep the feet scale
    std::vector<std::string> metric;
    for (const auto* o : scaleObjects(canvas::ObjectType::Text))
        if (o->hAlign == 0)
            metric.push_back(o->text);
    EXPECT_EQ(metric, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    for (const char* line : {"Depth", "in", "Meters"})
        EXPECT_NE(textObject(line), nullptr) << line;
    EXPECT_EQ(logpage().TicksPerInterval, 5);
    // 12 m lie 12 / 12.192 of the 6.7 in below the top.
    const canvas::Object* twelve = textObject("12");
    ASSERT_NE(twelve, nullptr);
    EXPECT_NEAR(twelve->bounds.y1, 1950 + 6.7 * 600 * 12 / 12.192, 1);
    EXPECT_NEAR(plotstate().CurX, 750, 0.01);
    EXPECT_NEAR(plotstate().CurY, 1890, 0.01);
}

TEST_F(DepthScaleTest, MetricScaleOnALaterPage)
{
    scale("0", "100", "5", "40");
    docstate().CurrentPage = 2;
    page();
    drawscalemetric(0.4f);
    std::vector<std::string> metric;
    for (const auto* o : scaleObjects(canvas::ObjectType::Text))
        if (o->bounds.y1 > 1890)
            metric.push_back(o->text);
    // 40 to 80 ft: 12.192 to 24.384 m, labelled from 13 to 24.
    ASSERT_FALSE(metric.empty());
    EXPECT_EQ(metric.front(), "13");
    EXPECT_EQ(metric.back(), "24");
}

TEST_F(DepthScaleTest, TooManyMetresLeaveOnlyTheMetricColumnEmpty)
{
    scale("0", "100000", "200");
    part(1, "DEPTH SCALE", ".4");
    part(2, "DEPTH IN METERS", ".4");
    tborstart();
    EXPECT_EQ(ui->messages, std::vector<std::string>{
                                "The metric depth scale cannot be drawn: it would need more than 1000 labels or ticks."});
    EXPECT_EQ(logpage().DepthScaleUnusable, 0);  // the depth columns keep the feet scale
    EXPECT_EQ(labels().size(), 1u + 500u + 3u);  // feet labels and the metric heading
}

// A page whose depths cannot be placed (no range, no room): one clear message, the
// depth columns are skipped, no division by zero, no hang.
TEST_F(DepthScaleTest, UnplaceableDepthsAreRefused)
{
    struct Case {
        const char* start;
        const char* end;
        const char* header;
        const char* message;
    };
    const Case cases[] = {
        {"10", "10", "",
         "The depth scale cannot be drawn: the page's top and bottom depths are the same. The depth columns are not "
         "drawn."},
        {"0", "40", "8.5",
         "The depth scale cannot be drawn: the page header is too tall for the page. The depth columns are not "
         "drawn."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        resetLogPage();
        resetCanvases();
        ui->messages.clear();
        scale(c.start, c.end, "5");
        bor().HeaderHeights[1] = c.header;
        part(1, "depth in meters", ".4");
        part(2, "DEPTH SCALE", ".4");
        tborstart();
        EXPECT_EQ(ui->messages, std::vector<std::string>{c.message});
        EXPECT_EQ(logpage().DepthScaleUnusable, 1);
        EXPECT_EQ(logpage().ColumnIndex, 3);
        EXPECT_LE(labels().size(), 1u);  // only the top label of the default scale
        EXPECT_EQ(textObject("Meters"), nullptr);
    }
}

// A scale whose marks cannot be drawn (an increment of 0 or one too fine, too many
// ticks) loses its labels and ticks only: the other columns are drawn at their depths.
TEST_F(DepthScaleTest, UndrawableMarksLeaveTheOtherColumnsDrawn)
{
    struct Case {
        const char* increment;
        const char* ticks;
        const char* message;
    };
    const Case cases[] = {
        {"0", "",
         "The depth scale cannot be drawn: the scale increment, \"0\" in Scale Information, is no number above 0. "
         "Its labels and ticks are left out."},
        {"-5", "",
         "The depth scale cannot be drawn: the scale increment, \"-5\" in Scale Information, is no number above 0. "
         "Its labels and ticks are left out."},
        {"0.01", "",
         "The depth scale cannot be drawn: it would need more than 1000 labels or ticks. Its labels and ticks are "
         "left out."},
        {"5", "30000",
         "The depth scale cannot be drawn: it would need more than 1000 labels or ticks. Its labels and ticks are "
         "left out."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.increment);
        resetLogPage();
        resetCanvases();
        resetBoringTables();
        ui->messages.clear();
        bor().PageLayout = "P,8.5,11,0,0,0,0,0,0,0,0,0,0,0,0,";
        scale("0", "40", c.increment);
        bor().ScaleSettings[3] = c.ticks;
        bor().ScaleSettings[8] = "100";
        part(1, "DEPTH SCALE", ".4");
        part(2, "ELEVATION SCALE", "-");
        part(3, "DESCRIPTIONS", "2");
        part(4, "LAB NUMBER", ".5");
        auto& b = bor();
        b.LithLayerCount = 3;
        b.LithLayers[1][LithField::Top] = "0";
        b.LithLayers[2][LithField::Top] = "20";
        b.LithLayers[3][LithField::Top] = "40";
        b.LithLayers[1][LithField::LineType] = b.LithLayers[2][LithField::LineType] = "solid";
        b.DescLineCounts[1] = 1;
        b.DescLines[1][1] = "TOP SAND";
        b.DescLineCounts[2] = 1;
        b.DescLines[2][1] = "LOWER CLAY";
        b.SampleCount = 1;
        b.SampleTable[1] = {"", "10", "12", "SPT", "", "S-10"};
        tborstart();
        EXPECT_EQ(ui->messages, std::vector<std::string>{c.message});
        EXPECT_EQ(logpage().DepthScaleUnusable, 0);
        EXPECT_FLOAT_EQ(logpage().VertScale, 40 / 6.7f);
        EXPECT_NE(textObject(" 0"), nullptr);  // the top label only
        EXPECT_EQ(textObject("20"), nullptr);
        EXPECT_EQ(textObject("40"), nullptr);
        // Depth d lies at canvas y 1950 + d x 6.7 / 40 x 600.
        auto yOf = [](float d) { return 1950 + d * 6.7f / 40 * 600; };
        const canvas::Object* upper = textObject("TOP SAND");
        const canvas::Object* lower = textObject("LOWER CLAY");
        const canvas::Object* lab = textObject("S-10");
        ASSERT_TRUE(upper && lower && lab);
        EXPECT_NEAR(upper->textAnchor().y, yOf(0.08f * 40 / 6.7f), 30);
        EXPECT_NEAR(lower->textAnchor().y, yOf(20 + 0.08f * 40 / 6.7f), 30);
        EXPECT_NEAR(lab->textAnchor().y, yOf(11), 30);
        EXPECT_NE(textObject("100"), nullptr);  // the elevation column's first label
    }
}

} // namespace
} // namespace corvalis::test
