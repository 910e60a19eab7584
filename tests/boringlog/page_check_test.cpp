// The page check every log page build runs, on the real-shaped log mix at 10, 20 and
// 31 m a page, every text a user types filled as real firms and sites type it, with a
// formation column of three-letter names on thin layers, a narrow
// graph of a four- and five-digit scale and its unit, and laboratory numbers in their
// column: no text over another, none crossed by a rule or off the paper, none that did
// not come through the text door; a two-line laboratory number broken at a separator
// wherever a smaller size lets it.
#include "boringlog/LabelFit.h"
#include "boringlog/LogHooks.h"
#include "boringlog/LogPage.h"
#include "boringlog/TextFit.h"
#include "boringlog/TextNotPrinted.h"
#include "drawing/PageCheck.h"
#include "boringlog/IntroPage.h"
#include "document/SectionDocuments.h"
#include "tests/boringlog/logpage_sample.h"
#include "tests/boringlog/page_words.h"
#include "tests/boringlog/whole_page_fixture.h"
#include "tests/support/CutTexts.h"
#include "tests/support/LongTexts.h"
#include "tests/support/RealShapedLog.h"

#include "base/Encoding.h"
#include "platform/canvas/ImageExport.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string_view>

namespace corvalis::test {
namespace {

struct Tally {
    PageFindings found;
    int formationsOver = 0;   // formation names over one another
    int unitsOver = 0;        // a graph heading's line over its axis numbers
    int twoLineLabNumbers = 0;
    int tornLabNumbers = 0;   // broken between letters where a separator break fits
    void add(const std::string& page, const PageFindings& f)
    {
        for (auto [from, to] : {std::pair{&f.overlaps, &found.overlaps}, {&f.overRules, &found.overRules},
                                {&f.offPaper, &found.offPaper}, {&f.bypassed, &found.bypassed}})
            for (const std::string& line : *from)
                to->push_back(page + ": " + line);
        for (const std::string& line : f.overlaps) {
            formationsOver += std::count(line.begin(), line.end(), '[') == 2 && line.find("[formation]") != std::string::npos &&
                                      line.find("[formation]", line.find("[formation]") + 1) != std::string::npos
                                  ? 1
                                  : 0;
            unitsOver += line.find("(mg/kg)") != std::string::npos || line.find("(cm)") != std::string::npos ? 1 : 0;
        }
    }
};

// The ink of a word read from the PDF: from its baseline (the box's foot less the
// font's descent, 0.212 em) up to its capitals, digits and ascenders (0.75 em) or its
// small letters (0.55 em), and down 0.22 em where a letter of it descends.
QRectF wordInk(const WordBox& w)
{
    const double em = (w.yMax - w.yMin) / 1.117;
    const double base = w.yMax - 0.212 * em;
    bool tall = false, descends = false;
    for (const unsigned char c : w.word) {
        tall = tall || std::isupper(c) || std::isdigit(c) || c >= 0x80 || std::string_view("bdfhiklt()[]/|'\"!?%&#@").find(static_cast<char>(c)) != std::string_view::npos;
        descends = descends || std::string_view("gjpqy(),;[]|/_@").find(static_cast<char>(c)) != std::string_view::npos;
    }
    const double top = base - (tall ? 0.75 : 0.55) * em;
    return QRectF(w.xMin, top, w.xMax - w.xMin, base + (descends ? 0.22 : 0.0) * em - top);
}

// Pairs of words whose ink meets.
std::vector<std::string> inkOverInk(const std::vector<WordBox>& words)
{
    std::vector<std::string> found;
    for (size_t i = 0; i < words.size(); ++i)
        for (size_t j = i + 1; j < words.size(); ++j) {
            const QRectF overlap = wordInk(words[i]).intersected(wordInk(words[j]));
            if (overlap.width() > 0.05 && overlap.height() > 0.05)
                found.push_back(wordAt(words[i]) + " / " + wordAt(words[j]));
        }
    return found;
}

bool separatorChar(char c) { return std::string_view("- /_.:,").find(c) != std::string_view::npos; }

class PageCheckTest : public WholePageTest {
protected:
    // The real-shaped hole with a formation column in place of the USCS codes (a
    // three-letter name at the foot of every layer) and a graph of a sample parameter,
    // graphWidth inches wide, on a scale of 0 to 5000 or 0 to 40000 in "(mg/kg)".
    static void withFormationsAndGraph(BoringTables& b, float graphWidth, bool fiveDigits)
    {
        static const char* const Codes[] = {"Qal", "Qt", "Tsm", "Kbf", "Jur", "Qh", "Qp", "Tm", "Mg"};
        b.FormationCount = 0;
        for (int i = 2; i <= b.LithLayerCount && b.FormationCount < BoringTables::FormationCapacity; ++i) {
            ++b.FormationCount;
            b.FormationTable[b.FormationCount][FormationField::Depth] = b.LithLayers[i][LithField::Top];
            b.FormationTable[b.FormationCount][FormationField::Name] = Codes[i % 9];
        }
        for (int r = 1; r <= b.ReportPartCount; ++r) {
            auto& row = b.ReportParts[r];
            if (row[ReportPartField::Keyword] == "USCS")
                row = {"", "FORMATION", ".25", "FORM.", "-"};
            if (row[ReportPartField::Keyword] == "DESCRIPTIONS")
                row[ReportPartField::Width] = std::to_string(std::stof(row[ReportPartField::Width]) - graphWidth);
        }
        // The graph after the descriptions' left neighbour.
        for (int r = b.ReportPartCount; r >= 3; --r)
            b.ReportParts[r + 1] = b.ReportParts[r];
        b.ReportParts[3] = {"", "PG1", std::to_string(graphWidth), "TPH", "-"};
        ++b.ReportPartCount;
        b.SampleParSetup[1] = {"", "TPH", "TPH", fiveDigits ? "0,40000,10000" : "0,5000,1000", "", "Kohlenwasserstoffe",
                               "(mg/kg)", "", "", "", "", "", "", "mg/kg"};
        for (int s = 1; s <= b.SampleCount; ++s)
            b.SampleParValues[static_cast<size_t>(s)][1] = std::to_string((s * 731) % (fiveDigits ? 40000 : 5000));
    }

    // Every page of the open boring built as the window builds it, its check and its
    // laboratory numbers tallied.
    static void everyPage(const std::string& label, Tally& t)
    {
        logHooks().afterDraw = [&t, &label] {
            t.add(label + " p" + std::to_string(docstate().CurrentPage), lastPageCheck());
            // Laboratory numbers on two lines: broken at a separator where one fits.
            std::map<std::string, std::vector<const canvas::Object*>> bySample;
            for (const canvas::Object& o : mainCanvas().objects())
                if (o.attribute("objname") == "labno" && !o.attribute("sample").empty())
                    bySample[o.attribute("sample")].push_back(&o);
            for (const auto& [sample, lines] : bySample) {
                if (lines.size() != 2)
                    continue;
                ++t.twoLineLabNumbers;
                const std::string& first = lines[0]->text;
                if (!first.empty() && separatorChar(first.back()))
                    continue;
                const std::string typed = bor().SampleTable[std::stoi(sample)][SampleField::LabNo];
                const float room = 0.5f - 0.04f;
                for (size_t k = 1; k + 1 < typed.size(); ++k)
                    if (separatorChar(typed[k - 1]) && columns::textWidth(typed.substr(0, k), columns::LegiblePt) <= room &&
                        columns::textWidth(typed.substr(k), columns::LegiblePt) <= room) {
                        ++t.tornLabNumbers;
                        ADD_FAILURE() << label << ": \"" << typed << "\" torn as \"" << first << "\" / \"" << lines[1]->text
                                      << "\"";
                        break;
                    }
            }
        };
        for (int page = 1; page == 1 || page <= logpage().PageCount; ++page) {
            docstate().CurrentPage = page;
            tborstart();
        }
        logHooks() = {};
    }
};

TEST_F(PageCheckTest, TheRealMixPassesThePageCheckAtEveryScale)
{
    const int holes = 12;
    for (const float pageMetres : {10.0f, 20.0f, 31.0f}) {
        Tally t;
        for (int seed = 1; seed <= holes; ++seed) {
            const std::string label = "mix_" + std::to_string(static_cast<int>(pageMetres)) + "m_" + std::to_string(seed);
            RealShapedHole hole = realMixHole(seed, pageMetres);
            hole.labColumn = true;
            fillRealShapedBoring(hole);
            withFormationsAndGraph(bor(), seed % 2 ? 0.25f : 0.3f, seed % 3 == 0);
            // Every text a user types, as real firms and sites type it, in each client style.
            fillLogLongTexts(bor(), seed % 5);
            ASSERT_TRUE(reopen(label + ".bor"));
            everyPage(label, t);
            // For a person to look at: the first hole's last page.
            if (seed == 1) {
                std::string error;
                EXPECT_TRUE(canvas::exportImage(mainCanvas(), testOutputFolder() + "/" + label + "_last.png", 1700, 2200,
                                                canvas::ImageFormat::Png, &error))
                    << error;
            }
        }
        std::cout << "[ check] " << pageMetres << " m a page, " << holes << " holes: " << t.found.overlaps.size()
                  << " overlapping (" << t.formationsOver << " formation names, " << t.unitsOver << " units over numbers), "
                  << t.found.overRules.size() << " crossed by rules, " << t.found.offPaper.size() << " off the paper, "
                  << t.found.bypassed.size() << " past the door; " << t.tornLabNumbers << " of " << t.twoLineLabNumbers
                  << " two-line lab numbers torn\n";
        EXPECT_TRUE(t.found.clean()) << t.found.report();
    }
}

// The shipped sample log with a real firm's five client lines, in every client block
// style, batch-printed to PDF: read back, no word over another and none off the paper;
// each client line printed whole or named with what prints of it.
TEST_F(PageCheckTest, TheSampleLogWithAFirmsClientLinesBatchPrinted)
{
    int overprinting = 0, boxesMeeting = 0, offPaper = 0;
    for (int style = 0; style <= 4; ++style) {
        SCOPED_TRACE(style);
        fillSampleBoring();
        const std::vector<std::string> client = firmClientLines();
        for (size_t i = 0; i < client.size(); ++i)
            bor().ClientLines[i + 1] = client[i];
        bor().ClientStyle = static_cast<int16_t>(style);
        const std::string name = "firm_client_" + std::to_string(style);
        ASSERT_TRUE(reopen(name + ".bor"));
        forgetTextNotPrintedTold();
        ui->messages.clear();
        const std::string pdf = testOutputFolder() + "/" + name + ".pdf";
        std::filesystem::remove(pdf);
        printLogToPdf(pdf);
        EXPECT_TRUE(lastPageCheck().clean()) << lastPageCheck().report();
        for (const std::string& t : cutTextsOf(mainCanvas(), ui->messages).unnamed)
            ADD_FAILURE() << name << ": \"" << t << "\" printed cut, not named";
        std::string said;
        for (const std::string& m : ui->messages)
            said += m + "\n";
        const std::vector<std::vector<WordBox>> pages = pdfPageWords(pdf);
        ASSERT_FALSE(pages.empty());
        std::string text;
        for (const auto& words : pages) {
            const auto over = inkOverInk(words);
            const auto off = wordsOffThePaper(words, 612, 792);
            overprinting += static_cast<int>(over.size());
            boxesMeeting += static_cast<int>(wordsOverWords(words).size());
            offPaper += static_cast<int>(off.size());
            for (const std::string& f : over)
                ADD_FAILURE() << name << ": " << f;
            for (const std::string& f : off)
                ADD_FAILURE() << name << ": " << f;
            text += pageText(words) + " ";
        }
        for (const std::string& line : client) {
            const std::string typed = cp1252ToUtf8(line);
            bool whole = true;
            size_t at = 0;
            std::istringstream in(typed);
            for (std::string w; in >> w && whole;) {
                at = text.find(w, at);
                whole = at != std::string::npos;
            }
            EXPECT_TRUE(whole || said.find(typed) != std::string::npos) << "\"" << typed << "\" neither printed nor named: " << said;
        }
    }
    std::cout << "[ check] sample log with a firm's client lines, styles 0-4: " << overprinting
              << " pairs of words overprinting (their font boxes meet for " << boxesMeeting << "), " << offPaper
              << " words off the paper\n";
}

// The introduction page in both layouts with long titles, legend rows, well rows and the
// firm's client lines: its check finds nothing, its well rows print whole in a box with
// room for them, and its legend rows share one size.
TEST_F(PageCheckTest, TheIntroductionPageWithRealTexts)
{
    for (const int layout : {0, 1}) {
        SCOPED_TRACE(layout);
        resetSectionDocuments();
        ClearBoringArrays();
        fillLogLongTexts(bor());
        fillSectionLongTexts(sectiondocs());
        sectiondocs().IntroLayout = static_cast<int16_t>(layout);
        forgetTextNotPrintedTold();
        ui->messages.clear();
        tborintrostart();
        EXPECT_TRUE(lastPageCheck().clean()) << lastPageCheck().report();
        // The well rows wrap onto the lines their box has left before one is cut; every
        // text printed cut is named as typed.
        for (const std::string& m : ui->messages)
            EXPECT_EQ(m.find("Well-construction row"), std::string::npos) << m;
        for (const std::string& t : cutTextsOf(mainCanvas(), ui->messages).unnamed)
            ADD_FAILURE() << "\"" << t << "\" printed cut, not named";
        // The legend rows' first lines, by the start of their texts (the well rows, of
        // the same words, stand in their own group).
        std::set<long> sizes;
        for (const canvas::Object& o : mainCanvas().objects())
            for (const auto& row : sectiondocs().LegendTable)
                if (o.type == canvas::ObjectType::Text && o.attribute("groupname") != "wellcon" && o.text.size() > 12 &&
                    row[LegendField::Text].rfind(o.text.substr(0, 12), 0) == 0)
                    sizes.insert(std::lround(o.textHeight * 10));
        EXPECT_EQ(sizes.size(), 1u);
        const std::string png = testOutputFolder() + "/intro_real_texts_" + std::to_string(layout) + ".png";
        std::string error;
        EXPECT_TRUE(canvas::exportImage(mainCanvas(), png, 1700, 2200, canvas::ImageFormat::Png, &error)) << error;
    }
}

} // namespace
} // namespace corvalis::test
