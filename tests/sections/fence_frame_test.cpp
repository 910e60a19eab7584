// drawfenceframe: frame, title band, plan grid in its four orientations, scale
// defaults, plan rotation of the positions, north arrow and its failures.
#include "drawing/Positioning.h"
#include "sections/FenceDiagram.h"
#include "tests/sections/fence_fixture.h"

namespace corvalis::test {
namespace {

class FenceFrameTest : public SectionTest {
protected:
    void SetUp() override
    {
        SectionTest::SetUp();
        ensureGuiApplication();
    }
    void frame()
    {
        getfencedata();
        NewDrawing();
        drawfenceframe();
    }
    static void scales(const std::string& start, const std::string& end, const std::string& inc)
    {
        auto& s = sectiondocs().FenceScales;
        s[1] = start;
        s[2] = end;
        s[3] = inc;
    }
    static void position(int i, const std::string& x, const std::string& y)
    {
        auto& r = sectiondocs().FenceBorTable[static_cast<size_t>(i)];
        r[FenceField::X] = x;
        r[FenceField::Y] = y;
        r[FenceField::BoringFile] = "B-" + std::to_string(i);
    }
    // Paper point of the letter page's fence origin plus (x, y).
    static std::pair<int, int> at(double x, double y, double paperHeight = 8.5)
    {
        return {ux(0.85 + x), uy(2.7 + y, paperHeight)};
    }
    static std::vector<std::string> textsNear(std::pair<int, int> p) { return textsAt(p.first, p.second); }
};

TEST_F(FenceFrameTest, DefaultScalesDrawTheLetterGrid)
{
    settings().DefaultFont = "";
    sectiondocs().FenceScales[4] = "DISTANCE (FEET)";
    frame();
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    const SectionState& s = sectionstate();
    EXPECT_FLOAT_EQ(s.FenceXEnd, 500);
    EXPECT_FLOAT_EQ(s.FenceXYIncrement, 100);
    EXPECT_FLOAT_EQ(s.FencePlanRange, 500);
    EXPECT_FLOAT_EQ(s.FencePlanDepth, 350);
    EXPECT_FLOAT_EQ(s.FenceAxisLength, 6);
    EXPECT_FLOAT_EQ(s.FenceGridSize, 3);
    EXPECT_FLOAT_EQ(s.FenceVStart, 500);
    EXPECT_FLOAT_EQ(s.FenceVEnd, 100);
    EXPECT_FLOAT_EQ(s.FenceVIncrement, -50);
    EXPECT_FLOAT_EQ(s.SectionVertRange, 400);
    EXPECT_EQ(settings().DefaultFont, "Arial");

    // Frame 0.7 inside the paper and the title-band separator 2.2 above its foot.
    EXPECT_NE(lineBetween(ux(0.7), uy(2.2, 8.5), ux(10.3), uy(2.2, 8.5)), nullptr);
    // X numbers every 1.2 inches, 0.1 below the axis; Y numbers up the oblique edge.
    for (int v = 0; v <= 5; ++v)
        EXPECT_EQ(textsNear(at(1.2 * v, -0.1)), std::vector<std::string>{std::to_string(100 * v)}) << v;
    const double step = 100 * 0.7071 * 6 / 500;
    for (int v = 0; v <= 3; ++v)
        EXPECT_EQ(textsNear(at(6.1 + step * v, step * v)), std::vector<std::string>{std::to_string(100 * v)}) << v;
    EXPECT_TRUE(textsNear(at(6.1 + step * 4, step * 4)).empty());
    EXPECT_EQ(textsNear(at(3, -0.3)), std::vector<std::string>{"DISTANCE (FEET)"});
    // The far edge of the grid and a receding X line.
    EXPECT_NE(lineBetween(at(3, 3).first, at(3, 3).second, at(9, 3).first, at(9, 3).second), nullptr);
    EXPECT_NE(lineBetween(at(1.2, 0).first, at(1.2, 0).second, at(4.2, 3).first, at(4.2, 3).second), nullptr);

    // Grid and arrow in the group that opens the fence set-up; nothing is left named.
    EXPECT_GT(where("groupname", "fenceinfo").size(), 20u);
    EXPECT_TRUE(plotstate().DrawGroupName.empty());
    // Blank facing: west, north to the right from (8.9, 5.0).
    EXPECT_NE(lineBetween(ux(8.9), uy(5.0, 8.5), ux(9.9), uy(5.0, 8.5)), nullptr);
}

TEST_F(FenceFrameTest, TurnedPlansNumberTheirAxes)
{
    struct Case {
        const char* facing;
        std::pair<double, double> first;   // first page-axis number and its text
        const char* firstText;
        std::pair<double, double> oblique; // first oblique-axis number
        const char* obliqueText;
    };
    const double step = 100 * 0.7071 * 6 / 500;
    const Case cases[] = {
        {"N,180", {0, -0.1}, "500", {9.1, 3}, "0"},
        {"N,90", {0, -0.1}, "0", {4.3, 0}, "500"},
        {"N,270", {4.2, -0.1}, "0", {4.3, 0}, "0"},
    };
    for (const Case& c : cases) {
        resetCanvases();
        sectiondocs().CrossTitles[7] = c.facing;
        frame();
        EXPECT_TRUE(ui->messages.empty()) << c.facing;
        EXPECT_EQ(textsNear(at(c.first.first, c.first.second)), std::vector<std::string>{c.firstText}) << c.facing;
        EXPECT_EQ(textsNear(at(c.oblique.first, c.oblique.second)), std::vector<std::string>{c.obliqueText})
            << c.facing;
    }
    // Turned by 270: the oblique axis counts up from X start, one step per increment,
    // shortened so that the columns on top of it stay on the page.
    const double k = (8.5 - 5.7) / (0.7071 * 6);
    EXPECT_EQ(textsNear(at(4.3 + step * k, step * k)), std::vector<std::string>{"100"});
}

TEST_F(FenceFrameTest, PositionsTurnWithThePlan)
{
    position(1, "100", "50");
    position(2, "99.5", "0");
    const float k = (8.5f - 5.7f) / (0.7071f * 6);
    struct Case {
        const char* facing;
        float x1, y1, x2, y2;
    };
    const Case cases[] = {
        {"N", 100, 50, 99.5f, 0},
        // Turned by 90 or 270 the oblique axis is shortened to the page's height.
        {"N,90", 50, 400 * k, 0, 400 * k},       // 500 - 99.5 = 400.5 rounds to even
        {"N,180", 400, 300, 400.5f, 350},
        {"N,270", 300, 100 * k, 350, 100 * k},   // 99.5 rounds to 100
    };
    for (const Case& c : cases) {
        sectiondocs().CrossTitles[7] = c.facing;
        resetCanvases();
        frame();
        const SectionState& s = sectionstate();
        EXPECT_FLOAT_EQ(s.FenceX[1], c.x1) << c.facing;
        EXPECT_FLOAT_EQ(s.FenceY[1], c.y1) << c.facing;
        EXPECT_FLOAT_EQ(s.FenceX[2], c.x2) << c.facing;
        EXPECT_FLOAT_EQ(s.FenceY[2], c.y2) << c.facing;
    }
}

TEST_F(FenceFrameTest, NorthArrowByFacingAndPage)
{
    struct Case {
        const char* facing;
        const char* page;
        double px, py, ex, ey;  // shaft from P to E
        double paperHeight;
    };
    const Case cases[] = {
        {"N", "", 9.5, 4.4, 8.8, 3.7, 8.5},     {"S", "", 9.5, 4.4, 8.8, 3.7, 8.5},
        {"E", "", 9.9, 5.0, 8.9, 5.0, 8.5},     {"W", "", 8.9, 5.0, 9.9, 5.0, 8.5},
        {"N", "T", 12.5, 4.6, 11.8, 3.9, 11},   {"E", "T", 12.9, 4.0, 11.9, 4.0, 11},
        {"W", "T", 11.9, 4.0, 12.9, 4.0, 11},
    };
    for (const Case& c : cases) {
        resetCanvases();
        sectiondocs().CrossTitles[7] = c.facing;
        sectiondocs().CrossTitles[8] = c.page;
        frame();
        EXPECT_NE(lineBetween(ux(c.px), uy(c.py, c.paperHeight), ux(c.ex), uy(c.ey, c.paperHeight)), nullptr)
            << c.facing << c.page;
    }
}

TEST_F(FenceFrameTest, TabloidGridIsEightInchesLong)
{
    sectiondocs().CrossTitles[8] = "T";
    frame();
    EXPECT_FLOAT_EQ(sectionstate().FenceAxisLength, 8);
    EXPECT_FLOAT_EQ(sectionstate().FencePlanDepth, 500 * 8.5f / 8);
    EXPECT_EQ(textsNear(at(8, -0.1, 11)), std::vector<std::string>{"500"});
}

TEST_F(FenceFrameTest, ZeroOrTinyIncrementsKeepTheFrame)
{
    struct Case {
        const char* end;
        const char* inc;
        const char* firstNumber;  // first X number after the start, "" for none
    };
    const Case cases[] = {
        // An increment of 0 gives way to a readable step, 0.75 in apart.
        {"400", "0", "50"},
        // 400000 steps of 1 thin to ticks every 5000 (0.075 in apart) and numbers every
        // 20000, where the numbers (six digits) stand clear of each other.
        {"400000", "1", "20000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inc);
        ui->messages.clear();
        resetCanvases();
        scales("0", c.end, c.inc);
        frame();
        EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
        // The title band, the first grid edge and the north arrow stand.
        EXPECT_NE(lineBetween(ux(0.7), uy(2.2, 8.5), ux(10.3), uy(2.2, 8.5)), nullptr);
        EXPECT_NE(lineBetween(at(3, 3).first, at(3, 3).second, at(9, 3).first, at(9, 3).second), nullptr);
        EXPECT_NE(lineBetween(ux(8.9), uy(5.0, 8.5), ux(9.9), uy(5.0, 8.5)), nullptr);
        EXPECT_TRUE(plotstate().DrawGroupName.empty());
        EXPECT_GE(countText(c.firstNumber), 1);
    }
}

} // namespace
} // namespace corvalis::test
