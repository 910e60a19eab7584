// Import with a template longer than the imported borings, into folders that cannot
// take the files, and the count of files really written.
#include "gis/document/BoringImport.h"
#include "tests/gis/exchange_fixture.h"

#include <filesystem>

namespace corvalis::test {
namespace {

using gis::importExchangeFiles;

class ExchangeTemplateTest : public ExchangeTest {
protected:
    static std::string gisFixture(const std::string& name) { return std::string(CORVALIS_FIXTURES) + "/gis/" + name; }

    // A 20 m boring log with every section filled: four prompts, three layers, samples
    // with blow counts, formations, water levels, client lines, a well, remarks.
    void saveTemplate()
    {
        ClearBoringArrays();
        BoringTables& b = bor();
        b.BoringName = "TEMPLATE";
        b.PageLayout = "P,8.5,11,1,2,0,3,4,0,0,0,0,0,0,0,";
        b.ReportPartCount = 2;
        b.ReportParts[1] = {"", "DEPTH SCALE", "0.4", "", ""};
        b.ReportParts[2] = {"", "DES", "3", "Description", ""};
        b.ScaleSettings = {"0", "20", "5", "0", "", "", "Depth in Meters", "0", "12.5", "", ""};
        b.SampleParSetup[1][ParDefField::Name] = "Moisture";
        const char* prompts[] = {"Easting (m)", "Northing (m)", "Depth (m)", "Logged by"};
        for (int r = 1; r <= 4; ++r)
            b.BoringInfoTable[r] = {"", prompts[r - 1], "template value " + std::to_string(r)};
        b.LithLayerCount = 4;
        b.LithLayers[1] = {"", "0", "SM", "sand", "", "1", "1", "", "Template sand"};
        b.LithLayers[2] = {"", "5", "GW", "", "", "1", "1", "", "Template gravel"};
        b.LithLayers[3] = {"", "12", "ML", "", "", "1", "1", "", "Template silt"};
        b.LithLayers[4] = {"", "20", "CH", "", "", "", "", "", "Template bottom"};
        b.SampleCount = 2;
        b.SampleTable[1] = {"", "1", "1.5", "SS", "12", "L-1"};
        b.SampleTable[2] = {"", "6", "6.5", "SS", "30", "L-2"};
        b.SampleParValues[1][1] = "14";
        b.FormationCount = 1;
        b.FormationTable[1] = {"", "3", "Alluvium, Qal"};
        b.WellInfo[1] = "MW-T";
        b.WellInfo[12] = "4.2";
        b.WellInfo[14] = "perched";
        b.WellConItemCount = 2;
        b.WellConItems[1] = {"", "Casing", "PVC"};
        b.WellConItems[2] = {"", "Screen", "slot 10"};
        b.WellOuterLayerCount = 1;
        b.WellOuterLayers[1] = {"", "0", "5", "grout", "", "", ""};
        for (int i = 1; i <= 5; ++i)
            b.ClientLines[i] = "Template client " + std::to_string(i);
        b.RemarkLineCount = 2;
        b.RemarkLines[1] = "-3\xB6";
        b.RemarkLines[2] = "Template remark\xB6";
        saveBoring("template.bor");
        docstate().DataFilePath.clear();
    }
};

TEST_F(ExchangeTemplateTest, TemplateGivesOnlyItsSetUpAndNoRowsOfItsOwn)
{
    saveTemplate();
    std::filesystem::create_directory(folder + "out");
    ASSERT_EQ(importExchangeFiles(folder + "template.bor", folder + "out", {gisFixture("trial_pit.txt")}), 2);
    EXPECT_EQ(ui->messages, std::vector<std::string>{" 2 TarnBore .BOR files created"});

    const BoringTables& b = bor();
    ASSERT_TRUE(openBoring("out/TP-1.bor"));
    // The set-up the exchange file does not carry comes from the template.
    EXPECT_EQ(b.PageLayout, "P,8.5,11,1,2,0,3,4,0,0,0,0,0,0,0,");
    EXPECT_EQ(b.ReportPartCount, 2);
    EXPECT_EQ(b.ReportParts[2][ReportPartField::Keyword], "DES");
    EXPECT_EQ(b.SampleParSetup[1][ParDefField::Name], "Moisture");
    EXPECT_EQ(b.ScaleSettings[6], "Depth in Meters");
    EXPECT_EQ(b.ScaleSettings[1], "20"); // deep enough for a 0.9 m pit

    // Prompts are the file's, and no template row outlives the file's rows.
    EXPECT_EQ(b.BoringInfoTable[1][BoringInfoField::Prompt], "Northing (m)");
    EXPECT_EQ(b.BoringInfoTable[1][BoringInfoField::Text], "5123.4");
    EXPECT_EQ(b.BoringInfoTable[2][BoringInfoField::Prompt], "Depth (m)");
    EXPECT_EQ(b.BoringInfoTable[2][BoringInfoField::Text], "0.9");
    for (int r = 3; r <= 4; ++r) {
        EXPECT_EQ(b.BoringInfoTable[r][BoringInfoField::Prompt], "") << r;
        EXPECT_EQ(b.BoringInfoTable[r][BoringInfoField::Text], "") << r;
    }

    // Two layers and the bottom: nothing of the template's four rows is left.
    ASSERT_EQ(b.LithLayerCount, 3);
    EXPECT_EQ(b.LithLayers[1][LithField::Fill], "OL");
    EXPECT_EQ(b.LithLayers[1][LithField::Description], "Topsoil, dark brown");
    EXPECT_EQ(b.LithLayers[2][LithField::Fill], "CL");
    EXPECT_EQ(b.LithLayers[2][LithField::FillLabel], "");
    EXPECT_EQ(b.LithLayers[2][LithField::Description], ""); // trailing tabs stripped: still empty
    EXPECT_EQ(b.LithLayers[3][LithField::Top], "0.9");
    for (int f = LithField::Fill; f <= LithField::Description; ++f)
        EXPECT_EQ(b.LithLayers[3][f], "") << f;
    EXPECT_EQ(b.LithLayers[4][LithField::Top], "");

    // None of the template's data sections.
    EXPECT_EQ(b.SampleCount, 0);
    EXPECT_EQ(b.SampleTable[1][SampleField::Blows], "");
    EXPECT_EQ(b.SampleParValues[1][1], "");
    EXPECT_EQ(b.FormationCount, 0);
    EXPECT_EQ(b.FormationTable[1][FormationField::Name], "");
    for (int e : {1, 12, 14})
        EXPECT_EQ(b.WellInfo[e], "") << e;
    EXPECT_EQ(b.WellConItemCount, 0);
    EXPECT_EQ(b.WellOuterLayerCount, 0);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(b.ClientLines[i], "") << i;
    EXPECT_EQ(b.RemarkLineCount, 0);

    // A 32.5 m boring: the template's 20 m scale is carried on to the next 5 m mark;
    // a row given without a prompt keeps the template's label.
    ASSERT_TRUE(openBoring("out/BH-2.bor"));
    EXPECT_EQ(b.ScaleSettings[1], "35");
    ASSERT_EQ(b.LithLayerCount, 3);
    EXPECT_EQ(b.LithLayers[2][LithField::Description], "");
    EXPECT_EQ(b.LithLayers[3][LithField::Top], "32.5");
    EXPECT_EQ(b.BoringInfoTable[1][BoringInfoField::Prompt], "Easting (m)");
    EXPECT_EQ(b.BoringInfoTable[1][BoringInfoField::Text], "ACME Drilling");
    EXPECT_EQ(b.BoringInfoTable[2][BoringInfoField::Prompt], "");
}

TEST_F(ExchangeTemplateTest, AFolderThatCannotTakeTheFilesIsRefusedOnce)
{
    for (const std::string& out : {folder + "missing", folder + "missing/deeper"}) {
        ui->messages.clear();
        EXPECT_EQ(importExchangeFiles("", out, {fixture("two_borings.txt")}), -1);
        EXPECT_EQ(ui->messages,
                  std::vector<std::string>{"The folder for .BOR files does not exist or cannot be written to: " + out});
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(ExchangeTemplateTest, AnUnreadableTemplateEndsTheRunBeforeTheFirstBoring)
{
    write("bad.bor", "not a boring file\r\n");
    std::filesystem::create_directory(folder + "out");
    EXPECT_EQ(importExchangeFiles(folder + "bad.bor", folder + "out", {fixture("two_borings.txt")}), -1);
    EXPECT_EQ(ui->messages, std::vector<std::string>{"This boring file has an invalid format.\n" + folder
                                                     + "bad.bor: not a boring file."});
    EXPECT_TRUE(std::filesystem::is_empty(folder + "out"));
}

TEST_F(ExchangeTemplateTest, TheCountSaysHowManyFilesWereWritten)
{
    // A folder where B-1's file should go: that boring cannot be written, B-2 can.
    std::filesystem::create_directory(folder + "B-1.bor");
    EXPECT_EQ(importExchangeFiles("", folder, {fixture("two_borings.txt")}), 1);
    ASSERT_EQ(ui->messages.size(), 2u);
    EXPECT_EQ(ui->messages[0], "Error 75 in SaveBoringFile.  Please contact Varnel\n" + folder + "B-1.bor: it is a folder.");
    EXPECT_EQ(ui->messages[1], " 1 TarnBore .BOR files created");
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "B-2.Bor"));
}

} // namespace
} // namespace corvalis::test
