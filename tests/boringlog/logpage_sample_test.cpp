// The shipped sample boring: it matches the document the code below builds, reads
// back whole, and draws a full first page (saved as a PNG for a person to look at).
#include "boringlog/LogPage.h"
#include "document/BoringFile.h"
#include "platform/canvas/ImageExport.h"
#include "tests/boringlog/logpage_fixture.h"
#include "tests/boringlog/logpage_sample.h"

#include <cstdlib>
#include <iostream>

namespace corvalis::test {
namespace {

const std::string ShippedSample = std::string(CORVALIS_SOURCE_DIR) + "/resources/files/_bor1.bor";

class SampleBoringTest : public LogPageTest {
protected:
    void SetUp() override
    {
        LogPageTest::SetUp();
        ensureGuiApplication();
        // A copy of the pattern bitmaps of the built program folder, when they were
        // generated (the screen copies made while drawing go into the copy).
        const std::filesystem::path fills = std::string(CORVALIS_PROGRAM_DIR) + "/fills";
        if (std::filesystem::exists(fills))
            std::filesystem::copy(fills, folder + "fills", std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        writeProgramFile("logo.txt", readFileBytes(std::string(CORVALIS_SOURCE_DIR) + "/resources/files/logo.txt"));
    }
    bool open(const std::string& path)
    {
        resetBoringTables();
        docstate().DataFilePath = path;
        return OpenBoringFile2();
    }
    std::string save(const std::string& name)
    {
        docstate().DataFilePath = folder + name;
        EXPECT_TRUE(SaveBoringFile());
        return readFileBytes(folder + name);
    }
};

// Writes the sample into the source tree when asked:
// CORVALIS_WRITE_SAMPLE_BORING=1 test_boringlog --gtest_filter=SampleBoringTest.*
TEST_F(SampleBoringTest, WriteWhenAsked)
{
    const char* ask = std::getenv("CORVALIS_WRITE_SAMPLE_BORING");
    if (!ask || std::string(ask) != "1")
        GTEST_SKIP() << "set CORVALIS_WRITE_SAMPLE_BORING=1 to rewrite " << ShippedSample;
    fillSampleBoring();
    docstate().DataFilePath = ShippedSample;
    ASSERT_TRUE(SaveBoringFile());
}

TEST_F(SampleBoringTest, ShippedFileIsTheSampleAndReadsBack)
{
    fillSampleBoring();
    const std::string built = save("built.bor");
    ASSERT_FALSE(built.empty());
    EXPECT_EQ(readFileBytes(ShippedSample), built);

    ASSERT_TRUE(open(ShippedSample));
    EXPECT_TRUE(ui->messages.empty());
    const BoringTables& b = bor();
    EXPECT_EQ(b.BoringName, "B-1");
    EXPECT_EQ(b.ReportPartCount, 12);
    EXPECT_EQ(b.LithLayerCount, 7);
    EXPECT_EQ(b.SampleCount, 8);
    EXPECT_EQ(b.LithLayers[3][LithField::Description],
              "POORLY GRADED SAND, fine- to medium-grained, light brown, moist, medium dense.\r\nWet below 14 ft.");
    EXPECT_GT(b.DescLineCounts[1], 0);
    // The remarks dialog joins the stored lines: a wrapped line keeps its blank, so no
    // two words run together.
    std::string joined;
    for (int i = 1; i <= b.RemarkLineCount; ++i) {
        const std::string& line = b.RemarkLines[static_cast<size_t>(i)];
        ASSERT_FALSE(line.empty());
        joined += line.back() == Pilcrow ? line.substr(0, line.size() - 1) + "|" : line;
    }
    EXPECT_EQ(joined, "-14.2|Groundwater first met at 14.2 ft while drilling; 12.8 ft after 24 hours.|-36|"
                      "Boring backfilled with bentonite chips.|");
    EXPECT_EQ(save("again.bor"), built);
}

TEST_F(SampleBoringTest, DrawsTheFirstPage)
{
    ASSERT_TRUE(open(ShippedSample));
    docstate().CurrentPage = 1;
    tborstart();
    // The rows its half-height grids leave out have no place in its layout (the Boring
    // Information dialog shades them): nothing is said.
    EXPECT_TRUE(ui->messages.empty()) << (ui->messages.empty() ? "" : ui->messages.front());
    const LogPageState& lp = logpage();
    EXPECT_EQ(lp.PageNumberText, "1,1");
    EXPECT_EQ(lp.ColumnIndex, 13);
    EXPECT_FLOAT_EQ(lp.VertScale, 40 / (9.6f - 1.5f - 0.75f - 1.4f));
    EXPECT_EQ(lp.PageFirstSample, 1);
    EXPECT_EQ(lp.PageLastSample, 8);
    EXPECT_EQ(lp.TitleItemCount, 2);
    for (const char* group : {"logo", "client", "genlabel", "borlabel", "gennotes", "scale", "graphicssystem"})
        EXPECT_FALSE(where("groupname", group).empty()) << group;
    EXPECT_NE(textObject("Log of Boring B-1"), nullptr);
    EXPECT_NE(textObject("(Page 1 of 1)"), nullptr);
    EXPECT_NE(textObject("Cedar Ridge Environmental"), nullptr);

    // The remarks stand beside their marker depths, 0.12 in apart; the marker lines
    // themselves are not printed.
    auto yOf = [&lp](float depth) { return 1950 + (depth - lp.PageTopDepth) / lp.VertScale * 600; };
    const struct {
        const char* text;
        float depth;
        int line;
    } remarks[] = {{"Groundwater first met ", 14.2f, 0}, {"after 24 hours.", 14.2f, 3}, {"Boring backfilled ", 36, 0}};
    for (const auto& r : remarks) {
        const canvas::Object* o = textObject(r.text);
        ASSERT_NE(o, nullptr) << r.text;
        EXPECT_EQ(o->attribute("objname"), "remarks");
        EXPECT_NEAR(o->textAnchor().y, yOf(r.depth) + 72 * r.line, 2) << r.text;
    }
    for (const auto& o : all())
        EXPECT_TRUE(o.type != canvas::ObjectType::Text || o.text.empty() || o.text[0] != '-' ||
                    o.attribute("objname") != "remarks")
            << o.text;

    const std::string png = testOutputFolder() + "/logpage_sample_page1.png";
    std::string error;
    EXPECT_TRUE(canvas::exportImage(mainCanvas(), png, 1200, 1575, canvas::ImageFormat::Png, &error)) << error;
    std::cout << "[ page ] " << mainCanvas().count() << " objects, image " << png << "\n";
}

} // namespace
} // namespace corvalis::test
