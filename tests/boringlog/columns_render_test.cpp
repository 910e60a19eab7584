// The sample boring's first page, built by the log driver and rendered to PNG for a
// person to look at (the file is written to the test output folder).
#include "columns_fixture.h"

#include "boringlog/LogPage.h"
#include "document/BoringFile.h"
#include "platform/canvas/ImageExport.h"

namespace corvalis::test {
namespace {

using canvas::ObjectType;

TEST_F(ColumnTest, SampleBoringFirstPageRendersItsColumns)
{
    const std::string source = std::string(CORVALIS_SOURCE_DIR) + "/resources/files/_bor1.bor";
    if (!std::filesystem::exists(source))
        GTEST_SKIP() << "no sample boring yet";
    const std::string path = folder + "_bor1.bor";
    std::filesystem::copy_file(source, path);
    std::filesystem::copy_file(std::string(CORVALIS_SOURCE_DIR) + "/resources/files/defcolor.col",
                               folder + "defcolor.col");

    ClearBoringArrays();
    docstate().DataFilePath = path;
    ASSERT_TRUE(OpenBoringFile2());

    // Hatched patterns for every fill the boring names (the fill folder is ours).
    const QColor colours[] = {Qt::darkYellow, Qt::darkGreen, Qt::darkRed, Qt::darkBlue, Qt::darkGray};
    int k = 0;
    for (int i = 1; i <= bor().LithLayerCount; ++i) {
        std::string code = UCase(bor().LithLayers[i][LithField::Fill]);
        for (char& c : code)
            if (c == '/')
                c = '-';
        std::istringstream parts(code);
        for (std::string name; std::getline(parts, name, '-');)
            if (!name.empty() && !std::filesystem::exists(folder + "fills/" + name + ".bmp"))
                pattern(name, colours[k % 5], k % 3), ++k;
    }
    pattern("FB", Qt::black, 0);
    pattern("samp_cond2", Qt::darkGray, 1);

    docstate().CurrentPage = 1;
    tborstart();
    for (const std::string& m : ui->messages)
        ADD_FAILURE() << "message: " << m;

    // Descriptions with contact lines, lithology fills, USCS codes, samples, blows.
    int descTexts = 0, contacts = 0, fills = 0, uscs = 0, samples = 0, blows = 0;
    for (const auto& o : all()) {
        const std::string obj = o.attribute("objname");
        if (obj == "USCS-graphic" && o.type == ObjectType::Text)
            ++descTexts;   // descriptions and USCS labels
        if (obj == "USCS-graphic" && o.type == ObjectType::Line && o.bounds.height() == 0)
            ++contacts;
        if (obj == "USCS-graphic" && o.type == ObjectType::Polygon)
            ++fills;
        if (obj == "samples")
            ++samples;
        if (obj == "blow count" || obj == "blow graph" || obj == "blow graph2")
            ++blows;
    }
    for (int i = 1; i < bor().LithLayerCount; ++i)
        if (!Trim(bor().LithLayers[i][LithField::FillLabel]).empty())
            ++uscs;
    EXPECT_GT(descTexts, uscs);
    EXPECT_GT(contacts, 0);
    EXPECT_GT(fills, 0);
    EXPECT_GT(samples, 0);
    EXPECT_GT(blows, 0);

    ensureGuiApplication();
    const std::string png = testOutputFolder() + "/columns_bor1_page1.png";
    std::string error;
    EXPECT_TRUE(canvas::exportImage(mainCanvas(), png, 1600, 2100, canvas::ImageFormat::Png, &error)) << error;
    std::cout << "page written to " << png << "\n";
}

} // namespace
} // namespace corvalis::test
