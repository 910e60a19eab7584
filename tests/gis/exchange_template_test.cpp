// Import with a template longer than the imported borings, into folders that cannot
// take the files, and the count of files really written.
#include "document/BoringCheck.h"
#include "document/BoringFile.h"
#include "gis/document/BoringImport.h"
#include "tests/gis/exchange_fixture.h"
#include "tests/support/ExchangeProject.h"

#include <array>
#include <filesystem>
#include <fstream>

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

    ASSERT_TRUE(openBoring("out/TP-1.bor"));
    const BoringTables& b = bor();
    // The set-up the exchange file does not carry comes from the template.
    EXPECT_EQ(b.PageLayout, "P,8.5,11,1,2,0,3,4,0,0,0,0,0,0,0,");
    EXPECT_EQ(b.ReportPartCount, 2);
    EXPECT_EQ(b.ReportParts[2][ReportPartField::Keyword], "DES");
    EXPECT_EQ(b.SampleParSetup[1][ParDefField::Name], "Moisture");
    EXPECT_EQ(b.ScaleSettings[6], "Depth in Meters");
    EXPECT_EQ(b.ScaleSettings[2], "5");
    // The template's boring is 20 m deep and stands at 12.5 m: neither value is the pit's.
    EXPECT_EQ(b.ScaleSettings[1], "5"); // the next scale number below the 0.9 m pit
    EXPECT_EQ(b.ScaleSettings[0], "");
    EXPECT_EQ(b.ScaleSettings[8], "");
    EXPECT_EQ(b.ScaleSettings[9], "");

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

    // A 32.5 m boring: the log reaches the next 5 m mark below it;
    // a row given without a prompt keeps the template's label.
    ASSERT_TRUE(openBoring("out/BH-2.bor"));
    const BoringTables& bh2 = bor();
    EXPECT_EQ(bh2.ScaleSettings[1], "35");
    ASSERT_EQ(bh2.LithLayerCount, 3);
    EXPECT_EQ(bh2.LithLayers[2][LithField::Description], "");
    EXPECT_EQ(bh2.LithLayers[3][LithField::Top], "32.5");
    EXPECT_EQ(bh2.BoringInfoTable[1][BoringInfoField::Prompt], "Easting (m)");
    EXPECT_EQ(bh2.BoringInfoTable[1][BoringInfoField::Text], "ACME Drilling");
    EXPECT_EQ(bh2.BoringInfoTable[2][BoringInfoField::Prompt], "");
}

// The shipped sample template is in feet; a project's borings say in their depth-unit
// row that they are in metres. Begin says so before anything is written: Cancel
// writes nothing, Yes gives those borings a depth scale in metres, No keeps feet. The
// template's footnotes (a site survey, its hammer) reach no imported log.
TEST_F(ExchangeTemplateTest, MetreBoringsWithAFeetTemplateAreToldAtBegin)
{
    write("units.txt", "[Name]\r\nM-1\r\n[General Information]\r\nLogged by\tJ. Ng\r\nDepth units\tm\r\n"
                       "[Layers]\r\n0\t12.3\tSM\r\n"
                       "[Name]\r\nM-2\r\n[General Information]\r\nUnits\tMetres\r\n[Layers]\r\n0\t4.5\tCL\r\n"
                       "[Name]\r\nF-1\r\n[General Information]\r\nDepth Units\tft\r\n[Layers]\r\n0\t40\tCL\r\n"
                       "[Name]\r\nN-1\r\n[Layers]\r\n0\t7\tCL\r\n");
    const auto templ = std::make_unique<BoringTables>();
    {
        LineReader in(ShippedTemplate, FileKind::BoringFile);
        ASSERT_TRUE(readBoring(in, *templ, *ui, nullptr, DescriptionWrap::Skip));
    }
    ASSERT_EQ(templ->ScaleSettings[6], "Depth In Feet");
    ASSERT_FALSE(templ->GenNotes[2].empty()); // "Elevations from the site survey of 02-2026."
    const std::string question = "2 borings give their depths in metres, but the template _bor1.bor draws depths in "
                                 "feet (its depth scale reads \"Depth In Feet\").\n"
                                 "Yes: draw their logs with a depth scale in metres.\n"
                                 "No: keep the template's depth scale.\n"
                                 "Cancel: import nothing (to choose a template in metres).";

    ui->answers = {ui::Answer::Cancel};
    EXPECT_EQ(importExchangeFiles(ShippedTemplate, folder, {folder + "units.txt"}), -1);
    EXPECT_EQ(ui->messages, std::vector<std::string>{question});
    EXPECT_FALSE(std::filesystem::exists(folder + "M-1.bor"));

    struct Scale {
        const char* boring;
        std::array<const char*, 4> settings; // end depth, increment, page break, scale text
    };
    const auto expectScales = [&](const std::vector<Scale>& scales) {
        for (const Scale& s : scales) {
            ASSERT_TRUE(openBoring(std::string(s.boring) + ".bor")) << s.boring;
            const auto& got = bor().ScaleSettings;
            EXPECT_EQ((std::array<std::string, 4>{got[1], got[2], got[4], got[6]}),
                      (std::array<std::string, 4>{s.settings[0], s.settings[1], s.settings[2], s.settings[3]}))
                << s.boring;
            for (const std::string& note : bor().GenNotes)
                EXPECT_EQ(note, "") << s.boring;
        }
    };
    ui->messages.clear();
    ui->answers = {ui::Answer::Yes};
    EXPECT_EQ(importExchangeFiles(ShippedTemplate, folder, {folder + "units.txt"}), 4);
    ASSERT_EQ(ui->messages.size(), 2u);
    EXPECT_EQ(ui->messages[0], question);
    EXPECT_EQ(ui->messages[1], " 4 TarnBore .BOR files created\n"
                               "Imported: 4 borings.\n"
                               "These details are kept in " + folder + LogName + ".\n"
                               "Depth scale:\n"
                               "    2 borings were given a depth scale in metres, their own units, each on one page "
                               "but the 1 deeper than 10 m, at 10 m a page (the template's is in feet).");
    // A page break only for the boring that needs more than one page at it.
    expectScales({{"M-1", {"13", "1", "10", "Depth in Meters"}},
                  {"M-2", {"5", "1", "", "Depth in Meters"}},
                  {"F-1", {"40", "5", "0", "Depth In Feet"}},
                  {"N-1", {"10", "5", "0", "Depth In Feet"}}});

    ui->messages.clear();
    ui->answers = {ui::Answer::No, ui::Answer::Yes}; // keep the template's scale; replace the files
    EXPECT_EQ(importExchangeFiles(ShippedTemplate, folder, {folder + "units.txt"}), 4);
    expectScales({{"M-1", {"15", "5", "0", "Depth In Feet"}}, {"M-2", {"5", "5", "0", "Depth In Feet"}}});
}

TEST_F(ExchangeTemplateTest, AFolderThatCannotTakeTheFilesIsRefusedOnce)
{
    for (const std::string& out : {folder + "missing", folder + "missing/deeper"}) {
        ui->messages.clear();
        EXPECT_EQ(importExchangeFiles("", out, {fixture("two_borings.txt")}), -1);
        EXPECT_EQ(ui->messages, std::vector<std::string>{"The .BOR files cannot be written into the folder chosen.\n" +
                                                         out + ": no such folder."});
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
    EXPECT_EQ(ui->messages, std::vector<std::string>{" 1 TarnBore .BOR files created\n"
                                                     "Imported: 1 boring.  Skipped: 1.\n"
                                                     "These details are kept in " + folder + LogName + ".\n"
                                                     "Skipped:\n"
                                                     "    B-1 (two_borings.txt, line 4): " + folder + "B-1.bor: it is a folder."});
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "B-2.Bor"));
}

// A day's project of real-depth holes (most 10 m or less) in metres, imported with the
// feet template and Yes to metres: each log gets a page break only where it needs more
// than one page at 10 m a page, and the check before a Save says nothing of any of
// them, opened and saved as the Save command does.
TEST_F(ExchangeTemplateTest, RealDepthHolesInMetresPassTheCheckBeforeEverySave)
{
    constexpr int Holes = 300;
    const ExchangeProject p = generateRealDepthProject(Holes);
    write("rail.txt", p.text);
    std::filesystem::create_directory(folder + "out");
    ui->answers = {ui::Answer::Yes}; // metres
    ASSERT_EQ(importExchangeFiles(ShippedTemplate, folder + "out", {folder + "rail.txt"}), Holes);
    EXPECT_EQ(ui->messages.back().find("Said by the check before every Save:"), std::string::npos) << ui->messages.back();
    int shallow = 0, paged = 0, warned = 0;
    for (const ProjectBoring& w : p.borings) {
        ASSERT_TRUE(openBoring("out/" + w.name + ".bor")) << w.name;
        const auto& scale = bor().ScaleSettings;
        const double end = Val(scale[1]);
        EXPECT_GE(end, w.depth - 1e-9) << w.name;
        EXPECT_EQ(scale[4], end > 10 ? "10" : "") << w.name << ", end depth " << scale[1];
        shallow += w.depth <= 10 ? 1 : 0;
        paged += scale[4].empty() ? 0 : 1;
        ui->messages.clear();
        boringcheck();
        ASSERT_TRUE(SaveBoringFile());
        warned += ui->messages.empty() ? 0 : 1;
        EXPECT_EQ(ui->messages, std::vector<std::string>{}) << w.name;
    }
    EXPECT_EQ(warned, 0);
    EXPECT_GT(shallow, Holes * 8 / 10);
    EXPECT_GT(paged, 0);
    std::ofstream(testOutputFolder() + "/exchange-metre-scales.txt")
        << Holes << " holes imported in metres, " << shallow << " of them 10 m or less; " << paged
        << " given a page break; " << warned << " warned by the check before a Save.\n";
}

} // namespace
} // namespace corvalis::test
