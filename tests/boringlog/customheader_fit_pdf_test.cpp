// Custom header values as consultants type them, printed to PDF: each word read back
// (pdftotext -bbox) stands inside the box the header's rules draw around its text,
// shrunk where needed; what even the smallest size cannot hold is cut after whole words
// and said; and the page label counts the pages the log prints.
#include "boringlog/CustomHeader.h"
#include "boringlog/TextNotPrinted.h"
#include "tests/boringlog/logpage_sample.h"
#include "tests/boringlog/pdf_words.h"
#include "tests/boringlog/whole_page_fixture.h"

#include <QStandardPaths>

namespace corvalis::test {
namespace {

class CustomHeaderFitTest : public WholePageTest {
protected:
    // Three boxes across the band below the slots (1.5 to 2.5 in down the frame): rules
    // at 0, 3.6, 5.4 and 7.2 in. A left, a centred and a right-aligned value.
    static void boxedHeader(const std::string& left, const std::string& centred, const std::string& right)
    {
        BoringTables& b = bor();
        b.ScaleSettings[4] = "10"; // four pages of 10 ft
        b.HeaderHeights = {"", "2.5", "1.5"};
        b.PageLayout = "P,8.5,11,1,2,11,12,5,0,0,6,0,0,0,0,";
        b.HeaderLineCount = 0;
        for (const char* x : {"0", "3.6", "5.4", "7.2"})
            b.HeaderLines[static_cast<size_t>(++b.HeaderLineCount)] = {"", x, "1.6", x, "2.45", "1"};
        b.HeaderLines[static_cast<size_t>(++b.HeaderLineCount)] = {"", "0", "1.6", "7.2", "1.6", "1"};
        b.HeaderData[0][1][1] = left;
        b.HeaderData[0][2][1] = centred;
        b.HeaderData[0][3][1] = right;
        b.HeaderVarTextCount = 4;
        b.HeaderVarText[1] = {"", "1,1,1", "L", ".05", "2", "10", "", ""};
        b.HeaderVarText[2] = {"", "1,2,1", "C", "4.5", "2", "10", "", ""};
        b.HeaderVarText[3] = {"", "1,3,1", "R", "7.15", "2", "10", "", ""};
        b.HeaderVarText[4] = {"", "PAGE", "R", "7.1", ".6", "8", "", ""};
        b.GenLabels[4] = "Page";
        b.GenLabels[5] = "of";
    }
    // A place x inches right of and y inches below the frame's top-left corner, in PDF
    // points from the paper's top left (the frame stands 0.7 in from the paper's edges).
    static double frameX(double x) { return (0.7 + x) * 72; }
    static double frameY(double y) { return (0.7 + y) * 72; }
};

TEST_F(CustomHeaderFitTest, LongValuesStayInsideTheirBoxesAndACutIsSaid)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    // Real values: a 73-character project name, a long well name.
    const std::string longName = "Stadtwerke Leipzig - Erweiterung Regenrueckhaltebecken Nord, Los 3 (BK 7)";
    ASSERT_EQ(longName.size(), 73u);
    const struct {
        const char* what;
        std::string left, centred, right;
        bool cut;
    } cases[] = {
        {"short values print as designed", "Riverside Fuel Terminal", "26-118", "Checked: R. Lindqvist", false},
        {"real long values shrink into their boxes", longName, "Monitoring well MW-1 (stick-up)",
         "Checked: R. Lindqvist, 2026-03-12", false},
        {"a value no size holds is cut after whole words",
         longName + " " + longName, "26-118", "Checked: R. Lindqvist", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fillSampleBoring();
        boxedHeader(c.left, c.centred, c.right);
        const std::string pdf = testOutputFolder() + "/customheader-fit.pdf";
        printLogToPdf(pdf);
        const int pages = logpage().PageCount;
        ASSERT_GE(pages, 4);

        const std::vector<std::vector<WordBox>> words = pdfPageWords(pdf);
        ASSERT_EQ(static_cast<int>(words.size()), pages);
        // Page 1 holds the band: every word of a value inside its own box.
        const double bandTop = frameY(1.6);
        const double bandBottom = frameY(2.45);
        const double edges[] = {frameX(0), frameX(3.6), frameX(5.4), frameX(7.2)};
        int inBand = 0;
        for (const WordBox& w : words[0]) {
            if (w.yMin < bandTop || w.yMax > bandBottom)
                continue;
            ++inBand;
            const double middle = (w.xMin + w.xMax) / 2;
            for (int box = 0; box < 3; ++box) {
                if (middle < edges[box] || middle > edges[box + 1])
                    continue;
                EXPECT_GE(w.xMin, edges[box]) << w.word;
                EXPECT_LE(w.xMax, edges[box + 1]) << w.word;
            }
        }
        EXPECT_GE(inBand, 3);
        // Every page counts the pages printed.
        for (int page = 1; page <= pages; ++page) {
            std::string label;
            for (const WordBox& w : words[static_cast<size_t>(page - 1)])
                label += w.word + " ";
            EXPECT_NE(label.find("Page " + std::to_string(page) + " of " + std::to_string(pages) + " "),
                      std::string::npos)
                << "page " << page;
        }
        // Said once, over the page it concerns.
        // (What else of the sample the log leaves out is said in its own message.)
        std::string said;
        for (const std::string& m : ui->messages)
            if (m.rfind("Kept in the file but not printed: ", 0) != 0)
                said += m;
        ui->messages.clear();
        if (c.cut) {
            EXPECT_NE(said.find("variable text row 1"), std::string::npos) << said;
            EXPECT_NE(said.find("the end is cut"), std::string::npos) << said;
        } else {
            EXPECT_EQ(said, "");
        }
    }
}

// A log whose first page has the taller header, opened and printed after another log
// at another scale: every page, on screen and on paper, counts the pages printed.
TEST_F(CustomHeaderFitTest, PageCountOfATallerFirstHeaderHoldsAfterAnotherLog)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    for (const char* before : {"5", "40", "2.5"}) {
        SCOPED_TRACE(std::string("the log before at ") + before + " ft a page");
        // Another log, built on screen to its third page.
        fillSampleBoring();
        bor().ScaleSettings[4] = before;
        docstate().CurrentPage = std::min(3, logpage().PageCount > 0 ? 3 : 1);
        tborstart();

        // The 40 ft sample at 8 ft a page under a 2.5/1.5 in header: 5 pages.
        fillSampleBoring();
        boxedHeader("Riverside Fuel Terminal", "26-118", "Checked: R. Lindqvist");
        bor().ScaleSettings[4] = "8";
        docstate().CurrentPage = 1;
        tborstart();
        EXPECT_EQ(logpage().PageNumberText, "1,5");
        EXPECT_NE(textObject("Page 1 of 5"), nullptr);

        const std::string pdf = testOutputFolder() + "/customheader-pagecount.pdf";
        printLogToPdf(pdf);
        const std::vector<std::vector<WordBox>> words = pdfPageWords(pdf);
        ASSERT_EQ(words.size(), 5u);
        for (int page = 1; page <= 5; ++page) {
            std::string label;
            for (const WordBox& w : words[static_cast<size_t>(page - 1)])
                label += w.word + " ";
            EXPECT_NE(label.find("Page " + std::to_string(page) + " of 5 "), std::string::npos) << "page " << page;
        }
    }
}

} // namespace
} // namespace corvalis::test
