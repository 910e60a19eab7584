// The description column: contact lines, text placement, skips, legend and long logs.
#include "columns_fixture.h"
#include "platform/canvas/Renderer.h"

#include "boringlog/TextFit.h"

#include <map>
#include <set>
#include <sstream>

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
    // "word 1", "word 2", ... "word n": description lines told apart by number.
    static std::vector<std::string> numbered(const std::string& word, int n)
    {
        std::vector<std::string> lines;
        for (int k = 1; k <= n; ++k)
            lines.push_back(word + " " + std::to_string(k));
        return lines;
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
    desc(1, numbered("line", 10));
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
    // Raised above its layer's top, the text begins with its depth range.
    EXPECT_NEAR(textY("12-30: raised"), yOf(10.8f), 1);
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

// A legend entry too wide for its half of a narrow column even at the legible size
// takes two lines about its row, each inside that half, instead of losing its end.
TEST_F(DescriptionTest, ALongLegendEntryTakesTwoLines)
{
    ensureGuiApplication();
    layer(1, "0");
    layer(2, "10");
    auto& b = bor();
    b.SampleBoxLegend = {"", "Sample Type", "Split Spoon", "Shelby Tube", "Mod. California", "No Recovery",
                         "", "", "", "", "1"};
    b.WaterLevelLegend = {"", "Water Level", "At Time of Drilling", "After 24 Hours", "", "1"};
    drawdes(1, 0);   // a 2-in column: the sample legend has its left inch
    const canvas::Object* mod = textObject("Mod.");
    const canvas::Object* california = textObject("California");
    ASSERT_NE(mod, nullptr);
    ASSERT_NE(california, nullptr);
    EXPECT_EQ(textObject("Mod. California"), nullptr);
    EXPECT_LT(mod->textAnchor().y, california->textAnchor().y);
    for (const canvas::Object* o : {mod, california})
        EXPECT_LE(canvas::textExtent(*o).right(), X0 + 600 + 1) << o->text;
    EXPECT_TRUE(ui->messages.empty());
}

// The water-level legend says from where the depths are measured once the casing's
// top, wherever among the inner rows it was typed, is not at the ground and a water
// depth is typed.
TEST_F(DescriptionTest, TheWaterLegendSaysFromWhereDepthsAreMeasured)
{
    ensureGuiApplication();
    layer(1, "0");
    layer(2, "10");
    auto& b = bor();
    b.ScaleSettings[6] = "Depth In Feet";
    b.WaterLevelLegend = {"", "Water Level", "At Time of Drilling", "After 24 Hours", "", "1"};
    b.WellInfo[12] = "14.2";
    auto legendWords = [] {
        std::string words;
        for (const auto& o : all())
            if (o.type == ObjectType::Text && o.attribute("groupname") == "columnlegend")
                words += (words.empty() ? "" : " ") + o.text;
        return words;
    };
    struct Case {
        const char* name;
        std::vector<std::array<std::string, 7>> rows;
        const char* note;   // "" for none
    };
    const Case cases[] = {
        {"at the ground", {{"", "0", "15", "PVC casing"}, {"", "15", "25", "screen"}}, ""},
        {"casing first", {{"", "-2.5", "15", "PVC casing"}, {"", "15", "25", "screen"}},
         "Depths below top of casing, 2.5 ft above ground"},
        {"screen first", {{"", "15", "25", "screen"}, {"", "-2.5", "15", "PVC casing"}},
         "Depths below top of casing, 2.5 ft above ground"},
        {"flush mount", {{"", "15", "25", "screen"}, {"", "0.5", "15", "PVC casing"}},
         "Depths below top of casing, 0.5 ft below ground"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetCanvases();
        NewDrawing();
        b.WellInnerLayerCount = static_cast<int16_t>(c.rows.size());
        for (size_t i = 0; i < c.rows.size(); ++i)
            b.WellInnerLayers[i + 1] = c.rows[i];
        ColumnTest::start();
        drawdes(1.5f, 0);
        const std::string words = legendWords();
        if (std::string(c.note).empty())
            EXPECT_EQ(words.find("casing"), std::string::npos) << words;
        else
            EXPECT_NE(words.find(c.note), std::string::npos) << words;
        for (const auto& o : all())
            if (o.type == ObjectType::Text && o.attribute("groupname") == "columnlegend")
                EXPECT_LE(canvas::textExtent(o).right(), X0 + 3 * 600 + 0.5) << o.text;
    }
}

// A page whose scale reaches past the boring's bottom (a log converted to meters, an
// end depth set deeper): the bottom row's note stands below the bottom, and the
// column's sides reach down to it, so it stays inside its column.
TEST_F(DescriptionTest, TextBelowTheBoringStaysBetweenTheColumnsSides)
{
    page(0, 13, 12.19f);
    layer(1, "0");
    layer(2, "12.19");
    desc(1, {"SAND"});
    desc(2, {"Bottom of boring at 40.0 ft."});
    drawdes(1, 0);
    const canvas::Object* note = textObject("Bottom of boring at 40.0 ft.");
    ASSERT_NE(note, nullptr);
    const int noteBottom = note->textAnchor().y + static_cast<int>(std::abs(note->textHeight) / 2);
    EXPECT_GT(noteBottom, yOf(12.19f));
    // Both sides, each drawn down to the note.
    for (const int x : {X0, X0 + 1200}) {
        int reach = 0;
        for (const auto& o : ofType(ObjectType::Line, "USCS-graphic")) {
            const canvas::Rect r = o.bounds.normalized();
            if (r.x1 == x && r.x2 == x && r.y1 <= std::max(reach, DataTop) + 1)
                reach = std::max(reach, r.y2);
        }
        EXPECT_GE(reach, noteBottom) << x;
    }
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
// the page body. The layers whose contact lines would run too close below those of the
// layers above get no contact line of their own: their descriptions begin with their
// depth ranges, and nothing is left out.
TEST_F(DescriptionTest, RealLogOverSeveralPagesKeepsLinesAndContactsOnTheirPages)
{
    deepHole();

    const int pages = 5;   // the text runs on some 15 ft below the last layer top
    std::map<int, std::vector<std::string>> lines;   // by layer, as printed
    std::set<std::string> contactRows;
    for (int p = 1; p <= pages; ++p) {
        deepHolePage(p, pages);
        drawdes(2, 0);   // a 4-in column holds the 45-character lines
        ASSERT_TRUE(ui->messages.empty()) << ui->messages[0];

        const int bodyTop = DataTop;
        const int bodyBottom = DataTop + 4000;
        for (const auto& o : ofType(ObjectType::Text, "USCS-graphic")) {
            lines[std::atoi(o.attribute("groupname").c_str() + 12)].push_back(o.text);
            EXPECT_GE(o.textAnchor().y, bodyTop) << o.text << " on page " << p;
            EXPECT_LE(o.textAnchor().y, bodyBottom) << o.text << " on page " << p;
        }
        for (const auto& o : contactLines()) {
            if (o.bounds.width() < 1100)
                continue;   // the dashes of a short-dash contact are not used here
            contactRows.insert(o.attribute("groupname"));
            EXPECT_GE(o.bounds.y1, bodyTop);
            EXPECT_LE(o.bounds.y1, bodyBottom);
        }
    }
    EXPECT_EQ(logpage().TextNotPrinted[static_cast<size_t>(PageText::Descriptions)], "");
    // A description begins with its own layer's depth range ("1.2-2.5: ...").
    auto rangeOf = [](const std::string& line, int row) {
        const size_t dash = line.find('-', 1), colon = line.find(": ");
        if (dash == std::string::npos || colon == std::string::npos || dash > colon)
            return false;
        const double top = Val(bor().LithLayers[row][LithField::Top]);
        const double bottom = Val(bor().LithLayers[row + 1][LithField::Top]);
        return std::abs(Val(line.substr(0, dash)) - top) < 1e-3 &&
               std::abs(Val(line.substr(dash + 1, colon - dash - 1)) - bottom) < 1e-3;
    };
    int ranged = 0;
    for (int i = 1; i <= 24; ++i) {
        SCOPED_TRACE("layer " + std::to_string(i));
        const std::vector<std::string>& printed = lines[i];
        if (i == 9) {
            EXPECT_TRUE(printed.empty());
            continue;
        }
        // Every line once, in order.
        ASSERT_FALSE(printed.empty());
        std::string all;
        for (const std::string& line : printed)
            all += line + " ";
        size_t at = 0;
        for (int k = 1; k <= 6; ++k) {
            const size_t found = all.find("#" + std::to_string(i) + "." + std::to_string(k) + " ", at);
            if (k <= 5)
                ASSERT_NE(found, std::string::npos) << all;
            if (found != std::string::npos)
                at = found;
        }
        // Its own contact line, or its depth range where it has none (or where its
        // first line stands below its thin layer's band).
        const bool line = contactRows.count("USCS-graphic" + std::to_string(i)) == 1;
        EXPECT_TRUE(line || rangeOf(printed.front(), i)) << printed.front();
        ranged += rangeOf(printed.front(), i) ? 1 : 0;
    }
    // Those whose connectors would have crowded the gutter, and the layers their text
    // then pushed down.
    EXPECT_GE(ranged, 6);
}

} // namespace
} // namespace corvalis::test

namespace corvalis::test {
namespace {

// The lines of a column's layers: each segment with the lithology row of its group.
struct RowSegment {
    canvas::Point a, b;
    int row = 0;
};

std::vector<RowSegment> rowSegments()
{
    std::vector<RowSegment> out;
    for (const auto& o : DrawnObjects::all()) {
        const std::string g = o.attribute("groupname");
        if (o.type != ObjectType::Line || o.attribute("objname") != "USCS-graphic" || g.size() <= 12)
            continue;
        const auto p = o.placedPoints();
        out.push_back({p[0], p[1], std::atoi(g.c_str() + 12)});
    }
    return out;
}

double pointToSegment(canvas::Point p, const RowSegment& s)
{
    const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y, len = dx * dx + dy * dy;
    const double t = len > 0 ? std::clamp(((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / len, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (s.a.x + t * dx), p.y - (s.a.y + t * dy));
}

// Lines of different layers closer than 1 pt (canvas units: 600 / 72).
int closePairs()
{
    const std::vector<RowSegment> segs = rowSegments();
    int n = 0;
    for (size_t i = 0; i < segs.size(); ++i)
        for (size_t j = i + 1; j < segs.size(); ++j)
            if (segs[i].row != segs[j].row &&
                std::min({pointToSegment(segs[i].a, segs[j]), pointToSegment(segs[i].b, segs[j]),
                          pointToSegment(segs[j].a, segs[i]), pointToSegment(segs[j].b, segs[i])}) < 600.0 / 72 - 0.5)
                ++n;
    return n;
}

// Thin layers under a long description: each lowered contact keeps its connectors a
// point clear of the others; a layer whose connectors could not gets none, and its
// description begins with its depth range instead, where the text runs on.
TEST_F(DescriptionTest, LoweredContactsKeepTheirConnectorsApart)
{
    layer(1, "0");
    layer(2, "1");
    layer(3, "1.5");
    layer(4, "2");
    layer(5, "9");
    layer(6, "40");
    desc(1, numbered("first", 8));
    desc(2, {"second"});
    desc(3, {"third"});
    desc(4, {"fourth"});
    desc(5, {"fifth"});
    drawdes(1, 0);

    EXPECT_EQ(closePairs(), 0);
    // The third layer's connectors would start 0.2 pt from the second's.
    const canvas::Object* third = textObject("1.5-2.0: third");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->attribute("groupname"), "USCS-graphic3");
    for (const RowSegment& s : rowSegments())
        EXPECT_NE(s.row, 3);
    EXPECT_EQ(logpage().TextNotPrinted[static_cast<size_t>(PageText::Descriptions)], "");
    // It runs on in order, between the texts of the layers above and below it.
    auto ending = [](const std::string& word) -> const canvas::Object* {
        for (const auto& o : all())
            if (o.type == ObjectType::Text && o.text.size() >= word.size() && o.text.compare(o.text.size() - word.size(), word.size(), word) == 0)
                return &o;
        return nullptr;
    };
    ASSERT_NE(ending("second"), nullptr);
    ASSERT_NE(ending("fourth"), nullptr);
    EXPECT_GT(third->textAnchor().y, ending("second")->textAnchor().y);
    EXPECT_LT(third->textAnchor().y, ending("fourth")->textAnchor().y);
    // The second and fourth stand below their layers' bands, under the first's long
    // text: each begins with its depth range too.
    EXPECT_NE(textObject("1.0-1.5: second"), nullptr);
    EXPECT_NE(textObject("2-9: fourth"), nullptr);
    // The fifth, within its band, stands under a line of its own layer's.
    for (const auto& [row, text] : std::vector<std::pair<int, std::string>>{{5, "fifth"}}) {
        const canvas::Object* o = textObject(text);
        ASSERT_NE(o, nullptr) << text;
        EXPECT_EQ(o->attribute("groupname"), "USCS-graphic" + std::to_string(row));
        bool lineAbove = false;
        for (const RowSegment& s : rowSegments())
            lineAbove = lineAbove || (s.row == row && s.a.y == s.b.y && o->textAnchor().y - s.a.y > 0 &&
                                      o->textAnchor().y - s.a.y <= 49);
        EXPECT_TRUE(lineAbove) << text;
    }
}

// A lowered contact whose text would begin on the next page: that page does not show
// the layer's top, so the description begins there with its depth range, and no line
// at the break (joined only to the page's top) stands for the layer.
TEST_F(DescriptionTest, ADescriptionBegunOnALaterPageBeginsWithItsRange)
{
    layer(1, "0.5");
    layer(2, "5");
    layer(3, "30");
    desc(1, numbered("upper", 7));   // 1.3 to 8.5; the next would go at 9.3
    desc(2, {"lower"});
    logpage().PageSpans = {{0, 10}, {10, 20}, {20, 30}};
    logpage().PageCount = 3;
    for (int p = 1; p <= 2; ++p) {
        SCOPED_TRACE(p);
        pageOfTen(p);
        drawdes(1, 0);
        EXPECT_EQ(lineAt(yOf(10)), 0);
        EXPECT_EQ(textObject("5-30: lower") != nullptr, p == 2);
        EXPECT_EQ(textObject("lower"), nullptr);
        if (p == 2)
            EXPECT_NEAR(textY("5-30: lower"), yOf(10.8f), 1);
        EXPECT_EQ(closePairs(), 0);
    }
}

// Descriptions that run past the last page's bottom: no contact line of a layer whose
// text is not printed is drawn, the boring's bottom stays one line inside the frame,
// below the text, joined to its depth, and the message names each description with
// the words it leaves out.
TEST_F(DescriptionTest, NoContactLinesStackAtTheLastPageBottom)
{
    page(0, 10);
    layer(1, "0");
    for (int i = 2; i <= 5; ++i)
        layer(i, std::to_string(i - 1));
    layer(6, "8");
    desc(1, numbered("long", 20));
    for (int i = 2; i <= 5; ++i)
        desc(i, {"layer " + std::to_string(i)});
    drawdes(1, 0);
    std::vector<int> across;
    for (const RowSegment& s : rowSegments()) {
        EXPECT_TRUE(s.row == 1 || s.row == 6) << "a line of row " << s.row;
        if (s.a.y == s.b.y && std::abs(s.b.x - s.a.x) > 600)
            across.push_back(s.a.y);
    }
    EXPECT_EQ(across, (std::vector<int>{yOf(0), yOf(10) + 30}));
    EXPECT_EQ(closePairs(), 0);
    const std::string said = logpage().TextNotPrinted[static_cast<size_t>(PageText::Descriptions)];
    // The layers below have no paper left at all, and each is named with its words.
    EXPECT_EQ(said.rfind("The last page has no paper left at this scale for the descriptions of the layers at 0 (the "
                         "last 22 of its 40 words), 1 (all 2 words), 2 (all 2 words), 3 (all 2 words) and 4 (all 2 "
                         "words): these words are not printed.",
                         0),
              0u)
        << said;
    // The first begun with its range: its thin layer's band cannot hold its first line.
    int printed = 0;
    for (const auto& o : ofType(ObjectType::Text, "USCS-graphic"))
        printed += o.text.rfind("long ", 0) == 0 || o.text.rfind("0-1: long ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(printed, 9);
}

// A description that runs on to the next page ends the page's part in the cut mark:
// after its last line where the mark fits there, else after the words that fit with
// it, the others beginning the next page's part; every word once, in order. The part
// on the next page begins with the layer's depth range and the mark that it goes on,
// on the line of its first words.
TEST_F(DescriptionTest, ADescriptionGoingOnToTheNextPageEndsInTheCutMark)
{
    // A full line: as many words as fit the 2-in column without the mark.
    std::string full;
    for (int k = 1; columns::textWidth(full + "gravel" + std::to_string(k) + "\x85", 8) <= 2 - 0.06f; ++k)
        full += "gravel" + std::to_string(k) + " ";
    for (const bool fullLine : {false, true}) {
        SCOPED_TRACE(fullLine ? "full line" : "short line");
        layer(1, "0");
        layer(2, "30");
        // Lines at 0.8, 2.0, ... 9.2 on the first page, 10.8 on from the second.
        std::vector<std::string> lines = numbered("sand", 12);
        if (fullLine)
            lines[7] = full;
        desc(1, lines);
        logpage().PageSpans = {{0, 10}, {10, 20}, {20, 30}};
        logpage().PageCount = 3;
        std::vector<std::string> printed;
        for (int p = 1; p <= 2; ++p) {
            pageOfTen(p);
            drawdes(1, 0);
            std::vector<canvas::Object> texts = ofType(ObjectType::Text, "USCS-graphic");
            std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) {
                return a.textAnchor().y < b.textAnchor().y;
            });
            for (size_t k = 0; k < texts.size(); ++k) {
                std::string t = texts[k].text;
                const bool last = k + 1 == texts.size();
                EXPECT_EQ(!t.empty() && t.back() == '\x85', p == 1 && last) << t;
                if (!t.empty() && t.back() == '\x85')
                    t.pop_back();
                printed.push_back(t);
            }
        }
        std::string want, got;
        for (size_t k = 0; k < lines.size(); ++k)
            want += (k == 8 ? "0-30 (cont.): " : "") + lines[k] + " ";
        for (const std::string& l : printed)
            got += l + " ";
        // The lead and the first words on one line.
        bool leadAlone = false;
        for (const std::string& l : printed)
            leadAlone = leadAlone || Trim(l) == "0-30 (cont.):";
        EXPECT_FALSE(leadAlone);
        auto words = [](const std::string& text) {
            std::istringstream in(text);
            std::vector<std::string> out;
            for (std::string w; in >> w;)
                out.push_back(w);
            return out;
        };
        EXPECT_EQ(words(got), words(want));
        EXPECT_EQ(logpage().TextNotPrinted[static_cast<size_t>(PageText::Descriptions)], "");
        resetCanvases();
        NewDrawing();
        start();
    }
}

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
              "The last page has no paper left at this scale for the description of the layer at 9 (the last 4 of "
              "its 5 words): these words are not printed.  With a page break of 9 and an end depth of 30 in Scale "
              "Information every description is printed.");
    page(0, 10.9f);   // 11.0 lies within 0.04 in of this bottom: its line stays inside the frame
    resetCanvases();
    NewDrawing();
    start();
    drawdes(1, 0);
    EXPECT_EQ(textsOf(ofType(ObjectType::Text, "USCS-graphic")), (std::vector<std::string>{"p1", "p2\x85"}));

    logpage().PageCount = 2;
    for (int p = 1; p <= 2; ++p) {
        pageOfTen(p);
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
