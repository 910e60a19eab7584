// Exchange files cut short at every kind of place: inside a line, at a line end,
// between the CR and the LF, after a section's closing empty line, after "[Name]".
// Each cut boring is imported as far as the file goes and named under "Cut short"
// with the file and the last line read, or is not imported and named, or is whole;
// the borings before it are written as from the whole file.
#include "base/TextChars.h"
#include "document/ReadHelpers.h"
#include "gis/document/BoringExport.h"
#include "gis/document/BoringImport.h"
#include "gis/document/CutShort.h"
#include "gis/document/ExchangeFile.h"
#include "gis/document/ExchangeText.h"
#include "tests/gis/exchange_fixture.h"
#include "tests/support/ExchangeProject.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

namespace corvalis::test {
namespace {

namespace fs = std::filesystem;

// A line a message quotes shows its first 40 letters, a letter kept as a code one of
// them and never cut in two.
TEST(ExchangeCutText, AQuotedLineShowsItsFirstFortyLetters)
{
    std::string greek;
    for (int i = 0; i < 45; ++i)
        greek += "\\U+03B1";
    EXPECT_EQ(gis::linePreview(greek), greek.substr(0, 40 * EscapeLength) + "...");
    EXPECT_EQ(gis::linePreview(greek.substr(0, 40 * EscapeLength)), greek.substr(0, 40 * EscapeLength));
    EXPECT_EQ(gis::linePreview("B-1\tSM"), "B-1 SM");
}
using gis::importExchangeFiles;

// The boring the cuts fall in: the fifth of the file, a deep one with client,
// boring information, layers, samples, water levels and a formation.
constexpr size_t CutBoring = 4;

// How an import of a cut file treats the boring the cut falls in.
enum class Outcome {
    Named,     // imported as far as the file goes, named under "Cut short"
    Nothing,   // not imported, named under "Cut short"
    Whole,     // the whole boring: the cut falls at its end
    Unnoticed, // its last sections missing, not named: cannot be told from a boring without them
};

const char* outcomeName(Outcome o)
{
    switch (o) {
    case Outcome::Named: return "imported as far as it goes, named";
    case Outcome::Nothing: return "not imported, named";
    case Outcome::Whole: return "whole";
    case Outcome::Unnoticed: return "imported without its last sections, not named";
    }
    return "";
}

// The start of each line of a CR LF text, and one past the end.
std::vector<size_t> lineStarts(const std::string& text)
{
    std::vector<size_t> starts{0};
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        starts.push_back(at + 2);
    return starts;
}

std::vector<std::string> linesOfText(const std::string& text)
{
    std::vector<std::string> lines;
    const std::vector<size_t> starts = lineStarts(text);
    for (size_t i = 0; i + 1 < starts.size(); ++i)
        lines.push_back(text.substr(starts[i], starts[i + 1] - starts[i] - 2));
    return lines;
}

// A file to cut: its text (CR LF) and the block the cuts fall in.
struct Source {
    std::string name;
    std::string text;
    size_t nameLine;  // of the cut boring, from 0
    size_t nextLine;  // of the boring after it (the file's line count for the last)
    // Sections that not every boring of the file has: a cut that drops only their
    // lines (and empty ones) cannot be told from a boring without them.
    std::vector<std::string> optional;
};

class ExchangeCutTest : public ExchangeTest {
protected:
    // Imports text as "cut.txt" into a new folder; the folder, with a separator.
    std::string importCut(const std::string& text, const std::string& name)
    {
        write("cut.txt", text);
        const std::string out = folder + name + "/";
        fs::create_directory(out);
        ui->messages.clear();
        EXPECT_GE(importExchangeFiles(ShippedTemplate, out, {folder + "cut.txt"}), 0);
        return out;
    }
    std::string summary() { return ui->messages.empty() ? std::string() : ui->messages.back(); }
    void sweep(const Source& s, std::map<std::string, int>& counts, std::vector<std::string>& unnoticed,
               bool insideLines = true, bool crlfOnly = false);

    // The entry under "Cut short" of the boring whose "[Name]" line is nameLine (from
    // 0), without its indent; empty when none.
    static std::string cutEntry(const std::string& summary, size_t nameLine)
    {
        std::vector<std::string> group;
        bool in = false;
        for (const std::string& l : linesOf(summary)) {
            if (l.rfind("    ", 0) != 0)
                in = l == "Cut short:";
            else if (in && l.find("(cut.txt, line " + std::to_string(nameLine + 1) + "): ") != std::string::npos)
                return l.substr(4);
        }
        return {};
    }

    // What the import did with the cut boring (named boring, its "[Name]" line at
    // nameLine), against its whole import.
    Outcome outcomeOf(const std::string& out, const std::string& whole, const std::string& boring, size_t nameLine,
                      std::string& entry)
    {
        entry = cutEntry(summary(), nameLine);
        const std::string file = out + boring + ".bor";
        if (!fs::exists(file))
            return entry.empty() ? Outcome::Unnoticed : Outcome::Nothing;
        if (!entry.empty())
            return Outcome::Named;
        return readFileBytes(file) == readFileBytes(whole + boring + ".bor") ? Outcome::Whole : Outcome::Unnoticed;
    }
};

// Each row the cut boring holds is the whole boring's row, but for the last one read
// when the cut falls inside its line.
void expectRowsOfTheWhole(const BoringTables& cut, const BoringTables& whole, bool lastLineCut, const std::string& what)
{
    const int layers = std::max(0, cut.LithLayerCount - 1);
    for (int r = 1; r <= layers - (lastLineCut ? 1 : 0); ++r)
        EXPECT_EQ(cut.LithLayers[r], whole.LithLayers[r]) << what << ": layer " << r;
    for (int r = 1; r <= cut.SampleCount - (lastLineCut ? 1 : 0); ++r)
        EXPECT_EQ(cut.SampleTable[r], whole.SampleTable[r]) << what << ": sample " << r;
    EXPECT_EQ(cut.ClientLines, whole.ClientLines) << what;
    EXPECT_EQ(cut.BoringInfoTable, whole.BoringInfoTable) << what;
}

// The cut places in one table, in a database's file of 20 borings: what
// becomes of the fifth boring and what the summary says of it.
TEST_F(ExchangeCutTest, EveryKindOfCutIsImportedAsFarAsItGoesAndNamedOrIsWhole)
{
    const ExchangeProject p = generateExchangeProject(20, 30);
    const ProjectBoring& b = p.borings[CutBoring];
    ASSERT_EQ(b.name, "BH-0004");
    ASSERT_GE(b.layers.size(), 4u);
    ASSERT_FALSE(b.samples.empty());
    ASSERT_EQ(b.formations.size(), 1u);
    ASSERT_TRUE(b.remarks.empty());

    const std::string whole = importCut(p.text, "whole");
    const std::vector<std::string> lines = linesOfText(p.text);
    const std::vector<size_t> starts = lineStarts(p.text);
    const size_t h = static_cast<size_t>(p.nameLines[CutBoring] - 1);
    const size_t next = static_cast<size_t>(p.nameLines[CutBoring + 1] - 1);
    auto lineOf = [&](const std::string& header) {
        return static_cast<size_t>(std::find(lines.begin() + static_cast<long>(h), lines.end(), header) - lines.begin());
    };
    const size_t layers = lineOf("[Layers]");
    const size_t samples = lineOf("[Sample Parameters]");
    const size_t water = lineOf("[Water Levels]");
    const size_t formations = lineOf("[Formations]");
    const std::string& third = lines[layers + 4];
    const std::string name = b.name + " (cut.txt, line " + std::to_string(h + 1) + "): the file ends in line ";
    const std::string asFar = ", as a file cut short does: the boring was imported as far as the file goes.";
    const std::string mayBe = ", so the file may be cut short: the boring was imported as far as the file goes.";
    const std::string nothing = ", as a file cut short does: nothing of the boring was imported.";
    const std::string others = " sections that every other boring of the file has";
    auto line = [](size_t index) { return std::to_string(index + 1); };
    auto preview = [](const std::string& l) {
        std::string t = l.substr(0, 40);
        std::replace(t.begin(), t.end(), '\t', ' ');
        return l.size() > 40 ? t + "..." : t;
    };

    struct Cut {
        const char* place;
        size_t at;            // bytes of the file kept
        Outcome outcome;
        std::string entry;    // the summary's words, for a named boring
        int layers;           // layers imported (LithLayerCount - 1)
    };
    const int all = static_cast<int>(b.layers.size());
    const std::vector<Cut> cuts = {
        {"inside a line (the third layer's description)", starts[layers + 4] + third.size() / 2, Outcome::Named,
         name + line(layers + 4) + " (\"" + preview(third.substr(0, third.size() / 2)) + "\"), without a line end" + mayBe, 3},
        {"at a line end (after the first layer row)", starts[layers + 3], Outcome::Named,
         name + line(layers + 2) + " (\"" + preview(lines[layers + 2]) +
             "\"), inside its Layers section, without the Sample Parameters and Water Levels" + others + mayBe, 1},
        {"between CR and LF (of the first layer row)", starts[layers + 3] - 1, Outcome::Named,
         name + line(layers + 2) + " (\"" + preview(lines[layers + 2]) +
             "\"), inside its Layers section, without the Sample Parameters and Water Levels" + others + mayBe, 1},
        {"after a section header ([Layers])", starts[layers + 1], Outcome::Named,
         name + line(layers) + " (\"[Layers]\"), inside its Layers section, without the Sample Parameters and Water "
                               "Levels" + others + " and the caption row that the export writes under the header of "
                               "its Layers section" + mayBe, 0},
        {"after a caption row", starts[layers + 2], Outcome::Named,
         name + line(layers + 1) + " (\"" + preview(lines[layers + 1]) +
             "\"), inside its Layers section, without the Sample Parameters and Water Levels" + others + mayBe, 0},
        {"after a section's empty line (Layers)", starts[samples], Outcome::Named,
         name + line(samples - 1) + ", after its Layers section, without the Sample Parameters and Water Levels" +
             others + mayBe, all},
        {"after a section's empty line (Sample Parameters)", starts[water], Outcome::Named,
         name + line(water - 1) + ", after its Sample Parameters section, without the Water Levels section that every "
                                  "other boring of the file has" + mayBe, all},
        {"after the caption of the water levels", starts[water + 2], Outcome::Named,
         name + line(water + 1) + " (\"Water1 Water2 Other\"), inside its Water Levels section, without the row of "
                                  "water levels that the export writes under their caption" + mayBe, all},
        {"after a section's empty line, before sections not every boring has (Formations)", starts[formations],
         Outcome::Unnoticed, "", all},
        {"after [Name]", starts[h + 1], Outcome::Nothing,
         "(no name) (cut.txt, line " + line(h) + "): the file ends after its [Name] line" + nothing, 0},
        {"inside the name line", starts[h + 1] + 4, Outcome::Nothing,
         b.name.substr(0, 4) + " (cut.txt, line " + line(h) + "): the file ends in line " + line(h + 1) +
             ", in the middle of the boring's name (\"" + b.name.substr(0, 4) +
             "\"), as a file cut short does: as its name may be cut, nothing of the boring was imported.",
         0},
        {"after the name line", starts[h + 2], Outcome::Nothing,
         name + line(h + 1) + " (\"" + b.name + "\"), right after the boring's name, before any section, so the file "
                                "may be cut short: nothing of the boring was imported.", 0},
        {"after the name's empty line", starts[h + 3], Outcome::Nothing,
         name + line(h + 2) + ", right after the boring's name, before any section, so the file may be cut short: "
                              "nothing of the boring was imported.", 0},
        {"at the block's end", starts[next], Outcome::Whole, "", all},
        {"between CR and LF of the block's closing empty line", starts[next] - 1, Outcome::Whole, "", all},
    };

    std::string table = "| cut | outcome | layers imported | summary |\n|---|---|---|---|\n";
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.place);
        const std::string out = importCut(p.text.substr(0, c.at), "cut" + std::to_string(&c - cuts.data()));
        // The borings before it are as from the whole file.
        for (size_t i = 0; i < CutBoring; ++i) {
            const std::string file = p.borings[i].name + ".bor";
            EXPECT_EQ(readFileBytes(out + file), readFileBytes(whole + file)) << file;
        }
        std::string entry;
        const Outcome got = outcomeOf(out, whole, b.name, h, entry);
        EXPECT_EQ(outcomeName(got), std::string(outcomeName(c.outcome)));
        EXPECT_EQ(entry, c.entry) << summary();
        int imported = 0;
        if (fs::exists(out + b.name + ".bor")) {
            const auto cutTables = readTables(out + b.name + ".bor");
            const auto wholeTables = readTables(whole + b.name + ".bor");
            imported = std::max(0, cutTables->LithLayerCount - 1);
            EXPECT_EQ(imported, c.layers);
            expectRowsOfTheWhole(*cutTables, *wholeTables, c.at < starts[layers + 5] && c.at > starts[layers + 4],
                                 c.place);
            if (c.outcome == Outcome::Unnoticed) {
                EXPECT_EQ(cutTables->FormationCount, 0);
                EXPECT_EQ(wholeTables->FormationCount, 1);
            }
        }
        table += std::string("| ") + c.place + " | " + outcomeName(got) + " | " + std::to_string(imported) + " of " +
                 std::to_string(all) + " | " + (entry.empty() ? "-" : entry) + " |\n";
    }
    std::ofstream(testOutputFolder() + "/exchange-cut-table.md", std::ios::binary) << table;
}

// Whether a cut after line fileLine, or inside it after its first `kept` characters,
// may pass unnoticed: what it drops, to the block's end, is only empty lines and lines
// of optional sections, and it leaves no Remarks section with its caption but no
// remark, which no writer of sections closed by an empty line writes. Inside a line
// (a last line without a line end, as many writers leave it) only in the line's last
// field: a header or a row that lost fields shows its cut.
bool mayPassUnnoticed(const std::vector<std::string>& lines, const Source& s, size_t fileLine, size_t kept)
{
    const std::string& cutLine = lines[fileLine];
    const std::string_view left = std::string_view(cutLine).substr(0, kept);
    if (kept < cutLine.size() &&
        (left.starts_with('[') || std::count(left.begin(), left.end(), '\t') < std::count(cutLine.begin(), cutLine.end(), '\t')))
        return false;
    if (fileLine > 0 && lines[fileLine - 1] == "[Remarks]")
        return false;
    std::string section;
    for (size_t i = fileLine + 1; i-- > s.nameLine + 1;)
        if (!lines[i].empty() && lines[i][0] == '[') {
            section = lines[i];
            break;
        }
    for (size_t i = fileLine + 1; i < s.nextLine; ++i) {
        if (!lines[i].empty() && lines[i][0] == '[')
            section = lines[i];
        if (!lines[i].empty() &&
            std::find(s.optional.begin(), s.optional.end(), section) == s.optional.end())
            return false;
    }
    return true;
}

// Cuts the source's boring at every line end, between each CR and LF, and (insideLines)
// at each line's last character and in the middle of each line (in CR LF; at each line
// end in LF and CR too), imports each cut file and counts what became of the boring. A boring
// imported in part without a word is a failure unless mayPassUnnoticed; such places
// are listed in unnoticed.
void ExchangeCutTest::sweep(const Source& s, std::map<std::string, int>& counts, std::vector<std::string>& unnoticed,
                            bool insideLines, bool crlfOnly)
{
    const std::vector<std::string> lines = linesOfText(s.text);
    const std::string boring = lines[s.nameLine + 1];
    const std::string whole = importCut(s.text, "whole-" + s.name);
    for (const char* ends : {"\r\n", "\n", "\r"}) {
        if (crlfOnly && std::string(ends) != "\r\n")
            continue;
        // The file's lines before the cut boring and its own, in these line ends.
        std::string text;
        std::vector<size_t> at; // where each line of the cut boring starts in text
        for (size_t i = 0; i < s.nextLine; ++i) {
            if (i >= s.nameLine)
                at.push_back(text.size());
            text += lines[i] + ends;
        }
        at.push_back(text.size());
        const size_t endSize = std::string(ends).size();
        std::vector<std::pair<size_t, const char*>> places;
        // Inside lines in CR LF only: the other line ends differ at the ends alone.
        const bool crlf = endSize == 2;
        for (size_t k = 0; k + 1 < at.size(); ++k) {
            const size_t end = at[k + 1] - endSize;
            if (crlf && insideLines) {
                places.emplace_back(at[k] + (end - at[k]) / 2, "inside a line");
                places.emplace_back(end, "at a line's last character");
            }
            if (crlf)
                places.emplace_back(end + 1, "between CR and LF");
            places.emplace_back(at[k + 1], "at a line end");
        }
        const std::string endsName = crlf ? "CR LF" : std::string(ends) == "\n" ? "LF" : "CR";
        for (const auto& [cutAt, kind] : places) {
            const std::string out = importCut(text.substr(0, cutAt), "sweep");
            std::string entry;
            Outcome got = outcomeOf(out, whole, boring, s.nameLine, entry);
            // The place in the block: the line the cut falls in or after.
            const size_t k = static_cast<size_t>(std::upper_bound(at.begin(), at.end(), cutAt - 1) - at.begin()) - 1;
            const size_t fileLine = s.nameLine + k;
            // Cut inside its "[Name]" line: the boring before it says that the boring
            // beginning there was not imported.
            if (got == Outcome::Unnoticed && k == 0 && cutAt > at[0] &&
                summary().find("at the start of a [Name] line, as a file cut short does: the boring that begins "
                               "there was not imported.") != std::string::npos)
                got = Outcome::Nothing;
            // In a file of one boring, the file is named as holding none.
            if (got == Outcome::Unnoticed && k == 0 && s.nameLine == 0 &&
                summary().find("cut.txt: the file holds no boring (no [Name] line).") != std::string::npos)
                got = Outcome::Nothing;
            if (got == Outcome::Unnoticed) {
                const size_t kept = std::min(cutAt - at[k], lines[fileLine].size());
                EXPECT_TRUE(mayPassUnnoticed(lines, s, fileLine, kept))
                    << s.name << ", " << endsName << ", " << kind << ", line " << fileLine + 1 << " ("
                    << lines[fileLine] << "): imported part of the boring without naming it";
                unnoticed.push_back(s.name + ", " + endsName + ", " + kind + " of line " + std::to_string(fileLine + 1) +
                                    " (\"" + lines[fileLine] + "\")");
            }
            fs::remove_all(out);
            ++counts[s.name + ", " + endsName + ": " + outcomeName(got)];
        }
    }
    fs::remove_all(whole);
}

// Writes the counts and the places passed unnoticed as a table for the report.
void keepCounts(const std::string& file, const std::map<std::string, int>& counts,
                const std::vector<std::string>& unnoticed)
{
    std::string table;
    for (const auto& [what, n] : counts)
        table += what + ": " + std::to_string(n) + "\n";
    for (const std::string& place : unnoticed)
        table += "unnoticed: " + place + "\n";
    std::ofstream(testOutputFolder() + "/" + file, std::ios::binary) << table;
    std::cout << table;
}

// The names of the lines of a text that are "[Name]" lines, from 0.
std::vector<size_t> nameLinesOf(const std::vector<std::string>& lines)
{
    std::vector<size_t> found;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == "[Name]")
            found.push_back(i);
    return found;
}

// Every cut inside the fifth boring of a database's file and of the export's own file:
// the boring is named, whole, or (only in the database's file, where the cut drops
// lines of sections that not every boring of the file has) imported without them.
TEST_F(ExchangeCutTest, EveryCutInsideABoringIsNamedOrWhole)
{
    const ExchangeProject p = generateExchangeProject(20, 30);
    // The export's own file of the same borings: every section it writes whenever its
    // box is ticked stands in every block.
    const std::string imported = importCut(p.text, "imported");
    std::vector<std::string> bors;
    for (size_t i = 0; i <= CutBoring + 1; ++i)
        bors.push_back(imported + p.borings[i].name + ".bor");
    ASSERT_TRUE(gis::exportBoringFiles(folder + "exported.txt", bors, gis::checksFromFlags("")));
    const std::string exported = readFileBytes(folder + "exported.txt");
    const std::vector<size_t> exportedNames = nameLinesOf(linesOfText(exported));
    const std::vector<Source> sources = {
        {"database file", p.text, static_cast<size_t>(p.nameLines[CutBoring] - 1),
         static_cast<size_t>(p.nameLines[CutBoring + 1] - 1),
         {"[Formations]", "[Remarks]", "[General Parameters]", "[Well Diagram]"}},
        {"export file", exported, exportedNames[CutBoring], exportedNames[CutBoring + 1], {}},
    };
    std::map<std::string, int> counts;
    std::vector<std::string> unnoticed;
    for (const Source& s : sources)
        sweep(s, counts, unnoticed);
    keepCounts("exchange-cut-sweep.txt", counts, unnoticed);
}

// A file of one boring, as the export writes it and as a database does, cut at every
// line end and between each CR and LF: with no other boring to compare
// it with, the boring is still named, whole, or imported without lines only where the
// cut drops lines of sections its writer does not always write: never in the export's
// file, which marks the boring's end; in a database's, which leaves out the sections it
// has no data for, the sections after its last one that not every boring has. Two borings: one with samples
// and a formation, a well with remarks.
TEST_F(ExchangeCutTest, EveryCutOfAOneBoringFileIsNamedOrWhole)
{
    const ExchangeProject p = generateExchangeProject(40, 30); // the eighth boring's name given once
    const std::string imported = importCut(p.text, "imported");
    std::map<std::string, int> counts;
    std::vector<std::string> unnoticed;
    for (const size_t index : {CutBoring, size_t{7}}) {
        const ProjectBoring& b = p.borings[index];
        ASSERT_TRUE(gis::exportBoringFiles(folder + "one.txt", {imported + b.name + ".bor"}, gis::checksFromFlags("")));
        const std::string exported = readFileBytes(folder + "one.txt");
        const size_t from = p.text.find("[Name]\r\n" + b.name + "\r\n");
        const size_t to = static_cast<size_t>(index) + 1 < p.borings.size()
                              ? p.text.find("[Name]\r\n" + p.borings[index + 1].name + "\r\n", from + 1)
                              : p.text.size();
        const std::string database = p.text.substr(from, to - from);
        const std::vector<Source> sources = {
            {"export file of " + b.name, exported, 0, linesOfText(exported).size(), {}},
            {"database file of " + b.name, database, 0, linesOfText(database).size(),
             {"[Formations]", "[Remarks]", "[General Parameters]", "[Well Diagram]"}},
        };
        for (const Source& s : sources)
            sweep(s, counts, unnoticed, false);
    }
    // The boring with a well holds remarks; the other none.
    ASSERT_FALSE(p.borings[7].remarks.empty());
    ASSERT_FALSE(p.borings[7].wellOuter.empty());
    keepCounts("exchange-cut-one-boring.txt", counts, unnoticed);
}

// A boring as a consultant logs it, in a database's form: client and project lines,
// layers with descriptions, samples numbered "<hole>-n", water struck, and `remarks`
// remark rows (2 to 6) in the habits of real logs: a ground-level remark at 0.0 m, a
// water strike, chiselling, core loss and casing at their depths, and an end-of-hole
// remark of two paragraphs at the bottom.
std::string loggedBoring(const std::string& name, int remarks, double depth)
{
    auto m = [](double v) {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", v);
        return std::string(text);
    };
    std::string t = "[Name]\r\n" + name + "\r\n\r\n[Client]\r\nHarbour Board\r\nQuay Wall Extension\r\n\r\n";
    t += "[General Information]\r\nProject\t30-1044 Quay Wall\r\nLogged by\tR. Ferreira\r\nDrill rig\tDando 2000\r\n\r\n";
    t += "[Layers]\r\nStart\tEnd\tLith\tLabel\tColor\tLineT\tContT\tDescription\r\n";
    const char* const descriptions[] = {"MADE GROUND: dark brown sandy gravel with brick fragments",
                                        "Firm brown slightly sandy CLAY with occasional rootlets",
                                        "Medium dense orange-brown fine to coarse SAND\xB6\xB6wet from 2.4 m",
                                        "Stiff grey silty CLAY with rare shell fragments"};
    const int layers = 4;
    for (int i = 0; i < layers; ++i)
        t += m(depth * i / layers) + "\t" + m(depth * (i + 1) / layers) + "\t" + (i % 2 ? "CL" : "SW") +
             "\t\t\t1\t1\t" + descriptions[i] + "\r\n";
    t += "\r\n[Sample Parameters]\r\nStart\tEnd\tType\tBlows\tLab#\r\n";
    for (int i = 1; i < 4; ++i)
        t += m(i * 1.0) + "\t" + m(i + 0.45) + "\tSPT\t" + std::to_string(4 + i) + "," + std::to_string(7 + i) + "\t" +
             name + "-" + std::to_string(i) + "\r\n";
    t += "\r\n[Water Levels]\r\nWater1\tWater2\tOther\r\n" + m(depth * 0.4) + "\t\t\r\n\r\n";
    t += "[Remarks]\r\nDepth\tText\r\n0.00\tHand-dug inspection pit to 1.20 m to clear services\r\n";
    const std::string middle[] = {m(depth * 0.4) + "\tWater struck at " + m(depth * 0.4) + " m, rose to " +
                                      m(depth * 0.35) + " m after 20 min",
                                  m(depth * 0.6) + "\tChiselling from " + m(depth * 0.6) + " m for 45 min",
                                  m(depth * 0.7) + "\tCore loss " + m(depth * 0.7) + " m to " + m(depth * 0.75) + " m",
                                  m(depth * 0.8) + "\tCasing to " + m(depth * 0.8) + " m to seal off groundwater"};
    for (int i = 0; i < remarks - 2; ++i)
        t += middle[i] + "\r\n";
    t += m(depth) + "\tHole terminated at " + m(depth) + " m.\xB6\xB6" + "Backfilled with bentonite pellets and arisings\r\n\r\n";
    return t;
}

// Borings of a day's project, their remark rows 2, 3, 4, 5, 6, 2, 3, 4 in turn.
const std::vector<std::string> LoggedNames = {"BH104", "BH104A", "TP 12", "WS3 (A)", "BH105", "TP 13", "BH106 (B)", "WS4"};

int remarkRowsOf(size_t index)
{
    return 2 + static_cast<int>(index % 5);
}

// The block of the exchange text's last boring judged as the import judges it: the
// lines cleaned, the blocks found by their "[Name]" lines.
gis::CutShort judgedAsImported(const std::string& text)
{
    gis::ExchangeLines t = gis::exchangeLines(text);
    for (std::string_view& line : t.lines)
        line = gis::cleanExchangeLine(line);
    std::vector<gis::BlockLines> blocks;
    for (size_t i = 0; i < t.lines.size(); ++i)
        if (gis::isNameHeader(t.lines[i])) {
            if (!blocks.empty())
                blocks.back().end = i;
            blocks.push_back({i, t.lines.size()});
        }
    return gis::lastBlockCut(t.lines, t.lastLineOpen, blocks);
}

// Every line end of the program's own export, in a file of one boring and of four, the
// last boring holding 2 to 6 remark rows: each cut is named, before the remarks and
// between them alike; only a file that holds the boring's end line imports quietly.
// Judged as the import judges every place in CR LF, LF and CR (and between CR and LF);
// imported for real at every line end of two of the files.
TEST_F(ExchangeCutTest, EveryLineEndOfTheExportsOwnFileIsNamedOrWhole)
{
    std::string project;
    for (size_t i = 0; i < LoggedNames.size(); ++i)
        project += loggedBoring(LoggedNames[i], remarkRowsOf(i), 4.5 + static_cast<double>(i));
    const std::string imported = importCut(project, "imported");
    auto bor = [&](size_t i) { return imported + LoggedNames[i] + ".bor"; };
    std::vector<Source> sources;
    for (size_t k = 0; k < 5; ++k) {
        const std::string rows = std::to_string(remarkRowsOf(k)) + " remark rows";
        ASSERT_TRUE(gis::exportBoringFiles(folder + "one.txt", {bor(k)}, gis::checksFromFlags("")));
        const std::string one = readFileBytes(folder + "one.txt");
        ASSERT_TRUE(gis::exportBoringFiles(folder + "four.txt", {bor(k + 1), bor(k + 2), bor(k + 3), bor(k)},
                                           gis::checksFromFlags("")));
        const std::string four = readFileBytes(folder + "four.txt");
        const std::vector<size_t> names = nameLinesOf(linesOfText(four));
        ASSERT_EQ(names.size(), 4u);
        sources.push_back({"export of " + LoggedNames[k] + " alone, " + rows, one, 0, linesOfText(one).size(), {}});
        sources.push_back(
            {"export of four, the last " + LoggedNames[k] + ", " + rows, four, names[3], linesOfText(four).size(), {}});
    }
    std::string table;
    for (const Source& src : sources) {
        const std::vector<std::string> lines = linesOfText(src.text);
        ASSERT_EQ(lines[lines.size() - 2], "[End of Boring]");
        int named = 0, whole = 0;
        for (const std::string ends : {"\r\n", "\n", "\r"}) {
            std::string text;
            std::vector<size_t> at; // where each line of the last boring starts
            for (size_t i = 0; i < lines.size(); ++i) {
                if (i >= src.nameLine)
                    at.push_back(text.size());
                text += lines[i] + ends;
            }
            at.push_back(text.size());
            const size_t endLine = lines.size() - 2 - src.nameLine; // in at
            for (size_t k = 1; k < at.size(); ++k)
                for (const size_t place : {at[k], at[k] - 1}) {
                    if (place == at[k] - 1 && ends != "\r\n")
                        continue; // between CR and LF
                    const bool holdsEnd = place >= at[endLine] + std::string("[End of Boring]").size();
                    const gis::CutShort cut = judgedAsImported(text.substr(0, place));
                    EXPECT_EQ(cut.cut, !holdsEnd) << src.name << ", cut at byte " << place << " of line " << k
                                                  << " (\"" << lines[src.nameLine + k - 1] << "\")";
                    (cut.cut ? named : whole) += 1;
                }
        }
        table += src.name + ": " + std::to_string(named) + " cuts named, " + std::to_string(whole) + " whole\n";
    }
    std::ofstream(testOutputFolder() + "/exchange-cut-export-remarks.txt", std::ios::binary) << table;

    // Through the real import, at every line end in CR LF: no part of a boring unnamed.
    std::map<std::string, int> counts;
    std::vector<std::string> unnoticed;
    for (const size_t i : {size_t{8}, size_t{1}}) // six remarks alone; four, the last with two
        sweep(sources[i], counts, unnoticed, false, true);
    EXPECT_EQ(unnoticed, std::vector<std::string>{});
    keepCounts("exchange-cut-export-remarks-imported.txt", counts, unnoticed);
}

// Every combination of the export's ten boxes, for a file of one boring and of three:
// the whole file is quiet, also without its last empty line or without any line end
// at its end, and the file cut at any line end of its last boring before the boring's
// end line is named, however few sections it holds. Then the real export and import,
// with each box cleared in turn.
TEST_F(ExchangeCutTest, EveryTickCombinationOfTheExportIsQuietWholeAndNamedCut)
{
    std::string project;
    for (size_t i = 0; i < 3; ++i)
        project += loggedBoring(LoggedNames[i], remarkRowsOf(i), 6.0);
    const std::string imported = importCut(project, "imported");
    std::vector<std::unique_ptr<BoringTables>> borings;
    for (size_t i = 0; i < 3; ++i)
        borings.push_back(readTables(imported + LoggedNames[i] + ".bor"));
    // A boring with general parameters, a well and sieve rows as well: no section is
    // left out for want of data.
    BoringTables& full = *borings[0];
    full.GenParCount = 1;
    full.GenParTable[1][1] = "1.50";
    full.GenParTable[1][2] = "7.2";
    full.WellOuterLayerCount = 1;
    full.WellOuterLayers[1] = {"", "0.00", "6.00", "Bentonite seal", "", "", ""};
    full.CuttingsCount = 1;
    full.CuttingsTable[1] = {"", "2.00", "10", "60", "30"};
    full.FormationCount = 1;
    full.FormationTable[1] = {"", "1.50", "Alluvium, Qal"};
    int named = 0;
    for (int ticks = 0; ticks < 1 << gis::ExportBoxCount; ++ticks) {
        gis::ExportChecks checks{};
        for (int box = 0; box < gis::ExportBoxCount; ++box)
            checks[box] = (ticks >> box) & 1;
        for (const size_t count : {size_t{1}, size_t{3}}) {
            {
                LineWriter out(test::namedFile(folder + "ticks.txt"), Durability::Deferred);
                for (size_t i = 0; i < count; ++i)
                    gis::writeBoringBlock(out, *borings[count == 1 ? 0 : (i + 1) % 3], checks);
                ASSERT_TRUE(out.commit());
            }
            const std::string text = readFileBytes(folder + "ticks.txt");
            SCOPED_TRACE("ticks " + std::to_string(ticks) + ", borings " + std::to_string(count));
            ASSERT_EQ(text.substr(text.size() - 19), "[End of Boring]\r\n\r\n");
            for (const size_t drop : {0, 2, 4})
                EXPECT_FALSE(judgedAsImported(text.substr(0, text.size() - drop)).cut) << drop;
            const std::vector<size_t> starts = lineStarts(text);
            const size_t last = nameLinesOf(linesOfText(text)).back();
            // Every line end of the last boring up to its end line: named.
            for (size_t k = last + 1; k + 2 < starts.size(); ++k) {
                const gis::CutShort cut = judgedAsImported(text.substr(0, starts[k]));
                EXPECT_TRUE(cut.cut) << "cut after line " << k;
                named += cut.cut;
            }
        }
    }
    EXPECT_GT(named, 1 << 14);
    std::ofstream(testOutputFolder() + "/exchange-cut-ticks.txt", std::ios::binary)
        << "1024 tick combinations, files of 1 and 3 borings: every whole file quiet; " << named
        << " cuts at line ends of the last boring named\n";

    // The real export and import, all boxes, none and each cleared in turn.
    std::vector<gis::ExportChecks> runs{gis::checksFromFlags(""), gis::checksFromFlags("0000000000")};
    for (int box = 0; box < gis::ExportBoxCount; ++box) {
        runs.push_back(gis::checksFromFlags(""));
        runs.back()[box] = 0;
    }
    const std::vector<std::string> files = {imported + LoggedNames[1] + ".bor", imported + LoggedNames[2] + ".bor"};
    for (const gis::ExportChecks& checks : runs) {
        std::string flags;
        for (const int c : checks)
            flags += std::to_string(c);
        SCOPED_TRACE(flags);
        for (const size_t count : {size_t{1}, size_t{2}}) {
            ASSERT_TRUE(gis::exportBoringFiles(folder + "ticked.txt", {files.begin(), files.begin() + count}, checks));
            EXPECT_EQ(settings().ExportFlags, flags);
            const std::string text = readFileBytes(folder + "ticked.txt");
            importCut(text, "ticked");
            EXPECT_EQ(summary().find("Cut short"), std::string::npos) << summary();
            // Cut after the line before the end line: named.
            const std::vector<size_t> starts = lineStarts(text);
            importCut(text.substr(0, starts[starts.size() - 3]), "ticked-cut");
            EXPECT_NE(cutEntry(summary(), nameLinesOf(linesOfText(text)).back()), "") << summary();
            fs::remove_all(folder + "ticked");
            fs::remove_all(folder + "ticked-cut");
        }
    }
}

// Another program's file, whole but for the line end of its last line (and the empty
// line after it), imports quietly: of one boring and of three, ending in remarks, and a
// generated database's file ending in its last boring's layers or sections after them.
// Its last line shows a cut where it is a header or a row that lost fields: named.
TEST_F(ExchangeCutTest, AWholeFileWithoutItsLastLineEndIsQuietAndALineThatLostFieldsIsNamed)
{
    std::string three;
    for (size_t i = 0; i < 3; ++i)
        three += loggedBoring(LoggedNames[i], remarkRowsOf(i), 6.0);
    const ExchangeProject p = generateExchangeProject(7, 12);
    auto open = [](std::string text) {
        while (text.ends_with("\r\n"))
            text.resize(text.size() - 2);
        return text;
    };
    struct Case {
        std::string what;
        std::string text;
        bool named;
    };
    const std::string one = loggedBoring("BH104A", 4, 7.5);
    const std::string lastRemark = "7.50\tHole terminated";
    const std::vector<Case> cases = {
        // Remarks are free text: rows that end the file without the empty line that
        // closes a section may have been cut at any of them.
        {"one boring, its last remark open", open(one), true},
        {"three borings, the last remark open", open(three), true},
        {"a database's file, its last line open", open(p.text), false},
        {"one boring, its remark cut before the tab", one.substr(0, one.rfind(lastRemark) + 3), true},
        {"one boring, cut in the Remarks header", one.substr(0, one.find("[Remarks]") + 5), true},
        {"one boring, cut in the Remarks caption row", one.substr(0, one.find("[Remarks]") + 16), true},
        {"one boring, a sample row cut in its third field", one.substr(0, one.find("\tSPT\t") + 3), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        importCut(c.text, "open");
        const std::vector<std::string> lines = linesOfText(c.text + "\r\n");
        const std::string entry = cutEntry(summary(), nameLinesOf(lines).back());
        EXPECT_EQ(entry.empty(), !c.named) << summary();
        if (c.named)
            EXPECT_NE(entry.find(", so the file may be cut short: the boring was imported as far as the file goes."),
                      std::string::npos)
                << entry;
        if (c.what.ends_with("remark open"))
            EXPECT_NE(entry.find(", inside its Remarks section, without the empty line that closes a section"),
                      std::string::npos)
                << entry;
        if (!c.named)
            EXPECT_EQ(summary().find("Cut short"), std::string::npos) << summary();
        fs::remove_all(folder + "open");
    }
}

} // namespace
} // namespace corvalis::test
