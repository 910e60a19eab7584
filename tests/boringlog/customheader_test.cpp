// The user-designed header: placement on first and later pages, pictures and boxes,
// lines, fixed and data texts, the settings it leaves behind and its errors.
#include "boringlog/CustomHeader.h"
#include "drawing/LineCommands.h"
#include "drawing/PageStamp.h"
#include "drawing/TextCommands.h"
#include "tests/boringlog/logpage_fixture.h"

#include <QImage>

namespace corvalis::test {
namespace {

using canvas::ObjectType;

// Builds header tables into bor() and checks what drawcustomheader() leaves on the canvas. Each
// helper increments its table's count before writing the row, so rows are numbered from 1 in call
// order.
class CustomHeaderTest : public LogPageTest {
protected:
    void SetUp() override
    {
        LogPageTest::SetUp();
        // Arial is the font the header must restore on return, which several tests check.
        settings().DefaultFont = "Arial";
        logpage().PageSizeCode = "P";
        layout(1, 1.5f, 1.5f);
        NewDrawing();
    }
    // Page number, the first page's header height and this page's header height.
    static void layout(int page, float firstHeader, float header)
    {
        docstate().CurrentPage = page;
        // The first page's height is stored as text in the tables, while this page's header and
        // body go to the page state. The frame is 9.6 in high, so a 1.5 in header leaves an 8.1 in
        // body.
        bor().HeaderHeights[1] = Str(firstHeader);
        logpage().HeaderHeight = header;
        logpage().BodyHeight = 9.6f - header;
    }
    static void constText(const std::string& text, float x, float y, const std::string& align = "",
                          const std::string& size = "", const std::string& colour = "", const std::string& font = "")
    {
        BoringTables& b = bor();
        // Fields in order: an empty first field, then text, alignment, x, y, size, colour and
        // font. A blank field leaves the setting of the text before it.
        b.HeaderConstText[++b.HeaderConstTextCount] = {"", text, align, Str(x), Str(y), size, colour, font};
    }
    static void varText(const std::string& reference, float x, float y)
    {
        BoringTables& b = bor();
        b.HeaderVarText[++b.HeaderVarTextCount] = {"", reference, "", Str(x), Str(y), "", "", ""};
    }
    static void line(float x1, float y1, float x2, float y2, const std::string& width = "")
    {
        BoringTables& b = bor();
        // The last field is the width; blank or 0 keeps the width of the line before.
        b.HeaderLines[++b.HeaderLineCount] = {"", Str(x1), Str(y1), Str(x2), Str(y2), width};
    }
    static void picture(float x1, float y1, float x2, float y2, const std::string& file)
    {
        BoringTables& b = bor();
        // Names such as rect1 or Rect draw a white box instead of loading a picture file.
        b.HeaderBitmaps[++b.HeaderBitmapCount] = {"", Str(x1), Str(y1), Str(x2), Str(y2), file};
    }
    // Canvas units of a header position (inches from the frame's top-left corner, Y down)
    // on a letter page with no margin offsets.
    static int cx(double x) { return ux(0.7 + x); }
    // The frame's top edge lies 10.3 in above the bottom of the letter paper (11 - 0.7), so header
    // y = 1.5 maps to uy(8.8).
    static int cy(double y) { return uy(10.3 - y); }

    static std::vector<const canvas::Object*> lines() { return ofType(ObjectType::Line); }
};

TEST_F(CustomHeaderTest, LaterPagesHideOrMoveWhatTheShorterHeaderLacks)
{
    // First page's header 2.5, later pages 1.5, body 8.1: texts by their Y (-1 hidden).
    struct TextCase {
        float y;
        float page1;
        float page2;
    };
    // A text exactly at the later header line (1.5) is hidden too, and 9.6 still moves, to 8.6.
    const TextCase texts[] = {{0.5f, 0.5f, 0.5f}, {1.5f, 1.5f, -1},   {2.0f, 2.0f, -1},
                              {2.5f, 2.5f, -1},   {3.0f, 3.0f, 2.0f}, {9.6f, 9.6f, 8.6f},
                              {9.7f, 9.7f, 9.7f}};
    for (const TextCase& t : texts)
        constText("T" + Str(t.y), 1, t.y);
    // Lines by their two Y values.
    struct LineCase {
        float y1, y2;
        float page2y1;  // -1 hidden
    };
    // A line is hidden when either end falls inside the band, as with 2.0 to 3.0 and 1.0 to 1.6. A
    // line from 0.2 to 1.5 ends on the header line and is kept. The line from 3.0 to 9.8 has its
    // top moved to 2.0.
    const LineCase lineCases[] = {{2.0f, 3.0f, -1}, {2.6f, 2.6f, 1.6f}, {0.2f, 1.5f, 0.2f},
                                  {1.0f, 1.6f, -1}, {3.0f, 9.8f, 2.0f}, {9.7f, 9.9f, 9.7f}};
    for (const LineCase& l : lineCases)
        line(0, l.y1, 7, l.y2);
    picture(5, 1.0f, 6, 1.5f, "RECT");  // lower corner exactly at HH: drawn

    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        layout(page, 2.5f, page == 1 ? 2.5f : 1.5f);
        NewDrawing();
        drawcustomheader();
        EXPECT_TRUE(ui->messages.empty());
        for (const TextCase& t : texts) {
            const canvas::Object* o = textObject("T" + Str(t.y));
            const float expected = page == 1 ? t.page1 : t.page2;
            if (expected < 0) {
                EXPECT_EQ(o, nullptr) << t.y;
                continue;
            }
            ASSERT_NE(o, nullptr) << t.y;
            EXPECT_NEAR(o->bounds.y1, cy(expected), 1) << t.y;
            EXPECT_NEAR(o->bounds.x1, cx(1), 1);
        }
        // Only each line's first y is compared, in the order the rows were added.
        std::vector<int> drawn;
        for (const auto* o : lines())
            drawn.push_back(o->bounds.y1);
        std::vector<int> expected;
        for (const LineCase& l : lineCases) {
            const float y = page == 1 ? l.y1 : l.page2y1;
            if (y >= 0)
                expected.push_back(cy(y));
        }
        ASSERT_EQ(drawn.size(), expected.size());
        for (size_t i = 0; i < drawn.size(); ++i)
            EXPECT_NEAR(drawn[i], expected[i], 1) << i;
        // The picture lies above the later header line, so its box is at the same place on both
        // pages.
        const auto boxes = ofType(ObjectType::Polygon);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NEAR(boxes[0]->bounds.y1, cy(1.0), 1);
    }
}

// Even with equal heights, a text exactly at the header line (1.5) is dropped. A line at that y is
// still drawn, and the text below keeps its place.
TEST_F(CustomHeaderTest, EqualHeadersMoveNothingButStillHideTextsAtTheHeaderLine)
{
    constText("at HH", 1, 1.5f);
    constText("below", 1, 3);
    line(0, 1.5f, 7, 1.5f);
    layout(3, 1.5f, 1.5f);
    drawcustomheader();
    EXPECT_EQ(textObject("at HH"), nullptr);
    ASSERT_NE(textObject("below"), nullptr);
    EXPECT_NEAR(textObject("below")->bounds.y1, cy(3), 1);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_NEAR(lines()[0]->bounds.y1, cy(1.5), 1);
}

// Rows named rect1 and Rect become white filled boxes of 1 by 0.5 in (600 by 300 units). The
// missing file costs one message and no object.
TEST_F(CustomHeaderTest, BoxesAreWhiteAndPicturesGoBehindEverything)
{
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(QString::fromStdString(folder + "logo.bmp"), "BMP"));
    line(0, 0.1f, 7, 0.1f);
    picture(0.1f, 0.2f, 1.1f, 0.7f, "rect1");
    picture(2, 0.2f, 3, 0.7f, "logo.bmp");
    picture(4, 0.2f, 5, 0.7f, "Rect");
    picture(6, 0.2f, 7, 0.7f, "missing.bmp");
    drawcustomheader();

    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "BMP File Not Found: missing.bmp");
    const auto boxes = ofType(ObjectType::Polygon);
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto* b : boxes) {
        EXPECT_EQ(b->fillStyle, canvas::FillFilled);
        EXPECT_EQ(b->fillColor, canvas::White);
        EXPECT_EQ(b->attribute("groupname"), "customheaderlines");
        EXPECT_EQ(b->attribute("objname"), "customheader");
        EXPECT_NEAR(b->bounds.width(), 600, 1);
        EXPECT_NEAR(b->bounds.height(), 300, 1);
    }
    EXPECT_NEAR(boxes[0]->bounds.x1, cx(0.1), 1);
    EXPECT_NEAR(boxes[0]->bounds.y1, cy(0.2), 1);

    // Pictures come before lines; the picture lies behind all, and the missing one
    // sent nothing else back.
    const auto& objs = all();
    // The logo comes first, then the two boxes in row order, and the line last even though it was
    // added first.
    ASSERT_EQ(objs.size(), 4u);
    EXPECT_EQ(objs[0].type, ObjectType::Picture);
    EXPECT_EQ(objs[0].bounds, (canvas::Rect{cx(2), cy(0.2), cx(3), cy(0.7)}));
    EXPECT_EQ(objs[0].attribute("objname"), "customheader");
    EXPECT_EQ(objs[1].bounds.x1, boxes[0]->bounds.x1);
    EXPECT_EQ(objs[2].bounds.x1, boxes[1]->bounds.x1);
    EXPECT_EQ(objs[3].type, ObjectType::Line);
}

// A reference tab,column,row reads HeaderData[tab-1][column][row]: 1,2,3 reads [0][2][3], and
// 5,5,10 reads the last cell. Two parts, an unknown word or an empty reference draw nothing and
// say nothing. The word page prints GenLabels 4 and 5 around the numbers in PageNumberText "2,5".
TEST_F(CustomHeaderTest, DataTextsShowHeaderDataOrThePageText)
{
    BoringTables& b = bor();
    b.HeaderData[0][2][3] = "Riverside";
    b.HeaderData[4][5][10] = "last cell";
    b.GenLabels[4] = "Page";
    b.GenLabels[5] = "of";
    logpage().PageNumberText = "2,5";
    varText("1,2,3", 1, 0.2f);
    varText("1,2", 1, 0.3f);
    varText("TITLE", 1, 0.4f);
    varText("page", 1, 0.5f);
    varText("5,5,10", 1, 0.6f);
    varText("", 1, 0.7f);
    drawcustomheader();
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_EQ(texts(ofType(ObjectType::Text)), (std::vector<std::string>{"Riverside", "Page 2 of 5", "last cell"}));
    // Data texts are grouped by tab index (customheadertext0 for tab 1), while the page text joins
    // the lines group.
    EXPECT_EQ(textObject("Riverside")->attribute("groupname"), "customheadertext0");
    EXPECT_EQ(textObject("last cell")->attribute("groupname"), "customheadertext4");
    EXPECT_EQ(textObject("Page 2 of 5")->attribute("groupname"), "customheaderlines");
    for (const auto& o : all())
        EXPECT_EQ(o.attribute("objname"), "customheader");
}

// A typo in a reference costs that one text: it is named, and every item after it is
// drawn, with no "Please contact" box.
TEST_F(CustomHeaderTest, ReferenceThatNamesNoValueIsLeftOutNamedAndTheRestDrawn)
{
    // Each bad reference has a tab outside 1 to 5, a column outside 0 to 5 or a row outside 0 to
    // 10. The valid rows on either side must still draw.
    for (const char* bad : {"0,1,1", "6,0,0", "1,6,0", "1,0,11", "1,-1,0", "7,1,1", "99999,1,1"}) {
        SCOPED_TRACE(bad);
        NewDrawing();
        ui->messages.clear();
        bor().HeaderVarTextCount = 0;
        bor().HeaderConstTextCount = 0;
        constText("red", 1, 0.2f, "", "", "255 0 0", "Courier New");
        varText("1,0,0", 1, 0.3f);
        varText(bad, 1, 0.4f);
        varText("1,0,1", 1, 0.5f);
        bor().HeaderData[0][0][0] = "first";
        bor().HeaderData[0][0][1] = "after";
        drawcustomheader();
        EXPECT_TRUE(ui->messages.empty());
        EXPECT_NE(textObject("first"), nullptr);
        EXPECT_NE(textObject("after"), nullptr);
        // The bad row is recorded in the page's not-printed text rather than as a message,
        // counting data text rows from 1.
        EXPECT_EQ(logpage().TextNotPrinted[static_cast<size_t>(PageText::CustomHeader)],
                  "The custom header's variable text row 2 (\"" + std::string(bad) +
                      "\") names no value of the header data (tab 1 to 5, column 1 to 5, row 1 to 10): not printed.");
        // The red Courier New text must not leak: black Arial and empty group and object names
        // come back on this path too.
        EXPECT_EQ(mainCanvas().defaults().textColor, 0);
        EXPECT_EQ(mainCanvas().defaults().fontName, "Arial");
        EXPECT_TRUE(plotstate().DrawGroupName.empty());
        EXPECT_TRUE(plotstate().DrawObjName.empty());
    }
}

// Alignment, size, colour and font carry from one text to the next until a row sets them. "right"
// gives hAlign 2 and "centre" gives 1.
TEST_F(CustomHeaderTest, TextSettingsCarryOverAndAreResetAfterTheHeader)
{
    constText("first", 1, 0.2f, "right", "14", "255 0 0", "Courier New");
    constText("second", 1, 0.4f);
    constText("   ", 1, 0.5f, "C", "30", "0 0 255");  // blank text: skipped, sets nothing
    constText("third", 1, 0.6f, "centre", "", "", "");
    constText("fourth", 1, 0.8f, "x", "8", "0 128 0");
    drawcustomheader();
    const canvas::Object* first = textObject("first");
    const canvas::Object* second = textObject("second");
    const canvas::Object* third = textObject("third");
    const canvas::Object* fourth = textObject("fourth");
    ASSERT_TRUE(first && second && third && fourth);
    EXPECT_EQ(ofType(ObjectType::Text).size(), 4u);
    EXPECT_EQ(first->textColor, 255);
    EXPECT_EQ(second->textColor, 255);
    EXPECT_EQ(third->textColor, 255);
    // Red plus green * 256: 0 128 0 gives 32768, and 255 0 0 gives 255.
    EXPECT_EQ(fourth->textColor, 128 * 256);
    EXPECT_EQ(first->fontName, "Courier New");
    EXPECT_EQ(fourth->fontName, "Courier New");
    EXPECT_EQ(first->hAlign, 2);
    EXPECT_EQ(second->hAlign, 2);
    EXPECT_EQ(third->hAlign, 1);
    EXPECT_EQ(fourth->hAlign, 1);  // an unknown letter leaves the alignment
    EXPECT_DOUBLE_EQ(first->textHeight, second->textHeight);
    // Text height is stored negative at 600 units per inch, so 14 pt gives -14/72*600, about
    // -116.7.
    EXPECT_NEAR(-first->textHeight, 14 / 72.0 * 600, 0.01);
    EXPECT_NEAR(-fourth->textHeight, 8 / 72.0 * 600, 0.01);

    EXPECT_EQ(mainCanvas().defaults().textColor, 0);
    EXPECT_EQ(mainCanvas().defaults().fontName, "Arial");
    A("after");
    EXPECT_EQ(textObject("after")->textColor, 0);
    EXPECT_EQ(textObject("after")->attribute("objname"), "");
}

// Widths are multiplied by 4: 3 gives 12 and 5 gives 20. A width of 0 keeps the width in force.
// The hidden line still sets 5, so the blank last row draws at 20. Afterwards the width is back to
// 4.
TEST_F(CustomHeaderTest, LineWidthsApplyAlsoFromHiddenLines)
{
    line(0, 0.2f, 7, 0.2f, "3");
    line(0, 0.3f, 7, 0.3f, "0");
    line(0, 2.0f, 7, 3.0f, "5");  // hidden on page 2, width still taken
    line(0, 0.4f, 7, 0.4f, "");
    layout(2, 2.5f, 1.5f);
    drawcustomheader();
    const auto drawn = lines();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0]->lineWidth, 12);
    EXPECT_EQ(drawn[1]->lineWidth, 12);
    EXPECT_EQ(drawn[2]->lineWidth, 20);
    EXPECT_EQ(plotstate().CurrentLineWidth, 4);
}

// Empty tables still reset line width, text colour, font and draw group name, undoing the state
// set just before.
TEST_F(CustomHeaderTest, NoRowsDrawNothingButStillReset)
{
    LW(5);
    mainCanvas().defaults().textColor = 255;
    AF("Courier New");
    plotstate().DrawGroupName = "columns";
    drawcustomheader();
    EXPECT_EQ(mainCanvas().count(), 0);
    EXPECT_EQ(plotstate().CurrentLineWidth, 4);
    EXPECT_EQ(mainCanvas().defaults().textColor, 0);
    EXPECT_EQ(mainCanvas().defaults().fontName, "Arial");
    EXPECT_TRUE(plotstate().DrawGroupName.empty());
}

// State left by earlier calls must not change header positions. x = 2 lands 2.7 in from the
// paper's left edge, and a 2 in line spans 1200 units.
TEST_F(CustomHeaderTest, PositionsAreInchesWhateverDivisorTheLastColumnLeft)
{
    constText("label", 2, 1);
    line(1, 0.5f, 3, 0.5f);
    const struct {
        const char* code;
        float paperW, paperH;
        double originY;  // paper inches of the frame's top edge
    } cases[] = {{"P", 8.5f, 11, 10.3}, {"L", 11, 8.5f, 7.8}, {"T", 11, 17, 10.3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        logpage().PageSizeCode = c.code;
        plotstate().PageWidth = c.paperW;
        plotstate().PageHeight = c.paperH;
        NewDrawing();
        SV(12.5f);  // a depth column's divisor
        SH(2);
        drawcustomheader();
        const canvas::Object* t = textObject("label");
        ASSERT_NE(t, nullptr);
        EXPECT_NEAR(t->bounds.x1, ux(0.7 + 2), 1);
        EXPECT_NEAR(t->bounds.y1, uy(c.originY - 1, c.paperH), 1);
        ASSERT_EQ(lines().size(), 1u);
        EXPECT_NEAR(lines()[0]->bounds.width(), 1200, 1);
    }
}

// A count above the table's capacity stops the header with one numbered error message.
TEST_F(CustomHeaderTest, TableCountAboveItsCapacityIsReported)
{
    bor().HeaderLineCount = BoringTables::HeaderLineCapacity + 1;
    drawcustomheader();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "Error 9 in drawcustomheader.  Please contact Varnel");
}

// Deleting the customheader objects and redrawing keeps the object count and the unrelated text,
// and shows only the edited text.
TEST_F(CustomHeaderTest, RedrawInPlaceReplacesOnlyTheHeader)
{
    A("not mine");
    constText("header", 1, 0.2f);
    line(0, 0.3f, 7, 0.3f);
    drawcustomheader();
    const int before = mainCanvas().count();
    bor().HeaderConstText[1][HeaderTextField::Text] = "changed";
    deleteobjname("customheader");
    drawcustomheader();
    EXPECT_EQ(mainCanvas().count(), before);
    EXPECT_NE(textObject("not mine"), nullptr);
    EXPECT_NE(textObject("changed"), nullptr);
    EXPECT_EQ(textObject("header"), nullptr);
}

} // namespace
} // namespace corvalis::test
