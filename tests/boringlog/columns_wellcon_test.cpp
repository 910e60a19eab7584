// Well-construction box, water levels and remarks.
#include "columns_fixture.h"

#include "boringlog/TextFit.h"
#include "boringlog/TextNotPrinted.h"

#include <sstream>

namespace corvalis::test {
namespace {

using canvas::ObjectType;

class WellConTest : public ColumnTest {};

TEST_F(WellConTest, ItemsHeadingsRuleAndNotes)
{
    part(1, "WELL CONSTRUCTION INFO", "2", "WELL", "CONSTRUCTION");
    auto& b = bor();
    b.WellConItems[1] = {"", "Casing", "heading"};
    b.WellConItems[2] = {"", "Diameter", "2 in"};
    b.WellConItems[3] = {"", "Screen", ""};
    b.WellConItems[4] = {"", "", ""};
    b.WellConItemCount = 4;
    b.WellConNotes[1] = std::string("Installed 12 May") + Pilcrow;
    b.WellConNoteCount = 1;
    drawwcon(2, 0);

    const int origin = Y0 + 60;   // data origin, 0.1 in below the data-top line
    const canvas::Object* heading = textObject("Casing");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->textAnchor().y, origin + 30 + 30);
    EXPECT_EQ(textObject("Diameter")->textAnchor().y, origin + 30 + 120);
    EXPECT_EQ(textObject(": 2 in")->textAnchor().x, X0 + 30 + 540);
    EXPECT_NE(textObject(": "), nullptr);   // a prompt without text
    // Blank item: no text, but its 0.1 in; the rule 0.1 in below.
    EXPECT_EQ(horizontalLinesY("wellcon"), (std::vector<int>{origin + 30 + 120 + 180 + 60}));
    EXPECT_EQ(textObject("Installed 12 May")->textAnchor().y, origin + 30 + 120 + 180 + 120);
    EXPECT_EQ(textObject("Installed 12 May")->attribute("objname"), "wellcon");
    EXPECT_NEAR(plotstate().CurX, X0 + 1200, 0.5);
    EXPECT_NEAR(plotstate().CurY, Y0, 0.5);

    // A count above the table is refused with the column's message.
    resetCanvases();
    NewDrawing();
    start();
    b.WellConNoteCount = 61;
    drawwcon(2, 0);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "Error 9 in drawwcon.  Please contact Varnel");
}

TEST_F(WellConTest, WaterLevelsBelowTheStickUp)
{
    part(1, "WATER LEVEL", "-", "WATER");
    auto& b = bor();
    b.WellInnerLayers[1] = {"", "-2.5", "20", "PVC casing", "", "", ""};
    b.WellInnerLayerCount = 1;
    b.WellInfo[12] = "10";
    b.WellInfo[13] = "80";   // below the page
    b.WellInfo[14] = "20";
    drawborwaterlevels(0);
    const auto lines = horizontalLinesY("waterlevels");
    EXPECT_EQ(lines, (std::vector<int>{yOf(7.5f), yOf(17.5f)}));
    // The filled triangle and the diamond.
    EXPECT_EQ(ofType(ObjectType::Polygon, "waterlevels").size(), 2u);
    EXPECT_EQ(ofType(ObjectType::Rectangle).size(), 1u);   // the column box
}

TEST_F(WellConTest, RemarksFollowTheirMarkers)
{
    part(1, "REMARKS", "1.5", "REMARKS");
    auto& b = bor();
    const std::vector<std::string> lines = {"hidden", "-0", "at top", std::string("second") + Pilcrow,
                                            "-70",    "off page", "-60", "at bottom"};
    for (size_t i = 0; i < lines.size(); ++i)
        b.RemarkLines[i + 1] = lines[i];
    b.RemarkLineCount = static_cast<int16_t>(lines.size());
    drawremarks(1.5f, 0);
    EXPECT_EQ(textsOf(withObjName("remarks")), (std::vector<std::string>{"at top", "second", "at bottom"}));
    // A remark at the page's top depth stands just below the box's top line.
    EXPECT_EQ(textObject("at top")->textAnchor().y, yOf(0) + 42);
    EXPECT_EQ(textObject("at top")->textAnchor().x, X0 + 30);
    EXPECT_EQ(textObject("second")->textAnchor().y, yOf(0) + 42 + 72);
    EXPECT_EQ(textObject("at bottom")->textAnchor().y, yOf(60));
}

// A word wider than a narrow remarks memo, which the memo cut between its letters, is
// printed put together and broken again with a hyphen; a short line without a blank at
// its end ("at top") is a line of its own.
TEST_F(WellConTest, AWordTheMemoCutIsPrintedWithAHyphen)
{
    ensureGuiApplication();
    part(1, "REMARKS", "0.5", "REMARKS");
    auto& b = bor();
    const std::vector<std::string> lines = {"-0",       "Groundwat", "er first ", "met." + std::string(1, Pilcrow),
                                            "-20",      "at top",    std::string("second") + Pilcrow};
    for (size_t i = 0; i < lines.size(); ++i)
        b.RemarkLines[i + 1] = lines[i];
    b.RemarkLineCount = static_cast<int16_t>(lines.size());
    drawremarks(0.5f, 0);
    const std::vector<std::string> printed = textsOf(withObjName("remarks"));
    std::string joined;
    int hyphens = 0;
    for (const std::string& t : printed) {
        const bool broken = t.size() > 1 && t.back() == '-';
        hyphens += broken ? 1 : 0;
        joined += broken ? t.substr(0, t.size() - 1) : t;
        EXPECT_LE(columns::textWidth(t, 7), columns::textRoom(0.5f)) << t;
    }
    EXPECT_GE(hyphens, 1) << joined;
    EXPECT_EQ(joined, "Groundwater first met.at topsecond");
    EXPECT_EQ(printed.back(), "second");
    EXPECT_EQ(printed[printed.size() - 2], "at top");
}

// Two 10-unit pages (1 in of paper each); the column drawn for page p.
class PagedRemarksTest : public WellConTest {
protected:
    void SetUp() override
    {
        WellConTest::SetUp();
        part(1, "REMARKS", "1.5", "REMARKS");
        layer(1, "0");
        layer(2, "20");   // the bottom of the boring
        logpage().PageSpans = {{0, 10}, {10, 20}};
        logpage().PageCount = 2;
    }
    static void remarks(const std::vector<std::string>& lines)
    {
        auto& b = bor();
        for (size_t i = 0; i < lines.size(); ++i)
            b.RemarkLines[i + 1] = lines[i];
        b.RemarkLineCount = static_cast<int16_t>(lines.size());
    }
    std::vector<std::string> drawPage(int p)
    {
        pageOfTen(p);
        drawremarks(1.5f, 0);
        return textsOf(withObjName("remarks"));
    }
    static void layer(int row, const std::string& top)
    {
        bor().LithLayers[row][LithField::Top] = top;
        bor().LithLayerCount = static_cast<int16_t>(std::max<int>(bor().LithLayerCount, row));
    }
};

// A remark cut at a page's bottom goes on on the next page with every word: the cut
// mark follows the words that fit, and the word that gives way to it begins the next
// page's part, led by the remark's depth and the mark that it goes on.
TEST_F(PagedRemarksTest, ARemarkCutAtThePageBottomGoesOnWithEveryWord)
{
    // The stored line fills the column; with the cut mark after it, it would not fit.
    const float room = columns::textRoom(1.5f);
    std::string last = "6";
    while (columns::textWidth("Casing advanced to " + last + "0", 7) <= room)
        last += "0";
    const std::string line = "Casing advanced to " + last;
    ASSERT_GT(columns::textWidth(line + "\x85", 7), room);
    remarks({"-9.3", line, std::string("to seal off perched water") + Pilcrow});
    EXPECT_EQ(drawPage(1), (std::vector<std::string>{"Casing advanced to\x85"}));
    EXPECT_EQ(drawPage(2), (std::vector<std::string>{"9.3 (cont.): " + last, "to seal off perched water"}));
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_EQ(logpage().TextNotPrinted[static_cast<size_t>(PageText::Remarks)], "");
}

// A remark just above a page break whose words run on (a depth in its own words, "near
// 19.85 m, chiselling", wrapped by the memo between "19.85" and "m,"): the next page's
// part begins with the remark's depth and the mark that it goes on, its first paragraph
// wrapped again after them, so no word of it stands alone on a line of its own.
TEST_F(PagedRemarksTest, ARemarkContinuedOnTheNextPageSaysSoWithItsDepth)
{
    const float room = columns::textRoom(1.5f);
    // The first stored line fills the column up to "19.85", which gives way to the mark.
    std::string first = "Hard band met";
    while (columns::textWidth(first + " x near 19.85", 7) <= room)
        first += " x";
    first += " near 19.85 ";
    ASSERT_LE(columns::textWidth(Trim(first), 7), room);
    remarks({"-9.3", first, "m, chiselling for 45 minutes with slow ",
             std::string("progress through cobbles and boulders.") + Pilcrow});
    const std::vector<std::string> one = drawPage(1);
    const std::vector<std::string> two = drawPage(2);
    ASSERT_FALSE(one.empty());
    ASSERT_FALSE(two.empty());
    EXPECT_EQ(one.back().back(), '\x85');
    EXPECT_EQ(two.front().rfind("9.3 (cont.): ", 0), 0u) << two.front();
    EXPECT_GE(columns::wordCount(two.front()), 4) << two.front();
    for (size_t k = 0; k + 1 < two.size(); ++k)
        EXPECT_GE(columns::wordCount(two[k]), 2) << "a word alone: " << two[k];
    // Every word once, in order.
    std::string printed;
    for (const auto& l : one)
        printed += l + " ";
    for (const auto& l : two)
        printed += l + " ";
    std::erase(printed, '\x85');
    const std::string lead = "9.3 (cont.): ";
    printed.erase(printed.find(lead), lead.size());
    std::istringstream in(printed), want(first + "m, chiselling for 45 minutes with slow progress through cobbles and boulders.");
    std::vector<std::string> a, b;
    for (std::string w; in >> w;)
        a.push_back(w);
    for (std::string w; want >> w;)
        b.push_back(w);
    EXPECT_EQ(a, b);
}

// On the last page the remarks use the paper below the boring's bottom down to the
// frame, and the box reaches down to them.
TEST_F(PagedRemarksTest, RemarksOnTheLastPageUseThePaperBelowTheBoring)
{
    layer(2, "10.16");
    remarks({"-10", "one", "two", "three", "four", "five", "six", "seven"});
    const std::vector<std::string> printed = drawPage(2);
    EXPECT_EQ(printed, (std::vector<std::string>{"one", "two", "three", "four", "five", "six", "seven"}));
    EXPECT_EQ(logpage().TextNotPrinted[static_cast<size_t>(PageText::Remarks)], "");
    const canvas::Object* seven = textObject("seven");
    ASSERT_NE(seven, nullptr);
    int boxBottom = 0;
    for (const auto& o : ofType(ObjectType::Rectangle, "remarks"))
        boxBottom = std::max(boxBottom, o.bounds.y2);
    EXPECT_GT(boxBottom, seven->bounds.y2);   // no rule strikes the last line
    EXPECT_GT(seven->textAnchor().y, yOf(10.16f));
}

// Well-construction notes that no page's box holds run on from page to page, the
// words that give way to a page's cut mark beginning the next page's part, and a line
// under the part saying where they go on: always the next page. The pages after show
// the notes again in a round of their own, so every page that shows the items shows
// notes; where the pages left could not hold a whole round (one page after two rounds
// of two), the last round is spread over all of them, so that the log ends with the
// notes' end and no part points back to an earlier page.
TEST_F(WellConTest, NotesRunOnFromPageToPageWithEveryWordAndEveryPageShowsThem)
{
    part(1, "WELL CONSTRUCTION INFO", "1.5", "WELL", "CONSTRUCTION");
    auto& b = bor();
    b.HeaderHeights = {"", "7.5", "7.5"};   // 0.7 in of box per page
    b.LithLayers[1][LithField::Top] = "0";
    b.LithLayers[2][LithField::Top] = "50";
    b.LithLayerCount = 2;
    std::vector<std::string> words;
    for (int k = 1; k <= 40; ++k)
        words.push_back("w" + std::to_string(k));
    std::string line;
    for (const std::string& w : words) {
        if (columns::textWidth(line + w, 7) > columns::textRoom(1.5f)) {
            b.WellConNotes[static_cast<size_t>(++b.WellConNoteCount)] = line;
            line.clear();
        }
        line += w + " ";
    }
    b.WellConNotes[static_cast<size_t>(++b.WellConNoteCount)] = line + Pilcrow;
    logpage().PageSpans = {{0, 10}, {10, 20}, {20, 30}, {30, 40}, {40, 50}};
    logpage().PageCount = 5;
    std::vector<std::string> parts;
    std::vector<std::string> continued;
    for (int p = 1; p <= 5; ++p) {
        pageOfTen(p);
        drawwcon(1.5f, 0);
        std::string part;
        std::string note;
        for (const std::string& t : textsOf(withObjName("wellcon"))) {
            if (t.rfind("w", 0) == 0)
                part += t;
            if (t.rfind("(continued", 0) == 0)
                note = t;
        }
        ASSERT_FALSE(part.empty()) << "page " << p;
        parts.push_back(part);
        continued.push_back(note);
    }
    EXPECT_EQ(parts[0].back(), '\x85');
    EXPECT_EQ(continued, (std::vector<std::string>{"(continued on page 2)", "", "(continued on page 4)",
                                                   "(continued on page 5)", ""}));
    // Every word once, in order, over the first two pages, and again over the last three.
    std::string expected;
    for (const std::string& w : words)
        expected += w + " ";
    std::erase(expected, ' ');
    for (const std::string& round : {parts[0] + parts[1], parts[2] + parts[3] + parts[4]}) {
        std::string printed = round;
        std::erase(printed, '\x85');
        std::erase(printed, ' ');
        EXPECT_EQ(printed, expected);
    }
    EXPECT_EQ(logpage().TextNotPrinted[static_cast<size_t>(PageText::WellConstruction)], "");
}

} // namespace
} // namespace corvalis::test
