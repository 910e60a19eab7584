// The introduction page as consultants fill it, printed to PDF and read back word by
// word (pdftotext -bbox): report titles of 60-100 characters, a long map title, twenty
// legend rows of 60 characters, a well-construction box fuller than it holds. Every
// word stands on the paper, clear of every rule and of every other word; a text that
// does not fit its place even wrapped and at the smallest size is cut and said. The
// shipped sample prints no paragraph mark.
#include "boringlog/PrintDrawArea.h"
#include "document/IntroFile.h"
#include "platform/canvas/ImageExport.h"
#include "platform/print/PrintJob.h"
#include "platform/print/QtPrintJob.h"
#include "tests/boringlog/intropage_fixture.h"
#include "tests/boringlog/intropage_sample.h"
#include "tests/boringlog/page_words.h"
#include "tests/support/ProgramFolder.h"

#include <QStandardPaths>

#include <iostream>

#include <filesystem>
#include <regex>

namespace corvalis::test {
namespace {

// Real report titles, 60 to 100 characters.
const std::string Title60 = "Phase II Environmental Site Assessment, Riverside Fuel Term.";
const std::string Title100 =
    "Phase II Environmental Site Assessment and Groundwater Monitoring, Former Riverside Fuel Terminal";
const std::string MapTitle100 =
    "Site Plan with Boring, Monitoring Well and Soil Gas Probe Locations (Figure 2), Scale 1 in. = 40 ft";

// Legend texts as a consultant writes them, each exactly 60 characters.
std::vector<std::string> legendTexts()
{
    const char* texts[] = {
        "SM - Silty SAND, fine to medium grained, brown, moist (fill)",
        "CL - Lean CLAY with sand, medium stiff, grey-brown, moist",
        "SP - Poorly graded SAND, fine grained, tan, wet, loose",
        "GW - Well graded GRAVEL with sand, dense, grey, wet",
        "ML - SILT with fine sand, soft, olive grey, moist, low plast.",
        "CH - Fat CLAY, stiff, dark grey, moist, high plasticity",
        "SC - Clayey SAND, fine to coarse grained, red-brown, damp",
        "GP - Poorly graded GRAVEL, rounded, medium dense, wet",
        "SW - Well graded SAND with gravel, medium dense, brown, wet",
        "MH - Elastic SILT, firm, mottled grey and orange, moist",
        "PT - PEAT, fibrous, dark brown, wet, strong organic odour",
        "AR - Artificial fill: brick, concrete, asphalt fragments",
        "GM - Silty GRAVEL with sand, dense, brown, moist (fill)",
        "GC - Clayey GRAVEL with sand, very dense, red-brown, damp",
        "SH - SHALE, weathered, grey, highly fractured, soft to firm",
        "SS - SANDSTONE, fine grained, buff, moderately weathered",
        "LS - LIMESTONE, fossiliferous, light grey, slightly weathered",
        "F45 - Silty CLAY, stiff, brown with grey mottles, moist",
        "F41 - Grout: Portland cement with 5 percent bentonite seal",
        "F0 - Groundwater measured 14.2 ft below ground, 03-12-2026",
    };
    const char* fills[] = {"SM", "CL", "SP", "GW", "ML", "CH", "SC", "GP", "SW", "MH",
                           "PT", "AR", "GM", "GC", "SH", "SS", "LS", "F45", "F41", ""};
    std::vector<std::string> out;
    for (size_t i = 0; i < std::size(texts); ++i) {
        std::string t = texts[i];
        while (t.size() < 60)
            t += ".";
        t.resize(60);
        out.push_back(t);
        sectiondocs().LegendTable[i + 1] = {"", fills[i], i == 19 ? "102 153 204" : "", t};
    }
    return out;
}

class IntroFitPdfTest : public IntroPageTest {
protected:
    void SetUp() override
    {
        IntroPageTest::SetUp();
        copyProgramFills(folder);
        fillSampleIntro();
    }
    void TearDown() override { print::setPrintJob(nullptr); }

    // Draws the page and prints it to pdf as a batch print does.
    static void printIntroToPdf(const std::string& pdf)
    {
        print::QtPrintJob job(pdf);
        print::setPrintJob(&job);
        docstate().BatchPrint = 1;
        docstate().BatchNotFirst = 0;
        tborintrostart();
        job.endPrintJob();
        print::setPrintJob(nullptr);
        docstate().BatchPrint = 0;
    }
    // The words of a text in the page's words, in order: all of them printed.
    static bool printedWhole(const std::string& page, const std::string& text)
    {
        size_t at = 0;
        size_t from = 0;
        while (from < text.size()) {
            const size_t blank = std::min(text.find(' ', from), text.size());
            const std::string word = text.substr(from, blank - from);
            from = blank + 1;
            if (word.empty())
                continue;
            at = page.find(word, at);
            if (at == std::string::npos)
                return false;
            at += word.size();
        }
        return true;
    }
};

TEST_F(IntroFitPdfTest, EveryTextStaysInItsPlaceOrIsCutAndSaid)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    const std::vector<std::string> legend = legendTexts();
    // A box filled to its 30 rows: more than the right-hand box of layout 0 holds.
    BoringTables& b = bor();
    for (int i = 0; i < 13; ++i) {
        ++b.WellConItemCount;
        b.WellConItems[b.WellConItemCount] = {"", "Sample interval " + std::to_string(i + 1),
                                              std::to_string(10 + i) + ".0 - " + std::to_string(11 + i) + ".5 ft"};
    }
    const struct {
        int layout;
        std::string title;
        std::string mapTitle;
    } cases[] = {
        {1, Title100, MapTitle100},
        {0, Title100, MapTitle100},
        {1, Title60, "Site Plan"},
        {0, Title60, "Site Plan (Figure 2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("layout " + std::to_string(c.layout) + ", title of " + std::to_string(c.title.size()));
        sectiondocs().IntroLayout = c.layout;
        sectiondocs().IntroTitle = c.title;
        sectiondocs().IntroMapTitle = c.mapTitle;
        ui->messages.clear();
        const std::string pdf = testOutputFolder() + "/intro-fit-" + std::to_string(c.layout) + ".pdf";
        printIntroToPdf(pdf);
        const std::vector<std::vector<WordBox>> pages = pdfPageWords(pdf);
        ASSERT_EQ(pages.size(), 1u);
        const std::vector<WordBox>& words = pages[0];
        ASSERT_GT(words.size(), 200u);

        EXPECT_EQ(wordsOffThePaper(words, 612, 792), std::vector<std::string>{});
        EXPECT_EQ(wordsOverRules(words, pageRules(mainCanvas())), std::vector<std::string>{});
        EXPECT_EQ(wordsOverWords(words), std::vector<std::string>{});
        std::cout << "[ boxes ] " << wordsOverWords(words, true).size()
                  << " pairs of whole line boxes meet (lines set 1 em apart)\n";

        // Each text whole on the page, or named in the page's message.
        std::string said;
        for (const std::string& m : ui->messages)
            said += m + "\n";
        const std::string page = pageText(words);
        std::vector<std::string> texts = legend;
        texts.insert(texts.end(), {c.title, c.mapTitle});
        int cut = 0;
        for (const std::string& text : texts) {
            if (printedWhole(page, text))
                continue;
            ++cut;
            EXPECT_NE(said.find(text), std::string::npos) << "cut unsaid: " << text << "\n" << said;
        }
        // A well-construction row not printed whole is named by its number.
        std::smatch left;
        const int firstLeft = std::regex_search(said, left, std::regex("rows? ([0-9]+)( to [0-9]+)? \\((from )?\""))
                                  ? std::stoi(left[1])
                                  : b.WellConItemCount + 1;
        for (int i = 1; i <= b.WellConItemCount; ++i) {
            const auto& row = b.WellConItems[static_cast<size_t>(i)];
            if (i >= firstLeft || UCase(row[WellConField::Text]) == "HEADING")
                continue;
            if (!printedWhole(page, row[WellConField::Prompt] + " : " + row[WellConField::Text])) {
                ++cut;
                EXPECT_NE(said.find("Well-construction row"), std::string::npos) << "row " << i << " unsaid\n" << said;
            }
        }
        // The rows the box has no room for are named.
        EXPECT_EQ(said.find("The well-construction box holds") != std::string::npos, c.layout == 0) << said;
        // A real-length title wraps before it shrinks, and prints whole.
        EXPECT_TRUE(printedWhole(page, c.title)) << page;
        EXPECT_TRUE(printedWhole(page, c.mapTitle)) << page;
        // Legend texts of 60 characters fit their places, wrapped and smaller.
        for (const std::string& text : legend)
            EXPECT_TRUE(printedWhole(page, text)) << text;
        std::cout << "[ said ] " << cut << " texts cut or left out: " << said << "\n";
    }
}

// The sample as shipped, opened through its file and printed: its well-construction
// notes (paragraphs ended by the memo's mark) print without the mark, as the log's
// well column prints them.
TEST_F(IntroFitPdfTest, TheShippedIntroductionPagePrintsNoParagraphMark)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    resetSectionDocuments();
    resetBoringTables();
    docstate().DataFilePath = std::string(CORVALIS_SOURCE_DIR) + "/resources/files/_intro1.int";
    ASSERT_TRUE(OpenIntroFile());
    ASSERT_NE(bor().WellConNotes[2].find(Pilcrow), std::string::npos);
    const std::string pdf = testOutputFolder() + "/intro-sample.pdf";
    printIntroToPdf(pdf);
    for (const auto& o : mainCanvas().objects())
        EXPECT_EQ(o.text.find(Pilcrow), std::string::npos) << o.text;
    const std::vector<std::vector<WordBox>> pages = pdfPageWords(pdf);
    ASSERT_EQ(pages.size(), 1u);
    const std::string page = pageText(pages[0]);
    EXPECT_EQ(page.find("\xC2\xB6"), std::string::npos) << page;
    EXPECT_NE(page.find("hours."), std::string::npos);
    EXPECT_EQ(wordsOverWords(pages[0]), std::vector<std::string>{});
    EXPECT_EQ(wordsOverRules(pages[0], pageRules(mainCanvas())), std::vector<std::string>{});
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
}

// Pictures of both layouts of the page at its fullest, for a person to look at.
TEST_F(IntroFitPdfTest, PicturesOfTheFullPage)
{
    legendTexts();
    sectiondocs().IntroTitle = Title100;
    sectiondocs().IntroMapTitle = MapTitle100;
    for (int layout : {1, 0}) {
        sectiondocs().IntroLayout = layout;
        tborintrostart();
        const std::string png = testOutputFolder() + "/intro-page-layout" + std::to_string(layout) + ".png";
        std::string error;
        EXPECT_TRUE(canvas::exportImage(mainCanvas(), png, 1275, 1650, canvas::ImageFormat::Png, &error)) << error;
    }
}

} // namespace
} // namespace corvalis::test
