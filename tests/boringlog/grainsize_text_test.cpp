// The grain-size text columns: intervals over following blank rows, page limits, the
// comma-split lines of each kind, heading, origin and redraw.
#include "grainsize_fixture.h"
#include "platform/canvas/Renderer.h"

namespace corvalis::test {
namespace {

using canvas::ObjectType;

// Depths of rows 1..count: row i from (i - 1) step to i step, with facies (kind 10) texts.
void rows(int count, const std::vector<std::pair<int, std::string>>& facies, double step)
{
    for (int i = 1; i <= count; ++i) {
        auto& row = bor().GrainSizeTable[i];
        row[GrainSizeField::Start] = Str((i - 1) * step);
        row[GrainSizeField::End] = Str(i * step);
    }
    for (const auto& [i, text] : facies)
        bor().GrainSizeTable[i][GrainSizeField::Facies] = text;
    bor().GrainSizeCount = static_cast<int16_t>(count);
}

TEST_F(GrainSizeTest, TextStandsForTheFollowingBlankRows)
{
    struct Case {
        const char* name;
        int count;
        std::vector<std::pair<int, std::string>> facies;
        double step;                        // depth of each row
        float top, bottom;                  // page
        std::vector<float> lines;           // depths of the boundary lines
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"rows 1 and 4 of 5", 5, {{1, "Beach"}, {4, "Dune"}}, 1, 0, 60, {0, 3, 3, 5}, {"Beach", "Dune"}},
        {"full table", 100, {{1, "A"}, {98, "B"}}, 0.5, 0, 60, {0, 48.5f, 48.5f, 50}, {"A", "B"}},
        {"blank row 1", 3, {{1, " "}, {2, "B"}}, 1, 0, 60, {1, 3}, {"B"}},
        {"ends on the page top", 12, {{1, "A"}, {11, "B"}}, 1, 10, 70, {10, 12}, {"B"}},
        {"starts above the page", 20, {{1, "A"}, {15, "B"}}, 1, 10, 70, {10, 14, 14, 20}, {"A", "B"}},
        {"starts on the page bottom", 12, {{1, "A"}, {11, "B"}}, 1, 0, 10, {0, 10}, {"A"}},
        {"crosses the page bottom", 20, {{1, "A"}}, 1, 0, 15, {0, 15}, {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetBoringTables();
        resetCanvases();
        NewDrawing();
        start();
        page(c.top, c.bottom);
        rows(c.count, c.facies, c.step);
        part(1, "GRAIN SIZE FACIES", ".8", "FACIES");
        drawgrainsizetext(0.8f, 0, 10);
        std::vector<int> expected;
        for (float d : c.lines)
            expected.push_back(yOf(d));
        EXPECT_EQ(horizontalLinesY("grainsize"), expected);
        EXPECT_EQ(textsOf(withObjName("grainsize")), c.texts);
        EXPECT_TRUE(ui->messages.empty());
    }
}

TEST_F(GrainSizeTest, CommasSplitTheTextIntoLinesByKind)
{
    struct Piece {
        const char* text;
        int x, y;   // canvas units
    };
    struct Case {
        int kind;
        const char* text;
        int hAlign;
        double angle;
        std::vector<Piece> pieces;
    };
    // Interval 0..10 in a column 0.6 in wide: middle at x 630, y 1860.
    const Case cases[] = {
        {10, "Coarse, sandy", 1, 0, {{"Coarse", 630, 1830}, {"sandy", 630, 1890}}},
        {9, "Grey, sandy", 1, 0, {{"Grey", 630, 1830}, {"sandy", 630, 1890}}},
        {11, "Coarse, sandy", 0, 0, {{"Coarse", 480, 1830}, {" sandy", 480, 1890}}},
        {12, "Coarse, sandy", 1, 90, {{"Coarse", 570, 1860}, {"sandy", 690, 1860}}},
        {12, "Coarse", 1, 90, {{"Coarse", 630, 1860}}},
        {9, "a,b,  c,d", 1, 0, {{"a", 630, 1770}, {"b", 630, 1830}, {"c", 630, 1890}, {"d", 630, 1950}}},
        {12, "a,b,c", 1, 90, {{"a", 570, 1860}, {"b", 690, 1860}, {"c", 810, 1860}}},   // the third on the border
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.text);
        resetBoringTables();
        resetCanvases();
        NewDrawing();
        start();
        auto& row = bor().GrainSizeTable[1];
        row[GrainSizeField::Start] = "0";
        row[GrainSizeField::End] = "10";
        row[c.kind] = c.text;
        bor().GrainSizeCount = 1;
        part(1, "GRAIN SIZE", ".6", "H");
        drawgrainsizetext(0.6f, 0, c.kind);
        const auto texts = grainTexts();
        ASSERT_EQ(texts.size(), c.pieces.size());
        for (size_t k = 0; k < texts.size(); ++k) {
            EXPECT_EQ(texts[k].text, c.pieces[k].text);
            EXPECT_EQ(texts[k].bounds.x1, c.pieces[k].x) << k;
            EXPECT_EQ(texts[k].bounds.y1, c.pieces[k].y) << k;
            EXPECT_EQ(texts[k].hAlign, c.hAlign);
            EXPECT_EQ(texts[k].angle, c.angle);
            EXPECT_EQ(texts[k].attribute("groupname"), "grainsize");
        }
    }
}

// A line wider than a narrow column is made smaller, then broken (a word wider than the
// column with a hyphen): every line stays inside the column, the block centred on the
// interval, and the words read whole.
TEST_F(GrainSizeTest, LinesWiderThanTheColumnAreBrokenInsideIt)
{
    ensureGuiApplication();
    auto& row = bor().GrainSizeTable[1];
    row[GrainSizeField::Start] = "0";
    row[GrainSizeField::End] = "10";
    row[GrainSizeField::Facies] = "Braided channel, Overbank-floodplain deposits";
    bor().GrainSizeCount = 1;
    part(1, "GRAIN SIZE", ".5", "H");
    drawgrainsizetext(0.5f, 0, GrainSizeField::Facies);
    const auto texts = grainTexts();
    ASSERT_GT(texts.size(), 2u);
    std::string joined;
    for (const auto& t : texts) {
        const QRectF box = canvas::textExtent(t);
        EXPECT_GE(box.left(), X0) << t.text;
        EXPECT_LE(box.right(), X0 + 300) << t.text;
        EXPECT_GE(-t.textHeight, 6.0 / 72 * 600 - 1) << t.text;
        joined += t.text + (t.text.back() == '-' ? "" : " ");
    }
    EXPECT_EQ(joined, "Braided channel Overbank-floodplain deposits ");
    // The block about the interval's middle (depth 5).
    EXPECT_NEAR((texts.front().textAnchor().y + texts.back().textAnchor().y) / 2.0, yOf(5), 2);
}

TEST_F(GrainSizeTest, TextColumnHeadingOriginAndRedraw)
{
    sandySequence();
    page(0, 40);
    part(1, "GRAIN SIZE DEP. ENV.", ".5", "DEP. ENV.", "unused");
    part(2, "GRAIN SIZE POROSITY", ".5", "POROSITY");
    LogPageState& lp = logpage();
    drawgrainsizetext(0.5f, 0, 12);
    // Heading upward from just above the heading line; lines without names.
    const canvas::Object* heading = textObject("DEP. ENV.");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->bounds.x1, 600);
    EXPECT_EQ(heading->bounds.y1, 1470);
    EXPECT_EQ(heading->angle, 90);
    EXPECT_EQ(heading->hAlign, 0);
    EXPECT_EQ(heading->attribute("groupname"), "columns");
    EXPECT_EQ(heading->attribute("objname"), "");
    EXPECT_EQ(textObject("unused"), nullptr);
    int unnamed = 0;
    for (const auto& o : ofType(ObjectType::Line))
        if (o.attribute("objname").empty() && o.attribute("groupname").empty())
            ++unnamed;
    EXPECT_EQ(unnamed, 2);
    // The saved origin is the data-area top; the pen ends on the column's top right.
    EXPECT_EQ(lp.ColumnOriginX[1], 450);
    EXPECT_EQ(lp.ColumnOriginY[1], DataTop);
    EXPECT_FLOAT_EQ(plotstate().CurX, 750);
    EXPECT_FLOAT_EQ(plotstate().CurY, 1500);
    EXPECT_EQ(plotstate().CurrentTextAngle, 0);
    EXPECT_FLOAT_EQ(plotstate().VScaleDivisor, 1);
    EXPECT_EQ(plotstate().DrawGroupName, "");
    EXPECT_EQ(plotstate().DrawObjName, "");

    lp.ColumnIndex = 2;
    drawgrainsizetext(0.5f, 0, 11);
    const auto built = shapeOf("grainsize");
    const int count = mainCanvas().count();
    // Each column redraws itself alone; the other keeps its objects.
    drawgrainsizetext(0.5f, 2, 11);
    drawgrainsizetext(0.5f, 1, 12);
    EXPECT_EQ(shapeOf("grainsize"), built);
    EXPECT_EQ(mainCanvas().count(), count);
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(GrainSizeTest, TextColumnErrorsAreReported)
{
    for (int partNo : {34, -1}) {
        ui->messages.clear();
        drawgrainsizetext(0.5f, partNo, 10);
        ASSERT_EQ(ui->messages.size(), 1u);
        EXPECT_EQ(ui->messages[0], "Error 9 in draw grain size text.  Please contact Varnel");
    }
    ui->messages.clear();
    bor().GrainSizeCount = 101;
    drawgrainsizetext(0.5f, 0, 10);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "Error 9 in draw grain size text.  Please contact Varnel");
    EXPECT_EQ(plotstate().DrawObjName, "");
}

} // namespace
} // namespace corvalis::test
