// The cross-section file: round trips, the 2001 and 5.0 layouts, read and save errors, boring files read into a row.
#include "document/BoringFile.h"
#include "document/CrossFile.h"
#include "base/Runtime.h"
#include "base/ScriptedUi.h"
#include "document/BoringTables.h"
#include "document/SectionDocuments.h"

#include <memory>

#include "settings_testenv.h"
#include "v5_file.h"

using namespace corvalis;
using namespace corvalis::test;

namespace {

// Each helper writes docstate().DataFilePath before opening or saving, because the no-argument
// OpenCrossFile and SaveCrossFile take their file from there; a call therefore replaces whatever
// path an earlier step left.
class CrossDocTest : public SettingsEnv {
protected:
    // Returns the result of the open rather than asserting it, so a test can both ASSERT a good
    // open and EXPECT a refused one.
    bool open(const std::string& fixtureName)
    {
        docstate().DataFilePath = fixture("crossdoc/" + fixtureName);
        return OpenCrossFile();
    }
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros return void and cannot sit in a
    // function that returns a string. The bytes come back exactly as written, CRLF endings
    // included, so callers can compare whole files.
    std::string save()
    {
        docstate().DataFilePath = path("out.cro");
        EXPECT_TRUE(SaveCrossFile());
        return read("out.cro");
    }
    // Rows and fields are 1-based in these tests, as in cell(1, ...). The reference points into
    // the live tables, so it shows any later change to them.
    const std::string& cell(int boring, int field) const
    {
        return sectiondocs().CrossBorTable[static_cast<size_t>(boring)][static_cast<size_t>(field)];
    }
};

// Byte-for-byte equality with the fixture means any change to spacing, padding or line endings in
// the writer fails here, even if the values survive.
TEST_F(CrossDocTest, CurrentLayoutRoundTripsByteForByte)
{
    ASSERT_TRUE(open("current.cro"));
    const SectionDocuments& d = sectiondocs();
    EXPECT_EQ(d.CrossBorCount, 2);
    EXPECT_EQ(d.CrossLayerCounts[1], 3);
    EXPECT_EQ(d.CrossLayerTable[1][3], "35, CL");
    EXPECT_EQ(d.CrossLayerCounts[2], 0);
    EXPECT_EQ(d.LegendTable[2][2], "200 180 120");
    EXPECT_EQ(bor().ClientStyle, 2);
    EXPECT_EQ(save(), readFileBytes(fixture("crossdoc/current.cro")));
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(CrossDocTest, EmptyDocumentWritesFixedBlocks)
{
    const auto lines = splitCrlf(save());
    // With no borings only the fixed blocks are written: 2 + 8 + 15 + 10 + 90 + 5 + 1 = 131 lines.
    // Changing the size of any block changes this count.
    ASSERT_EQ(lines.size(), 2u + 8 + 15 + 10 + 90 + 5 + 1);
    // The boring count is written padded with a space on each side, as the count lines in the
    // long-table test are.
    EXPECT_EQ(lines[1], " 0 ");
    EXPECT_EQ(lines.back(), "0");
}

TEST_F(CrossDocTest, Layout2001ConvertsAndSavesAsCurrent)
{
    docstate().DataFilePath = fixture("crossdoc/old2001.cro");
    // The old path is set directly rather than through open() so the conversion messages can be
    // checked before anything else touches the UI.
    ASSERT_TRUE(OpenCrossFile());
    // Announced as a 5.0 file is, and saved under a new name: a plain Save does not
    // overwrite the old file unasked.
    ASSERT_EQ(ui->messages.size(), 2u);
    EXPECT_EQ(ui->messages[0], "This cross section file has version 2001 format.  When saved, it will be converted to "
                               "2002 format.  If you wish to preserve the old file, save under a new filename.");
    EXPECT_EQ(docstate().DataFilePath, "");
    EXPECT_EQ(sectiondocs().CrossBorCount, 3);
    // Boring 1's old label yields all three parts: a second label, an azimuth and an incline.
    EXPECT_EQ(cell(1, CrossField::SecondLabel), "B-1 north");
    EXPECT_EQ(cell(1, CrossField::Azimuth), "45");
    EXPECT_EQ(cell(1, CrossField::Incline), "10");
    EXPECT_EQ(cell(2, CrossField::SecondLabel), "second");  // one "|": the azimuth is dropped
    EXPECT_EQ(cell(2, CrossField::Azimuth), "");
    EXPECT_EQ(cell(3, CrossField::SecondLabel), "plain label");
    const SectionDocuments& d = sectiondocs();
    EXPECT_EQ(d.CrossScales[4], "DISTANCE (FEET)");
    EXPECT_EQ(d.CrossScales[8], "ELEVATION (FEET)");
    EXPECT_EQ(d.CrossTitles[2], "GEOLOGIC CROSS SECTION");
    EXPECT_EQ(d.CrossTitles[3], "Section A - A'");
    EXPECT_EQ(d.CrossTitles[10], "LEGEND");
    // A legend row with a separator splits into its fill code and its text.
    EXPECT_EQ(d.LegendTable[1][1], "F12");
    EXPECT_EQ(d.LegendTable[1][3], "Silty sand");
    EXPECT_EQ(d.LegendTable[3][1], "");  // "F12 sand": no separator
    EXPECT_EQ(d.LegendTable[4][3], "Sand, fine");
    // Text after a comma in an option is kept whole, not cut at the comma.
    EXPECT_EQ(d.CrossOptions[7], ".6,extra");
    EXPECT_EQ(d.LegendTable[10][1], "F18");
    // The converted document must save in the current layout, as recorded in the golden file.
    expectGolden(save(), "crossdoc/old2001.golden.cro");
}

TEST_F(CrossDocTest, Layout50CountsEveryBoringThatNamesAFile)
{
    docstate().DataFilePath = fixture("crossdoc/old50.cro");
    ASSERT_TRUE(OpenCrossFile());
    // The conversion notice comes first and the list of borings to browse for second.
    ASSERT_EQ(ui->messages.size(), 2u);
    EXPECT_EQ(ui->messages[0], "This cross section file has version 5.0 format.  When saved, it will be converted to "
                               "2002 format.  If you wish to preserve the old file, save under a new filename.");
    // No boring file lies beside the fixture: each is named, to be browsed for.
    const std::string beside = fixture("crossdoc/");
    // Boring 3 is absent from the list, which names only borings that name a file; each entry
    // gives the path it was looked for at, here beside the fixture.
    EXPECT_EQ(ui->messages[1], "The old cross section keeps no boring names, elevations or layers; they were read from "
                               "the boring files it names, except for these, which are not drawn until they are chosen "
                               "again with \"Browse for Boring File\" in Cross Section Boring Info:\n"
                               "boring 1, B-1.bor: not found (looked for as " + beside + "B-1.bor)\n"
                               "boring 2, B-2.bor: not found (looked for as " + beside + "B-2.bor)\n"
                               "boring 4, B-4.bor: not found (looked for as " + beside + "B-4.bor)\n"
                               "boring 5, B-5.bor: not found (looked for as " + beside + "B-5.bor)");
    EXPECT_EQ(docstate().DataFilePath, "");
    // Boring 1 has no water depth and boring 5 only a distance and a file: none is lost.
    EXPECT_EQ(sectiondocs().CrossBorCount, 5);
    // Extra text after the label kind survives the conversion.
    EXPECT_EQ(cell(4, CrossField::LabelKind), "B,extra");
    EXPECT_EQ(cell(5, CrossField::BoringFile), "B-5.bor");
    EXPECT_EQ(cell(3, CrossField::Distance), "150");
    // An old file that ends after legend row 8.
    EXPECT_EQ(sectiondocs().CrossOptions[2], "L");
    EXPECT_EQ(sectiondocs().CrossOptions[3], "");
    expectGolden(save(), "crossdoc/old50.golden.cro");
}

// An old cross section keeps only where its borings stand: their names, elevations and
// layers are read from the boring files it names, beside it (of the current layout or
// of 5.0, converted on the way); those not found or not readable are named once.
TEST_F(CrossDocTest, OldLayoutsReadTheirBoringsFromTheFilesBesideThem)
{
    ship("us.hdg");
    // Gives the converted borings a layout file to work with; its values are kept as written.
    write("layout1.lay", {"1", "1", "2", "0", "3", "4", "5", "0", "0", "0", "0", "0", "6"});
    // Boring 1 is a current-layout boring file.
    writeFileBytes(path("B-1.bor"), readFileBytes(fixture("sections/_crossb1.bor")));
    V5File old;
    old.lith = {{"5", "SM", "solid", ""}, {"12", "CL", "", ""}, {"20", "GW", "", ""}};
    write("b-2.BOR", old.lines());  // another case of letters
    // B-5.bor exists but is not a boring, so it must still be named in the browse message, though
    // not as "not found".
    write("B-5.bor", {"not a boring"});
    // Both old layouts go through the same checks. Messages are cleared and the section is reset
    // on each pass, so nothing from the first file is counted in the second.
    for (const char* layout : {"old50.cro", "old2001.cro"}) {
        SCOPED_TRACE(layout);
        writeFileBytes(path(layout), readFileBytes(fixture(std::string("crossdoc/") + layout)));
        ui->messages.clear();
        resetSectionDocuments();
        docstate().DataFilePath = path(layout);
        ASSERT_TRUE(OpenCrossFile());
        // Converted documents lose their path, so a plain Save asks for a new name.
        EXPECT_EQ(docstate().DataFilePath, "");
        // Boring 1 from a current boring file: its name, elevation, well and layers.
        EXPECT_EQ(cell(1, CrossField::BoringName), "B-1");
        EXPECT_EQ(cell(1, CrossField::SurfaceElevation), "318");
        EXPECT_EQ(cell(1, CrossField::WellName), "MW-1");
        EXPECT_EQ(sectiondocs().CrossLayerCounts[1], 4);
        EXPECT_EQ(sectiondocs().CrossLayerTable[1][2], "14, CL");
        // Boring 2 from a 5.0 file, converted: lithology bottoms 5, 12, 20.
        EXPECT_EQ(cell(2, CrossField::BoringName), "B-10");
        EXPECT_EQ(cell(2, CrossField::WellName), "MW-10");
        // The borehole bottom is the deepest lithology bottom, 20.
        EXPECT_EQ(cell(2, CrossField::BoreholeBottom), "20");
        ASSERT_EQ(sectiondocs().CrossLayerCounts[2], 3);
        EXPECT_EQ(sectiondocs().CrossLayerTable[2][1], "5, SM");
        EXPECT_EQ(sectiondocs().CrossLayerTable[2][2], "12, CL");
        EXPECT_EQ(sectiondocs().CrossLayerTable[2][3], "20, GW");
        // What the old file itself holds stays.
        EXPECT_EQ(cell(1, CrossField::BoringFile), "B-1.bor");
        // One conversion notice and one browse list, however many borings fail.
        ASSERT_EQ(ui->messages.size(), 2u);
        const std::string& browse = ui->messages[1];
        // Borings 1 and 2 were found and read, so the list leaves them out.
        EXPECT_EQ(browse.find("boring 1,"), std::string::npos) << browse;
        EXPECT_EQ(browse.find("boring 2,"), std::string::npos) << browse;
        // The 5.0 fixture names B-4 and B-5. The 2001 fixture names B-3, which is never written
        // here.
        if (std::string(layout) == "old50.cro") {
            EXPECT_NE(browse.find("\nboring 4, B-4.bor: not found (looked for as " + path("B-4.bor") + ")"),
                      std::string::npos)
                << browse;
            EXPECT_NE(browse.find("\nboring 5, B-5.bor: "), std::string::npos) << browse;
        } else {
            EXPECT_NE(browse.find("\nboring 3, B-3.bor: not found"), std::string::npos) << browse;
        }
    }
}

TEST_F(CrossDocTest, ReadErrorsKeepNoCountAboveRowsRead)
{
    std::string bytes = readFileBytes(fixture("crossdoc/current.cro"));
    auto lines = splitCrlf(bytes);
    // Only the first 30 lines are kept, so the file ends partway through boring 2's fields.
    lines.resize(30);  // ends inside boring 2
    write("short.cro", lines);
    ASSERT_TRUE(open("current.cro"));
    const std::string opened = docstate().DataFilePath;
    // The snapshot is taken after a good open, so the failed open can be compared against it as a
    // whole with ==.
    const auto before = std::make_unique<SectionDocuments>(sectiondocs());
    // This overload takes the path as an argument. The failure must leave both the tables and
    // DataFilePath as they were.
    EXPECT_FALSE(OpenCrossFile(path("short.cro")));
    EXPECT_EQ(ui->messages.back(),
              fileError(62, "OpenCrossFile", path("short.cro"), "the file ends too early, after line 30"));
    // The open section stays as it was; the reader kept no count above the rows it read.
    EXPECT_TRUE(sectiondocs() == *before);
    EXPECT_EQ(docstate().DataFilePath, opened);
    const auto read = std::make_unique<SectionDocuments>();
    const auto client = std::make_unique<BoringTables>();
    // Calling readCross directly, into fresh tables with a silent UI, shows what the reader itself
    // leaves behind. Boring 1 was read whole, and the count stays 1 rather than the 2 the file
    // announced.
    LineReader in(path("short.cro"), FileKind::CrossSection);
    ui::ScriptedUi quiet;
    EXPECT_FALSE(readCross(in, *read, *client, quiet));
    EXPECT_EQ(read->CrossBorCount, 1);

    docstate().DataFilePath = path("none.cro");
    EXPECT_FALSE(OpenCrossFile());
    // A missing file gets its own message instead of the numbered file error.
    EXPECT_EQ(ui->messages.back(), "The cross section file could not be opened.\n" + path("none.cro") + ": no such file.");
}

TEST_F(CrossDocTest, TablesLongerThanTheProgramsAreReadAsFarAsTheyFit)
{
    // 51 borings, the first with 101 layers: the first 50 borings and 100 layers are
    // read, the rest of the document too, and one message names the file, the tables
    // and their limits.
    SectionDocuments& d = sectiondocs();
    d.CrossBorCount = 50;
    for (int i = 1; i <= 50; ++i)
        d.CrossBorTable[static_cast<size_t>(i)][CrossField::BoringFile] = "B-" + IntText(i) + ".bor";
    d.CrossLayerCounts[1] = 100;
    for (int k = 1; k <= 100; ++k)
        d.CrossLayerTable[1][static_cast<size_t>(k)] = IntText(k) + ", SP";
    d.CrossTitles[1] = "Long Section";
    // The saved text serves as the base. Each boring takes 19 lines (18 fields and a layer count),
    // followed by its layers.
    auto lines = splitCrlf(save());
    lines[1] = " 51 ";
    // Position 2 + 18 + 1 + 100 = 121: after the two leading lines, boring 1's 18 fields, its
    // count line and its 100 layers.
    lines.insert(lines.begin() + 2 + 18 + 1 + 100, "101, CL");  // a 101st layer of boring 1
    lines[2 + 18] = " 101 ";
    std::vector<std::string> extra(18, "");
    // Fields are numbered from 1, so field BoringFile sits at vector index BoringFile - 1.
    extra[CrossField::BoringFile - 1] = "B-51.bor";
    extra.push_back(" 2 ");
    extra.push_back("5, SP");
    extra.push_back("9, CL");
    // 2 + 50 * 19 + 101 = 1053: the leading lines, 50 borings of 19 lines each, and boring 1's
    // layers, now 101. The other 49 borings have no layers.
    const size_t afterBorings = 2 + 50 * 19 + 101;
    lines.insert(lines.begin() + static_cast<long>(afterBorings), extra.begin(), extra.end());
    write("long.cro", lines);
    resetSectionDocuments();
    docstate().DataFilePath = path("long.cro");
    ASSERT_TRUE(OpenCrossFile());
    // The 51st boring, and the 101st layer, are skipped, yet the titles after them are still read
    // in place.
    EXPECT_EQ(d.CrossBorCount, 50);
    EXPECT_EQ(d.CrossLayerCounts[1], 100);
    EXPECT_EQ(d.CrossLayerTable[1][100], "100, SP");
    EXPECT_EQ(cell(50, CrossField::BoringFile), "B-50.bor");
    EXPECT_EQ(d.CrossTitles[1], "Long Section");
    ASSERT_EQ(ui->messages.size(), 1u);
    const std::string& m = ui->messages[0];
    EXPECT_NE(m.find(path("long.cro")), std::string::npos) << m;
    EXPECT_NE(m.find("lists 51 borings, and a cross section holds at most 50"), std::string::npos) << m;
    EXPECT_NE(m.find("boring 1 lists 101 layers, and a cross section holds at most 100 layers"), std::string::npos) << m;
    // Truncation is reported as a notice, not as an error.
    EXPECT_EQ(m.find("Error"), std::string::npos) << m;
}

TEST_F(CrossDocTest, FailedSaveLeavesTheOldFile)
{
    write("keep.cro", {"old"});
    sectiondocs().CrossBorCount = 1;
    // One layer over the 100 a boring holds makes the save fail before anything is written.
    sectiondocs().CrossLayerCounts[1] = 101;  // more layers than a boring holds
    docstate().DataFilePath = path("keep.cro");
    EXPECT_FALSE(SaveCrossFile());
    // The test helper ends each line with CRLF. The old file must still be intact, so a failed
    // save does not truncate its target first.
    EXPECT_EQ(read("keep.cro"), "old\r\n");
    EXPECT_EQ(ui->messages.back(), fileError(9, "SaveCrossFile", path("keep.cro"),
                                             "the document holds more rows than its file can keep"));
}

// A boring file in the 2002 layout made by the boring writer.
class CrossBoringTest : public CrossDocTest {
protected:
    // Fills the open tables, saves them as a boring file, then resets them. Tests therefore start
    // with empty open tables, which is why bor().LithLayerCount is expected to be 0 later.
    void writeBoring(const std::string& name)
    {
        BoringTables& b = bor();
        b.BoringName = "B-7";
        b.ScaleSettings[8] = "";
        b.LithLayerCount = 3;
        const char* tops[] = {"0", "5", "12"};
        const char* fills[] = {"F3", "F7", "F9"};
        for (int i = 1; i <= 3; ++i) {
            b.LithLayers[static_cast<size_t>(i)][LithField::Top] = tops[i - 1];
            b.LithLayers[static_cast<size_t>(i)][LithField::Fill] = fills[i - 1];
        }
        b.WellInfo[1] = "MW-7";
        b.WellInfo[5] = "102.5";
        b.WellInnerLayerCount = 2;
        // A casing from -2.5 to 20 and a screen from 20 to 30. The expected stick-up is 2.5, the
        // casing bottom 30 and screen 1 "20, 30". The expected surface elevation of 100 is
        // WellInfo[5], 102.5, less that 2.5.
        b.WellInnerLayers[1] = {"", "-2.5", "20", "PVC casing", "", "", ""};
        b.WellInnerLayers[2] = {"", "20", "30", "PVC screen", "", "", ""};
        b.ClientLines[1] = "Boring Client";
        b.ClientStyle = 3;
        b.SampleCount = 2;
        b.GenParCount = 1;
        b.FormationCount = 1;
        docstate().DataFilePath = path(name);
        ASSERT_TRUE(SaveBoringFile());
        resetBoringTables();
    }
};

TEST_F(CrossBoringTest, BoringFileFillsItsRow)
{
    writeBoring("b7.bor");
    sectiondocs().CrossBorTable[4][CrossField::Distance] = "75";
    sectiondocs().CrossBorTable[4][CrossField::Screen3] = "old screen";
    bor().LithLayers[2][LithField::Fill] = "open";
    const auto scratch = std::make_unique<BoringTables>();
    // The boring is read into the scratch tables, so the open document's tables keep their own
    // rows.
    ASSERT_TRUE(getcrossborfile(path("b7.bor"), 4, *scratch));
    EXPECT_EQ(cell(4, CrossField::Distance), "75");  // fields 1-9 untouched
    EXPECT_EQ(cell(4, CrossField::BoringName), "B-7");
    EXPECT_EQ(cell(4, CrossField::WellName), "MW-7");
    // The borehole bottom is the last lithology top, 12.
    EXPECT_EQ(cell(4, CrossField::BoreholeBottom), "12");
    EXPECT_EQ(cell(4, CrossField::StickUp), "2.5");
    EXPECT_EQ(cell(4, CrossField::CasingBottom), "30");
    EXPECT_EQ(cell(4, CrossField::SurfaceElevation), "100");
    EXPECT_EQ(cell(4, CrossField::Screen1), "20, 30");
    // An old screen in the row is cleared when the boring has no third screen.
    EXPECT_EQ(cell(4, CrossField::Screen3), "");
    // Tops 0, 5 and 12 give two layers. Each pairs the next layer's top with its own fill, so F3
    // gets 5 and F7 gets 12. F9 has no bottom and is dropped.
    EXPECT_EQ(sectiondocs().CrossLayerCounts[4], 2);
    EXPECT_EQ(sectiondocs().CrossLayerTable[4][1], "5, F3");
    EXPECT_EQ(sectiondocs().CrossLayerTable[4][2], "12, F7");
    // The scratch tables hold the boring's counts and rows; the open ones are untouched.
    EXPECT_EQ(scratch->LithLayerCount, 3);
    EXPECT_EQ(scratch->LithLayers[2][LithField::Fill], "F7");
    EXPECT_EQ(scratch->SampleCount, 2);
    EXPECT_EQ(scratch->FormationCount, 1);
    EXPECT_EQ(bor().LithLayers[2][LithField::Fill], "open");
    EXPECT_EQ(bor().LithLayerCount, 0);
    // Client lines 1-3 were empty: taken from the boring.
    EXPECT_EQ(bor().ClientLines[1], "Boring Client");
    EXPECT_EQ(bor().ClientStyle, 3);
}

TEST_F(CrossBoringTest, DocumentClientBlockIsKept)
{
    writeBoring("b7.bor");
    bor().ClientLines[3] = "Mine";
    ASSERT_TRUE(getcrossborfile(path("b7.bor"), 1));
    EXPECT_EQ(bor().ClientLines[1], "");
    EXPECT_EQ(bor().ClientLines[3], "Mine");
    EXPECT_EQ(bor().ClientStyle, 0);
}

TEST_F(CrossBoringTest, RefusesOldFilesAndRaisesReadErrors)
{
    write("old.bor", {"5.0", "B-1"});
    sectiondocs().CrossBorTable[1][CrossField::BoringName] = "keep";
    // A file not in the 2002 layout is refused with a message, and the row keeps its old values.
    EXPECT_FALSE(getcrossborfile(path("old.bor"), 1));
    EXPECT_EQ(cell(1, CrossField::BoringName), "keep");
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "Boring File " + path("old.bor")
                                   + " is not saved in 2002 Format.  Use 'File < Open' to open and save it before "
                                     "using it in a cross section/fence diagram.");

    // A truncated boring file raises CorvalisError number 62 instead of returning false.
    write("short.bor", {"v2002 TarnBore", "B-1", "map.bmp"});
    int number = 0;
    try {
        getcrossborfile(path("short.bor"), 1);
    } catch (const CorvalisError& e) {
        number = e.number();
    }
    EXPECT_EQ(number, 62);
    // number still holds 62 from the last catch, so if nothing were thrown here, the check for 53
    // would fail.
    try {
        getcrossborfile(path("none.bor"), 1);
    } catch (const CorvalisError& e) {
        number = e.number();
    }
    EXPECT_EQ(number, 53);
}

TEST_F(CrossBoringTest, BoringWithoutLithologyOrWell)
{
    docstate().DataFilePath = path("empty.bor");
    ASSERT_TRUE(SaveBoringFile());
    ASSERT_TRUE(getcrossborfile(path("empty.bor"), 2));
    // A boring with no lithology yields -1 layers, one fewer than its lithology count of 0, just
    // as 3 lithology layers gave 2.
    EXPECT_EQ(sectiondocs().CrossLayerCounts[2], -1);
    EXPECT_EQ(cell(2, CrossField::BoreholeBottom), "");
    EXPECT_EQ(cell(2, CrossField::StickUp), "0");
    EXPECT_EQ(cell(2, CrossField::CasingBottom), "0");
    EXPECT_EQ(cell(2, CrossField::SurfaceElevation), "0");
}

} // namespace
