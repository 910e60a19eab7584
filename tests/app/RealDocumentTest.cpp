// The window over the real readers, writers and log driver.
#include "tests/app/AppFixture.h"

#include "platform/canvas/Drawing.h"

#include <QAction>
#include <QCoreApplication>

namespace corvalis::test {
namespace {

class RealDocumentTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        app::resetDocumentKinds();
    }
};

TEST_F(RealDocumentTest, OpensDrawsAndSavesABoringLog)
{
    const std::string source = std::string(CORVALIS_FIXTURES) + "/metric/feet.bor";
    const std::string doc = file("feet.bor", readFileBytes(source));
    app::DrawArea& w = window(doc);
    // The startup step opens and draws the document named on the command line; every check below
    // depends on it having run.
    w.startupStep();
    EXPECT_EQ(docstate().DataFilePath, doc);
    EXPECT_EQ(caption(), "TarnBore 2002 - " + doc);
    EXPECT_GT(mainCanvas().count(), 10);
    EXPECT_GE(logpage().PageCount, 1);

    const std::string copy = data_ + "copy.bor";
    // The scripted user interface answers the Save As dialog with this path.
    ui->saveAnswers.push_back(copy);
    EXPECT_TRUE(w.mnuSaveAsFile_Click());
    // The saved bytes begin with "v2002", and the caption after saving reads "TarnBore v. 2002",
    // unlike "TarnBore 2002" after opening.
    EXPECT_EQ(readFileBytes(copy).substr(0, 5), "v2002");
    EXPECT_EQ(caption(), "TarnBore v. 2002 - " + copy);
}

TEST_F(RealDocumentTest, FirstStartWithoutArgumentsDrawsTheSampleBoring)
{
    const std::string sample = std::string(CORVALIS_PROGRAM_DIR) + "/_bor1.bor";
    // Without the sample in the program folder there is no first-start boring to draw, so the test
    // is skipped.
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the sample boring is not in the program folder";
    std::filesystem::copy_file(sample, program_ + "_bor1.bor");
    app::DrawArea& w = window();
    w.startupStep();
    EXPECT_EQ(docstate().DataFilePath, program_ + "_bor1.bor");
    EXPECT_GT(mainCanvas().count(), 10);
    // A first start with no arguments logs "about" and then "welcome", and nothing else.
    EXPECT_EQ(log, (std::vector<std::string>{"about", "welcome"}));
}

TEST_F(RealDocumentTest, NewDocumentsOfTheOtherKindsShowAnEmptyPage)
{
    app::DrawArea& w = window();
    w.show();
    QCoreApplication::processEvents();
    // Kinds 2 to 5: each new document has no objects but a page with a positive view width.
    for (int kind = 2; kind <= 5; ++kind) {
        w.newFile(kind);
        EXPECT_EQ(mainCanvas().count(), 0) << kind;
        EXPECT_GT(mainCanvas().viewWidth, 0) << kind;
    }
}

TEST_F(RealDocumentTest, FillGuideReplacesTheDrawingButNotTheDocument)
{
    app::DrawArea& w = window();
    w.newFile(2);
    w.runItem(QStringLiteral("mnuFillGuideDefault"));
    EXPECT_EQ(caption(), "Fill Pattern Guide - Default Patterns");
    EXPECT_GT(mainCanvas().count(), 0);
    // The fill guide replaces only the canvas: the document kind stays 2, and the cross-title item
    // is still shown.
    EXPECT_EQ(settings().DataFileKind, 2);
    EXPECT_TRUE(w.action(QStringLiteral("mnuCrossTitle"))->isVisible());
}

} // namespace
} // namespace corvalis::test
