// Sample-parameter text columns and graphs.
#include "params_fixture.h"

namespace corvalis::test {
namespace {

using canvas::ObjectType;

class SampleParTest : public ParamTest {
protected:
    static constexpr int AxisY = Y0 - 66;   // tick labels 0.11 in above the heading foot
};

TEST_F(SampleParTest, TextColumnWritesValuesAtMidDepth)
{
    // The heading's lines keep apart by the font's measure of their ink.
    ensureGuiApplication();
    auto& d = bor().SampleParSetup[3];
    d[ParDefField::Heading1] = "MOIST";
    d[ParDefField::Heading2] = "CONT";
    d[ParDefField::Heading3] = "(%)";
    d[ParDefField::Lines] = "yes";
    sampleValues(1, 10, 12, {"", "", "21.5"});
    sampleValues(2, 20, 24, {"", "", ""});
    sampleValues(3, 30, 31, {"", "", "18,15,20"});
    logpage().GraphParIndex = 3;
    drawpar(0.5f, 0);

    const canvas::Object* v = textObject("21.5");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->textAnchor().y, yOf(11));
    EXPECT_EQ(v->textAnchor().x, X0 + 150);
    EXPECT_EQ(v->attribute("groupname"), "samppar");
    EXPECT_NE(textObject("18,15,20"), nullptr);   // as typed
    EXPECT_NE(textObject(""), nullptr);           // the empty value is still written
    // Lines at the top and bottom of the samples with a value only.
    auto lines = horizontalLinesY("par");
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<int>{Y0, yOf(10), yOf(12), yOf(30), yOf(31)}));   // Y0: heading border
    EXPECT_EQ(textObject("MOIST")->textAnchor().y, Y0 - 218);
    EXPECT_EQ(textObject("(%)")->textAnchor().y, Y0 - 68);
    for (const auto& o : withObjName("par"))
        EXPECT_EQ(o.attribute("groupname"), "samppar");
    expectColumnEnd(0.5f);
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(SampleParTest, RotatedHeadingAndData)
{
    auto& d = bor().SampleParSetup[1];
    d[ParDefField::Heading1] = "DRY DENSITY";
    d[ParDefField::Heading2] = "(PCF)";
    d[ParDefField::RotateHeading] = "y";
    d[ParDefField::RotateData] = "Y";
    sampleValues(1, 10, 12, {"112"});
    logpage().GraphParIndex = 1;
    drawpar(0.6f, 0);
    const canvas::Object* h1 = textObject("DRY DENSITY");
    const canvas::Object* h2 = textObject("(PCF)");
    ASSERT_TRUE(h1 && h2);
    EXPECT_EQ(h1->angle, 90);
    EXPECT_EQ(h1->textAnchor().x, X0 + 120);
    EXPECT_EQ(h2->textAnchor().x, X0 + 240);
    EXPECT_EQ(textObject("112")->angle, 90);
    expectColumnEnd(0.6f);
}

TEST_F(SampleParTest, LinearGraphClampsJoinsAndRestarts)
{
    samplePar(2, "Qu", "0,100,20", "255 0 0");
    sampleValues(1, 10, 12, {"", "120"});
    sampleValues(2, 20, 22, {"", "50"});
    sampleValues(3, 30, 32, {"", "40,30"});
    sampleValues(4, 40, 42, {"", "60"});
    sampleValues(5, 44, 46, {"", ""});
    sampleValues(6, 50, 52, {"", "70,60,90"});
    sampleValues(7, 54, 56, {"", "10"});
    logpage().GraphParIndex = 2;
    drawpargraph(1.1f, 0);

    const int x0 = X0 + 30;   // axis start; 100 units of value per inch
    const auto m = circles("par");
    ASSERT_EQ(m.size(), 6u);
    EXPECT_EQ(m[0].x, x0 + 600);   // 120 drawn at 100
    EXPECT_TRUE(m[0].filled);
    EXPECT_EQ(m[0].radius, 12);
    EXPECT_EQ(m[1].x, x0 + 300);
    EXPECT_FALSE(m[1].filled);     // the flag went with the clamped point
    EXPECT_EQ(m[2].x, x0 + 240);
    EXPECT_EQ(m[3].x, x0 + 360);
    EXPECT_EQ(m[4].x, x0 + 420);   // range value: filled, larger
    EXPECT_TRUE(m[4].filled);
    EXPECT_EQ(m[4].radius, 18);
    EXPECT_EQ(m[4].y, yOf(51));
    // Joined: 120-50, then 40 starts a new line joined to 60; the range value stands
    // alone and 10 begins a new line.
    EXPECT_EQ(slanted("par").size(), 2u);
    // The range bar from 60 to 90 with its two end ticks.
    int bars = 0;
    for (const auto& o : ofType(ObjectType::Line, "par")) {
        const auto p = o.placedPoints();
        if (p[0].y == yOf(51) && p[1].y == yOf(51) && std::min(p[0].x, p[1].x) == x0 + 360 &&
            std::max(p[0].x, p[1].x) == x0 + 540)
            ++bars;
    }
    EXPECT_EQ(bars, 1);
    // Points and lines in the parameter's colour.
    EXPECT_EQ(ofType(ObjectType::Ellipse, "par")[0].lineColor, 255u);
    for (const auto& o : slanted("par"))
        EXPECT_EQ(o.attribute("groupname"), "columns");
    expectColumnEnd(1.1f);
}

TEST_F(SampleParTest, LinearAxisTicksAndGroups)
{
    samplePar(1, "N", "0,100,30");
    logpage().GraphParIndex = 1;
    drawpargraph(1.1f, 0);
    const auto labels = textsAtY(AxisY, "par");
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(textsOf({*labels[0], *labels[1], *labels[2], *labels[3]}),
              (std::vector<std::string>{"0", "30", "60", "90"}));
    EXPECT_EQ(labels[0]->hAlign, 0);
    EXPECT_EQ(labels[0]->textAnchor().x, X0 + 30 - 18);
    EXPECT_EQ(labels[1]->hAlign, 1);
    EXPECT_EQ(labels[3]->hAlign, 2);
    EXPECT_EQ(labels[3]->textAnchor().x, X0 + 30 + 540 + 18);
    EXPECT_EQ(gridX("par"), (std::vector<int>{X0 + 30, X0 + 210, X0 + 390, X0 + 570}));
    // The heading and first tick belong to the sample dialog, the rest to the set-up.
    EXPECT_EQ(labels[0]->attribute("groupname"), "samppar");
    EXPECT_EQ(labels[1]->attribute("groupname"), "columns");
    for (const auto& o : ofType(ObjectType::Line, "par"))
        if (o.lineStyle == canvas::LineDot)
            EXPECT_EQ(o.attribute("groupname"), "samppar");
    EXPECT_EQ(ofType(ObjectType::Rectangle, "par").at(0).attribute("groupname"), "columns");
}

TEST_F(SampleParTest, NoLineFlagLeavesPointsUnjoined)
{
    samplePar(1, "N", "0,100,20,N");
    sampleValues(1, 10, 12, {"10"});
    sampleValues(2, 20, 22, {"20"});
    sampleValues(3, 30, 32, {"30"});
    logpage().GraphParIndex = 1;
    drawpargraph(1.1f, 0);
    EXPECT_EQ(circles("par").size(), 3u);
    EXPECT_TRUE(slanted("par").empty());
}

TEST_F(SampleParTest, LogarithmicGraph)
{
    samplePar(1, "K", "log,-1,2", "0 0 255");
    sampleValues(1, 10, 12, {"0"});
    sampleValues(2, 20, 22, {"10"});
    sampleValues(3, 30, 32, {"1,0.5,2"});
    logpage().GraphParIndex = 1;
    drawpargraph(1.1f, 0);
    const auto tens = textsAtY(AxisY, "par");
    ASSERT_EQ(tens.size(), 4u);
    for (const auto* t : tens)
        EXPECT_EQ(t->text, "10");
    EXPECT_EQ(tens[0]->textAnchor().x, X0 + 30);
    EXPECT_EQ(tens[1]->textAnchor().x, X0 + 30 + 200 - 12);
    EXPECT_EQ(textsOf(withObjName("par")).back(), "2");   // the highest exponent
    EXPECT_NE(textObject("-1"), nullptr);
    EXPECT_EQ(gridX("par").size(), 4u);

    const auto m = circles("par");
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].x, X0 + 30);    // 0 drawn at 0.1
    EXPECT_TRUE(m[0].filled);
    EXPECT_EQ(m[1].x, X0 + 30 + 400);
    EXPECT_FALSE(m[1].filled);
    EXPECT_EQ(m[2].x, X0 + 30 + 200);   // the first number of a range text, no bar
    EXPECT_EQ(slanted("par").size(), 2u);
    // Black on a logarithmic axis; every object answers to the sample dialog.
    for (const auto& o : withObjName("par")) {
        EXPECT_EQ(o.lineColor, 0u);
        EXPECT_EQ(o.attribute("groupname"), "samppar");
    }
    expectColumnEnd(1.1f);
}

TEST_F(SampleParTest, TwoParameterGraphTakesTheLargerScale)
{
    samplePar(1, "Qu", "0,50,10", "255 0 0");
    samplePar(2, "Qp", "0,200,50", "0 128 0");
    sampleValues(1, 10, 12, {"100", "100"});
    sampleValues(2, 20, 22, {"12,10,14", "300"});
    logpage().GraphParFirst = 1;
    logpage().GraphParLast = 2;
    drawpargraph(1, 0);   // nothing: GraphParIndex 0 is refused
    ui->messages.clear();
    resetCanvases();
    NewDrawing();
    start();
    draw2pargraph(0);
    EXPECT_EQ(logpage().GraphParIndex, 2);
    const auto labels = textsAtY(AxisY, "par");
    EXPECT_EQ(textsOf({*labels.front(), *labels.back()}), (std::vector<std::string>{"0", "200"}));
    // Parameter 1's 100 on parameter 2's axis: halfway along 0.9 in.
    const auto m = circles("par");
    ASSERT_GE(m.size(), 3u);   // legend circle, then the data markers
    EXPECT_EQ(m[0].x, X0 + 90);
    EXPECT_EQ(m[1].x, X0 + 30 + 270);
    EXPECT_FALSE(m[1].filled);
    EXPECT_EQ(m[2].x, X0 + 30 + 32);   // range 12,10,14 at 12 of 200
    EXPECT_TRUE(m[2].filled);
    EXPECT_NE(textObject("Qu"), nullptr);
    EXPECT_EQ(textObject("Qp")->hAlign, 0);
    EXPECT_EQ(ofType(ObjectType::Rectangle, "par").at(0).attribute("groupname"), "samppar");
    EXPECT_EQ(labels.front()->attribute("groupname"), "columns");
    expectColumnEnd(1);
    EXPECT_TRUE(ui->messages.empty());

    // On a tie the second parameter gives the axis.
    samplePar(1, "Qu", "0,200,20");
    resetCanvases();
    NewDrawing();
    start();
    draw2pargraph(0);
    EXPECT_EQ(logpage().GraphParIndex, 2);
}

TEST_F(SampleParTest, FourParameterGraph)
{
    samplePar(1, "A", "0,100,10");
    samplePar(2, "B", "0,100,10");
    samplePar(3, "C", "0,80,10", "255 0 0");
    samplePar(4, "D", "log,1,3");
    sampleValues(1, 10, 12, {"12,10,14", "", "", ""});
    sampleValues(2, 20, 22, {"", "50", "150", "5"});
    draw4pargraph(0);
    EXPECT_EQ(logpage().GraphParIndex, 1);   // tie of 1 and 2: the lower number
    const auto labels = textsAtY(AxisY, "par");
    ASSERT_EQ(labels.size(), 11u);
    for (const auto* l : labels)
        EXPECT_EQ(l->hAlign, 1);
    const auto m = circles("par");
    // Legend: open and filled circles; data: 12 (open), 150 -> 100 (filled, parameter 3).
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[2].x, X0 + 60 + static_cast<int>(std::lround(1080 * 0.12)));
    EXPECT_FALSE(m[2].filled);
    EXPECT_EQ(m[3].x, X0 + 60 + 1080);
    EXPECT_TRUE(m[3].filled);
    EXPECT_EQ(ofType(ObjectType::Ellipse, "par")[3].fillColor, 255u);
    EXPECT_EQ(slanted("par").size(), 4u);   // two open triangles, no joins: one point each
    expectColumnEnd(2);
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(SampleParTest, RefusedNumbersAndAxesWithoutExtent)
{
    // A negative parameter number passes the dispatch's limit test; the column refuses it.
    logpage().GraphParIndex = -3;
    drawpar(0.5f, 0);
    drawpargraph(1, 0);
    logpage().GraphParFirst = 0;
    draw2pargraph(0);
    EXPECT_EQ(ui->messages, (std::vector<std::string>{"Error 9 in drawpar.  Please contact Varnel",
                                                      "Error 9 in drawpargraph.  Please contact Varnel",
                                                      "Error 9 in draw2pargraph.  Please contact Varnel"}));
    EXPECT_EQ(mainCanvas().count(), 0);

    // A scale of no extent and a column of no width: no division by zero.
    ui->messages.clear();
    samplePar(1, "X", "5,5,1");
    sampleValues(1, 10, 12, {"7"});
    sampleValues(2, 20, 22, {"3,1,9"});
    logpage().GraphParIndex = 1;
    for (float width : {1.0f, 0.0f}) {
        resetCanvases();
        NewDrawing();
        start();
        drawpargraph(width, 0);
        EXPECT_TRUE(ui->messages.empty());
        ASSERT_EQ(circles("par").size(), 2u);
        EXPECT_EQ(circles("par")[0].x, X0 + 30);
        EXPECT_EQ(textsAtY(AxisY, "par").size(), 1u);
        expectColumnEnd(width);
    }
    // A descending scale draws its ticks from the maximum down.
    samplePar(1, "X", "100,0,-25");
    resetCanvases();
    NewDrawing();
    start();
    drawpargraph(1.1f, 0);
    EXPECT_EQ(textsOf({*textsAtY(AxisY, "par").front(), *textsAtY(AxisY, "par").back()}),
              (std::vector<std::string>{"100", "0"}));
    EXPECT_EQ(circles("par")[0].x, X0 + 30 + 558);   // 7 of 100..0
    EXPECT_TRUE(ui->messages.empty());
}

} // namespace
} // namespace corvalis::test
