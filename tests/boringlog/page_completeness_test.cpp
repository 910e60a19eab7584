// Every description, remark and note word of a crowded log reaches the paper or is
// named in the one message that says what the log cannot print. Each log is printed
// to a PDF file, page after page as a batch prints it, and read back with pdftotext.
#include "boringlog/LogPage.h"
#include "boringlog/TextNotPrinted.h"
#include "tests/boringlog/crowded_boring.h"
#include "tests/boringlog/dense_boring.h"
#include "tests/boringlog/pdf_words.h"
#include "tests/boringlog/whole_page_fixture.h"

#include <QStandardPaths>

#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace corvalis::test {
namespace {

using Words = std::map<std::string, int>;   // word -> how often

const std::string Ellipsis = "\xE2\x80\xA6";   // the cut mark as pdftotext writes it

void addWords(Words& words, const std::string& text)
{
    std::istringstream in(text);
    for (std::string w; in >> w;) {
        while (w.size() >= Ellipsis.size() && w.compare(w.size() - Ellipsis.size(), Ellipsis.size(), Ellipsis) == 0)
            w.erase(w.size() - Ellipsis.size());
        if (!w.empty())
            ++words[w];
    }
}

std::string withoutPilcrows(std::string text)
{
    std::erase(text, Pilcrow);
    return text;
}

// One text of the document whose words must reach the paper: a layer's description,
// the lines after a remark marker, the well-construction notes, the general notes.
struct TextUnit {
    std::string name;
    Words words;
    bool named = false;         // said in the message
    float depth = -1;           // where it belongs (descriptions and remarks)
};

// The words of each page as pdftotext -bbox reads them, blank-separated: word by word,
// so that a word ending in a hyphen is never joined to the word that follows it in
// reading order (another column's, where a line ends in it).
std::vector<std::string> pdfPageTexts(const std::string& pdf)
{
    std::vector<std::string> pages;
    for (const std::vector<WordBox>& page : pdfPageWords(pdf)) {
        std::string text;
        for (const WordBox& w : page)
            text += w.word + " ";
        pages.push_back(text);
    }
    return pages;
}

class PageCompletenessTest : public WholePageTest {
protected:
    void SetUp() override
    {
        WholePageTest::SetUp();
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            GTEST_SKIP() << "poppler-utils are not installed";
    }
    // Prints every page of the open boring into one PDF; returns the text of each page.
    static std::vector<std::string> printLog(const std::string& pdf)
    {
        printLogToPdf(pdf);
        return pdfPageTexts(pdf);
    }

    // The texts of the open boring, each marked when the message names it.
    static std::vector<TextUnit> textUnits(const std::string& message)
    {
        const BoringTables& b = bor();
        std::vector<TextUnit> units;
        // Only texts the log has a place for: a column of their kind, the notes slot.
        auto hasPart = [&b](const std::string& prefix) {
            for (int i = 1; i <= b.ReportPartCount; ++i)
                if (UCase(b.ReportParts[static_cast<size_t>(i)][ReportPartField::Keyword]).rfind(prefix, 0) == 0)
                    return true;
            return false;
        };
        // Header slot items are the layout's fields 4 to 15.
        bool notesSlot = false;
        std::istringstream fields(b.PageLayout);
        int field = 0;
        for (std::string item; std::getline(fields, item, ',');)
            notesSlot = notesSlot || (++field >= 4 && (Val(item) == 10 || Val(item) == 11));
        // Descriptions and remark blocks are named by their depths in the sentences
        // that say they are not printed: "... at 9.1 m (the last 12 of its 40 words)".
        auto namedDepths = [&message](std::initializer_list<const char*> heads) {
            std::set<std::string> out;
            for (const char* head : heads)
                for (size_t at = message.find(head); at != std::string::npos; at = message.find(head, at + 1)) {
                    const std::string sentence = message.substr(at, message.find(" not printed", at) - at);
                    static const std::regex item(R"re(([0-9.-]+)(?: m| ft)? \((?:the last \d+ of its|all) \d+ words?\))re");
                    for (auto it = std::sregex_iterator(sentence.begin(), sentence.end(), item);
                         it != std::sregex_iterator(); ++it)
                        out.insert((*it)[1]);
                }
            return out;
        };
        const std::set<std::string> descriptions =
            namedDepths({"descriptions of the layers at ", "description of the layer at "});
        for (int i = 1; i <= b.LithLayerCount && hasPart("DES"); ++i) {
            TextUnit u;
            u.depth = static_cast<float>(Val(b.LithLayers[i][LithField::Top]));
            u.name = "description at " + Trim(StrSingle(u.depth));
            addWords(u.words, b.LithLayers[i][LithField::Description]);
            const std::string d = Trim(StrSingle(u.depth));
            u.named = descriptions.count(d) > 0 || message.find("layer at " + d + " is longer") != std::string::npos ||
                      message.find("layer at " + d + " m is longer") != std::string::npos;
            units.push_back(u);
        }
        // Remark blocks; a block is named by its depth in the remarks' sentence.
        const std::set<std::string> remarks = namedDepths({"for the remarks at ", "for the remark at "});
        for (int i = 1; i <= b.RemarkLineCount && hasPart("REMARKS"); ++i) {
            const std::string& line = b.RemarkLines[static_cast<size_t>(i)];
            if (!line.empty() && line[0] == '-') {
                TextUnit u;
                u.depth = -static_cast<float>(Val(line));
                u.name = "remark at " + Trim(StrSingle(u.depth));
                u.named = remarks.count(Trim(StrSingle(u.depth))) > 0;
                units.push_back(u);
            } else if (!units.empty() && units.back().name.rfind("remark", 0) == 0) {
                addWords(units.back().words, withoutPilcrows(line));
            }
        }
        TextUnit notes{"well construction notes", {}, message.find("well construction notes") != std::string::npos};
        for (int i = 1; i <= b.WellConNoteCount; ++i)
            addWords(notes.words, withoutPilcrows(b.WellConNotes[static_cast<size_t>(i)]));
        if (hasPart("WELL C") || hasPart("WCON"))
            units.push_back(notes);
        TextUnit general{"general notes", {}, message.find("general notes") != std::string::npos};
        for (int i = 1; i <= 10; ++i)
            addWords(general.words, withoutPilcrows(b.GenNotes[static_cast<size_t>(i)]));
        if (notesSlot)
            units.push_back(general);
        return units;
    }

    struct Figures {
        int printed = 0;
        int reported = 0;
        int lost = 0;
    };

    // Prints the open boring and counts its words: printed, not printed but named in
    // the message, lost. A word of a text not named must be on the paper, on a page
    // that reaches down to where its text belongs.
    Figures checkLog(const std::string& label)
    {
        ui->messages.clear();
        const std::string pdf = testOutputFolder() + "/completeness_" + label + ".pdf";
        std::filesystem::remove(pdf);
        const std::vector<std::string> pages = printLog(pdf);
        std::cout << "[ pdf  ] " << pdf << "\n";
        // Said once for the document, however many pages were built.
        std::vector<std::string> said;
        for (const std::string& m : ui->messages)
            if (m.find("not printed") != std::string::npos || m.find("cut short") != std::string::npos ||
                m.find("run on past the bottom of the boring") != std::string::npos)
                said.push_back(m);
            else
                ADD_FAILURE() << "message: " << m;
        EXPECT_LE(said.size(), 1u);
        const std::string message = said.empty() ? std::string() : said.front();
        if (!message.empty())
            std::cout << "[ said ] " << message << "\n";

        Words paper;
        std::vector<Words> perPage(pages.size());
        int cutMarks = 0;
        for (size_t p = 0; p < pages.size(); ++p) {
            addWords(paper, pages[p]);
            addWords(perPage[p], pages[p]);
            for (size_t at = pages[p].find(Ellipsis); at != std::string::npos; at = pages[p].find(Ellipsis, at + 1))
                ++cutMarks;
        }
        const std::vector<TextUnit> units = textUnits(message);
        Words all;
        Words must;
        for (const TextUnit& u : units)
            for (const auto& [w, n] : u.words) {
                all[w] += n;
                if (!u.named)
                    must[w] += n;
            }
        Figures f;
        for (const auto& [w, n] : all) {
            const int onPaper = paper.count(w) ? paper.at(w) : 0;
            const int notPrinted = std::max(0, n - onPaper);
            const int mustHave = must.count(w) ? must.at(w) : 0;
            const int lost = std::max(0, mustHave - onPaper);
            f.printed += n - notPrinted;
            f.lost += lost;
            f.reported += notPrinted - lost;
            if (lost > 0)
                ADD_FAILURE() << label << ": '" << w << "' printed " << onPaper << " times of " << mustHave;
        }
        // Text drifts down, never up: a word of a text that is not named is on a page
        // whose bottom lies at or below where the text belongs.
        const std::vector<PageSpan>& spans = logpage().PageSpans;
        for (const TextUnit& u : units) {
            if (u.named || u.depth < 0)
                continue;
            for (const auto& [w, n] : u.words) {
                bool found = false;
                for (size_t p = 0; p < perPage.size() && p < spans.size(); ++p)
                    found = found || (perPage[p].count(w) && spans[p].bottom >= u.depth);
                EXPECT_TRUE(found) << label << ": '" << w << "' of the " << u.name << " is on no page that reaches it";
            }
        }
        if (f.reported > 0)
            EXPECT_GT(cutMarks, 0) << label << ": text is cut without the cut mark";
        std::cout << "[ words] " << label << ": printed " << f.printed << ", reported " << f.reported << ", lost "
                  << f.lost << " (" << pages.size() << " pages, " << cutMarks << " cut marks)\n";
        return f;
    }
};

TEST_F(PageCompletenessTest, DenseLogPortraitAndLandscape)
{
    for (const DenseLayout layout : {DenseLayout::Portrait, DenseLayout::Landscape}) {
        const std::string label = layout == DenseLayout::Portrait ? "dense_portrait" : "dense_landscape";
        SCOPED_TRACE(label);
        forgetTextNotPrintedTold();
        fillDenseBoring(layout);
        ASSERT_TRUE(reopen(label + ".bor"));
        const Figures f = checkLog(label);
        EXPECT_EQ(f.lost, 0);
        EXPECT_GT(f.printed, 0);
    }
}

TEST_F(PageCompletenessTest, GeneratedCrowdedMetricLog)
{
    for (const unsigned seed : {7u, 31u}) {
        const std::string label = "crowded_" + std::to_string(seed);
        SCOPED_TRACE(label);
        forgetTextNotPrintedTold();
        fillCrowdedBoring(seed);
        ASSERT_TRUE(reopen(label + ".bor"));
        const Figures f = checkLog(label);
        EXPECT_EQ(f.lost, 0);
        // Pages after the boring's 3 carry its descriptions on, and nothing else.
        EXPECT_EQ(logpage().PageCount - logpage().ContinuationPages, 3);
    }
}

} // namespace
} // namespace corvalis::test
