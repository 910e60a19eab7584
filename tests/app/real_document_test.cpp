// The window over the real readers, writers and log driver.
#include "tests/app/AppFixture.h"

#include "boringlog/LogPageState.h"
#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "document/SectionDocuments.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Dump.h"
#include "platform/canvas/ImageExport.h"
#include "sections/CrossSection.h"
#include "sections/SectionState.h"
#include "tests/support/RealShapedLog.h"

#include <QAction>
#include <QCoreApplication>
#include <QTest>
#include <QToolButton>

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
    w.startupStep();
    EXPECT_EQ(docstate().DataFilePath, doc);
    EXPECT_EQ(caption(), "TarnBore 2002 - " + doc);
    EXPECT_GT(mainCanvas().count(), 10);
    EXPECT_GE(logpage().PageCount, 1);

    const std::string copy = data_ + "copy.bor";
    ui->saveAnswers.push_back(copy);
    EXPECT_TRUE(w.mnuSaveAsFile_Click());
    EXPECT_EQ(readFileBytes(copy).substr(0, 5), "v2002");
    EXPECT_EQ(caption(), "TarnBore v. 2002 - " + copy);
}

// Counts that cannot be one drive, typed on the first two pages of a log, are said once
// for the log, each with its depths as typed, however the user turns its pages.
TEST_F(RealDocumentTest, CountsThatAreNoDriveOnTwoPagesAreSaidOnceForTheLog)
{
    EnvironmentalHole hole;
    hole.seed = 4;  // a sample every 2.5 ft
    fillEnvironmentalBoring(hole);
    BoringTables& b = bor();
    b.ScaleSettings[4] = "10";  // a page every 10 ft
    b.SampleTable[1][SampleField::Blows] = "5,7,9,114-6-8";  // 2.5-4 ft, page 1
    b.SampleTable[5][SampleField::Blows] = "12,114,20";      // 12.5-14 ft, page 2
    ASSERT_EQ(b.SampleTable[5][SampleField::Top], "12.5");
    docstate().DataFilePath = data_ + "MW-4.bor";
    ASSERT_TRUE(SaveBoringFile());

    app::DrawArea& w = window();
    w.startupStep();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ui->messages.clear();
    ui->openAnswers.push_back({data_ + "MW-4.bor"});
    w.mnuOpenFile_Click();
    ASSERT_EQ(docstate().DataFilePath, data_ + "MW-4.bor");
    ASSERT_GE(logpage().PageCount, 2);
    // Next page, back, and next again, by the toolbar's buttons.
    for (int button : {22, 21, 22}) {
        QTest::mouseClick(w.toolbarButton(button), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(docstate().CurrentPage, 2);
    ASSERT_LE(logpage().PageTopDepth, 13.25f);
    ASSERT_GE(logpage().PageBotDepth, 13.25f);

    std::vector<std::string> said;
    for (const std::string& m : ui->messages)
        if (m.find("cannot be the blows of one drive") != std::string::npos)
            said.push_back(m);
    ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(ui->messages);
    EXPECT_NE(said[0].find("\"5,7,9,114-6-8\" (2.5-4.0 ft)"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("\"12,114,20\" (12.5-14.0 ft)"), std::string::npos) << said[0];
}

// A 5.0 cross section keeps where its borings stand and nothing else of them: opened
// beside its boring files it is drawn with its boreholes, their names and layers read
// from those files. The one not there has nothing to draw: it is named, to be browsed
// for, and left out of the page (no column at its place, no fill to it); the page is
// that of the list without it.
TEST_F(RealDocumentTest, AnOldCrossSectionBesideItsBoringFilesOpensWithItsBoreholesDrawn)
{
    const std::string resources = std::string(CORVALIS_SOURCE_DIR) + "/resources/files/";
    for (int k = 1; k <= 4; ++k)
        file("_crossb" + std::to_string(k) + ".bor", readFileBytes(resources + "_crossb" + std::to_string(k) + ".bor"));
    std::vector<std::string> lines = {"", "55,_crossb1.bor,19,B", "160,_crossb2.bor,,B", "270,_crossb3.bor,,B",
                                      "375,_crossb4.bor,11,B", "450,_crossb9.bor,,B"};
    lines.resize(16);
    for (const char* line : {"ignored", "0", "450", "50", "feet", "330", "270", "10", "feet", "ignored",
                             "Cross Section A-A'", "Tank Farm", "Portland, Oregon", "A", "A'", "Y", "SM;Silty sand",
                             "CL;Lean clay", "SP;Sand", "GW;Gravel", "", "", "", ""})
        lines.push_back(line);
    const std::string doc = file("old50.cro", joinFileLines(lines));
    app::DrawArea& w = window(doc);
    w.startupStep();
    ASSERT_EQ(ui->messages.size(), 3u);
    EXPECT_NE(ui->messages[0].find("version 5.0 format"), std::string::npos);
    EXPECT_NE(ui->messages[1].find("which are not drawn until they are chosen again with \"Browse for Boring File\" in "
                                   "Cross Section Boring Info:\nboring 5, _crossb9.bor: not found (looked for as " +
                                   data_ + "_crossb9.bor)"),
              std::string::npos)
        << ui->messages[1];
    EXPECT_EQ(ui->messages[1].find("boring 1,"), std::string::npos);
    EXPECT_EQ(ui->messages[2], "These borings are not drawn: nothing has been read from their boring files (no name, "
                               "elevation, depths or layers): boring 5 (_crossb9.bor). Choose each with \"Browse for "
                               "Boring File\" in Cross Section Boring Info to draw it.");

    // Each boring found is drawn: its name, and fills between the borings.
    const SectionDocuments& d = sectiondocs();
    for (int b = 1; b <= 4; ++b)
        EXPECT_GT(d.CrossLayerCounts[static_cast<size_t>(b)], 0) << b;
    std::vector<std::string> texts;
    size_t polygons = 0;
    for (const canvas::Object& o : mainCanvas().objects()) {
        if (o.type == canvas::ObjectType::Text)
            texts.push_back(o.text);
        polygons += o.type == canvas::ObjectType::Polygon ? 1 : 0;
    }
    for (const char* boring : {"B-1", "B-2", "B-3", "B-4"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), boring), texts.end()) << boring;
    EXPECT_GT(polygons, 8u);
    // Nothing stands right of B-4's column but B-4's own layers, carried level to the
    // section's end (no fill down toward an elevation of 0 at 450).
    const float face = sectionstate().SectionColumnRight[4];
    size_t strips = 0;
    for (const canvas::Object& o : mainCanvas().objects()) {
        if (o.bounds.x1 <= face + 1)
            continue;
        EXPECT_NE(o.attribute("groupname"), "crossborings") << canvas::dumpObject(o);
        EXPECT_EQ(o.attribute("nodeselected"), "") << canvas::dumpObject(o);
    }
    for (const canvas::Object& o : mainCanvas().objects()) {
        if (o.type != canvas::ObjectType::Polygon || !o.attribute("groupname").empty() || o.bounds.x2 <= face + 1)
            continue;
        ++strips;
        for (const auto& p : o.placedPoints())
            EXPECT_TRUE(p.y == o.bounds.y1 || p.y == o.bounds.y2) << canvas::dumpObject(o);
    }
    EXPECT_EQ(strips, static_cast<size_t>(d.CrossLayerCounts[4]));
    const std::string png = testOutputFolder() + "/old50_cross_opened.png";
    std::string error;
    EXPECT_TRUE(canvas::exportImage(mainCanvas(), png, 1650, 1275, canvas::ImageFormat::Png, &error)) << error;

    // The very page of the list without boring 5.
    const std::string page = canvas::dumpObjects(mainCanvas());
    const SectionDocuments opened = sectiondocs();
    sectiondocs().CrossBorCount = 4;
    tsectstart();
    EXPECT_EQ(page, canvas::dumpObjects(mainCanvas()));
    sectiondocs() = opened;
}

TEST_F(RealDocumentTest, OpensAndDrawsTheOtherKinds)
{
    struct Case {
        const char* fixture;
        int kind;
        const char* caption;
    };
    const Case cases[] = {{"crossdoc/current.cro", 2, "TarnSect 2002 - "},
                          {"fencedoc/current.fen", 3, "TarnPanel 2002 - "},
                          {"soilintro/soil21.soi", 4, "TarnLoam 2002 - "},
                          {"soilintro/current.int", 5, "Intro Page - "}};
    app::DrawArea& w = window();
    for (const Case& c : cases) {
        const std::string name = std::filesystem::path(c.fixture).filename().string();
        const std::string doc = file(name, readFileBytes(std::string(CORVALIS_FIXTURES) + "/" + c.fixture));
        ui->openAnswers.push_back({doc});
        w.mnuOpenFile_Click();
        EXPECT_EQ(settings().DataFileKind, c.kind) << c.fixture;
        EXPECT_EQ(caption(), c.caption + doc) << c.fixture;
        EXPECT_GT(mainCanvas().count(), 0) << c.fixture;
    }
}

TEST_F(RealDocumentTest, FirstStartWithoutArgumentsDrawsTheSampleBoring)
{
    const std::string sample = std::string(CORVALIS_PROGRAM_DIR) + "/_bor1.bor";
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the sample boring is not in the program folder";
    std::filesystem::copy_file(sample, program_ + "_bor1.bor");
    app::DrawArea& w = window();
    w.startupStep();
    EXPECT_EQ(docstate().DataFilePath, program_ + "_bor1.bor");
    EXPECT_GT(mainCanvas().count(), 10);
    EXPECT_EQ(log, (std::vector<std::string>{"about", "welcome"}));

    // The sample is the user's to copy: Save asks for a new name in the user's own
    // folder, and the program's file keeps its bytes whatever the answer.
    const std::string shipped = readFileBytes(program_ + "_bor1.bor");
    bor().ClientLines[1] = "Edited";
    docstate().FileChanged = 1;
    ui->fileRequests.clear();
    EXPECT_FALSE(w.mnuSaveFile_Click()); // the dialog cancelled
    ASSERT_EQ(ui->fileRequests.size(), 1u);
    EXPECT_EQ(ui->fileRequests[0].title, "Save");
    EXPECT_EQ(ui->fileRequests[0].folder, homeFolder());
    EXPECT_EQ(readFileBytes(program_ + "_bor1.bor"), shipped);
    ui->saveAnswers.push_back(data_ + "my site.bor");
    EXPECT_TRUE(w.mnuSaveFile_Click());
    EXPECT_EQ(docstate().DataFilePath, data_ + "my site.bor");
    EXPECT_NE(readFileBytes(data_ + "my site.bor").find("Edited"), std::string::npos);
    EXPECT_EQ(readFileBytes(program_ + "_bor1.bor"), shipped);
}

TEST_F(RealDocumentTest, NewDocumentsOfTheOtherKindsAreDrawnByTheirDrivers)
{
    app::DrawArea& w = window();
    w.show();
    QCoreApplication::processEvents();
    for (int kind = 2; kind <= 5; ++kind) {
        w.newFile(kind);
        EXPECT_GT(mainCanvas().count(), 0) << kind;  // at least the frame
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
    EXPECT_EQ(settings().DataFileKind, 2);
    EXPECT_TRUE(w.action(QStringLiteral("mnuCrossTitle"))->isVisible());
}

TEST_F(RealDocumentTest, PagingBackIntoALogAfterAFillGuideNamesTheLogAgain)
{
    const std::string doc = file("feet.bor", readFileBytes(std::string(CORVALIS_FIXTURES) + "/metric/feet.bor"));
    app::DrawArea& w = window(doc);
    w.startupStep();
    const std::string logCaption = caption();
    ASSERT_EQ(logCaption, "TarnBore 2002 - " + doc);
    for (const char* guide : {"mnuFillGuideDefault", "mnuFillGuideAll"}) {
        w.runItem(QString::fromLatin1(guide));
        EXPECT_EQ(caption().rfind("Fill Pattern Guide - ", 0), 0u) << guide;
        ui->inputs.push_back("1");
        w.gotopage();
        EXPECT_EQ(caption(), logCaption) << guide;
    }
}

} // namespace
} // namespace corvalis::test
