// What an exchange file does not carry is said by the export: a real-shaped project
// is imported, edited as a consultant edits logs (well notes, elevations, line offsets,
// a well's colours and cover, general notes, grain-size rows, header data, a longer
// depth scale, ...), exported and imported again. Every field of every .BOR before the
// export is compared with the same field after the second import: each difference is
// one the export's message named for that boring, and each thing named is a
// difference.
#include "document/ReadHelpers.h"
#include "gis/document/BoringExport.h"
#include "gis/document/BoringImport.h"
#include "tests/gis/exchange_fixture.h"
#include "tests/support/ExchangeProject.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace corvalis::test {
namespace {

namespace fs = std::filesystem;

void writeTables(const std::string& path, BoringTables& t)
{
    LineWriter out(test::namedFile(path));
    ui::ScriptedUi quiet;
    ASSERT_TRUE(writeBoring(out, t, quiet)) << path;
}

// Every stored field of a boring by a name that says where it stands ("LithLayers
// 3.7"); counts among them. Remarks as their paragraphs: wrapped lines join up as the
// remarks dialog and the page read them.
std::map<std::string, std::string> fieldsOf(const BoringTables& b)
{
    std::map<std::string, std::string> f;
    auto list = [&](const std::string& name, const auto& l) {
        for (size_t i = 0; i < l.size(); ++i)
            f[name + " " + std::to_string(i)] = l[i];
    };
    auto table = [&](const std::string& name, const auto& t) {
        for (size_t r = 0; r < t.size(); ++r)
            for (size_t c = 0; c < t[r].size(); ++c)
                f[name + " " + std::to_string(r) + "." + std::to_string(c)] = t[r][c];
    };
    auto count = [&](const std::string& name, int n) { f[name + " count"] = std::to_string(n); };
    f["BoringName"] = b.BoringName;
    f["MapFile"] = b.MapFile;
    table("BoringInfoTable", b.BoringInfoTable);
    list("ScaleSettings", b.ScaleSettings);
    table("ReportParts", b.ReportParts);
    count("ReportParts", b.ReportPartCount);
    f["PageLayout"] = b.PageLayout;
    table("SampleTable", b.SampleTable);
    table("SampleParValues", b.SampleParValues);
    count("SampleTable", b.SampleCount);
    table("LithLayers", b.LithLayers);
    count("LithLayers", b.LithLayerCount);
    table("GenParTable", b.GenParTable);
    count("GenParTable", b.GenParCount);
    table("SampleParSetup", b.SampleParSetup);
    table("GenParSetup", b.GenParSetup);
    table("WellConItems", b.WellConItems);
    count("WellConItems", b.WellConItemCount);
    list("WellConNotes", b.WellConNotes);
    count("WellConNotes", b.WellConNoteCount);
    list("WellInfo", b.WellInfo);
    table("WellOuterLayers", b.WellOuterLayers);
    count("WellOuterLayers", b.WellOuterLayerCount);
    table("WellInnerLayers", b.WellInnerLayers);
    count("WellInnerLayers", b.WellInnerLayerCount);
    std::string paragraphs;
    for (int i = 1; i <= b.RemarkLineCount; ++i)
        paragraphs += b.RemarkLines[static_cast<size_t>(i)] +
                      (b.RemarkLines[static_cast<size_t>(i)].ends_with("\xB6") ? "\n" : "");
    f["RemarkLines"] = paragraphs;
    table("CuttingsTable", b.CuttingsTable);
    count("CuttingsTable", b.CuttingsCount);
    list("CuttingsHeadings", b.CuttingsHeadings);
    list("CuttingsGraphHeadings", b.CuttingsGraphHeadings);
    table("ReservedPairs", b.ReservedPairs);
    count("ReservedPairs", b.ReservedPairCount);
    table("FormationTable", b.FormationTable);
    count("FormationTable", b.FormationCount);
    list("GenNotes", b.GenNotes);
    list("ClientLines", b.ClientLines);
    f["ClientStyle"] = std::to_string(b.ClientStyle);
    list("GenLabels", b.GenLabels);
    list("WellLabels", b.WellLabels);
    list("SampleBoxLegend", b.SampleBoxLegend);
    list("WaterLevelLegend", b.WaterLevelLegend);
    table("TextLegends", b.TextLegends);
    table("ReservedGrid", b.ReservedGrid);
    list("GrainSizeHeadings", b.GrainSizeHeadings);
    table("GrainSizeTable", b.GrainSizeTable);
    count("GrainSizeTable", b.GrainSizeCount);
    list("HeaderTabTitles", b.HeaderTabTitles);
    for (size_t t = 0; t < b.HeaderPrompts.size(); ++t) {
        table("HeaderPrompts " + std::to_string(t), b.HeaderPrompts[t]);
        table("HeaderData " + std::to_string(t), b.HeaderData[t]);
    }
    list("HeaderHeights", b.HeaderHeights);
    table("HeaderLines", b.HeaderLines);
    table("HeaderConstText", b.HeaderConstText);
    table("HeaderVarText", b.HeaderVarText);
    table("HeaderBitmaps", b.HeaderBitmaps);
    f["GrainGraphStyle"] = std::to_string(b.GrainGraphStyle);
    return f;
}

// The words the export's line for a boring begins a thing with, by the field that
// differs; empty for a field the exchange carries.
std::string namedAs(const std::string& field, const BoringTables& before)
{
    auto starts = [&](const char* table) { return field.rfind(std::string(table) + " ", 0) == 0; };
    auto column = [&] { return std::stoi(field.substr(field.rfind('.') + 1)); };
    auto row = [&] { return std::stoi(field.substr(field.find(' ') + 1)); };
    if (starts("WellConNotes"))
        return "well-construction notes";
    if (field == "ScaleSettings 8" || field == "ScaleSettings 9")
        return "elevation";
    if (field == "ScaleSettings 0" || field == "ScaleSettings 1")
        return "depth scale";
    if (starts("LithLayers") && field != "LithLayers count" && column() == LithField::LineOffset)
        return "line offsets of";
    if ((starts("WellOuterLayers") || starts("WellInnerLayers")) && field.find("count") == std::string::npos &&
        column() >= 4)
        return "well-diagram layer";
    if (field == "WellInfo 11")
        return "well cover";
    if (starts("GenNotes"))
        return "general notes";
    if (starts("GrainSizeTable"))
        return "grain-size row";
    if (starts("ReservedPairs"))
        return "version 5.0";
    if (starts("HeaderData"))
        return "custom header data";
    if (field == "RemarkLines")
        return "remarks before the first depth";
    if (starts("SampleParValues"))
        return "unnamed";
    if (starts("SampleParSetup") || starts("GenParSetup"))
        return "parameter definitions"; // the set-up, said once in the headline
    if (starts("GenParTable")) {
        if (field == "GenParTable count" || row() >= 100) // the 100th keeps the last row given
            return "general-parameter rows";
        return "unnamed";
    }
    (void)before;
    return {};
}

class ExchangeNotCarriedTest : public ExchangeTest {};

TEST_F(ExchangeNotCarriedTest, EveryFieldTheExchangeDoesNotCarryIsNamedByTheExport)
{
    // The consultant's logs: a project imported from the client's database.
    const ExchangeProject p = generateExchangeProject(120, 51);
    write("project.txt", p.text);
    const std::string made = folder + "made/";
    fs::create_directory(made);
    ui->answers = {ui::Answer::Yes};
    ASSERT_GT(gis::importExchangeFiles(ShippedTemplate, made, {folder + "project.txt"}), 100);

    // Then edited, as logs are before they are sent on.
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(made))
        if (entry.path().extension() == ".bor")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    int edited = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        auto b = readTables(files[i]);
        const int layers = b->LithLayerCount - 1;
        bool changed = true;
        switch (i % 12) {
        case 0: // notes under the well construction, wrapped as the dialog stores them
            b->WellConNoteCount = 3;
            b->WellConNotes[1] = "Well developed by surging and bailing ";
            b->WellConNotes[2] = "for 2 hours until clear.\xB6";
            b->WellConNotes[3] = "Locked steel monument.\xB6";
            break;
        case 1:
            b->ScaleSettings[8] = "312.45";
            break;
        case 2:
            b->ScaleSettings[8] = "98.2";
            b->ScaleSettings[9] = "98";
            b->GenNotes[1] = "Elevations from the site survey of 02-2026.";
            break;
        case 3:
            for (int r = 1; r <= layers; r += 3)
                b->LithLayers[static_cast<size_t>(r)][LithField::LineOffset] = ".1";
            break;
        case 4:
            b->ScaleSettings[1] = "40"; // a longer scale than the boring needs
            break;
        case 5:
            b->GrainSizeCount = 2;
            b->GrainSizeTable[1] = {"", "0", "2.5", "SP", "4", "1", "1", "0", "0", "", "Fluvial", "30", "Channel"};
            b->GrainSizeTable[2] = {"", "2.5", "6", "CL", "2", "1", "1", "0", "0", "", "Overbank", "45", "Floodplain"};
            break;
        case 6:
            b->HeaderData[0][1][1] = "Drill rig: CME-75";
            b->HeaderData[0][1][2] = "Weather: overcast";
            break;
        case 7:
            if (b->WellOuterLayerCount > 0) {
                b->WellOuterLayers[1][WellOuterField::Color] = "12";
                b->WellOuterLayers[1][WellOuterField::Fill] = "GRT";
                b->WellInfo[11] = "Y";
            } else {
                b->ScaleSettings[0] = "1.5"; // a log that starts below the ground
            }
            break;
        case 8:
            if (b->SampleCount > 0)
                b->SampleParValues[1][16] = "0.62"; // under a parameter without a name
            else
                changed = false;
            break;
        case 9:
            b->RemarkLineCount = 3;
            b->RemarkLines[1] = "Hole backfilled with cuttings.\xB6";
            b->RemarkLines[2] = "-2.5\xB6";
            b->RemarkLines[3] = "Perched water at 2.5 m.\xB6";
            break;
        case 10:
            b->ReservedPairCount = 1;
            b->ReservedPairs[1] = {"", "A", "B"};
            break;
        default:
            changed = false;
        }
        if (i == 11) { // general parameters past the hundred an import takes
            b->GenParCount = 120;
            for (int r = 1; r <= 120; ++r)
                b->GenParTable[static_cast<size_t>(r)] = {"", std::to_string(r * 0.1).substr(0, 4), "7.1", "310"};
            b->GenParSetup[1][ParDefField::Name] = "pH";
            b->GenParSetup[2][ParDefField::Name] = "EC";
            changed = true;
        }
        if (changed) {
            ++edited;
            writeTables(files[i], *b);
        }
    }
    ASSERT_GE(edited, 90);

    // Exported, and imported again with the template the logs were made with.
    ui->messages.clear();
    ASSERT_TRUE(gis::exportBoringFiles(folder + "sent.txt", files, gis::checksFromFlags("")));
    ASSERT_EQ(ui->messages.size(), 1u);
    const std::string message = ui->messages[0];
    std::ofstream(testOutputFolder() + "/export-not-carried.txt", std::ios::binary) << message;
    const std::vector<std::string> lines = linesOf(message);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Export File Created");
    EXPECT_EQ(lines[1], folder + "sent.txt: " + std::to_string(files.size()) + " borings written.");
    // Each boring's line, by its file.
    std::map<std::string, std::string> said;
    for (const std::string& l : lines)
        if (l.rfind("    ", 0) == 0) {
            const std::string entry = l.substr(4);
            const std::string file = entry.substr(0, entry.find(": "));
            EXPECT_EQ(said.count(file), 0u) << file << " named twice";
            said[file] = entry;
        }

    const std::string back = folder + "back/";
    fs::create_directory(back);
    ui->messages.clear();
    ASSERT_EQ(gis::importExchangeFiles(ShippedTemplate, back, {folder + "sent.txt"}), static_cast<int>(files.size()));

    std::map<std::string, int> kinds; // differences found, by what names them
    std::vector<std::string> unexplained;
    for (const std::string& file : files) {
        const std::string name = fs::path(file).filename().string();
        const auto before = readTables(file);
        const auto after = readTables(back + name);
        const auto a = fieldsOf(*before);
        const auto b = fieldsOf(*after);
        const std::string entry = said.count(name) ? said.at(name) : std::string();
        std::set<std::string> needed;
        for (const auto& [field, value] : a) {
            if (b.at(field) == value)
                continue;
            // A depth compared by its value: "0" and "" both start the log at the top.
            if ((field == "ScaleSettings 0" || field == "ScaleSettings 1") && Val(value) == Val(b.at(field)))
                continue;
            const std::string words = namedAs(field, *before);
            if (words.empty()) {
                unexplained.push_back(name + ": " + field + " \"" + value + "\" came back as \"" + b.at(field) + "\"");
                continue;
            }
            needed.insert(words);
        }
        for (const std::string& words : needed) {
            ++kinds[words];
            const std::string& where = words == "parameter definitions" ? message : entry;
            EXPECT_NE(where.find(words), std::string::npos) << name << ": a difference in its " << words
                                                            << " is not named: \"" << entry << "\"";
        }
        // And nothing is named that came back.
        if (!entry.empty())
            EXPECT_FALSE(needed.empty() || (needed.size() == 1 && needed.count("parameter definitions")))
                << name << " is named but came back whole: " << entry;
    }
    std::string listedUnexplained;
    for (const std::string& u : unexplained)
        listedUnexplained += "\n" + u;
    EXPECT_TRUE(unexplained.empty()) << unexplained.size() << " differences the message does not explain:"
                                     << listedUnexplained;
    // Every kind of edit made travelled through the test.
    for (const char* words : {"well-construction notes", "elevation", "depth scale", "line offsets of", "grain-size row",
                              "custom header data", "general notes", "remarks before the first depth", "version 5.0",
                              "unnamed", "general-parameter rows", "well-diagram layer", "well cover"})
        EXPECT_GT(kinds[words], 0) << words;
    // The headline counts the borings of each kind.
    EXPECT_NE(lines[2].find("The exchange file does not carry the well-construction notes of " +
                            std::to_string(kinds["well-construction notes"]) + " borings"),
              std::string::npos)
        << lines[2];
}

} // namespace
} // namespace corvalis::test
