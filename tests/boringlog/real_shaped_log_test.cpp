// Real-shaped logs printed at 10, 20 and 31 m a page and read back from the PDF, text
// by text: each description, remark block, the well-construction notes, the general
// notes and the log titles have their words in order in their own column or box, on
// the pages whose depths hold them (a continuation on the next page counts), or are
// named in the one message. Each description's first line stands in its layer's band
// or is joined to its layer by its own contact line, and no two contact lines run
// closer than a point.
#include "tests/boringlog/real_shaped_pages.h"

#include "base/MemoLines.h"

#include <cmath>
#include <iostream>
#include <regex>

namespace corvalis::test {
namespace {

class RealShapedLogTest : public RealShapedPagesTest {};

TEST_F(RealShapedLogTest, EveryTextInOrderBesideItsOwner)
{
    Figures total;
    for (const float pageMetres : {10.0f, 20.0f, 31.0f}) {
        Figures scale;
        for (int seed = 1; seed <= holesPerScale(); ++seed) {
            const std::string label = "real_" + std::to_string(static_cast<int>(pageMetres)) + "m_" + std::to_string(seed);
            SCOPED_TRACE(label);
            const Figures f = checkHole({seed, pageMetres, ""}, label);
            scale += f;
        }
        std::cout << "[ scale] " << pageMetres << " m a page: " << scale.summary() << "; " << scale.namedShare() * 100
                  << " % of description words named\n";
        total += scale;
    }
    std::cout << "[ total] " << total.summary() << "\n";
    EXPECT_EQ(total.lost(), 0);
    EXPECT_EQ(total.strayDescriptions, 0);
    EXPECT_EQ(total.closeContacts, 0);
    EXPECT_EQ(total.titlesOutside, 0);
    EXPECT_EQ(total.leftOutWithPaper, 0);
    EXPECT_EQ(total.remarksAway, 0);
    EXPECT_EQ(total.remarksNamedWithRoom, 0);
    EXPECT_EQ(total.awayUnranged, 0);
    EXPECT_EQ(total.blankPages, 0);
    EXPECT_EQ(total.scaleTooDeep, 0);
    EXPECT_EQ(total.runOnUnsaid, 0);
    EXPECT_EQ(total.outsideUnranged, 0);
    EXPECT_EQ(total.continuedUnmarked, 0);
    EXPECT_EQ(total.backwardContinuations, 0);
    EXPECT_EQ(total.unshownUnsaid, 0);
}

// The real mix of a consultant's holes (half of them trial pits and window samples of
// 1 to 7 m, a third of those of 0.1 to 0.3 m layers, some on a page of their own depth;
// the remarks drillers write: at ground level, at layer tops, two 0.1 m apart, at page
// bottoms and at the hole's bottom) at 10, 20 and 31 m a page, and a 31 m hole on one
// page with 20 remarks: every description printed beside its layer, run on into the
// free paper below the boring and on pages below it (which show no depths and say what
// they continue), begun with its depth range on a page that does not show its layer's
// top; one left out only where the last page has no paper for it, and named with the
// words it leaves out; remark blocks at their depths or begun with them and led there,
// named only where the last page's column is full; no page below the boring's data but
// those that carry its text on, and no depth on a scale past the data and a page.
TEST_F(RealShapedLogTest, TheRealMixPrintsEveryDescriptionBesideItsLayer)
{
    Figures total;
    for (const float pageMetres : {10.0f, 20.0f, 31.0f}) {
        Figures shallow, deep;
        for (int seed = 1; seed <= 2 * holesPerScale(); ++seed) {
            const RealShapedHole hole = realMixHole(seed, pageMetres);
            const std::string label = "mix_" + std::to_string(static_cast<int>(pageMetres)) + "m_" + std::to_string(seed);
            SCOPED_TRACE(label);
            (hole.shape == HoleShape::Shallow ? shallow : deep) += checkHole(hole, label);
        }
        Figures scale = shallow;
        scale += deep;
        std::cout << "[ mix  ] " << pageMetres << " m a page, shallow: " << shallow.summary() << "\n";
        std::cout << "[ mix  ] " << pageMetres << " m a page, deep: " << deep.summary() << "\n";
        std::cout << "[ mix  ] " << pageMetres << " m a page: " << scale.summary() << "; "
                  << scale.namedShare() * 100 << " % of description words named\n";
        if (pageMetres == 10.0f)
            EXPECT_LE(scale.namedShare(), 0.01) << scale.summary();
        total += scale;
    }
    {
        SCOPED_TRACE("one page of 31 m");
        const Figures one = checkHole({7, 0, "", HoleShape::OnePage}, "mix_onepage_31m");
        std::cout << "[ mix  ] 31 m on one page, 20 remarks: " << one.summary() << "\n";
        EXPECT_GT(one.remarkBlocks, 0);
        total += one;
    }
    std::cout << "[ total] " << total.summary() << "\n";
    EXPECT_EQ(total.lost(), 0);
    EXPECT_EQ(total.strayDescriptions, 0);
    EXPECT_EQ(total.closeContacts, 0);
    EXPECT_EQ(total.leftOutWithPaper, 0);
    EXPECT_EQ(total.remarksAway, 0);
    EXPECT_EQ(total.remarksNamedWithRoom, 0);
    EXPECT_EQ(total.awayUnranged, 0);
    EXPECT_EQ(total.blankPages, 0);
    EXPECT_EQ(total.scaleTooDeep, 0);
    EXPECT_EQ(total.runOnUnsaid, 0);
    EXPECT_EQ(total.outsideUnranged, 0);
    EXPECT_EQ(total.continuedUnmarked, 0);
    EXPECT_EQ(total.backwardContinuations, 0);
    EXPECT_EQ(total.unshownUnsaid, 0);
}

// The real mix at 10, 20 and 31 m a page with a LAB NUMBER column, the samples (one
// every 0.5 m) numbered as laboratories number them: the hole's name and a serial
// ("BH-1012-7", "Žermanice-12"), a lab's job and sample ("ENV24-1231-S7"), a project
// and serial ("24-0117-007"). Each number prints whole (smaller down to the legible
// size, or on two lines where its neighbours leave room), or keeps the part that tells
// it from the log's others ("…-12"); no two different numbers of a log print alike; a
// number not printed whole is named in the log's message.
TEST_F(RealShapedLogTest, LabNumbersPrintWholeOrToldApartAndNamed)
{
    Figures total;
    for (const float pageMetres : {10.0f, 20.0f, 31.0f}) {
        Figures scale;
        for (int seed = 1; seed <= 2 * holesPerScale(); ++seed) {
            RealShapedHole hole = realMixHole(seed, pageMetres);
            hole.labColumn = true;
            const std::string label = "lab_" + std::to_string(static_cast<int>(pageMetres)) + "m_" + std::to_string(seed);
            SCOPED_TRACE(label);
            scale += checkHole(hole, label);
        }
        std::cout << "[ lab  ] " << pageMetres << " m a page: " << scale.summary() << "\n";
        total += scale;
    }
    std::cout << "[ total] " << total.summary() << "\n";
    EXPECT_GT(total.labLabels, 0);
    EXPECT_EQ(total.labAlike, 0);
    EXPECT_EQ(total.labUnnamed, 0);
    EXPECT_EQ(total.lost(), 0);
    EXPECT_EQ(total.scaleTooDeep, 0);
    EXPECT_EQ(total.outsideUnranged, 0);
    EXPECT_EQ(total.continuedUnmarked, 0);
    EXPECT_EQ(total.backwardContinuations, 0);
    EXPECT_EQ(total.unshownUnsaid, 0);
}

// Three logs printed to PDF for a person to look at (kept in the test
// output folder as look_*.pdf): a log of 20 samples numbered as a laboratory numbers
// them after the hole ("Kestrel-BH4-1" ... "-20") at 10 and 31 m a page; a 31.05 m
// hole at 31 m a page, whose page 2 shows only its last 5 cm, its depth scale ending at
// the data, with the end depth that keeps it on one page said; a remark 0.15 m above a
// page break that runs on to the next page, begun there with its depth and "(cont.)".
TEST_F(RealShapedLogTest, ThreeLogsForAPersonToLookAt)
{
    {
        SCOPED_TRACE("20 samples");
        auto twenty = [](BoringTables& b) {
            b.SampleCount = 20;
            for (int i = 1; i <= 20; ++i)
                b.SampleTable[static_cast<size_t>(i)][SampleField::LabNo] = "Kestrel-BH4-" + std::to_string(i);
        };
        for (const float pageMetres : {10.0f, 31.0f}) {
            RealShapedHole hole{5, pageMetres, "Kestrel-BH4"};
            hole.labColumn = true;
            const std::string label = "look_lab20_" + std::to_string(static_cast<int>(pageMetres)) + "m";
            const Figures f = checkHole(hole, label, twenty);
            std::cout << "[ look ] " << testOutputFolder() << "/" << label << ".pdf: " << f.summary() << "\n";
            EXPECT_EQ(f.labLabels, 20);
            EXPECT_EQ(f.labAlike, 0);
            EXPECT_EQ(f.labUnnamed, 0);
            if (pageMetres == 10.0f)
                EXPECT_EQ(f.labWhole, 20) << said;
        }
    }
    {
        SCOPED_TRACE("31.05 m at 31 m a page");
        const Figures f = checkHole({7, 0, "", HoleShape::OnePage}, "look_3105m", [](BoringTables& b) {
            b.LithLayers[b.LithLayerCount][LithField::Top] = "31.05";
            b.ScaleSettings[1] = "31.05";
            b.ScaleSettings[4] = "31";
        });
        std::cout << "[ look ] " << testOutputFolder() << "/look_3105m.pdf: " << f.summary() << "\n";
        ASSERT_EQ(lastShots.size(), 2u);
        EXPECT_FALSE(lastShots[1].runOn);
        // Page 2's scale numbers no depth below the data.
        for (const std::string& w : wordsIn(lastPdf[1], lastShots[1].scale))
            if (w != "Depth" && w != "in" && w != "Meters")
                EXPECT_LE(Val(w), 31.05) << w;
        EXPECT_NE(said.find("The boring's data reaches 31.05 m, 0.05 m below the end of page 1 at 31 m: page 2 shows "
                            "only that part, its depth scale ending at the data.  An end depth of 31 m in Scale "
                            "Information keeps the log on 1 page"),
                  std::string::npos)
            << said;
        EXPECT_EQ(f.scaleTooDeep, 0);
        EXPECT_EQ(f.lost(), 0);
    }
    {
        SCOPED_TRACE("a remark split by a page break");
        // A hole deeper than two pages.
        int seed = 11;
        while (fillRealShapedBoring({seed, 10, ""}).bottom < 22 && seed < 200)
            ++seed;
        const Figures f = checkHole({seed, 10, ""}, "look_remark", [](BoringTables& b) {
            const std::string text = "Hard band met near 19.85 m, chiselling for 45 minutes; slow progress through "
                                     "cobbles and boulders, water added to the hole to keep the cuttings moving.";
            const int memo = static_cast<int>(std::lround((1.2 - 0.1) * 1750 + MemoFrameTwips));
            std::vector<std::string> lines = memoDisplayLines(text, memo);
            lines.back() += Pilcrow;
            // In depth order, before the markers below it.
            int at = 1;
            while (at <= b.RemarkLineCount &&
                   !(b.RemarkLines[static_cast<size_t>(at)].rfind("-", 0) == 0 && -Val(b.RemarkLines[static_cast<size_t>(at)]) > 19.85))
                ++at;
            std::vector<std::string> all(b.RemarkLines.begin() + 1, b.RemarkLines.begin() + 1 + b.RemarkLineCount);
            std::vector<std::string> block{"-19.85" + std::string(1, Pilcrow)};
            block.insert(block.end(), lines.begin(), lines.end());
            all.insert(all.begin() + (at - 1), block.begin(), block.end());
            b.RemarkLineCount = static_cast<int16_t>(all.size());
            for (size_t k = 0; k < all.size(); ++k)
                b.RemarkLines[k + 1] = all[k];
        });
        std::cout << "[ look ] " << testOutputFolder() << "/look_remark.pdf: " << f.summary() << "\n";
        ASSERT_GE(lastShots.size(), 3u);
        EXPECT_GE(f.continuedMarked, 1);
        EXPECT_EQ(f.continuedUnmarked, 0);
        // Page 3's remarks begin with the depth of the remark they go on with (the
        // driller's note at 19.8 m or the one at 19.85 m) and the mark.
        const std::vector<std::string> words = wordsIn(lastPdf[2], lastShots[2].regions.at(Owner::Remarks).front());
        ASSERT_GE(words.size(), 3u);
        EXPECT_TRUE(words[0] == "19.8" || words[0] == "19.85") << words[0];
        EXPECT_EQ(words[1] + " " + words[2], "m (cont.):");
        EXPECT_EQ(f.lost(), 0);
    }
}

// Holes beyond the few above that once went wrong: a layer just above a page's break
// whose description begins at the next page's top (its first line printed over the
// page's top), and thin-layered holes whose bottom line pushes the descriptions of
// many layers above aside (the page left out one layer's description and named
// another's).
TEST_F(RealShapedLogTest, HolesThatCrowdAPageBreakOrTheBoringsBottom)
{
    const struct {
        int seed;
        float pageMetres;
    } holes[] = {{44, 10}, {64, 10}, {66, 10}, {72, 20}, {60, 31}, {75, 31}};
    Figures total;
    for (const auto& h : holes) {
        const std::string label = "crowded_" + std::to_string(static_cast<int>(h.pageMetres)) + "m_" + std::to_string(h.seed);
        SCOPED_TRACE(label);
        total += checkHole({h.seed, h.pageMetres, ""}, label);
    }
    EXPECT_EQ(total.lost(), 0);
    EXPECT_EQ(total.strayDescriptions, 0);
    EXPECT_EQ(total.closeContacts, 0);
    EXPECT_EQ(total.awayUnranged, 0);
}

// A log on one page whose descriptions do not fit says the page break and end depth
// that print them all; typed into Scale Information (the page break alone, or with the
// end depth), the log prints every description and has no page without data.
TEST_F(RealShapedLogTest, ASuggestedPageBreakPrintsEveryDescriptionOnPagesWithData)
{
    std::string suggestion;
    int seed = 0;
    for (const int s : {5, 10, 15, 20, 25}) {
        checkHole({s, 0, "", HoleShape::OnePage}, "suggest_" + std::to_string(s));
        const size_t at = said.find("With a page break of ");
        if (at != std::string::npos) {
            suggestion = said.substr(at);
            seed = s;
            break;
        }
    }
    ASSERT_NE(seed, 0) << "no one-page hole of these leaves descriptions out";
    std::smatch m;
    ASSERT_TRUE(std::regex_search(suggestion, m, std::regex(R"(page break of ([0-9.]+) m and an end depth of ([0-9.]+) m)")))
        << suggestion;
    const std::string pageBreak = m[1], end = m[2];
    for (const bool withEnd : {false, true}) {
        SCOPED_TRACE(withEnd ? "page break and end depth" : "page break");
        const Figures f = checkHole({seed, 0, "", HoleShape::OnePage}, "suggested_" + std::to_string(withEnd),
                                    [&](BoringTables& b) {
                                        b.ScaleSettings[4] = pageBreak;
                                        if (withEnd)
                                            b.ScaleSettings[1] = end;
                                    });
        EXPECT_EQ(f.describedLeftOut, 0) << said;
        EXPECT_EQ(f.blankPages, 0);
        EXPECT_EQ(f.runOnPages, 0) << said;
        EXPECT_EQ(f.lost(), 0);
        EXPECT_EQ(f.remarksAway, 0);
        // No description is said to be left out (the advice that would end the log
        // higher names the descriptions it would leave off).
        std::string leftOut = said;
        if (const size_t advice = leftOut.find("An end depth of "); advice != std::string::npos)
            leftOut.erase(advice, leftOut.find('\n', advice) - advice);
        EXPECT_EQ(leftOut.find("description"), std::string::npos) << said;
    }
}

// Logs as a consultant prints them. A 2 m trial pit with a ground-level remark and an
// end-of-hole remark, at 10 m a page and on a page of its own depth: the first remark
// stands just below the box's top line; where the page ends at the pit's bottom, the
// second moves up into the free column with its depth and a leader; neither is named.
// A 7 m hole logged in detail at 10 m a page, whose descriptions run on: the page
// below the boring has no depth numbers, says what it continues, and every description
// on it begins with its depth range; the log says once why it has that page. A 31 m
// hole on one page with 20 remarks: a remark is named only where the column above it
// is full.
TEST_F(RealShapedLogTest, ATrialPitAHoleThatRunsOnAndAOnePageLog)
{
    for (const int seed : {38, 106}) {
        const bool ownPage = seed == 106;
        SCOPED_TRACE(ownPage ? "2 m trial pit on a 2 m page" : "2 m trial pit at 10 m a page");
        const Figures f = checkHole({seed, 10, "", HoleShape::Shallow}, ownPage ? "pit_2m_own_page" : "pit_2m_10m");
        ASSERT_EQ(lastShots.size(), 1u);
        EXPECT_FLOAT_EQ(lastShots.front().span.bottom, ownPage ? 2.0f : 10.0f);
        EXPECT_EQ(f.remarksNamed, 0) << said;
        EXPECT_EQ(said.find("remark"), std::string::npos) << said;
        const BoringTables& b = bor();
        ASSERT_EQ(b.RemarkLines[1], "-0" + std::string(1, Pilcrow));
        int lastMarker = b.RemarkLineCount;
        while (lastMarker > 1 && b.RemarkLines[lastMarker].rfind("-", 0) != 0)
            --lastMarker;
        EXPECT_EQ(b.RemarkLines[lastMarker], "-2" + std::string(1, Pilcrow)) << "the end-of-hole remark is at the bottom";
        // The first remark line's ink below the box's top line.
        const PageShot& page = lastShots.front();
        double firstTop = 1e9;
        for (const canvas::Object& o : page.objects)
            if (o.type == canvas::ObjectType::Text && o.attribute("objname") == "remarks")
                firstTop = std::min<double>(firstTop, canvas::textExtent(o).top());
        EXPECT_GT(firstTop, page.remarksTop + 0.5 * 600 / 72) << "the ground-level remark crosses the box's top line";
        if (ownPage)
            EXPECT_GE(f.remarksLed, 1) << "the end-of-hole remark stands above its depth, led to it";
        EXPECT_EQ(f.lost(), 0);
        EXPECT_EQ(f.remarksAway, 0);
    }
    {
        SCOPED_TRACE("7 m hole that runs on");
        const Figures f = checkHole({262, 10, "", HoleShape::Shallow}, "runon_7m_10m");
        ASSERT_GE(lastShots.size(), 2u);
        EXPECT_EQ(f.runOnPages, static_cast<int>(lastShots.size()) - 1);
        EXPECT_NE(said.find("At this scale the descriptions run on past the bottom of the boring at 7 m: page 2 carries "
                            "them on below it, without a depth scale."),
                  std::string::npos)
            << said;
        // No depth on the scale of the page below the boring.
        std::vector<std::string> scale = wordsIn(lastPdf[1], lastShots[1].scale);
        std::erase_if(scale, [](const std::string& w) { return w == "Depth" || w == "in" || w == "Meters"; });
        EXPECT_EQ(scale, std::vector<std::string>{});
        EXPECT_EQ(f.runOnUnsaid, 0);
        EXPECT_EQ(f.scaleTooDeep, 0);
        EXPECT_EQ(f.awayUnranged, 0);
        EXPECT_EQ(f.lost(), 0);
        EXPECT_EQ(f.closeContacts, 0);
        EXPECT_EQ(f.remarksAway, 0);
    }
    {
        SCOPED_TRACE("31 m on one page");
        const Figures f = checkHole({7, 0, "", HoleShape::OnePage}, "onepage_31m");
        EXPECT_EQ(f.remarksNamedWithRoom, 0) << said;
        EXPECT_EQ(f.remarksAway, 0);
        EXPECT_EQ(f.lost(), 0);
        EXPECT_EQ(said.find("leader"), std::string::npos) << said;
    }
}

} // namespace
} // namespace corvalis::test
