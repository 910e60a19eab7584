// The shipped sample cross section: the program folder's _cross1.cro and its four
// boring files are the documents the code in cross_sample.h builds (so are the test
// fixtures), and the sample draws whole (saved as a PNG for a person to look at).
#include "document/CrossFile.h"
#include "platform/canvas/ImageExport.h"
#include "sections/CrossSection.h"
#include "tests/sections/cross_fixture.h"
#include "tests/sections/cross_sample.h"

#include <cstdlib>
#include <iostream>

namespace corvalis::test {
namespace {

const std::string Resources = std::string(CORVALIS_SOURCE_DIR) + "/resources/files/";
const std::string Fixtures = std::string(CORVALIS_FIXTURES) + "/sections/";
const char* const SampleFiles[] = {"_cross1.cro", "_crossb1.bor", "_crossb2.bor", "_crossb3.bor", "_crossb4.bor"};

bool writeSample(const std::string& target)
{
    if (!fillCrossSample(target))
        return false;
    docstate().DataFilePath = target + "_cross1.cro";
    return SaveCrossFile();
}

// Writes the sample into the source tree when asked:
// CORVALIS_WRITE_SAMPLE_CROSS=1 test_sections --gtest_filter=CrossSample*
TEST_F(CrossTest, CrossSampleWriteWhenAsked)
{
    const char* ask = std::getenv("CORVALIS_WRITE_SAMPLE_CROSS");
    if (!ask || std::string(ask) != "1")
        GTEST_SKIP() << "set CORVALIS_WRITE_SAMPLE_CROSS=1 to rewrite the sample in " << Resources << " and " << Fixtures;
    std::filesystem::create_directories(Fixtures);
    ASSERT_TRUE(writeSample(Resources));
    ASSERT_TRUE(writeSample(Fixtures));
}

TEST_F(CrossTest, CrossSampleShippedFilesAreTheSample)
{
    ASSERT_TRUE(writeSample(folder));
    for (const char* name : SampleFiles) {
        const std::string built = readFileBytes(folder + name);
        ASSERT_FALSE(built.empty()) << name;
        EXPECT_EQ(readFileBytes(Resources + name), built) << name;
        EXPECT_EQ(readFileBytes(Fixtures + name), built) << name;
    }
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(CrossTest, CrossSampleOpensAndDrawsFromAnyFolder)
{
    ensureGuiApplication();
    copyProgramFills();
    // The shipped files copied to a folder of their own, as the program folder lies anywhere.
    const std::string place = folder + "elsewhere/";
    std::filesystem::create_directories(place);
    for (const char* name : SampleFiles)
        writeFileBytes(place + name, readFileBytes(Resources + name));
    settings().LastFolder = place;
    docstate().DataFilePath = place + "_cross1.cro";
    ASSERT_TRUE(OpenCrossFile());
    tsectstart();
    EXPECT_TRUE(ui->messages.empty()) << (ui->messages.empty() ? "" : ui->messages.front());

    const SectionState& s = sectionstate();
    EXPECT_EQ(s.SectionBorCount, 4);
    EXPECT_EQ(s.SectionLayerCounts[2], 6);
    EXPECT_FLOAT_EQ(s.SectionTopElevations[1], 318 + 2.5f);
    for (const char* t : {"B-1", "(MW-1)", "B-3", "Cross Section A-A'", "Legend", "Lean Clay", "N (blows/ft)", "24"})
        EXPECT_NE(textObject(t), nullptr) << t;
    EXPECT_FALSE(where("groupname", "crossborings").empty());
    EXPECT_FALSE(where("objname", "crosslegend").empty());
    EXPECT_GT(fills().size(), 20u);
    // The fills lie behind the frame, the borings and every other object.
    const auto& objects = all();
    size_t lastFill = 0;
    size_t firstNamed = objects.size();
    for (size_t i = 0; i < objects.size(); ++i) {
        if (!objects[i].attribute("groupname").empty())
            firstNamed = std::min(firstNamed, i);
        else if (objects[i].type == canvas::ObjectType::Polygon && !objects[i].attribute("Fill").empty())
            lastFill = i;
    }
    EXPECT_LT(lastFill, firstNamed);
    // Node markers are in front of everything.
    EXPECT_FALSE(objects.back().attribute("nodeselected").empty());

    const std::string png = testOutputFolder() + "/cross_sample.png";
    std::string error;
    EXPECT_TRUE(canvas::exportImage(mainCanvas(), png, 1650, 1200, canvas::ImageFormat::Png, &error)) << error;
    std::cout << "[ cross ] " << mainCanvas().count() << " objects, image " << png << "\n";

    // The same section with the layers filled inside the borehole columns.
    sectiondocs().CrossOptions[1] = "I";
    tsectstart();
    EXPECT_TRUE(ui->messages.empty()) << (ui->messages.empty() ? "" : ui->messages.front());
    EXPECT_TRUE(fills().empty());
    EXPECT_NE(textObject("GW"), nullptr);  // layer labels beside the columns
    const std::string inside = testOutputFolder() + "/cross_sample_inside.png";
    EXPECT_TRUE(canvas::exportImage(mainCanvas(), inside, 1650, 1200, canvas::ImageFormat::Png, &error)) << error;
    std::cout << "[ cross ] image " << inside << "\n";
}

} // namespace
} // namespace corvalis::test
