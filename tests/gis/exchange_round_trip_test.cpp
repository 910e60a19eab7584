// Export, import and export again give the same file: 200 generated borings with
// every exchanged section filled, long descriptions and values the reader would
// otherwise trim, unquote or take for headers.
#include "gis/document/BoringExport.h"
#include "gis/document/BoringImport.h"
#include "tests/gis/exchange_fixture.h"
#include "tests/support/ExchangeProject.h"

#include <algorithm>
#include <filesystem>

namespace corvalis::test {
namespace {

// Fixture that builds one boring at a time in the shared tables returned by bor() and saves it to
// a file; each boring starts from ClearBoringArrays, so nothing carries over between borings.
class ExchangeRoundTripTest : public ExchangeTest {
protected:
    // Picks each word from the 13-word list at index (seed*7 + w*3) mod 13 and joins the words
    // with single spaces, so a seed always gives the same text; for seed 1, word 0 is "[trace]"
    // (index 7) and word 1 is "dense" (index 10).
    static std::string longText(int seed, int words)
    {
        static const char* const vocabulary[] = {"sand", "silty", "clay,", "brown", "\"loose\"", "gravel", "moist",
                                                 "[trace]", "fine-grained", "wet", "dense", "with", "cobbles;"};
        std::string text;
        for (int w = 0; w < words; ++w)
            text += std::string(w ? " " : "") + vocabulary[(seed * 7 + w * 3) % 13];
        return text;
    }

    // Fills every exchanged section with values that depend on n, so the 200 borings differ in row
    // counts, text and blank rows.
    void generate(int n)
    {
        ClearBoringArrays();
        BoringTables& b = bor();
        const std::string id = std::to_string(n);
        // Pads the number to three digits: n=7 gives "RT-007", n=42 gives "RT-042", n=200 gives
        // "RT-200".
        b.BoringName = "RT-" + std::string(n < 10 ? "00" : n < 100 ? "0" : "") + id;
        b.PageLayout = "P,8.5,11,1,2,0,3,4,0,0,0,0,0,0,0,";
        for (int i = 1; i <= 5; ++i)
            b.ClientLines[i] = i == 2 && n % 3 == 0 ? "[Client " + id + "]" : i == 3 && n % 4 == 0 ? "" : "Client line " + std::to_string(i) + " of " + id;
        for (int r = 1; r <= 12; ++r)
            b.BoringInfoTable[r] = {"", "Prompt " + std::to_string(r), r == 5 && n % 2 ? "" : "value " + id + "." + std::to_string(r)};
        b.BoringInfoTable[7] = {"", "", ""}; // a blank row between rows
        // Gives 3 to 10 layers; the count includes one extra bottom row, so n=5 gives 8 layers and
        // a count of 9.
        const int layers = 3 + n % 8;
        b.LithLayerCount = static_cast<int16_t>(layers + 1);
        for (int r = 1; r <= layers + 1; ++r) {
            // The top depth is r*2 + n%3, which rises by 2 for each row.
            b.LithLayers[r] = {"", std::to_string(r * 2 + n % 3), r % 2 ? "SM" : "CL", "label " + std::to_string(r),
                               "0 0 255", "1", std::to_string(r % 3), "", longText(n + r, 60 + r * 5)};
            // Layer 2's description also carries CR LF, a tab and a trailing space.
            if (r == 2)
                b.LithLayers[r][LithField::Description] += "\r\nsecond line\twith a tab ";
        }
        // The bottom row keeps only its depth.
        b.LithLayers[layers + 1] = {"", std::to_string((layers + 1) * 2 + n % 3), "", "", "", "", "", "", ""};
        for (int i = 1; i <= 6; ++i)
            b.SampleParSetup[i][ParDefField::Name] = "Par " + std::to_string(i);
        b.SampleCount = 5;
        for (int r = 1; r <= 5; ++r) {
            b.SampleTable[r] = {"", std::to_string(r), std::to_string(r) + ".5", "SS", std::to_string(10 + r + n % 20), "L-" + id};
            for (int i = 1; i <= 6; ++i)
                b.SampleParValues[r][i] = i == 4 ? "" : std::to_string(r * i + n);
        }
        for (int i = 1; i <= 20; ++i)
            b.GenParSetup[i][ParDefField::Name] = "G" + std::to_string(i);
        b.GenParCount = 7;
        for (int r = 1; r <= 7; ++r) {
            // std::to_string of a double prints six decimals, and substr(0,4) cuts that down: r=1
            // gives "1.50" and r=7 gives "10.5".
            b.GenParTable[r][1] = std::to_string(r * 1.5).substr(0, 4);
            // Fields 2 to 21 give one value for each of the 20 names set up above.
            for (int f = 2; f <= 21; ++f)
                b.GenParTable[r][f] = std::to_string(f * r + n);
        }
        b.WellOuterLayerCount = 2;
        b.WellOuterLayers[1] = {"", "0", "3", "grout", "", "", ""};
        b.WellOuterLayers[2] = {"", "3", "9", "sand pack", "", "", ""};
        b.WellInnerLayerCount = 2;
        b.WellInnerLayers[1] = {"", "0", "4", "casing", "", "", ""};
        b.WellInnerLayers[2] = {"", "4", "9", "screen 0.010", "", "", ""};
        for (int e = 1; e <= 8; ++e)
            b.WellInfo[e] = "w" + std::to_string(e) + "-" + id;
        b.WellInfo[12] = "4.5";
        b.WellInfo[13] = "6";
        b.WellInfo[14] = "perched \"zone\"";
        b.WellConItemCount = 5;
        for (int r = 1; r <= 5; ++r)
            b.WellConItems[r] = {"", "Item " + std::to_string(r), "text " + id};
        // Row 3 is left blank between filled rows, and row 5 has a label with no text.
        b.WellConItems[3] = {"", "", ""};
        b.WellConItems[5] = {"", "Notes", ""};
        b.FormationCount = 3;
        for (int r = 1; r <= 3; ++r)
            b.FormationTable[r] = {"", std::to_string(r * 4), "Formation " + std::to_string(r) + ", F" + std::to_string(r)};
        b.CuttingsCount = 4;
        for (int r = 1; r <= 4; ++r)
            b.CuttingsTable[r] = {"", std::to_string(r), "10", "20", std::to_string(70 - r)};
        b.RemarkLineCount = 6;
        b.RemarkLines[1] = "-2\xB6";
        b.RemarkLines[2] = longText(n, 8) + " ";
        b.RemarkLines[3] = longText(n + 1, 9) + "\xB6";
        b.RemarkLines[4] = "\"Second\" paragraph\xB6";
        b.RemarkLines[5] = "-8\xB6";
        b.RemarkLines[6] = longText(n + 2, 30) + "\xB6";
        saveBoring("src/" + b.BoringName + ".bor");
    }
};

// The same 200 borings go through export, import and export again, and the two exports must match
// byte for byte.
TEST_F(ExchangeRoundTripTest, ExportImportExportIsByteIdentical)
{
    std::filesystem::create_directory(folder + "src");
    std::filesystem::create_directory(folder + "back");
    std::vector<std::string> sources, imported;
    // Each imported file has the same name as its source, but lives in the back folder.
    for (int n = 1; n <= 200; ++n) {
        generate(n);
        sources.push_back(folder + "src/" + bor().BoringName + ".bor");
        imported.push_back(folder + "back/" + bor().BoringName + ".bor");
    }
    docstate().DataFilePath.clear();
    ASSERT_TRUE(gis::exportBoringFiles(folder + "first.txt", sources, gis::checksFromFlags("")));
    // The import must report all 200 borings as written.
    ASSERT_EQ(gis::importExchangeFiles("", folder + "back", {folder + "first.txt"}), 200);
    ASSERT_TRUE(gis::exportBoringFiles(folder + "second.txt", imported, gis::checksFromFlags("")));
    // Expects three messages: the first export's report, the import summary and the second
    // export's report; the summary notes prompts 11 and 12 because generate fills all 12 rows.
    EXPECT_EQ(ui->messages, (std::vector<std::string>{exportCreated(folder + "first.txt", 200),
                                                      " 200 TarnBore .BOR files created\nImported: 200 borings.\n"
                                                      "These details are kept in " + folder + "back/" + LogName + ".\n"
                                                      "Not printed on the logs:\n"
                                                      "    Prompt 11 and Prompt 12 are kept in Boring Information rows "
                                                      "11-12, which the standard header does not print (in every boring "
                                                      "imported).",
                                                      exportCreated(folder + "second.txt", 200)}));

    const std::string first = read("first.txt");
    const std::string second = read("second.txt");
    // Each boring must average more than 2000 bytes, which shows the long descriptions were
    // exported.
    EXPECT_GT(first.size(), 200u * 2000u);
    // Finds the first differing byte and prints 300 bytes from each file, starting up to 200 bytes
    // before that point.
    if (first != second) {
        size_t at = 0;
        while (at < first.size() && at < second.size() && first[at] == second[at])
            ++at;
        const size_t from = at > 200 ? at - 200 : 0;
        FAIL() << "files differ at byte " << at << ":\n" << first.substr(from, 300) << "\n----\n" << second.substr(from, 300);
    }

    // And once more: the imported borings read back as they were exported.
    std::filesystem::create_directory(folder + "again");
    // This import reads into *work, which afterwards holds the last boring read.
    ASSERT_EQ(gis::importExchangeFiles(*work, "", folder + "again", {folder + "second.txt"}), 200);
    EXPECT_EQ(work->WellConItemCount, 5);
    EXPECT_EQ(work->ClientLines[3], ""); // an empty line between lines keeps its place
    EXPECT_EQ(work->ClientLines[4], "Client line 4 of 200");
}

// A real-shaped project, as a database writes it, imported and exported with the
// export's marks, imported again (quietly: no boring taken for cut) and exported again:
// the two exports are byte for byte the same.
TEST_F(ExchangeRoundTripTest, ARealShapedProjectComesBackByteForByteThroughTheExport)
{
    // The generated project text is written out and then imported as an exchange file.
    const ExchangeProject p = generateExchangeProject(120, 31);
    write("project.txt", p.text);
    // Lists the .bor files of a folder in sorted order, so both exports take the borings in the
    // same order.
    auto boringFiles = [](const std::string& dir) {
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().extension() == ".bor")
                files.push_back(e.path().string());
        std::sort(files.begin(), files.end());
        return files;
    };
    for (const char* dir : {"a", "b"})
        std::filesystem::create_directory(folder + dir);
    // Answers No to the question about names given twice, so both borings are kept.
    ui->answers = {ui::Answer::No}; // names given twice: keep both
    ASSERT_GT(gis::importExchangeFiles(ShippedTemplate, folder + "a", {folder + "project.txt"}), 100);
    const std::vector<std::string> first = boringFiles(folder + "a");
    ASSERT_TRUE(gis::exportBoringFiles(folder + "first.txt", first, gis::checksFromFlags("")));
    // The messages are cleared so that back() below is the second import's summary.
    ui->messages.clear();
    ASSERT_EQ(gis::importExchangeFiles(ShippedTemplate, folder + "b", {folder + "first.txt"}),
              static_cast<int>(first.size()));
    ASSERT_FALSE(ui->messages.empty());
    // The summary must not say "Cut short", meaning no boring was taken as cut.
    EXPECT_EQ(ui->messages.back().find("Cut short"), std::string::npos) << ui->messages.back();
    const std::vector<std::string> second = boringFiles(folder + "b");
    ASSERT_EQ(second.size(), first.size());
    ASSERT_TRUE(gis::exportBoringFiles(folder + "second.txt", second, gis::checksFromFlags("")));
    const std::string once = read("first.txt"), twice = read("second.txt");
    EXPECT_GT(once.size(), 120u * 1000u);
    // std::mismatch gives the offset of the first differing byte for the failure message.
    EXPECT_TRUE(once == twice) << "the exports differ from byte "
                               << std::mismatch(once.begin(), once.end(), twice.begin(), twice.end()).first - once.begin();
}

} // namespace
} // namespace corvalis::test
