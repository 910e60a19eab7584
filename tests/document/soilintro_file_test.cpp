// The soil-table and introduction-page files: byte-for-byte round trips, lengths, refusals and read errors.
#include "document/IntroFile.h"
#include "document/SoilFile.h"

#include "settings_testenv.h"

using namespace corvalis;
using namespace corvalis::test;

namespace {

// Runs every test against the prepared settings environment of SettingsEnv; the tests read and
// write files through its fixture, path, read and write helpers.
class SoilIntroTest : public SettingsEnv {};

TEST_F(SoilIntroTest, SoilTableRoundTripsByteForByte)
{
    // OpenSoilFile and SaveSoilFile take no path: each uses docstate().DataFilePath, so the path
    // is set again before every open and every save.
    docstate().DataFilePath = fixture("soilintro/soil21.soi");
    ASSERT_TRUE(OpenSoilFile());
    const SectionDocuments& d = sectiondocs();
    EXPECT_EQ(d.SoilInfo[3], " Std 1");
    EXPECT_EQ(d.SoilNotes[1], " note one \xb6");
    EXPECT_EQ(d.SoilInfo[10], "Title 4");
    EXPECT_EQ(d.SoilLabels[1], "Source");
    EXPECT_EQ(d.SoilLabels[2], "");
    docstate().DataFilePath = path("out.soi");
    ASSERT_TRUE(SaveSoilFile());
    // The four labels not in the file are written as empty lines.
    EXPECT_EQ(read("out.soi"), readFileBytes(fixture("soilintro/soil21.soi")) + crlf({"", "", "", ""}));

    // The soil25 fixture already holds every line a save writes, so its copy matches with nothing
    // appended.
    docstate().DataFilePath = fixture("soilintro/soil25.soi");
    ASSERT_TRUE(OpenSoilFile());
    EXPECT_EQ(d.SoilLabels[5], "USCS");
    docstate().DataFilePath = path("out.soi");
    ASSERT_TRUE(SaveSoilFile());
    EXPECT_EQ(read("out.soi"), readFileBytes(fixture("soilintro/soil25.soi")));
}

TEST_F(SoilIntroTest, SoilTableLengths)
{
    // Nineteen lines is the shortest soil table accepted; the same lines cut to eighteen are
    // refused below.
    std::vector<std::string> lines(19, "x ");
    lines[1] = "1,2";  // the parameter numbers
    write("s19.soi", lines);
    docstate().DataFilePath = path("s19.soi");
    EXPECT_TRUE(OpenSoilFile());
    // Nothing in the 19 lines fills SoilInfo[10], which is left empty instead of the file being
    // refused.
    EXPECT_EQ(sectiondocs().SoilInfo[10], "");
    docstate().DataFilePath = path("s19.soi");
    ASSERT_TRUE(SaveSoilFile());
    const auto saved = splitCrlf(read("s19.soi"));
    // The save writes 25 lines from the 19 read, padding what the file lacked, as the four empty
    // labels appended to soil21 above also show.
    ASSERT_EQ(saved.size(), 25u);
    EXPECT_EQ(saved[0], "x");   // trailing blanks go
    EXPECT_EQ(saved[9], "x ");  // notes are kept whole

    lines.resize(18);
    write("s18.soi", lines);
    docstate().DataFilePath = path("s18.soi");
    // One line short, the open fails and reports through fileError, whose text names the last line
    // read, 18.
    EXPECT_FALSE(OpenSoilFile());
    EXPECT_EQ(ui->messages.back(),
              fileError(62, "OpenSoilFile", path("s18.soi"), "the file ends too early, after line 18"));
}

TEST_F(SoilIntroTest, IntroPageRoundTripsByteForByte)
{
    bor().LithLayerCount = 4;  // the boring document's other tables are untouched
    docstate().DataFilePath = fixture("soilintro/current.int");
    ASSERT_TRUE(OpenIntroFile());
    const SectionDocuments& d = sectiondocs();
    EXPECT_EQ(d.IntroLayout, 1);
    EXPECT_EQ(d.IntroMapFile, "map.bmp");
    // The intro page's well construction is loaded into the boring tables that bor() returns, not
    // into the section documents.
    EXPECT_EQ(bor().WellConItemCount, 2);
    EXPECT_EQ(bor().WellConItems[2][2], "HEADING");
    EXPECT_EQ(bor().WellConNoteCount, 1);
    EXPECT_EQ(bor().ClientStyle, 3);
    EXPECT_EQ(bor().LithLayerCount, 4);
    docstate().DataFilePath = path("out.int");
    ASSERT_TRUE(SaveIntroFile());
    // Saving right after opening must give back the fixture's exact bytes, line breaks included.
    EXPECT_EQ(read("out.int"), readFileBytes(fixture("soilintro/current.int")));
}

TEST_F(SoilIntroTest, NewIntroPageWritesBlankCounts)
{
    docstate().DataFilePath = path("new.int");
    ASSERT_TRUE(SaveIntroFile());
    const auto lines = splitCrlf(read("new.int"));
    // A save with nothing opened writes 104 lines; the counts among them are written as " 0", a
    // zero after a leading blank.
    ASSERT_EQ(lines.size(), 1u + 4 + 1 + 1 + 1 + 90 + 5 + 1);
    EXPECT_EQ(lines[1], " 0");
    EXPECT_EQ(lines[5], " 0");
    EXPECT_EQ(lines[6], " 0");
    EXPECT_EQ(lines.back(), " 0");
    sectiondocs().IntroLayout = 5;
    // Reopening the file just written replaces the layout of 5 with the 0 it holds.
    ASSERT_TRUE(OpenIntroFile());
    EXPECT_EQ(sectiondocs().IntroLayout, 0);
}

// A file refused or not read whole leaves the open document's well construction (the
// boring's or the open page's) as it was.
TEST_F(SoilIntroTest, IntroPageRefusalsAndErrors)
{
    bor().WellConItemCount = 3;
    bor().WellConItems[1][1] = "old";
    // The header must be exactly "v2002 Intro Page": a trailing blank, a capital V or an empty
    // first line each refuse the file.
    for (const std::string first : {"v2002 Intro Page ", "V2002 Intro Page", ""}) {
        write("bad.int", {first, " 0"});
        docstate().DataFilePath = path("bad.int");
        EXPECT_FALSE(OpenIntroFile());
        EXPECT_EQ(ui->messages.back(), "Invalid Intro Page File:\n" + path("bad.int") + ": not an introduction page file.");
        EXPECT_EQ(bor().WellConItems[1][1], "old");
        EXPECT_EQ(bor().WellConItemCount, 3);
    }
    write("big.int", {"v2002 Intro Page", " 0", "t", "m", "mt", " 31"});
    docstate().DataFilePath = path("big.int");
    EXPECT_FALSE(OpenIntroFile());
    EXPECT_EQ(ui->messages.back(), fileError(9, "OpenIntroFile", path("big.int"),
                                             "it holds more rows than the program can keep (read to line 6)"));
    EXPECT_EQ(bor().WellConItemCount, 3);

    write("short.int", {"v2002 Intro Page", " 0", "t", "m", "mt", " 2", "a", "b", "c"});
    // Given a path, OpenIntroFile reads that file but leaves docstate().DataFilePath at its
    // earlier value, as the checks below show.
    EXPECT_FALSE(OpenIntroFile(path("short.int")));
    EXPECT_EQ(bor().WellConItemCount, 3);
    EXPECT_EQ(bor().WellConItems[1][1], "old");
    EXPECT_EQ(docstate().DataFilePath, path("big.int"));
    EXPECT_EQ(ui->messages.back(),
              fileError(62, "OpenIntroFile", path("short.int"), "the file ends too early, after line 9"));
}

} // namespace
