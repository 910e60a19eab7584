// What the file holds is on the paper or named. Every item of every table the
// document declares as printed (document/PrintedItems.h: a sample's box, counts and
// laboratory number, a layer's description, a formation, a remark, a well layer, a
// client line, ...) is drawn whole on a page, as the pages' records say, or named in
// the one message that says what the log does not print; a laboratory number drawn
// whole stands on exactly one page and one named is on none; no sample label crosses a
// rule. Logs of the real mix at 10, 20 and 31 m a page, environmental logs in feet and
// the program's sample log with its end depth raised.
#include "boringlog/LabelFit.h"
#include "boringlog/LogSurvey.h"
#include "boringlog/PageRecord.h"
#include "boringlog/TextNotPrinted.h"
#include "document/PrintedItems.h"
#include "platform/canvas/ImageExport.h"
#include "platform/canvas/Renderer.h"
#include "tests/boringlog/whole_page_fixture.h"
#include "tests/support/RealShapedLog.h"

#include <iostream>
#include <map>
#include <regex>

namespace corvalis::test {
namespace {

struct Figures {
    int items = 0;
    int whole = 0;
    int named = 0;
    int unnamed = 0;           // absent from every page and not named
    int namedButPrinted = 0;   // named as not printed, yet on a page
    int acrossRule = 0;        // a sample's label drawn across a rule
    int notOnOnePage = 0;      // a laboratory number drawn whole on no page or on two
    Figures& operator+=(const Figures& o)
    {
        items += o.items;
        whole += o.whole;
        named += o.named;
        unnamed += o.unnamed;
        namedButPrinted += o.namedButPrinted;
        acrossRule += o.acrossRule;
        notOnOnePage += o.notOnOnePage;
        return *this;
    }
};

class PageRecordSweepTest : public WholePageTest {
protected:
    // The laboratory numbers a page drew, by sample: their lines joined.
    using PageLabels = std::map<int, std::string>;

    // The sample labels of the page on the main canvas, each checked against the page's
    // rules: no horizontal line of the page runs through a label's letters.
    static PageLabels labelsOnPage(Figures& f, const std::string& label, int page)
    {
        PageLabels labs;
        std::vector<canvas::Rect> rules;
        for (const canvas::Object& o : mainCanvas().objects()) {
            const canvas::Rect r = o.bounds.normalized();
            if (o.type == canvas::ObjectType::Line && r.height() == 0)
                rules.push_back(r);
            if (o.type == canvas::ObjectType::Rectangle) {
                rules.push_back({r.x1, r.y1, r.x2, r.y1});
                rules.push_back({r.x1, r.y2, r.x2, r.y2});
            }
        }
        for (const canvas::Object& o : mainCanvas().objects()) {
            const std::string name = o.attribute("objname");
            if (o.type != canvas::ObjectType::Text || Trim(o.text).empty() ||
                (name != "labno" && name != "samples" && name != "blow count"))
                continue;
            if (name == "labno" && !o.attribute("sample").empty())
                labs[std::stoi(o.attribute("sample"))] += o.text;
            const QRectF ink = canvas::textExtent(o);
            for (const canvas::Rect& rule : rules)
                if (rule.x1 < ink.right() && rule.x2 > ink.left() && rule.y1 > ink.top() + 1 &&
                    rule.y1 < ink.bottom() - 1) {
                    ++f.acrossRule;
                    ADD_FAILURE() << label << ", page " << page << ": the " << name << " label \"" << o.text
                                  << "\" is drawn across a rule at y " << rule.y1;
                    break;
                }
        }
        return labs;
    }

    // Whether the message names this item: by the text that tells it, quoted as the
    // messages quote it, else by its depth, else by its table.
    static bool namedIn(const std::string& message, const PrintedTable& table, const PrintedPart& part, int row)
    {
        const BoringTables& b = bor();
        const std::string text = part.text ? Trim(part.text(b, row, part.index)) : std::string();
        if (!text.empty() && message.find(columns::quotedLabel(text)) != std::string::npos)
            return true;
        // Every row's part at once: "the blow counts and laboratory numbers of all 34 samples".
        int holding = 0;
        for (int r = 1; r <= table.rows(b); ++r)
            holding += part.holds(b, r, part.index) ? 1 : 0;
        const std::string all = "all " + std::to_string(holding) + " " + table.many;
        for (size_t at = message.find(all); at != std::string::npos; at = message.find(all, at + 1)) {
            const size_t from = message.rfind("the ", at);
            if (part.words.empty() ||
                (from != std::string::npos && message.substr(from, at - from).find(part.words) != std::string::npos))
                return true;
        }
        if (table.depths && table.depths(b, row)) {
            const RowDepths d = *table.depths(b, row);
            return message.find(numberWords(static_cast<float>(d.top))) != std::string::npos;
        }
        if (table.depths)
            return message.find("before the first depth marker") != std::string::npos;
        return message.find(table.one) != std::string::npos || message.find(table.many) != std::string::npos;
    }

    // Builds every page of the open boring as the window does and checks each item.
    Figures sweep(const std::string& label)
    {
        Figures f;
        ui->messages.clear();
        std::vector<PageLabels> pages;
        logHooks().afterDraw = [&] { pages.push_back(labelsOnPage(f, label, docstate().CurrentPage)); };
        docstate().PageJump = 1;
        for (int page = 1; page == 1 || page <= logpage().PageCount; ++page) {
            docstate().CurrentPage = page;
            docstate().PageJump = 1;
            tborstart();
        }
        logHooks() = {};
        std::string message;
        for (const std::string& m : ui->messages)
            message += m + "\n";

        const BoringTables& b = bor();
        const LogRecord log = surveyLog();
        const std::vector<MissingItem> missing = log.missing(b);
        for (const PrintedTable& table : printedTables())
            for (int row = 1; row <= table.rows(b); ++row)
                for (const PrintedPart& part : table.parts) {
                    if (!part.holds(b, row, part.index))
                        continue;
                    ++f.items;
                    const ItemRef item{table.name, row, part.name};
                    const auto m = std::find_if(missing.begin(), missing.end(),
                                                [&item](const MissingItem& x) { return x.item == item; });
                    const bool lab = table.name == printed::Samples && part.name == printed::LabNumber;
                    int drawnOn = 0;
                    for (const PageLabels& p : pages)
                        drawnOn += lab && p.count(row) ? 1 : 0;
                    if (m == missing.end()) {
                        ++f.whole;
                        if (lab && drawnOn != 1) {
                            ++f.notOnOnePage;
                            ADD_FAILURE() << label << ": the laboratory number of sample " << row << " is drawn on "
                                          << drawnOn << " pages";
                        }
                        continue;
                    }
                    if (namedIn(message, table, part, row)) {
                        ++f.named;
                    } else {
                        ++f.unnamed;
                        ADD_FAILURE() << label << ": " << table.one << " " << row << " (" << part.words
                                      << ") is printed on no page and not named (" << m->why << ")\n"
                                      << message;
                    }
                    // Named as not printed at all: on no page.
                    if (lab && !m->told && drawnOn > 0) {
                        ++f.namedButPrinted;
                        ADD_FAILURE() << label << ": the laboratory number of sample " << row
                                      << " is named as not printed and is on " << drawnOn << " pages";
                    }
                }
        return f;
    }

    static void report(const char* what, const Figures& f)
    {
        std::cout << "[ sweep ] " << what << ": " << f.items << " items, " << f.whole << " drawn whole, " << f.named
                  << " named, " << f.unnamed << " absent and unnamed, " << f.namedButPrinted
                  << " named but printed, " << f.acrossRule << " labels across a rule, " << f.notOnOnePage
                  << " laboratory numbers not on exactly one page\n";
    }

    static void expectClean(const Figures& f)
    {
        EXPECT_EQ(f.unnamed, 0);
        EXPECT_EQ(f.namedButPrinted, 0);
        EXPECT_EQ(f.acrossRule, 0);
        EXPECT_EQ(f.notOnOnePage, 0);
    }
};

TEST_F(PageRecordSweepTest, EveryItemOfTheRealMixIsOnOnePageOrNamed)
{
    Figures all;
    for (const float metres : {10.0f, 20.0f, 31.0f}) {
        Figures scale;
        for (int seed = 1; seed <= 4; ++seed) {
            resetPageDrawingState();
            RealShapedHole hole = realMixHole(seed, metres);
            hole.labColumn = true;
            fillRealShapedBoring(hole);
            ASSERT_TRUE(reopen("hole.bor"));
            scale += sweep("seed " + std::to_string(seed) + " at " + std::to_string(static_cast<int>(metres)) +
                           " m a page");
        }
        report((std::to_string(static_cast<int>(metres)) + " m a page").c_str(), scale);
        all += scale;
    }
    for (int seed = 1; seed <= 2; ++seed) {
        resetPageDrawingState();
        fillEnvironmentalBoring({seed});
        ASSERT_TRUE(reopen("well.bor"));
        all += sweep("environmental log " + std::to_string(seed));
    }
    report("all", all);
    expectClean(all);
    EXPECT_GT(all.whole, 0);
}

// Each kind of item where it cannot be printed: below the end depth, above the start,
// its column absent, its header block's slot not drawn at this header height. The
// sample log, whose samples and formations run to 40 ft, printed to 20 ft.
TEST_F(PageRecordSweepTest, TheSampleLogEndedAt20FeetNamesEverySampleBelowTheEnd)
{
    ASSERT_TRUE(open(std::string(CORVALIS_SOURCE_DIR) + "/resources/files/_bor1.bor"));
    bor().ScaleSettings[1] = "20";
    const Figures f = sweep("_bor1.bor ended at 20 ft");
    report("_bor1.bor ended at 20 ft", f);
    expectClean(f);
    std::string message;
    for (const std::string& m : ui->messages)
        message += m;
    for (const char* lab : {"B1-20", "B1-25", "B1-30", "B1-35"})
        EXPECT_NE(message.find(std::string("\"") + lab + "\""), std::string::npos) << lab << "\n" << message;
    EXPECT_NE(message.find("below the log's end at 20 ft"), std::string::npos) << message;
}

TEST_F(PageRecordSweepTest, ItemsWhoseColumnOrBlockIsNotDrawnAreNamedWithWhy)
{
    struct Case {
        const char* what;
        void (*change)();
        const char* why;
    };
    const Case cases[] = {
        {"no well diagram",
         [] {
             for (int i = 1; i <= bor().ReportPartCount; ++i)
                 if (UCase(bor().ReportParts[i][ReportPartField::Keyword]).rfind("WELL D", 0) == 0 ||
                     UCase(bor().ReportParts[i][ReportPartField::Keyword]) == "GW")
                     bor().ReportParts[i][ReportPartField::Keyword] = "REMARKS";
         },
         "no WELL DIAGRAM column"},
        {"a header of 0.75 in",
         [] {
             bor().HeaderHeights[1] = "0.75";
             bor().HeaderHeights[2] = "0.75";
             bor().PageLayout = "P,8.5,11,1,2,0,3,4,0,0,0,0,0,0,0,";
         },
         "is not drawn at a header height of 0.75 in"},
        {"a scale from 2 ft", [] { bor().ScaleSettings[0] = "2"; }, "above the log's top at 2 ft"},
    };
    for (const Case& c : cases) {
        resetPageDrawingState();
        fillEnvironmentalBoring({3});
        c.change();
        ASSERT_TRUE(reopen("well.bor"));
        const Figures f = sweep(c.what);
        expectClean(f);
        std::string message;
        for (const std::string& m : ui->messages)
            message += m;
        EXPECT_NE(message.find(c.why), std::string::npos) << c.what << "\n" << message;
    }
}

// A sample across a page break prints its counts and laboratory number whole on the
// page that holds most of it; its box is drawn on both, each page its part.
TEST_F(PageRecordSweepTest, ASampleAcrossAPageBreakPrintsWholeOnThePageHoldingMostOfIt)
{
    resetPageDrawingState();
    RealShapedHole hole = realMixHole(1, 10);
    hole.labColumn = true;
    hole.shape = HoleShape::Deep;
    fillRealShapedBoring(hole);
    BoringTables& b = bor();
    // Sample 1 across the break at 10 m, most of it on page 2.
    b.SampleTable[1][SampleField::Top] = "9.80";
    b.SampleTable[1][SampleField::Bottom] = "10.25";
    b.SampleTable[1][SampleField::Blows] = "28,35,44";
    b.SampleTable[1][SampleField::LabNo] = "BH-1012-77";
    for (int i = 2; i <= b.SampleCount; ++i)
        if (Val(b.SampleTable[i][SampleField::Bottom]) > 9.5 && Val(b.SampleTable[i][SampleField::Top]) < 10.5)
            b.SampleTable[i][SampleField::Top] = b.SampleTable[i][SampleField::Bottom] = "11.5";
    part(b.ReportPartCount + 1, "SAMPLE BOX-GRAPHIC", ".3");
    part(b.ReportPartCount + 1, "BLOW COUNT", ".4");
    ASSERT_TRUE(reopen("hole.bor"));
    std::map<int, std::vector<std::string>> counts;   // page -> count texts of the sample's depths
    std::map<int, std::string> labs;
    logHooks().afterDraw = [&] {
        const int page = docstate().CurrentPage;
        // For a person to look at.
        canvas::exportImage(mainCanvas(), testOutputFolder() + "/sample_across_break_" + std::to_string(page) + ".png",
                            1600, 2100, canvas::ImageFormat::Png, nullptr);
        for (const canvas::Object& o : mainCanvas().objects()) {
            if (o.type != canvas::ObjectType::Text)
                continue;
            if (o.attribute("objname") == "labno" && o.attribute("sample") == "1")
                labs[page] += o.text;
            if (o.attribute("objname") == "blow count" &&
                (o.text.find("28") != std::string::npos || o.text.find("35") != std::string::npos ||
                 o.text.find("44") != std::string::npos))
                counts[page].push_back(o.text);
        }
    };
    for (int page = 1; page <= 2; ++page) {
        docstate().CurrentPage = page;
        docstate().PageJump = 1;
        tborstart();
    }
    logHooks() = {};
    EXPECT_EQ(labs.count(1), 0u) << labs[1];
    EXPECT_EQ(labs[2], "BH-1012-77");
    EXPECT_TRUE(counts[1].empty()) << counts[1].front();
    std::string page2;
    for (const std::string& t : counts[2])
        page2 += t + " ";
    for (const char* n : {"28", "35", "44"})
        EXPECT_NE(page2.find(n), std::string::npos) << page2;
    for (const std::string& m : ui->messages)
        EXPECT_EQ(m.find("28,35,44"), std::string::npos) << m;
    // Its box: each page its part, together the whole of it.
    const LogRecord log = surveyLog();
    EXPECT_EQ(log.wholeCounts().count({printed::Samples, 1, printed::Box}), 0u);
    for (const MissingItem& m : log.missing(bor()))
        EXPECT_FALSE(m.item.table == printed::Samples && m.item.row == 1) << m.item.part << ": " << m.why;
}


// The settings the program's messages propose (an end depth, a page break and an end
// depth), followed as a user follows them on the real mix: what the log then leaves
// out that it printed before is named in the advice itself, and the log after it
// leaves nothing out unnamed.
TEST_F(PageRecordSweepTest, FollowingTheProgramsAdviceDropsNothingUnnamed)
{
    static const std::regex endDepth(R"re(An end depth of ([0-9.]+) (?:m|ft) in Scale Information)re");
    static const std::regex pageBreak(
        R"re(With a page break of ([0-9.]+) (?:m|ft) and an end depth of ([0-9.]+) (?:m|ft) in Scale Information)re");
    int followed = 0;
    Figures after;
    for (const float metres : {10.0f, 20.0f, 31.0f})
        for (int seed = 1; seed <= 12; ++seed) {
            resetPageDrawingState();
            fillRealShapedBoring(realMixHole(seed, metres));
            ASSERT_TRUE(reopen("hole.bor"));
            const std::string label = "seed " + std::to_string(seed) + " at " + std::to_string(int(metres)) + " m";
            sweep(label);
            std::string said;
            for (const std::string& m : ui->messages)
                said += m + "\n";
            std::smatch m;
            std::string end, page;
            if (std::regex_search(said, m, pageBreak)) {
                page = m[1];
                end = m[2];
            } else if (std::regex_search(said, m, endDepth)) {
                end = m[1];
            } else {
                continue;
            }
            const std::vector<MissingItem> before = surveyLog().missing(bor());
            bor().ScaleSettings[1] = end;
            if (!page.empty())
                bor().ScaleSettings[4] = page;
            ++followed;
            // What stays left out was said before; the sweep reads it anew.
            forgetTextNotPrintedTold();
            after += sweep(label + " after the advice");
            for (const MissingItem& x : surveyLog().missing(bor())) {
                if (std::any_of(before.begin(), before.end(), [&x](const MissingItem& y) { return y.item == x.item; }))
                    continue;
                const PrintedTable& table = *printedTable(x.item.table);
                EXPECT_TRUE(namedIn(said, table, *printedPart(table, x.item.part), x.item.row))
                    << label << ": following the advice drops " << table.one << " " << x.item.row << " ("
                    << x.item.part << "), which it did not name:\n"
                    << said;
            }
        }
    std::cout << "[ advice ] followed on " << followed << " logs\n";
    report("after the advice", after);
    expectClean(after);
}


// A depth scale that starts above the ground draws the data from the ground down: no
// formation name, layer or sample text stands above the depth 0 of the scale.
TEST_F(PageRecordSweepTest, NothingIsDrawnAboveTheGround)
{
    ASSERT_TRUE(open(std::string(CORVALIS_SOURCE_DIR) + "/resources/files/_bor1.bor"));
    bor().ScaleSettings[0] = "-10";
    docstate().CurrentPage = 1;
    tborstart();
    // The scale's labels of the log's top (-10) and of the ground (0).
    double top = -1, ground = -1;
    for (const canvas::Object& o : mainCanvas().objects())
        if (o.type == canvas::ObjectType::Text && o.attribute("groupname") == "scale") {
            if (Trim(o.text) == "0")
                ground = o.textAnchor().y;
            if (Trim(o.text) == "-10")
                top = o.textAnchor().y;
        }
    ASSERT_GT(ground, top);
    ASSERT_GT(top, 0);
    int texts = 0;
    for (const canvas::Object& o : mainCanvas().objects()) {
        const std::string group = o.attribute("groupname");
        if (o.type != canvas::ObjectType::Text || Trim(o.text).empty() ||
            (group != "formation" && group != "samppar" && group != "USCS-graphic"))
            continue;
        // The headings' notes stand above the data.
        if (canvas::textExtent(o).bottom() < top)
            continue;
        ++texts;
        EXPECT_GE(canvas::textExtent(o).top(), ground - 1) << group << " \"" << o.text << "\"";
    }
    EXPECT_GT(texts, 0);
}

} // namespace
} // namespace corvalis::test
