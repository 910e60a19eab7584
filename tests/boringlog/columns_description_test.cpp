// The description column: contact lines, text placement, skips, legend and long logs.
#include "columns_fixture.h"

#include <map>
#include <set>

namespace corvalis::test {
namespace {

using canvas::ObjectType;

class DescriptionTest : public ColumnTest {
protected:
    void SetUp() override
    {
        ColumnTest::SetUp();
        part(1, "DESCRIPTIONS", "2", "DESCRIPTION");
    }
    // Lines of the contact lines (objname USCS-graphic, horizontal).
    static std::vector<canvas::Object> contactLines()
    {
        std::vector<canvas::Object> out;
        for (const auto& o : ofType(ObjectType::Line, "USCS-graphic")) {
            const auto p = o.placedPoints();
            if (p[0].y == p[1].y)
                out.push_back(o);
        }
        return out;
    }
    static int lineAt(float y, int style = -1)
    {
        int n = 0;
        for (const auto& o : contactLines())
            if (std::abs(o.placedPoints()[0].y - y) <= 1 && o.bounds.width() > 0 &&
                (style < 0 || o.lineStyle == style))
                ++n;
        return n;
    }
    static int textY(const std::string& text)
    {
        const canvas::Object* o = textObject(text);
        return o ? o->textAnchor().y : -1;
    }
};

TEST_F(DescriptionTest, LineTypesGiveTheirContacts)
{
    layer(1, "0", "", "", "solid");
    layer(2, "10", "", "", "none");
    layer(3, "20", "", "", "dash-long");
    layer(4, "30", "", "", "Dash-Short");
    layer(5, "40");
    for (int i = 1; i <= 4; ++i)
        desc(i, {"L" + std::to_string(i)});
    drawdes(1, 0);

    EXPECT_EQ(lineAt(yOf(0), canvas::LineSolid), 1);
    EXPECT_EQ(lineAt(yOf(10)), 0);                      // "none": no contact ...
    EXPECT_NEAR(textY("L2"), yOf(10) + 48, 1);          // ... but the text starts 0.08 in below
    EXPECT_EQ(lineAt(yOf(20), canvas::LineDash), 1);
    EXPECT_EQ(lineAt(yOf(30)), 10);                     // 2 in of 0.1-in dashes
    EXPECT_EQ(lineAt(yOf(40), canvas::LineSolid), 1);   // the bottom of the boring
    EXPECT_TRUE(ui->messages.empty());
    // The pen ends at the heading zone's bottom-right corner.
    EXPECT_NEAR(plotstate().CurX, X0 + 1200, 0.5);
    EXPECT_NEAR(plotstate().CurY, Y0, 0.5);
    EXPECT_EQ(plotstate().DrawObjName, "");
}

TEST_F(DescriptionTest, TextRunningPastAContactLowersIt)
{
    layer(1, "0");
    layer(2, "5");
    layer(3, "30");
    std::vector<std::string> lines;
    for (int k = 1; k <= 10; ++k)
        lines.push_back("line " + std::to_string(k));
    desc(1, lines);
    desc(2, {"next"});
    drawdes(1, 0);

    // Ten lines 0.12 in apart from 0.8: the text depth ends at 12.4.
    EXPECT_NEAR(textY("line 1"), yOf(0.8f), 1);
    EXPECT_NEAR(textY("line 10"), yOf(11.6f), 1);
    EXPECT_EQ(lineAt(yOf(5)), 0);
    ASSERT_EQ(lineAt(yOf(12.4f)), 1);
    for (const auto& o : contactLines())
        if (std::abs(o.placedPoints()[0].y - yOf(12.4f)) <= 1) {
            EXPECT_EQ(o.bounds.x1, X0 + 30);
            EXPECT_EQ(o.bounds.x2, X0 + 1170);
        }
    EXPECT_NEAR(textY("next"), yOf(13.2f), 1);
    // The slanted connectors run from the contact's own depth at both edges.
    int connectors = 0;
    for (const auto& o : ofType(ObjectType::Line, "USCS-graphic")) {
        const auto p = o.placedPoints();
        if (p[0].y != p[1].y && p[0].x != p[1].x)
            ++connectors;
    }
    EXPECT_EQ(connectors, 2);
}

TEST_F(DescriptionTest, RaiseOptionLiftsTheContact)
{
    layer(1, "0");
    layer(2, "12", "", "", "solid", "U10");
    layer(3, "30");
    desc(1, {"top"});
    desc(2, {"raised"});
    drawdes(1, 0);
    EXPECT_EQ(lineAt(yOf(12)), 0);
    EXPECT_EQ(lineAt(yOf(10)), 1);
    EXPECT_NEAR(textY("raised"), yOf(10.8f), 1);
}

TEST_F(DescriptionTest, SkipsAndRightAlignedLines)
{
    layer(1, "0");
    layer(2, "50");
    desc(1, {"A", "-20", "B", ".R.right", "C", "-0"});
    drawdes(1, 0);

    EXPECT_NEAR(textY("A"), yOf(0.8f), 1);
    EXPECT_NEAR(textY("B"), yOf(20), 1);                 // the skip places the text at 20
    EXPECT_EQ(textObject("-20"), nullptr);
    const canvas::Object* r = textObject("right");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->hAlign, 2);
    EXPECT_NEAR(r->textAnchor().x, X0 + 1170, 1);
    EXPECT_NEAR(r->textAnchor().y, yOf(21.2f - 1.6f), 1); // 0.16 in above the next line
    EXPECT_NEAR(textY("C"), yOf(21.2f), 1);               // as if ".R." were not there
    // A dash and zero is reported and printed as text.
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "There is a problem with the following description line:\r\n\r\n-0\r\n\r\n"
                               "It begins with a dash to indicate a skip, but the value equals zero.  "
                               "Please make the value greater than zero and try again.");
    EXPECT_NE(textObject("-0"), nullptr);

    // A skip that the text passed while already below the page bottom is reported and
    // passed over: nine lines from 0.8 run to 11.2 on the last page, ending at 10.
    resetCanvases();
    NewDrawing();
    start();
    ui->messages.clear();
    page(0, 10);
    desc(1, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "-9", "after"});
    drawdes(1, 0);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "There is a problem with the following description line:\r\n\r\n-9\r\n\r\n"
                               "It is off the page.  The depth preceding it is  11.2.");
    EXPECT_EQ(textObject("after"), nullptr);   // below the page, and no paragraph runs on
}

TEST_F(DescriptionTest, HeadingSitsLowerWithALegend)
{
    layer(1, "0");
    layer(2, "10");
    drawdes(1, 0);
    EXPECT_EQ(textY("DESCRIPTION"), Y0 - 180);

    resetCanvases();
    NewDrawing();
    start();
    bor().SampleBoxLegend[10] = "1";
    bor().SampleBoxLegend[1] = "SAMPLES";
    bor().SampleBoxLegend[2] = "Disturbed";
    bor().TextLegends[1][6] = "1";
    bor().TextLegends[1][1] = "NOTES";
    drawdes(1, 0);
    EXPECT_EQ(textY("DESCRIPTION"), Y0 - 90);
    const canvas::Object* title = textObject("SAMPLES");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->attribute("groupname"), "columnlegend");
    // Box 1 with the fill "1" is a crossed box with an outline.
    EXPECT_EQ(ofType(ObjectType::Rectangle).size(), 1u);
    // The second legend starts in the right half.
    EXPECT_NEAR(textObject("NOTES")->textAnchor().x, X0 + 600 + 60, 1);

    // The legend takes the half width the column is drawn with, not the row's field.
    resetCanvases();
    NewDrawing();
    start();
    drawdes(1.5f, 0);
    EXPECT_NEAR(textObject("NOTES")->textAnchor().x, X0 + 900 + 60, 1);
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(DescriptionTest, LongLogKeepsEveryLine)
{
    // 12 layers of 100 lines: more than 1,001 entries in the line list.
    page(0, 5000);
    for (int i = 1; i <= 12; ++i) {
        layer(i, std::to_string((i - 1) * 200));
        std::vector<std::string> lines;
        for (int k = 1; k <= 100; ++k)
            lines.push_back("layer " + std::to_string(i) + " line " + std::to_string(k));
        desc(i, lines);
    }
    layer(13, "2400");
    drawdes(1, 0);
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_EQ(ofType(ObjectType::Text, "USCS-graphic").size(), 1200u);
    EXPECT_NE(textObject("layer 12 line 100"), nullptr);
}

// The deep hole over five pages: every line and every contact is drawn once, inside
// the page body.
TEST_F(DescriptionTest, RealLogOverSeveralPagesKeepsLinesAndContactsOnTheirPages)
{
    const int expectedLines = deepHole();

    const int pages = 5;   // the text runs on some 15 ft below the last layer top
    std::map<std::string, int> seen;
    std::map<std::string, std::set<int>> layerPages;   // "#i" -> pages showing its lines
    int contacts = 0;
    for (int p = 1; p <= pages; ++p) {
        deepHolePage(p, pages);
        drawdes(2, 0);   // a 4-in column holds the 45-character lines
        ASSERT_TRUE(ui->messages.empty()) << ui->messages[0];

        const int bodyTop = DataTop;
        const int bodyBottom = DataTop + 4000;
        for (const auto& o : ofType(ObjectType::Text, "USCS-graphic")) {
            ++seen[o.text];
            layerPages[o.text.substr(o.text.find('#'), o.text.find('.', o.text.find('#')) - o.text.find('#'))].insert(p);
            EXPECT_GE(o.textAnchor().y, bodyTop) << o.text << " on page " << p;
            EXPECT_LE(o.textAnchor().y, bodyBottom) << o.text << " on page " << p;
        }
        for (const auto& o : contactLines()) {
            if (o.bounds.width() < 1100)
                continue;   // the dashes of a short-dash contact are not used here
            ++contacts;
            EXPECT_GE(o.bounds.y1, bodyTop);
            EXPECT_LE(o.bounds.y1, bodyBottom);
        }
    }
    EXPECT_EQ(static_cast<int>(seen.size()), expectedLines);
    for (const auto& [text, n] : seen)
        EXPECT_EQ(n, 1) << text;
    EXPECT_EQ(contacts, 25);
    // Descriptions do run across page bottoms here: they go on on the next page.
    int split = 0;
    for (const auto& [layerName, onPages] : layerPages)
        split += onPages.size() > 1 ? 1 : 0;
    EXPECT_GE(split, 1);
}

} // namespace
} // namespace corvalis::test

namespace corvalis::test {
namespace {

// A paragraph crossing the page bottom: on the last page it stops where it would
// cross the page frame (0.1 in below the bottom), its last printed line ends in the
// cut mark and what is left out is said; it is carried to the top of the next page
// otherwise.
TEST_F(DescriptionTest, ParagraphAtThePageBottom)
{
    layer(1, "0");
    layer(2, "9");
    layer(3, "30");
    desc(2, {"p1", "p2", "p3", "p4", "p5"});   // at 9.8, 11.0, 12.2, 13.4, 14.6
    page(0, 10);
    drawdes(1, 0);
    EXPECT_EQ(textsOf(ofType(ObjectType::Text, "USCS-graphic")), (std::vector<std::string>{"p1\x85"}));
    EXPECT_EQ(logpage().TextNotPrinted[static_cast<size_t>(PageText::Descriptions)],
              "The descriptions of 1 layer (from 9) do not fit above the bottom of the log at this scale: 4 of "
              "their 5 lines are not printed.  Choose a larger scale or more pages.");
    page(0, 10.9f);   // 11.0 lies within 0.04 in of this bottom: its line stays inside the frame
    resetCanvases();
    NewDrawing();
    start();
    drawdes(1, 0);
    EXPECT_EQ(textsOf(ofType(ObjectType::Text, "USCS-graphic")), (std::vector<std::string>{"p1", "p2\x85"}));

    logpage().PageCount = 2;
    for (int p = 1; p <= 2; ++p) {
        resetCanvases();
        NewDrawing();
        start();
        docstate().CurrentPage = p;
        page(p == 1 ? 0 : 10, p == 1 ? 10 : 20);
        drawdes(1, 0);
        const auto texts = textsOf(ofType(ObjectType::Text, "USCS-graphic"));
        if (p == 1) {
            EXPECT_EQ(texts, (std::vector<std::string>{"p1"}));
        } else {
            EXPECT_EQ(texts, (std::vector<std::string>{"p2", "p3", "p4", "p5"}));
            EXPECT_NEAR(textObject("p2")->textAnchor().y, yOf(11), 1);
        }
    }
}

} // namespace
} // namespace corvalis::test
