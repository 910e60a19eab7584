// The sample boring with a monitoring well and cuttings analyses added (in memory
// only; the shipped sample stays as it is), built by the log driver and rendered to
// PNG for a person to look at.
#include "boringlog/LogPage.h"
#include "platform/canvas/ImageExport.h"
#include "tests/boringlog/logpage_fixture.h"
#include "tests/boringlog/logpage_sample.h"

#include <iostream>

namespace corvalis::test {
namespace {

// A 2-in monitoring well standing 2.5 ft above the ground, inside a 5-ft surface
// casing with a cover; water depths measured from the top of the casing.
void addSampleWell()
{
    BoringTables& b = bor();
    b.WellInfo[1] = "MW-1";
    b.WellInfo[5] = "315.0";
    b.WellInfo[6] = "5";
    b.WellInfo[9] = "";
    b.WellInfo[10] = "2";
    b.WellInfo[11] = "Y";
    b.WellInfo[12] = "16.7";
    b.WellInfo[13] = "15.3";
    const std::vector<std::vector<std::string>> outer = {
        {"0", "8", "Cement grout", "", "", ""},
        {"8", "11", "Bentonite seal", "", "", ""},
        {"11", "12", "Packer", "", "", ""},
        {"12", "35", "Filter pack", "", "", ""},
        {"22", "", "Centralizer,1", "", "", ""},
        {"35", "40", "Backfill", "", "0 0 160", ""},
    };
    b.WellOuterLayerCount = 0;
    for (const auto& row : outer) {
        ++b.WellOuterLayerCount;
        for (size_t f = 0; f < row.size(); ++f)
            b.WellOuterLayers[b.WellOuterLayerCount][f + 1] = row[f];
    }
    const std::vector<std::vector<std::string>> inner = {
        {"-2.5", "15", "2-in PVC riser", "", "M", ""},
        {"15", "35", "Screen 0.010-in", "", "", ""},
        {"35", "35.5", "End cap", "-1", "", ""},
    };
    b.WellInnerLayerCount = 0;
    for (const auto& row : inner) {
        ++b.WellInnerLayerCount;
        for (size_t f = 0; f < row.size(); ++f)
            b.WellInnerLayers[b.WellInnerLayerCount][f + 1] = row[f];
    }
}

void addSampleCuttings()
{
    BoringTables& b = bor();
    b.CuttingsHeadings = {"", "CUTTINGS", "SIEVE", "ANALYSIS", "F", "M", "C"};
    b.CuttingsGraphHeadings = {"", "CUTTINGS", "GRAPH", "", "Fine", "Medium", "Coarse",
                               "cutt_fine", "cutt_med", "cutt_coarse", "1", ""};
    const char* rows[][4] = {{"2.5", "55", "30", "15"}, {"7.5", "70", "20", "10"}, {"12.5", "20", "50", "30"},
                             {"17.5", "10", "45", "45"}, {"22.5", "5", "35", "60"}, {"27.5", "40", "40", "20"},
                             {"32.5", "75", "20", "5"},  {"37.5", "85", "10", "5"}};
    b.CuttingsCount = 0;
    for (const auto& r : rows) {
        ++b.CuttingsCount;
        for (int f = 0; f < 4; ++f)
            b.CuttingsTable[b.CuttingsCount][f + 1] = r[f];
    }
}

TEST_F(LogPageTest, SampleBoringWithWellAndCuttingsRenders)
{
    ensureGuiApplication();
    const std::filesystem::path fills = std::string(CORVALIS_PROGRAM_DIR) + "/fills";
    // The generated patterns when there are any; the drawing itself does not need them.
    if (std::filesystem::exists(fills / "well_seal.bmp"))
        std::filesystem::copy(fills, folder + "fills",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);

    writeProgramFile("logo.txt", readFileBytes(std::string(CORVALIS_SOURCE_DIR) + "/resources/files/logo.txt"));
    fillSampleBoring();
    addSampleWell();
    addSampleCuttings();
    BoringTables& b = bor();
    const char* parts[][4] = {
        {"DEPTH SCALE", ".4", "(see scale)", "-"}, {"GRAPHIC", ".25", "GRAPHIC", "-"},
        {"USCS", ".3", "USCS", "-"},               {"DESCRIPTIONS", "2", "DESCRIPTION", "-"},
        {"SAMPLE BOX-GRAPHIC", ".25", "Sample", "-"}, {"WELL DIAGRAM", "-", "", "-"},
        {"WATER LEVEL", "-", "Water Level", "-"},  {"CUTTINGS", "-", "", "-"},
        {"CUTTINGS-GRAPH", "-", "", "-"},
    };
    b.ReportPartCount = 0;
    for (const auto& p : parts) {
        ++b.ReportPartCount;
        for (int f = 0; f < 4; ++f)
            b.ReportParts[b.ReportPartCount][f + 1] = p[f];
    }

    docstate().CurrentPage = 1;
    tborstart();
    // The sample boring's data this page has no column for is said; nothing else.
    for (const std::string& m : ui->messages)
        if (m.rfind("This file holds data its log has no place for: ", 0) != 0 &&
                m.rfind("Kept in the file but not printed: ", 0) != 0)
            ADD_FAILURE() << "message: " << m;

    EXPECT_NE(textObject("Well: MW-1"), nullptr);
    // Depth d at canvas y 1950 + d / VertScale inches on this page.
    const LogPageState& lp = logpage();
    auto yOf = [&lp](float d) { return 1950.0 + (d - lp.PageTopDepth) / lp.VertScale * 600; };
    // Each layer's label beside its layer.
    const struct {
        const char* label;
        float top, bottom;
    } labels[] = {{"Cement grout", 0, 8}, {"Bentonite seal", 8, 11}, {"Filter pack", 12, 35},
                  {"Backfill", 35, 40},   {"2-in PVC riser", 0, 15}, {"Screen 0.010-in", 15, 35},
                  {"Centralizer", 21, 23}};
    for (const auto& l : labels) {
        const canvas::Object* o = textObject(l.label);
        ASSERT_NE(o, nullptr) << l.label;
        EXPECT_GT(o->textAnchor().y, yOf(l.top)) << l.label;
        EXPECT_LT(o->textAnchor().y, yOf(l.bottom)) << l.label;
    }
    // A cuttings bar of each row with its bottom on the row's depth, inside its column.
    for (int i = 1; i <= bor().CuttingsCount; ++i) {
        const float depth = static_cast<float>(Val(bor().CuttingsTable[i][CuttingsField::Depth]));
        int bars = 0;
        for (const auto& o : all())
            if (o.type == canvas::ObjectType::Polygon && o.attribute("groupname") == "cuttings" &&
                o.attribute("objname") == "cuttings" && std::abs(o.bounds.normalized().y2 - yOf(depth)) <= 2)
                ++bars;
        EXPECT_EQ(bars, 3) << depth;
    }

    const std::string png = testOutputFolder() + "/well_cuttings_page1.png";
    std::string error;
    EXPECT_TRUE(canvas::exportImage(mainCanvas(), png, 1700, 2200, canvas::ImageFormat::Png, &error)) << error;
    // A closer look at the well and the cuttings columns.
    canvas::renderImage(mainCanvas(), 3400, 4400)
        .copy(1550, 950, 1000, 1500)
        .save(QString::fromStdString(testOutputFolder() + "/well_cuttings_page1_detail.png"));
    std::cout << "[ page ] " << png << "\n";
}

} // namespace
} // namespace corvalis::test
