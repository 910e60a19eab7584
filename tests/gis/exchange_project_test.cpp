// A real-sized project through the import: 1,200 generated borings with the shipped
// template and with a template shaped like a consultant's own (a grain-size row,
// elevations, custom header data). Every per-boring field of every .BOR written is
// checked against the exchange file, and every set-up value against the template;
// the bad name is skipped, the duplicate names asked about once, and the summary
// says what happened.
#include "base/TextChars.h"
#include "document/ReadHelpers.h"
#include "gis/document/BoringExport.h"
#include "gis/document/BoringImport.h"
#include "tests/gis/exchange_fixture.h"
#include "tests/support/ExchangeProject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace corvalis::test {
namespace {

namespace fs = std::filesystem;
using gis::importExchangeFiles;

// A line as the summary quotes it: tabs as blanks, cut after forty characters.
std::string preview(std::string line)
{
    while (!line.empty() && (line.back() == '\t' || line.back() == ' '))
        line.pop_back();
    std::string text = line.substr(0, 40);
    std::replace(text.begin(), text.end(), '\t', ' ');
    return line.size() > 40 ? text + "..." : text;
}

// Differences found, named by boring and field; reported together.
class Differences {
public:
    void check(const std::string& got, const std::string& want, const std::string& what)
    {
        if (got != want)
            found_.push_back(what + ": \"" + got + "\", expected \"" + want + "\"");
    }
    void check(int got, int want, const std::string& what) { check(std::to_string(got), std::to_string(want), what); }
    void expectNone() const
    {
        std::string first;
        for (size_t i = 0; i < found_.size() && i < 20; ++i)
            first += found_[i] + "\n";
        EXPECT_TRUE(found_.empty()) << found_.size() << " differences, the first:\n" << first;
    }

private:
    std::vector<std::string> found_;
};

// A description as a .BOR file gives it back: the pilcrow pairs of the exchange file
// are line breaks.
std::string asRead(std::string text)
{
    for (size_t at = text.find("\xB6\xB6"); at != std::string::npos; at = text.find("\xB6\xB6", at + 2))
        text.replace(at, 2, "\r\n");
    return text;
}

// Everything the imported boring b holds, against the exchange file's boring w (named
// name in the .BOR file) and the template t (empty tables for none).
// A value of the file as the import keeps it: what reads back as the file gives it (a
// path's trailing backslash kept as "\U+005C").
std::string asTyped(const std::string& cp1252)
{
    return modelTextOfUtf8(cp1252ToUtf8(cp1252));
}

void compare(const BoringTables& b, const ProjectBoring& w, const std::string& name, const BoringTables& t,
             const std::vector<std::string>& parNames, Differences& d)
{
    const std::string n = w.name + ": ";
    auto row = [&](const char* table, int r, int f) {
        return n + table + "[" + std::to_string(r) + "][" + std::to_string(f) + "]";
    };
    d.check(b.BoringName, name, n + "BoringName");
    for (int i = 1; i <= 5; ++i)
        d.check(b.ClientLines[i], i <= static_cast<int>(w.client.size()) ? w.client[i - 1] : "", row("ClientLines", i, 0));
    for (int r = 1; r <= BoringTables::BoringInfoRows; ++r) {
        const bool given = r <= static_cast<int>(w.info.size());
        d.check(b.BoringInfoTable[r][1], given ? w.info[r - 1].first : "", row("BoringInfoTable", r, 1));
        d.check(b.BoringInfoTable[r][2], given ? asTyped(w.info[r - 1].second) : "", row("BoringInfoTable", r, 2));
    }

    // Depth scale: the template's settings, the boring's own start, end and elevations.
    // The end depth: where the template has one, or a step or a page break; the page
    // break only where the log needs more than one page at it.
    std::string end;
    if (!LTrim(t.ScaleSettings[1]).empty() || !LTrim(t.ScaleSettings[2]).empty() ||
        !LTrim(t.ScaleSettings[4]).empty()) {
        const double step = Val(t.ScaleSettings[2]) > 0 ? Val(t.ScaleSettings[2]) : 1.0;
        char text[32];
        std::snprintf(text, sizeof text, "%.10g", std::ceil(std::stod(w.layers.back().bottom) / step - 1e-9) * step);
        end = text;
    }
    const double pageBreak = Val(t.ScaleSettings[4]);
    const std::string breaks = pageBreak == 0 || Val(end) > pageBreak ? t.ScaleSettings[4] : std::string();
    for (int e = 0; e <= 10; ++e)
        d.check(b.ScaleSettings[e],
                e == 1 ? end : e == 4 ? breaks : (e == 0 || e == 8 || e == 9) ? "" : t.ScaleSettings[e],
                row("ScaleSettings", e, 0));

    const int layers = static_cast<int>(w.layers.size());
    d.check(b.LithLayerCount, layers + 1, n + "LithLayerCount");
    for (int r = 1; r <= layers + 2; ++r) {
        std::array<std::string, 9> want{};
        if (r <= layers) {
            const auto& l = w.layers[static_cast<size_t>(r - 1)];
            want = {"", l.top, l.lith, l.label, l.color, l.lineType, l.contact, "", asRead(l.description)};
        } else if (r == layers + 1) {
            want[LithField::Top] = w.layers.back().bottom;
        }
        for (int f = 1; f <= 8; ++f)
            d.check(b.LithLayers[r][f], want[f], row("LithLayers", r, f));
    }

    d.check(b.SampleCount, static_cast<int>(w.samples.size()), n + "SampleCount");
    for (int r = 1; r <= static_cast<int>(w.samples.size()) + 1; ++r) {
        const bool given = r <= static_cast<int>(w.samples.size());
        for (int f = 1; f <= 5; ++f)
            d.check(b.SampleTable[r][f], given ? w.samples[r - 1].fields[f - 1] : "", row("SampleTable", r, f));
        for (int p = 1; p <= BoringTables::SampleParCount; ++p)
            d.check(b.SampleParValues[r][p], given && p <= 2 ? w.samples[r - 1].params[p - 1] : "", row("SampleParValues", r, p));
    }
    // Parameter names come from the caption row; the rest of the definitions from the template.
    for (int p = 1; p <= BoringTables::SampleParCount; ++p)
        for (int f = 1; f <= 13; ++f)
            d.check(b.SampleParSetup[p][f], f == ParDefField::Name && p <= 2 ? parNames[p - 1] : t.SampleParSetup[p][f],
                    row("SampleParSetup", p, f));
    d.check(b.GenParCount, static_cast<int>(w.genPars.size()), n + "GenParCount");
    for (int r = 1; r <= static_cast<int>(w.genPars.size()) + 1; ++r) {
        const bool given = r <= static_cast<int>(w.genPars.size());
        for (int f = 1; f <= 21; ++f) {
            std::string want;
            if (given && f == 1)
                want = w.genPars[r - 1].first;
            else if (given && f <= 3)
                want = w.genPars[r - 1].second[f - 2];
            d.check(b.GenParTable[r][f], want, row("GenParTable", r, f));
        }
    }
    for (int p = 1; p <= BoringTables::GenParNumber; ++p)
        for (int f = 1; f <= 12; ++f)
            d.check(b.GenParSetup[p][f], f == ParDefField::Name && p <= 2 && !w.genPars.empty() ? (p == 1 ? "pH" : "EC")
                                                                                                  : t.GenParSetup[p][f],
                    row("GenParSetup", p, f));

    // The well: its layers, and of WellInfo only the template's drawing settings.
    auto wellLayers = [&](const char* table, const auto& rows, int count, const auto& want) {
        d.check(count, static_cast<int>(want.size()), n + table + " count");
        for (int r = 1; r <= static_cast<int>(want.size()) + 1; ++r)
            for (int f = 1; f <= 6; ++f)
                d.check(rows[r][f], r <= static_cast<int>(want.size()) && f <= 3 ? want[r - 1][f == 3 ? 3 : f - 1] : "",
                        row(table, r, f));
    };
    wellLayers("WellOuterLayers", b.WellOuterLayers, b.WellOuterLayerCount, w.wellOuter);
    wellLayers("WellInnerLayers", b.WellInnerLayers, b.WellInnerLayerCount, w.wellInner);
    for (int e = 1; e <= 20; ++e) {
        std::string want;
        if (e == 12)
            want = w.water[0];
        else if (e == 14)
            want = w.water[2];
        else if (e == 9 || e == 10 || e >= 15)
            want = t.WellInfo[e];
        d.check(b.WellInfo[e], want, row("WellInfo", e, 0));
    }
    d.check(b.WellConItemCount, 0, n + "WellConItemCount");
    d.check(b.WellConNoteCount, 0, n + "WellConNoteCount");
    d.check(b.WellConItems[1][1] + b.WellConItems[1][2] + b.WellConNotes[1], "", n + "well construction");

    std::vector<std::string> remarks;
    for (const auto& r : w.remarks) {
        remarks.push_back("-" + r.depth + "\xB6");
        for (const std::string& p : r.paragraphs)
            remarks.push_back(p + "\xB6");
    }
    d.check(b.RemarkLineCount, static_cast<int>(remarks.size()), n + "RemarkLineCount");
    for (int i = 1; i <= static_cast<int>(remarks.size()) + 1; ++i)
        d.check(b.RemarkLines[i], i <= static_cast<int>(remarks.size()) ? remarks[i - 1] : "", row("RemarkLines", i, 0));
    d.check(b.FormationCount, static_cast<int>(w.formations.size()), n + "FormationCount");
    for (int r = 1; r <= static_cast<int>(w.formations.size()) + 1; ++r) {
        const bool given = r <= static_cast<int>(w.formations.size());
        d.check(b.FormationTable[r][1], given ? w.formations[r - 1].first : "", row("FormationTable", r, 1));
        d.check(b.FormationTable[r][2], given ? w.formations[r - 1].second : "", row("FormationTable", r, 2));
    }
    d.check(b.CuttingsCount, 0, n + "CuttingsCount");
    d.check(b.ReservedPairCount, 0, n + "ReservedPairCount");
    d.check(b.GrainSizeCount, 0, n + "GrainSizeCount");
    for (int f = 1; f <= 12; ++f)
        d.check(b.GrainSizeTable[1][f], "", row("GrainSizeTable", 1, f));
    for (int tab = 0; tab < BoringTables::HeaderTabs; ++tab)
        for (int c = 1; c <= 5; ++c)
            for (int r = 1; r <= 10; ++r)
                d.check(b.HeaderData[tab][c][r], "", row("HeaderData", tab, c * 100 + r));

    // The set-up, as the template has it.
    d.check(b.MapFile, t.MapFile, n + "MapFile");
    d.check(b.PageLayout, t.PageLayout.empty() ? "P,8.5,11,1,2,0,3,4,0,0,0,0,0,0,0," : t.PageLayout, n + "PageLayout");
    d.check(b.ReportPartCount, t.ReportPartCount, n + "ReportPartCount");
    for (int r = 1; r <= BoringTables::ReportPartCapacity; ++r)
        for (int f = 1; f <= 4; ++f)
            d.check(b.ReportParts[r][f], r <= t.ReportPartCount ? t.ReportParts[r][f] : "", row("ReportParts", r, f));
    d.check(b.ClientStyle, t.ClientStyle, n + "ClientStyle");
    d.check(b.GrainGraphStyle, t.GrainGraphStyle, n + "GrainGraphStyle");
    d.check(b.HeaderLineCount, t.HeaderLineCount, n + "HeaderLineCount");
    d.check(b.HeaderConstTextCount, t.HeaderConstTextCount, n + "HeaderConstTextCount");
    d.check(b.HeaderVarTextCount, t.HeaderVarTextCount, n + "HeaderVarTextCount");
    auto same = [&](const auto& got, const auto& want, const char* what) {
        if (got != want)
            d.check(std::string("differs"), std::string("as in the template"), n + what);
    };
    same(b.GenNotes, decltype(t.GenNotes){}, "GenNotes"); // the template's project footnotes stay behind
    same(b.GenLabels, t.GenLabels, "GenLabels");
    same(b.WellLabels, t.WellLabels, "WellLabels");
    same(b.SampleBoxLegend, t.SampleBoxLegend, "SampleBoxLegend");
    same(b.WaterLevelLegend, t.WaterLevelLegend, "WaterLevelLegend");
    same(b.TextLegends, t.TextLegends, "TextLegends");
    same(b.CuttingsHeadings, t.CuttingsHeadings, "CuttingsHeadings");
    same(b.CuttingsGraphHeadings, t.CuttingsGraphHeadings, "CuttingsGraphHeadings");
    same(b.GrainSizeHeadings, t.GrainSizeHeadings, "GrainSizeHeadings");
    same(b.HeaderTabTitles, t.HeaderTabTitles, "HeaderTabTitles");
    same(b.HeaderPrompts, t.HeaderPrompts, "HeaderPrompts");
    same(b.HeaderHeights, t.HeaderHeights, "HeaderHeights");
    same(b.HeaderLines, t.HeaderLines, "HeaderLines");
    same(b.HeaderConstText, t.HeaderConstText, "HeaderConstText");
    same(b.HeaderVarText, t.HeaderVarText, "HeaderVarText");
    same(b.HeaderBitmaps, t.HeaderBitmaps, "HeaderBitmaps");
}

// The .BOR files of a folder (an import keeps its log there too).
std::vector<std::string> borFiles(const std::string& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".bor")
            files.push_back(entry.path().string());
    return files;
}

class ExchangeProjectTest : public ExchangeTest {
protected:
    // The project's sixth Boring Information row, which the header of the shipped
    // template (and of the own one, made from it) does not print: it prints rows 1-5
    // and 11-15, in slots of the second row.
    static inline const std::string NotPrinted =
        "Not printed on the logs:\n"
        "    Remark is kept in Boring Information row 6, which this template's header does not print (in every boring "
        "imported).";
    static const ExchangeProject& project()
    {
        static const ExchangeProject p = generateExchangeProject(1200);
        return p;
    }

    // Imports the project into folder/out with the template, answering the one
    // question with answer; returns the messages shown.
    std::vector<std::string> importProject(const std::string& templ, ui::Answer answer)
    {
        write("project.txt", project().text);
        fs::create_directory(folder + "out");
        ui->answers.push_back(answer);
        const int files = importExchangeFiles(templ, folder + "out", {folder + "project.txt"});
        EXPECT_EQ(files, static_cast<int>(borFiles(folder + "out").size()));
        return ui->messages;
    }

    // Every boring of project p against its file in folder out (the later of two of
    // one name in kept is written under "name (2)").
    static void compareAll(const ExchangeProject& p, const std::string& out, const BoringTables& templ, bool keptBoth)
    {
        Differences d;
        for (size_t i = 0; i < p.borings.size(); ++i) {
            const int index = static_cast<int>(i);
            if (index == p.badName)
                continue;
            std::string file = p.borings[i].name;
            for (const auto& [earlier, later] : p.duplicates) {
                if (index == earlier && !keptBoth)
                    file.clear(); // replaced by the later boring of its name
                if (index == later && keptBoth)
                    file += " (2)";
            }
            if (file.empty())
                continue;
            const auto b = readTables(out + file + ".bor");
            compare(*b, p.borings[i], file, templ, p.sampleParNames, d);
        }
        d.expectNone();
    }

    // The summary goes to the test output folder, for a person to read.
    static void keep(const std::string& name, const std::string& text)
    {
        std::ofstream(testOutputFolder() + "/" + name, std::ios::binary) << text;
    }
};

TEST_F(ExchangeProjectTest, ShippedTemplateGivesItsSetUpAndNoValueOfItsOwnBoring)
{
    const ExchangeProject& p = project();
    const std::vector<std::string> messages = importProject(ShippedTemplate, ui::Answer::Yes);
    ASSERT_EQ(messages.size(), 2u);
    const std::string& a = p.borings[static_cast<size_t>(p.duplicates[0].first)].name;
    const std::string& b = p.borings[static_cast<size_t>(p.duplicates[1].first)].name;
    EXPECT_EQ(messages[0], "2 borings would replace files of the same name:\n"
                           "    " + a + ".bor, also the name of an earlier boring of this import\n"
                           "    " + b + ".bor, also the name of an earlier boring of this import\n"
                           "Yes: replace them.\n"
                           "No: keep both: such a boring is imported under a new name, as \"B-1 (2)\" in \"B-1 (2).bor\".\n"
                           "Cancel: import nothing.");
    keep("import-summary-shipped-template.txt", messages[1]);
    EXPECT_EQ(messages[1], " 1197 TarnBore .BOR files created\n"
                           "Imported: 1199 borings.  Replaced: 2.  Skipped: 1.\n"
                           "These details are kept in " + folder + "out/" + LogName + ".\n"
                           "Replaced:\n"
                           "    " + a + ".bor, an earlier boring of this import.\n"
                           "    " + b + ".bor, an earlier boring of this import.\n"
                           "Skipped:\n"
                           "    TP1/06 (project.txt, line " + std::to_string(p.nameLines[static_cast<size_t>(p.badName)]) +
                           "): a file name cannot hold \"/\".\n" + NotPrinted);

    const auto templ = readTables(ShippedTemplate);
    ASSERT_FALSE(templ->ScaleSettings[8].empty()); // the shipped sample has a surface elevation
    compareAll(project(), folder + "out/", *templ, false);
}

// A consultant's own metre template: its boring has everything a log can hold,
// elevations, a grain-size row, custom header data and a well with a cover.
TEST_F(ExchangeProjectTest, OwnTemplateAndKeepingBothNames)
{
    ClearBoringArrays();
    docstate().DataFilePath = ShippedTemplate;
    ASSERT_TRUE(OpenBoringFile2());
    BoringTables& t = bor();
    t.BoringName = "BH-T1";
    t.MapFile = "site.bmp";
    t.ScaleSettings = {"0", "30", "5", "5", "10", "", "Depth in Meters", "0", "312.5", "310", ""};
    for (int r = 1; r <= 6; ++r)
        t.BoringInfoTable[r] = {"", r == 1 ? "Northing (m)" : "Prompt " + std::to_string(r), "template value"};
    t.GrainSizeCount = 1;
    t.GrainSizeTable[1] = {"", "0", "3.05", "SP", "yellow", "1", "1", "0", "0", "", "", "", ""};
    t.HeaderData[0][1][1] = "Harbour project";
    t.HeaderData[0][1][2] = "BH-T1";
    t.WellInfo = {"", "MW-T", "", "", "", "313.1", "1.5", "", "", "F12", "2", "Y", "4.2", "", "perched", "", "", "", "", "", ""};
    t.GenNotes[1] = "Read this log with the report.";
    t.CuttingsCount = 1;
    t.CuttingsTable[1] = {"", "2", "10", "30", "60"};
    t.ReservedPairCount = 1;
    t.ReservedPairs[1] = {"", "a", "b"};
    t.WellConItemCount = 1;
    t.WellConItems[1] = {"", "Casing", "PVC"};
    t.WellConNoteCount = 1;
    t.WellConNotes[1] = "note";
    t.FormationCount = 1;
    t.FormationTable[1] = {"", "3", "Alluvium, Qal"};
    t.RemarkLineCount = 2;
    t.RemarkLines[1] = "-3\xB6";
    t.RemarkLines[2] = "Template remark\xB6";
    saveBoring("metre_template.bor");
    const auto templ = readTables(folder + "metre_template.bor");
    ClearBoringArrays();

    const ExchangeProject& p = project();
    const std::vector<std::string> messages = importProject(folder + "metre_template.bor", ui::Answer::No);
    ASSERT_EQ(messages.size(), 2u);
    const std::string& a = p.borings[static_cast<size_t>(p.duplicates[0].first)].name;
    const std::string& b = p.borings[static_cast<size_t>(p.duplicates[1].first)].name;
    keep("import-summary-own-template.txt", messages[1]);
    const int laterA = p.nameLines[static_cast<size_t>(p.duplicates[0].second)];
    const int laterB = p.nameLines[static_cast<size_t>(p.duplicates[1].second)];
    EXPECT_EQ(messages[1], " 1199 TarnBore .BOR files created\n"
                           "Imported: 1199 borings.  Kept both: 2.  Skipped: 1.\n"
                           "These details are kept in " + folder + "out/" + LogName + ".\n"
                           "Kept both, under a new name:\n"
                           "    " + a + " (project.txt, line " + std::to_string(laterA) + ") was imported as " + a +
                           " (2), in " + a + " (2).bor.\n"
                           "    " + b + " (project.txt, line " + std::to_string(laterB) + ") was imported as " + b +
                           " (2), in " + b + " (2).bor.\n"
                           "Skipped:\n"
                           "    TP1/06 (project.txt, line " + std::to_string(p.nameLines[static_cast<size_t>(p.badName)]) +
                           "): a file name cannot hold \"/\".\n" + NotPrinted);
    compareAll(project(), folder + "out/", *templ, true);

    // The shallowest pit: a log of 0 to 5 m (the template's next scale number), and
    // no grain-size column of the template's 3.05 m.
    const auto pit = readTables(folder + "out/" + p.borings[1].name + ".bor");
    EXPECT_LT(p.borings[1].depth, 1.5);
    EXPECT_EQ(pit->ScaleSettings[1], "5");
    EXPECT_EQ(pit->GrainSizeCount, 0);

    // The whole project goes out again in one export.
    const std::vector<std::string> files = borFiles(folder + "out");
    ui->messages.clear();
    ASSERT_TRUE(gis::exportBoringFiles(folder + "all.txt", files, gis::checksFromFlags("")));
    EXPECT_EQ(ui->messages, std::vector<std::string>{exportCreated(folder + "all.txt", static_cast<int>(files.size()))});
    const std::string all = read("all.txt");
    size_t blocks = 0;
    for (size_t at = all.find("[Name]\r\n"); at != std::string::npos; at = all.find("[Name]\r\n", at + 1))
        ++blocks;
    EXPECT_EQ(blocks, 1199u);
}

// A second run into the same folder: the question names the files already there;
// Cancel writes nothing, No keeps every earlier file and adds the new ones beside.
TEST_F(ExchangeProjectTest, ASecondRunAsksOnceAndCancelWritesNothing)
{
    const ExchangeProject small = generateExchangeProject(20, 7);
    write("small.txt", small.text);
    ui->answers = {ui::Answer::Yes};
    ASSERT_EQ(importExchangeFiles("", folder, {folder + "small.txt"}), 17);
    const std::string before = read(small.borings[0].name + ".bor");

    ui->messages.clear();
    ui->answers = {ui::Answer::Cancel};
    EXPECT_EQ(importExchangeFiles("", folder, {folder + "small.txt"}), -1);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].rfind("19 borings would replace files of the same name:\n    " + small.borings[0].name +
                                        ".bor, a file already in the folder\n", 0), 0u) << ui->messages[0];
    EXPECT_EQ(borFiles(folder).size(), 17u);

    ui->messages.clear();
    ui->answers = {ui::Answer::No};
    EXPECT_EQ(importExchangeFiles("", folder, {folder + "small.txt"}), 19);
    EXPECT_EQ(read(small.borings[0].name + ".bor"), before);
    // The copy is the same boring under its new name, in its file and inside it.
    std::vector<std::string> copy = readFileLines(folder + small.borings[0].name + " (2).bor");
    ASSERT_GT(copy.size(), 2u);
    EXPECT_EQ(copy[1], small.borings[0].name + " (2)");
    copy[1] = small.borings[0].name;
    EXPECT_EQ(joinFileLines(copy), before);
    const std::string& twice = small.borings[static_cast<size_t>(small.duplicates[0].first)].name;
    EXPECT_EQ(readFileLines(folder + twice + " (3).bor").at(1), twice + " (3)");
    EXPECT_EQ(borFiles(folder).size(), 17u + 19u);
    EXPECT_TRUE(fs::exists(folder + LogName));
    EXPECT_TRUE(fs::exists(folder + "import-2026-12-14-093000-2.log")); // the first run's log stays
}

// The project's lines, without their CR LF ends.
std::vector<std::string> projectLines(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t start = 0, end; start < text.size(); start = end + 2) {
        end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// A spreadsheet saved on a Mac ends lines in CR alone, a Unix tool in LF, a file
// pieced together from both in either: every kind gives the very same .BOR files.
TEST_F(ExchangeProjectTest, EveryKindOfLineEndGivesTheSameBoringFiles)
{
    const ExchangeProject p = generateExchangeProject(60, 11);
    const std::vector<std::string> lines = projectLines(p.text);
    struct Kind {
        const char* name;
        std::vector<const char*> ends; // taken in turn
    };
    const Kind kinds[] = {{"crlf", {"\r\n"}}, {"lf", {"\n"}}, {"cr", {"\r"}}, {"mixed", {"\r\n", "\n", "\r", "\r", "\n"}}};
    for (const Kind& kind : kinds) {
        std::string text;
        std::string_view before;
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string_view end = kind.ends[i % kind.ends.size()];
            if (before == "\r" && lines[i].empty() && end == "\n")
                end = "\r"; // a CR, no text and an LF are one CR LF: this line would be lost
            text += lines[i];
            text += end;
            before = end;
        }
        const std::string name = kind.name;
        write(name + ".txt", text);
        fs::create_directory(folder + name);
        ui->answers.push_back(ui::Answer::No); // keep both, so that every boring is there to compare
        ASSERT_EQ(importExchangeFiles(ShippedTemplate, folder + name, {folder + name + ".txt"}), 59) << name;
    }
    compareAll(p, folder + "crlf/", *readTables(ShippedTemplate), true);
    const std::vector<std::string> files = borFiles(folder + "crlf");
    ASSERT_EQ(files.size(), 59u);
    for (const char* kind : {"lf", "cr", "mixed"})
        for (const std::string& file : files) {
            const std::string name = fs::path(file).filename().string();
            EXPECT_EQ(read(std::string(kind) + "/" + name), readFileBytes(file)) << kind << " " << name;
        }
}

// A file copied only in part: its last boring is imported as far as the file goes,
// and the summary names it and the line cut, whatever the file's line ends.
TEST_F(ExchangeProjectTest, AFileCutShortNamesTheBoringItCut)
{
    const ExchangeProject p = generateExchangeProject(13, 5);
    const ProjectBoring& last = p.borings.back();
    ASSERT_GE(last.layers.size(), 4u);
    const std::string& cutIn = last.layers[2].description;
    const size_t at = p.text.rfind(cutIn) + cutIn.size() / 2;
    const std::string cut = p.text.substr(0, at);
    const int cutLine = static_cast<int>(std::count(cut.begin(), cut.end(), '\n')) + 1;
    const auto templ = readTables(ShippedTemplate);
    for (const std::string end : {"\r\n", "\r"}) {
        std::string text = cut;
        if (end == "\r")
            text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
        write("cut.txt", text);
        const std::string out = folder + (end == "\r" ? "cr/" : "crlf/");
        fs::create_directory(out);
        ui->messages.clear();
        ui->answers = {ui::Answer::Yes};
        ASSERT_EQ(importExchangeFiles(ShippedTemplate, out, {folder + "cut.txt"}), 10);
        ASSERT_EQ(ui->messages.size(), 2u);
        const std::string& summary = ui->messages[1];
        EXPECT_NE(summary.find("Imported: 12 borings.  Replaced: 2.  Skipped: 1.  Cut short: 1.\n"), std::string::npos)
            << summary;
        EXPECT_NE(summary.find("\nCut short:\n    " + last.name + " (cut.txt, line " + std::to_string(p.nameLines.back()) +
                               "): the file ends in line " + std::to_string(cutLine) + " (\"" +
                               preview(cut.substr(cut.rfind('\n') + 1)) +
                               "\"), without a line end, so the file may be cut short: the boring was imported as far as "
                               "the file goes."),
                  std::string::npos)
            << summary;

        // Its first two layers whole, the third as far as it goes, its bottom where
        // the third layer's ends.
        const auto b = readTables(out + last.name + ".bor");
        ASSERT_EQ(b->LithLayerCount, 4);
        for (int r = 1; r <= 2; ++r)
            EXPECT_EQ(b->LithLayers[r][LithField::Description], asRead(last.layers[static_cast<size_t>(r) - 1].description));
        EXPECT_EQ(b->LithLayers[3][LithField::Description], asRead(cutIn.substr(0, cutIn.size() / 2)));
        EXPECT_EQ(b->LithLayers[4][LithField::Top], last.layers[2].bottom);
        EXPECT_EQ(b->SampleCount, 0);
    }
}

// A database that writes UTF-8 while a script adds raw pilcrow pairs, beside files of
// older exports in Windows-1252: most lines raw bytes, a third UTF-8. Every boring
// reads whole, and the summary counts the lines of each kind.
TEST_F(ExchangeProjectTest, Utf8AndWindows1252LinesInOneFileReadWhole)
{
    const ExchangeProject p = generateExchangeProject(30, 9);
    std::string text;
    int utf8 = 0;
    int raw = 0;
    const std::vector<std::string> lines = projectLines(p.text);
    size_t boring = 0;
    auto beyondAscii = [](const std::string& t) {
        return std::any_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        while (boring + 1 < p.nameLines.size() && static_cast<int>(i) + 1 >= p.nameLines[boring + 1])
            ++boring;
        std::string line = lines[i];
        if (boring % 3 == 0) {
            // Lines whose only bytes beyond ASCII are pilcrow pairs stay raw bytes.
            std::string withoutPairs = line;
            for (size_t at; (at = withoutPairs.find("\xB6\xB6")) != std::string::npos;)
                withoutPairs.erase(at, 2);
            utf8 += beyondAscii(withoutPairs) ? 1 : 0;
            raw += beyondAscii(line) && !beyondAscii(withoutPairs) ? 1 : 0;
            line = utf8KeepingPilcrows(line);
        } else {
            raw += beyondAscii(line) ? 1 : 0;
        }
        text += line + "\r\n";
    }
    ASSERT_GT(raw, utf8); // a raw-byte majority
    write("mixed.txt", text);
    fs::create_directory(folder + "out");
    ui->answers = {ui::Answer::Yes};
    ASSERT_EQ(importExchangeFiles(ShippedTemplate, folder + "out", {folder + "mixed.txt"}), 27);
    compareAll(p, folder + "out/", *readTables(ShippedTemplate), false);
    EXPECT_NE(ui->messages.back().find("\nText:\n    mixed.txt: " + std::to_string(utf8) + " lines read as UTF-8, " +
                                       std::to_string(raw) + " as Windows-1252."),
              std::string::npos)
        << ui->messages.back();
    EXPECT_EQ(ui->messages.back().find("\"?\""), std::string::npos) << ui->messages.back();
}

// A whole project with every kind of problem, in 26 files, imported twice into one
// folder: the second run keeps both of every boring. The summary's headline counts
// each kind; its details name every boring replaced, kept, skipped, cut or over a
// limit and the text of every file; the same lines are kept in the log.
TEST_F(ExchangeProjectTest, EveryProblemOfAWholeProjectIsNamedInTheSummaryAndItsLog)
{
    const ExchangeProject& p = project();
    const ProblemProject problems = withEveryProblem(p, 26);
    std::vector<std::string> files;
    for (size_t f = 0; f < problems.files.size(); ++f) {
        files.push_back(folder + "part" + std::to_string(f + 1) + ".txt");
        writeFileBytes(files.back(), problems.files[f]);
    }
    fs::create_directory(folder + "out");
    const std::string out = folder + "out/";
    ui->answers = {ui::Answer::Yes, ui::Answer::Yes}; // metre scales; replace the names given twice
    ASSERT_EQ(importExchangeFiles(ShippedTemplate, out, files), 1172);
    ui->messages.clear();
    ui->answers = {ui::Answer::Yes, ui::Answer::No}; // metre scales; keep both
    ASSERT_EQ(importExchangeFiles(ShippedTemplate, out, files), 1174);
    ASSERT_EQ(ui->messages.size(), 3u);
    const std::vector<std::string> summary = linesOf(ui->messages[2]);
    keep("import-summary-every-problem.txt", ui->messages[2]);

    // The headline.
    const std::string log = out + "import-2026-12-14-093000-2.log";
    ASSERT_GE(summary.size(), 3u);
    EXPECT_EQ(summary[0], " 1174 TarnBore .BOR files created");
    EXPECT_EQ(summary[1], "Imported: 1174 borings.  Kept both: 1174.  Skipped: 26.  Cut short: 1.  Limits met: 25.  "
                          "Characters made \"?\": 25.");
    EXPECT_EQ(summary[2], "These details are kept in " + log + ".");
    std::vector<std::string> logged = summary;
    logged.erase(logged.begin() + 2); // the log holds all but the line that names it
    EXPECT_EQ(readFileLines(log), logged);

    // The details, group by group, every entry in the order of the files.
    auto shown = [&](int i) {
        return p.borings[static_cast<size_t>(i)].name + " (part" + std::to_string(problems.fileOf[static_cast<size_t>(i)] + 1) +
               ".txt, line " + std::to_string(problems.nameLines[static_cast<size_t>(i)]) + ")";
    };
    std::vector<std::string> kept, skipped, limits;
    int paged = 0; // imported borings given a page break
    for (int i = 0; i < static_cast<int>(p.borings.size()); ++i) {
        const bool bad = std::count(problems.badNames.begin(), problems.badNames.end(), i) > 0;
        if (bad) {
            skipped.push_back("    TP/" + std::to_string(i) + shown(i).substr(p.borings[static_cast<size_t>(i)].name.size()) +
                              ": a file name cannot hold \"/\".");
            continue;
        }
        if (i == p.badName) {
            skipped.push_back("    " + shown(i) + ": a file name cannot hold \"/\".");
            continue;
        }
        const std::string& name = p.borings[static_cast<size_t>(i)].name;
        bool later = false;
        for (const auto& [a, b] : p.duplicates)
            later = later || b == i;
        const std::string copy = name + (later ? " (3)" : " (2)");
        kept.push_back("    " + shown(i) + " was imported as " + copy + ", in " + copy + ".bor.");
        // A page break for the logs deeper than one page of 10 m (the cut one ends in its
        // first layer).
        const ProjectBoring& w = p.borings[static_cast<size_t>(i)];
        double deepest = std::stod(w.layers.back().bottom);
        if (!w.samples.empty())
            deepest = std::max(deepest, std::stod(w.samples.back().fields[1]));
        paged += i + 1 < static_cast<int>(p.borings.size()) && std::ceil(deepest - 1e-9) > 10 ? 1 : 0;
        if (std::count(problems.overLimit.begin(), problems.overLimit.end(), i)) {
            // Four lines added before the boring's own: the fifth line on go into
            // client line 5, which keeps the last.
            const std::vector<std::string>& own = p.borings[static_cast<size_t>(i)].client;
            const int lines = 4 + static_cast<int>(own.size());
            const int client = problems.nameLines[static_cast<size_t>(i)] + 3; // its [Client] line
            limits.push_back("    " + name + " has more than 5 Client Items (part" +
                             std::to_string(problems.fileOf[static_cast<size_t>(i)] + 1) + ".txt, line " +
                             std::to_string(client + 5) + "): item 5 keeps the last, line " +
                             std::to_string(client + lines) + " (\"" + own.back() + "\"); " +
                             (lines - 5 == 1 ? std::string("the row before it was not kept.")
                                             : "the " + std::to_string(lines - 5) + " rows before it were not kept."));
        }
    }
    std::vector<std::string> want{"Kept both, under a new name:"};
    want.insert(want.end(), kept.begin(), kept.end());
    want.push_back("Skipped:");
    want.insert(want.end(), skipped.begin(), skipped.end());
    want.push_back("Cut short:");
    const std::string& lastFile = problems.files.back();
    want.push_back("    " + shown(static_cast<int>(p.borings.size()) - 1) + ": the file ends in line " +
                   std::to_string(problems.cutLine) + " (\"" + preview(lastFile.substr(lastFile.rfind('\n') + 1)) +
                   "\"), without a line end, so the file may be cut short: the boring was imported as far as the file "
                   "goes.");
    want.push_back("Cut at a limit:");
    want.insert(want.end(), limits.begin(), limits.end());
    want.push_back("Depth scale:");
    ASSERT_GT(paged, 0);
    want.push_back("    1174 borings were given a depth scale in metres, their own units, each on one page but the " +
                   std::to_string(paged) + " deeper than 10 m, at 10 m a page (the template's is in feet).");
    // The template's header prints rows 1-5 and 11-15: the depth-unit row comes first
    // (after one added row in some), the boring's own last rows are not printed.
    want.push_back("Not printed on the logs:");
    want.push_back("    Logged by, Method and Remark are kept in Boring Information rows 6-8, which this template's "
                   "header does not print (in every boring imported).");
    want.push_back("Text:");
    for (size_t f = 0; f < problems.files.size(); ++f) {
        std::vector<std::string> held;
        for (size_t k = 0; k < problems.undefinedByte.size(); ++k) {
            const int i = problems.undefinedByte[k];
            if (problems.fileOf[static_cast<size_t>(i)] == static_cast<int>(f))
                held.push_back(p.borings[static_cast<size_t>(i)].name + " (line " +
                               std::to_string(problems.undefinedByteLines[k]) + ")");
        }
        ASSERT_LE(held.size(), 1u);
        if (!held.empty())
            want.push_back("    part" + std::to_string(f + 1) + ".txt: 1 character could not be kept and became \"?\", in " +
                           held.front() + ".");
    }
    // The files' line counts come first for each file; they are checked by the test of
    // mixed encodings: here every file mixes both kinds.
    std::vector<std::string> details(summary.begin() + 3, summary.end());
    std::vector<std::string> withoutCounts;
    for (const std::string& line : details)
        if (line.find(" lines read as UTF-8, ") == std::string::npos)
            withoutCounts.push_back(line);
    EXPECT_EQ(details.size() - withoutCounts.size(), 26u);
    EXPECT_EQ(withoutCounts, want);
}

} // namespace
} // namespace corvalis::test
