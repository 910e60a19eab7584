// Text that reaches the exchange file from elsewhere or leaves it: a byte-order mark,
// UTF-8 text, values that look like section headers, caption rows or quotes, tabs
// and blanks inside values; and .BOR files an export cannot read.
#include "gis/document/BoringExport.h"
#include "gis/document/BoringImport.h"
#include "gis/document/ExchangeFile.h"
#include "tests/gis/exchange_fixture.h"

#include <filesystem>

namespace corvalis::test {
namespace {

using gis::importExchangeFiles;

class ExchangeTextTest : public ExchangeTest {
protected:
    static std::string gisFixture(const std::string& name) { return std::string(CORVALIS_FIXTURES) + "/gis/" + name; }
};

TEST(ExchangeText, Utf8BecomesWindows1252)
{
    int lost = 0;
    EXPECT_EQ(gis::cp1252FromUtf8("Z\xC3\xBCrich \xE2\x80\x93 \xE2\x82\xAC" "5", lost), "Z\xFCrich \x96 \x80" "5");
    EXPECT_EQ(gis::cp1252FromUtf8("\xE2\x89\xA5 2", lost), "? 2");
    EXPECT_EQ(lost, 1);
    // Windows-1252 text is not UTF-8 and is left to the caller.
    for (const char* notUtf8 : {"M\xFCller", "\xC3", "\xC0\xAF", "\xED\xA0\x80"})
        EXPECT_FALSE(gis::cp1252FromUtf8(notUtf8, lost).has_value()) << notUtf8;
}

TEST_F(ExchangeTextTest, ByteOrderMarkAndUtf8TextAreRead)
{
    ASSERT_EQ(importExchangeFiles(*work, "", folder, {gisFixture("bom_utf8.txt")}), 1);
    EXPECT_EQ(work->BoringName, "B-\xDC");
    EXPECT_EQ(work->ClientLines[1], "M\xFCller & S\xF6hne \x96 Z\xFCrich");
    EXPECT_EQ(work->ClientLines[2], "Depth ? 2 m");
    EXPECT_EQ(work->LithLayers[1][LithField::Description], "braun, \x84" "feucht\x93");
    EXPECT_EQ(ui->messages, (std::vector<std::string>{
                                gisFixture("bom_utf8.txt") +
                                    " holds 1 characters that Windows-1252 cannot show; each was imported as \"?\".",
                                " 1 TarnBore .BOR files created"}));
    EXPECT_TRUE(std::filesystem::exists(folder + "B-\xC3\x9C.bor")); // the file system name is UTF-8

    // Windows-1252 text stays as it is.
    write("ansi.txt", "[Name]\r\nA-1\r\n[Client]\r\nM\xFCller\r\n");
    ASSERT_EQ(importExchangeFiles(*work, "", folder, {folder + "ansi.txt"}), 1);
    EXPECT_EQ(work->ClientLines[1], "M\xFC" "ller");
}

TEST_F(ExchangeTextTest, ATabInADescriptionKeepsTheTextBeforeIt)
{
    ASSERT_EQ(importExchangeFiles(*work, "", folder, {gisFixture("tab_description.txt")}), 1);
    EXPECT_EQ(work->LithLayers[1][LithField::Description], "Sand, brown with gravel and cobbles");
    EXPECT_EQ(work->LithLayers[2][LithField::Description], "Clay");
    EXPECT_EQ(gis::splitColumnsJoiningRest("a\tb\tc\td", 2), (std::vector<std::string>{"a", "b c d"}));
}

TEST_F(ExchangeTextTest, AQuotedBracketLineIsAClientLine)
{
    ASSERT_EQ(importExchangeFiles(*work, "", folder, {gisFixture("bracket_client.txt")}), 1);
    EXPECT_EQ(work->ClientLines[1], "[Confidential]");
    EXPECT_EQ(work->ClientLines[2], "Harbor Board");
}

// Values that the reader would cut, trim, unquote or take for a header come back whole.
TEST_F(ExchangeTextTest, AwkwardValuesReadBackWhole)
{
    ClearBoringArrays();
    BoringTables& b = bor();
    b.BoringName = "Q-1";
    const std::string client[] = {"[Confidential]", "\"Quoted\" Ltd", "", "  indented", "trailing  "};
    for (int i = 1; i <= 5; ++i)
        b.ClientLines[i] = client[i - 1];
    b.BoringInfoTable[1] = {"", "[Job]", "\"A\""};
    b.BoringInfoTable[2] = {"", "Start", "x\ty"};
    b.LithLayerCount = 3;
    b.LithLayers[1] = {"", "0", "SM", "", "", "", "", "", "Sand\twith gravel, \"loose\""};
    b.LithLayers[2] = {"", "2", "CL", "", "", "", "", "", "\"Clay\""};
    b.LithLayers[3][LithField::Top] = "4";
    b.SampleCount = 2;
    b.SampleTable[1] = {"", "Start", "2", "", "", ""};  // looks like the caption row
    b.SampleTable[2] = {"", "", "", "", "", ""};       // an empty row keeps its place
    b.SampleParSetup[1][ParDefField::Name] = "\"PID\"";
    b.SampleParValues[2][1] = "7";
    b.WellConItemCount = 3;
    b.WellConItems[1] = {"", "Notes on casing", "PVC"};
    b.WellConItems[2] = {"", "", ""};
    b.WellConItems[3] = {"", "Cap", "locking"};
    b.FormationCount = 1;
    b.FormationTable[1] = {"", "Depth 3", "Alluvium, Qal"};
    b.RemarkLineCount = 3;
    b.RemarkLines[1] = "-5\xB6";
    b.RemarkLines[2] = "\"Wet\" at 5 m\xB6";
    b.RemarkLines[3] = "then dry \xB6";
    saveBoring("q.bor");
    docstate().DataFilePath.clear();

    ASSERT_TRUE(gis::exportBoringFiles(folder + "q.txt", {folder + "q.bor"}, gis::checksFromFlags("")));
    std::filesystem::create_directory(folder + "back");
    ASSERT_EQ(importExchangeFiles(*work, "", folder + "back", {folder + "q.txt"}), 1);
    const BoringTables& r = *work;
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(r.ClientLines[i], client[i - 1]) << i;
    EXPECT_EQ(r.BoringInfoTable[1][1], "[Job]");
    EXPECT_EQ(r.BoringInfoTable[1][2], "\"A\"");
    EXPECT_EQ(r.BoringInfoTable[2][1], "Start");
    EXPECT_EQ(r.BoringInfoTable[2][2], "x y"); // a tab inside a value is a blank
    EXPECT_EQ(r.LithLayers[1][LithField::Description], "Sand with gravel, \"loose\"");
    EXPECT_EQ(r.LithLayers[2][LithField::Description], "\"Clay\"");
    ASSERT_EQ(r.SampleCount, 2);
    EXPECT_EQ(r.SampleTable[1][SampleField::Top], "Start");
    EXPECT_EQ(r.SampleParValues[2][1], "7");
    EXPECT_EQ(r.SampleParSetup[1][ParDefField::Name], "\"PID\"");
    ASSERT_EQ(r.WellConItemCount, 3);
    EXPECT_EQ(r.WellConItems[1][1], "Notes on casing");
    EXPECT_EQ(r.WellConNoteCount, 0);
    EXPECT_EQ(r.WellConItems[3][2], "locking");
    EXPECT_EQ(r.FormationTable[1][FormationField::Depth], "Depth 3");
    ASSERT_EQ(r.RemarkLineCount, 3);
    EXPECT_EQ(r.RemarkLines[2], "\"Wet\" at 5 m\xB6");
    EXPECT_EQ(r.RemarkLines[3], "then dry \xB6");
}

TEST_F(ExchangeTextTest, AnUnreadableBoringFileIsLeftOutWithOneMessage)
{
    for (const char* name : {"A-1", "C-3", ""}) {
        ClearBoringArrays();
        bor().BoringName = name;
        bor().ClientLines[1] = std::string("Client of ") + name;
        saveBoring(*name ? std::string(name) + ".bor" : "D-4.bor");
    }
    write("bad.bor", "not a boring file\r\n");
    const std::vector<std::string> files{folder + "A-1.bor", folder + "B-2.bor", folder + "bad.bor", folder + "C-3.bor",
                                         folder + "D-4.bor"};
    ASSERT_TRUE(gis::exportBoringFiles(folder + "x.txt", files, gis::checksFromFlags("")));
    ASSERT_EQ(ui->messages.size(), 3u);
    EXPECT_EQ(ui->messages[0], folder + "B-2.bor could not be read and was left out of the export.\r\n"
                                        "Error 53 in OpenBoringFile2.  Please contact Varnel\n" + folder + "B-2.bor: no such file.");
    EXPECT_EQ(ui->messages[1], folder + "bad.bor could not be read and was left out of the export.\r\n"
                                        "This boring file has an invalid format.\n" + folder + "bad.bor: not a boring file.");
    EXPECT_EQ(ui->messages[2], "Export File Created");

    // Reading the export back finds all three borings; the one without a name is
    // named after its file.
    ui->messages.clear();
    std::filesystem::create_directory(folder + "back");
    EXPECT_EQ(importExchangeFiles(*work, "", folder + "back", {folder + "x.txt"}), 3);
    EXPECT_EQ(work->BoringName, "D-4");
    EXPECT_TRUE(std::filesystem::exists(folder + "back/C-3.bor"));

    // Nothing readable: no file.
    ui->messages.clear();
    EXPECT_FALSE(gis::exportBoringFiles(folder + "none.txt", {folder + "bad.bor"}, gis::checksFromFlags("")));
    EXPECT_FALSE(std::filesystem::exists(folder + "none.txt"));
    EXPECT_EQ(ui->messages.back(), "No .BOR file could be read: no export file was created.");
}

} // namespace
} // namespace corvalis::test
