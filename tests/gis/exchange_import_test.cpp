// Import of exchange files into .BOR files: the sections and their fields, the name
// rules (including names that would leave the chosen folder), templates, the section
// limits and the runs that end early.
#include "gis/document/BoringExport.h"
#include "gis/document/BoringImport.h"
#include "gis/document/ExchangeFile.h"
#include "tests/gis/exchange_fixture.h"

#include <chrono>
#include <filesystem>

namespace corvalis::test {
namespace {

using gis::importExchangeFiles;

class ExchangeImportTest : public ExchangeTest {};

TEST(ExchangeLine, CleaningSplittingAndNames)
{
    // Leading blanks before the first tab are dropped while the tab stays, keeping the empty first
    // field; trailing blanks and tabs are dropped.
    EXPECT_EQ(gis::cleanExchangeLine("  \tA\tB \t\t"), "\tA\tB");
    // With a limit of 2, a four-field line gives its first and last fields.
    EXPECT_EQ(gis::splitColumns("a\tb\tc\td", 2), (std::vector<std::string>{"a", "d"}));
    // A line with fewer fields than the limit gives just the fields it has, with no empty fields
    // added.
    EXPECT_EQ(gis::splitColumns("a", 4), std::vector<std::string>{"a"});
    // Header names match regardless of letter case.
    EXPECT_EQ(gis::sectionOfHeader("[general parameters]"), gis::ExchangeSection::GeneralParameters);
    // The [General Information] header maps to the BoringInfo section.
    EXPECT_EQ(gis::sectionOfHeader("[General Information]"), gis::ExchangeSection::BoringInfo);
    EXPECT_EQ(gis::sectionOfHeader("[Wellness]"), gis::ExchangeSection::None);
    // A name without an extension gains ".bor"; a name that already ends in ".Bor" keeps it as
    // written.
    EXPECT_EQ(gis::boringFileName("B-1"), "B-1.bor");
    EXPECT_EQ(gis::boringFileName("B-2.Bor"), "B-2.Bor");
    EXPECT_EQ(gis::boringFileName("B-\xDC"), "B-\xC3\x9C.bor");  // the system's name is UTF-8
    // Each name is paired with the reason boringNameProblem gives for it, an empty reason meaning
    // the name can be used; for "../x" the slash is the reason reported, not the dots, while
    // quotes, brackets, parentheses, blanks and single dots are all accepted.
    const std::pair<const char*, const char*> names[] = {
        {"../x", "a file name cannot hold \"/\""},   {"a/b", "a file name cannot hold \"/\""},
        {"a\\b", "a file name cannot hold \"\\\""},  {"..", "a file name cannot hold \"..\""},
        {"C:x", "a file name cannot hold \":\""},    {"x..y", "a file name cannot hold \"..\""},
        {"tab\tname", "the name holds a control character"}, {"   ", "the name is blank"},
        {"B-1", ""}, {"MW 2.bor", ""}, {"\"quoted\"", ""}, {"A.B", ""}, {"BH-NORTH-12 (A)", ""}, {"MW-7 [deep]", ""}};
    for (const auto& [name, why] : names)
        EXPECT_EQ(gis::boringNameProblem(name), why) << name;
}

// The temporary files of other programs in the import's folder stay, however old; only
// what an import of the same files killed part way left behind goes.
TEST_F(ExchangeImportTest, OnlyItsOwnLeftoverTemporaryFilesGo)
{
    // Each file written here is made ten minutes old, so only its name, not its age, can decide
    // whether the import removes it.
    const auto old = [&](const std::string& name) {
        write(name, "half a file");
        std::filesystem::last_write_time(folder + name, std::filesystem::file_time_type::clock::now()
                                                            - std::chrono::minutes(10));
        return folder + name;
    };
    const std::string survey = old("survey.xlsx.1234abcd.tmp");
    // This one is named after a file the import writes, B-1.bor, but without the import's own
    // marker in its name, so it must stay.
    const std::string otherProgram = old("B-1.bor.1234abcd.tmp");  // of a file the import writes
    const std::string ours = old("B-1.bor.corvalis-1234abcd.tmp");
    // Importing the two-boring fixture into the same folder is what clears the import's own
    // leftover.
    ASSERT_EQ(importExchangeFiles(*work, "", folder, {fixture("two_borings.txt")}), 2);
    EXPECT_TRUE(std::filesystem::exists(survey));
    EXPECT_TRUE(std::filesystem::exists(otherProgram));
    EXPECT_FALSE(std::filesystem::exists(ours));
}

TEST_F(ExchangeImportTest, EveryBlockBecomesABoringFileWithItsSections)
{
    // Two borings read from one fixture give two .BOR files and a single summary message.
    ASSERT_EQ(importExchangeFiles(*work, "", folder, {fixture("two_borings.txt")}), 2);
    EXPECT_EQ(ui->messages, std::vector<std::string>{" 2 TarnBore .BOR files created"});
    ASSERT_TRUE(std::filesystem::exists(folder + "B-2.Bor"));
    // B-2.Bor already holds an extension, so no second ".bor" is added to the file name.
    EXPECT_FALSE(std::filesystem::exists(folder + "B-2.Bor.bor"));

    // The working tables hold the last boring: its Well Information lines are
    // construction rows again although the boring before ended in notes.
    EXPECT_EQ(work->BoringName, "B-2.Bor");
    // One construction row, and no notes, although the boring before ended its well section in
    // notes.
    EXPECT_EQ(work->WellConItemCount, 1);
    EXPECT_EQ(work->WellConItems[1][1], "Prompt A");
    EXPECT_EQ(work->WellConItems[1][2], "Text A");
    EXPECT_EQ(work->WellConNoteCount, 0);
    EXPECT_EQ(work->LithLayerCount, 0);

    // openBoring reads the written file through the program's own reader, so these checks see what
    // a user opening B-1.bor would see.
    ASSERT_TRUE(openBoring("B-1.bor"));
    const BoringTables& b = bor();
    EXPECT_EQ(b.BoringName, "B-1");
    EXPECT_EQ(b.ClientLines[1], "Acme Corp");
    EXPECT_EQ(b.ClientLines[2], "Site 4");
    EXPECT_EQ(b.BoringInfoTable[1][1], "Project");
    EXPECT_EQ(b.BoringInfoTable[1][2], "Harbor");
    EXPECT_EQ(b.BoringInfoTable[2][1], "Driller");
    // The junk [Layers] before the first block reached nothing.
    ASSERT_EQ(b.LithLayerCount, 3);
    EXPECT_EQ(b.LithLayers[1][LithField::Top], "0");
    EXPECT_EQ(b.LithLayers[1][LithField::Fill], "SM");
    EXPECT_EQ(b.LithLayers[1][LithField::FillLabel], "sand");
    EXPECT_EQ(b.LithLayers[1][LithField::FillColor], "yellow");
    EXPECT_EQ(b.LithLayers[1][LithField::LineType], "1");
    EXPECT_EQ(b.LithLayers[1][LithField::ContactType], "2");
    // LineOffset is a layer field that the import leaves empty.
    EXPECT_EQ(b.LithLayers[1][LithField::LineOffset], "");
    EXPECT_NE(b.LithLayers[1][LithField::Description].find("Brown sand"), std::string::npos);
    EXPECT_NE(b.LithLayers[1][LithField::Description].find("wet"), std::string::npos);
    EXPECT_EQ(b.LithLayers[2][LithField::Top], "10");
    EXPECT_EQ(b.LithLayers[2][LithField::Fill], "SP");
    EXPECT_EQ(b.LithLayers[3][LithField::Top], "15");
    // 23 sample fields: the 23rd is parameter 16.
    ASSERT_EQ(b.SampleCount, 1);
    EXPECT_EQ(b.SampleTable[1][SampleField::LabNo], "L-1");
    EXPECT_EQ(b.SampleParValues[1][1], "v1");
    EXPECT_EQ(b.SampleParValues[1][15], "v15");
    // The checks on parameters 15 and 16 pin down the place, noted above, where the sample row's
    // fields and the parameter numbers part.
    EXPECT_EQ(b.SampleParValues[1][16], "v18");
    EXPECT_EQ(b.SampleParSetup[1][ParDefField::Name], "Moisture"); // from the caption row
    ASSERT_EQ(b.GenParCount, 1);
    EXPECT_EQ(b.GenParTable[1][2], "0.5");
    // Well diagram: a row of another kind is dropped, three columns store no text.
    ASSERT_EQ(b.WellOuterLayerCount, 1);
    EXPECT_EQ(b.WellOuterLayers[1][3], "grout");
    ASSERT_EQ(b.WellInnerLayerCount, 2);
    EXPECT_EQ(b.WellInnerLayers[1][3], "screen");
    // The second inner row keeps its depths, but its text field stays empty.
    EXPECT_EQ(b.WellInnerLayers[2][1], "3");
    EXPECT_EQ(b.WellInnerLayers[2][3], "");
    EXPECT_EQ(b.WellInfo[2], "MW-2");
    EXPECT_EQ(b.WellInfo[5], "\"101.5\""); // TOC keeps its quotes
    EXPECT_EQ(b.WellInfo[6], "4");
    EXPECT_EQ(b.WellConItemCount, 1);
    EXPECT_EQ(b.WellConItems[1][1], "Casing");
    EXPECT_EQ(b.WellConNoteCount, 1);
    EXPECT_EQ(b.WellConNotes[1], "note one");
    // Well-information entries 12 to 14 are filled as well, the last one keeping the quotes inside
    // its text.
    EXPECT_EQ(b.WellInfo[12], "8");
    EXPECT_EQ(b.WellInfo[13], "9");
    EXPECT_EQ(b.WellInfo[14], "damp \"zone\"");
    ASSERT_EQ(b.FormationCount, 1);
    // The formation text keeps its comma: the line is split only at tabs.
    EXPECT_EQ(b.FormationTable[1][2], "Alluvium, Qal");
    ASSERT_EQ(b.CuttingsCount, 1);
    EXPECT_EQ(b.CuttingsTable[1][4], "60");
    // Three remark lines: the depth line, then one line per paragraph, each ending in \xB6.
    ASSERT_EQ(b.RemarkLineCount, 3);
    EXPECT_EQ(b.RemarkLines[1], "-12\xB6");
    EXPECT_EQ(b.RemarkLines[2], "First para\xB6");
    EXPECT_EQ(b.RemarkLines[3], "Second para\xB6");
}

TEST_F(ExchangeImportTest, RefusalsChangeNothing)
{
    const std::string missing = folder + "_bor1.bor";
    // A template path that does not exist refuses the whole run with -1, before any input is read.
    EXPECT_EQ(importExchangeFiles(missing, folder, {fixture("two_borings.txt")}), -1);
    // An empty file list is refused with -1, even though the empty template is not checked first.
    EXPECT_EQ(importExchangeFiles("", folder, {}), -1);
    EXPECT_EQ(ui->messages, (std::vector<std::string>{"Template File Not Found: " + missing,
                                                      "Please select one or more database files to begin."}));
    // Neither refusal writes anything into the output folder, not even a log.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(ExchangeImportTest, ANameThatCannotBeAFileIsSkippedAndTheRunGoesOn)
{
    const std::string inner = folder + "out/";
    std::filesystem::create_directory(inner);
    // This file mixes a usable name, a name holding "/" and a relative path, followed by B-2 as
    // the very last line.
    write("names.txt", "[Name]\r\nB-1\r\n[Name]\r\nTP1/06\r\n[Client]\r\nx\r\n[Name]\r\n../outside\r\n[Name]\r\nB-2\r\n");
    // B-1 has nothing but its name, and so has B-2, but the file ends right after it:
    // that may be a file cut short, and B-2 is named, not written as a bare template.
    EXPECT_EQ(importExchangeFiles("", inner, {fixture("unsafe_name.txt"), folder + "names.txt"}), 1);
    // Skipped borings are listed in input order, each with its file and the line of its [Name]
    // header; the summary names the log file kept in the target folder.
    EXPECT_EQ(ui->messages, std::vector<std::string>{" 1 TarnBore .BOR files created\n"
                                                     "Imported: 1 boring.  Skipped: 3.  Cut short: 1.\n"
                                                     "These details are kept in " + inner + LogName + ".\n"
                                                     "Skipped:\n"
                                                     "    ../outside (unsafe_name.txt, line 1): a file name cannot hold \"/\".\n"
                                                     "    TP1/06 (names.txt, line 3): a file name cannot hold \"/\".\n"
                                                     "    ../outside (names.txt, line 7): a file name cannot hold \"/\".\n"
                                                     "Cut short:\n"
                                                     "    B-2 (names.txt, line 9): the file ends in line 10 (\"B-2\"), "
                                                     "right after the boring's name, before any section, so the file "
                                                     "may be cut short: nothing of the boring was imported."});
    EXPECT_TRUE(std::filesystem::exists(inner + "B-1.bor"));
    EXPECT_FALSE(std::filesystem::exists(inner + "B-2.bor"));
    // The name "../outside" writes nothing, whether in the chosen folder or in the folder above
    // it.
    EXPECT_FALSE(std::filesystem::exists(folder + "outside.bor"));
}

TEST_F(ExchangeImportTest, ImportAndExportLeaveTheOpenDocumentAlone)
{
    // A reference to the shared tables, which the program's open document uses; the import and
    // export below are given no working tables.
    BoringTables& open = bor();
    open.BoringName = "OPEN";
    open.ClientLines[1] = "Open client";
    open.LithLayerCount = 1;
    open.LithLayers[1][LithField::Top] = "3";
    docstate().DataFilePath = folder + "open.bor";
    docstate().FileChanged = 1;

    // This import form takes no working tables, and the check below shows it builds its borings
    // outside the shared ones.
    ASSERT_EQ(importExchangeFiles("", folder, {fixture("two_borings.txt")}), 2);
    ASSERT_TRUE(gis::exportBoringFiles(folder + "out.txt", {folder + "B-1.bor"}, gis::checksFromFlags("")));
    EXPECT_NE(read("out.txt").find("Acme Corp"), std::string::npos);

    EXPECT_EQ(open.BoringName, "OPEN");
    EXPECT_EQ(open.ClientLines[1], "Open client");
    EXPECT_EQ(open.LithLayerCount, 1);
    EXPECT_EQ(open.LithLayers[1][LithField::Top], "3");
    // No samples are added: neither run has written the imported borings into the shared tables.
    EXPECT_EQ(open.SampleCount, 0);
    EXPECT_EQ(docstate().DataFilePath, folder + "open.bor");
    EXPECT_EQ(docstate().FileChanged, 1);
}

TEST_F(ExchangeImportTest, BoringsAndFilesThatCannotBeReadAreSkippedWithTheirReason)
{
    // B-9 is followed by a second [Name] and is written with its name only; the second [Name] ends
    // the file with no name after it and is counted as cut short.
    write("lastname.txt", "[Name]\r\nB-9\r\n[Name]\r\n");
    // D-1's depth lies past the 100000 limit and D-2's does not, so one bad boring is skipped
    // while the next boring in the same file is still imported.
    write("deep.txt", "[Name]\r\nD-1\r\n[Layers]\r\n0\t1e9\tSM\r\n[Name]\r\nD-2\r\n[Layers]\r\n0\t12\tSM\r\n");
    // A folder with a .txt name stands for an input path that cannot be read as a file.
    std::filesystem::create_directory(folder + "afolder.txt");
    // The three borings created are B-3, D-2 and B-9, as the checks below open or find them.
    EXPECT_EQ(importExchangeFiles("", folder,
                                  {fixture("blank_name.txt"), fixture("empty.txt"), folder + "nothere.txt",
                                   folder + "afolder.txt", folder + "lastname.txt", folder + "deep.txt"}),
              3);
    // File-level reasons are listed before boring-level ones, although blank_name.txt was given
    // first; a nameless boring is shown as "(no name)".
    EXPECT_EQ(ui->messages,
              std::vector<std::string>{" 3 TarnBore .BOR files created\n"
                                       "Imported: 3 borings.  Skipped: 5.  Cut short: 1.\n"
                                       "These details are kept in " + folder + LogName + ".\n"
                                       "Skipped:\n"
                                       "    empty.txt: the file holds no boring (no [Name] line).\n"
                                       "    nothere.txt: the file could not be read: no such file.\n"
                                       "    afolder.txt: the file could not be read: it is a folder.\n"
                                       "    (no name) (blank_name.txt, line 5): Blank Name found in database file.\n"
                                       "    D-1 (deep.txt, line 1): the depth 1e9 in its layers lies beyond any boring "
                                       "(at most 100000).\n"
                                       "Cut short:\n"
                                       "    (no name) (lastname.txt, line 3): the file ends after its [Name] line, as a "
                                       "file cut short does: nothing of the boring was imported."});
    ASSERT_TRUE(openBoring("B-3.bor"));
    EXPECT_EQ(bor().ClientLines[1], "C3");
    ASSERT_TRUE(openBoring("D-2.bor"));
    EXPECT_EQ(bor().LithLayers[2][LithField::Top], "12");
    EXPECT_TRUE(std::filesystem::exists(folder + "B-9.bor"));
    // The boring past the depth limit leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(folder + "D-1.bor"));
}

// Each note says where the rows past the limit are (the file and the line of the first
// row written over) and which row the last one keeps.
TEST_F(ExchangeImportTest, RowsPastASectionLimitOverwriteTheLastRowWithOneNoteEach)
{
    std::string text = "[Name]\r\nG-1\r\n";
    for (int section = 0; section < 2; ++section) {
        text += "[General Parameters]\r\nDepth\tPID\r\n";
        for (int r = 1; r <= 101; ++r)
            text += std::to_string(r) + "\t" + std::to_string(section) + "\r\n";
    }
    text += "[Client]\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\nSeventh line, kept in line 5\r\n";
    write("many.txt", text);
    ASSERT_EQ(importExchangeFiles(*work, "", folder, {folder + "many.txt"}), 1);
    EXPECT_EQ(ui->messages, (std::vector<std::string>{" 1 TarnBore .BOR files created\n"
                                                      "Imported: 1 boring.  Limits met: 3.\n"
                                                      "These details are kept in " + folder + LogName + ".\n"
                                                      "Cut at a limit:\n"
                                                      "    G-1 has more than 100 General Parameters (many.txt, line 104): "
                                                      "item 100 keeps the last, line 105 (\"101 0\"); the row before it "
                                                      "was not kept.\n"
                                                      "    G-1 has more than 100 General Parameters (many.txt, line 207): "
                                                      "item 100 keeps the last, line 208 (\"101 1\"); the row before it "
                                                      "was not kept.\n"
                                                      "    G-1 has more than 5 Client Items (many.txt, line 214): item 5 "
                                                      "keeps the last, line 216 (\"Seventh line, kept in line 5\"); the 2 "
                                                      "rows before it were not kept."}));
    // The second General Parameters section starts again at item 1, so the count stays 100 and
    // item 99 holds the second section's value 1.
    EXPECT_EQ(work->GenParCount, 100);
    EXPECT_EQ(work->GenParTable[100][1], "101");
    EXPECT_EQ(work->GenParTable[99][2], "1");
    EXPECT_EQ(work->ClientLines[5], "Seventh line, kept in line 5");
}

// A database's borings carry nine Boring Information rows; the shipped template's
// header prints rows 1-5. The rows past them are kept in each .BOR file, and the
// summary says once, by prompt and row, that the logs will not print them, naming the
// borings when not every boring holds them.
TEST_F(ExchangeImportTest, BoringInformationRowsTheHeaderDoesNotPrintAreSaidOnce)
{
    const char* printed[] = {"Northing (m)\t5127638.35", "Easting (m)\t419943.28", "Date drilled\t2019-01-10",
                             "Method\tHollow stem auger", "Logged by\tR. Peña"};
    const char* unprinted[] = {"Final Depth\t12.5", "Data Source\tgINT export", "Client\tHarbour Authority",
                               "Engineer\tJ. Okafor"};
    // Each block holds five information rows, plus rows 6 to 9 when all is set, then a single
    // layer so that the boring has a section after them.
    auto block = [&](const std::string& name, bool all) {
        std::string text = "[Name]\r\n" + name + "\r\n\r\n[General Information]\r\n";
        for (const char* row : printed)
            text += std::string(row) + "\r\n";
        if (all)
            for (const char* row : unprinted)
                text += std::string(row) + "\r\n";
        return text + "\r\n[Layers]\r\nStart\tEnd\tLith\r\n0\t12.5\tSM\r\n\r\n";
    };
    const std::string sentence = "Final Depth, Data Source, Client and Engineer are kept in Boring Information rows "
                                 "6-9, which this template's header does not print";
    struct Case {
        std::vector<bool> holds; // by boring: it holds rows 6-9
        std::string said;        // after the sentence
    };
    const std::vector<Case> cases = {
        {{true, true, true}, " (in every boring imported)."},
        {{true, false, true}, " (in 2 borings: BH-1 and BH-3)."},
        {{false, false, false}, ""},
    };
    for (const Case& c : cases) {
        std::string text;
        for (size_t i = 0; i < c.holds.size(); ++i)
            text += block("BH-" + std::to_string(i + 1), c.holds[i]);
        write("gi.txt", text);
        // Each case imports into its own folder, named after its index, so files from an earlier
        // case cannot satisfy the checks of a later one.
        const std::string sub = "out" + std::to_string(&c - cases.data()) + "/";
        const std::string out = folder + sub;
        std::filesystem::create_directory(out);
        ui->messages.clear();
        // The shipped template is passed here because whether a row is printed depends on the
        // template's header.
        ASSERT_EQ(importExchangeFiles(*work, ShippedTemplate, out, {folder + "gi.txt"}), 3);
        // The summary, which holds the note about unprinted rows, is the last message of the run.
        const std::string summary = ui->messages.back();
        if (c.said.empty()) {
            EXPECT_EQ(summary.find("Not printed on the logs:"), std::string::npos) << summary;
            // When no boring holds rows 6 to 9, the summary has no "Not printed on the logs:" part
            // at all.
            continue;
        }
        EXPECT_NE(summary.find("Not printed on the logs:\n    " + sentence + c.said), std::string::npos) << summary;
        // Finding the sentence first and last at the same place shows it appears once, not once
        // per boring.
        EXPECT_EQ(summary.find(sentence), summary.rfind(sentence)) << "said once";
        // The rows are kept, each with its prompt and text, in rows 6-9.
        ASSERT_TRUE(openBoring(sub + "BH-1.bor"));
        for (int r = 6; r <= 9; ++r) {
            const std::string row = unprinted[r - 6];
            // Each row's text is split at its first tab: the prompt goes into column 1 and the
            // rest into column 2.
            EXPECT_EQ(bor().BoringInfoTable[static_cast<size_t>(r)][1], row.substr(0, row.find('\t')));
            EXPECT_EQ(bor().BoringInfoTable[static_cast<size_t>(r)][2], row.substr(row.find('\t') + 1));
        }
    }
}

TEST_F(ExchangeImportTest, RemarksPastTheirTableSkipTheBoring)
{
    // OK-1 holds only its name but is followed by another [Name], so it counts as a finished
    // boring and is written.
    std::string text = "[Name]\r\nOK-1\r\n[Name]\r\nR-1\r\n[Remarks]\r\n";
    // 300 remarks of seven lines each give 2100 lines, far past the 600-line limit, so R-1 is
    // skipped as a whole.
    for (int r = 0; r < 300; ++r)
        text += std::to_string(r) + "\ta\xB6\xB6" "b\xB6\xB6" "c\xB6\xB6" "d\xB6\xB6" "e\xB6\xB6" "f\r\n"; // seven lines each
    text += "[Name]\r\nOK-2\r\n[Layers]\r\n0\t2\tCL\r\n";
    write("remarks.txt", text);
    EXPECT_EQ(importExchangeFiles("", folder, {folder + "remarks.txt"}), 2);
    EXPECT_EQ(ui->messages, (std::vector<std::string>{" 2 TarnBore .BOR files created\n"
                                                      "Imported: 2 borings.  Skipped: 1.\n"
                                                      "These details are kept in " + folder + LogName + ".\n"
                                                      "Skipped:\n"
                                                      "    R-1 (remarks.txt, line 3): it has more than 600 Remark Text Lines."}));
    EXPECT_TRUE(std::filesystem::exists(folder + "OK-1.bor"));
    EXPECT_TRUE(std::filesystem::exists(folder + "OK-2.bor"));
    // No partial file is left for the skipped boring, and the borings on both sides of it are
    // still written.
    EXPECT_FALSE(std::filesystem::exists(folder + "R-1.bor"));
}

} // namespace
} // namespace corvalis::test
