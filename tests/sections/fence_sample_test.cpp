// The shipped sample fence diagram and soil table: the program folder's _fence1.fen and
// _soil1.soi are the documents fence_sample.h builds, and both open and draw whole from
// any folder next to the sample borings (saved as PNGs for a person to look at).
#include "platform/canvas/ImageExport.h"
#include "sections/FenceDiagram.h"
#include "tests/sections/fence_fixture.h"
#include "tests/sections/fence_sample.h"
#include "tests/support/ProgramFolder.h"

#include <cstdlib>
#include <iostream>

namespace corvalis::test {
namespace {

const std::string Resources = std::string(CORVALIS_SOURCE_DIR) + "/resources/files/";

class FenceSampleTest : public SectionTest {
protected:
    // The shipped documents and borings copied to a folder of their own, opened from
    // there as the Open command does (it makes that folder the last folder).
    std::string place()
    {
        const std::string where = folder + "elsewhere/";
        std::filesystem::create_directories(where);
        for (const char* name : {"_fence1.fen", "_soil1.soi", "_crossb1.bor", "_crossb2.bor", "_crossb3.bor", "_crossb4.bor"})
            writeFileBytes(where + name, readFileBytes(Resources + name));
        settings().LastFolder = where;
        return where;
    }
    void copyProgramFills() const { test::copyProgramFills(folder); }
    static void savePng(const std::string& name)
    {
        const std::string png = testOutputFolder() + "/" + name;
        std::string error;
        EXPECT_TRUE(canvas::exportImage(mainCanvas(), png, 1650, 1275, canvas::ImageFormat::Png, &error)) << error;
        std::cout << "[ page ] " << mainCanvas().count() << " objects, image " << png << "\n";
    }
};

// Writes the samples into the source tree when asked:
// CORVALIS_WRITE_SAMPLE_FENCE=1 test_sections --gtest_filter=FenceSample*
TEST_F(FenceSampleTest, WriteWhenAsked)
{
    const char* ask = std::getenv("CORVALIS_WRITE_SAMPLE_FENCE");
    if (!ask || std::string(ask) != "1")
        GTEST_SKIP() << "set CORVALIS_WRITE_SAMPLE_FENCE=1 to rewrite the samples in " << Resources;
    ASSERT_TRUE(writeFenceSample(Resources + "_fence1.fen"));
    ASSERT_TRUE(writeSoilSample(Resources + "_soil1.soi"));
}

TEST_F(FenceSampleTest, ShippedFilesAreTheSamples)
{
    ASSERT_TRUE(writeFenceSample(folder + "_fence1.fen"));
    ASSERT_TRUE(writeSoilSample(folder + "_soil1.soi"));
    for (const char* name : {"_fence1.fen", "_soil1.soi"}) {
        const std::string built = readFileBytes(folder + name);
        ASSERT_FALSE(built.empty()) << name;
        EXPECT_EQ(readFileBytes(Resources + name), built) << name;
    }
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(FenceSampleTest, FenceOpensAndDrawsFromAnyFolder)
{
    ensureGuiApplication();
    copyProgramFills();
    docstate().DataFilePath = place() + "_fence1.fen";
    ASSERT_TRUE(OpenFenceFile());
    tpanelstart();
    EXPECT_TRUE(ui->messages.empty()) << (ui->messages.empty() ? "" : ui->messages.front());

    const SectionState& s = sectionstate();
    EXPECT_EQ(s.SectionBorCount, 4);
    EXPECT_EQ(s.FenceSecCount, 4);
    EXPECT_EQ(s.FenceSecLeft[3], 2);
    EXPECT_EQ(s.FenceSecRight[3], 4);
    EXPECT_EQ(s.SectionLayerCounts[2], 6);
    EXPECT_FLOAT_EQ(s.SectionTopElevations[1], 318 + 2.5f);
    for (const char* t : {"B-1", "B-4", "Fence Diagram", "Legend", "Lean Clay", "Site Coordinates (feet)",
                          "Elevation (feet)", "Cedar Ridge Environmental", "330"})
        EXPECT_NE(textObject(t), nullptr) << t;
    EXPECT_GT(where("groupname", "fenceinfo").size(), 50u);
    // Each column's ground and contact markers: one per lithology row.
    EXPECT_EQ(nodeMarkers().size(), 5u + 7 + 5 + 5);
    savePng("fence_sample.png");

    // Turned by 90 degrees the plan still fits the page.
    sectiondocs().CrossTitles[7] = "N,90";
    tpanelstart();
    EXPECT_TRUE(ui->messages.empty()) << (ui->messages.empty() ? "" : ui->messages.front());
    savePng("fence_sample_turned.png");
}

TEST_F(FenceSampleTest, SoilTableOpensAndDrawsFromAnyFolder)
{
    ensureGuiApplication();
    copyProgramFills();
    docstate().DataFilePath = place() + "_soil1.soi";
    ASSERT_TRUE(OpenSoilFile());
    tloamstart();
    EXPECT_TRUE(ui->messages.empty()) << (ui->messages.empty() ? "" : ui->messages.front());
    EXPECT_EQ(soilstate().SoilSampleCount, 4);
    EXPECT_EQ(soilstate().SoilLayerCount, 4);
    for (const char* t : {"Boring B-1", "Moisture %", "N (blows/ft)", "B-1-10", "24", "38", "Soil Test Results",
                          "Figure 5", "Depth", "(Feet)"})
        EXPECT_NE(textObject(t), nullptr) << t;
    savePng("soil_sample.png");
}

} // namespace
} // namespace corvalis::test
