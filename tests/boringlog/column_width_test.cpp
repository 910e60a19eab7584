// Text keeps to its column as set: remarks, descriptions and well-construction items
// whose stored lines were wrapped for a wider column are wrapped again to it, and
// headings fit. Checked on the page's objects (inked extents) and on the word boxes of
// the printed PDF (pdftotext -bbox).
#include "boringlog/LogPage.h"
#include "base/TextChars.h"
#include "boringlog/TextNotPrinted.h"
#include "platform/canvas/Renderer.h"
#include "tests/boringlog/pdf_words.h"
#include "tests/boringlog/whole_page_fixture.h"

#include <QRectF>
#include <QStandardPaths>

#include <map>
#include <set>

namespace corvalis::test {
namespace {

class ColumnWidthTest : public WholePageTest {
protected:
    // A one-page log whose remarks, descriptions and well items were wrapped for wide
    // columns; the columns are then set narrow.
    static void narrowColumns(const std::string& remarksWidth, const std::string& descWidth, const std::string& wellWidth)
    {
        ClearBoringArrays();
        BoringTables& b = bor();
        b.BoringName = "CW-1";
        b.ScaleSettings = {"0", "20", "5", "0", "0", "", "Depth In Feet", "0", "100", "", ""};
        b.PageLayout = "P,8.5,11,1,2,0,3,5,0,0,0,0,0,0,0,";
        const std::vector<std::vector<std::string>> parts = {{"DEPTH SCALE", ".4", "(see scale)", "-"},
                                                             {"DESCRIPTIONS", descWidth, "DESCRIPTION OF MATERIALS", "-"},
                                                             {"REMARKS", remarksWidth, "REMARKS AND OBSERVATIONS", "-"},
                                                             {"WELL CONSTRUCTION INFO", wellWidth, "WELL", "CONSTRUCTION"}};
        for (const auto& part : parts) {
            ++b.ReportPartCount;
            for (size_t f = 0; f < part.size(); ++f)
                b.ReportParts[b.ReportPartCount][f + 1] = part[f];
        }
        const char* tops[] = {"0", "8", "20"};
        for (const char* top : tops) {
            ++b.LithLayerCount;
            b.LithLayers[b.LithLayerCount][LithField::Top] = top;
        }
        // Stored lines as a 3.5-in description memo and a 2-in remarks memo left them.
        const std::vector<std::string> desc = {
            "Kalvorite silty sand, fine to medium grained, brownish grey, moist, ",
            "medium dense; trace zenobrite gravel and occasional tavrenid cobbles" + std::string(1, Pilcrow)};
        for (size_t j = 0; j < desc.size(); ++j)
            b.DescLines[1][j + 1] = desc[j];
        b.DescLineCounts[1] = static_cast<int16_t>(desc.size());
        const std::vector<std::string> remarks = {"-3" + std::string(1, Pilcrow), "Quarnelite odour noted in ",
                                                  "cuttings; pelvorine sheen on ",
                                                  "water in the augers." + std::string(1, Pilcrow)};
        for (const auto& r : remarks)
            b.RemarkLines[static_cast<size_t>(++b.RemarkLineCount)] = r;
        b.WellConItems[1][1] = "Material";
        b.WellConItems[1][2] = "Schedule 40 PVC, flush-threaded vornelite joints";
        b.WellConItemCount = 1;
    }

    // The left and right edges (canvas units) of report part n as drawn.
    static std::pair<double, double> columnEdges(int part)
    {
        const double left = logpage().ColumnOriginX[static_cast<size_t>(part)];
        return {left, left + Val(bor().ReportParts[static_cast<size_t>(part)][ReportPartField::Width]) * 600};
    }
};

TEST_F(ColumnWidthTest, StoredTextIsWrappedAgainToANarrowerColumn)
{
    struct Case {
        const char* remarks;
        const char* desc;
        const char* well;
    };
    const Case cases[] = {{"1.4", "3.3", "2"}, {"0.6", "2", "1"}, {"0.5", "2.2", "1.3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("remarks ") + c.remarks + ", descriptions " + c.desc + ", well " + c.well);
        forgetTextNotPrintedTold();
        ui->messages.clear();
        narrowColumns(c.remarks, c.desc, c.well);
        docstate().CurrentPage = 1;
        tborstart();
        EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();

        // Every text of a column, heading included, inside the column's edges; every
        // word of its stored lines printed.
        const std::pair<int, std::string> columns[] = {{2, "USCS-graphic"}, {3, "remarks"}, {4, "wellcon"}};
        for (const auto& [part, objName] : columns) {
            const auto [left, right] = columnEdges(part);
            std::string printed;
            int hyphens = 0;
            for (const canvas::Object& o : all()) {
                if (o.type != canvas::ObjectType::Text || Trim(o.text).empty())
                    continue;
                const QRectF ink = canvas::textExtent(o);
                const bool heading = o.attribute("groupname") == "columns" && ink.left() >= left - 1 && ink.right() <= right + 600;
                if (o.attribute("objname") != objName && !(heading && o.textAnchor().x > left && o.textAnchor().x < right))
                    continue;
                EXPECT_GE(ink.left(), left) << objName << ": " << o.text;
                EXPECT_LE(ink.right(), right) << objName << ": " << o.text;
                // A line that ends inside a word ends in a hyphen.
                const bool broken = o.text.size() > 1 && o.text.back() == '-' && o.text[o.text.size() - 2] != ' ';
                hyphens += broken ? 1 : 0;
                printed += broken ? o.text.substr(0, o.text.size() - 1) + "\n" : o.text;
            }
            // A word wider than the whole column is broken between its letters, with a
            // hyphen: put together again, it reads whole.
            std::erase(printed, ' ');
            std::erase(printed, '\n');
            for (const char* word : {"Kalvorite", "tavrenid", "Quarnelite", "pelvorine", "augers.", "vornelite"})
                if ((objName == "USCS-graphic" && std::string(word).find("avr") != std::string::npos) ||
                    (objName == "remarks" && (word[0] == 'Q' || word[0] == 'p' || word[0] == 'a')) ||
                    (objName == "wellcon" && word[0] == 'v'))
                    EXPECT_NE(printed.find(word), std::string::npos) << objName << " lost '" << word << "': " << printed;
            if (objName == "remarks" && std::string(c.remarks) == "0.5")
                EXPECT_GT(hyphens, 0) << printed;
        }
    }
}

// The same narrow columns printed: the PDF's word boxes of the remarks stay between
// the column's lines.
TEST_F(ColumnWidthTest, PrintedWordsStayBetweenTheColumnLines)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    narrowColumns("0.6", "2", "1");
    const std::string pdf = folder + "narrow.pdf";
    printLogToPdf(pdf);
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();

    const auto [left, right] = columnEdges(3);
    // Canvas units to PDF points: the page prints at its true size inside the quarter inch.
    const double leftPt = (left / 600 + 0.25) * 72;
    const double rightPt = (right / 600 + 0.25) * 72;
    std::set<std::string> seen;
    for (const WordBox& w : pdfWordBoxes(pdf)) {
        if (w.word != "Quarnelite" && w.word != "odour" && w.word != "pelvorine" && w.word != "augers.")
            continue;
        seen.insert(w.word);
        EXPECT_GE(w.xMin, leftPt - 0.5) << w.word;
        EXPECT_LE(w.xMax, rightPt + 0.5) << w.word;
    }
    EXPECT_EQ(seen.size(), 4u);
}

// Names in letters Windows-1252 lacks ("\U+XXXX" in the document): wrapped to the
// narrow column as the letters they are, each printed word between the column's lines
// and every letter printed.
TEST_F(ColumnWidthTest, AnyLettersWrapAsTheLettersTheyAre)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    narrowColumns("1", "1.6", "1");
    const std::vector<std::string> words = {
        "\xC5\x81\xC3\xB3" "d\xC5\xBA", "\xC3\x98rsted", "\xC5\xA0koda", "\xC4\xB0zmir",
        "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1", "\xE4\xB8\xAD\xE6\x96\x87", "\xE2\x89\xA5", "\xC2\xB1",
        "\xC2\xB0", "i\xC5\x82owiec", "\xC5\x9Bredni"};
    std::string paragraph;
    for (int k = 0; k < 3; ++k)
        for (const std::string& w : words)
            paragraph += modelTextOfUtf8(w) + " ";
    // Stored as one long line, as a wide memo left it.
    BoringTables& b = bor();
    b.DescLines[1][1] = paragraph + std::string(1, Pilcrow);
    b.DescLines[1][2].clear();
    b.DescLineCounts[1] = 1;
    const std::string pdf = folder + "letters.pdf";
    printLogToPdf(pdf);
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();

    // On the page: the description's lines within the column, no code cut.
    const auto [left, right] = columnEdges(2);
    int lines = 0;
    for (const canvas::Object& o : all()) {
        if (o.type != canvas::ObjectType::Text || o.attribute("objname") != "USCS-graphic" ||
            o.text.find("\\U+") == std::string::npos)
            continue;
        ++lines;
        const QRectF ink = canvas::textExtent(o);
        EXPECT_GE(ink.left(), left) << o.text;
        EXPECT_LE(ink.right(), right) << o.text;
        EXPECT_EQ(utf8OfModelText(o.text).find('\\'), std::string::npos) << "a code cut: " << o.text;
    }
    EXPECT_GE(lines, 4);

    // Printed: each word of the paragraph three times, between the column's lines.
    std::map<std::string, int> printed;
    for (const WordBox& w : pdfWordBoxes(pdf)) {
        if (std::find(words.begin(), words.end(), w.word) == words.end())
            continue;
        ++printed[w.word];
        EXPECT_GE(w.xMin, canvasToPoints(left) - 0.5) << w.word;
        EXPECT_LE(w.xMax, canvasToPoints(right) + 0.5) << w.word;
    }
    for (const std::string& w : words)
        EXPECT_EQ(printed[w], 3) << w;
}

} // namespace
} // namespace corvalis::test

namespace corvalis::test {
namespace {

// A page layout whose paper is smaller than the frame: the page takes the least paper
// that holds the frame (the title blocks stay above the log), and that is said.
TEST_F(ColumnWidthTest, PaperSmallerThanTheFrameIsEnlargedAndSaid)
{
    narrowColumns("1.4", "2.5", "2");
    bor().PageLayout = "P,7,9,1,2,0,3,5,0,0,0,0,0,0,0,";
    docstate().CurrentPage = 1;
    tborstart();
    EXPECT_EQ(ui->messages, (std::vector<std::string>{"The page layout's paper (7 x 9 in) is smaller than the log's "
                                                      "frame: the page is drawn on 8.5 x 11 in paper."}));
    EXPECT_EQ(mainCanvas().pageExtentX(), 8 * 600);
    EXPECT_EQ(mainCanvas().pageExtentY(), 10.5 * 600);
    EXPECT_EQ(bor().PageLayout, "P,7,9,1,2,0,3,5,0,0,0,0,0,0,0,");   // the document keeps its layout
}

} // namespace
} // namespace corvalis::test
