// The cross-section frame: scales and their factors, title and legend blocks, and the
// in-place redraw of the two blocks.
#include "drawing/Positioning.h"
#include "platform/canvas/Renderer.h"
#include "sections/CrossFrame.h"
#include "sections/CrossSection.h"
#include "sections/LegendBlock.h"
#include "sections/TitleBlock.h"
#include "tests/sections/cross_fixture.h"

#include <cctype>

namespace corvalis::test {
namespace {

class CrossFrameTest : public CrossTest {
protected:
    void build()
    {
        getcrossdata();
        NewDrawing();
        drawcrossframe();
    }
    // Centre y (paper inches) of every text object showing t.
    std::vector<double> textYs(const std::string& t)
    {
        std::vector<double> out;
        for (const auto& o : all())
            if (o.type == canvas::ObjectType::Text && o.text == t)
                out.push_back(8.25 - (o.bounds.y1 + o.bounds.y2) / 2.0 / 600);
        return out;
    }
};

TEST_F(CrossFrameTest, ElevationScaleTicksAndFactors)
{
    scales("0", "1000", "100", "500", "0", "100");
    build();
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    const SectionState& s = sectionstate();
    EXPECT_FLOAT_EQ(s.SectionVertRange, 500);
    EXPECT_FLOAT_EQ(s.CrossVertFactor, 500 / 4.3f);
    EXPECT_FLOAT_EQ(s.CrossHorzRange, 1000);
    EXPECT_FLOAT_EQ(s.CrossHorzFactor, 1000 / 8.4f);
    // Six values on each side, from 0.2 below the box top (7.5) down to 4.5 below it.
    const char* values[] = {"500", "400", "300", "200", "100", "0"};
    for (int i = 0; i < 6; ++i) {
        const auto ys = textYs(values[i]);
        ASSERT_GE(ys.size(), 2u) << values[i];
        EXPECT_NEAR(ys[0], 7.5 - 0.2 - 0.86 * i, 0.01) << values[i];
        EXPECT_NEAR(ys[1], ys[0], 0.001) << values[i];
    }
    // Distance numbers along the bottom: 0 to 1000, eleven of them.
    EXPECT_EQ(textYs("1000").size(), 1u);
    EXPECT_NEAR(textYs("1000")[0], 7.5 - 4.8 - 0.1, 0.01);
    EXPECT_EQ(settings().DefaultFont, "Arial");
    EXPECT_EQ(plotstate().ProgressDone, 2);
}

TEST_F(CrossFrameTest, IncrementSignsAndZero)
{
    scales("0", "1000", "-100", "500", "0", "-100");
    build();
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_EQ(textYs("400").size(), 2u);    // elevation ticks as with +100
    EXPECT_EQ(textYs("1000").size(), 0u);   // no distance ticks
    EXPECT_NE(textObject("0"), nullptr);    // the elevation 0

    // A zero increment is replaced by a readable step, and the driver says which.
    resetCanvases();
    scales("0", "1000", "100", "500", "0", "0");
    sectiondocs().CrossScales[8] = "Elevation";
    build();
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    EXPECT_EQ(crossscalefactors(), "The elevation increment of the section is 0, which numbers no elevation. The "
                                   "elevations are numbered every 50; enter an increment above 0 to choose the step.");
    EXPECT_EQ(textYs("450").size(), 2u);  // on both sides
    EXPECT_EQ(textYs("400").size(), 3u);  // and on the distance axis
    EXPECT_NE(textObject("Elevation"), nullptr);

    // A tiny increment: ticks and numbers thin to the same readable steps (1, 2 or 5
    // times a power of ten of the increment), the ticks at least 0.04 in apart and the
    // numbers legible apart: no black comb, no numbers such as 98, 96.7, 95.4.
    ensureGuiApplication();  // the numbers' glyphs are measured
    resetCanvases();
    scales("0", "1000", "0.001", "500", "0", "0.001");
    build();
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    std::vector<const canvas::Object*> numbers;
    std::vector<double> leftTicks;  // y of the elevation ticks on the left axis (paper inches)
    size_t ticks = 0;
    for (const auto& o : all()) {
        if (o.type == canvas::ObjectType::Text && !o.text.empty() && (std::isdigit(static_cast<unsigned char>(o.text[0])) || o.text[0] == '.'))
            numbers.push_back(&o);
        if (o.type == canvas::ObjectType::Line && o.attribute("groupname") == "crosstitle" && o.bounds.width() + o.bounds.height() <= 60) {
            ++ticks;
            if (o.bounds.height() == 0 && o.bounds.x2 / 600.0 + 0.25 < 1.31)
                leftTicks.push_back(8.25 - o.bounds.y1 / 600.0);
        }
    }
    EXPECT_EQ(ticks, 201u + 2 * 101u);  // 5 apart along 1000 and 500
    ASSERT_GT(leftTicks.size(), 2u);
    EXPECT_NEAR(leftTicks[0] - leftTicks[1], 5 * 4.3 / 500, 0.002);
    EXPECT_GT(numbers.size(), 3u * 8);
    EXPECT_LT(numbers.size(), 3u * 40);
    for (const auto* n : numbers)
        EXPECT_EQ(std::fmod(Val(n->text), 10.0), 0.0) << n->text;
    for (size_t i = 0; i < numbers.size(); ++i)
        for (size_t j = i + 1; j < numbers.size(); ++j)
            EXPECT_FALSE(canvas::textExtent(*numbers[i]).intersects(canvas::textExtent(*numbers[j])))
                << numbers[i]->text << " / " << numbers[j]->text;
    EXPECT_EQ(textYs("1000").size(), 1u);
    EXPECT_EQ(textYs("500").size(), 3u);  // the top elevation on both sides, and 500 along the bottom
}

TEST_F(CrossFrameTest, LegendRowsColumnsAndPitch)
{
    auto& legend = sectiondocs().LegendTable;
    legend[1] = {"", "SM", "", "Sand"};
    legend[2] = {"", "CL", "", "Clay"};
    legend[3] = {"", "GW", "", ""};           // no text: skipped, leaves no gap
    legend[4] = {"", "", "255 0 0", "Red"};    // colour without pattern: solid red
    for (int r = 13; r <= 18; ++r)
        legend[static_cast<size_t>(r)] = {"", "SP", "", "Column 3 row " + IntText(r)};
    build();
    EXPECT_TRUE(ui->messages.empty());
    const auto ys = std::vector<double>{textYs("Sand")[0], textYs("Clay")[0], textYs("Red")[0]};
    EXPECT_NEAR(ys[0] - ys[1], 0.2, 0.002);  // row 18 (a row 6) has text: pitch 0.2
    EXPECT_NEAR(ys[1] - ys[2], 0.2, 0.002);
    EXPECT_EQ(textObject("Column 3 row 13"), nullptr);  // an 11-inch page has room for two columns
    const auto boxes = ofType(canvas::ObjectType::Polygon, where("objname", "crosslegend"));
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[2]->fillColor, 255u);
    EXPECT_EQ(boxes[2]->bounds.height(), 102);  // 0.85 x 0.2 inch

    // A tabloid page has room for four columns.
    resetCanvases();
    sectiondocs().CrossOptions[2] = "T";
    build();
    EXPECT_NE(textObject("Column 3 row 13"), nullptr);
}

TEST_F(CrossFrameTest, TitleAndLegendRedrawInPlace)
{
    sectiondocs().CrossTitles[1] = "Section A";
    sectiondocs().LegendTable[1] = {"", "SM", "", "Sand"};
    build();
    const canvas::Object before = *textObject("Section A");
    const canvas::Object sandBefore = *textObject("Sand");
    const size_t scaleObjects = where("groupname", "crosstitle").size() - where("objname", "crosstitle").size();
    const size_t titleObjects = where("objname", "crosstitle").size();

    // Other divisors and origin left by later blocks do not move the blocks.
    SH(7);
    SV(3);
    ZXY(100, 100);
    ZC();
    sectiondocs().CrossTitles[1] = "Section B";
    sectiondocs().LegendTable[1][LegendField::Text] = "Silty sand";
    redrawcrosstitle();
    redrawcrosslegend();
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_EQ(textObject("Section A"), nullptr);
    ASSERT_NE(textObject("Section B"), nullptr);
    EXPECT_EQ(textObject("Section B")->bounds.y1, before.bounds.y1);
    EXPECT_EQ(textObject("Section B")->textAnchor(), before.textAnchor());
    EXPECT_EQ(where("objname", "crosstitle").size(), titleObjects);
    EXPECT_EQ(where("groupname", "crosstitle").size() - where("objname", "crosstitle").size(), scaleObjects);
    EXPECT_EQ(textObject("Sand"), nullptr);
    ASSERT_NE(textObject("Silty sand"), nullptr);
    EXPECT_EQ(textObject("Silty sand")->textAnchor(), sandBefore.textAnchor());
}

} // namespace
} // namespace corvalis::test
