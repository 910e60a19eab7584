// Sample boxes, laboratory numbers and blow-count columns.
#include "columns_fixture.h"
#include "boringlog/TextNotPrinted.h"
#include "platform/canvas/Renderer.h"

#include <numeric>
#include <optional>

namespace corvalis::test {
namespace {

using canvas::ObjectType;

class SampleTest : public ColumnTest {
protected:
    void SetUp() override
    {
        ColumnTest::SetUp();
        part(1, "SAMPLE BOX-GRAPHIC", ".25", "SAMPLE");
        logpage().SampleBoxMode = 1;
    }
    static int polygons() { return static_cast<int>(ofType(ObjectType::Polygon, "samples").size()); }
};

TEST_F(SampleTest, SamplerSymbolsAndConditions)
{
    struct Case {
        const char* type;
        const char* width;
        int polygons;     // fills drawn
        int lines;        // cross lines
    };
    const Case cases[] = {
        {"spt-2", ".25", 2, 0}, {"SPT 3", ".25", 3, 0}, {"SPT", ".25", 1, 0}, {"SPT12", ".25", 2, 0},
        {"3MOD", ".25", 1, 0},  {"CORE", ".25", 2, 0},  {"25MOD", ".25", 3, 0}, {"SHELBY", ".25", 0, 0},
        {"1", ".25", 0, 2},     {"7", ".25", 1, 0},     {"2", ".29", 1, 0},    {"SPT", ".3", 1, 0},
        {"1", ".3", 0, 2},      {"-1", ".25", 0, 0},    {"99999", ".25", 1, 0},
        // The count after the first four letters, one of them kept as a code (an arrow).
        {"SPT\\U+21923", ".25", 3, 0}, {"SPT\\U+2192", ".25", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " width " + c.width);
        resetCanvases();
        NewDrawing();
        start();
        logpage().PageFirstSample = logpage().PageLastSample = 0;
        sample(1, 10, 12, c.type);
        drawsamp(c.width, 0);
        EXPECT_EQ(polygons(), c.polygons);
        EXPECT_EQ(static_cast<int>(ofType(ObjectType::Line, "samples").size()), c.lines);
        // Every sample box has its outline over the sample's depths.
        const auto boxes = ofType(ObjectType::Rectangle, "samples");
        ASSERT_FALSE(boxes.empty());
        const auto& outline = boxes.back();
        EXPECT_EQ(outline.bounds.y1, yOf(10));
        EXPECT_EQ(outline.bounds.y2, yOf(12));
        EXPECT_TRUE(ui->messages.empty());
    }
}

TEST_F(SampleTest, FirstLegendFillReplacesTheCross)
{
    logpage().SampleConditionFills[1] = "GW";
    sample(1, 10, 12, "1");
    drawsamp(".25", 0);
    EXPECT_EQ(polygons(), 1);
}

TEST_F(SampleTest, ANegativeConditionSkipsOnlyItsOwnFill)
{
    sample(1, 5, 7, "2");
    sample(2, 10, 12, "-3");
    sample(3, 15, 17, "3");
    drawsamp(".25", 0);
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_EQ(polygons(), 2);
    EXPECT_EQ(ofType(ObjectType::Rectangle, "samples").size(), 3u);
}

TEST_F(SampleTest, NumberedBoxesAndLabNumbers)
{
    logpage().SampleBoxMode = 0;
    sample(3, 10, 12, "SPT", "-1", "L-17");
    drawsamp(".3", 0);
    const canvas::Object* number = textObject("3");
    ASSERT_NE(number, nullptr);
    EXPECT_NEAR(number->textAnchor().y, yOf(11), 1);
    EXPECT_NEAR(number->textAnchor().x, X0 + 90, 1);   // centre of the inset box
    EXPECT_EQ(polygons(), 0);

    part(2, "LAB NO", "0.4", "LAB NO.", "(rot)");
    logpage().ColumnIndex = 2;
    start();
    drawlabno(0.4f, 0);
    const canvas::Object* lab = textObject("L-17");
    ASSERT_NE(lab, nullptr);
    EXPECT_EQ(lab->attribute("objname"), "labno");
    EXPECT_NEAR(lab->textAnchor().y, yOf(11), 1);
    EXPECT_EQ(textObject("LAB NO.")->angle, 90);
}

class BlowTest : public ColumnTest {
protected:
    void SetUp() override
    {
        ColumnTest::SetUp();
        part(1, "BLOW COUNT", "0.4", "BLOWS");
    }
    static std::vector<std::pair<std::string, int>> counts()
    {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& o : ofType(ObjectType::Text, "blow count"))
            out.emplace_back(o.text, o.textAnchor().y);
        return out;
    }
};

TEST_F(BlowTest, CountsAtTheirIncrements)
{
    sample(1, 10, 13, "SPT", "5, 7, 9");
    sample(2, 20, 21, "SPT", "-1");
    sample(3, 22, 23, "SPT", "-2");
    sample(4, 30, 31, "SPT", "0");
    sample(5, 40, 50, "SPT", "1,2,3,4,5,6,7,8,9,10,11,12");
    // The document's row of it, which the log's sentence is built from.
    bor().SampleTable[5][SampleField::Top] = "40";
    bor().SampleTable[5][SampleField::Bottom] = "50";
    bor().SampleTable[5][SampleField::Blows] = "1,2,3,4,5,6,7,8,9,10,11,12";
    drawblows(0.4f, 0);
    const auto c = counts();
    ASSERT_GE(c.size(), 5u);
    EXPECT_EQ(c[0], std::make_pair(std::string("5"), yOf(10.5f)));
    EXPECT_EQ(c[1], std::make_pair(std::string("7"), yOf(11.5f)));
    EXPECT_EQ(c[2], std::make_pair(std::string("9"), yOf(12.5f)));
    EXPECT_EQ(c[3], std::make_pair(std::string("0"), yOf(30.5f)));
    // Twelve counts are no drive: every one of them as typed, about the sample's middle.
    std::string typed;
    for (size_t k = 4; k < c.size(); ++k) {
        typed += c[k].first;
        EXPECT_NEAR(c[k].second, yOf(45), 0.3 * 600) << c[k].first;
    }
    EXPECT_EQ(typed, "1,2,3,4,5,6,7,8,9,10,11,12");
    EXPECT_NE(logpage().TextNotPrinted[static_cast<size_t>(PageText::CountsAsTyped)].find("\"1,2,3,4,5,6,7,8,9,10,11,12\" (40-50"),
              std::string::npos);
    EXPECT_TRUE(horizontalLinesY("blow count").empty());
}

// Counts whose increments are closer than a line of text: each sample's counts are
// one line at its middle where that fits the column, at 7 pt or smaller to the legible
// size; else one below the other about its middle; and where even that would reach
// into its neighbours, the sample's N-value (the 2nd plus the 3rd increment) marked as
// such, which the heading explains.
// No line touches the one above it.
TEST_F(BlowTest, CloseCountsNeverOverprint)
{
    ensureGuiApplication();   // counts and heading are fitted by the font's measure
    sample(1, 10, 10.5f, "SPT", "12,100,88");
    sample(2, 10.5f, 11, "SPT", "50/3,47,71");
    sample(3, 11, 11.5f, "SPT", "4");
    drawblows(1.2f, 0);
    EXPECT_EQ(textsOf(ofType(ObjectType::Text, "blow count")),
              (std::vector<std::string>{"12-100-88", "50/3-47-71", "4"}));
    resetCanvases();
    NewDrawing();
    start();
    drawblows(0.3f, 0);
    const auto texts = ofType(ObjectType::Text, "blow count");
    ASSERT_EQ(texts.size(), 6u);
    // The heading says what the marked value is.
    EXPECT_EQ(texts[0].text, "N = 2nd + 3rd increments");
    EXPECT_EQ(texts[0].angle, 90);
    EXPECT_LT(texts[0].textAnchor().y, Y0);
    // The first sample's counts stacked over its middle, where the paper above is free;
    // the second has no room between them and the third sample: its N-value.
    const std::vector<canvas::Object> counts(texts.begin() + 1, texts.end());
    EXPECT_EQ(textsOf(counts), (std::vector<std::string>{"12", "100", "88", "N=118", "4"}));
    for (const auto& t : counts)
        EXPECT_GE(-t.textHeight, 6.0 / 72 * 600 - 1) << t.text;
    // Its lines (a digit's ink and a point about each centre) reach over the middle.
    const int halfLine = static_cast<int>((0.75 * 6 + 1) / 72 * 600 / 2);
    EXPECT_LE(counts[0].textAnchor().y - halfLine, yOf(10.25f));
    EXPECT_GE(counts[2].textAnchor().y + halfLine, yOf(10.25f));
    for (size_t i = 1; i < counts.size(); ++i) {
        // Below the one before by the ink height of its digits (three quarters of the
        // type size), at least.
        const int gap = counts[i].textAnchor().y - counts[i - 1].textAnchor().y;
        EXPECT_GE(gap, static_cast<int>(0.75 * (-counts[i].textHeight - counts[i - 1].textHeight) / 2) - 1) << i;
    }
    for (const auto& t : counts)
        EXPECT_LE(canvas::textExtent(t).width(), 0.3 * 600) << t.text;
}

// Split-spoon samples as environmental logs have them (1.5 ft long, every 2.5 ft), by
// column width and depth scale: each count at its increment's mid-depth where the
// increments lie a line apart; else the counts joined on one line; else stacked about
// the sample's middle at the legible size, moved to keep clear of its neighbours; the
// N-value, marked and explained in the heading, only where even that stack has no room
// (samples driven one after the other). Refusals as typed.
TEST_F(BlowTest, EnvironmentalCountsPrintAsTyped)
{
    ensureGuiApplication();
    enum Form { AtIncrements, AboutMiddles, WithN };
    struct Sample {
        float top;
        const char* blows;
    };
    struct Case {
        float width;
        float vertScale;                 // depth units per inch
        std::vector<Sample> samples;     // each 1.5 ft long
        std::vector<std::string> texts;  // top down
        Form form;
    };
    const std::vector<Sample> spaced = {{20, "12,18,24"}, {22.5f, "22,50/4"}};
    const Case cases[] = {
        {0.25f, 5, spaced, {"12", "18", "24", "22", "50/4"}, AtIncrements},
        {0.25f, 10, spaced, {"12", "18", "24", "22", "50/4"}, AboutMiddles},
        {0.5f, 10, spaced, {"12-18-24", "22-50/4"}, AboutMiddles},
        {0.25f, 16, spaced, {"12", "18", "24", "22", "50/4"}, AboutMiddles},
        {0.25f, 16, {{20, "12,18,24"}, {21.5f, "15,22,30"}, {23, "22,50/4"}},
         {"12", "18", "24", "N=52", "22", "50/4"}, WithN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("width " + std::to_string(c.width) + ", " + std::to_string(c.vertScale) + " ft/in, " +
                     std::to_string(c.samples.size()) + " samples");
        resetCanvases();
        NewDrawing();
        start();
        logpage().PageFirstSample = logpage().PageLastSample = 0;
        logpage().VertScale = c.vertScale;
        for (size_t i = 0; i < c.samples.size(); ++i)
            sample(static_cast<int>(i + 1), c.samples[i].top, c.samples[i].top + 1.5f, "SPT", c.samples[i].blows);
        drawblows(c.width, 0);
        std::vector<canvas::Object> texts = ofType(ObjectType::Text, "blow count");
        const bool note = !texts.empty() && texts.front().text == "N = 2nd + 3rd increments";
        EXPECT_EQ(note, c.form == WithN);
        if (note)
            texts.erase(texts.begin());
        EXPECT_EQ(textsOf(texts), c.texts);
        if (textsOf(texts) != c.texts)
            continue;
        auto yAt = [&](float depth) { return DataTop + 600 * depth / c.vertScale; };
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_LE(canvas::textExtent(texts[i]).width(), c.width * 600) << texts[i].text;
            EXPECT_GE(-texts[i].textHeight, 6.0 / 72 * 600 - 1) << texts[i].text;
            // Clear of the one above: its digits' ink and a point between them.
            if (i > 0) {
                const int gap = texts[i].textAnchor().y - texts[i - 1].textAnchor().y;
                EXPECT_GE(gap, 0.75 * (-texts[i].textHeight - texts[i - 1].textHeight) / 2 + 600.0 / 72 - 1)
                    << texts[i].text;
            }
        }
        if (c.form == AtIncrements) {
            const float mids[] = {20.25f, 20.75f, 21.25f, 22.875f, 23.625f};
            for (size_t i = 0; i < texts.size(); ++i)
                EXPECT_NEAR(texts[i].textAnchor().y, yAt(mids[i]), 1) << texts[i].text;
        } else {
            // Each sample's counts within a line of its middle.
            size_t first = 0;
            for (const Sample& s : c.samples) {
                size_t n = 1;
                const std::string joined = std::string(s.blows);
                if (texts[first].text.find('-') == std::string::npos && texts[first].text.rfind("N=", 0) != 0)
                    n = static_cast<size_t>(std::count(joined.begin(), joined.end(), ',') + 1);
                const double middle = (texts[first].textAnchor().y + texts[first + n - 1].textAnchor().y) / 2.0;
                EXPECT_NEAR(middle, yAt(s.top + 0.75f), 0.1 * 600) << s.blows;
                first += n;
            }
        }
    }
}

TEST_F(BlowTest, IncrementsOnThePageBottomAndSeparatorOptions)
{
    page(0, 41);
    sample(1, 30, 36, "SPT", "1,2,3");   // mid-depths 31, 33, 35
    sample(2, 38, 42, "SPT", "4,5");     // mid-depths 39 and 41, the page bottom
    drawblows(0.4f, 0);
    const auto c = counts();
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[4], std::make_pair(std::string("5"), yOf(41)));

    struct Case {
        const char* heading2;
        size_t lines;
    };
    for (const Case& c : {Case{"lines all", 2 + 5}, Case{"Lines", 4}, Case{"LINE", 0}}) {
        resetCanvases();
        NewDrawing();
        start();
        part(1, "BLOW COUNT", "0.4", "BLOWS", c.heading2);
        drawblows(0.4f, 0);
        EXPECT_EQ(horizontalLinesY("blow count").size(), c.lines) << c.heading2;
    }
}

// The graphs plot each sample's N at its middle (a single count as typed), clamped to
// their axes, joined by one line down the page; a sample whose counts give no N is
// written as typed in the graph at its depth, and the heading zone says what N is.
TEST_F(BlowTest, GraphsPlotNClampAndJoinAcrossSamples)
{
    ensureGuiApplication();
    sample(1, 10, 11, "SPT", "0.5");
    sample(2, 12, 13, "SPT", "150");
    sample(3, 20, 21.5f, "SPT", "5,7,9,11");
    sample(4, 30, 31, "SPT", "10, 50/3");
    part(1, "BLOW COUNT GRAPH", "-", "BLOWS", "/FT");
    drawblowgraph(0);
    const auto circles = ofType(ObjectType::Ellipse, "blow graph");
    ASSERT_EQ(circles.size(), 3u);
    auto centreX = [](const canvas::Object& o) { return (o.bounds.x1 + o.bounds.x2) / 2; };
    auto centreY = [](const canvas::Object& o) { return (o.bounds.y1 + o.bounds.y2) / 2; };
    EXPECT_EQ(centreX(circles[0]), X0);          // 0.5 plots at 1 blow
    EXPECT_EQ(centreY(circles[0]), yOf(10.5f));
    EXPECT_EQ(centreX(circles[1]), X0 + 360);    // 150 plots at 100 blows
    EXPECT_NEAR(centreX(circles[2]), X0 + 180 * std::log10(16.0), 1);   // N = 7 + 9
    EXPECT_EQ(centreY(circles[2]), yOf(20.75f));
    EXPECT_EQ(ofType(ObjectType::Line, "blow graph").size(), 2u);     // one unbroken line
    // The refusal sample: no point, its text at its middle inside the graph.
    const canvas::Object* refusal = textObject("10, 50/3");
    ASSERT_NE(refusal, nullptr);
    EXPECT_NEAR(refusal->textAnchor().y, yOf(30.5f), 1);
    EXPECT_LE(canvas::textExtent(*refusal).right(), X0 + 360 + 0.5);
    // The heading zone says what N is, at its top, inside the graph.
    std::string note;
    for (const auto& t : ofType(ObjectType::Text, "blow graph"))
        if (t.textAnchor().y < Y0 - 0.8 * 600) {
            note += (note.empty() ? "" : " ") + t.text;
            EXPECT_LE(canvas::textExtent(t).right(), X0 + 360 + 0.5) << t.text;
            EXPECT_GE(canvas::textExtent(t).left(), X0 - 0.5) << t.text;
        }
    EXPECT_EQ(note, "N = 2nd + 3rd increments");

    resetCanvases();
    NewDrawing();
    start();
    part(1, "BLOW COUNT GRAPH-WIDE", "-", "BLOWS", "/FT");
    drawblowgraph2(0);
    const auto wide = ofType(ObjectType::Ellipse, "blow graph2");
    ASSERT_EQ(wide.size(), 3u);
    EXPECT_NEAR(centreX(wide[0]), X0 + 30 + 0.5 * 540 / 80, 1);
    EXPECT_EQ(centreX(wide[1]), X0 + 30 + 540);   // 150 plots at 80
    EXPECT_NEAR(centreX(wide[2]), X0 + 30 + 16 * 540 / 80.0, 1);
    const canvas::Object* wideRefusal = textObject("10, 50/3");
    ASSERT_NE(wideRefusal, nullptr);
    EXPECT_LE(canvas::textExtent(*wideRefusal).right(), X0 + 600 + 0.5);
    EXPECT_NE(textObject("N = 2nd + 3rd increments"), nullptr);
    EXPECT_NEAR(plotstate().CurX, X0 + 600, 0.5);
    EXPECT_EQ(plotstate().HScaleDivisor, 1);
}

// Counts as field sheets write them, in a 0.3-in column: each form prints whole (each
// increment at its own depth), and the graph plots the N its increments give, or the
// text where they give none.
TEST_F(BlowTest, EveryFieldSheetFormPrintsWholeAndPlotsItsN)
{
    ensureGuiApplication();
    struct Case {
        const char* blows;
        std::vector<std::string> printed;   // at the increments' depths
        std::optional<double> n;            // none: no point, the text in the graph
        std::vector<int> spans = {};        // the 6-in. increments each stands over (1 each)
        float width = 0.3f;                 // of the column
    };
    const Case cases[] = {
        {"5,7,9", {"5", "7", "9"}, 16},
        {"5-7-9", {"5", "7", "9"}, 16},
        {"12/18/22", {"12", "18", "22"}, 40},
        {"6 9 12", {"6", "9", "12"}, 21},
        {"WOH,WOH,2", {"WOH", "WOH", "2"}, 2},
        // The rods sank the sampler 12 in., then 15 blows drove the last 6 in.
        {"WOR/12/15", {"WOR/12", "15"}, 15, {2, 1}, 0.5f},
        {"WOR/18", {"WOR/18"}, 0, {3}, 0.5f},
        {"WOH/12\"", {"WOH/12\""}, std::nullopt, {2}, 0.5f},
        {"WOH,3,WOH", {"WOH", "3", "WOH"}, 3},
        {"50/3", {"50/3"}, std::nullopt},
        {"22,50/5\"", {"22", "50/5\""}, std::nullopt},
        {"5,7,9,11", {"5", "7", "9", "11"}, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blows);
        resetCanvases();
        NewDrawing();
        start();
        logpage().PageFirstSample = logpage().PageLastSample = 0;
        logpage().VertScale = 2.5f;   // 1.5-ft spoon, 0.6 in: each increment a line apart
        sample(1, 2, 3.5f, "SPT", c.blows);
        drawblows(c.width, 0);
        const auto texts = ofType(ObjectType::Text, "blow count");
        EXPECT_EQ(textsOf(texts), c.printed);
        std::vector<int> spans = c.spans;
        spans.resize(c.printed.size(), 1);
        const float drive = static_cast<float>(std::accumulate(spans.begin(), spans.end(), 0));
        float from = 0;
        for (size_t k = 0; k < texts.size() && k < spans.size(); ++k) {
            const float mid = 2 + 1.5f * (from + spans[k] / 2.0f) / drive;
            from += static_cast<float>(spans[k]);
            EXPECT_NEAR(texts[k].textAnchor().y, DataTop + 600 * mid / 2.5f, 1) << texts[k].text;
            EXPECT_LE(canvas::textExtent(texts[k]).width(), c.width * 600) << texts[k].text;
        }
        EXPECT_TRUE(logpage().TextNotPrinted[static_cast<size_t>(PageText::BlowCounts)].empty());

        resetCanvases();
        NewDrawing();
        start();
        drawblowgraph(0);
        const auto circles = ofType(ObjectType::Ellipse, "blow graph");
        if (c.n) {
            ASSERT_EQ(circles.size(), 1u);
            EXPECT_NEAR((circles[0].bounds.x1 + circles[0].bounds.x2) / 2.0, X0 + 180 * std::log10(std::max(*c.n, 1.0)),
                        1.5);
        } else {
            EXPECT_TRUE(circles.empty());
            EXPECT_NE(textObject(c.blows), nullptr);
        }
    }
}

// Where the counts have no room, the N form is the 2nd plus the 3rd increment (also of
// a 24-in. spoon and with weight of hammer); a text that gives no N is not given one:
// where even its stack has no room, it is said, naming it.
TEST_F(BlowTest, CrowdedCountsShowTheirNOrAreSaid)
{
    ensureGuiApplication();
    logpage().VertScale = 16;
    sample(1, 20, 21.5f, "SPT", "12,18,24");
    sample(2, 21.5f, 23, "SPT", "5,7,9,11");
    sample(3, 23, 24.5f, "SPT", "WOH,3,WOH");
    sample(4, 24.5f, 26, "SPT", "15,50/2");
    sample(5, 26, 27.5f, "SPT", "8,10,12");
    drawblows(0.25f, 0);
    std::vector<std::string> texts;
    for (const auto& o : ofType(ObjectType::Text, "blow count"))
        if (o.angle == 0)
            texts.push_back(o.text);
    for (const std::string& t : texts) {
        EXPECT_NE(t, "N=20");
        EXPECT_EQ(t.find("N=W"), std::string::npos);
        EXPECT_EQ(t.find(CutMark), std::string::npos) << t;
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), "N=16"), texts.end()) << ::testing::PrintToString(texts);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "N=3"), texts.end());
    const std::string& said = logpage().TextNotPrinted[static_cast<size_t>(PageText::BlowCounts)];
    const bool refusalPrinted = std::count(texts.begin(), texts.end(), "50/2") == 1;
    EXPECT_EQ(said.find("\"15,50/2\" (24.5-26") != std::string::npos, !refusalPrinted) << said;
    if (!refusalPrinted)
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "15"), 0);
}

TEST_F(BlowTest, PageWithoutSamplesDrawsFrameOnly)
{
    drawblows(0.4f, 0);
    EXPECT_TRUE(withObjName("blow count").empty());
    EXPECT_EQ(ofType(ObjectType::Rectangle).size(), 1u);
}

} // namespace
} // namespace corvalis::test
