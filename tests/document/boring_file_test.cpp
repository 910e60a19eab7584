// The boring file: golden and full round trips, cut and bad files read without overcounting, layout choice, safe saves.
#include "document/BoringFile.h"

#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "document/ReadHelpers.h"
#include "base/MemoLines.h"
#include "base/Runtime.h"
#include "base/ScriptedUi.h"
#include "tests/document/FullDocument.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace corvalis;
namespace fs = std::filesystem;

namespace {

// Splits file bytes at each CR LF; a final CR LF adds no empty line, so "a\r\n\r\nb\r\n" gives
// "a", "" and "b". Saved boring files end every line with CR LF, which the line indexes in these
// tests rely on.
std::vector<std::string> splitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t e = bytes.find("\r\n", pos);
        lines.push_back(bytes.substr(pos, e - pos));
        pos = e + 2;
    }
    return lines;
}

// Rebuilds file bytes from the first count lines, each ended by CR LF: joinLines(lines, k + 1)
// cuts a file just after the line at index k, and a count past the end takes every line.
std::string joinLines(const std::vector<std::string>& lines, size_t count)
{
    std::string out;
    for (size_t i = 0; i < count && i < lines.size(); ++i)
        out += lines[i] + "\r\n";
    return out;
}

// Each test works on doc.bor in a folder of its own and on reset global tables; TearDown clears
// both again so no test inherits another's document.
class BoringFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test processes running at once from sharing files, and
        // removing the folder first drops anything a crashed run left.
        dir_ = fs::temp_directory_path() / ("corvalis-bor-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        resetBoringTables();
        resetDocumentState();
        docstate().DataFilePath = path("doc.bor");
    }
    void TearDown() override
    {
        fs::remove_all(dir_);
        resetBoringTables();
        resetDocumentState();
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // Saves the current tables over doc.bor and returns the bytes written; a failed save fails the
    // test but still returns what the file holds.
    std::string saved()
    {
        EXPECT_TRUE(SaveBoringFile());
        return test::readFileBytes(docstate().DataFilePath);
    }
    // Writes bytes as the document file and reads it into freshly cleared tables.
    bool openBytes(const std::string& bytes)
    {
        test::writeFileBytes(docstate().DataFilePath, bytes);
        // Clearing first means every value afterwards came from the bytes, not from the document
        // before.
        ClearBoringArrays();
        return OpenBoringFile2();
    }
    // Opens bytes over the open document, which must stay as it was when they fail,
    // and reads them once more into tables of their own: what the reader got of them.
    std::unique_ptr<BoringTables> failingRead(const std::string& bytes)
    {
        // The copy compared against once the open has failed, together with the unchanged document
        // path.
        const auto before = std::make_unique<BoringTables>(bor());
        test::writeFileBytes(docstate().DataFilePath, bytes);
        EXPECT_FALSE(OpenBoringFile2());
        EXPECT_TRUE(bor() == *before) << "the open document changed";
        EXPECT_EQ(docstate().DataFilePath, path("doc.bor"));
        // The second read goes into scratch tables with a quiet UI of its own, so its messages
        // stay out of ui_ and the test counts only those of the open.
        auto read = scratchBoringTables();
        LineReader in(docstate().DataFilePath, FileKind::BoringFile);
        ui::ScriptedUi quiet;
        EXPECT_FALSE(readBoring(in, *read, quiet));
        return read;
    }

    fs::path dir_;
    ui::ScopedScriptedUi ui_;
};

TEST_F(BoringFileTest, ResetDocumentMatchesTheGoldenFile)
{
    const std::string golden = test::readFileBytes(CORVALIS_FIXTURES "/reset_document.bor");
    // 1252 lines is what a document with no rows saves; tests below add 8 lines per lithology row
    // and 4 per report part to this count.
    ASSERT_EQ(splitLines(golden).size(), 1252u);
    ClearBoringArrays();
    EXPECT_EQ(saved(), golden);
    // Read back and written again it stays the same; the empty layout becomes the default.
    ASSERT_TRUE(openBytes(golden));
    // The page size code is the layout's text before its first comma, here "P".
    EXPECT_EQ(bor().PageLayout, "P,8.5,11,1,2,0,3,4,0,0,0,0,0,0,0,");
    EXPECT_EQ(bor().PageSizeCode, "P");
    EXPECT_TRUE(ui_->messages.empty());
}

TEST_F(BoringFileTest, FullDocumentRoundTripsByteForByte)
{
    test::fillFullDocument();
    const std::string first = saved();
    const std::vector<std::string> lines = splitLines(first);
    // The description keeps its line breaks as pilcrow pairs on one line.
    EXPECT_NE(first.find("Layer 101 sand, brown \xB6 wet\xB6\xB6second line 5\xB0\xB6\xB6\xB6\xB6" "after a blank line\r\n"),
              std::string::npos);

    ClearBoringArrays();
    // Set to something other than the saved -1, so reading -1 back proves the file's last line was
    // read.
    bor().GrainGraphStyle = 0;
    ASSERT_TRUE(OpenBoringFile2());
    EXPECT_TRUE(ui_->messages.empty());
    const BoringTables& b = bor();
    EXPECT_EQ(b.BoringName, "B-1 caf\xE9 12\xB0");
    EXPECT_EQ(b.MapFile, "C:\\maps\\site \xB6 map.bmp");
    EXPECT_EQ(b.SampleCount, 80);
    EXPECT_EQ(b.LithLayerCount, 101);
    EXPECT_EQ(b.LithLayers[101][8], "Layer 101 sand, brown \xB6 wet\r\nsecond line 5\xB0\r\n\r\nafter a blank line");
    // Four description lines: the first text, the second line, the blank one and the last.
    EXPECT_EQ(b.DescLineCounts[101], 4);
    EXPECT_EQ(b.WellConItems[1][1], "  leading blanks kept");
    EXPECT_EQ(b.RemarkLineCount, 600);
    EXPECT_EQ(b.HeaderVarText[100][7], "hvt-100.7");
    EXPECT_EQ(b.HeaderPrompts[4][5][10], "hp4.5.10");
    EXPECT_EQ(b.GrainGraphStyle, -1);
    EXPECT_EQ(b.PageSizeCode, "L");
    // Saving what was read must give the first file's bytes again.
    EXPECT_EQ(saved(), first);
}

TEST_F(BoringFileTest, FileCutAfterSection33ReadsCleanly)
{
    test::fillFullDocument();
    const std::vector<std::string> lines = splitLines(saved());
    // The last line of section 33 is the last field of the last grain-size row.
    size_t end33 = 0;
    while (end33 < lines.size() && lines[end33] != "gs-100.12")
        ++end33;
    ASSERT_LT(end33, lines.size());

    // Values set before the open show which sections the cut file reaches: the cuttings headings
    // come before the cut and are replaced, the grain graph style lies past it and keeps 5, and
    // the custom header counts stay 0.
    resetBoringTables();
    bor().GrainGraphStyle = 5;
    bor().CuttingsHeadings[1] = "old";
    ASSERT_TRUE(openBytes(joinLines(lines, end33 + 1)));
    EXPECT_TRUE(ui_->messages.empty());
    EXPECT_EQ(bor().GrainSizeCount, 100);
    EXPECT_EQ(bor().CuttingsHeadings[1], "ch-1.0");
    EXPECT_EQ(bor().HeaderLineCount, 0);
    EXPECT_EQ(bor().HeaderTabTitles[0], "");
    EXPECT_EQ(bor().GrainGraphStyle, 5);

    // Cut inside the custom header rows: only whole rows count, and the cut is said.
    size_t inHeaderLines = 0;
    // hl-3.2 is the second line of the third header row, so the file ends inside row 3: two rows
    // count, while the field already read from row 3 stays in the table.
    while (lines[inHeaderLines] != "hl-3.2")
        ++inHeaderLines;
    ASSERT_TRUE(openBytes(joinLines(lines, inHeaderLines + 1)));
    EXPECT_EQ(ui_->messages.size(), 1u);
    EXPECT_EQ(bor().HeaderLineCount, 2);
    EXPECT_EQ(bor().HeaderLines[3][1], "hl-3.1");
    EXPECT_EQ(bor().HeaderHeights[2], "hh-2.0");

    // A count above the capacity is no error when the file ends before the extra row.
    std::vector<std::string> overCount = lines;
    size_t lastHeaderLine = 0;
    while (overCount[lastHeaderLine] != "hl-50.5")
        ++lastHeaderLine;
    ASSERT_EQ(overCount[lastHeaderLine - 250], " 50 ");
    overCount[lastHeaderLine - 250] = " 51 ";
    ui_->messages.clear();
    // The count says 51 but the file ends right after row 50, so only the cut-short message comes,
    // not a capacity one.
    ASSERT_TRUE(openBytes(joinLines(overCount, lastHeaderLine + 1)));
    // The file ends inside the custom header's sections: it may be cut short, and is said.
    EXPECT_EQ(ui_->messages, std::vector<std::string>{
                                 "This boring file may be cut short.\n" + path("doc.bor") + ": it ends after line " +
                                 std::to_string(lastHeaderLine + 1) + ", inside the sections of its custom header, "
                                 "which a whole file holds to their end; what it lacks there is left empty."});
    EXPECT_EQ(bor().HeaderLineCount, 50);
    // With the file going on, a 51st row is passed over and said.
    overCount.insert(overCount.begin() + static_cast<long>(lastHeaderLine) + 1,
                     {"more", "more", "more", "more", "more"});
    ASSERT_TRUE(openBytes(joinLines(overCount, overCount.size())));
    EXPECT_EQ(bor().HeaderLineCount, 50);
    EXPECT_EQ(bor().HeaderConstText[50][7], "hct-50.7");
    EXPECT_EQ(ui_->messages.back(),
              capacityMessage(path("doc.bor"), "it lists 51 custom header lines, and a boring holds at most 50: "
                                               "custom header lines 51 was not read.  Saving the boring writes only "
                                               "what was read"));
}

TEST_F(BoringFileTest, FileCutInsideSection20ReportsError62)
{
    test::fillFullDocument();
    const std::vector<std::string> lines = splitLines(saved());
    size_t cut = 0;
    while (lines[cut] != "cgh-5.0")
        ++cut;
    // Ending the file at the fifth cuttings graph heading leaves the rest of that section unread,
    // which the open refuses as a whole.
    const auto read = failingRead(joinLines(lines, cut + 1));
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_EQ(ui_->messages[0], "The boring file could not be read whole.\n" + path("doc.bor")
                                    + ": the file ends too early, after line " + std::to_string(cut + 1) + ".");
    // The reader got what was there, no count above its rows; the open document none of it.
    EXPECT_EQ(read->CuttingsGraphHeadings[5], "cgh-5.0");
    // The cuttings rows come before these headings, so the scratch read holds all 100 of them.
    EXPECT_EQ(read->CuttingsCount, 100);
}

TEST_F(BoringFileTest, BadCountsStopTheReadWithoutOvercounting)
{
    test::fillFullDocument();
    std::vector<std::string> lines = splitLines(saved());
    size_t countLine = 0;  // SampleCount follows the page layout
    while (lines[countLine] != bor().PageLayout)
        ++countLine;
    ++countLine;
    ASSERT_EQ(lines[countLine], "80");

    // Messages number lines from 1, so the count at index countLine is line countLine + 1.
    const std::string line = path("doc.bor") + ": Line " + std::to_string(countLine + 1) + " of the file";
    const std::string error = "\n" + path("doc.bor") + ": ";
    struct Case { const char* count; std::string message; int samplesLeft; };
    // 40000 stops the read as an error of the whole file, while a negative or non-numeric count
    // gets a message naming the line and what it holds; in every case the count is not taken and
    // SampleCount stays 0.
    const Case cases[] = {
        {"40000", "The boring file could not be read whole." + error + "line " + std::to_string(countLine + 1)
                      + " holds a number too large for it.", 0},
        {"-3", line + " holds the number of rows -3, which cannot be below 0.  The file was not read past it.", 0},
        {"many", line + " should hold a number of rows but holds \"many\".  The file was not read past it.", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        ui_->messages.clear();
        std::vector<std::string> changed = lines;
        changed[countLine] = c.count;
        // Only the count line differs from the good file, so that line alone is what fails.
        const auto read = failingRead(joinLines(changed, changed.size()));
        ASSERT_EQ(ui_->messages.size(), 1u);
        EXPECT_EQ(ui_->messages[0], c.message);
        EXPECT_EQ(read->SampleCount, c.samplesLeft);
    }
}

// The export's read keeps what an export writes or tells of and passes over the rest,
// and it takes and refuses the files the whole read takes and refuses, wherever the
// damage lies: cut short, a count or number out of place, a line too long.
TEST_F(BoringFileTest, TheExportsReadTakesWhatTheWholeReadTakes)
{
    test::fillFullDocument();
    const std::vector<std::string> lines = splitLines(saved());
    auto lineOf = [&](const std::string& text) {
        const auto at = std::find(lines.begin(), lines.end(), text);
        EXPECT_NE(at, lines.end()) << text;
        return static_cast<size_t>(at - lines.begin());
    };
    // Writes the lines to x.bor, away from the open document, and reads them with readBoring
    // limited to the given parts; the quiet UI keeps its messages out of ui_.
    auto readAs = [&](const std::vector<std::string>& file, BoringParts parts, BoringTables& tables) {
        test::writeFileBytes(path("x.bor"), joinLines(file, file.size()));
        LineReader in(path("x.bor"), FileKind::BoringFile);
        ui::ScriptedUi quiet;
        return readBoring(in, tables, quiet, nullptr, DescriptionWrap::Skip, parts);
    };

    // The whole file: the same tables but for what the export passes over.
    auto whole = scratchBoringTables();
    auto exported = scratchBoringTables();
    ASSERT_TRUE(readAs(lines, BoringParts::All, *whole));
    ASSERT_TRUE(readAs(lines, BoringParts::Exported, *exported));
    // Tables the export keeps must match the whole read outright; of the parameter definitions
    // only the names of the last rows are checked here, and the rest of those rows is copied
    // below.
    EXPECT_EQ(exported->GrainSizeTable, whole->GrainSizeTable);
    EXPECT_EQ(exported->HeaderData, whole->HeaderData);
    EXPECT_EQ(exported->SampleParSetup[16][ParDefField::Name], "spd-16.1");
    EXPECT_EQ(exported->GenParSetup[20][ParDefField::Name], "gpd-20.1");
    BoringTables& e = *exported;
    const BoringTables& w = *whole;
    // Everything from here to the comparison is what the export passes over; copying it from the
    // whole read leaves any other difference to show up as a lost value.
    e.MapFile = w.MapFile;
    e.ReportParts = w.ReportParts;
    e.ReportPartCount = w.ReportPartCount;
    // Copied row by row from 1 up to the table's count, not as a whole table.
    for (int i = 1; i <= BoringTables::SampleParCount; ++i)
        e.SampleParSetup[i] = w.SampleParSetup[i];
    for (int i = 1; i <= BoringTables::GenParNumber; ++i)
        e.GenParSetup[i] = w.GenParSetup[i];
    e.CuttingsHeadings = w.CuttingsHeadings;
    e.CuttingsGraphHeadings = w.CuttingsGraphHeadings;
    e.ClientStyle = w.ClientStyle;
    e.GenLabels = w.GenLabels;
    e.WellLabels = w.WellLabels;
    e.SampleBoxLegend = w.SampleBoxLegend;
    e.WaterLevelLegend = w.WaterLevelLegend;
    e.TextLegends = w.TextLegends;
    e.ReservedGrid = w.ReservedGrid;
    e.GrainSizeHeadings = w.GrainSizeHeadings;
    e.HeaderTabTitles = w.HeaderTabTitles;
    e.HeaderPrompts = w.HeaderPrompts;
    e.HeaderHeights = w.HeaderHeights;
    e.HeaderLines = w.HeaderLines;
    e.HeaderLineCount = w.HeaderLineCount;
    e.HeaderConstText = w.HeaderConstText;
    e.HeaderConstTextCount = w.HeaderConstTextCount;
    e.HeaderVarText = w.HeaderVarText;
    e.HeaderVarTextCount = w.HeaderVarTextCount;
    e.HeaderBitmaps = w.HeaderBitmaps;
    e.HeaderBitmapCount = w.HeaderBitmapCount;
    e.GrainGraphStyle = w.GrainGraphStyle;
    EXPECT_TRUE(e == w) << "the export's read lost a value it writes or tells of";

    // Damaged files: each line replaced, or the file cut after it.
    const std::string tooLong(LongestTextLine + 1, 'x');
    struct Case {
        const char* what;
        size_t line;
        std::string becomes; // "" cuts the file after the line
        bool taken;
    };
    // The client style stands on the line right after the last client line.
    const size_t clientStyle = lineOf("cl-5.0") + 1;
    // Each case names its line by the label it holds, so the cases follow the sections wherever
    // they lie, and count lines are found from the rows after them. Cuts inside the custom header
    // are taken, as the whole read takes them with a warning; a five-digit sample depth is taken,
    // while six digits, an exponent or hexadecimal are refused.
    const Case cases[] = {
        {"a report parts count of text", lineOf("rp-1.3") - 3, "many", false},
        {"a parameter definition too long", lineOf("spd-3.4"), tooLong, false},
        {"the client style too large", clientStyle, "40000", false},
        {"cut in the labels", lineOf("gl-5.0"), "", false},
        {"a label too long", lineOf("wll-2.0"), tooLong, false},
        {"a grain-size depth beyond any boring", lineOf("gs-7.2"), "200000", false},
        {"a sample depth of five whole digits", lineOf("samp-3.1"), "-99 999.99", true},
        {"a sample depth of six whole digits", lineOf("samp-3.1"), "123456.5", false},
        {"a sample depth in powers of ten", lineOf("samp-3.2"), "1E+06", false},
        {"a layer depth in hexadecimal", lineOf("lith-5.1"), "&H1FFFF", false},
        {"a layer depth beyond any boring", lineOf("lith-5.1"), "100001", false},
        {"cut in the custom header's prompts", lineOf("hp2.3.4"), "", true},
        {"a prompt too long", lineOf("hp2.3.4"), tooLong, false},
        {"cut in the custom header's rows", lineOf("hl-3.2"), "", true},
        {"a custom header count of text", lineOf("hct-1.1") - 1, "many", false},
        {"a negative custom header count", lineOf("hb-1.1") - 1, "-3", false},
        {"the grain graph style too large", lines.size() - 1, "40000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> damaged = lines;
        // An empty replacement keeps the lines up to and including c.line and drops the rest.
        if (c.becomes.empty())
            damaged.resize(c.line + 1);
        else
            damaged[c.line] = c.becomes;
        auto a = scratchBoringTables();
        auto b = scratchBoringTables();
        // Both reads must agree, taking or refusing the same damaged file.
        EXPECT_EQ(readAs(damaged, BoringParts::All, *a), c.taken);
        EXPECT_EQ(readAs(damaged, BoringParts::Exported, *b), c.taken);
    }
}

// A file that lists more rows than a table holds (another program's, or a hand-edited
// one) opens with the rows that fit; the message names the table, how many rows it
// lists and which were not read. Every table with a limit, each over it by 20 rows,
// and the tables after it read as written.
TEST_F(BoringFileTest, RowsBeyondATablesRoomAreLeftOutAndSaid)
{
    test::fillFullDocument();
    const std::vector<std::string> lines = splitLines(saved());
    struct Table {
        std::string firstLine;  // the first line of its first row
        int linesPerRow;
        int capacity;
        std::string what;
        std::function<int()> count;
        std::string follows; // what the message says follows from the rows left out
    };
    const Table tables[] = {
        {"DES", 4, 30, "report parts", [] { return int(bor().ReportPartCount); }},
        {"samp-1.1", 21, 80, "samples", [] { return int(bor().SampleCount); },
         ", so the samples now end at samp-80.2, the bottom of the last sample read"},
        {"lith-1.1", 8, 101, "lithology rows", [] { return int(bor().LithLayerCount); },
         ", so the boring now ends at lith-101.1, the top of the last row read"},
        {"gp-1.1", 21, 200, "rows of general parameter data", [] { return int(bor().GenParCount); }},
        {"  leading blanks kept", 2, 30, "well construction items", [] { return int(bor().WellConItemCount); }},
        {"wcn-1.0", 1, 60, "lines of well construction notes", [] { return int(bor().WellConNoteCount); }},
        {"wol-1.1", 6, 30, "outer well layers", [] { return int(bor().WellOuterLayerCount); }},
        {"wil-1.1", 6, 30, "inner well layers", [] { return int(bor().WellInnerLayerCount); }},
        {"rem-1.0", 1, 600, "lines of remarks", [] { return int(bor().RemarkLineCount); }},
        {"cut-1.1", 4, 100, "rows of cuttings", [] { return int(bor().CuttingsCount); }},
        {"rp-1.1", 2, 30, "reserved pairs", [] { return int(bor().ReservedPairCount); }},
        {"form-1.1", 2, 80, "formations", [] { return int(bor().FormationCount); }},
        {"gs-1.1", 12, 100, "grain size layers", [] { return int(bor().GrainSizeCount); }},
        {"hl-1.1", 5, 50, "custom header lines", [] { return int(bor().HeaderLineCount); }},
        {"hct-1.1", 7, 50, "custom header texts", [] { return int(bor().HeaderConstTextCount); }},
        {"hvt-1.1", 7, 100, "custom header page numbers", [] { return int(bor().HeaderVarTextCount); }},
        {"hb-1.1", 5, 10, "custom header bitmaps", [] { return int(bor().HeaderBitmapCount); }},
    };
    for (const Table& t : tables) {
        SCOPED_TRACE(t.what);
        const auto first = std::find(lines.begin(), lines.end(), t.firstLine);
        ASSERT_NE(first, lines.end());
        // Each table's count stands on the line just before its first row.
        const auto countLine = first - 1;
        // end points just past the last row a table holds, e.g. 5 lines times 10 rows after hb-1.1
        // for the bitmaps.
        const auto end = first + static_cast<long>(t.linesPerRow) * t.capacity;
        std::vector<std::string> more(lines.begin(), end);
        // Twenty copies of the last row follow it, then the rest of the file unchanged; the count
        // becomes capacity plus 20, e.g. 30 bitmaps.
        for (int extra = 0; extra < 20; ++extra)
            more.insert(more.end(), end - t.linesPerRow, end);
        more.insert(more.end(), end, lines.end());
        // The new file equals the saved one up to end, so the count line's index carries over.
        more[static_cast<size_t>(countLine - lines.begin())] = std::to_string(t.capacity + 20);
        ui_->messages.clear();
        ASSERT_TRUE(openBytes(joinLines(more, more.size())));
        EXPECT_EQ(t.count(), t.capacity);
        ASSERT_EQ(ui_->messages.size(), 1u);
        EXPECT_EQ(ui_->messages[0],
                  capacityMessage(path("doc.bor"), "it lists " + std::to_string(t.capacity + 20) + " " + t.what +
                                                       ", and a boring holds at most " + std::to_string(t.capacity) +
                                                       ": " + t.what + " " + std::to_string(t.capacity + 1) + " to " +
                                                       std::to_string(t.capacity + 20) + " were not read" +
                                                       t.follows + ".  Saving the boring writes only what was read"));
        // A plain Save over the file asks first, naming what would be lost; the answer
        // that keeps the file keeps it.
        const std::string held = test::readFileBytes(path("doc.bor"));
        ui_->messages.clear();
        // The file on disk lost rows on reading, so the save asks first; here it returns false and
        // leaves the bytes held just before in place.
        EXPECT_FALSE(SaveBoringFile());
        ASSERT_EQ(ui_->messages.size(), 1u);
        EXPECT_NE(ui_->messages[0].find(t.what + " " + std::to_string(t.capacity + 1) + " to " +
                                        std::to_string(t.capacity + 20) + " were not read"),
                  std::string::npos)
            << ui_->messages[0];
        EXPECT_EQ(ui_->choiceButtons.back(), (std::vector<std::string>{"Save Over It", "Keep the File"}));
        EXPECT_EQ(test::readFileBytes(path("doc.bor")), held);
        // What follows was read in its place.
        EXPECT_EQ(bor().HeaderBitmaps[10][5], "hb-10.5");
        EXPECT_EQ(bor().GrainGraphStyle, -1);
    }
}

TEST_F(BoringFileTest, FirstLineChoosesTheLayout)
{
    ClearBoringArrays();
    std::vector<std::string> lines = splitLines(saved());
    // The second line is the boring name; tables are cleared before each open, so the name is
    // "name" after a taken file and empty after a refused one.
    lines[1] = "name";
    struct Case { const char* first; bool ok; const char* message; };
    // A lower-case v2002 at the start is enough whatever follows, as is the 5.1 form; a capital V,
    // an empty line or the bare year are refused, and TarnSect marks a cross section.
    const Case cases[] = {
        {"v2002 anything at all", true, nullptr},
        {"v2002", true, nullptr},
        {"5.1 TarnBore", true, nullptr},
        {"V2002 TarnBore", false, "This boring file has an invalid format.\n%: not a boring file."},
        {"", false, "This boring file has an invalid format.\n%: not a boring file."},
        {"2002", false, "This boring file has an invalid format.\n%: not a boring file."},
        {"v2002 TarnSect", false, "This boring file has an invalid format.\n%: it is a cross section, not a boring file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        ui_->messages.clear();
        lines[0] = c.first;
        EXPECT_EQ(openBytes(joinLines(lines, lines.size())), c.ok);
        EXPECT_EQ(bor().BoringName, c.ok ? "name" : "");
        if (c.message) {
            std::string expected = c.message;
            // The % in each expected text stands for the document's path.
            expected.replace(expected.find('%'), 1, path("doc.bor"));
            EXPECT_EQ(ui_->messages, std::vector<std::string>{expected});
        } else {
            EXPECT_TRUE(ui_->messages.empty());
        }
    }
}

TEST_F(BoringFileTest, PageLayoutGivesThePageCode)
{
    ClearBoringArrays();
    std::vector<std::string> lines = splitLines(saved());
    // Index 75, the file's 76th line, is the page layout, empty in a cleared document.
    ASSERT_EQ(lines[75], "");
    lines[75] = "T,17,11,1,2,0,3,4,0,0,0,0,0,0,0,";
    ASSERT_TRUE(openBytes(joinLines(lines, lines.size())));
    EXPECT_EQ(bor().PageSizeCode, "T");

    lines[75] = "no comma";
    // A layout without a comma gives no page code and fails the open.
    EXPECT_FALSE(openBytes(joinLines(lines, lines.size())));
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_EQ(ui_->messages[0], "The boring file could not be read whole.\n" + path("doc.bor")
                                    + ": line 76 holds a value that cannot be used there.");
}

TEST_F(BoringFileTest, MissingOrEmptyFileIsReported)
{
    docstate().DataFilePath = path("none.bor");
    EXPECT_FALSE(OpenBoringFile2());
    docstate().DataFilePath = path("empty.bor");
    test::writeFileBytes(docstate().DataFilePath, "");
    EXPECT_FALSE(OpenBoringFile2());
    // A missing file and an empty one get different messages, each naming its own path, in the
    // order of the opens.
    EXPECT_EQ(ui_->messages, (std::vector<std::string>{
                                 "The boring file could not be opened.\n" + path("none.bor") + ": no such file.",
                                 "This boring file has an invalid format.\n" + path("empty.bor") + ": empty file."}));
}

TEST_F(BoringFileTest, VersionFiveFilesGoToTheConversion)
{
    ClearBoringArrays();
    std::vector<std::string> lines = splitLines(saved());
    lines[0] = "5.0";
    test::writeFileBytes(docstate().DataFilePath, joinLines(lines, lines.size()));
    ClearBoringArrays();
    // Its result is not checked; only the message and the emptied document path are.
    OpenBoringFile2();
    ASSERT_FALSE(ui_->messages.empty());
    EXPECT_EQ(ui_->messages.back(),
              "This boring file has version 5.0/2001 format.  When saved, it will be converted to 2002 format.  "
              "If you wish to preserve the old file, save under a new filename.");
    EXPECT_EQ(docstate().DataFilePath, "");
}

TEST_F(BoringFileTest, DescriptionsStayOnOneLine)
{
    struct Case { const char* memory; const char* line; const char* readBack; };
    // CR LF, a lone LF and a lone CR each become one pilcrow pair, while LF followed by CR counts
    // as two breaks; blanks at the ends go, a blank before an inner break stays, and a pilcrow
    // already in the text passes through. Reading turns each pair back into CR LF.
    const Case cases[] = {
        {"a\r\nb", "a\xB6\xB6" "b", "a\r\nb"},
        {"a\nb", "a\xB6\xB6" "b", "a\r\nb"},
        {"a\rb\r\n", "a\xB6\xB6" "b\xB6\xB6", "a\r\nb\r\n"},
        {"  a b  ", "a b", "a b"},
        {"one \xB6 mark", "one \xB6 mark", "one \xB6 mark"},
        {"a\n\rb\r", "a\xB6\xB6\xB6\xB6" "b\xB6\xB6", "a\r\n\r\nb\r\n"},
        {" \r\na \r\n ", "\xB6\xB6" "a \xB6\xB6", "\r\na \r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.memory);
        ClearBoringArrays();
        bor().LithLayerCount = 1;
        // Field 8 of a lithology row holds the description.
        bor().LithLayers[1][8] = c.memory;
        const std::vector<std::string> lines = splitLines(saved());
        // One lithology row adds 8 lines; index 77 is its count, after the page layout and the
        // sample count, and index 85 is the row's eighth line, the description.
        ASSERT_EQ(lines.size(), 1252u + 8u);
        EXPECT_EQ(lines[77], "1");
        EXPECT_EQ(lines[85], c.line);
        ClearBoringArrays();
        ASSERT_TRUE(OpenBoringFile2());
        EXPECT_EQ(bor().LithLayers[1][8], c.readBack);
    }
}

TEST_F(BoringFileTest, NoOtherValueSpansTwoLines)
{
    ClearBoringArrays();
    // Line breaks in other values become blanks, one per CR and one per LF, so the file keeps 1252
    // lines and "B-1\r\nB-2" reads back as "B-1  B-2".
    bor().BoringName = "B-1\r\nB-2";
    bor().GenNotes[1] = "x\ny";
    bor().MapFile = "\r\n map.bmp\n ";
    const std::vector<std::string> lines = splitLines(saved());
    EXPECT_EQ(lines.size(), 1252u);
    ClearBoringArrays();
    ASSERT_TRUE(OpenBoringFile2());
    EXPECT_EQ(bor().BoringName, "B-1  B-2");
    EXPECT_EQ(bor().GenNotes[1], "x y");
    EXPECT_EQ(bor().MapFile, "map.bmp"); // trimmed, the breaks at its ends go with the blanks

    // An empty path and a folder path both fail the save; opening the folder fails too, and the
    // folder is left in place.
    docstate().DataFilePath = "";
    EXPECT_FALSE(SaveBoringFile());
    docstate().DataFilePath = dir_.string();  // a folder is no document
    EXPECT_FALSE(SaveBoringFile());
    EXPECT_EQ(ui_->messages.back(), "The file was not saved.\n" + dir_.string() + ": it is a folder.");
    EXPECT_FALSE(OpenBoringFile2());
    EXPECT_EQ(ui_->messages.back(), "The boring file could not be opened.\n" + dir_.string() + ": it is a folder.");
    EXPECT_TRUE(fs::is_directory(dir_));
}

TEST_F(BoringFileTest, TrailingBlankReportPartsAreDropped)
{
    struct Case { int count; std::vector<const char*> keywords; int written; };
    // Blank keywords at the end are dropped, " " counting as blank, while blanks between kept
    // parts stay: of ten parts the last non-blank is the fifth, so 5 are written. With a count of
    // -1 the four set parts are written.
    const Case cases[] = {
        {10, {"DEPTH SCALE", "DES", "", "SAMP", "USCS", "", " ", "", "", ""}, 5},
        {3, {"", "", ""}, 0},
        {-1, {"DEPTH SCALE", "DES", "SAMP", "REMARKS"}, 4},  // a page that could not be prepared
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        ClearBoringArrays();
        for (size_t i = 0; i < c.keywords.size(); ++i) {
            bor().ReportParts[i + 1][1] = c.keywords[i];
            bor().ReportParts[i + 1][2] = "1";
        }
        bor().ReportPartCount = static_cast<int16_t>(c.count);
        const std::vector<std::string> lines = splitLines(saved());
        // Saving also lowers ReportPartCount in the document to the number written.
        EXPECT_EQ(bor().ReportPartCount, c.written);
        // Index 74 is the report parts count line, and each written part adds 4 lines after it.
        EXPECT_EQ(lines[74], std::to_string(c.written));
        EXPECT_EQ(lines.size(), 1252u + 4u * static_cast<size_t>(c.written));
        ClearBoringArrays();
        ASSERT_TRUE(OpenBoringFile2());
        EXPECT_EQ(bor().ReportPartCount, c.written);
        for (int i = 1; i <= c.written; ++i)
            EXPECT_EQ(bor().ReportParts[static_cast<size_t>(i)][1], Trim(c.keywords[static_cast<size_t>(i - 1)]));
    }
}

TEST_F(BoringFileTest, FailedSaveLeavesTheOldFileWhole)
{
    test::fillFullDocument();
    const std::string good = saved();
    // A count above its table's capacity fails the save half-way.
    bor().SampleCount = 81;
    EXPECT_FALSE(SaveBoringFile());
    EXPECT_EQ(ui_->messages.back(), "The file was not saved.\n" + path("doc.bor")
                                        + ": the document holds more rows than its file can keep.");
    EXPECT_EQ(test::readFileBytes(docstate().DataFilePath), good);
    // Counting the folder's entries shows that no partial or temporary file was left beside
    // doc.bor.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_))
        ++entries;
    EXPECT_EQ(entries, 1);

    docstate().DataFilePath = path("no-such-folder/doc.bor");
    bor().SampleCount = 1;
    EXPECT_FALSE(SaveBoringFile());
    EXPECT_EQ(ui_->messages.back(), "The file was not saved.\n" + path("no-such-folder/doc.bor")
                                        + ": its folder does not exist.");
}

// A run of files written with one BoringTexts (an import's) gives each file the bytes
// a save of its own gives, whatever of the set-up changes from file to file: parts
// copied from the last text only while their tables are the same.
TEST_F(BoringFileTest, FilesOfARunAreTheBytesOfTheirOwnSaves)
{
    test::fillFullDocument();
    // Kept off the stack: a document is large.
    auto variant = [&](int k) {
        auto b = std::make_unique<BoringTables>(bor());
        b->BoringName = "B-" + std::to_string(k);
        if (k % 2)
            b->SampleParSetup[3][ParDefField::Name] = "changed " + std::to_string(k);
        if (k % 3 == 0)
            b->HeaderData[1][2][3].clear();
        if (k == 4)
            b->ReportParts[30] = {};
        if (k == 5)
            b->HeaderVarTextCount = 7;
        return b;
    };
    BoringTexts texts;
    ui::ScriptedUi quiet;
    for (int k = 0; k < 7; ++k) {
        // Two equal copies, since writing may change the tables it is given, as ReportPartCount
        // shows.
        const auto run = variant(k);
        const auto own = variant(k);
        LineWriter ofRun(test::namedFile(path("run.bor")));
        // The same texts object goes into every k, carrying parts from one file to the next; the
        // file written alone without it is the reference.
        ASSERT_TRUE(writeBoring(ofRun, *run, quiet, &texts));
        LineWriter alone(test::namedFile(path("own.bor")));
        ASSERT_TRUE(writeBoring(alone, *own, quiet));
        EXPECT_EQ(test::readFileBytes(path("run.bor")), test::readFileBytes(path("own.bor"))) << "file " << k;
        EXPECT_EQ(run->ReportPartCount, own->ReportPartCount);
    }
    // No file of the run raised a message.
    EXPECT_TRUE(quiet.messages.empty());
}

} // namespace
