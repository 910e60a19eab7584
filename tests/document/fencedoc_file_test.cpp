// The fence-diagram file: round trip, the old layout converted, read errors with no count above the rows read.
#include "document/FenceFile.h"
#include "base/ScriptedUi.h"
#include "document/BoringTables.h"
#include "document/SectionDocuments.h"

#include <memory>
#include "base/Runtime.h"

#include "settings_testenv.h"

using namespace corvalis;
using namespace corvalis::test;

namespace {

class FenceDocTest : public SettingsEnv {
protected:
    std::string save()
    {
        docstate().DataFilePath = path("out.fen");
        EXPECT_TRUE(SaveFenceFile());
        return read("out.fen");
    }
};

TEST_F(FenceDocTest, CurrentLayoutRoundTripsByteForByte)
{
    docstate().DataFilePath = fixture("fencedoc/current.fen");
    ASSERT_TRUE(OpenFenceFile());
    const SectionDocuments& d = sectiondocs();
    EXPECT_EQ(d.FenceBorCount, 3);
    EXPECT_EQ(d.FenceBorTable[2][FenceField::X], " 150");
    EXPECT_EQ(d.FenceSections[3], " 1, 3 ");
    EXPECT_EQ(d.CrossTitles[7], "N,90");
    EXPECT_EQ(d.LegendTable[1][3], " Silty sand ");
    EXPECT_EQ(bor().ClientStyle, 1);
    // Saving and then comparing with the fixture's bytes shows that the reader keeps each field as
    // it is stored, blanks included, such as the " 150" above.
    const std::string saved = save();
    // The second save() below leaves DataFilePath pointing at out.fen, so later steps in a test
    // see that name and not the opened file's.
    EXPECT_EQ(splitCrlf(saved).size(), 165u);  // 2 + 24 + 1 + 20 + 1 + 9 + 1 + 10 + 1 + 90 + 5 + 1
    EXPECT_EQ(saved, readFileBytes(fixture("fencedoc/current.fen")));
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(FenceDocTest, OldLayoutConvertsAndSavesAsCurrent)
{
    // A title left over from an earlier document. It is seeded before the open so that the check
    // below can show the open empties the titles the old file does not fill.
    sectiondocs().CrossTitles[12] = "cross-section leftover";
    docstate().DataFilePath = fixture("fencedoc/old.fen");
    ASSERT_TRUE(OpenFenceFile());
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "This cross section file has version 5.0/2001 format.  When saved, it will be "
                               "converted to 2002 format.  If you wish to preserve the old file, save under a new "
                               "filename.");
    // The converted document has no file name, so a later save must be given one, as the message
    // asks.
    EXPECT_EQ(docstate().DataFilePath, "");
    const SectionDocuments& d = sectiondocs();
    EXPECT_EQ(d.FenceBorCount, 15);
    EXPECT_EQ(d.FenceBorTable[3][6], "d,e,f");  // the sixth field takes the rest
    EXPECT_EQ(d.FenceBorTable[2][3], "B-2.bor");
    EXPECT_EQ(d.FenceBorTable[2][4], "");
    EXPECT_EQ(d.FenceScales[4], "DISTANCE (FEET)");
    EXPECT_EQ(d.FenceScales[9], "ELEVATION (FEET)");
    EXPECT_EQ(d.CrossTitles[2], "Geologic Fence Diagram");
    EXPECT_EQ(d.CrossTitles[7], "E");
    EXPECT_EQ(d.CrossTitles[8], "");  // the file ends after legend row 8
    EXPECT_EQ(d.CrossTitles[10], "LEGEND");
    EXPECT_EQ(d.CrossTitles[12], "");
    EXPECT_EQ(d.LegendTable[2][1], "F4");
    EXPECT_EQ(d.LegendTable[2][3], "Clay");
    // Saving writes the current layout, and the golden file fixes its bytes.
    expectGolden(save(), "fencedoc/old.golden.fen");
}

TEST_F(FenceDocTest, ReadErrorsAreReportedWithNoCountAboveRowsRead)
{
    auto lines = splitCrlf(readFileBytes(fixture("fencedoc/current.fen")));
    lines.resize(15);  // ends inside row 2
    write("short.fen", lines);
    // An open fence with three borings. It is copied before the failed open so that it can be
    // compared whole afterwards.
    sectiondocs().FenceBorCount = 3;
    sectiondocs().FenceBorTable[3][FenceField::BoringFile] = "open.bor";
    const auto before = std::make_unique<SectionDocuments>(sectiondocs());
    EXPECT_FALSE(OpenFenceFile(path("short.fen")));
    EXPECT_EQ(ui->messages.back(),
              fileError(62, "OpenFenceFile", path("short.fen"), "the file ends too early, after line 15"));
    // The open fence stays as it was; the reader kept no count above the rows it read.
    EXPECT_TRUE(sectiondocs() == *before);
    const auto read = std::make_unique<SectionDocuments>();
    const auto client = std::make_unique<BoringTables>();
    // Calling readFence on fresh tables, with a ScriptedUi of its own, shows the count the reader
    // keeps without its messages reaching ui.
    LineReader in(path("short.fen"), FileKind::FenceDiagram);
    ui::ScriptedUi quiet;
    EXPECT_FALSE(readFence(in, *read, *client, quiet));
    // The first two lines are the header and each row is eight lines. Fifteen lines therefore hold
    // row 1 whole and five fields of row 2, so the count is the one whole row.
    EXPECT_EQ(read->FenceBorCount, 1);

}

TEST_F(FenceDocTest, MoreBoringsThanTheTableHoldsAreReadAsFarAsTheyFit)
{
    // 51 rows: the first 50 are read, then the rest of the document; one message names
    // the file, the table and its limit.
    auto lines = splitCrlf(readFileBytes(fixture("fencedoc/current.fen")));
    std::vector<std::string> rows;
    // Each row is eight lines: an X of 100 + i, "50", the boring file B-i, two blanks, "B" and two
    // blanks.
    for (int i = 1; i <= 51; ++i)
        for (const std::string& f : std::vector<std::string>{IntText(100 + i), "50", "B-" + IntText(i), "", "", "B", "", ""})
            rows.push_back(f);
    // This replaces the fixture's three rows of eight lines, which follow the two header lines,
    // and sets the count line to 51.
    lines.erase(lines.begin() + 2, lines.begin() + 2 + 24);
    lines.insert(lines.begin() + 2, rows.begin(), rows.end());
    lines[1] = "51";
    write("many.fen", lines);
    docstate().DataFilePath = path("many.fen");
    ASSERT_TRUE(OpenFenceFile());
    const SectionDocuments& d = sectiondocs();
    EXPECT_EQ(d.FenceBorCount, 50);
    EXPECT_EQ(d.FenceBorTable[50][FenceField::BoringFile], "B-50");
    // The 51st row's eight lines are passed over, so the titles read after them still match the
    // fixture.
    EXPECT_EQ(d.CrossTitles[7], "N,90");
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_NE(ui->messages[0].find(path("many.fen")), std::string::npos) << ui->messages[0];
    EXPECT_NE(ui->messages[0].find("lists 51 borings, and a fence diagram holds at most 50"), std::string::npos)
        << ui->messages[0];
}

} // namespace
