// A batch of cross sections and fences through the window's Batch Print: what each
// page cannot show (parameter boxes without room, names cut, borings outside a fence's
// plan) is not told in a message box per page but listed once at the batch's end, under
// each document's file, as a log's texts not printed are; a section opened alone still
// tells its note at once.
#include "tests/app/AppFixture.h"
#include "document/CrossFile.h"
#include "document/FenceFile.h"
#include "platform/print/PrintJob.h"
#include "platform/print/RecordingPrintJob.h"
#include "tests/sections/narrow_fence.h"
#include "tests/support/ProgramFolder.h"

#include <sstream>

namespace corvalis::test {
namespace {

class BatchSectionNotesTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The real readers and drivers.
        app::resetDocumentKinds();
        print::setPrintJob(&job);
        ensureGuiApplication("test_app");
    }
    void TearDown() override
    {
        print::setPrintJob(nullptr);
        AppTest::TearDown();
    }

    // A cross section of the strip saved as data/NAME.cro, its borings beside it.
    std::string saveStrip(const std::string& name, const std::vector<NamedStripBoring>& borings, const std::string& paper)
    {
        std::vector<SiteBoring> sites;
        for (const auto& b : borings)
            sites.push_back(b.site);
        EXPECT_TRUE(writeSiteBorings(data_, sites));
        EXPECT_TRUE(fillNamedStripCross(data_, borings, paper, "P1"));
        docstate().DataFilePath = data_ + name + ".cro";
        EXPECT_TRUE(SaveCrossFile());
        return docstate().DataFilePath;
    }
    print::RecordingPrintJob job;
};

TEST_F(BatchSectionNotesTest, EachSectionsNoteIsListedOnceAtTheBatchsEnd)
{
    app::DrawArea& w = window();
    settings().LastFolder = data_;
    std::vector<std::string> paths;
    paths.push_back(saveStrip("dense", denseStripBorings(false), "L"));
    paths.push_back(saveStrip("long-names", identifierLastStripBorings(false), "L"));
    paths.push_back(saveStrip("redrills", redrillLineBorings(false), "L"));
    const std::vector<SiteBoring> narrow = narrowSiteBorings(6);
    EXPECT_TRUE(writeSiteBorings(data_, narrow));
    fillNarrowFence(narrow, "L", false, squareRange());
    docstate().DataFilePath = data_ + "narrow.fen";
    ASSERT_TRUE(SaveFenceFile());
    paths.push_back(docstate().DataFilePath);

    ui->messages.clear();
    ui->openAnswers.push_back(paths);
    w.runItem("mnuBatchPrint");
    EXPECT_EQ(job.pages.size(), paths.size());
    EXPECT_EQ(job.jobsEnded, 1);
    // One list, not a box per page.
    ASSERT_EQ(ui->messages.size(), 1u) << ui->messages.front();
    std::istringstream list(ui->messages.front());
    std::string line;
    std::getline(list, line);
    EXPECT_EQ(line, "Some text of the printed documents is not printed:");
    std::map<std::string, std::vector<std::string>> byFile;
    while (std::getline(list, line)) {
        if (line.empty())
            continue;
        const size_t colon = line.find(": ");
        ASSERT_NE(colon, std::string::npos) << line;
        byFile[line.substr(0, colon)].push_back(line.substr(colon + 2));
    }
    const auto says = [&](const std::string& path, const std::string& start) {
        const auto& lines = byFile[path];
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(says(paths[0], "No room was found for the parameter boxes of ")) << ui->messages.front();
    EXPECT_TRUE(says(paths[1], "The name \"Cable percussion borehole")) << ui->messages.front();
    EXPECT_TRUE(says(paths[3], "These borings stand outside the fence's plan range")) << ui->messages.front();
    EXPECT_EQ(logpage().CollectingNotPrinted, 0);

    // Opened alone, a section tells its note at once.
    ui->messages.clear();
    ui->openAnswers.push_back({paths[3]});
    w.mnuOpenFile_Click();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages.front().rfind("These borings stand outside the fence's plan range", 0), 0u) << ui->messages.front();
}

} // namespace
} // namespace corvalis::test
