// The sample boring with a grain-size table and the five grain-size columns, built by
// the log driver in both graph directions and rendered to PNG for a person to look at.
#include "grainsize_fixture.h"

#include "boringlog/LogPage.h"
#include "document/BoringFile.h"
#include "platform/canvas/ImageExport.h"

namespace corvalis::test {
namespace {

TEST_F(GrainSizeTest, SampleBoringPageWithGrainSizeColumns)
{
    const std::string source = std::string(CORVALIS_SOURCE_DIR) + "/resources/files/_bor1.bor";
    if (!std::filesystem::exists(source))
        GTEST_SKIP() << "no sample boring";
    for (const auto& entry : std::filesystem::directory_iterator(std::string(CORVALIS_SOURCE_DIR) + "/resources/files"))
        if (entry.is_regular_file())
            std::filesystem::copy_file(entry.path(), folder + entry.path().filename().string());
    ClearBoringArrays();
    docstate().DataFilePath = folder + "_bor1.bor";
    ASSERT_TRUE(OpenBoringFile2());

    // Depth scale, graphic log and a narrower description, then the grain-size columns.
    auto& b = bor();
    for (auto& row : b.ReportParts)
        row = {};
    b.ReportPartCount = 0;
    part(1, "DEPTH SCALE", ".4", "DEPTH", "(feet)");
    part(2, "GRAPHIC", ".25", "GRAPHIC");
    part(3, "DESCRIPTIONS", "2.2", "DESCRIPTION");
    part(4, "GRAIN SIZE GRAPH", "-", "GRAIN SIZE", "");
    part(5, "GRAIN SIZE COLOR", ".55", "COLOR");
    part(6, "GRAIN SIZE FACIES", ".6", "FACIES");
    part(7, "GRAIN SIZE POROSITY", ".5", "POROSITY");
    part(8, "GRAIN SIZE DEP. ENV.", ".45", "DEP. ENV.");
    sandySequence();
    sandyPatterns();
    pattern("F0", Qt::black, 1);
    for (int i = 1; i <= b.LithLayerCount; ++i) {
        const std::string code = b.LithLayers[i][LithField::Fill];
        if (!code.empty() && !std::filesystem::exists(folder + "fills/" + code + ".bmp"))
            pattern(code, Qt::darkGray, i % 3);
    }

    ensureGuiApplication();
    for (int style : {0, 1}) {
        SCOPED_TRACE(style);
        b.GrainGraphStyle = static_cast<int16_t>(style);
        docstate().CurrentPage = 1;
        ui->messages.clear();
        tborstart();
        // The sample boring's data this page has no column for is said; nothing else.
        for (const std::string& m : ui->messages)
            if (m.rfind("This file holds data its log has no place for: ", 0) != 0 &&
                m.rfind("Kept in the file but not printed: ", 0) != 0)
                ADD_FAILURE() << "message: " << m;
        EXPECT_EQ(polygons().size(), 7u);
        EXPECT_GE(grainTexts().size(), 30u);

        const std::string png = testOutputFolder() + "/grainsize_page_style" + std::to_string(style) + ".png";
        std::string error;
        EXPECT_TRUE(canvas::exportImage(mainCanvas(), png, 1700, 2200, canvas::ImageFormat::Png, &error)) << error;
        canvas::renderImage(mainCanvas(), 3400, 4400)
            .copy(1400, 500, 2000, 2600)
            .save(QString::fromStdString(testOutputFolder() + "/grainsize_page_style" + std::to_string(style) +
                                         "_detail.png"));
        std::cout << "page written to " << png << "\n";
    }
}

} // namespace
} // namespace corvalis::test
