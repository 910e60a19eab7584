// The shipped sample introduction page: it matches the document the code in
// intropage_sample.h builds, reads back whole, and draws a page (saved as a PNG for a
// person to look at).
#include "document/IntroFile.h"
#include "platform/canvas/ImageExport.h"
#include "tests/boringlog/intropage_fixture.h"
#include "tests/boringlog/intropage_sample.h"

#include <cstdlib>
#include <iostream>

namespace corvalis::test {
namespace {

// Builds the sample with fillSampleIntro, saves it through SaveIntroFile and compares the bytes
// with the file kept in the source tree. It then opens that file, checks a few fields and counts,
// and saves it again to confirm the bytes come back unchanged. The fixture's open clears both
// document stores before OpenIntroFile, and save writes into the temporary folder and returns the
// bytes on disk. The shipped file is rewritten only when the environment variable equals 1.
const std::string ShippedIntro = std::string(CORVALIS_SOURCE_DIR) + "/resources/files/_intro1.int";

class SampleIntroTest : public IntroPageTest {
protected:
    bool open(const std::string& path)
    {
        // Both stores are cleared first so the checks see only what the file sets, not values left
        // by an earlier fill.
        resetSectionDocuments();
        resetBoringTables();
        docstate().DataFilePath = path;
        return OpenIntroFile();
    }
    std::string save(const std::string& name)
    {
        docstate().DataFilePath = folder + name;
        EXPECT_TRUE(SaveIntroFile());
        return readFileBytes(folder + name);
    }
};

// Writes the sample into the source tree when asked:
// CORVALIS_WRITE_SAMPLE_INTRO=1 test_boringlog --gtest_filter=SampleIntroTest.*
TEST_F(SampleIntroTest, WriteWhenAsked)
{
    const char* ask = std::getenv("CORVALIS_WRITE_SAMPLE_INTRO");
    if (!ask || std::string(ask) != "1")
        GTEST_SKIP() << "set CORVALIS_WRITE_SAMPLE_INTRO=1 to rewrite " << ShippedIntro;
    fillSampleIntro();
    docstate().DataFilePath = ShippedIntro;
    ASSERT_TRUE(SaveIntroFile());
}

TEST_F(SampleIntroTest, ShippedFileIsTheSampleAndReadsBack)
{
    fillSampleIntro();
    const std::string built = save("built.int");
    ASSERT_FALSE(built.empty());
    // The comparison is byte for byte, so any change to the writer or to fillSampleIntro fails
    // here until WriteWhenAsked rewrites the shipped file.
    EXPECT_EQ(readFileBytes(ShippedIntro), built);

    ASSERT_TRUE(open(ShippedIntro));
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_EQ(sectiondocs().IntroLayout, 1);
    EXPECT_EQ(sectiondocs().IntroLegendTitle, "Soil Legend");
    EXPECT_EQ(bor().WellConItemCount, 17);
    EXPECT_EQ(bor().WellConNoteCount, 9);
    EXPECT_EQ(sectiondocs().LegendTable[7][LegendField::Text], "Groundwater");
    EXPECT_EQ(bor().ClientStyle, 3);
    // Saving the opened document must give the built bytes again, so reading loses nothing the
    // writer stores.
    EXPECT_EQ(save("again.int"), built);
}

TEST_F(SampleIntroTest, DrawsTheSamplePageInBothLayouts)
{
    // The pattern bitmaps of the built program folder, when they were generated.
    const std::filesystem::path fills = std::string(CORVALIS_PROGRAM_DIR) + "/fills";
    if (std::filesystem::exists(fills))
        std::filesystem::copy(fills, folder + "fills",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    writeProgramFile("logo.txt", readFileBytes(std::string(CORVALIS_SOURCE_DIR) + "/resources/files/logo.txt"));
    ASSERT_TRUE(open(ShippedIntro));

    for (int layout : {1, 0}) {
        // Only the layout changes between the two drawings: 1 first, then 0, from the same opened
        // document.
        sectiondocs().IntroLayout = static_cast<int16_t>(layout);
        tborintrostart();
        // The ternary keeps front() from being called on an empty list when the expectation holds.
        EXPECT_TRUE(ui->messages.empty()) << (ui->messages.empty() ? "" : ui->messages.front());
        EXPECT_EQ(titleText(), "Riverside Fuel Terminal - Monitoring Well MW-1");
        EXPECT_NE(textObject("Cedar Ridge Environmental"), nullptr);
        EXPECT_NE(textObject(": 2-in. Sch. 40 PVC"), nullptr);
        // One filled polygon for each of the sample's eight legend rows.
        EXPECT_EQ(swatches().size(), 8u);

        const std::string png = testOutputFolder() + "/intropage_sample_layout" + IntText(layout) + ".png";
        std::string error;
        EXPECT_TRUE(canvas::exportImage(mainCanvas(), png, 1200, 1575, canvas::ImageFormat::Png, &error)) << error;
        std::cout << "[ intro ] layout " << layout << ": " << mainCanvas().count() << " objects, image " << png
                  << "\n";
    }
}

} // namespace
} // namespace corvalis::test
