// The fence and soil drivers as the main window calls them: a new (empty) document
// draws its defaults, and during a batch print each driver prints its page.
#include "platform/print/PrintJob.h"
#include "platform/print/RecordingPrintJob.h"
#include "sections/FenceDiagram.h"
#include "tests/sections/fence_fixture.h"

namespace corvalis::test {
namespace {

class FenceDriverTest : public SectionTest {
protected:
    void SetUp() override
    {
        SectionTest::SetUp();
        ensureGuiApplication();
        print::setPrintJob(&job);
    }
    void TearDown() override { print::setPrintJob(nullptr); }

    print::RecordingPrintJob job;
};

TEST_F(FenceDriverTest, NewFenceDrawsTheDefaultGridAndNoBorings)
{
    tpanelstart();
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    EXPECT_EQ(sectionstate().SectionBorCount, 0);
    EXPECT_NE(textObject("500"), nullptr);
    EXPECT_TRUE(nodeMarkers().empty());
    EXPECT_TRUE(job.pages.empty());
    EXPECT_GE(ui->progressShown, 1);
    EXPECT_FALSE(ui->progressVisible);
}

TEST_F(FenceDriverTest, BatchPrintPrintsEachDriversPage)
{
    docstate().BatchPrint = 1;
    docstate().BatchNotFirst = 0;
    tpanelstart();
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_EQ(job.pages[0].orientation, print::Orientation::Landscape);

    docstate().BatchNotFirst = 1;
    tloamstart();
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    ASSERT_EQ(job.pages.size(), 2u);
    EXPECT_EQ(job.pages[1].orientation, print::Orientation::Landscape);
    EXPECT_EQ(job.jobsEnded, 0);  // the batch ends the job
}

} // namespace
} // namespace corvalis::test
