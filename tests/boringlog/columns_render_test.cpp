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
    // The program folder as the build assembles it.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(CORVALIS_SOURCE_DIR) + "/resources/files"))
        if (entry.is_regular_file())
            std::filesystem::copy_file(entry.path(), folder + entry.path().filename().string());
    const std::string path = folder + "_bor1.bor";

    ClearBoringArrays();
    docstate().DataFilePath = path;
    ASSERT_TRUE(OpenBoringFile2());

    // The pattern bitmaps of the built program folder when they were generated; hatched
    // stand-ins for every fill the boring names that is still missing.
    const std::filesystem::path shipped = std::string(CORVALIS_PROGRAM_DIR) + "/fills";
    if (std::filesystem::exists(shipped))
        for (const auto& entry : std::filesystem::directory_iterator(shipped))
            if (entry.path().extension() == ".bmp" && entry.path().stem().string().find("_sc") == std::string::npos)
                std::filesystem::copy_file(entry.path(), folder + "fills/" + entry.path().filename().string(),
                                           std::filesystem::copy_options::overwrite_existing);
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
    for (const auto& [name, colour, style] : {std::tuple{"FB", Qt::black, 0}, {"samp_cond2", Qt::darkGray, 1}})
        if (!std::filesystem::exists(folder + "fills/" + name + ".bmp"))
            pattern(name, colour, style);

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
    // A closer look at the heading and the top of the columns.
    canvas::renderImage(mainCanvas(), 3200, 4200).copy(250, 700, 1900, 1500).save(
        QString::fromStdString(testOutputFolder() + "/columns_bor1_page1_detail.png"));

    // The sample column at the default width .3: sampler types have no symbol there and
    // are filled with the solid pattern F0 in its own colours (black when the real
    // patterns are in place).
    for (int row = 1; row <= bor().ReportPartCount; ++row)
        if (UCase(bor().ReportParts[row][ReportPartField::Keyword]).rfind("SAMP", 0) == 0)
            bor().ReportParts[row][ReportPartField::Width] = ".3";
    ui->messages.clear();
    tborstart();
    EXPECT_TRUE(ui->messages.empty());
    int solid = 0;
    for (const auto& o : ofType(ObjectType::Polygon, "samples"))
        if (o.attribute("Fill") == "F0.bmp" && o.attribute("Color") == "16777215")
            ++solid;
    EXPECT_GT(solid, 0);
    EXPECT_TRUE(canvas::exportImage(mainCanvas(), testOutputFolder() + "/columns_bor1_page1_wide_samples.png", 1600,
                                    2100, canvas::ImageFormat::Png, &error))
        << error;
}

} // namespace
} // namespace corvalis::test
