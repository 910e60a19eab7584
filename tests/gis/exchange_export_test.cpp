// Export of .BOR data into one exchange file (the block writer, the round trip
// through the import) and the two exchange dialogs as a user drives them.
#include "document/SettingsFile.h"
#include "gis/ExchangeCommands.h"
#include "gis/ExchangeDialogs.h"
#include "base/TextChars.h"
#include "gis/document/BoringExport.h"
#include "gis/document/BoringImport.h"
#include "tests/gis/exchange_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <filesystem>

namespace corvalis::test {
namespace {

using gis::ExportChecks;

constexpr ExportChecks AllBoxes{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
// The line after a boring's name that says where its block ends.
const std::string Mark = "This boring ends at its [End of Boring] line.";

class ExchangeExportTest : public ExchangeTest {
protected:
    // A boring touching every section; no general parameters, formations or cuttings.
    static void fillBoring(const std::string& name)
    {
        // ClearBoringArrays empties the shared tables first, so values left by an earlier test or
        // loop pass cannot appear in the block; every later line fills only what the expected
        // output needs.
        ClearBoringArrays();
        // writeBoringBlock takes no tables, so the writer reads the boring from these shared
        // tables; the test edits them in place through this reference.
        BoringTables& b = bor();
        b.BoringName = name;
        // The page layout appears in no section of the expected block, so setting it shows the
        // exchange file leaves it out.
        b.PageLayout = "P,8.5,11,1,2,0,3,4,0,0,0,0,0,0,0,";
        b.ClientLines[1] = "Client A";
        b.ClientLines[3] = "Line 3";
        b.BoringInfoTable[1] = {"", "Project", "Harbor"};
        // A prompt of blanks only counts as empty: it is written as a pair of quotes, and after
        // the round trip the prompt reads back as an empty string.
        b.BoringInfoTable[2] = {"", "  ", ""};
        b.BoringInfoTable[3] = {"", "Driller", "Ace"};
        // Three layers give two rows: each row's End is the next layer's Top (0 to 5, 5 to 12),
        // and the third layer only supplies the bottom depth 12.
        b.LithLayerCount = 3;
        // Layer 1 sets the field the round trip test reads back as LineOffset to "off", which the
        // block does not carry; its description's CR and LF each become one \xB6 byte, giving
        // "Sand\xB6\xB6wet".
        b.LithLayers[1] = {"", "0", "SM", "", "", "", "", "off", "Sand\r\nwet"};
        b.LithLayers[2] = {"", "5", "CL", "", "", "", "", "", ""};
        b.LithLayers[3][LithField::Top] = "12";
        // Parameter 1 has no name and parameter 2 is "Moist", so the header ends at "Moist" with
        // an empty caption before it; value "c" of parameter 3 lies past the last named parameter
        // and is not written.
        b.SampleCount = 1;
        b.SampleTable[1] = {"", "2", "3", "SS", "10", "L1"};
        b.SampleParSetup[2][ParDefField::Name] = "Moist";
        b.SampleParValues[1][1] = "a";
        b.SampleParValues[1][2] = "b";
        b.SampleParValues[1][3] = "c";
        // Outer and inner well layers share one [Well Diagram] table, each row tagged "outer" or
        // "inner" in its Type column, outer rows first.
        b.WellOuterLayerCount = 1;
        b.WellOuterLayers[1] = {"", "0", "5", "grout", "", "", ""};
        b.WellInnerLayerCount = 1;
        b.WellInnerLayers[1] = {"", "5", "10", "screen", "", "", ""};
        // Only well-information entries 1, 5 and 7 are filled; the block writes just these, each
        // after its own prompt ("Well Name 1", "TOC Elevation 5", "Surface Casing 2").
        b.WellInfo[1] = "MW-1";
        b.WellInfo[5] = "100";
        b.WellInfo[7] = "3";
        b.WellConItemCount = 1;
        b.WellConItems[1] = {"", "Cap", "Locking"};
        // A line starting with "-" holds a remark's depth; the lines after it, up to the next
        // depth line, are joined into its text, so "wrapped " and "rest\xB6" give "12\twrapped
        // rest".
        b.RemarkLineCount = 5;
        b.RemarkLines[1] = "-12\xB6";
        b.RemarkLines[2] = "wrapped ";
        b.RemarkLines[3] = "rest\xB6";
        b.RemarkLines[4] = "-20";
        b.RemarkLines[5] = "last\xB6";
    }

    // Writes one block to block.txt in the temporary folder and returns its bytes; the inner scope
    // ends the writer before the file is read, and the same file name is reused on every call.
    std::string writeBlock(const ExportChecks& checks)
    {
        {
            LineWriter out(test::namedFile(folder + "block.txt"));
            gis::writeBoringBlock(out, checks);
            // EXPECT rather than ASSERT keeps the test running on a failed commit, so the block
            // comparison below still reports what was written.
            EXPECT_TRUE(out.commit());
        }
        return read("block.txt");
    }

    // Joins the lines with CRLF after each one, the last included, which is how the exchange file
    // ends every line.
    static std::string lines(std::initializer_list<std::string> list)
    {
        std::string text;
        for (const std::string& l : list)
            text += l + "\r\n";
        return text;
    }
};

TEST_F(ExchangeExportTest, BlockHoldsTheTickedSectionsThatHaveData)
{
    fillBoring("E-1");
    // With every box ticked, water levels are written with one row of empty fields, and formations
    // and sieve analysis with their header rows only, although the boring holds none of them;
    // general parameters, which the boring also lacks, get no section.
    EXPECT_EQ(writeBlock(AllBoxes),
              lines({"[Name]", "E-1", Mark, "",
                     "[Client]", "Client A", "\"\"", "Line 3", "", "", "",
                     "[General Information]", "Project\tHarbor", "\"\"", "Driller\tAce", "",
                     "[Layers]", "Start\tEnd\tLith\tLabel\tColor\tLineT\tContT\tDescription",
                     "0\t5\tSM\t\t\t\t\tSand\xB6\xB6wet", "5\t12\tCL\t\t\t\t\t", "",
                     "[Sample Parameters]", "Start\tEnd\tType\tBlows\tLab#\t\tMoist", "2\t3\tSS\t10\tL1\ta\tb", "",
                     "[Well Diagram]", "Start\tEnd\tType\tText", "0\t5\touter\tgrout", "5\t10\tinner\tscreen", "",
                     "[Well Information]", "Well Name 1\tMW-1", "TOC Elevation 5\t100", "Surface Casing 2\t3",
                     "Cap\tLocking", "",
                     "[Water Levels]", "Water1\tWater2\tOther", "\t\t", "",
                     "[Formations]", "Depth\tText", "",
                     "[Sieve Analysis]", "Depth\t%Fine\t%Med\t%Coarse", "",
                     "[Remarks]", "Depth\tText", "12\twrapped rest", "20\tlast", "",
                     "[End of Boring]", ""}));
    // With no box ticked, a block still holds its name, the end mark line and the closing [End of
    // Boring] line.
    EXPECT_EQ(writeBlock({}),
              lines({"[Name]", "E-1", Mark, "", "[End of Boring]", ""}));

    // General parameters without samples are written; samples without general
    // parameters were not (above).
    bor().SampleCount = 0;
    // SampleCount is cleared so that only general parameters remain; with boxes 3 and 4 ticked the
    // block then gains a [General Parameters] section with a single "Depth" caption and the value
    // 4.
    bor().GenParCount = 1;
    bor().GenParTable[1][1] = "4";
    EXPECT_EQ(writeBlock({0, 0, 0, 1, 1, 0, 0, 0, 0, 0}),
              lines({"[Name]", "E-1", Mark, "", "[General Parameters]",
                     "Depth", "4", "", "[End of Boring]", ""}));
}

// Tabs and stray line breaks inside a value would cut its row into fields or lines:
// each becomes a blank, in short values and in long ones alike.
TEST_F(ExchangeExportTest, TabsAndBreaksInsideValuesBecomeBlanks)
{
    // A 70-character run makes the third and fourth values long, so the same replacement is
    // checked on long values as well as short ones.
    const std::string tail(70, 'x');
    struct Case {
        std::string value;
        std::string written;
    };
    // Each case pairs a stored value with its written form: every tab, CR and LF becomes one
    // blank, and a CR directly followed by LF gives two blanks, as the "a\rb\nc" and double-tab
    // cases show.
    const Case cases[] = {
        {"a\tb", "a b"},
        {"a\rb\nc", "a b c"},
        {"left\t" + tail + "\nright\r", "left " + tail + " right "},
        {tail + "\t\t" + tail, tail + "  " + tail},
    };
    for (const Case& c : cases) {
        ClearBoringArrays();
        bor().BoringName = "T-1";
        // The value is tried in two places: as a General Information text and after a "x\r\n"
        // inside a layer description, where the deliberate CRLF turns into \xB6 bytes while the
        // value's own breaks turn into blanks.
        bor().BoringInfoTable[1] = {"", "Note", c.value};
        bor().LithLayerCount = 2;
        bor().LithLayers[1] = {"", "0", "SM", "", "", "", "", "", "x\r\n" + c.value};
        bor().LithLayers[2][LithField::Top] = "3";
        // Boxes 1 and 2 select General Information and Layers only, so the block holds just those
        // two sections between name and end.
        const std::string block = writeBlock({0, 1, 1, 0, 0, 0, 0, 0, 0, 0});
        // A value ending in a blank is quoted, so the reader keeps the blank.
        auto field = [](const std::string& v) { return v.back() == ' ' ? "\"" + v + "\"" : v; };
        // For the third case the written value ends in a blank (its closing CR), so both the
        // information text and the description appear in quotes.
        EXPECT_EQ(block, lines({"[Name]", "T-1", Mark, "", "[General Information]", "Note\t" + field(c.written), "",
                                "[Layers]", "Start\tEnd\tLith\tLabel\tColor\tLineT\tContT\tDescription",
                                "0\t3\tSM\t\t\t\t\t" + field("x\xB6\xB6" + c.written), "", "[End of Boring]", ""}))
            << c.value;
    }
}

// Backslashes and letters kept as codes go out in the form the import reads back as
// they read in the document: a typed "\U+0041" and a trailing backslash as kept, an
// older file's "\U+0041" (which reads "A") as "A", a Polish letter as its code.
TEST_F(ExchangeExportTest, CodesGoOutAsTheImportReadsThem)
{
    struct Case {
        std::string model, written;
    };
    const Case cases[] = {
        {"\\U+005CU+0041 typed", "\\U+005CU+0041 typed"},
        {"Lit \\U+0041 sign", "Lit A sign"},
        {"P:\\Photos\\U+005C", "P:\\Photos\\U+005C"},
        {"C:\\Users\\x \\u+00e9 \\U+0141\xF3" "d\\U+017A", "C:\\Users\\x \\u+00e9 \\U+0141\xF3" "d\\U+017A"},
    };
    // The round trip below imports each block into this folder, so it must exist before the first
    // import.
    std::filesystem::create_directory(folder + "back");
    for (const Case& c : cases) {
        ClearBoringArrays();
        bor().BoringName = "T-1";
        bor().BoringInfoTable[1] = {"", "Note", c.model};
        // Only box 1 is ticked, so the block holds the General Information row and nothing else to
        // compare.
        const std::string block = writeBlock({0, 1, 0, 0, 0, 0, 0, 0, 0, 0});
        EXPECT_EQ(block, lines({"[Name]", "T-1", Mark, "", "[General Information]", "Note\t" + c.written, "",
                                "[End of Boring]", ""}))
            << c.model;
        // Each pass rewrites block.txt and imports it again, one boring each time, into the
        // working tables that the fixture keeps in work.
        ASSERT_EQ(gis::importExchangeFiles(*work, "", folder + "back", {folder + "block.txt"}), 1);
        // Both sides pass through utf8OfModelText, so the check is that the import reads the
        // written form back as the same text the model held, even where the written text differs
        // from the stored one, as in the second case.
        EXPECT_EQ(utf8OfModelText(work->BoringInfoTable[1][2]), utf8OfModelText(c.model)) << c.model;
    }
}

TEST_F(ExchangeExportTest, ReadingTheExportBackRestoresTheExchangedFields)
{
    // Same boring as the block test, so the fields read back here can be matched to the block
    // checked above.
    fillBoring("E-1");
    {
        LineWriter out(test::namedFile(folder + "round.txt"));
        gis::writeBoringBlock(out, AllBoxes);
        // ASSERT stops here if the file was not committed, since the import below would read
        // nothing.
        ASSERT_TRUE(out.commit());
    }
    std::filesystem::create_directory(folder + "back");
    // The import builds one boring from the block, leaves it in the working tables and writes its
    // .BOR file into the back folder.
    ASSERT_EQ(gis::importExchangeFiles(*work, "", folder + "back", {folder + "round.txt"}), 1);
    const BoringTables& b = *work;
    EXPECT_EQ(b.BoringName, "E-1");
    EXPECT_EQ(b.ClientLines[1], "Client A");
    EXPECT_EQ(b.ClientLines[2], ""); // empty lines and rows keep their places
    EXPECT_EQ(b.ClientLines[3], "Line 3");
    EXPECT_EQ(b.BoringInfoTable[2][1], "");
    EXPECT_EQ(b.BoringInfoTable[3][1], "Driller");
    EXPECT_EQ(b.SampleParSetup[2][ParDefField::Name], "Moist");
    ASSERT_EQ(b.LithLayerCount, 3);
    // The \xB6 bytes written for the description's CR and LF stay as bytes after reading back;
    // they are not turned into a line break again.
    EXPECT_EQ(b.LithLayers[1][LithField::Description], "Sand\xB6\xB6wet");
    // The layer's "off" value was never written, so the imported layer holds an empty field there.
    EXPECT_EQ(b.LithLayers[1][LithField::LineOffset], "");
    // The block's Lith column fills the layer's Fill field on import.
    EXPECT_EQ(b.LithLayers[2][LithField::Fill], "CL");
    // The third layer's Top comes back from the second row's End, 12.
    EXPECT_EQ(b.LithLayers[3][LithField::Top], "12");
    EXPECT_EQ(b.SampleParValues[1][2], "b");
    EXPECT_EQ(b.WellInfo[1], "MW-1");
    EXPECT_EQ(b.WellInfo[7], "3");
    EXPECT_EQ(b.WellConItemCount, 1); // the section's closing empty line is no row
    EXPECT_EQ(b.WellOuterLayers[1][3], "grout");
    EXPECT_EQ(b.WellInnerLayers[1][3], "screen");
    // Five remark lines become four: the two lines of the wrapped text come back as one line
    // ending in \xB6, and the bare "-20" line gains the \xB6 ending.
    ASSERT_EQ(b.RemarkLineCount, 4);
    EXPECT_EQ(b.RemarkLines[2], "wrapped rest\xB6");
    EXPECT_EQ(b.RemarkLines[3], "-20\xB6");
    // The .BOR file takes its name from the boring's name plus the .bor extension.
    EXPECT_TRUE(std::filesystem::exists(folder + "back/E-1.bor"));
}

// A .BOR file whose labels, legends and custom header are gone (they come after the
// exchanged parts, the client lines last of them) gives the same block as the whole
// file.
TEST_F(ExchangeExportTest, OnlyTheExchangedPartsOfABoringFileAreRead)
{
    fillBoring("E-1");
    // saveBoring writes the filled tables through the program's own save, as a complete .BOR file.
    saveBoring("whole.bor");
    std::vector<std::string> lines = readFileLines(folder + "whole.bor");
    const auto client = std::find(lines.begin(), lines.end(), "Client A");
    ASSERT_NE(client, lines.end());
    // "Client A" is the first of the five client lines, so erasing from five lines past it drops
    // all that follows them and keeps the client lines as the file's last lines.
    lines.erase(client + 5, lines.end());
    write("parts.bor", joinFileLines(lines));
    // Both files are exported with every box ticked; equal outputs show that the export reads
    // nothing past the client lines.
    ASSERT_TRUE(gis::exportBoringFiles(folder + "whole.txt", {folder + "whole.bor"}, AllBoxes));
    ASSERT_TRUE(gis::exportBoringFiles(folder + "parts.txt", {folder + "parts.bor"}, AllBoxes));
    EXPECT_EQ(read("parts.txt"), read("whole.txt"));
    // Without this check an export that wrote no client data at all would also give two equal
    // files.
    EXPECT_NE(read("whole.txt").find("[Client]\r\nClient A\r\n"), std::string::npos);
}

TEST_F(ExchangeExportTest, ABareFileNameIsWrittenInTheProgramFolder)
{
    fillBoring("E-1");
    saveBoring("e.bor");
    // The name is given with blanks around it and no folder: the export trims it and writes it in
    // the program folder, which the fixture points at a temporary directory; with no boxes the
    // block is the bare one.
    ASSERT_TRUE(gis::exportBoringFiles(" rel.txt ", {folder + "e.bor"}, {}));
    EXPECT_EQ(readFileBytes(appPaths().programFolder() + "rel.txt"),
              lines({"[Name]", "E-1", Mark, "", "[End of Boring]", ""}));
}

TEST_F(ExchangeExportTest, AnExportFileThatCannotBeWrittenNamesTheFileAndTheCause)
{
    fillBoring("E-1");
    saveBoring("e.bor");
    std::filesystem::create_directory(folder + "sub");
    // One target lies in a folder that does not exist and the other is an existing folder; each
    // must fail on its own with its own message.
    for (const std::string& target : {folder + "no/such/folder/out.txt", folder + "sub"})
        EXPECT_FALSE(gis::exportBoringFiles(target, {folder + "e.bor"}, AllBoxes));
    // Exactly one message per failed export, each naming the path and why it could not be written.
    ASSERT_EQ(ui->messages.size(), 2u);
    EXPECT_EQ(ui->messages[0], "The export file was not written.\n" + folder + "no/such/folder/out.txt: its folder does not exist.");
    EXPECT_EQ(ui->messages[1], "The export file was not written.\n" + folder + "sub: it is a folder.");
    // Settings start empty from the fixture, and a failed export stores no ticks, so the flags
    // stay empty.
    EXPECT_EQ(settings().ExportFlags, ""); // not an export that reached its end
}

TEST_F(ExchangeExportTest, FlagsAreReadAndStoredAsTenDigits)
{
    // An empty flag string is the one case that means every box ticked.
    EXPECT_EQ(gis::checksFromFlags(""), AllBoxes);
    // Otherwise each character stands for one box: only "1" ticks it, so "x" and the seven missing
    // characters leave boxes 2 to 9 clear.
    EXPECT_EQ(gis::checksFromFlags("01x"), (ExportChecks{0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    // A stored string shorter than ten is replaced by ten digits from the ticks, here all zeros.
    EXPECT_EQ(gis::flagsAfterExport("01", {}), "0000000000");
    // Only the first ten characters are replaced by the ticks; the two characters past them are
    // kept, giving "000000000111".
    EXPECT_EQ(gis::flagsAfterExport("111111111111", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}), "000000000111");
}

TEST_F(ExchangeExportTest, ExportDialogWritesChosenFilesInNameOrderAndSavesTheTicks)
{
    // Names and file names differ in case ("A" upper, "b" and "c" lower), so the order of the
    // written blocks shows how the chosen files are sorted.
    for (const char* name : {"b", "A", "c"}) {
        fillBoring(std::string("N-") + name);
        saveBoring(std::string(name) + ".bor");
    }
    gis::frmDBExport d;
    auto* text1 = d.findChild<QLineEdit*>("Text1");
    // The export file name starts as LastFolder followed by borexp.txt.
    EXPECT_EQ(text1->text().toStdString(), folder + "borexp.txt");
    // Settings hold no flags yet, so every one of the ten boxes opens ticked.
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(d.findChild<QCheckBox*>(QStringLiteral("Check1(%1)").arg(i))->isChecked()) << i;

    auto click = [&](const char* name) { d.findChild<QPushButton*>(name)->click(); };
    // A name of blanks only counts as no name, which gives the first message; a real name with no
    // files chosen gives the second.
    text1->setText("   ");
    click("btnBegin");
    text1->setText(QString::fromStdString(folder + "out.txt"));
    click("btnBegin");
    // The help button only passes its context number to the UI, giving no message.
    click("btnHelp");
    EXPECT_EQ(ui->messages, (std::vector<std::string>{"Please enter a filename for the export file.",
                                                      "Please select one or more .BOR files to begin."}));
    EXPECT_EQ(ui->helpContexts, std::vector<int>{1018});

    // A project's worth of files is taken whole; a later choice replaces it.
    std::vector<std::string> many;
    // 1123 copies named p1123 down to p1 check that a large choice is kept whole and not cut to
    // some smaller count.
    for (int i = 1123; i > 0; --i) {
        many.push_back(folder + "p" + std::to_string(i) + ".bor");
        std::filesystem::copy_file(folder + "A.bor", many.back());
    }
    std::filesystem::copy_file(folder + "A.bor", folder + "zz.bor");
    ui->openAnswers.push_back(many);
    click("Command1");
    // All 1123 files are kept and sorted by name, so p1 comes first although it was given last.
    EXPECT_EQ(d.ChosenFiles.size(), 1123u);
    EXPECT_EQ(d.ChosenFiles.front(), folder + "p1.bor");
    // No new message: a choice of this size draws no warning.
    EXPECT_EQ(ui->messages.size(), 2u);
    ui->openAnswers.push_back({folder + "zz.bor"});
    ui->openAnswers.push_back({folder + "b.bor", folder + "A.bor", folder + "c.bor"});
    click("Command1");
    // Each new choice replaces the earlier one, so only b, A and c remain for the export.
    click("Command1"); // the second choice replaces the first
    // Three file requests for three clicks, all sharing the title, filter and multi-selection
    // checked on the first.
    ASSERT_EQ(ui->fileRequests.size(), 3u);
    EXPECT_EQ(ui->fileRequests[0].title, "Select One or More Files to Import");
    EXPECT_EQ(ui->fileRequests[0].filter, "TarnBore Files (*.bor)|*.bor");
    EXPECT_TRUE(ui->fileRequests[0].multiSelect);
    // Boxes 0 to 8 are cleared, leaving box 9, Remarks, the only section written.
    for (int i = 0; i < 9; ++i)
        d.findChild<QCheckBox*>(QStringLiteral("Check1(%1)").arg(i))->setChecked(false);
    ui->messages.clear();
    click("btnBegin");
    EXPECT_EQ(ui->messages, std::vector<std::string>{exportCreated(folder + "out.txt", 3)});
    auto block = [](const std::string& name) {
        return lines({"[Name]", name, Mark, "", "[Remarks]", "Depth\tText", "12\twrapped rest", "20\tlast", "",
                      "[End of Boring]", ""});
    };
    // The blocks follow the sorted files A.bor, b.bor, c.bor, not the order in which they were
    // chosen.
    EXPECT_EQ(read("out.txt"), block("N-A") + block("N-b") + block("N-c"));
    // A completed export stores the ticks as ten digits, with only the last one set.
    EXPECT_EQ(settings().ExportFlags, "0000000001");
    // The flags are also saved in the device configuration file under the program folder, on a
    // line of their own.
    EXPECT_NE(readFileBytes(deviceConfigPath()).find("\r\n0000000001\r\n"), std::string::npos);

    // The next opening shows the saved ticks.
    gis::frmDBExport again;
    // A new dialog reads the saved flags, so only box 9 opens ticked, and it starts with no files
    // chosen.
    EXPECT_FALSE(again.findChild<QCheckBox*>("Check1(0)")->isChecked());
    EXPECT_TRUE(again.findChild<QCheckBox*>("Check1(9)")->isChecked());
    EXPECT_TRUE(again.ChosenFiles.empty());
}

TEST_F(ExchangeExportTest, ImportDialogChoosesFilesTemplateAndFolderThenImports)
{
    gis::frmDBImport d;
    auto* text2 = d.findChild<QLineEdit*>("Text2");
    auto* text3 = d.findChild<QLineEdit*>("Text3");
    // The output folder box starts as LastFolder.
    EXPECT_EQ(text3->text().toStdString(), folder);
    // No start-up log of the user's here: the template is the program's sample, named as such.
    const std::string sample = program.path().toStdString() + "/_bor1.bor";
    // The template box starts with _bor1.bor in the program folder, which is an empty temporary
    // directory here, so the first Begin fails with the not-found message.
    EXPECT_EQ(text2->text().toStdString(), sample);
    QStringList labels;
    for (const QLabel* l : d.findChildren<QLabel*>())
        labels << l->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Template File\n(the program's sample)"))) << labels.join('|').toStdString();
    auto click = [&](const char* name) { d.findChild<QPushButton*>(name)->click(); };

    click("btnBegin");
    EXPECT_EQ(ui->messages, std::vector<std::string>{"Template File Not Found: " + sample});
    text2->clear();

    // One file leaves LastFolder; several make their folder LastFolder; a run takes
    // as many as are chosen (a project holds more than 200 borings).
    const std::string source = folder + "src/";
    // Choosing a single file leaves LastFolder unchanged.
    ui->openAnswers.push_back({fixture("two_borings.txt")});
    click("btnBrowseforDB");
    EXPECT_EQ(settings().LastFolder, folder);
    EXPECT_EQ(ui->fileRequests.back().filter, "Tab Delimited ASCII Files (*.txt)|*.txt");
    std::vector<std::string> many;
    std::filesystem::create_directory(source);
    for (int i = 0; i < 1123; ++i) {
        many.push_back(source + "f" + std::to_string(i) + ".txt");
        std::filesystem::copy_file(fixture("two_borings.txt"), many.back());
    }
    ui->openAnswers.push_back(many);
    ui->messages.clear();
    // Choosing several files makes their folder, with its trailing slash, the new LastFolder.
    click("btnBrowseforDB");
    EXPECT_EQ(settings().LastFolder, source);
    // The files are kept in the order the answer gave them, not sorted: f10 stays after f9.
    EXPECT_EQ(d.ChosenFiles, many);
    EXPECT_TRUE(ui->messages.empty());
    // No scripted answer is left, so the request reads as cancelled and the 1123 files stay
    // chosen.
    click("btnBrowseforDB"); // cancelled: the selection stays
    EXPECT_EQ(d.ChosenFiles.size(), 1123u);

    // The answer "Desktop" is not an existing folder path, and the output folder box keeps its old
    // value.
    ui->folderAnswers.push_back(std::string("Desktop"));
    click("btnChooseFolder");
    EXPECT_EQ(text3->text().toStdString(), folder);
    std::filesystem::create_directory(folder + "bor");
    // An existing folder is taken as given, without a trailing slash added.
    ui->folderAnswers.push_back(folder + "bor");
    click("btnChooseFolder");
    EXPECT_EQ(text3->text().toStdString(), folder + "bor");

    // A template path is put in the box without a check that it exists, and its folder becomes
    // LastFolder.
    ui->openAnswers.push_back({folder + "tmpl/t.bor"});
    click("btnBrowseforMerge");
    EXPECT_EQ(text2->text().toStdString(), folder + "tmpl/t.bor");
    EXPECT_EQ(settings().LastFolder, folder + "tmpl/");
    EXPECT_EQ(ui->fileRequests.back().title, "Boring File to use as Template");
    EXPECT_EQ(ui->fileRequests.back().defaultExtension, "bor");
    text2->clear();

    ui->openAnswers.push_back({fixture("two_borings.txt")});
    click("btnBrowseforDB");
    ui->messages.clear();
    click("btnBegin"); // an empty template box would give logs without columns
    text2->setText(QString::fromStdString(ShippedTemplate));
    // With the shipped template set, the run imports the two borings into the bor folder chosen
    // earlier.
    click("btnBegin");
    EXPECT_EQ(ui->messages, (std::vector<std::string>{"Please choose a template file: each imported boring takes its "
                                                      "log's columns, page layout and depth scale from it.",
                                                      " 2 TarnBore .BOR files created"}));
    EXPECT_TRUE(std::filesystem::exists(folder + "bor/B-1.bor"));
    // B-2.Bor keeps the extension its name already holds, in its own case.
    EXPECT_TRUE(std::filesystem::exists(folder + "bor/B-2.Bor"));
}

TEST_F(ExchangeExportTest, TheDialogsLeaveTheOpenBoringItsPathAndFlags)
{
    // The open boring is saved, then edited without saving and marked changed, so the checks at
    // the end can tell whether either dialog touched the tables or the document state.
    fillBoring("OPEN");
    saveBoring("open.bor");
    bor().ClientLines[1] = "edited, not saved";
    docstate().FileChanged = 1;

    std::filesystem::create_directory(folder + "bor");
    // The import writes B-1 and B-2 from the fixture file into the bor folder.
    gis::frmDBImport import;
    import.findChild<QLineEdit*>("Text2")->setText(QString::fromStdString(ShippedTemplate));
    import.findChild<QLineEdit*>("Text3")->setText(QString::fromStdString(folder + "bor"));
    ui->openAnswers.push_back({fixture("two_borings.txt")});
    import.findChild<QPushButton*>("btnBrowseforDB")->click();
    import.findChild<QPushButton*>("btnBegin")->click();

    gis::frmDBExport exportDialog;
    exportDialog.findChild<QLineEdit*>("Text1")->setText(QString::fromStdString(folder + "out.txt"));
    // Both imported files are then exported, so the export reads boring files the import just
    // wrote.
    ui->openAnswers.push_back({folder + "bor/B-1.bor", folder + "bor/B-2.Bor"});
    exportDialog.findChild<QPushButton*>("Command1")->click();
    exportDialog.findChild<QPushButton*>("btnBegin")->click();
    // B-1 came in with a well note and sample values beyond its one named parameter:
    // the exchange file has no place for them, and the message says so.
    const std::string created = exportCreated(folder + "out.txt", 2);
    // The export message is split at its last line break, so the extra sentence about what is not
    // carried goes before the closing set-up sentence and the per-file details go after it.
    const size_t setUp = created.rfind('\n');
    EXPECT_EQ(ui->messages, (std::vector<std::string>{
                                " 2 TarnBore .BOR files created",
                                created.substr(0, setUp) +
                                    "\nThe exchange file does not carry the well-construction notes of 1 boring and the "
                                    "values of unnamed sample parameters of 1 boring." +
                                    created.substr(setUp) +
                                    "\nNot carried by the exchange file:\n    B-1.bor: well-construction notes (1 line); "
                                    "15 values of unnamed sample parameters."}));

    // After both runs the shared tables still hold the unsaved edit, and the document keeps its
    // path and its changed flag.
    EXPECT_EQ(bor().BoringName, "OPEN");
    EXPECT_EQ(bor().ClientLines[1], "edited, not saved");
    EXPECT_EQ(bor().LithLayerCount, 3);
    EXPECT_EQ(docstate().DataFilePath, folder + "open.bor");
    EXPECT_EQ(docstate().FileChanged, 1);
}

TEST_F(ExchangeExportTest, MenuCommandsAreRegistered)
{
    std::vector<QString> names;
    // The callback only records each command name, in the order of registration.
    gis::registerExchangeCommands([&](const QString& name, ui::Command) { names.push_back(name); });
    EXPECT_EQ(names, (std::vector<QString>{"mnuImportDBData", "mnuExportDBData"}));
}

} // namespace
} // namespace corvalis::test
