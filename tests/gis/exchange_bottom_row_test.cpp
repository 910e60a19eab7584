// Every lithology row comes back from the exchange, the bottom row's description and
// style included: the shipped sample and environmental logs exported and imported
// again, compared field by field, row by row; a bottom row an import has no room for is
// named by the export; a bottom row that holds nothing but its depth is written as it
// always was.
#include "gis/document/BoringExport.h"
#include "gis/document/BoringImport.h"
#include "tests/gis/exchange_fixture.h"
#include "tests/support/RealShapedLog.h"

#include <filesystem>

namespace corvalis::test {
namespace {

constexpr gis::ExportChecks AllBoxes{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

class ExchangeBottomRowTest : public ExchangeTest {};

TEST_F(ExchangeBottomRowTest, EveryLithologyRowComesBackFieldByField)
{
    // The shipped sample and three monitoring-well logs, as the consultant saves them.
    std::filesystem::create_directory(folder + "src");
    std::vector<std::string> files = {folder + "src/B-1.bor"};
    std::filesystem::copy_file(ShippedTemplate, files.front());
    for (int seed = 1; seed <= 3; ++seed) {
        fillEnvironmentalBoring({seed, 0.6f, seed != 3, seed != 3, ""});
        saveBoring("src/" + bor().BoringName + ".bor");
        files.push_back(folder + "src/" + bor().BoringName + ".bor");
    }
    ASSERT_TRUE(gis::exportBoringFiles(folder + "sent.txt", files, AllBoxes));
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].find("bottom row"), std::string::npos) << ui->messages[0];
    // The sample's last row is written with its own depth as its end.
    EXPECT_NE(read("sent.txt").find("\r\n40\t40\t\t\t\tsolid\tflat\tBottom of boring at 40.0 ft.\r\n"), std::string::npos);

    std::filesystem::create_directory(folder + "back");
    ASSERT_EQ(gis::importExchangeFiles("", folder + "back", {folder + "sent.txt"}), 4);
    int rows = 0, differ = 0;
    for (const std::string& file : files) {
        const std::string name = std::filesystem::path(file).filename().string();
        const auto before = readTables(file);
        const auto after = readTables(folder + "back/" + name);
        EXPECT_EQ(after->LithLayerCount, before->LithLayerCount) << name;
        for (int r = 1; r <= BoringTables::LithCapacity; ++r) {
            rows += r <= before->LithLayerCount ? 1 : 0;
            bool same = true;
            for (int f = 1; f <= 8; ++f) {
                // The line offset is not exchanged (and the export says so where one is set).
                if (f == LithField::LineOffset)
                    continue;
                const std::string& was = before->LithLayers[static_cast<size_t>(r)][static_cast<size_t>(f)];
                const std::string& is = after->LithLayers[static_cast<size_t>(r)][static_cast<size_t>(f)];
                EXPECT_EQ(is, was) << name << " row " << r << " field " << f;
                same = same && is == was;
            }
            differ += same ? 0 : 1;
        }
    }
    std::cout << "[ rows ] " << rows << " lithology rows of " << files.size() << " borings exported and imported: "
              << differ << " differ\n";
    EXPECT_EQ(differ, 0);
}

TEST_F(ExchangeBottomRowTest, ABottomRowPastTheHundredLayersIsNamed)
{
    ClearBoringArrays();
    BoringTables& b = bor();
    b.BoringName = "DEEP-1";
    b.LithLayerCount = 101;
    for (int r = 1; r <= 101; ++r)
        b.LithLayers[static_cast<size_t>(r)] = {"", std::to_string(r - 1), r < 101 ? "SM" : "", "", "", "", "", "",
                                                r < 101 ? "layer" : "End of boring at 100 ft."};
    saveBoring("DEEP-1.bor");
    ASSERT_TRUE(gis::exportBoringFiles(folder + "deep.txt", {folder + "DEEP-1.bor"}, AllBoxes));
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_NE(ui->messages[0].find("DEEP-1.bor: bottom row at 100 (its description, \"End of boring at 100 ft.\"), "
                                   "past the 100 layers an import takes"),
              std::string::npos)
        << ui->messages[0];
    // The file holds the hundred layers an import takes, no more.
    ui->messages.clear();
    std::filesystem::create_directory(folder + "back");
    ASSERT_EQ(gis::importExchangeFiles(*work, "", folder + "back", {folder + "deep.txt"}), 1);
    EXPECT_EQ(work->LithLayerCount, 101);
    EXPECT_EQ(work->LithLayers[101][LithField::Top], "100");
    EXPECT_EQ(ui->messages[0].find("more than 100 Layers"), std::string::npos) << ui->messages[0];
}

// A bottom row with nothing but its depth is no row of the file, as before; an
// exchange file from elsewhere whose last row has no end keeps its bottom below it.
TEST_F(ExchangeBottomRowTest, ABareBottomRowAndOtherFilesReadAsBefore)
{
    ClearBoringArrays();
    BoringTables& b = bor();
    b.BoringName = "P-1";
    b.LithLayerCount = 3;
    b.LithLayers[1] = {"", "0", "SM", "", "", "", "", "", "Sand"};
    b.LithLayers[2] = {"", "4", "CL", "", "", "", "", "", "Clay"};
    b.LithLayers[3] = {"", "9", "", "", "", "", "", "", ""};
    {
        LineWriter out(test::namedFile(folder + "bare.txt"));
        gis::writeBoringBlock(out, AllBoxes);
        ASSERT_TRUE(out.commit());
    }
    const std::string text = read("bare.txt");
    EXPECT_NE(text.find("0\t4\tSM\t\t\t\t\tSand\r\n4\t9\tCL\t\t\t\t\tClay\r\n\r\n"), std::string::npos) << text;

    write("other.txt", "[Name]\r\nO-1\r\n[Layers]\r\n0\t3\tSM\r\n3\t7\tCL\r\n[Name]\r\nO-2\r\n[Layers]\r\n0\t3\tSM\r\n"
                       "3\t3\tCL\tCL\t\t\t\tThin lens\r\n");
    std::filesystem::create_directory(folder + "back");
    ASSERT_EQ(gis::importExchangeFiles(*work, "", folder + "back", {folder + "other.txt"}), 2);
    const auto first = readTables(folder + "back/O-1.bor");
    EXPECT_EQ(first->LithLayerCount, 3);
    EXPECT_EQ(first->LithLayers[3][LithField::Top], "7");
    // A last row that ends where it starts is the bottom row itself.
    EXPECT_EQ(work->LithLayerCount, 2);
    EXPECT_EQ(work->LithLayers[2][LithField::Top], "3");
    EXPECT_EQ(work->LithLayers[2][LithField::Description], "Thin lens");
    EXPECT_EQ(work->LithLayers[3][LithField::Top], "");
}

} // namespace
} // namespace corvalis::test
