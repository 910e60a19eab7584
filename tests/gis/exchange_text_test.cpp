// Text that reaches the exchange file from elsewhere or leaves it: a byte-order mark,
// UTF-8 text, values that look like section headers, caption rows or quotes, tabs
// and blanks inside values; and .BOR files an export cannot read.
#include "gis/document/BoringExport.h"
#include "gis/document/BoringImport.h"
#include "gis/document/ExchangeFile.h"
#include "gis/document/ExchangeText.h"
#include "tests/gis/exchange_fixture.h"

#include <QString>

#include <filesystem>
#include <map>

namespace corvalis::test {
namespace {

using gis::importExchangeFiles;

class ExchangeTextTest : public ExchangeTest {
protected:
    static std::string gisFixture(const std::string& name) { return std::string(CORVALIS_FIXTURES) + "/gis/" + name; }
};

// One line each: how it reads, and how the file's lines are counted.
TEST(ExchangeText, EachLineIsUtf8OrWindows1252)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
        int utf8, cp1252, replaced;
    };
    const std::string bom = "\xEF\xBB\xBF";
    static const char longRuns[] = "0123456789abcdef\0ghijklmnopqrstu\x81vwxyz0123456789ABCDEF";
    const Case cases[] = {
        {"Windows-1252", "Ingenier\xED" "a 15\xB0" "C \x96 \x80" "5", "Ingenier\xED" "a 15\xB0" "C \x96 \x80" "5", 0, 1, 0},
        {"UTF-8", "Ingenier\xC3\xAD" "a 15\xC2\xB0" "C \xE2\x80\x93 \xE2\x82\xAC" "5", "Ingenier\xED" "a 15\xB0" "C \x96 \x80" "5", 1, 0, 0},
        {"UTF-8 with a byte-order mark", bom + "M\xC3\xBCller", "M\xFCller", 1, 0, 0},
        {"a mark before Windows-1252 text", bom + "M\xFCller", "M\xFCller", 0, 1, 0},
        {"UTF-8 and a raw byte in one line: Windows-1252", "Ingenier\xC3\xAD" "a 15\xB0" "C", "Ingenier\xC3\xAD" "a 15\xB0" "C", 0, 1, 0},
        {"UTF-8 beyond Windows-1252: kept", "\xE2\x89\xA5 2 m, \xC5\x81\xC3\xB3" "d\xC5\xBA", "\\U+2265 2 m, \\U+0141\xF3" "d\\U+017A", 1, 0, 0},
        {"UTF-8 past U+FFFF", "\xF0\x9F\x98\x80 2 m", "? 2 m", 1, 0, 1},
        {"Windows-1252 with unused bytes", "a\x81" "b\x9D" "c", "a?b?c", 0, 1, 2},
        {"a NUL", std::string("a\0b", 3), "a?b", 0, 0, 1},
        {"long ASCII runs", std::string(longRuns, sizeof longRuns - 1),
         "0123456789abcdef?ghijklmnopqrstu?vwxyz0123456789ABCDEF", 0, 1, 2},
        {"long UTF-8 runs", "0123456789abcdefghijklmn\xC3\xBCopqrstuvwxyz0123456789ABCDEF\xE2\x89\xA5",
         "0123456789abcdefghijklmn\xFCopqrstuvwxyz0123456789ABCDEF\\U+2265", 1, 0, 0},
        {"plain ASCII", "B-1\tSM", "B-1\tSM", 0, 0, 0},
        {"Windows-1252 letters at odd places in long runs", "abcdefg\xE9" "hijklmno\xE9\xE9" "pqrstuvwxyz0\xE9" "123456789",
         "abcdefg\xE9" "hijklmno\xE9\xE9" "pqrstuvwxyz0\xE9" "123456789", 0, 1, 0},
        {"UTF-8 letters and a NUL at odd places in long runs",
         std::string("abcdefg\xC3\xA9" "hijklmnopq\0rstuvwxyz0123\xC3\xA9" "45", 37),
         "abcdefg\xE9" "hijklmnopq?rstuvwxyz0123\xE9" "45", 1, 0, 1},
        {"Windows-1252 that looks like one UTF-8 pair", "\xC3\xA9t\xE9 \xE0 Z\xFCrich", "\xC3\xA9t\xE9 \xE0 Z\xFCrich", 0, 1, 0},
        // Pilcrow pairs, the line breaks of a description: raw in UTF-8 text from a
        // byte-wise script, as UTF-8 characters, and after accents of Windows-1252 text
        // with which they would make a valid (CJK or Sinhala) UTF-8 character.
        {"raw pilcrow pairs in UTF-8", "Arena marr\xC3\xB3n\xB6\xB6Grava fina", "Arena marr\xF3n\xB6\xB6Grava fina", 1, 0, 0},
        {"UTF-8 pilcrows", "Arena\xC2\xB6\xC2\xB6Grava", "Arena\xB6\xB6Grava", 1, 0, 0},
        {"Windows-1252 accents before pilcrow pairs", "caf\xE9\xB6\xB6" "Grava \xE0\xB6\xB6" "3 m", "caf\xE9\xB6\xB6" "Grava \xE0\xB6\xB6" "3 m", 0, 1, 0},
        // Backslashes: the file's own read back as they stand ("Lit \U+0041 sign" keeps
        // its code, a path ending in a backslash its backslash); the export's codes of
        // letters Windows-1252 lacks, and of a backslash, are the letters.
        {"a path", "Photos\tP:\\Projects\\Users\\x", "Photos\tP:\\Projects\\Users\\x", 0, 0, 0},
        {"a path ending in a backslash", "P:\\Photos\\", "P:\\Photos\\U+005C", 0, 0, 0},
        {"codes of letters Windows-1252 has", "Lit \\U+0041 sign\t\\u+00e9\t\\U+00e9", "Lit \\U+005CU+0041 sign\t\\u+00e9\t\\U+00e9", 0, 0, 0},
        {"the export's codes", "\\U+0141\xF3" "d\\U+017A a\\U+005Cb", "\\U+0141\xF3" "d\\U+017A a\\U+005Cb", 0, 1, 0},
        {"a code beside UTF-8", "\\U+0041 \xC5\x81 \\", "\\U+005CU+0041 \\U+0141 \\U+005C", 1, 0, 0},
        {"long runs with a backslash", "0123456789abcdefghijklmnopqrstuvwxyz\\U+0041 0123456789abcdefghijklmnopq",
         "0123456789abcdefghijklmnopqrstuvwxyz\\U+005CU+0041 0123456789abcdefghijklmnopq", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const gis::ExchangeLines t = gis::exchangeLines(c.bytes + "\r\n");
        ASSERT_EQ(t.lines.size(), 1u) << c.what;
        EXPECT_EQ(t.lines[0], c.text) << c.what;
        EXPECT_EQ(t.utf8Lines, c.utf8) << c.what;
        EXPECT_EQ(t.cp1252Lines, c.cp1252) << c.what;
        EXPECT_EQ(t.replaced, c.replaced) << c.what;
        EXPECT_EQ(t.replacedLines, c.replaced ? std::vector<size_t>{0} : std::vector<size_t>{}) << c.what;
        EXPECT_FALSE(t.lastLineOpen) << c.what;
    }
}

// Line ends of every kind, mixed, with lines long and short; the last line's end.
TEST(ExchangeText, AnyLineEndsSplitInOnePass)
{
    using Lines = std::vector<std::string_view>;
    struct Case {
        std::string bytes;
        Lines lines;
        bool open;
    };
    const Case cases[] = {
        {"a\r\nb\rc\nd\r\n\r\ne", {"a", "b", "c", "d", "", "e"}, true},
        {"x\r", {"x"}, false},
        {"\n\r\r", {"", "", ""}, false},
        {"a\n\rb\n", {"a", "", "b"}, false},
        {"", {}, false},
        {"\xEF\xBB\xBF", {}, false},
        {"0123456789abcdefghij\rklmnopqrstuvwxyz0123\r\n456789\t\t\t\tABCDEFGHIJ\nKL", {"0123456789abcdefghij",
          "klmnopqrstuvwxyz0123", "456789\t\t\t\tABCDEFGHIJ", "KL"}, true},
        {"[Name]\rB-\xC3\x9C\r[Client]\rM\xFCller\xB6\xB6Z\xFCrich\r", {"[Name]", "B-\xDC", "[Client]", "M\xFCller\xB6\xB6Z\xFCrich"}, false},
    };
    for (const Case& c : cases) {
        const gis::ExchangeLines t = gis::exchangeLines(c.bytes);
        EXPECT_EQ(t.lines, c.lines) << c.bytes;
        EXPECT_EQ(t.lastLineOpen, c.open) << c.bytes;
    }
    const gis::ExchangeLines mixed = gis::exchangeLines("[Name]\rB-\xC3\x9C\r[Client]\rM\xFCller\xB6\xB6Z\xFCrich\r");
    EXPECT_EQ(mixed.utf8Lines, 1);
    EXPECT_EQ(mixed.cp1252Lines, 1);
}

// UTF-16 bytes of a UTF-8 text: little or big endian, with a byte-order mark or none.
std::string utf16(const std::string& utf8, bool bigEndian, bool mark)
{
    std::string out = mark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (const char16_t u : QString::fromStdString(utf8).toStdU16String()) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}

// "Unicode text" of a spreadsheet is UTF-16: read as such, with or without its mark,
// every letter kept; only a character past U+FFFF becomes "?".
TEST(ExchangeText, Utf16IsReadAsUtf16)
{
    const std::string utf8 = "[Name]\r\n\xC5\x81\xC3\xB3" "d\xC5\xBA-1\r\n[Client]\r\n\xC4\xB0zmir \xCE\x95\xCE\xBB\xCE\xBB"
                             "\xCE\xAC\xCE\xB4\xCE\xB1 \xE4\xB8\xAD\xE6\x96\x87 \xE2\x89\xA5 \xC2\xB1 \xC2\xB0\r\n"
                             "[Layers]\r\n0\t5\tSM\t\t\t\t\tSand\xC2\xB6\xC2\xB6Gravel \xF0\x9F\x98\x80\r\n";
    const gis::ExchangeLines expected = gis::exchangeLines(utf8);
    ASSERT_EQ(expected.lines.size(), 6u);
    EXPECT_EQ(expected.lines[1], "\\U+0141\xF3" "d\\U+017A-1");
    EXPECT_EQ(expected.lines[5], "0\t5\tSM\t\t\t\t\tSand\xB6\xB6Gravel ?");
    for (const bool big : {false, true})
        for (const bool mark : {true, false}) {
            SCOPED_TRACE(std::string(big ? "big" : "little") + " endian" + (mark ? ", marked" : ""));
            const gis::ExchangeLines t = gis::exchangeLines(utf16(utf8, big, mark));
            EXPECT_TRUE(t.undecodable.empty()) << t.undecodable;
            EXPECT_EQ(t.lines, expected.lines);
            EXPECT_EQ(t.replaced, 1);
            EXPECT_EQ(t.replacedLines, std::vector<size_t>{5});
        }
    // Half a surrogate pair and a last odd byte: each one "?".
    const gis::ExchangeLines broken = gis::exchangeLines(std::string("\xFF\xFE" "a\0\x3D\xD8" "b\0\x0D\0\x0A\0c", 13));
    EXPECT_EQ(broken.lines, (std::vector<std::string_view>{"a?b", "?"}));
    EXPECT_EQ(broken.replaced, 2);
}

// Lines that grow as they are decoded (letters kept as "\U+XXXX" take seven bytes
// where UTF-8 took two or three) keep their text and their order wherever they stand.
TEST(ExchangeText, LinesThatGrowKeepTheirTextAndOrder)
{
    const std::string grows = "\xE4\xB8\xAD\xE6\x96\x87\xC5\x81";   // 中文Ł: 8 bytes, 21 decoded
    std::string bytes;
    std::vector<std::string> expected;
    for (int i = 0; i < 300; ++i) {
        std::string line = "B-" + std::to_string(i);
        std::string model = line;
        for (int k = 0; k < i % 5; ++k) {
            line += "\t" + grows;
            model += "\t\\U+4E2D\\U+6587\\U+0141";
        }
        if (i % 7 == 0) {
            line += "\tM\xC3\xBCller";
            model += "\tM\xFCller";
        }
        bytes += line + (i % 3 == 0 ? "\r\n" : "\n");
        expected.push_back(model);
    }
    const gis::ExchangeLines t = gis::exchangeLines(bytes);
    ASSERT_EQ(t.lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(t.lines[i], expected[i]) << i;
    EXPECT_EQ(t.replaced, 0);
}

// A file of megabytes: its lines, their decoding and the counts are those of its lines
// decoded one by one, and a last line without its end is still told.
TEST(ExchangeText, AFileOfMegabytesSplitsAsItsLinesOneByOne)
{
    const char* kinds[] = {"a",           "B-12\tSand, grey",  "M\xFC" "ller",     "\xE4\xB8\xAD\xE6\x96\x87 (grows)",
                           "x\x81y\x00z", "caf\xC3\xA9 \xB6\xB6 ok", "a\tb\tc"};
    const size_t kindLengths[] = {1, 15, 6, 15, 5, 12, 5};
    const char* ends[] = {"\r\n", "\n", "\r", "\r\n", "\r\n"};
    for (int shift = 0; shift < 4; ++shift) {
        SCOPED_TRACE("shift " + std::to_string(shift));
        std::string bytes(static_cast<size_t>(shift), 'x');
        std::vector<std::string> raw{bytes};
        for (unsigned i = 0; bytes.size() < (3u << 20); ++i) {
            const size_t k = i % 11 < 7 ? 0 : i % 7; // mostly short lines
            const std::string end = ends[(i / 3) % 5];
            raw.back() += std::string(kinds[k], kindLengths[k]);
            bytes += std::string(kinds[k], kindLengths[k]) + end;
            raw.emplace_back();
        }
        raw.back() = "open end \xE4\xB8\xAD";
        bytes += raw.back();
        const gis::ExchangeLines t = gis::exchangeLines(bytes);
        ASSERT_EQ(t.lines.size(), raw.size());
        int replaced = 0, utf8 = 0, cp1252 = 0;
        std::vector<size_t> replacedLines;
        std::map<std::string, gis::ExchangeLines> decoded; // each kind of line once
        for (size_t i = 0; i < raw.size(); ++i) {
            auto [at, added] = decoded.try_emplace(raw[i]);
            if (added)
                at->second = gis::exchangeLines(raw[i]);
            const gis::ExchangeLines& one = at->second;
            ASSERT_EQ(one.lines.size(), 1u) << i;
            if (t.lines[i] != one.lines[0]) {
                ADD_FAILURE() << "line " << i << ": \"" << t.lines[i] << "\" against \"" << one.lines[0] << "\"";
                break;
            }
            replaced += one.replaced;
            utf8 += one.utf8Lines;
            cp1252 += one.cp1252Lines;
            if (one.replaced > 0)
                replacedLines.push_back(i);
        }
        EXPECT_EQ(t.replaced, replaced);
        EXPECT_EQ(t.utf8Lines, utf8);
        EXPECT_EQ(t.cp1252Lines, cp1252);
        EXPECT_EQ(t.replacedLines, replacedLines);
        EXPECT_TRUE(t.lastLineOpen);
    }
}

// Bytes that are no text the import reads are named for what they are.
TEST(ExchangeText, BytesThatAreNoTextAreNamed)
{
    struct Case {
        const char* what;
        std::string bytes;
        const char* named;
    };
    std::string binary(4096, '\0');
    for (size_t i = 0; i < binary.size(); i += 3)
        binary[i] = static_cast<char>(i * 7);
    const Case cases[] = {
        {"a workbook of today's spreadsheets", std::string("PK\x03\x04\x14\0\x06\0", 8) + "[Content_Types].xml",
         "a packed file (a spreadsheet workbook"},
        {"an older workbook", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(600, '\0'), "a spreadsheet workbook (.xls)"},
        {"UTF-32", std::string("\xFF\xFE\0\0[\0\0\0N\0\0\0", 12), "UTF-32 text"},
        {"a PDF", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n", "a PDF document"},
        {"binary data", binary, "binary data (NUL bytes)"},
    };
    for (const Case& c : cases) {
        const gis::ExchangeLines t = gis::exchangeLines(c.bytes);
        EXPECT_NE(t.undecodable.find(c.named), std::string::npos) << c.what << ": " << t.undecodable;
        EXPECT_TRUE(t.lines.empty()) << c.what;
    }
}

TEST_F(ExchangeTextTest, AUtf16FileIsImportedAndAWorkbookIsNamed)
{
    // 1,123 borings saved as "Unicode text", names with letters of many countries.
    std::string utf8;
    const char* names[] = {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "\xC4\xB0zmir", "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1",
                           "\xE4\xB8\xAD\xE6\x96\x87", "\xC5\xA0koda"};
    for (int i = 1; i <= 1123; ++i)
        utf8 += "[Name]\r\n" + std::string(names[i % 5]) + "-" + std::to_string(i) +
                "\r\n[Layers]\r\n0\t5\tSM\t\t\t\t\tPiasek \xE2\x89\xA5 2 mm\r\n";
    write("unicode.txt", utf16(utf8, false, true));
    ASSERT_EQ(importExchangeFiles(*work, "", folder, {folder + "unicode.txt"}), 1123);
    EXPECT_EQ(work->BoringName, "\\U+4E2D\\U+6587-1123");
    EXPECT_EQ(work->LithLayers[1][LithField::Description], "Piasek \\U+2265 2 mm");
    EXPECT_TRUE(std::filesystem::exists(folder + "\xC5\x81\xC3\xB3" "d\xC5\xBA-5.bor"));
    EXPECT_TRUE(std::filesystem::exists(folder + "\xE4\xB8\xAD\xE6\x96\x87-3.bor"));
    ASSERT_FALSE(ui->messages.empty());
    EXPECT_EQ(ui->messages.back().find("\"?\""), std::string::npos) << ui->messages.back();

    // A workbook chosen in place of its text: named for what it is.
    write("borings.xlsx", std::string("PK\x03\x04\x14\0\x06\0", 8) + "[Content_Types].xml");
    ui->messages.clear();
    EXPECT_EQ(importExchangeFiles(*work, "", folder, {folder + "borings.xlsx"}), 0);
    ASSERT_FALSE(ui->messages.empty());
    EXPECT_NE(ui->messages.back().find("borings.xlsx: the file could not be read: it is a packed file (a spreadsheet "
                                       "workbook such as .xlsx, or a zip archive), not text"),
              std::string::npos)
        << ui->messages.back();
    EXPECT_EQ(ui->messages.back().find("no [Name] line"), std::string::npos) << ui->messages.back();
}

TEST_F(ExchangeTextTest, ByteOrderMarkAndUtf8TextAreRead)
{
    ASSERT_EQ(importExchangeFiles(*work, "", folder, {gisFixture("bom_utf8.txt")}), 1);
    EXPECT_EQ(work->BoringName, "B-\xDC");
    EXPECT_EQ(work->ClientLines[1], "M\xFCller & S\xF6hne \x96 Z\xFCrich");
    EXPECT_EQ(work->ClientLines[2], "Depth \\U+2265 2 m");
    EXPECT_EQ(work->LithLayers[1][LithField::Description], "braun, \x84" "feucht\x93");
    // Every character kept: nothing to tell.
    EXPECT_EQ(ui->messages, std::vector<std::string>{" 1 TarnBore .BOR files created"});
    EXPECT_TRUE(std::filesystem::exists(folder + "B-\xC3\x9C.bor")); // the file system name is UTF-8

    // Only what truly cannot be kept (past U+FFFF) becomes "?", and is told.
    std::string emoji = readFileBytes(gisFixture("bom_utf8.txt"));
    emoji.replace(emoji.find("\xE2\x89\xA5"), 3, "\xF0\x9F\x98\x80");
    write("emoji.txt", emoji);
    ui->messages.clear();
    std::filesystem::create_directory(folder + "emoji");
    ASSERT_EQ(importExchangeFiles(*work, "", folder + "emoji", {folder + "emoji.txt"}), 1);
    EXPECT_EQ(work->ClientLines[2], "Depth ? 2 m");
    const std::string log = folder + "emoji/" + LogName;
    const std::string summary = " 1 TarnBore .BOR files created\n"
                                "Imported: 1 boring.  Characters made \"?\": 1.\n"
                                "These details are kept in " + log + ".\n"
                                "Text:\n"
                                "    emoji.txt: 1 character could not be kept and became \"?\", in B-\xDC (line 5).";
    ASSERT_FALSE(ui->messages.empty());
    EXPECT_EQ(ui->messages.back(), summary);
    // The log holds the summary but the line that names it.
    std::vector<std::string> logged = linesOf(summary);
    logged.erase(logged.begin() + 2);
    EXPECT_EQ(readFileLines(log), logged);

    // Windows-1252 text stays as it is; a byte it does not define reaches no .BOR file.
    write("ansi.txt", "[Name]\r\nA-1\r\n[Client]\r\nM\xFCller\x81\r\n");
    ui->messages.clear();
    ASSERT_EQ(importExchangeFiles(*work, "", folder, {folder + "ansi.txt"}), 1);
    EXPECT_EQ(work->ClientLines[1], "M\xFC" "ller?");
    EXPECT_EQ(read("A-1.bor").find('\x81'), std::string::npos);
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
    std::vector<std::string> lines = readFileLines(folder + "A-1.bor");
    lines.resize(30); // a copy cut short
    write("cut.bor", joinFileLines(lines));
    const std::vector<std::string> files{folder + "A-1.bor", folder + "B-2.bor", folder + "bad.bor", folder + "C-3.bor",
                                         folder + "cut.bor", folder + "D-4.bor"};
    ASSERT_TRUE(gis::exportBoringFiles(folder + "x.txt", files, gis::checksFromFlags("")));
    ASSERT_EQ(ui->messages.size(), 1u);
    const std::string& m = ui->messages[0];
    // Each file named once, with the reader's reason alone.
    EXPECT_EQ(m, "Export File Created\n" + folder + "x.txt: 3 borings written; 3 files could not be read and were left "
                 "out.\nEach log's set-up (columns, page, scales, labels, legends, parameter definitions) is not "
                 "carried: an import takes it from its template.\nLeft out:\n    " + folder + "B-2.bor: no such file.\n    " +
                 folder + "bad.bor: not a boring file.\n    " + folder + "cut.bor: the file ends too early, after line 30.");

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
    EXPECT_EQ(ui->messages.back(), "No .BOR file could be read: no export file was created.\n"
                                   "1 file could not be read and was left out:\n    " + folder + "bad.bor: not a boring file.");
}

} // namespace
} // namespace corvalis::test
