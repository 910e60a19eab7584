// What a column wraps and fits to its width prints within it: every column's text of
// real-shaped logs printed to PDF, each word box (pdftotext -bbox) read back between the
// rules of the column it belongs to. The well-construction items are those of a real
// well, wrapped to a 1.5-in column.
#include "document/ReportParts.h"
#include "tests/boringlog/pdf_words.h"
#include "tests/boringlog/whole_page_fixture.h"
#include "tests/support/GeneratedLog.h"

#include <QStandardPaths>

#include <map>

namespace corvalis::test {
namespace {

class ColumnRulesPdfTest : public WholePageTest {
protected:
    // A real-shaped log on the shipped sample's header, its columns narrowed where text
    // is wrapped and fitted, and the items of a real well.
    void realShapedLog(int seed)
    {
        ship("_bor1.bor");
        GeneratedLog log = realLikeLog(seed);
        ASSERT_TRUE(writeGeneratedLog(folder + "_bor1.bor", folder + "RL.bor", log));
        ASSERT_TRUE(open(folder + "RL.bor"));
        BoringTables& b = bor();
        const std::vector<std::vector<std::string>> parts = {
            {"DEPTH SCALE", ".4", "(see scale)", "-"},   {"GRAPHIC", ".25", "GRAPHIC", "-"},
            {"DESCRIPTIONS", "2.2", "DESCRIPTION", "-"}, {"SAMPLE BOX-GRAPHIC", ".25", "Sample", "-"},
            {"BLOW COUNT", ".3", "Blow Count", "-"},     {"LAB NUMBER", ".5", "Lab No.", "(not rotated)"},
            {"WELL CONSTRUCTION INFO", "1.5", "Well Construction", "Information"},
            {"REMARKS", "1.2", "REMARKS", "-"}};
        b.ReportParts = {};
        b.ReportPartCount = 0;
        for (const auto& part : parts) {
            ++b.ReportPartCount;
            for (size_t f = 0; f < part.size(); ++f)
                b.ReportParts[static_cast<size_t>(b.ReportPartCount)][f + 1] = part[f];
        }
        const std::vector<std::pair<std::string, std::string>> items = {
            {"Casing", "2-in. diameter Schedule 40 PVC, flush-threaded"},
            {"Screen", "0.010-in. slot Schedule 40 PVC, 5 to 15 ft"},
            {"Filter pack", "No. 2/12 Monterey sand, 4 to 15 ft"},
            {"Samples at", "5, 7.5, 10, 12.5, 15, 17.5, 20 ft"},
            {"Sampler", "2 in. O.D., 1.4 in. I.D., 18 in. long, 140 lb, 30 in. drop"},
            {"Seal", "Hydrated bentonite chips, 2 to 4 ft"},
            {"Surface completion", "Flush-mount traffic-rated monument in a concrete pad"},
            {"Riser", "2-in. Schedule 40 PVC"},
            {"Sump", "None"},
            {"Centralizers", "Stainless steel at 5 and 15 ft"},
            {"Well cap", "Locking expansion plug"},
            {"Development", "Surged and bailed, 55 gal removed"},
            {"Drilling method", "Hollow-stem auger, 8.25-in. O.D."},
            {"Installed by", "Basin Drilling Co., licence 2291"}};
        b.WellConItemCount = static_cast<int16_t>(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            b.WellConItems[i + 1][WellConField::Prompt] = items[i].first;
            b.WellConItems[i + 1][WellConField::Text] = items[i].second;
        }
        ASSERT_TRUE(reopen("RL.bor"));
    }

    void ship(const std::string& name)
    {
        std::filesystem::copy_file(std::string(CORVALIS_SOURCE_DIR) + "/resources/files/" + name, folder + name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(ColumnRulesPdfTest, EveryPrintedWordStaysBetweenItsColumnsRules)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    for (const int seed : {3, 11, 27}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        realShapedLog(seed);
        // Kept for a person to look at.
        const std::string pdf = testOutputFolder() + "/column-rules-" + std::to_string(seed) + ".pdf";
        printLogToPdf(pdf);

        // The columns' edges and the body's top, as the last page laid them out (every
        // page lays them out alike).
        const LogPageState& lp = logpage();
        struct Column {
            std::string keyword;
            double left, right;
        };
        std::vector<Column> columns;
        for (int part = 1; part <= bor().ReportPartCount; ++part) {
            const auto& row = bor().ReportParts[static_cast<size_t>(part)];
            const double left = lp.ColumnOriginX[static_cast<size_t>(part)];
            const double width = findpartwidth(row[ReportPartField::Keyword], row[ReportPartField::Width]) * 600;
            columns.push_back({row[ReportPartField::Keyword], canvasToPoints(left), canvasToPoints(left + width)});
        }
        // The columns' boxes run from their data origin to BodyHeight - 1.4 in below it.
        const double bodyTop = canvasToPoints(lp.ColumnOriginY[3]);
        const double bodyBottom = canvasToPoints(lp.ColumnOriginY[3] + (lp.BodyHeight - 1.4) * 600);
        std::map<std::string, int> checked;
        const std::vector<std::vector<WordBox>> pages = pdfPageWords(pdf);
        for (size_t page = 0; page < pages.size(); ++page) {
            for (const WordBox& w : pages[page]) {
                if (w.yMin < bodyTop || w.yMax > bodyBottom)
                    continue;
                const double middle = (w.xMin + w.xMax) / 2;
                for (const Column& c : columns) {
                    if (middle < c.left || middle > c.right)
                        continue;
                    ++checked[c.keyword];
                    EXPECT_GE(w.xMin, c.left) << c.keyword << " page " << page + 1 << ": " << w.word;
                    EXPECT_LE(w.xMax, c.right) << c.keyword << " page " << page + 1 << ": " << w.word;
                }
            }
        }
        // The columns that wrap, fit and cut hold words on every log.
        for (const char* keyword : {"DESCRIPTIONS", "LAB NUMBER", "WELL CONSTRUCTION INFO", "REMARKS"})
            EXPECT_GT(checked[keyword], 0) << keyword;
        EXPECT_GT(checked["WELL CONSTRUCTION INFO"], 60);
    }
}

} // namespace
} // namespace corvalis::test
