// The GIS document: the .gis file (names, counts, round trip, early ends and limits),
// the scan of a boring file, and a boring column matched against the layer list.
#include "tests/gis/gis_fixture.h"

#include <QString>
#include "gis/document/DepthUnits.h"

#include <filesystem>
#include <memory>

namespace corvalis::test {
namespace {

using gis::gisdoc;

// Adds nothing to GisTest; it groups these tests under the fixture's scratch folder, its write and
// read helpers and its recorded ui messages.
class GisDocumentTest : public GisTest {};

TEST_F(GisDocumentTest, FileNamesGetGisOnlyWhenTheyHoldNoPoint)
{
    // Zero layers, then zero borings: each count stands on a line of its own, padded with spaces
    // and ended by CR LF.
    const std::string one = " 0 \r\n 0 \r\n";
    write("site.gis", one);
    // Each layer takes two lines, its name and then its colour (empty here), so this is one layer
    // "SM" and no borings.
    write("site.txt", " 1 \r\nSM\r\n\r\n 0 \r\n");
    std::filesystem::create_directories(folder + "data.v2");
    write("data.v2/site", " 2 \r\nA\r\n\r\nB\r\n\r\n 0 \r\n");

    // "site" holds no point, so ".gis" is added and site.gis is opened, not site.txt.
    EXPECT_TRUE(gis::OpenGISFile(folder + "site"));
    EXPECT_EQ(gisdoc().GISLayerCount, 0);
    EXPECT_TRUE(gis::OpenGISFile(folder + "site.txt"));
    EXPECT_EQ(gisdoc().GISLayerCount, 1);
    EXPECT_EQ(gisdoc().GISLayerNames[1], "SM");
    // The point here is in the folder name, not the file name, yet the path is opened as given;
    // with ".gis" added it would name data.v2/site.gis, which does not exist.
    EXPECT_TRUE(gis::OpenGISFile(folder + "data.v2/site"));
    EXPECT_EQ(gisdoc().GISLayerCount, 2);
    EXPECT_TRUE(ui->messages.empty());

    // A missing file is reported under the extended name and changes nothing.
    const bool found = gis::OpenGISFile(folder + "none");
    EXPECT_FALSE(found);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "GIS File Not Found: " + folder + "none.gis");
    // The document still holds the last file read: two layers, the second "B".
    EXPECT_EQ(gisdoc().GISLayerCount, 2);
    EXPECT_EQ(gisdoc().GISLayerNames[2], "B");
}

TEST_F(GisDocumentTest, SavedTableReadsBackTextForText)
{
    MemoryGrids g;
    // Keys are {column, row}: column 1 holds layer names and column 2 their colours, one row per
    // layer, so the empty cell at {2,1} is written as an empty colour line.
    g.layers = {{{1, 1}, "SM"}, {{1, 2}, " CL clay "}, {{2, 2}, "255 0 0"}};
    // One boring column: rows 1 to 5 go to GISBorTable[1][1..5] and rows 6 and 7 to
    // GISBorLayers[1][1..2], one for each of the two layers.
    g.info = {{{1, 1}, "B-1"}, {{1, 2}, "10.5"}, {{1, 3}, "20"}, {{1, 4}, "100"}, {{1, 5}, "B-1.BOR"},
              {{1, 6}, "0-5"}, {{1, 7}, " X "}};
    ASSERT_TRUE(gis::SaveGISFile(g, folder + "t.gis"));
    EXPECT_EQ(read("t.gis"), " 2 \r\nSM\r\n\r\n CL clay \r\n255 0 0\r\n 1 \r\nB-1\r\n10.5\r\n20\r\n100\r\nB-1.BOR\r\n"
                             "0-5\r\n X \r\n");
    gis::resetGisDocument();
    ASSERT_TRUE(gis::OpenGISFile(folder + "t.gis"));
    const auto& d = gisdoc();
    EXPECT_EQ(d.GISLayerCount, 2);
    // Spaces around text are kept as written; nothing is trimmed on save or on read.
    EXPECT_EQ(d.GISLayerNames[2], " CL clay ");
    EXPECT_EQ(d.GISLayerColors[2], "255 0 0");
    EXPECT_EQ(d.GISBorCount, 1);
    EXPECT_EQ(d.GISBorTable[1][2], "10.5");
    EXPECT_EQ(d.GISBorTable[1][5], "B-1.BOR");
    EXPECT_EQ(d.GISBorLayers[1][2], " X ");

    // An empty table is two zero counts; counts written bare read alike.
    ASSERT_TRUE(gis::SaveGISFile(MemoryGrids{}, folder + "e.gis"));
    // No used rows or columns gives " 0 " for both counts.
    EXPECT_EQ(read("e.gis"), " 0 \r\n 0 \r\n");
    // Unpadded counts and a last line with no CR LF still give one layer and one boring whose
    // single layer cell is "5".
    write("bare.gis", "1\r\nSM\r\n\r\n1\r\nB\r\n1\r\n2\r\n3\r\nB.BOR\r\n5");
    ASSERT_TRUE(gis::OpenGISFile(folder + "bare.gis"));
    EXPECT_EQ(d.GISBorCount, 1);
    EXPECT_EQ(d.GISBorLayers[1][1], "5");
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(GisDocumentTest, EarlyEndAndOversizedCountsStopWithTheRowsReadSoFar)
{
    write("short.gis", " 2 \r\nSM\r\n\r\nCL\r\n");
    EXPECT_FALSE(gis::OpenGISFile(folder + "short.gis"));
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "The GIS file was not read whole: the table holds what was read before.\n" + folder +
                                   "short.gis: the file ends too early, after line 4: it is cut short, or a line is missing.");
    // A failed read keeps what it read before stopping: both counts and the layer names so far.
    EXPECT_EQ(gisdoc().GISLayerCount, 2);
    EXPECT_EQ(gisdoc().GISLayerNames[2], "CL");

    // 101 layers, one more than the layer table holds; after L100 the reader stops.
    std::string many = " 101 \r\n";
    for (int i = 1; i <= 101; ++i)
        many += "L" + std::to_string(i) + "\r\n\r\n";
    write("many.gis", many + " 0 \r\n");
    EXPECT_FALSE(gis::OpenGISFile(folder + "many.gis"));
    EXPECT_EQ(ui->messages.back(), "The GIS file was not read whole: the table holds what was read before.\n" + folder +
                                       "many.gis: it lists 101 layers, more than the 100 a GIS table holds.");
    EXPECT_EQ(gisdoc().GISLayerNames[100], "L100");

    // A grid beyond the tables fails before the file is touched.
    write("keep.gis", "old");
    // Column 201 is one past the 200-boring limit; the check fails before keep.gis is opened, so
    // "old" survives.
    MemoryGrids g;
    for (int c = 1; c <= 201; ++c)
        g.info[{c, 1}] = "B";
    EXPECT_FALSE(gis::SaveGISFile(g, folder + "keep.gis"));
    EXPECT_EQ(ui->messages.back(), "The GIS file was not saved.\n" + folder +
                                       "keep.gis: the table holds 201 borings, more than the 200 a GIS file holds.");
    EXPECT_EQ(read("keep.gis"), "old");
}

// Tables as spreadsheets and text editors save them: a byte-order mark, UTF-8 names,
// a line too many or too few, letters and decimal commas where numbers belong, the same
// boring twice. Each is read whole, or said naming the line; what a section cannot use
// as it stands is left in the notes, naming the boring and the value.
TEST_F(GisDocumentTest, TablesFromOtherProgramsAreReadWholeOrSaid)
{
    const std::vector<std::string> table = {" 2 ", "SM", "", "CL", "255 0 0", " 3 ",
                                            "B-1", "1000", "2000", "10.5", "B-1.bor", "2", "5",
                                            "B-2", "1040.5", "2030", "11", "B-2.bor", "3", "7.5",
                                            "B-3", "1100", "2060", "9.8", "B-3.bor", "1.5", "X"};
    const auto bytes = [](std::vector<std::string> lines) { return joinFileLines(lines); };
    // line is 1-based; at() throws if it is past the table.
    const auto with = [&](size_t line, const std::string& text) {
        std::vector<std::string> l = table;
        l.at(line - 1) = text;
        return bytes(l);
    };
    std::vector<std::string> stray = table;
    stray.insert(stray.begin() + 12, "4"); // after boring 1's first cell
    std::vector<std::string> missing = table;
    missing.erase(missing.begin() + 15); // boring 2's Y
    // UTF-16 of a table whose second boring is "Brønd-Ø".
    std::string utf16 = "\xFF\xFE";
    // Each UTF-16 code unit is written low byte first, matching the FF FE mark put before it.
    for (const char16_t c : QString::fromUtf8(QByteArray::fromStdString(with(14, "Br\xC3\xB8nd-\xC3\x98"))).toStdU16String()) {
        utf16 += static_cast<char>(c & 0xFF);
        utf16 += static_cast<char>(c >> 8);
    }
    const std::string notRead = "The GIS file was not read whole: the table holds what was read before.\n";
    struct Case {
        std::string what;
        std::string bytes;
        int borings;                    // read into the table
        std::string boring2;            // the second boring's name as read
        std::string message;            // "" when read whole; the path stands for PATH
        std::vector<std::string> notes; // on its values
    };
    // Each case gives the bytes of the file, how many borings the read keeps, the expected
    // message, and the notes on single values.
    const std::vector<Case> cases = {
        {"a UTF-8 mark", "\xEF\xBB\xBF" + bytes(table), 3, "B-2", "", {}},
        {"UTF-8 without a mark", with(14, "Br\xC3\xB8nd-\xC3\x98"), 3, "Br\xF8nd-\xD8", "", {}},
        {"UTF-16 with its mark", utf16, 3, "Br\xF8nd-\xD8", "", {}},
        {"a stray line", bytes(stray), 1, "",
         notRead + "PATH: line 15 should hold X of boring 2 but holds \"B-2\": a line is missing or stray before it, and "
                   "every value after it is shifted.  Borings 2 to 3 (those after boring \"B-1\") were not read.",
         {}},
        {"a missing line", bytes(missing), 1, "",
         notRead + "PATH: line 17 should hold the surface elevation of boring 2 but holds \"B-2.bor\": a line is missing "
                   "or stray before it, and every value after it is shifted.  Borings 2 to 3 (those after boring \"B-1\") "
                   "were not read.",
         {}},
        {"a count of text", with(6, "three"), 0, "",
         notRead + "PATH: line 6 should hold the number of borings but holds \"three\": a line is missing or stray before "
                   "it, or it is not a GIS table.",
         {}},
        {"lines after the last boring", bytes(table) + "B-4\r\n", 3, "B-2",
         notRead + "PATH: line 28 follows the last boring its counts name: a stray line, or a count that is too small.",
         {}},
        {"a letter, a decimal comma, a boring twice", [&] {
             std::vector<std::string> l = table;
             l.at(7) = "1O00";     // boring 1's X, a letter O for a nought
             l.at(15) = "2030,4";  // boring 2's Y
             l.at(24) = "b-1.BOR"; // boring 3 names boring 1's file
             return bytes(l);
         }(),
         3, "B-2", "",
         {"boring \"B-1\" (line 8): X \"1O00\" is not a number; the boring has no plan position",
          "boring \"B-2\" (line 16): Y \"2030,4\" has a decimal comma; it is read as 2030.4",
          "the boring file B-1.bor is named by 2 borings (line 11 and line 25); a section places the boring by one of "
          "them only"}},
    };
    // The document and the messages are reset for each case, so no case sees what an earlier one
    // read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gis::resetGisDocument();
        ui->messages.clear();
        write("t.gis", c.bytes);
        // The read reports success exactly when no message is expected; notes alone do not make it
        // fail.
        EXPECT_EQ(gis::OpenGISFile(folder + "t.gis"), c.message.empty());
        const gis::GisDocument& d = gisdoc();
        EXPECT_EQ(d.GISBorCount, c.borings);
        // Layers come before the boring count, so every case, even one that fails, has read layer
        // 2.
        EXPECT_EQ(d.GISLayerNames[2], "CL");
        if (c.borings >= 2)
            EXPECT_EQ(d.GISBorTable[2][gis::GisName], c.boring2);
        if (c.message.empty()) {
            EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
            EXPECT_TRUE(d.NotReadWhole.empty());
        } else {
            std::string expected = c.message;
            // PATH is replaced by the real path so the whole message can be compared.
            expected.replace(expected.find("PATH"), 4, folder + "t.gis");
            EXPECT_EQ(ui->messages, std::vector<std::string>{expected});
            EXPECT_FALSE(d.NotReadWhole.empty());
        }
        // Notes are compared in every case, so a failed read must leave none beyond those listed.
        EXPECT_EQ(d.ValueNotes, c.notes);
    }
}

TEST_F(GisDocumentTest, ScanGivesLayerBottomsAndCodes)
{
    // Rows are {top depth, code}; a layer's bottom is the next row's depth, so SM ends at 5, CL at
    // 12, and SP, the last row, has none.
    writeBoring("b1.bor", "B-1", "101.5", {{"0", "SM"}, {"5", "CL"}, {"12", "SP"}});
    const std::unique_ptr<BoringTables> counts = scratchBoringTables();
    ASSERT_TRUE(gis::OpenBoringGIS(folder + "b1.bor", *counts));
    const auto& d = gisdoc();
    EXPECT_EQ(d.GISScanFields[1], "B-1");
    EXPECT_EQ(d.GISScanFields[4], "101.5");
    // Scan field 2 (X) stays empty, since the boring gives only its name and elevation.
    EXPECT_EQ(d.GISScanFields[2], "");
    EXPECT_EQ(d.GISScanLayers[1][1], "5");
    EXPECT_EQ(d.GISScanLayers[2][1], "12");
    EXPECT_EQ(d.GISScanLayers[3][1], "");
    EXPECT_EQ(d.GISScanLayers[1][2], "SM");
    EXPECT_EQ(d.GISScanLayers[3][2], "SP");
    EXPECT_EQ(counts->LithLayerCount, 3);
    EXPECT_EQ(counts->SampleCount, 1);

    // An older boring file is refused and leaves the scan empty.
    write("old.bor", "5.0 TarnBore\r\nB-9\r\n");
    // This call takes no counts argument and is refused on the file's first line.
    EXPECT_FALSE(gis::OpenBoringGIS(folder + "old.bor"));
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "This Boring File is not saved in 2002 Format.  Use 'File < Open' to open and save it "
                               "before using it in a GIS file.");
    // A refused file also clears the scan left by b1.bor.
    EXPECT_EQ(d.GISScanFields[1], "");
    EXPECT_EQ(d.GISScanLayers[1][2], "");

    EXPECT_FALSE(gis::OpenBoringGIS(folder + "missing.bor"));
    EXPECT_EQ(ui->messages.back(), "The boring file could not be read for the GIS table.\n" + folder +
                                       "missing.bor: no such file.");
}

TEST_F(GisDocumentTest, BoringColumnsMatchTheLayerListInOneWalk)
{
    writeBoring("full.bor", "F", "100", {{"0", "SM"}, {"5", "CL"}, {"12", "SP"}, {"20", ""}});
    writeBoring("nocl.bor", "N", "99", {{"0", "SM"}, {"5", "SP"}, {"15", ""}});
    writeBoring("gw.bor", "G", "98", {{"0", "SM"}, {"4", "GW"}, {"9", "CL"}, {"14", ""}});
    writeBoring("case.bor", "C", "97", {{"0", "sm"}, {"3", ""}});
    // Rows of one code in a row are one layer of the model.
    writeBoring("joined.bor", "J", "96", {{"0", "CL"}, {"0.7", "CL"}, {"4.55", "SP"}, {"6", "SP"}, {"9", ""}});
    // The last row holds a code and no empty bottom row follows; the expected cells still give CL
    // a bottom of 6.
    writeBoring("marker.bor", "M", "95", {{"0", "CL"}, {"3", "CL"}, {"6", "CL"}});
    struct Case {
        const char* file;
        std::vector<std::string> layers;
        std::vector<std::string> cells;  // rows 6 ...
    };
    // Each cell is the bottom of the listed layer in list order. A listed code the boring lacks
    // gets the previous bottom (nocl: CL is 5). Codes are matched with case kept (case: "sm" is no
    // match, so the cell is 0). Rows of one code run together (joined: CL ends at 4.55).
    const Case cases[] = {
        {"full.bor", {"SM", "CL", "SP"}, {"5", "12", "20"}},
        {"nocl.bor", {"SM", "CL", "SP"}, {"5", "5", "15"}},
        {"gw.bor", {"SM", "CL"}, {"4", "4"}},
        {"case.bor", {"SM"}, {"0"}},
        {"joined.bor", {"CL", "SP"}, {"4.55", "9"}},
        {"joined.bor", {"CL", "GW", "SP"}, {"4.55", "4.55", "9"}},
        {"marker.bor", {"CL"}, {"6"}},
    };
    for (const Case& c : cases) {
        gis::resetGisDocument();
        // The layer list is written straight into the document, not applied through the editor.
        gisdoc().GISLayerCount = static_cast<int>(c.layers.size());
        for (size_t k = 0; k < c.layers.size(); ++k)
            gis::layerName(static_cast<int>(k + 1)) = c.layers[k];
        MemoryGrids g;
        // Column 1 is taken, so the boring goes to column 2, the next free one, and that number is
        // returned.
        g.info[{1, 1}] = "earlier";
        EXPECT_EQ(gis::addBoringColumn(g, folder, c.file), 2) << c.file;
        // Row 5 holds the file name as given; row 2 (X) stays empty, since the boring file gives
        // none.
        EXPECT_EQ(g.infoCell(2, 5), c.file);
        EXPECT_EQ(g.infoCell(2, 2), "");
        for (size_t k = 0; k < c.cells.size(); ++k)
            EXPECT_EQ(g.infoCell(2, static_cast<int>(6 + k)), c.cells[k]) << c.file << " layer " << k + 1;
    }
    EXPECT_TRUE(ui->messages.empty());

    // A boring of 100 layers (the most the lithology table holds) reads whole.
    std::vector<std::pair<std::string, std::string>> rows;
    // 101 rows: depths 0 to 99 coded L1 to L100, and depth 100 as the final bottom. Layer k
    // therefore ends at k, in rows 6 to 105.
    gis::resetGisDocument();
    for (int r = 0; r <= 100; ++r) {
        rows.push_back({std::to_string(r), r < 100 ? "L" + std::to_string(r + 1) : ""});
        if (r < 100)
            gis::layerName(r + 1) = "L" + std::to_string(r + 1);
    }
    gisdoc().GISLayerCount = 100;
    writeBoring("deep.bor", "D", "90", rows);
    MemoryGrids deep;
    EXPECT_EQ(gis::addBoringColumn(deep, folder, "deep.bor"), 1);
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    EXPECT_EQ(deep.infoCell(1, 6), "1");
    EXPECT_EQ(deep.infoCell(1, 105), "100");
    EXPECT_EQ(gisdoc().GISScanLayers[100][1], "100");
    EXPECT_EQ(gisdoc().GISScanLayers[101][1], "");

    // An older file still yields a column holding only its file name.
    write("old.bor", "5.0\r\n");
    // The return value is not checked here; only the file name in row 5 is written, and the name
    // row stays empty.
    MemoryGrids g;
    gis::addBoringColumn(g, folder, "old.bor");
    EXPECT_EQ(g.infoCell(1, 5), "old.bor");
    EXPECT_EQ(g.infoCell(1, 1), "");
}

// The unit a scale's title names, in every form the titles of logs and sections give it.
TEST(DepthUnitsTest, AScaleTitleNamesItsUnit)
{
    // "(mm)" is not taken as metres though it holds "m"; a bare "m" is; a title naming no unit
    // gives Unknown.
    const std::pair<const char*, gis::DepthUnit> titles[] = {
        {"Depth In Feet", gis::DepthUnit::Feet},       {"Depth in Meters", gis::DepthUnit::Metres},
        {"Elevation (ft MSL)", gis::DepthUnit::Feet},  {"Elevation (m AOD)", gis::DepthUnit::Metres},
        {"Depth (m)", gis::DepthUnit::Metres},         {"m", gis::DepthUnit::Metres},
        {"Elevation", gis::DepthUnit::Unknown},        {"Elevation (mm)", gis::DepthUnit::Unknown},
        {"Elevation, Mean Sea Level", gis::DepthUnit::Unknown},
    };
    for (const auto& [title, unit] : titles)
        EXPECT_EQ(gis::unitOfScale(title), unit) << title;
}

} // namespace
} // namespace corvalis::test
