// General-parameter text columns and graphs, from the table and from data files.
#include "params_fixture.h"

namespace corvalis::test {
namespace {

using canvas::ObjectType;

// Adds two helpers to the parameter fixture: one writes a data file for a column to read, and one
// reads back the value texts the column drew.
class GenParTest : public ParamTest {
protected:
    // The not-found messages below name folder + file, so a DataFile setting is looked up in the
    // fixture folder, which SetUp stores as LastFolder.
    std::string dataFile(const std::string& name, const std::string& bytes)
    {
        writeFileBytes(folder + name, bytes);
        return folder + name;
    }
    // Keeps the gpar texts below DataTop, which leaves out the headings, and whose anchor is the
    // column's centre at 300 units per inch of width, for example X0 + 150 for 0.5 in. The pairs
    // come back in drawing order.
    static std::vector<std::pair<std::string, int>> valueTexts(float width)
    {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& o : ofType(ObjectType::Text, "gpar"))
            if (o.textAnchor().y > DataTop && o.textAnchor().x == X0 + static_cast<int>(300 * width))
                out.emplace_back(o.text, o.textAnchor().y);
        return out;
    }
};

// Row 2's empty value still draws an empty text. Row 4, at depth 25, lies below the 0..20 page, so
// nothing of it is drawn.
TEST_F(GenParTest, TextColumnPlainAndIntervalMode)
{
    genPar(4, "PID", "");
    genRow(1, "2", 4, "1.5");
    genRow(2, "5", 4, "");
    genRow(3, "9", 4, "30");
    genRow(4, "25", 4, "off the page");
    page(0, 20);
    logpage().GraphParIndex = 4;
    drawgpar(0.5f, 0);
    EXPECT_EQ(valueTexts(0.5f), (std::vector<std::pair<std::string, int>>{{"1.5", yOf(2)}, {"", yOf(5)}, {"30", yOf(9)}}));
    for (const auto& o : withObjName("gpar"))
        EXPECT_EQ(o.attribute("groupname"), "genpar");
    expectColumnEnd(0.5f);

    // Interval mode: a line at each depth, the value halfway up to the row before.
    bor().GenParSetup[4][ParDefField::Lines] = "Yes";
    // Each later drawing in a test starts from a fresh canvas, so the readers see only that
    // drawing's objects.
    resetCanvases();
    NewDrawing();
    start();
    drawgpar(0.5f, 0);
    // Each value sits halfway between its row's depth and the row before it, with 0 as the depth
    // before row 1: (0+2)/2 = 1, (2+5)/2 = 3.5, (5+9)/2 = 7.
    EXPECT_EQ(valueTexts(0.5f), (std::vector<std::pair<std::string, int>>{{"1.5", yOf(1)}, {"", yOf(3.5f)}, {"30", yOf(7)}}));
    auto lines = horizontalLinesY("gpar");
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<int>{Y0, yOf(2), yOf(5), yOf(9)}));

    // The first row of a deeper page takes the page top as the depth before it.
    page(20, 40);
    resetCanvases();
    NewDrawing();
    start();
    drawgpar(0.5f, 0);
    // Row 3 (depth 9) lies above this page, so row 4's value goes to (20+25)/2 = 22.5.
    EXPECT_EQ(valueTexts(0.5f), (std::vector<std::pair<std::string, int>>{{"off the page", yOf(22.5f)}}));
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(GenParTest, TextColumnFromADataFile)
{
    genPar(1, "CPT", "");
    bor().GenParSetup[1][ParDefField::DataFile] = "cpt.txt";
    // With "2,1" the value comes from the third comma field, fs, which gives 0.1 at depth 1.0. The
    // header line is not read as data.
    bor().GenParSetup[1][ParDefField::FieldAndHeader] = "2,1";
    bor().GenParSetup[1][ParDefField::Lines] = "Y";   // no interval mode for file data
    dataFile("cpt.txt", "depth,qc,fs\r\n1.0,5.2,0.1\r\n2.0,6.1,\r\n70,9,9\r\n");
    genRow(1, "3", 1, "from the table");
    logpage().GraphParIndex = 1;
    drawgpar(0.5f, 0);
    // Only the file is read: the table row at depth 3 is ignored, and the file row at depth 70
    // falls off the page.
    EXPECT_EQ(valueTexts(0.5f), (std::vector<std::pair<std::string, int>>{{"0.1", yOf(1)}, {"", yOf(2)}}));
    EXPECT_EQ(horizontalLinesY("gpar"), (std::vector<int>{Y0}));

    bor().GenParSetup[1][ParDefField::DataFile] = "gone.txt";
    resetCanvases();
    NewDrawing();
    start();
    drawgpar(0.5f, 0);
    EXPECT_EQ(ui->messages, (std::vector<std::string>{"Parameter File Not Found: " + folder + "gone.txt"}));
    EXPECT_TRUE(valueTexts(0.5f).empty());
    EXPECT_EQ(ofType(ObjectType::Rectangle, "gpar").size(), 1u);   // the frame stays
    expectColumnEnd(0.5f);
}

TEST_F(GenParTest, GraphFromTheTable)
{
    // The colour text "0 0 255" is checked below as 0xFF0000, with its third number in the high
    // byte.
    genPar(2, "SPT N", "0,100,25", "0 0 255");
    genRow(1, "5", 2, "20");
    genRow(2, "10", 2, "");
    genRow(3, "15", 2, "12,10,14");
    genRow(4, "20", 2, "40");
    genRow(5, "25", 2, "60");
    logpage().GraphParIndex = 2;
    drawgpargraph(1.1f, 0);
    // Five ticks: the labels of ticks 2 and 4 are left out.
    EXPECT_EQ(textsOf(withObjName("gpar")).size(), 3u + 3u);   // three headings (two empty), three labels
    EXPECT_NE(textObject("50"), nullptr);
    EXPECT_EQ(textObject("25"), nullptr);
    EXPECT_EQ(gridX("gpar").size(), 5u);
    const auto m = circles("gpar");
    // The four markers are 20, the range 12,10,14 drawn at its first value, 40 and 60. The empty
    // value at depth 10 gets no marker.
    ASSERT_EQ(m.size(), 4u);
    // The data area starts 30 units in and is 600 units wide here, so 12/100 × 600 = 72.
    EXPECT_EQ(m[1].x, X0 + 30 + 72);   // 12 of 0..100 over 1 in
    EXPECT_TRUE(m[1].filled);
    EXPECT_EQ(m[1].y, yOf(15));
    EXPECT_EQ(slanted("gpar").size(), 1u);   // 40 to 60; the range value breaks the line
    EXPECT_EQ(ofType(ObjectType::Ellipse, "gpar")[0].lineColor, 0xFF0000u);
    EXPECT_EQ(textObject("SPT N")->attribute("groupname"), "genpar");
    EXPECT_EQ(ofType(ObjectType::Rectangle, "gpar").at(0).attribute("groupname"), "columns");
    expectColumnEnd(1.1f);
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(GenParTest, GraphFromADataFile)
{
    genPar(3, "qc", "0,10,2,N");
    bor().GenParSetup[3][ParDefField::DataFile] = "qc.txt";
    bor().GenParSetup[3][ParDefField::FieldAndHeader] = "1";
    // The file is tab-separated with no header line, and field 1 follows the depth. Its values are
    // 2, empty, 12 and -1.
    dataFile("qc.txt", "1\t2\r\n2\t\r\n3\t12\r\n4\t-1\r\n");
    logpage().GraphParIndex = 3;
    drawgpargraph(1.1f, 0);
    EXPECT_TRUE(circles("gpar").empty());
    const auto joins = slanted("gpar");
    ASSERT_EQ(joins.size(), 2u);   // joined despite the N flag; the empty value is passed over
    const auto last = joins.back().placedPoints();
    // The last join runs from 12, clamped to the top of the scale, to -1, clamped to its bottom.
    EXPECT_EQ(std::max(last[0].x, last[1].x), X0 + 30 + 600);   // 12 clamped to 10
    EXPECT_EQ(std::min(last[0].x, last[1].x), X0 + 30);         // -1 clamped to 0

    // Logarithmic axis.
    genPar(3, "qc", "log,0,2");
    bor().GenParSetup[3][ParDefField::DataFile] = "qc.txt";
    bor().GenParSetup[3][ParDefField::FieldAndHeader] = "1";
    resetCanvases();
    NewDrawing();
    start();
    drawgpargraph(1.1f, 0);
    EXPECT_EQ(slanted("gpar").size(), 2u);
    EXPECT_TRUE(circles("gpar").empty());
    // With this log scale every gpar object, the frame included, is in the genpar group.
    for (const auto& o : withObjName("gpar"))
        EXPECT_EQ(o.attribute("groupname"), "genpar");

    bor().GenParSetup[3][ParDefField::DataFile] = "none.txt";
    resetCanvases();
    NewDrawing();
    start();
    drawgpargraph(1.1f, 0);
    EXPECT_EQ(ui->messages, (std::vector<std::string>{"Parameter File Not Found: " + folder + "none.txt"}));
    // Even without its file, the log axis still draws three grid lines and the column ends
    // normally.
    EXPECT_EQ(gridX("gpar").size(), 3u);
    expectColumnEnd(1.1f);
}

// Six parameters share the scale 0,100,50. Parameter 2 has values at 5, 10 and 15 (a range), and
// parameter 5 has 80 at 5, in the same row 1.
class MultiGraphTest : public GenParTest {
protected:
    void SetUp() override
    {
        GenParTest::SetUp();
        for (int n = 1; n <= 6; ++n)
            genPar(n, "P" + std::to_string(n), "0,100,50");
        genRow(1, "5", 2, "20");
        genRow(2, "10", 2, "40");
        genRow(3, "15", 2, "12,10,14");
        genRow(1, "5", 5, "80");
    }
    // Band top lines at y = 0.4 k above the heading foot, as k.
    static std::vector<int> bands()
    {
        std::vector<int> out;
        for (int y : horizontalLinesY("gpar"))
            if (y < Y0 && (Y0 - y) % 240 == 0)
                out.push_back((Y0 - y) / 240);
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(MultiGraphTest, BandsFollowTheList)
{
    struct Case {
        const char* list;
        std::vector<int> bands;
        std::vector<std::string> headings;
    };
    const Case cases[] = {
        {"2-5", {1, 2}, {"P2", "P5"}},
        {"3", {1}, {"P3"}},
        {" 2-0-5", {1, 3}, {"P2", "P5"}},
        {"1-2-3-4", {1, 2, 3}, {"P1", "P2", "P3"}},
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        resetCanvases();
        NewDrawing();
        start();
        drawmpgraph(c.list, 1.2f, 0);
        EXPECT_EQ(bands(), c.bands);
        std::vector<std::string> headings;
        for (const auto& t : textsOf(withObjName("gpar")))
            if (t.rfind("P", 0) == 0)
                headings.push_back(t);
        EXPECT_EQ(headings, c.headings);
        expectColumnEnd(1.2f);
    }
    // This is checked after the last case, the empty list, so the stored list is all zeros.
    EXPECT_EQ(parscales().MultiGraphParams, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(MultiGraphTest, PointsLegendDashesAndRangeBars)
{
    genPar(5, "P5", "0,100,50", "255 0 0");
    drawmpgraph("5-2", 1.2f, 0);
    // Slot 0 stays 0, and the list fills the slots from 1 in the order given.
    EXPECT_EQ(parscales().MultiGraphParams, (std::array<int, 4>{0, 5, 2, 0}));
    // Parameter 2 (no colour, position 2): dashed legend line and data line.
    int dashed = 0;
    for (const auto& o : ofType(ObjectType::Line, "gpar"))
        if (o.lineStyle == canvas::LineDashDotDot)   // line type 4
            ++dashed;
    EXPECT_EQ(dashed, 2 + 3);   // legend, the join 20-40, the range bar and its two ticks
    const auto m = circles("gpar");
    ASSERT_EQ(m.size(), 4u);   // parameter 5's 80, then 20, 40 and the range value 12
    EXPECT_EQ(ofType(ObjectType::Ellipse, "gpar")[0].lineColor, 255u);
    // With width 1.2 the data area starts 60 units in and is 600 units wide: 20/100 × 600 = 120.
    EXPECT_EQ(m[1].x, X0 + 60 + 120);   // 20 of 0..100 over 1.0 in
    EXPECT_FALSE(m[1].filled);
    // The range value is drawn as a filled marker of radius 18 at its first value, 12.
    EXPECT_EQ(m[3].radius, 18);
    EXPECT_TRUE(m[3].filled);
    EXPECT_EQ(m[3].x, X0 + 60 + 72);
    // The centre line of the data area and the groups.
    int centre = 0;
    for (const auto& o : ofType(ObjectType::Line, "gpar")) {
        const auto p = o.placedPoints();
        // X0 + 360 is half of the 1.2 in column's 720 units.
        if (p[0].x == X0 + 360 && p[1].x == X0 + 360 && o.lineStyle == canvas::LineDot) {
            ++centre;
            EXPECT_EQ(o.attribute("groupname"), "genpar");
        }
    }
    EXPECT_EQ(centre, 1);
    // In the multi-graph the heading goes in the columns group and the frame in genpar, the other
    // way round from the single table graph.
    EXPECT_EQ(textObject("P2")->attribute("groupname"), "columns");
    EXPECT_EQ(ofType(ObjectType::Rectangle, "gpar").at(0).attribute("groupname"), "genpar");
    expectColumnEnd(1.2f);
}

TEST_F(MultiGraphTest, LogScalesReadZeroToOneAndMissingFilesEndTheColumn)
{
    genPar(2, "P2", "log,0,3");
    drawmpgraph("2", 1.2f, 0);
    EXPECT_NE(textObject("0"), nullptr);
    EXPECT_NE(textObject("1"), nullptr);
    for (const auto& m : circles("gpar"))
        EXPECT_EQ(m.x, X0 + 60 + 600);   // 20, 40 and 12 all clamped to 1

    genPar(1, "P1", "0,10,5");
    bor().GenParSetup[1][ParDefField::DataFile] = "missing.txt";
    resetCanvases();
    NewDrawing();
    start();
    drawmpgraph("1-2", 1.2f, 0);
    EXPECT_EQ(ui->messages, (std::vector<std::string>{"Parameter File Not Found: " + folder + "missing.txt"}));
    // Position 1's missing file stops the column before position 2 is drawn, yet the pen still
    // leaves it at the column end.
    EXPECT_TRUE(circles("gpar").empty());   // position 2 is not drawn either
    expectColumnEnd(1.2f);

    ui->messages.clear();
    // Position 25 is out of range, so the call reports Error 9 and draws nothing.
    drawmpgraph("2-25", 1.2f, 0);
    EXPECT_EQ(ui->messages, (std::vector<std::string>{"Error 9 in drawmpgraph.  Please contact Varnel"}));
}

} // namespace
} // namespace corvalis::test
