// The fill-pattern legend of cross sections and fence diagrams with a legend as full as
// consultants make it (twenty rows of 60 characters), printed to PDF and read back
// word by word: every legend word stands clear of the frame, the swatches and every
// other word, inside the paper; a text cut to its place and every row a page has no
// column for is named in the drawing's note.
#include "boringlog/PrintDrawArea.h"
#include "platform/print/PrintJob.h"
#include "platform/print/QtPrintJob.h"
#include "sections/CrossSection.h"
#include "sections/FenceDiagram.h"
#include "sections/LegendBlock.h"
#include "tests/boringlog/page_words.h"
#include "tests/sections/cross_fixture.h"
#include "tests/sections/cross_sample.h"
#include "tests/sections/fence_sample.h"
#include "tests/sections/page_checks.h"

#include <QStandardPaths>

namespace corvalis::test {
namespace {

// Twenty legend texts of 60 characters, from a real site's boring logs.
std::vector<std::string> fullLegend()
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
        "Groundwater measured 14.2 ft below ground surface, 03-12-26",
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
    for (size_t i = std::size(texts) + 1; i <= 30; ++i)
        sectiondocs().LegendTable[i] = {};
    return out;
}

class CrossLegendTest : public CrossTest {
protected:
    void SetUp() override
    {
        CrossTest::SetUp();
        ensureGuiApplication();
        copyProgramFills();
    }
    void TearDown() override { print::setPrintJob(nullptr); }

    // Builds the drawing with `draw` and prints it to pdf as a batch print does.
    static void printToPdf(const std::string& pdf, void (*draw)())
    {
        print::QtPrintJob job(pdf);
        print::setPrintJob(&job);
        docstate().BatchPrint = 1;
        docstate().BatchNotFirst = 0;
        draw();
        job.endPrintJob();
        print::setPrintJob(nullptr);
        docstate().BatchPrint = 0;
    }
};

TEST_F(CrossLegendTest, FullLegendStaysInItsBandAndWhatItCannotPrintIsSaid)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    const struct {
        const char* what;
        const char* paper;   // the cross section's paper ("" a fence diagram)
        double width, height;
        int columns;         // legend columns the page holds
    } cases[] = {
        {"cross section, 11 x 8.5 in.", "L", 11, 8.5, 2},
        {"cross section, 17 x 11 in.", "T", 17, 11, 4},
        {"fence diagram, 11 x 8.5 in.", "", 11, 8.5, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(fillCrossSample(folder));
        if (*c.paper)
            sectiondocs().CrossOptions[2] = c.paper;
        else
            fillFenceSample();
        const std::vector<std::string> legend = fullLegend();
        ui->messages.clear();
        const std::string pdf = testOutputFolder() + "/cross-legend-" + std::to_string(int(c.width)) +
                                (*c.paper ? "" : "-fence") + ".pdf";
        printToPdf(pdf, *c.paper ? &tsectstart : &tpanelstart);
        ASSERT_NEAR(plotstate().PageWidth, c.width, 0.01);
        const std::vector<std::vector<WordBox>> pages = pdfPageWords(pdf);
        ASSERT_EQ(pages.size(), 1u);

        // The legend's band: from the title block's right edge to the frame, the lowest
        // 1.5 in of the frame.
        const double bandLeft = (0.7 + 4.8 + (c.width >= 17 ? 0.4 : 0)) * 72;
        const double bandTop = (c.height - 2.2) * 72;
        std::vector<WordBox> band;
        for (const WordBox& w : pages[0])
            if (w.xMin >= bandLeft - 1 && w.yMin >= bandTop - 1)
                band.push_back(w);
        ASSERT_GT(band.size(), 20u);
        EXPECT_EQ(wordsOffThePaper(band, c.width * 72, c.height * 72), std::vector<std::string>{});
        EXPECT_EQ(wordsOverRules(band, pageRules(mainCanvas())), std::vector<std::string>{});
        EXPECT_EQ(wordsOverWords(pages[0]), std::vector<std::string>{});
        for (const WordBox& w : band)
            EXPECT_LE(w.xMax, (c.width - 0.7) * 72) << wordAt(w);

        // Every row the page prints is whole, or named as cut; every other row named.
        ASSERT_EQ(ui->messages.size(), 1u);
        const std::string& note = ui->messages[0];
        const std::string page = pageText(band);
        for (size_t i = 0; i < legend.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            const std::string caption = legendRowCaption(row) + " \"" + legend[i] + "\"";
            const bool printedWhole = page.find(legend[i].substr(legend[i].size() - 12)) != std::string::npos;
            if (row > 6 * c.columns) {
                EXPECT_NE(note.find(caption), std::string::npos) << "row " << row << " unsaid:\n" << note;
                EXPECT_EQ(page.find(legend[i].substr(0, 12)), std::string::npos) << row;
            } else if (!printedWhole) {
                EXPECT_NE(note.find(caption + " (\""), std::string::npos) << "cut unsaid: row " << row << "\n" << note;
            }
        }
        EXPECT_EQ(note.find("holds legend columns 1 to " + std::to_string(c.columns)) != std::string::npos,
                  legend.size() > size_t(6 * c.columns))
            << note;
        std::cout << "[ note ] " << note << "\n";
        std::cout << "[ page ] " << page::writePng(std::string("cross-legend-") + (*c.paper ? c.paper : "fence"),
                                                   c.width, c.height)
                  << "\n";
    }
}

// The legend dialog's own redraw tells at once which rows the page does not print.
TEST_F(CrossLegendTest, RedrawnAloneTheLegendSaysWhatItCannotPrint)
{
    ASSERT_TRUE(fillCrossSample(folder));
    tsectstart();
    fullLegend();
    ui->messages.clear();
    redrawcrosslegend();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_NE(ui->messages[0].find("rows Col 3:1 \""), std::string::npos) << ui->messages[0];
    EXPECT_EQ(legendRowsNotPrinted(), (std::vector<int>{13, 14, 15, 16, 17, 18, 19, 20}));
}

} // namespace
} // namespace corvalis::test
