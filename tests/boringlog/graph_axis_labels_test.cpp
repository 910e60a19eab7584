// The numbers over the graph columns never run into each other or out of their column:
// PID graphs of 0.5 to 0.8 in on 0-500 and 0-2000 ppm, moisture, EC as a general
// parameter, a three-parameter graph and a narrow logarithmic axis, measured on the
// drawn texts' extents. Fewer numbers stand where all would touch, the first and the
// last always among them, and every tick stays; grain-size class names turn rather
// than touch or leave the column.
#include "boringlog/AxisLabels.h"
#include "boringlog/TextNotPrinted.h"
#include "platform/canvas/Renderer.h"
#include "platform/canvas/ImageExport.h"
#include "tests/boringlog/params_fixture.h"

namespace corvalis::test {
namespace {

using canvas::ObjectType;

TEST(AxisLabelsTest, FewerLabelsKeepBothEnds)
{
    using Extents = std::vector<std::pair<float, float>>;
    struct Case {
        const char* name;
        Extents extents;
        std::vector<bool> keep;
    };
    const Case cases[] = {
        {"all clear", {{0, 1}, {2, 3}, {4, 5}}, {true, true, true}},
        {"every other", {{0, 1.5f}, {1, 2.5f}, {2, 3.5f}, {3, 4.5f}, {4, 5.5f}}, {true, false, true, false, true}},
        // Nine labels: every fourth (0, 20, 40 of 0-40 by 5) before every third.
        {"even intervals first",
         {{0, 2.1f}, {1, 3.1f}, {2, 4.1f}, {3, 5.1f}, {4, 6.1f}, {5, 7.1f}, {6, 8.1f}, {7, 9.1f}, {8, 10.1f}},
         {true, false, false, false, true, false, false, false, true}},
        // 0, 100, ..., 500 a tenth of an inch apart, each 0.14 wide: the 400 would touch
        // the 500, which ends the axis.
        {"the last one's neighbour gives way",
         {{0.02f, 0.07f}, {0.08f, 0.22f}, {0.18f, 0.32f}, {0.28f, 0.42f}, {0.38f, 0.52f}, {0.44f, 0.58f}},
         {true, false, true, false, false, true}},
        {"the ends touch", {{0, 2}, {1, 3}}, {false, false}},
        {"one label", {{0, 5}}, {true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(columns::clearLabels(c.extents, columns::AxisLabelGap), c.keep) << c.name;
}

class GraphAxisTest : public ParamTest {
protected:
    void SetUp() override
    {
        ParamTest::SetUp();
        ensureGuiApplication();
    }

    // The texts over the heading's bottom line up to the lowest heading (the axis
    // numbers), left to right, with their extents in canvas units.
    struct Label {
        std::string text;
        QRectF box;
    };
    static std::vector<Label> axisLabels(const std::string& objName, double top = 0.2)
    {
        std::vector<Label> out;
        for (const auto& o : withObjName(objName))
            if (o.type == ObjectType::Text && o.textAnchor().y < Y0 && o.textAnchor().y > Y0 - top * 600)
                out.push_back({o.text, canvas::textExtent(o)});
        std::sort(out.begin(), out.end(), [](const Label& a, const Label& b) { return a.box.left() < b.box.left(); });
        return out;
    }
    static std::vector<std::string> texts(const std::vector<Label>& labels)
    {
        std::vector<std::string> out;
        for (const Label& l : labels)
            out.push_back(l.text);
        return out;
    }
    // No two labels closer than a point, all inside the column.
    static void expectClear(const std::vector<Label>& labels, float width)
    {
        for (size_t i = 0; i < labels.size(); ++i) {
            EXPECT_GE(labels[i].box.left(), X0 - 0.5) << labels[i].text;
            EXPECT_LE(labels[i].box.right(), X0 + width * 600 + 0.5) << labels[i].text;
            if (i > 0 && labels[i].box.top() < labels[i - 1].box.bottom() && labels[i - 1].box.top() < labels[i].box.bottom())
                EXPECT_GE(labels[i].box.left() - labels[i - 1].box.right(), 600.0 / 72)
                    << labels[i - 1].text << " and " << labels[i].text;
        }
    }
    static int ticks(const std::string& objName)
    {
        int n = 0;
        for (const auto& o : ofType(ObjectType::Line, objName)) {
            const auto p = o.placedPoints();
            if (p.size() == 2 && p[0].x == p[1].x && std::abs(p[0].y - p[1].y) == 24 && std::max(p[0].y, p[1].y) == Y0)
                ++n;
        }
        return n;
    }
};

TEST_F(GraphAxisTest, SampleParameterGraphsOfEveryWidth)
{
    struct Case {
        const char* scale;
        float width;
        std::vector<std::string> labels;
        int ticks;
    };
    const Case cases[] = {
        {"0,500,100", 0.5f, {"0", "200", "500"}, 6},
        {"0,500,100", 0.6f, {"0", "200", "500"}, 6},
        {"0,500,100", 0.8f, {"0", "200", "500"}, 6},
        {"0,500,100", 1.5f, {"0", "100", "200", "300", "400", "500"}, 6},
        {"0,2000,500", 0.6f, {"0", "2000"}, 5},
        {"0,2000,500", 0.8f, {"0", "1000", "2000"}, 5},
        {"0,40,10", 0.6f, {"0", "20", "40"}, 5},
        {"0,40,10", 1.0f, {"0", "10", "20", "30", "40"}, 5},
        {"0,40,5", 0.5f, {"0", "20", "40"}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scale) + " in " + std::to_string(c.width) + " in");
        resetCanvases();
        NewDrawing();
        start();
        samplePar(1, "PID", c.scale);
        logpage().GraphParIndex = 1;
        drawpargraph(c.width, 0);
        const auto labels = axisLabels("par");
        EXPECT_EQ(texts(labels), c.labels);
        expectClear(labels, c.width);
        EXPECT_EQ(ticks("par"), c.ticks);
    }
}

// A graph so narrow that even its two end numbers would touch: the numbers turn to
// read upward, each across its tick, as many as keep clear.
TEST_F(GraphAxisTest, NumbersTurnWhereEvenTheEndsWouldTouch)
{
    samplePar(1, "PID", "0,2000,500");
    logpage().GraphParIndex = 1;
    drawpargraph(0.3f, 0);
    std::vector<canvas::Object> numbers;
    for (const auto& o : withObjName("par"))
        if (o.type == ObjectType::Text && o.textAnchor().y < Y0 && o.textAnchor().y > Y0 - 0.2 * 600)
            numbers.push_back(o);
    EXPECT_EQ(textsOf(numbers), (std::vector<std::string>{"0", "1000", "2000"}));
    for (size_t i = 0; i < numbers.size(); ++i) {
        EXPECT_EQ(numbers[i].angle, 90) << numbers[i].text;
        const QRectF box = canvas::textExtent(numbers[i]);
        EXPECT_GE(box.left(), X0);
        EXPECT_LE(box.right(), X0 + 0.3 * 600);
        if (i > 0)
            EXPECT_GT(box.left(), canvas::textExtent(numbers[i - 1]).right()) << numbers[i].text;
    }
    EXPECT_EQ(ticks("par"), 5);
    // Text is upright again for the columns after.
    EXPECT_EQ(plotstate().CurrentTextAngle, 0);
}

TEST_F(GraphAxisTest, GeneralAndMultiParameterAndLogAxes)
{
    genPar(1, "EC", "0,4000,1000");
    genPar(2, "pH", "0,14,2");
    logpage().GraphParIndex = 1;
    drawgpargraph(0.6f, 0);
    auto labels = axisLabels("gpar");
    EXPECT_EQ(texts(labels).front(), "0");
    EXPECT_EQ(texts(labels).back(), "4000");
    expectClear(labels, 0.6f);
    EXPECT_EQ(ticks("gpar"), 5);

    resetCanvases();
    NewDrawing();
    start();
    drawmpgraph("1-2", 0.7f, 0);
    // Each band's numbers keep clear of each other.
    for (const double band : {0.0, 0.4}) {
        std::vector<Label> row;
        for (const Label& l : axisLabels("gpar", 1.2))
            if (std::abs(l.box.center().y() - (Y0 - (band + 0.11) * 600)) < 20)
                row.push_back(l);
        ASSERT_GE(row.size(), 2u) << band;
        expectClear(row, 0.7f);
    }

    resetCanvases();
    NewDrawing();
    start();
    samplePar(1, "K", "log,-3,3");
    logpage().GraphParIndex = 1;
    drawpargraph(0.6f, 0);
    // Each decade's "10" and its exponent (written after it) as one label.
    std::vector<Label> decades;
    for (const Label& l : axisLabels("par", 0.3)) {
        if (l.text == "10")
            decades.push_back(l);
        else if (!decades.empty() && l.box.left() > decades.back().box.left())
            decades.back().box = decades.back().box.united(l.box);
    }
    EXPECT_GE(decades.size(), 2u);
    EXPECT_LT(decades.size(), 7u);
    std::sort(decades.begin(), decades.end(), [](const Label& a, const Label& b) { return a.box.left() < b.box.left(); });
    expectClear(decades, 0.6f);
}

TEST_F(GraphAxisTest, GrainSizeNamesTurnRatherThanTouch)
{
    part(1, "GRAIN SIZE GRAPH", "-", "Grain", "Size");
    auto& h = bor().GrainSizeHeadings;
    h[1] = "Clay";
    h[2] = "Silt";
    h[3] = "Sand";
    drawgrainsize(0);
    for (const auto& o : withObjName("grainsize"))
        if (o.text == "Clay" || o.text == "Silt" || o.text == "Sand")
            EXPECT_EQ(o.angle, 0) << o.text;

    resetCanvases();
    NewDrawing();
    start();
    h[4] = "Gravel";
    h[5] = "Cobbles";
    h[6] = "Boulders";
    drawgrainsize(0);
    std::vector<canvas::Object> names;
    for (const auto& o : withObjName("grainsize"))
        if (o.type == ObjectType::Text && o.angle == 90)
            names.push_back(o);
    ASSERT_EQ(textsOf(names), (std::vector<std::string>{"Clay", "Silt", "Sand", "Gravel", "Cobbles", "Boulders"}));
    // Upright, none across another or above the heading, which stands above them.
    for (size_t i = 0; i < names.size(); ++i) {
        const QRectF box = canvas::textExtent(names[i]);
        for (size_t k = i + 1; k < names.size(); ++k)
            EXPECT_FALSE(box.intersects(canvas::textExtent(names[k]))) << names[i].text << " " << names[k].text;
        EXPECT_GT(box.top(), Y0 - 0.8 * 600) << names[i].text;
    }
    const canvas::Object* heading = textObject("Grain");
    ASSERT_NE(heading, nullptr);
    EXPECT_LT(canvas::textExtent(*heading).bottom(), Y0 - 0.8 * 600);
}

} // namespace
} // namespace corvalis::test

namespace corvalis::test {
namespace {

// Every text over a graph or column of 0.25 to 0.6 in: its heading lines (8 to 14
// characters, units in brackets), its axis numbers and any note: inside the column,
// none running into another. A heading too wide takes smaller type and two lines; one
// that does not fit even so is cut and said.
class GraphHeadingTest : public GraphAxisTest {
protected:
    struct Heading2 {
        const char* line1;
        const char* line2;
    };
    static void expectNoOverprint(const std::vector<canvas::Object>& texts, float width, const std::string& label)
    {
        for (size_t i = 0; i < texts.size(); ++i) {
            const QRectF a = canvas::textExtent(texts[i]);
            EXPECT_GE(a.left(), X0 - 0.5) << label << ": " << texts[i].text;
            EXPECT_LE(a.right(), X0 + width * 600 + 0.5) << label << ": " << texts[i].text;
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const QRectF b = canvas::textExtent(texts[j]);
                // Ink of the letters: a text's box is its line, two points of which are
                // no ink (the line gap).
                const double gap = 2 * 600.0 / 72 / 2;
                const bool overlap = a.left() < b.right() && b.left() < a.right() && a.top() + gap < b.bottom() - gap &&
                                     b.top() + gap < a.bottom() - gap;
                EXPECT_FALSE(overlap) << label << ": \"" << texts[i].text << "\" runs into \"" << texts[j].text << "\"";
            }
        }
    }
    static std::vector<canvas::Object> headingZoneTexts()
    {
        std::vector<canvas::Object> out;
        for (const auto& o : all())
            if (o.type == ObjectType::Text && o.textAnchor().y < Y0 && !Trim(o.text).empty())
                out.push_back(o);
        return out;
    }
};

TEST_F(GraphHeadingTest, HeadingsFitNarrowGraphsAndColumns)
{
    struct Heading {
        const char* line1;
        const char* line2;
    };
    const Heading headings[] = {{"Moisture", "(%)"},          {"PID", "(ppm)"},           {"Conductivity", "(uS/cm)"},
                                {"Arsenic", "(mg/kg)"},       {"Lead", "(mg/kg)"},        {"Benzene", "(ug/L)"},
                                {"Specific Cond.", "(uS/cm)"}, {"Dissolved O2", "(mg/L)"}};
    int drawn = 0;
    for (const float width : {0.25f, 0.3f, 0.4f, 0.5f, 0.6f})
        for (const Heading& h : headings)
            for (const char* keyword : {"PG", "GPG", "P", "GP"}) {
                const std::string label = std::string(keyword) + " " + h.line1 + " " + std::to_string(width);
                SCOPED_TRACE(label);
                resetCanvases();
                NewDrawing();
                start();
                logpage().TextNotPrinted = {};
                const auto define = [&](auto& def) {
                    def[ParDefField::Heading1] = h.line1;
                    def[ParDefField::Heading2] = h.line2;
                    def[ParDefField::Heading3] = "";
                    def[ParDefField::GraphScale] = "0,500,100";
                };
                define(bor().GenParSetup[1]);
                define(bor().SampleParSetup[1]);
                logpage().GraphParIndex = 1;
                const std::string k = keyword;
                if (k == "PG")
                    drawpargraph(width, 0);
                else if (k == "GPG")
                    drawgpargraph(width, 0);
                else if (k == "P")
                    drawpar(width, 0);
                else
                    drawgpar(width, 0);
                const auto texts = headingZoneTexts();
                expectNoOverprint(texts, width, label);
                // Every letter printed, or the cut said.
                std::string all;
                for (const auto& t : texts)
                    all += t.text;
                const bool cut = all.find(CutMark) != std::string::npos;
                const std::string& said = logpage().TextNotPrinted[static_cast<size_t>(PageText::Headings)];
                EXPECT_EQ(cut, !said.empty()) << said;
                if (!cut)
                    for (const char* line : {h.line1, h.line2})
                        for (const char c : std::string(line))
                            if (c != ' ')
                                EXPECT_NE(all.find(c), std::string::npos) << line;
                for (const auto& t : texts)
                    EXPECT_GE(-t.textHeight, 6.0 / 72 * 600 - 1) << t.text;
                ++drawn;
            }
    EXPECT_EQ(drawn, 5 * 8 * 4);

    // Side by side as on a log: arsenic and lead in 0.25-in graphs, EC in 0.3 in and
    // moisture in 0.6 in; no heading runs into its neighbour's.
    resetCanvases();
    NewDrawing();
    start();
    const std::vector<std::tuple<int, const char*, const char*, float>> row = {
        {1, "Arsenic", "(mg/kg)", 0.25f}, {2, "Lead", "(mg/kg)", 0.25f}, {3, "Conductivity", "(uS/cm)", 0.3f},
        {4, "Moisture", "(%)", 0.6f}};
    for (const auto& [n, line1, line2, width] : row) {
        auto& def = bor().SampleParSetup[n];
        def[ParDefField::Heading1] = line1;
        def[ParDefField::Heading2] = line2;
        def[ParDefField::GraphScale] = "0,40,10";
        logpage().GraphParIndex = n;
        drawpargraph(width, 0);
    }
    const auto texts = headingZoneTexts();
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const QRectF a = canvas::textExtent(texts[i]), b = canvas::textExtent(texts[j]);
            EXPECT_FALSE(a.left() < b.right() && b.left() < a.right() && a.top() + 8 < b.bottom() - 8 &&
                         b.top() + 8 < a.bottom() - 8)
                << texts[i].text << " / " << texts[j].text;
        }
    canvas::renderImage(mainCanvas(), 2550, 3300).copy(120, 450, 700, 500).save(
        QString::fromStdString(testOutputFolder() + "/narrow_graph_headings.png"));
}

// The blow-count graphs' two heading lines and their note on N fit their columns.
TEST_F(GraphHeadingTest, BlowCountGraphHeadingsFit)
{
    for (const char* keyword : {"BLOW COUNT GRAPH", "BLOW COUNT GRAPH-WIDE"})
        for (const Heading2 h : {Heading2{"Blow Count", "Graph"}, Heading2{"Penetration Resistance", "(blows/6 in.)"}}) {
            SCOPED_TRACE(std::string(keyword) + " " + h.line1);
            resetCanvases();
            NewDrawing();
            start();
            part(1, keyword, "-", h.line1, h.line2);
            sample(1, 10, 11.5f, "SPT", "5,7,9");
            const bool wide = std::string(keyword).size() > 16;
            if (wide)
                drawblowgraph2(0);
            else
                drawblowgraph(0);
            expectNoOverprint(headingZoneTexts(), wide ? 1.0f : 0.6f, keyword);
        }
}

} // namespace
} // namespace corvalis::test
